/*
 * Edits the sick-leave certificates of the current month (g_lYear, g_lMonth) for one employee. A
 * personnel number fills the list of that employee's certificate numbers from paymar_bol. A chosen
 * number loads the start date, the pay code, the periods from paymar_bol1 and the main position
 * row from paymar_bux. RecalcSickPay gets the average daily earnings into the earnings grid and
 * prices each filled period, and SaveSickLeave checks every field, recounts, splits the total over
 * sheets, stores the record and reloads the form. m_recalc holds back recounts while fields are
 * being loaded, and m_recalcPosted folds a run of period edits into one posted recount.
 */
#include "CBolView.h"

#include "CPaymar.h"
#include "CalculationSheet.h"
#include "PayrollPage.h"
#include "PayrollSql.h"
#include "SheetSplit.h"
#include "SickLeaveStore.h"
#include "SickPay.h"
#include "appcore.h"
#include "naddviews.h"
#include "ncalcset.h"
#include "ndbcore.h"
#include "res/resource.h"
#include "tariffication/NipForm.h"
#include "tariffication/StaffNumbers.h"

#include <cstdlib>
#include <iterator>
#include <type_traits>

namespace npaymar {

namespace {

// The order here must match m_edits; the static_assert keeps the two counts equal.
const nvenzol::NipEdit kFields[] = {
    {IDC_TN, EDIT_KIND_PLAIN}, {IDC_BOL_START, EDIT_KIND_DATE}, {IDC_VOU, EDIT_KIND_PLAIN}};
static_assert(std::size(kFields) == std::extent_v<decltype(CBolView::m_edits)>);

// FIRST to PERCENT are typed by the clerk. DAILY and AMOUNT are written only by RecalcSickPay,
// which clears them at the start of each recount.
enum PeriodColumn { FIRST = 0, LAST = 1, DAYS = 2, PERCENT = 3, DAILY = 4, AMOUNT = 5 };

// The earnings grid: twelve months and the totals row.
constexpr long kMonths = 12;

// The periods grid's rows when a certificate opens.
constexpr long kPeriodRows = 6;

// The highest pay code of an accrual.
constexpr long kLastAccrual = 200;

// Posted once a number is chosen from the list: its text is the chosen one
// only when the choice has ended.
constexpr UINT kNumberPlaced = 0x466;
// Posted when a period's cell changed.
constexpr UINT kPeriodsChanged = 0x467;

// Text made only of spaces counts as blank; a copy is trimmed so the caller's text stays as it is.
bool Blank(const CString& text)
{
    return CString(text).Trim().IsEmpty();
}

} // namespace

IMPLEMENT_DYNCREATE(CBolView, CMyFormView1)

BEGIN_MESSAGE_MAP(CBolView, CMyFormView1)
    ON_EN_KILLFOCUS(IDC_BOL_START, OnStartLeft)
    ON_EN_CHANGE(IDC_BOL_START, OnStartChanged)
    ON_EN_SETFOCUS(IDC_VOU, OnVouFocused)
    ON_BN_CLICKED(IDC_TN_LIST, OnTNListbtn)
    ON_CBN_SELENDOK(IDC_REC_NPP, OnNumberChosen)
    ON_MESSAGE(kNumberPlaced, OnNumberPlaced)
    ON_MESSAGE(kPeriodsChanged, OnPeriodsChanged)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_REC_DELETE, OnDeleteCommand)
    ON_BN_CLICKED(IDC_PAY_PRINT, OnPrintCommand)
    ON_COMMAND(IDC_PAY_PRINT_DIRECT, OnPrintDirect)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintDirect)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBolView, CMyFormView1)
    ON_EVENT(CBolView, IDC_BOL_PERIODS, 9, OnPeriodCommitted, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CBolView, IDC_BOL_PERIODS, 8, OnPeriodChanged, VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CBolView, IDC_PAY_GRID, 3, OnEarningsEdit, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
END_EVENTSINK_MAP()

CBolView::CBolView() : CMyFormView1(IDR_BOL)
{
    nvenzol::SetEditKinds(m_edits, kFields, std::size(kFields));
}

CBolView::~CBolView() = default;

void CBolView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    nvenzol::BindEdits(pDX, m_edits, kFields, std::size(kFields));
    DDX_Control(pDX, IDC_BOL_PERIODS, m_periods);
    DDX_Control(pDX, IDC_PAY_GRID, m_earnings);
    DDX_Control(pDX, IDC_REC_NPP, m_numbers);
}

