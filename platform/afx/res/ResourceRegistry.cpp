// The registered resource modules and the lookups across them.
#include "res/AfxResources.h"
#include "res/AfxOwnResources.h"
#include "res/RcParser.h"
#include "res/RcScript.h"
#include <QFileInfo>
#include <QMutex>
#include <QPixmap>
#include <memory>
#include <vector>

// One registered module. Its files map holds QByteArray::fromRawData views of the registering
// caller's bytes, so those bytes must stay alive while the module is registered. The script is
// parsed on the first lookup that reaches the module.
struct HINSTANCE__ {
    QString name;
    const void* tag = nullptr;
    QMap<QString, QByteArray> files;  // path -> bytes (not copied)
    // Set before the parse starts, so a script with errors is not parsed a second time.
    bool parsed = false;
    RcScript script;
    QStringList errors;
    QMap<QString, QPixmap> pictureCache;
};

namespace {

std::vector<std::unique_ptr<HINSTANCE__>>& modules()
{
    // Registration order is the order in which modules are searched. The unique_ptr keeps each
    // HINSTANCE at a fixed address when the vector grows; unregistering destroys the module.
    static std::vector<std::unique_ptr<HINSTANCE__>> list;
    return list;
}

// The module tried first by AfxFindResourceHandle; when it is null, AfxGetResourceHandle falls
// back to the first registered module.
HINSTANCE g_resourceHandle = nullptr;

// Recursive, so a thread that already holds the lock can take it again without deadlocking.
QRecursiveMutex& lock()
{
    static QRecursiveMutex m;
    return m;
}

bool readFile(HINSTANCE m, const QString& base, const QString& name, QString* text)
{
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // First tries the name relative to the script's folder, then the name as written, both with
    // backslashes turned into slashes.
    for (const QString& candidate : { base.isEmpty() ? n : base + QLatin1Char('/') + n, n }) {
        auto it = m->files.constFind(QFileInfo(candidate).filePath());
        if (it != m->files.constEnd()) {
            *text = QString::fromUtf8(*it);
            return true;
        }
    }
    // The same file name anywhere in the module.
    QString fileName = QFileInfo(n).fileName();
    // The map is sorted by path, so when two folders hold a file of the same name, the path that
    // sorts first wins.
    for (auto it = m->files.constBegin(); it != m->files.constEnd(); ++it) {
        if (QFileInfo(it.key()).fileName() == fileName) {
            *text = QString::fromUtf8(*it);
            return true;
        }
    }
    return false;
}

void ensureParsed(HINSTANCE m)
{
    if (m->parsed)
        return;
    m->parsed = true;
    // Every .rc file of the module is parsed into the one script and the one defines hash, so a
    // symbol defined by an earlier script, in path order, is visible to the later ones.
    for (auto it = m->files.constBegin(); it != m->files.constEnd(); ++it) {
        if (!it.key().endsWith(QLatin1String(".rc"), Qt::CaseInsensitive))
            continue;
        QString base = QFileInfo(it.key()).path();
        // A script at the top of the module has "." as its folder; clearing it keeps paths from
        // starting with "./".
        if (base == QLatin1String("."))
            base.clear();
        RcTokenizer tokenizer([m, base](const QString& name, QString* text) { return readFile(m, base, name, text); },
                              &m->script.defines);
        std::vector<RcToken> tokens = tokenizer.run(it.key(), QString::fromUtf8(*it));
        RcParser parser(m->script);
        parser.parse(tokens);
        // Each error gets the module's name in front of it, so the messages of all modules can be
        // listed together.
        for (const QString& e : tokenizer.errors() + parser.errors())
            m->errors << m->name + QLatin1String(": ") + e;
        // Pictures and custom files are named relative to the script.
        for (QString& path : m->script.pictures)
            path = base.isEmpty() ? path : base + QLatin1Char('/') + path;
        for (auto f = m->script.customFiles.constBegin(); f != m->script.customFiles.constEnd(); ++f) {
            QString path = base.isEmpty() ? *f : base + QLatin1Char('/') + *f;
            if (!m->files.contains(path))
                m->errors << m->name + QLatin1String(": ") + it.key() + QLatin1String(": missing file ") + *f;
            // A missing file is reported and its entry still gets data, an empty QByteArray from
            // value().
            m->script.custom[f.key()].data = m->files.value(path);
        }
        // Cleared so that the next script's pass does not handle these names again.
        m->script.customFiles.clear();
    }
}

QString keyOf(LPCTSTR name)
{
    // Integer ids, "#101" and "101" all give the key "101". Leading zeros are lost, so "0101" also
    // gives "101". Any other name is upper-cased: "IDD_Main" gives "IDD_MAIN".
    if (IS_INTRESOURCE(name))
        return QString::number((UINT)(UINT_PTR)name);
    QString s = QString::fromUtf8(name);
    bool ok = false;
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    uint v = s.toUInt(&ok);
    return ok ? QString::number(v) : s.toUpper();
}

// Calls fn on the preferred module and then on every module in load order,
// until it answers true.
template <class Fn> HINSTANCE search(HINSTANCE preferred, Fn fn)
{
    // The lock is held through every parse and every callback, so fn runs under the lock.
    QMutexLocker guard(&lock());
    if (preferred) {
        ensureParsed(preferred);
        if (fn(preferred))
            return preferred;
    }
    for (auto& m : modules()) {
        if (m.get() == preferred)
            continue;
        // Each module is parsed just before it is first asked.
        ensureParsed(m.get());
        if (fn(m.get()))
            return m.get();
    }
    return nullptr;
}

} // namespace

