/*
 * Shows and edits one branch row of spr_fil at a time. Each change of the code edit reloads the
 * row through OnCodeChange, and the choose button opens the spr_fil chooser for that edit. OK
 * calls Write with the question. Write checks the name and the form of the code, asks, and hands
 * over to WriteBranch. WriteBranch runs one transaction that either updates an existing row,
 * inserts under the typed key, or inserts without a key and then shows the key the database gave.
 * kFields ties each edit control to its column, and both loading and clearing walk it.
 */
#include "CSprFilsView.h"

#include "FormTitle.h"
#include "appcore.h"
#include "dlgkit.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

IMPLEMENT_DYNCREATE(CSprFilsView, CderivedFormview)

BEGIN_MESSAGE_MAP(CSprFilsView, CderivedFormview)
    ON_EN_CHANGE(IDC_FIL_CODE, OnCodeChange)
    ON_COMMAND(IDC_FIL_CHOOSE, OnChooseBranch)
    ON_COMMAND(IDOK, OnSave)
END_MESSAGE_MAP()

namespace {

// The fields of a branch and their columns, in the order they are shown.
struct BranchField {
    UINT id;
    const char* column;
};
// OnCodeChange's select list names these same columns and GetCollect looks each one up by name, so
// a field added here must also be added to that select.
const BranchField kFields[] = {
    {IDC_FIL_NAME, "name"},   {IDC_FIL_RUK, "ruk"},     {IDC_FIL_RUKDOL, "rukdol"},
    {IDC_FIL_RUK_S, "ruk_s"}, {IDC_FIL_ADRES, "adres"}, {IDC_FIL_KOD_BP, "KOD_BP_PAY"},
};

} // namespace

CSprFilsView::CSprFilsView() : CderivedFormview(IDR_SPR_FILS) {}

CSprFilsView::~CSprFilsView() = default;

void CSprFilsView::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIL_CODE, m_editCode);
}

void CSprFilsView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    SetFormTitle(this, "Филиалы");
    ResizeParentToFit(FALSE);
}

// A missing control reads as an empty text instead of failing, so a dialog without one of these
// fields behaves as if it were left blank.
CString CSprFilsView::Field(UINT id) const
{
    CString text;
    if (CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text;
}

void CSprFilsView::FocusCode()
{
    m_editCode.SetFocus0();
}

// Every change of the code shows its branch; a code that is no branch (or no
// number at all, which never reaches SQL) empties the fields for a new one.
void CSprFilsView::OnCodeChange()
{
    const CString code = Field(IDC_FIL_CODE).Trim();
    bool found = false;
    if (IsDigitsOnly(code))
        ForEachRow(FormatText("select name,ruk,rukdol,ruk_s,adres,KOD_BP_PAY from spr_fil where id=%s", code),
                   [&](_RecordsetPtr& rs) {
                       for (const BranchField& f : kFields)
                           SetDlgItemText(f.id, SafeArayToString(rs->GetCollect(f.column)));
                       found = true;
                   });
    if (!found)
        for (const BranchField& f : kFields)
            SetDlgItemText(f.id, "");
}

void CSprFilsView::OnChooseBranch()
{
    CHelpers::GetInSpr("spr_fil", this, IDC_FIL_CODE, nullptr, UINT(-1), 0, 0, nullptr, nullptr, 0);
}

void CSprFilsView::OnSave()
{
    Write(1);
}

// The checks run in a fixed order: name, then the form of the code, then the question. Each
// refusal returns 0 and puts the focus back. InputSaved is called only after WriteBranch has
// succeeded.
int CSprFilsView::Write(int ask)
{
    const CString code = Field(IDC_FIL_CODE).Trim();
    if (Field(IDC_FIL_NAME).IsEmpty()) {
        AfxMessageBox("Укажите Наименование");
        GetDlgItem(IDC_FIL_NAME)->SetFocus();
        return 0;
    }
    // An empty code passes here on purpose: in WriteBranch it selects an insert without an id, so
    // the database picks the key.
    if (!code.IsEmpty() && !IsDigitsOnly(code)) {
        AfxMessageBox("Код филиала должен быть числом");
        FocusCode();
        return 0;
    }
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        FocusCode();
        return 0;
    }
    if (!WriteBranch(code))
        return 0;
    InputSaved();
    FocusCode();
    return 1;
}

BOOL CSprFilsView::WriteBranch(const CString& code)
{
    // Only the name is quoted inside the SQL below, so it goes through MakeSqlStr. The other
    // fields go through NullStr and are placed unquoted.
    const CString name = MakeSqlStr(Field(IDC_FIL_NAME));
    const CString ruk = NullStr(Field(IDC_FIL_RUK)), rukS = NullStr(Field(IDC_FIL_RUK_S));
    const CString rukdol = NullStr(Field(IDC_FIL_RUKDOL)), adres = NullStr(Field(IDC_FIL_ADRES));
    const CString kod = NullStr(Field(IDC_FIL_KOD_BP));
    long newKey = 0;
    {
        // Every statement up to Commit shares this transaction. Each early return leaves the scope
        // without calling Commit.
        CDbTransaction save;
        if (!save.IsUsable())
            return FALSE;
        // A typed code chooses update or insert by whether that id already exists. For example,
        // code 7 with no row 7 takes the last branch and inserts with id 7.
        const bool existing =
            !code.IsEmpty() && ExecuteCount(FormatText("select count(*) as cnt from spr_fil where id=%s", code)) > 0;
        CString sql;
        if (existing) {
            sql = FormatText("update spr_fil set name='%s',ruk=%s,ruk_s=%s,rukdol=%s,adres=%s,KOD_BP_PAY=%s where id=%s",
                             name, ruk, rukS, rukdol, adres, kod, code);
        } else if (code.IsEmpty()) {
            sql = FormatText("insert into spr_fil (name,ruk,ruk_s,rukdol,adres,KOD_BP_PAY) values ('%s',%s,%s,%s,%s,%s)",
                             name, ruk, rukS, rukdol, adres, kod);
        } else {
            sql = FormatText("insert into spr_fil (id,name,ruk,ruk_s,rukdol,adres,KOD_BP_PAY) "
                             "values (%s,'%s',%s,%s,%s,%s,%s)",
                             code, name, ruk, rukS, rukdol, adres, kod);
            // SQL Server writes an explicit key into an identity column only when told to.
            if (CurrentDialect() == SqlDialect::SqlServer)
                sql = "set identity_insert spr_fil on\n" + sql + "\nset identity_insert spr_fil off";
        }
        if (!ExecuteSql(sql))
            return FALSE;
        // The key is read only when the database chose it, and it is read inside the transaction
        // before Commit.
        if (code.IsEmpty())
            newKey = LastInsertId();
        if (!save.Commit())
            return FALSE;
    }
    // A new branch shows the code it got.
    if (newKey > 0)
        SetDlgItemText(IDC_FIL_CODE, utos(newKey));
    return TRUE;
}

} // namespace nledmark
