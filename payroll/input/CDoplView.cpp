/*
 * Edits one allowance, keyed by an employee, a ledger row, a pay sheet and a pay code, in the
 * table the document's kind selects. Each change of one of the four keys calls Reload, which reads
 * the stored percentages, sum and dates, or empties those fields when a key is not a number or no
 * row matches. Save checks the keys against their references, then the amounts and dates, asks,
 * and replaces the row in one transaction. Delete checks the same keys and removes the row after a
 * question. Both leave the personnel number focused and selected for the next entry.
 */
#include "CDoplView.h"

#include "AllowanceList.h"
#include "CPaymar.h"
#include "appcore.h"
#include "gridbase.h"
#include "ncalcset.h"
#include "ndbcore.h"
#include "res/resource.h"
#include "tariffication/NipForm.h"
#include "tariffication/StaffNumbers.h"

#include <iterator>
#include <type_traits>

namespace npaymar {

namespace {

// One entry per edit of m_edits, in its order; the static_assert ties the two sizes together.
const nvenzol::NipEdit kFields[] = {
    {IDC_DOPL_PR_OKL, EDIT_KIND_PLAIN}, {IDC_NPP, EDIT_KIND_PLAIN},    {IDC_DOPL_PR, EDIT_KIND_DECIMAL},
    {IDC_NV, EDIT_KIND_PLAIN},          {IDC_PAY_D2, EDIT_KIND_DATE},  {IDC_PAY_D1, EDIT_KIND_DATE},
    {IDC_DOPL_S, EDIT_KIND_AMOUNT},     {IDC_TN, EDIT_KIND_PLAIN},     {IDC_VOU, EDIT_KIND_PLAIN}};
static_assert(std::size(kFields) == std::extent_v<decltype(CDoplView::m_edits)>);

// The stored columns and the fields that show them, in the order they are put.
const struct {
    const char* column;
    int field;
} kValues[] = {{"pr", IDC_DOPL_PR}, {"pr_okl", IDC_DOPL_PR_OKL}, {"s", IDC_DOPL_S}, {"d1", IDC_PAY_D1},
               {"d2", IDC_PAY_D2}};

// Trims a copy, so a field holding only spaces counts as empty.
bool Blank(const CString& text)
{
    return CString(text).Trim().IsEmpty();
}

// After a save or a delete the personnel number, selected, takes the next one.
void SelectNumber(CWnd* form)
{
    // Focus plus selecting all of its text lets the next number typed replace the old one.
    if (CWnd* number = form->GetDlgItem(IDC_TN)) {
        number->SetFocus();
        number->SendMessage(EM_SETSEL, 0, (LPARAM)-1);
        number->SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

} // namespace

IMPLEMENT_DYNCREATE(CDoplView, CMyFormView1)

BEGIN_MESSAGE_MAP(CDoplView, CMyFormView1)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_REC_DELETE, OnDeleteCommand)
    ON_BN_CLICKED(IDC_TN_LIST, OnListCommand)
    ON_MESSAGE(kAllowanceChosen, OnAllowanceChosen)
END_MESSAGE_MAP()

CDoplView::CDoplView() : CMyFormView1(IDD_DOPL)
{
    nvenzol::SetEditKinds(m_edits, kFields, std::size(kFields));
}

CDoplView::~CDoplView() = default;

void CDoplView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    nvenzol::BindEdits(pDX, m_edits, kFields, std::size(kFields));
}

int CDoplView::Kind() const
{
    // A view with no document, or with a document of another class, gets -1.
    auto* document = dynamic_cast<CderivedDocument*>(GetDocument());
    return document ? document->GetParam() : -1;
}

bool CDoplView::KnownKind() const
{
    // An empty table name marks an unknown kind; the message is shown on every call, so opening,
    // saving and deleting each warn.
    if (!AllowanceTable(Kind()).IsEmpty())
        return true;
    AfxMessageBox(FormatText("Нет такого вида доплат: %d", Kind()), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CDoplView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    const int kind = Kind();
    appcore::SetFormTitle(this, kind == 1 ? "Доплаты суммой" : "Доплаты");
    ResizeParentToFit(FALSE);
    // Sums only in the second table; the percentage of the salary only where
    // the project keeps it.
    if (kind == 1) {
        // The dialog must hold these controls, since GetDlgItem's result is used directly.
        GetDlgItem(IDC_DOPL_PR)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_DOPL_PR_LABEL)->ShowWindow(SW_HIDE);
    }
    if (kind == 1 || g_lProjectType == 0) {
        GetDlgItem(IDC_DOPL_PR_OKL)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_DOPL_PR_OKL_LABEL)->ShowWindow(SW_HIDE);
    }
    // The result is dropped: here an unknown kind is only reported, and Save and Delete check it
    // again.
    KnownKind();
}

void CDoplView::OnChangeTn()
{
    // The base's handling of the key runs first, then the stored allowance of the new keys is
    // shown.
    CMyFormView1::OnChangeTn();
    Reload();
}