namespace {

// The entry of a resource map of the first module that has the key.
template <class T>
const T* findIn(QMap<QString, T> RcScript::*map, LPCTSTR lpszName, HINSTANCE hPreferred, HINSTANCE* where = nullptr)
{
    QString key = keyOf(lpszName);
    const T* found = nullptr;
    // The pointer points into the module's script and lasts only as long as that module stays
    // registered.
    HINSTANCE module = search(hPreferred, [&](HINSTANCE m) {
        auto it = (m->script.*map).constFind(key);
        found = it == (m->script.*map).constEnd() ? nullptr : &*it;
        return found != nullptr;
    });
    // *where is set to null when no module has the key.
    if (where)
        *where = module;
    return found;
}

} // namespace

void AfxRegisterResources(const char* moduleName, const void* tag, const AfxEmbeddedFile* files, int count)
{
    QMutexLocker guard(&lock());
    auto m = std::make_unique<HINSTANCE__>();
    m->name = QString::fromUtf8(moduleName);
    m->tag = tag;
    for (int i = 0; i < count; ++i)
        m->files.insert(QString::fromUtf8(files[i].path),
                        QByteArray::fromRawData(reinterpret_cast<const char*>(files[i].data), (int)files[i].size));
    modules().push_back(std::move(m));
}

void AfxUnregisterResources(const void* tag)
{
    QMutexLocker guard(&lock());
    auto& list = modules();
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Only the first module with this tag is removed; if it was the current resource handle,
        // that handle is reset to null.
        if ((*it)->tag == tag) {
            if (g_resourceHandle == it->get())
                g_resourceHandle = nullptr;
            list.erase(it);
            return;
        }
    }
}

HINSTANCE AfxModuleOfTag(const void* tag)
{
    // A null tag, or a tag no module has, gives the current resource handle, which may be null;
    // unlike AfxGetResourceHandle, this does not fall back to the first module.
    if (!tag)
        return g_resourceHandle;
    QMutexLocker guard(&lock());
    for (auto& m : modules()) {
        if (m->tag == tag)
            return m.get();
    }
    return g_resourceHandle;
}

QString AfxModuleName(HINSTANCE hModule) { return hModule ? hModule->name : QString(); }

HINSTANCE AfxGetResourceHandle()
{
    QMutexLocker guard(&lock());
    return g_resourceHandle ? g_resourceHandle : (modules().empty() ? nullptr : modules().front().get());
}

void AfxSetResourceHandle(HINSTANCE hInstResource) { g_resourceHandle = hInstResource; }

HINSTANCE AfxGetInstanceHandle() { return AfxGetResourceHandle(); }

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    QString key = keyOf(lpszName);
    // An integer type gives an empty string and so falls through to the custom lookup. For
    // example, type "RCDATA" with name 5 looks up "RCDATA/5" in custom.
    QString type = QString::fromUtf8(IS_INTRESOURCE(lpszType) ? "" : lpszType).toUpper();
    return search(g_resourceHandle, [&](HINSTANCE m) {
        const RcScript& s = m->script;
        if (type == QLatin1String("DIALOG"))
            return s.dialogs.contains(key);
        if (type == QLatin1String("STRING"))
            return s.strings.contains(key.toUInt());
        if (type == QLatin1String("MENU"))
            return s.menus.contains(key);
        if (type == QLatin1String("TOOLBAR"))
            return s.toolbars.contains(key);
        if (type == QLatin1String("BITMAP") || type == QLatin1String("ICON") || type == QLatin1String("PNG"))
            return s.pictures.contains(key);
        return s.custom.contains(type + QLatin1Char('/') + key);
    });
}