void CBolView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    appcore::SetFormTitle(this, "Больничные листы");
    m_periods.KeepRatio();
    m_earnings.KeepRatio();
    m_earnings.SetNRows(kMonths + 1);
    m_periods.SetNRows(kPeriodRows);
    ResizeParentToFit(FALSE);
}

CString CBolView::ShownNumber() const
{
    CString typed, npp;
    if (m_numbers.GetSafeHwnd())
        m_numbers.GetWindowText(typed);
    return nvenzol::CheckedNumber(typed, npp) ? npp : CString();
}

void CBolView::OnChangeTn()
{
    CMyFormView1::OnChangeTn();
    if (!m_numbers.GetSafeHwnd())
        return;
    // Recounting is held back until LoadSickLeave has filled every field, so clearing them here
    // computes nothing from half-cleared data.
    m_recalc = false;
    m_numbers.ResetContent();
    // The empty first entry stands for a new certificate.
    m_numbers.AddString("");
    const CString tn = ShownTn();
    if (!tn.IsEmpty())
        ForEachRow(FormatText("select npp from paymar_bol where g=%ld and ms=%ld and tn=%s order by npp", g_lYear,
                              g_lMonth, tn),
                   [this](_RecordsetPtr& row) { m_numbers.AddString(SafeArayToString(row->GetCollect("npp"))); });
    SetDlgItemText(IDC_BOL_START, "");
    SetDlgItemText(IDC_VOU, "");
    // The last entry is the highest number, because the query orders by npp. With no certificates
    // this month it is the lone empty entry, so the form opens blank for a new one.
    m_numbers.SetCurSel(m_numbers.GetCount() - 1);
    LoadSickLeave();
}

void CBolView::OnChangeVou()
{
    SetDlgItemText(IDC_BOL_VOU_NAME, GetFromSPR("spr_vou", Field(IDC_VOU), nullptr));
    RecalcSickPay();
}

void CBolView::OnVOUbtn()
{
    // The filter offers only codes up to kLastAccrual (200), the same limit SaveSickLeave
    // enforces.
    CHelpers::GetInSpr("spr_vou", this, IDC_VOU, "where id<=200", UINT(-1), 0, 0, nullptr, nullptr, 0);
}

void CBolView::OnTNListbtn()
{
    const CString month = FormatText("paymar_bol.g=%ld and paymar_bol.ms=%ld", g_lYear, g_lMonth);
    CExtFuncs::OnTNcmd(this, IDC_TN, EmployeeListSql("paymar_bol", month), nullptr, UINT(-1), 0, 1);
}

BOOL CBolView::PreTranslateMessage(MSG* pMsg)
{
    // Enter in the number box moves focus to the next tab item and never reaches the form's
    // default button. Both the key-down and the key-up are swallowed, but only the key-down moves
    // focus. F8 deletes the shown certificate from any field.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
        CWnd* focus = CWnd::GetFocus();
        const bool inNumbers = focus && m_numbers.GetSafeHwnd() &&
                               (focus == &m_numbers || focus->GetParent() == &m_numbers || focus->GetDlgCtrlID() == IDC_REC_NPP);
        if (inNumbers && pMsg->wParam == VK_RETURN) {
            if (pMsg->message == WM_KEYDOWN)
                if (CWnd* next = GetNextDlgTabItem(&m_numbers))
                    next->SetFocus();
            return TRUE;
        }
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F8) {
            DeleteSickLeave();
            return TRUE;
        }
    }
    return CMyFormView1::PreTranslateMessage(pMsg);
}

void CBolView::OnStartLeft()
{
    const CString typed = Field(IDC_BOL_START);
    const CString day = DMG(typed, 1, 0);
    // The text is rewritten only when DMG's form differs. Rewriting raises EN_CHANGE, so
    // OnStartChanged recounts once more.
    if (!day.IsEmpty() && day != typed)
        SetDlgItemText(IDC_BOL_START, day);
}