void CDoplView::OnChangeNpp()
{
    CMyFormView1::OnChangeNpp();
    Reload();
}

void CDoplView::OnChangeNv()
{
    CMyFormView1::OnChangeNv();
    Reload();
}

void CDoplView::OnChangeVou()
{
    CMyFormView1::OnChangeVou();
    Reload();
}

void CDoplView::Reload()
{
    // Key changes can come before the fields exist, and then nothing is read.
    if (!GetDlgItem(IDC_DOPL_S))
        return;
    CString values[std::size(kValues)];
    const CString table = AllowanceTable(Kind());
    CString typed[4], keys[4];
    const int ids[] = {IDC_TN, IDC_NPP, IDC_NV, IDC_VOU};
    // With an unknown kind, or any key that is not a number, the query is skipped and every field
    // is cleared.
    bool all = !table.IsEmpty();
    for (int i = 0; i < 4; ++i) {
        GetDlgItemText(ids[i], typed[i]);
        all = all && nvenzol::CheckedNumber(typed[i], keys[i]);
    }
    // When no row matches, the values stay empty, so the fields show blank instead of the previous
    // allowance; with several matching rows the last one read wins.
    if (all)
        ForEachRow(FormatText("select pr,pr_okl,s,d1,d2 from %s where tn=%s and npp=%s and nv=%s and kou=%s", table,
                              keys[0], keys[1], keys[2], keys[3]),
                   [&values](_RecordsetPtr& row) {
                       for (size_t i = 0; i < std::size(kValues); ++i)
                           values[i] = SafeArayToString(row->GetCollect(kValues[i].column));
                   });
    for (size_t i = 0; i < std::size(kValues); ++i)
        SetDlgItemText(kValues[i].field, values[i]);
}

BOOL CDoplView::Save(BOOL ask)
{
    if (!KnownKind())
        return FALSE;
    const int kind = Kind();
    auto field = [this](int id) {
        CString text;
        GetDlgItemText(id, text);
        return text;
    };
    CString tn, npp, nv, kou;
    // For each key, a blank field gets its plain message, then a non-number or an unknown code
    // gets its own; the first failure stops the save.
    if (Blank(field(IDC_TN)))
        return Refuse(IDC_TN, "Укажите табельный №", false);
    if (!nvenzol::CheckedNumber(field(IDC_TN), tn) || !TnOk(tn))
        return Refuse(IDC_TN, "Нет такого работника", true);
    if (Blank(field(IDC_NPP)))
        return Refuse(IDC_NPP, "Укажите н/п в бухгалтерской книге", false);
    // The ledger row must exist for this employee, not merely the number.
    if (!nvenzol::CheckedNumber(field(IDC_NPP), npp) ||
        ExecuteCount(FormatText("select count(npp) as cnt from paymar_bux where tn=%s and npp=%s", tn, npp)) == 0)
        return Refuse(IDC_NPP, "Нет такого н/п в бухгалтерской книге", false);
    if (Blank(field(IDC_NV)))
        return Refuse(IDC_NV, "Укажите № ведомости", false);
    if (!nvenzol::CheckedNumber(field(IDC_NV), nv) || !SprOk("nv", nv))
        return Refuse(IDC_NV, "Нет такого № ведомости", true);
    if (Blank(field(IDC_VOU)))
        return Refuse(IDC_VOU, "Укажите код доплат", false);
    if (!nvenzol::CheckedNumber(field(IDC_VOU), kou) || !SprOk("spr_vou", kou))
        return Refuse(IDC_VOU, "Нет такого кода оплат", true);

    // The amounts as numbers ("," or "." as the decimal point), compared as
    // numbers: 0,5 % is a percentage. A field the kind hides is not read.
    CString pr = "NULL", okl = "NULL", sum = "NULL";
    // Each amount: its field, the label for the message, whether this kind shows it, and the
    // literal it fills; hidden amounts stay NULL.
    const struct {
        int id;
        const char* label;
        bool shown;
        CString* literal;
    } amounts[] = {{IDC_DOPL_PR, "% доплат", kind == 0, &pr},
                   {IDC_DOPL_PR_OKL, "% от оклада", kind == 0 && g_lProjectType != 0, &okl},
                   {IDC_DOPL_S, "Сумма", true, &sum}};
    for (const auto& amount : amounts)
        if (amount.shown && !nvenzol::NumberLiteral(field(amount.id), *amount.literal))
            return Refuse(amount.id, "Укажите число: " + CString(amount.label), true);
    // NULL counts as 0 for the check only; the literal itself is what gets stored.
    auto value = [](const CString& literal) { return literal == "NULL" ? 0.0 : atof(literal); };
    // At least one of the percentage, the salary percentage and the sum must be nonzero, and a
    // percentage together with a sum is refused: pr 5 with sum 0 passes, pr 0 with okl 0 and sum 0
    // fails, pr 5 with sum 100 fails. The focus goes to the first field the kind shows.
    if ((value(pr) == 0 && value(okl) == 0 && value(sum) == 0) || (value(pr) != 0 && value(sum) != 0))
        return Refuse(kind == 0 ? IDC_DOPL_PR : IDC_DOPL_S, "Укажите процент или сумму доплат", true);

    // The dates in their normal form; a text that is no date is refused.
    CString dates[2];
    const struct {
        int id;
        const char* label;
    } days[] = {{IDC_PAY_D1, "Неверная дата: Срок действия с"}, {IDC_PAY_D2, "Неверная дата: Срок действия по"}};
    // A blank date stays NULL; a valid one is written back in normal form when it differs from the
    // typed text, then converted for SQL.
    for (int i = 0; i < 2; ++i) {
        const CString typed = field(days[i].id);
        dates[i] = "NULL";
        if (Blank(typed))
            continue;
        const CString day = DMG(typed, 1, 0);
        if (day.IsEmpty())
            return Refuse(days[i].id, days[i].label, true);
        if (day != typed)
            SetDlgItemText(days[i].id, day);
        dates[i] = ChangeDateUS0(day, 0);
    }
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    const CString table = AllowanceTable(kind);
    {
        // The allowance is replaced whole: a failed insert leaves the stored one.
        CDbTransaction save;
        // Delete then insert on the same four keys keeps one row per key; the || chain stops at
        // the first failure, before the commit.
        if (!ExecuteSql(FormatText("delete from %s where tn=%s and npp=%s and nv=%s and kou=%s", table, tn, npp, nv,
                                   kou)) ||
            !ExecuteSql(FormatText("insert into %s (tn,npp,nv,kou,pr,s,d1,d2,pr_okl) values (%s,%s,%s,%s,%s,%s,%s,%s,%s)",
                                   table, tn, npp, nv, kou, pr, sum, dates[0], dates[1],
                                   NullStr(okl == "NULL" ? CString() : okl))) ||
            !save.Commit())
            return FALSE;
    }
    // Reached only after a successful commit.
    SelectNumber(this);
    return TRUE;
}

