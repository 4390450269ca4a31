/*
 * Base of the payroll's reference-book forms. Write runs the form's CheckEntry, the optional
 * question and WriteEntry, then InputSaved and AfterWrite, which puts the focus back on the code
 * field. Guarded wraps a form's loads so that a failure is reported and the form carries on. The
 * helpers check a book code typed in a field, and load, read back and replace an entry's pay codes
 * shown in a check list.
 */
#include "PayBookView.h"

#include "appcore.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "tariffication/StaffNumbers.h"

namespace npaymar {

IMPLEMENT_DYNAMIC(CPayBookView, CMyFormView1)

BEGIN_MESSAGE_MAP(CPayBookView, CMyFormView1)
    ON_BN_CLICKED(IDOK, OnSave)
END_MESSAGE_MAP()

CPayBookView::CPayBookView(UINT dialog, const char* title, int codeField)
    : CMyFormView1(dialog), m_codeField(codeField), m_title(title)
{
}

CPayBookView::~CPayBookView() = default;

void CPayBookView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    // FALSE lets the frame grow as well as shrink to the form's size.
    ResizeParentToFit(FALSE);
    appcore::SetFormTitle(this, m_title);
    // FirstLoad runs last, once the frame and the title are set.
    FirstLoad();
}

void CPayBookView::OnSave()
{
    Write(1);
}

int CPayBookView::Write(int ask)
{
    // The checks come before the question, so a refused entry is never asked about; every early
    // exit returns 0 and leaves the form as typed.
    if (!CheckEntry())
        return 0;
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    CWaitCursor wait;
    if (!WriteEntry())
        return 0;
    // InputSaved and AfterWrite run only once WriteEntry has succeeded.
    InputSaved();
    AfterWrite();
    return 1;
}

void CPayBookView::AfterWrite()
{
    if (CWnd* code = GetDlgItem(m_codeField)) {
        code->SetFocus();
        // Start 0 and end -1 select the whole text, so the next code typed replaces it.
        code->SendMessage(EM_SETSEL, 0, LPARAM(-1));
    }
}

void CPayBookView::Guarded(const char* className, const std::function<void()>& load)
{
    try {
        load();
    } catch (const _com_error& e) {
        ReportDBError(e, 1, nullptr);
    } catch (...) {
        AfxMessageBox(FormatText("*** Unhandled Exception from %s***", className));
    }
}

CString CPayBookView::FieldText(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

bool CPayBookView::CheckBookCode(int field, const char* book, const char* empty, const char* unknown)
{
    const CString typed = FieldText(field);
    CString code;
    // The last argument of Refuse is false for a blank code and true for an unknown one, so the
    // unknown text is selected.
    if (IsBlank(typed))
        return Refuse(field, empty, false);
    if (!nvenzol::CheckedNumber(typed, code) || !SprOk(book, code))
        return Refuse(field, unknown, true);
    return true;
}

bool IsBlank(const CString& text)
{
    return text.ToQString().trimmed().isEmpty();
}

void CPayBookView::LoadPayCodes(CderivedCheckListBox& list, const char* book, const char* members, const char* owner,
                                const char* member, const CString& code)
{
    list.ResetContent();
    CString number;
    // A code that is not a number or not in the book leaves the list empty.
    if (!nvenzol::CheckedNumber(code, number) || !SprOk(book, number))
        return;
    // In code order, so the list reads the same on every server.
    if (ForEachRow("select id,name from spr_vou order by id", [&list](_RecordsetPtr& rows) {
            // Each code's id becomes the item data, which the ticking below and TickedPayCodes
            // read back.
            const long id = atol(SafeArayToString(rows->GetCollect("id")));
            CString line;
            line.Format("% 4d   %s", int(id), (LPCTSTR)SafeArayToString(rows->GetCollect("name")));
            const int index = list.AddString(line);
            list.SetItemData(index, DWORD_PTR(id));
        }) < 0)
        return;
    // Members are ticked only after every code is listed. Each member id is matched against every
    // item, so an id missing from spr_vou ticks nothing.
    ForEachRow(FormatText("select %s from %s where %s=%s", member, members, owner, number), [&](_RecordsetPtr& ticked) {
        const long id = atol(SafeArayToString(ticked->GetCollect(member)));
        for (int i = 0; i < list.GetCount(); ++i)
            if (long(list.GetItemData(i)) == id)
                list.SetCheck(i, 1);
    });
}

std::vector<long> CPayBookView::TickedPayCodes(CderivedCheckListBox& list)
{
    std::vector<long> codes;
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.GetCheck(i))
            codes.push_back(long(list.GetItemData(i)));
    return codes;
}

bool WritePayCodes(const char* members, const char* owner, const char* member, const CString& code,
                   const std::vector<long>& codes)
{
    // The delete and the inserts run in the caller's transaction; the first failing statement
    // returns false, before the caller's Commit.
    if (!ExecuteSql(FormatText("delete from %s where %s=%s", members, owner, code)))
        return false;
    for (long id : codes)
        if (!ExecuteSql(FormatText("insert into %s (%s,%s) values (%s,%d)", members, owner, member, code, int(id))))
            return false;
    return true;
}

} // namespace npaymar