void CBolView::OnStartChanged()
{
    // Only a date that DMG accepts triggers a recount; a partly typed date does not.
    if (!DMG(Field(IDC_BOL_START), 1, 0).IsEmpty())
        RecalcSickPay();
}

void CBolView::OnVouFocused()
{
    // Code 5 is offered only when the code is empty and the number and start date are filled.
    // Selecting the whole text lets typing replace it.
    if (Blank(Field(IDC_VOU)) && !Blank(Field(IDC_TN)) && !Blank(Field(IDC_BOL_START))) {
        SetDlgItemText(IDC_VOU, "5");
        SendDlgItemMessage(IDC_VOU, EM_SETSEL, 0, -1);
    }
}

void CBolView::OnNumberChosen()
{
    // Loading is deferred through a posted message, so ShownNumber reads the combo's text only
    // after the choice has ended.
    PostMessage(kNumberPlaced);
}

LRESULT CBolView::OnNumberPlaced(WPARAM, LPARAM)
{
    LoadSickLeave();
    return 0;
}

// Keeps one empty row at the bottom for the next period. A row is added only when the last row has
// any typed cell, and at most one row is added per call.
void CBolView::KeepEntryRow()
{
    const long rows = m_periods.GetNRows();
    if (rows > 0)
        for (long col = FIRST; col <= PERCENT; ++col)
            if (!Blank(m_periods.GetCellValue(col, rows - 1)))
                return m_periods.SetNRows(rows + 1);
}

void CBolView::LoadSickLeave()
{
    if (!m_periods.GetSafeHwnd())
        return;
    m_recalc = false;
    for (int id : {IDC_NPP, IDC_BOL_DOL_NAME, IDC_BOL_KL, IDC_BOL_KL_NAME, IDC_AVG_DAILY, IDC_AVG_TOTAL})
        SetDlgItemText(id, "");
    m_periods.ClearGrid();
    // The grid goes back to six rows on every load.
    m_periods.SetNRows(kPeriodRows);
    m_periods.SetCurCell(0, 0);
    m_earnings.ClearGrid();
    const CString tn = ShownTn();
    const CString npp = ShownNumber();
    if (!tn.IsEmpty() && !npp.IsEmpty()) {
        const CString key = FormatText("g=%ld and ms=%ld and tn=%s and npp=%s", g_lYear, g_lMonth, tn, npp);
        SetDlgItemText(IDC_BOL_START, DMG(ExecuteString("select BOLs as str from paymar_bol where " + key), 1, 0));
        SetDlgItemText(IDC_VOU, ExecuteString("select vou as str from paymar_bol where " + key));
        std::vector<std::vector<CString>> periods;
        ForEachRow("select d1,d2,dn,pr from paymar_bol1 where " + key + " order by npp1,id", [&periods](_RecordsetPtr& row) {
            periods.push_back({DMG(SafeArayToString(row->GetCollect("d1")), 1, 0),
                               DMG(SafeArayToString(row->GetCollect("d2")), 1, 0),
                               Number(SafeArayToString(row->GetCollect("dn")), 0),
                               Number(SafeArayToString(row->GetCollect("pr")), 0)});
        });
        // Six or more periods need count+1 rows to keep an empty entry row. For example, 6 periods
        // give 7 rows; fewer periods already fit the six rows with room to spare.
        if (long(periods.size()) >= kPeriodRows)
            m_periods.SetNRows(long(periods.size()) + 1);
        for (size_t r = 0; r < periods.size(); ++r)
            for (size_t c = 0; c < periods[r].size(); ++c)
                m_periods.SetCellValue(long(c), long(r), periods[r][c]);
    } else {
        SetDlgItemText(IDC_BOL_START, "");
        SetDlgItemText(IDC_VOU, "");
    }
    if (!tn.IsEmpty()) {
        // The main position row (osn=1) is shown whenever a personnel number is given, even with
        // no certificate chosen; a text that is not a whole number leaves the position fields
        // empty.
        const CString main = ExecuteString(FormatText("select npp as str from paymar_bux where tn=%s and osn=1", tn));
        CString row;
        if (nvenzol::CheckedNumber(main, row)) {
            const CString key = FormatText("tn=%s and npp=%s", tn, row);
            const CString calendar = ExecuteString("select kl as str from paymar_bux where " + key);
            SetDlgItemText(IDC_NPP, row);
            SetDlgItemText(IDC_BOL_DOL_NAME,
                           GetFromSPR("spr_paymar_dol", ExecuteString("select dol as str from paymar_bux where " + key), nullptr));
            SetDlgItemText(IDC_BOL_KL, calendar);
            SetDlgItemText(IDC_BOL_KL_NAME, GetFromSPR("spr_kl", calendar, nullptr));
        }
    }
    // Recounting is enabled again only after every field is loaded, so the single recount below
    // sees the whole certificate.
    m_recalc = true;
    RecalcSickPay();
}