BOOL CDoplView::Delete()
{
    if (!KnownKind())
        return FALSE;
    auto field = [this](int id) {
        CString text;
        GetDlgItemText(id, text);
        return text;
    };
    CString tn, keys[3];
    if (Blank(field(IDC_TN)))
        return Refuse(IDC_TN, "Укажите табельный №", false);
    if (!nvenzol::CheckedNumber(field(IDC_TN), tn) || !TnOk(tn))
        return Refuse(IDC_TN, "Нет такого работника", true);
    const struct {
        int id;
        const char* message;
    } required[] = {{IDC_NPP, "Укажите н/п в бухгалтерской книге"},
                    {IDC_NV, "Укажите № ведомости"},
                    {IDC_VOU, "Укажите код доплат"}};
    bool numbers = true;
    for (int i = 0; i < 3; ++i) {
        if (Blank(field(required[i].id)))
            return Refuse(required[i].id, required[i].message, false);
        numbers = numbers && nvenzol::CheckedNumber(field(required[i].id), keys[i]);
    }
    const CString table = AllowanceTable(Kind());
    const CString where =
        FormatText("where tn=%s and npp=%s and nv=%s and kou=%s", tn, keys[0], keys[1], keys[2]);
    // A key that is no number counts as no record and gets the same message as a missing row.
    if (!numbers || ExecuteCount(FormatText("select count(tn) as cnt from %s %s", table, where)) == 0) {
        AfxMessageBox("Нет такой записи", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (AfxMessageBox("Удалить эту запись ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    // Unlike Save, the delete is a single statement run without a transaction.
    if (!ExecuteSql(FormatText("delete from %s %s", table, where)))
        return FALSE;
    SelectNumber(this);
    return TRUE;
}

void CDoplView::OnSaveCommand()
{
    Write(1);
}

// Reports the input saved and returns 1 only when Save wrote.
int CDoplView::Write(int ask)
{
    if (!Save(ask))
        return 0;
    InputSaved();
    return 1;
}

void CDoplView::OnDeleteCommand()
{
    Delete();
}

void CDoplView::OnListCommand()
{
    // The kind goes to the list so it shows the same table; with no document, -1 is passed as
    // UINT(-1).
    CPaymar::ShowDoplSpis(this, UINT(Kind()));
}

LRESULT CDoplView::OnAllowanceChosen(WPARAM, LPARAM text)
{
    // The text is copied into a CString; its parts count from 1, so 1 and 2 are tn and npp, 5 the
    // sheet and 6 the code, while the position and the name are skipped.
    const CString row(reinterpret_cast<const char*>(text));
    // The list's cells: tn, npp, position, name, sheet, code, ...
    AnswerAllowance(GetSafeHwnd(), GetPart(row, "~", 1), GetPart(row, "~", 2), GetPart(row, "~", 5),
                    GetPart(row, "~", 6));
    return 0;
}

} // namespace npaymar