const AfxDlgTemplate* AfxFindDialogTemplate(LPCTSTR lpszName, HINSTANCE hPreferred, HINSTANCE* phFound)
{
    return findIn(&RcScript::dialogs, lpszName, hPreferred, phFound);
}

BOOL AfxLoadString(UINT nID, CString& rString, HINSTANCE hPreferred)
{
    // Ids are cut to 16 bits: 0x10065 is looked up as 101.
    UINT id = (UINT)(WORD)nID;
    bool ok = search(hPreferred, [&](HINSTANCE m) {
        auto it = m->script.strings.constFind(id);
        if (it == m->script.strings.constEnd())
            return false;
        rString = *it;
        return true;
    }) != nullptr;
    // On a miss, the string is emptied and does not keep the caller's old text.
    if (!ok)
        rString = CString();
    return ok;
}

QPixmap AfxLoadPicture(LPCTSTR lpszName, HINSTANCE hPreferred)
{
    QString key = keyOf(lpszName);
    QPixmap result;
    search(hPreferred, [&](HINSTANCE m) {
        auto it = m->script.pictures.constFind(key);
        if (it == m->script.pictures.constEnd())
            return false;
        auto cached = m->pictureCache.constFind(key);
        // A picture is decoded once per key and module. A failed decode is cached as a null
        // picture, so that file is not read again, and the search then goes on to the next module.
        if (cached == m->pictureCache.constEnd()) {
            QPixmap p;
            p.loadFromData(m->files.value(*it));
            cached = m->pictureCache.insert(key, p);
        }
        result = *cached;
        return !result.isNull();
    });
    return result;
}

QPixmap AfxLoadOwnPicture(LPCTSTR lpszName, HINSTANCE hModule)
{
    if (!hModule)
        return QPixmap();
    bool own = false;
    // Only the module asked: the search stops at it either way.
    search(hModule, [&](HINSTANCE m) {
        // The callback always answers true, so search asks only hModule; own is set only when that
        // module has the key.
        own = m == hModule && m->script.pictures.contains(keyOf(lpszName));
        return true;
    });
    return own ? AfxLoadPicture(lpszName, hModule) : QPixmap();
}

const AfxMenuTemplate* AfxFindMenuTemplate(LPCTSTR lpszName, HINSTANCE hPreferred)
{
    return findIn(&RcScript::menus, lpszName, hPreferred);
}

const AfxToolbarTemplate* AfxFindToolbarTemplate(LPCTSTR lpszName, HINSTANCE hPreferred)
{
    return findIn(&RcScript::toolbars, lpszName, hPreferred);
}

const AfxCustomResource* AfxFindCustomResource(LPCTSTR lpszType, LPCTSTR lpszName, HINSTANCE hPreferred)
{
    // Keys are "TYPE/NAME" with the type upper-cased: type "rcdata" with name 5 gives "RCDATA/5".
    QString key = QString::fromUtf8(lpszType).toUpper() + QLatin1Char('/') + keyOf(lpszName);
    const AfxCustomResource* found = nullptr;
    search(hPreferred, [&](HINSTANCE m) {
        auto it = m->script.custom.constFind(key);
        if (it == m->script.custom.constEnd())
            return false;
        found = &*it;
        return true;
    });
    return found;
}

bool AfxLookupResourceSymbol(HINSTANCE hModule, const QString& name, long* value)
{
    if (!hModule)
        return false;
    QMutexLocker guard(&lock());
    ensureParsed(hModule);
    auto it = hModule->script.defines.constFind(name);
    // Only a define whose first token is a number is answered: "#define X 101" gives 101, while
    // "#define X (101)" starts with "(" and gives false. No other module is searched.
    if (it == hModule->script.defines.constEnd() || it->empty() || it->front().type != RcToken::Number)
        return false;
    *value = it->front().value;
    return true;
}

QStringList AfxResourceErrors()
{
    QMutexLocker guard(&lock());
    QStringList all;
    for (auto& m : modules()) {
        // Collecting the errors parses every module that has not been parsed yet.
        ensureParsed(m.get());
        all << m->errors;
    }
    return all;
}