void CBolView::RecalcSickPay()
{
    if (!m_recalc || !m_periods.GetSafeHwnd())
        return;
    // Both values are cleared before any early return. A recount that cannot run therefore leaves
    // them empty, and SaveSickLeave then refuses to store.
    m_periodFilter.Empty();
    m_average.Empty();
    const CString tn = ShownTn();
    if (tn.IsEmpty())
        return;
    const CString date = DMG(Field(IDC_BOL_START), 1, 0);
    m_earnings.ClearGrid();
    m_earnings.SetNRows(kMonths + 1);
    SetDlgItemText(IDC_AVG_DAILY, "");
    // An amount shown always belongs to the figures shown.
    SetDlgItemText(IDC_AVG_TOTAL, "");
    // Old period amounts are cleared, so a shown amount never outlives the inputs it came from.
    for (long row = 0; row < m_periods.GetNRows(); ++row) {
        m_periods.SetCellValue(DAILY, row, "");
        m_periods.SetCellValue(AMOUNT, row, "");
    }
    CString code;
    if (date.IsEmpty() || !nvenzol::CheckedNumber(Field(IDC_VOU), code))
        return;
    // BOL_SRED_DAY fills the earnings grid and m_periodFilter and returns the average daily
    // earnings as text; the text is used both for display and, through atof, for the period pay
    // below.
    m_average = CPaymar::BOL_SRED_DAY(tn, date, code, &m_earnings, m_periodFilter, int(kMonths));
    SetDlgItemText(IDC_AVG_DAILY, m_average);
    const long alg = long(ExecuteCount(FormatText("select alg as cnt from spr_vou where id=%s", code)));
    double total = 0;
    // An alg of 0 or less, including a code with no spr_vou row if ExecuteCount gives 0 there,
    // prices no period and shows a total of 0.00.
    for (long row = 0; row < m_periods.GetNRows() && alg > 0; ++row) {
        bool filled = true;
        for (long col = FIRST; col <= PERCENT; ++col)
            filled = filled && !Blank(m_periods.GetCellValue(col, row));
        if (!filled)
            continue;
        const CString first = m_periods.GetCellValue(FIRST, row);
        CString percent = m_periods.GetCellValue(PERCENT, row);
        // A decimal comma is turned into a point so atof reads it. For example, "80,5" becomes
        // 80.5, where atof would stop at the comma and give 80.
        percent.Replace(",", ".");
        const SickPeriodPay pay = PaySickPeriod(atof(m_average), SickPayMaximum(first, alg), atof(percent), first,
                                                m_periods.GetCellValue(LAST, row));
        if (!pay.paid)
            continue;
        m_periods.SetCellValue(DAILY, row, FormatNumber(pay.daily, "", 2));
        m_periods.SetCellValue(AMOUNT, row, FormatNumber(pay.amount, "", 2));
        total += pay.amount;
    }
    SetDlgItemText(IDC_AVG_TOTAL, FormatNumber(total, "", 2));
}

// Handles an edit the grid has not stored yet: `committed` holds the new text of the cell being
// edited, so the edited date comes from it and the other date from the grid.
void CBolView::CountPeriodDays(long col, long row, CString* committed)
{
    if ((col == FIRST || col == LAST) && committed) {
        const CString day = DMG(*committed, 1, 0);
        // The committed date is normalized in place, and the grid then stores the normalized text.
        if (!day.IsEmpty() && day != *committed)
            *committed = day;
    }
    // A typed day count is never overwritten; days are filled in only while the cell is blank.
    if (!Blank(m_periods.GetCellValue(DAYS, row)))
        return;
    const CString first = col == FIRST && committed ? *committed : m_periods.GetCellValue(FIRST, row);
    const CString last = col == LAST && committed ? *committed : m_periods.GetCellValue(LAST, row);
    if (Blank(first) || Blank(last))
        return;
    const long days = SickPeriodDays(first, last);
    // A negative count from SickPeriodDays, for example when the end date is before the start,
    // leaves the cell blank.
    if (days >= 0)
        m_periods.SetCellValue(DAYS, row, FormatText("%ld", days));
}

