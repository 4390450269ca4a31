/*
 * A dialog for chooser tests and helpers that drive a picker. The form logs edit-field changes as
 * "code:" or "codes:" plus the field's text. It also stores each private message it receives as an
 * Answer. The pickertest helpers find the picker's list in a dialog step and click rows chosen by
 * their starting text. ChooseAtOnce scripts the multi-choice picker, fires the grid's event and
 * then reads the grid's column.
 */
#include "ChooserForm.h"

#include "GuiDriver.h"
#include "InteractionScript.h"
#include "gridbase.h"
#include "res/AppcoreResource.h"
#include "res/TestResource.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

CChooserForm::CChooserForm()
{
    Create(IDD_TEST_FORM, nullptr);
    afxtest::showActive(this);
}

CChooserForm::~CChooserForm()
{
    DestroyWindow();
    afxtest::flushDeletes();
}

BEGIN_MESSAGE_MAP(CChooserForm, CDialog)
    ON_EN_CHANGE(IDC_TEST_CODE, OnCodeChange)
    ON_EN_CHANGE(IDC_TEST_CODES, OnCodesChange)
END_MESSAGE_MAP()

void CChooserForm::SetText(int id, const char* text)
{
    SetDlgItemText(id, text);
    // Cleared after the set, so any change notification the set itself raised is dropped and
    // changes holds only later edits.
    changes.clear();
}

QString CChooserForm::Text(int id)
{
    CString text;
    GetDlgItemText(id, text);
    return text.ToQString();
}

void CChooserForm::OnCodeChange()
{
    changes << QStringLiteral("code:") + Text(IDC_TEST_CODE);
}

void CChooserForm::OnCodesChange()
{
    changes << QStringLiteral("codes:") + Text(IDC_TEST_CODES);
}

LRESULT CChooserForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages from 0x400 up to 0x7FFF are recorded and answered with 0; they never reach CDialog.
    if (message >= 0x400 && message < 0x8000) {
        Answer answer{message, wParam, lParam, {}, QApplication::activeModalWidget() != nullptr};
        // The text is read now, while the pointer in lParam is still valid.
        if (textAnswers)
            answer.text = QString::fromUtf8(reinterpret_cast<const char*>(lParam));
        answers.push_back(answer);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

namespace pickertest {

QListWidget* PickerList(afxtest::DialogStep& d)
{
    CWnd* list = d.item(IDC_PICKER_LIST);
    return list ? qobject_cast<QListWidget*>(list->GetQWidget()) : nullptr;
}

QStringList Rows(afxtest::DialogStep& d)
{
    QStringList rows;
    if (QListWidget* list = PickerList(d))
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
    return rows;
}

namespace {

QListWidgetItem* RowStarting(QListWidget* list, const QString& start)
{
    // A null list skips the loop and ends in the failure below.
    for (int i = 0; list && i < list->count(); ++i)
        if (list->item(i)->text().startsWith(start))
            return list->item(i);
    // ADD_FAILURE is non-fatal: callers skip the missing row and go on.
    ADD_FAILURE() << "no row starts with " << start.toStdString();
    return nullptr;
}

} // namespace

void ClickRows(afxtest::DialogStep& d, const QStringList& starts)
{
    QListWidget* list = PickerList(d);
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (const QString& start : starts) {
        if (QListWidgetItem* item = RowStarting(list, start)) {
            // Scrolled first so the row's visual rect lies inside the viewport.
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
        }
        // The first click replaces the selection; every later one adds to it.
        modifiers = Qt::ControlModifier;
    }
    // OK is clicked even when a row was not found.
    d.click(IDOK);
}

void DoubleClickRow(afxtest::DialogStep& d, const QString& start)
{
    QListWidget* list = PickerList(d);
    if (QListWidgetItem* item = RowStarting(list, start)) {
        QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
}

QStringList ChooseAtOnce(CCellwork& grid, short column, short row, const QStringList& starts)
{
    afxtest::InteractionScript script;
    // Registered before the event fires, so the picker it opens is answered by ClickRows.
    script.dialog(IDD_SPR_PICKER_MULTI, [starts](afxtest::DialogStep& d) { ClickRows(d, starts); });
    AfxFireEvent(&grid, 5, {AfxEventArg(column), AfxEventArg(row)});
    script.verify();
    QStringList cells;
    // Reads the column from the given row through GetNRows() - 1.
    for (long r = row; r < grid.GetNRows(); ++r)
        cells << grid.GetCellValue(column, r).ToQString();
    return cells;
}

} // namespace pickertest
