/*
 * Keeps one record per wrapped widget, holding a numeric handle, the widget, its wrapper CWnd with
 * an optional owned wrapper, the class, the styles and the id. Records live in a map keyed by
 * handle, alongside a widget hash for lookups and a live set that other threads read under a
 * mutex. add hands out rising handle numbers and ties each widget's destroyed signal to
 * removeWidget, which drops the record and detaches its wrappers. markClosing takes a handle out
 * of the live set early while the record stays findable.
 */
#include "wnd/WndHandleTable.h"
#include "wnd/AfxControlClass.h"
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <map>

namespace {

struct Table {
    quintptr next = 0x10000;
    // The map owns the records; byWidget and live are indexes that must change along with it.
    std::map<quintptr, std::unique_ptr<WndRecord>> records;
    // The record of each widget, kept with the records: a form's items are
    // found by their widgets at every question of an id.
    QHash<const QObject*, WndRecord*> byWidget;
    QSet<quintptr> live;  // read from other threads under the mutex
    QMutex mutex;
};

Table& table()
{
    static Table t;
    return t;
}

quintptr number(HWND h) { return reinterpret_cast<quintptr>(h); }

} // namespace

HWND WndHandleTable::add(QWidget* widget, CWnd* wnd, std::unique_ptr<CWnd> autoWnd, const AfxControlClass* cls,
                         DWORD style, DWORD exStyle, int id)
{
    Table& t = table();
    if (WndRecord* existing = findWidget(widget)) {
        // A widget already recorded keeps its handle; wnd takes it over.
        setWnd(existing, wnd);
        return existing->hwnd;
    }
    auto rec = std::make_unique<WndRecord>();
    // Numbers only increase, so a removed window's handle is never given out again.
    quintptr n = t.next++;
    rec->hwnd = reinterpret_cast<HWND>(n);
    rec->widget = widget;
    rec->wnd = wnd;
    rec->autoWnd = std::move(autoWnd);
    rec->cls = cls;
    rec->style = style;
    rec->exStyle = exStyle;
    rec->id = id;
    // When the owned wrapper and wnd differ, both are bound to the same widget and handle.
    if (rec->autoWnd && rec->autoWnd.get() != wnd)
        AfxWndAccess::bind(rec->autoWnd.get(), widget, rec->hwnd);
    if (wnd)
        AfxWndAccess::bind(wnd, widget, rec->hwnd);
    HWND h = rec->hwnd;
    t.byWidget.insert(widget, rec.get());
    t.records.emplace(n, std::move(rec));
    {
        QMutexLocker lock(&t.mutex);
        t.live.insert(n);
    }
    // The record's removal follows the widget's deletion.
    QObject::connect(widget, &QObject::destroyed, [](QObject* o) { removeWidget(o); });
    return h;
}

WndRecord* WndHandleTable::find(HWND hwnd)
{
    Table& t = table();
    auto it = t.records.find(number(hwnd));
    return it == t.records.end() ? nullptr : it->second.get();
}

WndRecord* WndHandleTable::findLive(HWND hwnd)
{
    WndRecord* rec = find(hwnd);
    // A closing record, or one without a widget, counts as absent.
    return rec && !rec->closing && rec->widget ? rec : nullptr;
}

WndRecord* WndHandleTable::findWidget(const QWidget* widget)
{
    Table& t = table();
    auto it = t.byWidget.constFind(widget);
    return it == t.byWidget.constEnd() ? nullptr : *it;
}

WndRecord* WndHandleTable::findOwning(const QWidget* widget)
{
    // Returns the widget's own record if it has one. The climb stops at a top-level window, so an
    // item never maps to its dialog's parent.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (WndRecord* rec = findWidget(w))
            return rec;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool WndHandleTable::isLive(HWND hwnd)
{
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    return t.live.contains(number(hwnd));
}

void WndHandleTable::markClosing(WndRecord* rec)
{
    rec->closing = true;
    Table& t = table();
    QMutexLocker lock(&t.mutex);
    t.live.remove(number(rec->hwnd));
}

void WndHandleTable::setWnd(WndRecord* rec, CWnd* wnd)
{
    CWnd* previous = rec->wnd;
    // A wrapper is created only when detaching a record that has none, using plain CWnd when the
    // class gives no factory.
    if (!wnd && !rec->autoWnd && rec->widget) {
        // A detached window still answers GetDlgItem and FromHandle: it gets
        // a wrapper of its class, as MFC makes a temporary object.
        rec->autoWnd.reset(rec->cls && rec->cls->makeWrapper ? rec->cls->makeWrapper() : new CWnd);
    }
    rec->wnd = wnd ? wnd : rec->autoWnd.get();
    // The old wrapper is unbound unless it is the owned wrapper or still in place.
    if (previous && previous != rec->autoWnd.get() && previous != rec->wnd)
        AfxWndAccess::unbind(previous);
    if (rec->wnd)
        AfxWndAccess::bind(rec->wnd, rec->widget, rec->hwnd);
}

void WndHandleTable::removeWidget(QObject* widget)
{
    Table& t = table();
    // Runs from the destroyed signal, so the widget is looked up by pointer only.
    auto it = t.byWidget.find(widget);
    if (it == t.byWidget.end())
        return;
    const quintptr n = number((*it)->hwnd);
    // Removed from both indexes before the wrapper's postNcDestroy runs, so that code finds no
    // record for this handle.
    t.byWidget.erase(it);
    {
        QMutexLocker lock(&t.mutex);
        t.live.remove(n);
    }
    auto rit = t.records.find(n);
    if (rit == t.records.end())
        return;
    // The record is freed when this function returns, together with the wrapper it owns.
    std::unique_ptr<WndRecord> rec = std::move(rit->second);
    t.records.erase(rit);
    // The timers were children of the widget and are gone with it.
    CWnd* wnd = rec->wnd;
    if (wnd && wnd != rec->autoWnd.get()) {
        AfxWndAccess::unbind(wnd);
        AfxWndAccess::setOwnsWidget(wnd, FALSE);
        AfxWndAccess::postNcDestroy(wnd);
    }
    if (rec->autoWnd)
        AfxWndAccess::unbind(rec->autoWnd.get());
}