void CBolView::OnPeriodCommitted(short col, short row, short, CString* text)
{
    CountPeriodDays(col, row, text);
}

void CBolView::OnPeriodChanged(short col, short, CString*)
{
    // The figures follow once the grid has ended its edit: written in the
    // middle of it, they would take the grid's focus from the clerk.
    if (col <= PERCENT && !m_recalcPosted && m_recalc) {
        m_recalcPosted = true;
        PostMessage(kPeriodsChanged);
    }
}

LRESULT CBolView::OnPeriodsChanged(WPARAM, LPARAM)
{
    // The flag is cleared before recounting, so edits made after this point post a new message.
    m_recalcPosted = false;
    RecalcSickPay();
    KeepEntryRow();
    return 0;
}

void CBolView::OnEarningsEdit(short, short, CString*, short* cancel)
{
    *cancel = 1;
}

// Shows the message, then puts the grid's caret on the bad cell and opens it for editing. It
// always returns FALSE, so SaveSickLeave can return its result directly.
BOOL CBolView::RefuseCell(long col, long row, const CString& message)
{
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    m_periods.SetFocus();
    m_periods.SetCurCell(col, row);
    m_periods.ForceEditCell(col, row);
    return FALSE;
}

BOOL CBolView::SaveSickLeave(BOOL ask)
{
    // The start date is normalized first, so the checks and the record see the form DMG gives.
    OnStartLeft();
    SickLeaveRecord record;
    const CString typedTn = Field(IDC_TN);
    if (Blank(typedTn))
        return Refuse(IDC_TN, "Укажите Табельный №", false);
    if (!nvenzol::CheckedNumber(typedTn, record.tn) || !TnOk(record.tn))
        return Refuse(IDC_TN, "Нет такого работника", true);
    const CString start = Field(IDC_BOL_START);
    if (Blank(start))
        return Refuse(IDC_BOL_START, "Укажите с какого числа болеет", false);
    if (DMG(start, 1, 0).IsEmpty())
        return Refuse(IDC_BOL_START, "Неверная дата: Болеет с", true);
    record.start = ChangeDateUS0(DMG(start, 1, 0), 0);
    const CString typedCode = Field(IDC_VOU);
    if (Blank(typedCode))
        return Refuse(IDC_VOU, "Укажите код оплаты", false);
    if (!nvenzol::CheckedNumber(typedCode, record.vou) || !SprOk("spr_vou", record.vou))
        return Refuse(IDC_VOU, "Нет такого вида оплаты", true);
    // Codes above kLastAccrual are refused even when spr_vou has them.
    if (atol(record.vou) > kLastAccrual)
        return Refuse(IDC_VOU, "Код оплат должен быть меньше 200", true);
    if (!nvenzol::CheckedNumber(Field(IDC_NPP), record.nppBux))
        return Refuse(IDC_NPP, "Не указана основная должность в бухгалтерской книге", false);

    // The periods: a row left empty is skipped, any other is whole and sound.
    for (long row = 0; row < m_periods.GetNRows(); ++row) {
        CString cells[4];
        bool empty = true;
        for (long col = FIRST; col <= PERCENT; ++col) {
            cells[col] = CString(m_periods.GetCellValue(col, row)).Trim();
            empty = empty && cells[col].IsEmpty();
        }
        // A fully empty row is skipped. A row with any cell filled must have all four cells filled
        // and valid, or the save stops at its first bad cell.
        if (empty)
            continue;
        const int line = int(row + 1);
        if (cells[FIRST].IsEmpty())
            return RefuseCell(FIRST, row, "Укажите дату начала болезни");
        const CString d1 = DMG(cells[FIRST], 1, 0);
        if (d1.IsEmpty())
            return RefuseCell(FIRST, row, FormatText("Неверная дата: Дата с, строка %d", line));
        if (cells[LAST].IsEmpty())
            return RefuseCell(LAST, row, "Укажите дату \"конца\" болезни");
        const CString d2 = DMG(cells[LAST], 1, 0);
        if (d2.IsEmpty())
            return RefuseCell(LAST, row, FormatText("Неверная дата: Дата по, строка %d", line));
        // Dates are compared through qwDMG, so an end date before the start date is refused. An
        // end date equal to the start date passes.
        if (qwDMG(d2, 1) < qwDMG(d1, 1))
            return RefuseCell(LAST, row, FormatText("Дата по раньше даты с, строка %d", line));
        if (cells[DAYS].IsEmpty())
            return RefuseCell(DAYS, row, "Укажите количество дней болезни");
        CString dn, pr;
        if (!nvenzol::NumberLiteral(cells[DAYS], dn) || atof(dn) < 0)
            return RefuseCell(DAYS, row, FormatText("Укажите число дней: Дней, строка %d", line));
        if (cells[PERCENT].IsEmpty())
            return RefuseCell(PERCENT, row, "Укажите процент оплаты");
        // The percent may be 0 or 100 inclusive; a day count may be 0.
        if (!nvenzol::NumberLiteral(cells[PERCENT], pr) || atof(pr) < 0 || atof(pr) > 100)
            return RefuseCell(PERCENT, row, FormatText("Процент оплаты должен быть от 0 до 100, строка %d", line));
        record.periods.push_back({ChangeDateUS0(d1, 0), ChangeDateUS0(d2, 0), dn, pr});
    }
    if (record.periods.empty()) {
        AfxMessageBox("Укажите периоды болезни", MB_OK | MB_ICONEXCLAMATION);
        m_periods.SetCurCell(0, 0);
        return FALSE;
    }

    // What is written is computed from the fields as they stand now.
    RecalcSickPay();
    if (m_average.IsEmpty() || m_periodFilter.IsEmpty()) {
        AfxMessageBox("Средний заработок не рассчитан: нет начислений за расчетный период", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The total is read back from the field RecalcSickPay has just written.
    const double total = atof(Field(IDC_AVG_TOTAL));
    std::vector<SheetAmount> sheets;
    // A failure of SheetEarnings stops the save before anything is stored.
    if (!SheetEarnings(m_periodFilter, record.tn, record.vou, sheets))
        return FALSE;
    // The total is split over the employee's sheets by their earnings, with MainSheet passed as
    // the main sheet.
    record.shares = SplitBySheets(total, sheets, MainSheet(record.tn));

    record.npp = ShownNumber();
    // An empty shown number means a new certificate; a filled one means changing the existing one.
    const char* question = record.npp.IsEmpty() ? "Добавить новую запись ? " : "Записать изменения ? ";
    if (ask && AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    const BOOL stored = StoreSickLeave(record);
    // The list is rebuilt, which selects the highest number and loads it. When the stored number
    // shows at another position in the list, that entry is selected and loaded instead.
    OnChangeTn();
    if (stored) {
        const int shown = m_numbers.FindStringExact(-1, record.npp);
        if (shown >= 0 && shown != m_numbers.GetCurSel()) {
            m_numbers.SetCurSel(shown);
            LoadSickLeave();
        }
    }
    if (CWnd* field = GetDlgItem(IDC_TN)) {
        field->SetFocus();
        field->SendMessage(EM_SETSEL, 0, (LPARAM)-1);
    }
    // Focus goes back to the personnel number whether or not the store succeeded.
    return stored;
}

BOOL CBolView::DeleteSickLeave()
{
    // Deletes only a certificate of this month that exists, and only after a confirmation. In all
    // other cases nothing is removed, but the form is still reloaded. The result is whether a
    // record was removed.
    const CString typedTn = CString(Field(IDC_TN)).Trim();
    if (typedTn.IsEmpty())
        return Refuse(IDC_TN, "Укажите Табельный №", false);
    CString typedNpp;
    m_numbers.GetWindowText(typedNpp);
    if (Blank(typedNpp)) {
        AfxMessageBox("Укажите н/п", MB_OK | MB_ICONEXCLAMATION);
        m_numbers.SetFocus();
        return FALSE;
    }
    const CString tn = ShownTn(), npp = ShownNumber();
    BOOL deleted = FALSE;
    if (!tn.IsEmpty() && !npp.IsEmpty() &&
        ExecuteCount(FormatText("select count(npp) as cnt from paymar_bol where g=%ld and ms=%ld and tn=%s and npp=%s",
                                g_lYear, g_lMonth, tn, npp)) > 0) {
        if (AfxMessageBox("Удалить этот н/п ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        deleted = RemoveSickLeave(tn, npp);
    }
    GetDlgItem(IDC_TN)->SetFocus();
    OnChangeTn();
    return deleted;
}

void CBolView::PrintSickLeaveCertificate(int flag)
{
    const CString tn = ShownTn(), npp = ShownNumber();
    const CString key = FormatText("g=%ld and ms=%ld and tn=%s and npp=%s", g_lYear, g_lMonth, tn, npp);
    // Only a stored certificate whose stored pay code equals the shown one is printed. Otherwise
    // the form is saved instead, with the usual question, and nothing is printed.
    if (tn.IsEmpty() || npp.IsEmpty() || ExecuteCount("select count(npp) as cnt from paymar_bol where " + key) <= 0 ||
        ExecuteString("select vou as str from paymar_bol where " + key) != Field(IDC_VOU)) {
        SaveSickLeave();
        return;
    }
    PayrollPage page(10, "Справка");
    if (!page.Start())
        return;
    const CString code = Field(IDC_VOU);
    // The doubled %% in the format gives a literal percent sign in the HTML, and every text taken
    // from the form or the database goes through HtmlText.
    bool written = page.Write(FormatText(
        "<table width=740><tr><td colspan=2 align=center><b>Расчет за %s %ld г.</b></td></tr><tr><td width=50%% "
        "valign=top><table><tr><td>Ф.И.О: </td><td>%s</td></tr><tr><td>Болеет с: </td><td>%s</td></tr><tr><td>Вид "
        "оплаты: </td><td>%s</td></tr></table>",
        HtmlText(GetMonthName(g_lMonth)), g_lYear, HtmlText(GetFio(tn)), HtmlText(Field(IDC_BOL_START)),
        HtmlText(GetFromSPR("spr_vou", code, nullptr))));
    written = written && page.Write("<br><br><table border=1 cellpadding=0 cellspacing=0><tr><td align=center><b>Дата "
                                    "с</b></td><td align=center><b>Дата по</b></td><td align=center><b>Дней</b></td><td "
                                    "align=center><b>%</b></td><td align=center><b>дн.пос.</b></td><td "
                                    "align=center><b>К выдаче</b></td></tr>");
    // A row with both dates blank is skipped. Once any Write fails, no more writes are tried, but
    // the page is still shown.
    for (long row = 0; written && row < m_periods.GetNRows(); ++row) {
        if (Blank(m_periods.GetCellValue(FIRST, row)) && Blank(m_periods.GetCellValue(LAST, row)))
            continue;
        CString line = "<tr>";
        for (long col = FIRST; col <= AMOUNT; ++col)
            line += FormatText(col <= LAST ? "<td>&nbsp;%s&nbsp;</td>" : "<td align=right>&nbsp;%s&nbsp;</td>",
                               HtmlText(m_periods.GetCellValue(col, row)));
        written = page.Write(line + "</tr>");
    }
    written = written && WriteEarningsHalf(page, Field(IDC_AVG_TOTAL), {"Год", "Месяц", "Дней", "Начислено", "Кв.прем."},
                                           m_earnings, Field(IDC_AVG_DAILY));
    page.Show("Печать справки по б/л", flag);
}

void CBolView::OnSaveCommand()
{
    // Passes 1, so the user is asked before anything is stored.
    Write(1);
}

// Returns 1 only after a store, then calls InputSaved; a refused or declined save returns 0.
int CBolView::Write(int ask)
{
    if (!SaveSickLeave(ask))
        return 0;
    InputSaved();
    return 1;
}

void CBolView::OnDeleteCommand()
{
    DeleteSickLeave();
}

void CBolView::OnPrintCommand()
{
    PrintSickLeaveCertificate(-1);
}

void CBolView::OnPrintDirect()
{
    PrintSickLeaveCertificate(-2);
}

} // namespace npaymar
