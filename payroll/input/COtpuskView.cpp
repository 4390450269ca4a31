/*
 * Drives the vacation form. Picking an employee fills a list of his stored record numbers for the
 * working month, and choosing a number loads that record into the fields. Each edit recomputes the
 * main part (0) or the additional part (1) through ComputeVacationPart. CalcVacationAverage is the
 * hub: it builds a text key from every input and skips the work when the key and the part are
 * unchanged. While LoadVacation fills the fields, m_loading silences that hub, and both parts are
 * then forced. SaveVacation checks the fields in a fixed order, recomputes both parts and hands a
 * VacationRecord to StoreVacation.
 */
#include "COtpuskView.h"

#include "PayrollSql.h"
#include "VacationStore.h"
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

// The kind of each of the six bound edits. BindEdits in DoDataExchange and SetEditKinds in the
// constructor pair this array with m_edits by position, so the two must stay in the same order.
const nvenzol::NipEdit kFields[] = {{IDC_TN, EDIT_KIND_PLAIN},       {IDC_VOU, EDIT_KIND_PLAIN},
                                    {IDC_OTP_KOU2, EDIT_KIND_PLAIN}, {IDC_OTP_DATE, EDIT_KIND_DATE},
                                    {IDC_PAY_D1, EDIT_KIND_DATE},    {IDC_PAY_D2, EDIT_KIND_DATE}};
// Fails the build if a field is added to one array but not to the other.
static_assert(std::size(kFields) == std::extent_v<decltype(COtpuskView::m_edits)>);

// The highest pay code of an accrual.
constexpr long kLastAccrual = 200;

// Posted once a number is chosen from the list: its text is the chosen one
// only when the choice has ended.
constexpr UINT kNumberPlaced = 0x466;

// Both arrays are indexed by part: 0 is the main vacation, 1 the additional one.
const int kDaysFields[] = {IDC_OTP_DAYS, IDC_OTP_DAYS2};
const int kCodeFields[] = {IDC_VOU, IDC_OTP_KOU2};

// Trims a copy, because Trim changes the string it is called on and the argument is const. A field
// of spaces counts as blank.
bool Blank(const CString& text)
{
    return CString(text).Trim().IsEmpty();
}

} // namespace

// Lets the module's template table create this view through RUNTIME_CLASS(COtpuskView).
IMPLEMENT_DYNCREATE(COtpuskView, CMyFormView1)

BEGIN_MESSAGE_MAP(COtpuskView, CMyFormView1)
    ON_BN_CLICKED(IDC_TN_LIST, OnTNListbtn)
    ON_CBN_SELENDOK(IDC_REC_NPP, OnNumberChosen)
    ON_MESSAGE(kNumberPlaced, OnNumberPlaced)
    ON_EN_KILLFOCUS(IDC_OTP_DAYS, OnMainDaysLeft)
    ON_EN_KILLFOCUS(IDC_OTP_DAYS2, OnAdditionalDaysLeft)
    ON_EN_KILLFOCUS(IDC_PAY_D1, OnDateLeft)
    ON_EN_KILLFOCUS(IDC_PAY_D2, OnDateLeft)
    ON_BN_CLICKED(IDC_OTP_CALC, OnCalcClicked)
    ON_NOTIFY(TCN_SELCHANGE, IDC_OTP_TABS, OnTabChange)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_REC_DELETE, OnDeleteCommand)
    ON_BN_CLICKED(IDC_OTP_NOTE, OnNoteCommand)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(COtpuskView, CMyFormView1)
    ON_EVENT(COtpuskView, IDC_OTP_SHEETS, 17, OnMainSheetsTicked, VTS_NONE)
    ON_EVENT(COtpuskView, IDC_OTP_SHEETS2, 17, OnAdditionalSheetsTicked, VTS_NONE)
END_EVENTSINK_MAP()

COtpuskView::COtpuskView() : CMyFormView1(IDR_OTPUSK)
{
    // Runs before the window exists; DoDataExchange later binds the edits with these kinds.
    nvenzol::SetEditKinds(m_edits, kFields, std::size(kFields));
}

COtpuskView::~COtpuskView() = default;

void COtpuskView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    // Binds m_edits[i] to kFields[i].id for each of the six entries.
    nvenzol::BindEdits(pDX, m_edits, kFields, std::size(kFields));
    DDX_Control(pDX, IDC_OTP_RESULT, m_results[0]);
    DDX_Control(pDX, IDC_OTP_RESULT2, m_results[1]);
    DDX_Control(pDX, IDC_OTP_SHEETS, m_sheets[0]);
    DDX_Control(pDX, IDC_OTP_SHEETS2, m_sheets[1]);
    DDX_Control(pDX, IDC_REC_NPP, m_numbers);
    DDX_Control(pDX, IDC_OTP_TYPE, m_type);
    DDX_Control(pDX, IDC_OTP_TABS, m_tabs);
}

void COtpuskView::OnInitialUpdate()
{
    CMyFormView1::OnInitialUpdate();
    appcore::SetFormTitle(this, "Отпуска");
    // The combo's index is the stored tip: LoadVacation selects index 1 for tip 1, and
    // SaveVacation writes 1 only for index 1.
    m_type.AddString("Очередной");
    m_type.AddString("Увольнение");
    m_type.SetCurSel(0);
    // A new form starts with indexed calculation on; LoadVacation then sets it from the stored
    // calc.
    CheckDlgButton(IDC_OTP_CALC, BST_CHECKED);
    // Tab indexes equal part numbers, so OnTabChange can pass GetCurSel straight to ShowPart.
    m_tabs.InsertItem(0, "Основной");
    m_tabs.InsertItem(1, "Дополнительный");
    for (int part = 0; part < 2; ++part) {
        m_results[part].SetReportType(4);
        m_results[part].SetNRows(0);
        m_results[part].KeepRatio();
        m_sheets[part].SetNRows(0);
        m_sheets[part].KeepRatio();
    }
    // A history of less than two months averages up to the vacation's own month.
    m_young = IsYoungPayrollDatabase();
    ShowPart(0);
    ResizeParentToFit(FALSE);
}

// Returns the combo's text only when CheckedNumber accepts it. The blank entry, unparseable text
// or a combo not yet created all give "", which the rest of the file treats as a new record.
CString COtpuskView::ShownNumber() const
{
    CString typed, npp;
    if (m_numbers.GetSafeHwnd())
        m_numbers.GetWindowText(typed);
    return nvenzol::CheckedNumber(typed, npp) ? npp : CString();
}

// The part's code as checked number text, or "" when the field is empty or not a number.
// CalcVacationAverage then skips the part.
CString COtpuskView::Code(int part) const
{
    CString code;
    return nvenzol::CheckedNumber(Field(kCodeFields[part]), code) ? code : CString();
}

// Only the result grids are switched; the sheet grids stay as they are.
void COtpuskView::ShowPart(int part)
{
    if (!m_tabs.GetSafeHwnd())
        return;
    m_tabs.SetCurSel(part);
    m_results[0].ShowWindow(part == 0 ? SW_SHOW : SW_HIDE);
    m_results[1].ShowWindow(part == 1 ? SW_SHOW : SW_HIDE);
}

void COtpuskView::OnTabChange(NMHDR*, LRESULT* pResult)
{
    ShowPart(m_tabs.GetCurSel());
    *pResult = 0;
}

void COtpuskView::OnChangeTn()
{
    CMyFormView1::OnChangeTn();
    if (!m_numbers.GetSafeHwnd())
        return;
    // The list is rebuilt as a blank entry at index 0 followed by the stored numbers. Selecting
    // GetCount()-1 picks the last stored number. With no employee or no records the count is 1, so
    // the blank entry is picked and a new record starts.
    m_numbers.ResetContent();
    m_numbers.AddString("");
    const CString tn = ShownTn();
    if (!tn.IsEmpty())
        for (const CString& npp : VacationNumbers(tn))
            m_numbers.AddString(npp);
    m_numbers.SetCurSel(m_numbers.GetCount() - 1);
    LoadVacation();
}

void COtpuskView::OnChangeVou()
{
    CMyFormView1::OnChangeVou();
    RecalcShown(0);
}

void COtpuskView::OnVOUbtn()
{
    // The lookup offers codes up to 200, the same bound that SaveVacation enforces through
    // kLastAccrual.
    CHelpers::GetInSpr("spr_vou", this, IDC_VOU, "where id<=200", UINT(-1), 0, 0, nullptr, nullptr, 0);
}

void COtpuskView::OnChangeKcn()
{
    // The additional code has its name label filled here, then only part 1 is recomputed.
    SetDlgItemText(IDC_OTP_KOU2_NAME, GetFromSPR("spr_vou", Field(IDC_OTP_KOU2), nullptr));
    RecalcShown(1);
}

void COtpuskView::OnKCNbtn()
{
    CHelpers::GetInSpr("spr_vou", this, IDC_OTP_KOU2, "where id<=200", UINT(-1), 0, 0, nullptr, nullptr, 0);
}

void COtpuskView::OnButtonSirch()
{
    CWnd* focus = CWnd::GetFocus();
    // Only a focused additional-code edit on this form gets the pay-code search; any other focus
    // falls through to the base search.
    if (focus && focus->GetParent() == this && focus->GetDlgCtrlID() == IDC_OTP_KOU2) {
        SearchBook("spr_vou", IDC_OTP_KOU2);
        return;
    }
    CMyFormView1::OnButtonSirch();
}

void COtpuskView::OnTNListbtn()
{
    // Restricts the employee list to those with vacation rows in the working year and month.
    const CString month = FormatText("paymar_otpusk.g=%ld and paymar_otpusk.ms=%ld", g_lYear, g_lMonth);
    CExtFuncs::OnTNcmd(this, IDC_TN, EmployeeListSql("paymar_otpusk", month), nullptr, UINT(-1), 0, 1);
}

void COtpuskView::OnNumberChosen()
{
    PostMessage(kNumberPlaced);
}

LRESULT COtpuskView::OnNumberPlaced(WPARAM, LPARAM)
{
    LoadVacation();
    return 0;
}

void COtpuskView::OnMainDaysLeft()
{
    RecalcShown(0);
}

void COtpuskView::OnAdditionalDaysLeft()
{
    RecalcShown(1);
}

void COtpuskView::OnDateLeft()
{
    for (int id : {IDC_PAY_D1, IDC_PAY_D2}) {
        const CString typed = Field(id);
        // Rewrites a date in DMG's own form when it parses to something different. Text that does
        // not parse is left as typed, so the clerk can still fix it.
        const CString day = DMG(typed, 1, 0);
        if (!day.IsEmpty() && day != typed)
            SetDlgItemText(id, day);
    }
    // The start and end dates feed both parts, so both are rechecked; the cache key lets an
    // unchanged part skip.
    CalcVacationAverage(0, false);
    CalcVacationAverage(1, false);
}

void COtpuskView::OnCalcClicked()
{
    CalcVacationAverage(0, false);
    CalcVacationAverage(1, false);
}

void COtpuskView::OnMainSheetsTicked()
{
    RecalcShown(0);
}

void COtpuskView::OnAdditionalSheetsTicked()
{
    RecalcShown(1);
}

void COtpuskView::LoadVacation()
{
    if (!m_numbers.GetSafeHwnd())
        return;
    // Setting the fields below fires change notifications such as OnChangeVou. m_loading makes
    // each of them return early from CalcVacationAverage instead of computing on half-filled
    // fields.
    m_loading = true;
    const CString tn = ShownTn();
    const CString npp = ShownNumber();
    StoredVacation stored;
    if (tn.IsEmpty() || npp.IsEmpty() || !npaymar::LoadVacation(tn, npp, stored)) {
        // Not stored (or not readable): the form holds a new record, which a
        // save adds and never writes over a stored one.
        stored = StoredVacation();
        // A number that was shown but not loaded falls back to the blank entry, so a save adds a
        // new record.
        if (!npp.IsEmpty())
            m_numbers.SetCurSel(0);
    }
    // Clears last record's figures so a part that cannot be computed shows nothing stale.
    m_parts[0] = m_parts[1] = VacationPart();
    const std::pair<int, const CString*> fields[] = {
        {IDC_VOU, &stored.kou},         {IDC_OTP_KOU2, &stored.kou2}, {IDC_OTP_PERIOD, &stored.period},
        {IDC_OTP_NUMBER, &stored.number}, {IDC_OTP_DATE, &stored.d},   {IDC_OTP_DAYS, &stored.dn},
        {IDC_OTP_DAYS2, &stored.dn2},     {IDC_PAY_D1, &stored.d1},    {IDC_PAY_D2, &stored.d2},
        {IDC_OTP_OSN, &stored.osn}};
    // Each control gets the stored text; a fresh StoredVacation fills them with its defaults.
    for (const auto& [id, value] : fields)
        SetDlgItemText(id, *value);
    m_type.SetCurSel(stored.tip == 1 ? 1 : 0);
    CheckDlgButton(IDC_OTP_CALC, stored.calc ? BST_CHECKED : BST_UNCHECKED);
    m_storedSheets[0] = stored.nv;
    m_storedSheets[1] = stored.nv2;
    FillSheetGrids(stored.nv, stored.nv2);
    m_loading = false;
    // Forced, because the cache key may equal the one for the previous record while the grids and
    // figures were reset.
    CalcVacationAverage(0, true);
    CalcVacationAverage(1, true);
    // Forced computing does not switch tabs, so the main tab is shown explicitly.
    ShowPart(0);
}

void COtpuskView::CalcVacationAverage(int part, bool force)
{
    if (m_loading || !m_results[part].GetSafeHwnd())
        return;
    const CString tn = ShownTn();
    const CString start = Field(IDC_PAY_D1), end = Field(IDC_PAY_D2);
    // Runs before TickedSheets reads the grids into the key; its returned text is not used here.
    SheetFilter(part);
    // For example, employee 15 with empty main days, additional days 3, codes 101 and 102, calc
    // checked and main sheet 7 ticked gives "15|S|E||3|101|102|1|a7", where S and E are the dates
    // as typed.
    CString key = tn + "|" + start + "|" + end + "|" + Field(IDC_OTP_DAYS) + "|" + Field(IDC_OTP_DAYS2) + "|" +
                  Code(0) + "|" + Code(1) + "|" + utoa(IsDlgButtonChecked(IDC_OTP_CALC));
    for (int p = 0; p < 2; ++p)
        for (const VacationSheet& sheet : TickedSheets(p))
            key += (p ? "|b" : "|a") + sheet.id;
    // m_cache is shared by both parts, so the same key still computes when the part differs from
    // the last one computed.
    if (!force && key == m_cache && part == m_lastPart)
        return;
    m_cache = key;
    // The old result is cleared before the input is checked, so an input that cannot be computed
    // leaves an empty grid and an empty part.
    ClearResult(part);
    m_parts[part] = VacationPart();
    const CString code = Code(part);
    // Needs an employee, a start date that parses, and a code for this part.
    if (tn.IsEmpty() || DMG(start, 1, 0).IsEmpty() || code.IsEmpty())
        return;
    // Set only past the checks, so a skipped call leaves the last computed part as it was.
    m_lastPart = part;
    CString days = Field(kDaysFields[part]);
    // Only main days are derived from the dates; blank additional days go to the computation as
    // they are.
    if (part == 0 && Blank(days)) {
        // The main vacation's days from its dates, both counted.
        const CString first = DMG(start, 1, 0), last = DMG(end, 1, 0);
        if (last.IsEmpty())
            return;
        // An end before the start computes nothing, and the days field stays blank.
        if (qwDMG(last, 1) < qwDMG(first, 1))
            return;
        days = GetDateDif(first, last);
        SetDlgItemText(IDC_OTP_DAYS, days);
        // Puts the derived days into the cached key. With the key above, "|S|E||" becomes
        // "|S|E|N|" for N days, which matches the next key built now that the days field holds N.
        // The next unforced call is then skipped.
        m_cache.Replace("|" + start + "|" + end + "||", "|" + start + "|" + end + "|" + days + "|");
    }
    VacationPartInput input;
    input.tn = tn;
    input.start = start;
    input.code = code;
    input.days = days;
    input.indexed = IsDlgButtonChecked(IDC_OTP_CALC) == BST_CHECKED;
    input.sheets = TickedSheets(part);
    m_parts[part] = ComputeVacationPart(input, m_young);
    // One warning per month listed in unplanned, shown before the result.
    for (const CString& month : m_parts[part].period.unplanned)
        AfxMessageBox(FormatText("Не указаны плановые дни в месяце %s ", month), MB_OK | MB_ICONEXCLAMATION);
    ShowResult(part);
}

void COtpuskView::RecalcShown(int part)
{
    // Part 0 is shown only when it actually computed. A skipped or failed computation leaves the
    // current tab.
    CalcVacationAverage(part, false);
    // A change of one part's fields shows that part's average.
    if (!m_loading && m_parts[part].computed)
        ShowPart(part);
}

std::vector<VacationSheet> COtpuskView::TickedSheets(int part) const
{
    std::vector<VacationSheet> sheets;
    const CCellwork& grid = m_sheets[part];
    if (!grid.GetSafeHwnd())
        return sheets;
    // A row counts when its check box is set. Column 0 gives the sheet id and column 1 the sheet's
    // other value. A grid not yet created gives an empty list.
    for (long row = 0; row < grid.GetNRows(); ++row)
        if (grid.GetBCheck(row))
            sheets.push_back({grid.GetCellValue(0, row), grid.GetCellValue(1, row)});
    return sheets;
}

BOOL COtpuskView::SaveVacation(BOOL ask)
{
    VacationRecord record;
    const CString typedTn = Field(IDC_TN);
    // The checks run in order and stop at the first failure. Refuse names the field to return to
    // and the message to show.
    if (Blank(typedTn))
        return Refuse(IDC_TN, "Укажите Табельный №", false);
    if (!nvenzol::CheckedNumber(typedTn, record.tn) || !TnOk(record.tn))
        return Refuse(IDC_TN, "Нет такого работника", true);
    // At least one of the two codes must be given. The loop then checks only the codes that are
    // filled in.
    if (Blank(Field(IDC_VOU)) && Blank(Field(IDC_OTP_KOU2)))
        return Refuse(IDC_VOU, "Укажите код оплаты", false);
    CString* codes[] = {&record.kou, &record.kou2};
    for (int part = 0; part < 2; ++part)
        if (!Blank(Field(kCodeFields[part])) &&
            (!nvenzol::CheckedNumber(Field(kCodeFields[part]), *codes[part]) || !SprOk("spr_vou", *codes[part])))
            return Refuse(kCodeFields[part], "Нет такого вида оплаты", true);
    for (int part = 0; part < 2; ++part)
        if (!codes[part]->IsEmpty() && atol(*codes[part]) > kLastAccrual)
            return Refuse(kCodeFields[part], "Код оплат должен быть меньше 200", true);
    const struct {
        int id;
        const char* empty;
        const char* name;
        CString* sql;
    } dates[] = {{IDC_OTP_DATE, "Укажите дату приказа", "Дата приказа", &record.d},
                 {IDC_PAY_D1, "Укажите дату начала", "Дата начала", &record.d1},
                 {IDC_PAY_D2, "Укажите дату окончания", "Дата окончания", &record.d2}};
    // The order date, the start and the end must each be filled in and parse. Each is stored in
    // the form ChangeDateUS0 gives.
    for (const auto& date : dates) {
        if (Blank(Field(date.id)))
            return Refuse(date.id, date.empty, false);
        const CString day = DMG(Field(date.id), 1, 0);
        if (day.IsEmpty())
            return Refuse(date.id, CString("Неверная дата: ") + date.name, true);
        *date.sql = ChangeDateUS0(day, 0);
    }
    const CString first = DMG(Field(IDC_PAY_D1), 1, 0), last = DMG(Field(IDC_PAY_D2), 1, 0);
    // Equal start and end dates pass; only a start after the end is refused.
    if (qwDMG(first, 1) > qwDMG(last, 1))
        return Refuse(IDC_PAY_D1, "Дата начала должна предшествовать дате окончания", false);
    const char* daysNames[] = {"Укажите число: Дней основного отпуска", "Укажите число: Дней дополнительного отпуска"};
    CString* days[] = {&record.dn, &record.dn2};
    for (int part = 0; part < 2; ++part)
        if (!nvenzol::NumberLiteral(Field(kDaysFields[part]), *days[part]) ||
            (*days[part] != "NULL" && atof(*days[part]) < 0))
            return Refuse(kDaysFields[part], daysNames[part], true);

    // What is written is computed from the fields as they stand now.
    CalcVacationAverage(0, true);
    CalcVacationAverage(1, true);
    // Read again, because the forced main computation may just have filled blank days from the
    // dates.
    if (!nvenzol::NumberLiteral(Field(IDC_OTP_DAYS), record.dn))
        return FALSE;
    if (ask && AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;

    // Empty for the blank entry, which makes the record a new one.
    record.npp = ShownNumber();
    record.calc = IsDlgButtonChecked(IDC_OTP_CALC) == BST_CHECKED ? 1 : 0;
    record.tip = m_type.GetCurSel() == 1 ? 1 : 0;
    record.period = Field(IDC_OTP_PERIOD);
    record.number = Field(IDC_OTP_NUMBER);
    record.osn = Field(IDC_OTP_OSN);
    CString* sheetLists[] = {&record.nv, &record.nv2};
    CString* monthRecords[] = {&record.mes, &record.mes2};
    CString* sheetRecords[] = {&record.nvS, &record.nvS2};
    CString* amountRecords[] = {&record.sovokup, &record.sovokup2};
    for (int part = 0; part < 2; ++part) {
        for (const VacationSheet& sheet : TickedSheets(part))
            *sheetLists[part] += (sheetLists[part]->IsEmpty() ? "" : ",") + sheet.id;
        const VacationPart& figures = m_parts[part];
        *monthRecords[part] = figures.monthRecords;
        *sheetRecords[part] = figures.sheetRecords;
        *amountRecords[part] = figures.amountRecords;
        // A part without a code still saves its lists and figures, but no amounts.
        if (codes[part]->IsEmpty())
            continue;
        for (const VacationSheetFigures& sheet : figures.sheets)
            if (RoundKopecks(sheet.amount) != 0)
                record.amounts.push_back({sheet.id, sheet.amount, *codes[part]});
    }
    VacationStored stored = VacationStored::Failed;
    {
        // The wait cursor covers only the store call and ends before any message box.
        CWaitCursor wait;
        stored = StoreVacation(record);
    }
    if (stored == VacationStored::Gone)
        AfxMessageBox("Нет такого н/п", MB_OK | MB_ICONEXCLAMATION);
    // Any result other than Written, including Gone after its message, returns FALSE.
    if (stored != VacationStored::Written)
        return FALSE;
    // Rebuilding the list selects the last stored number. If the number just written sits
    // elsewhere in the list, it is selected and loaded instead.
    OnChangeTn();
    const int shown = m_numbers.FindStringExact(-1, record.npp);
    if (shown >= 0 && shown != m_numbers.GetCurSel()) {
        m_numbers.SetCurSel(shown);
        LoadVacation();
    }
    return TRUE;
}

BOOL COtpuskView::DeleteVacation()
{
    if (Blank(Field(IDC_TN)))
        return Refuse(IDC_TN, "Укажите Табельный №", false);
    CString typedNpp;
    m_numbers.GetWindowText(typedNpp);
    // The typed text is checked rather than ShownNumber, so a blank number gets its own message. A
    // non-numeric number reaches the checks below and deletes nothing.
    if (Blank(typedNpp)) {
        AfxMessageBox("Укажите н/п", MB_OK | MB_ICONEXCLAMATION);
        m_numbers.SetFocus();
        return FALSE;
    }
    const CString tn = ShownTn(), npp = ShownNumber();
    if (tn.IsEmpty() || !TnOk(tn))
        return Refuse(IDC_TN, "Нет такого работника", true);
    BOOL deleted = FALSE;
    // A delete is offered only when a row exists for the working year and month, the employee and
    // the number. Without one the form is simply refreshed and FALSE is returned.
    if (!npp.IsEmpty() &&
        ExecuteCount(FormatText("select count(tn) as cnt from paymar_otpusk where g=%ld and ms=%ld and tn=%s and npp=%s",
                                g_lYear, g_lMonth, tn, npp)) > 0) {
        if (AfxMessageBox("Удалить ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        CWaitCursor wait;
        deleted = RemoveVacation(tn, npp);
    }
    // After a delete, or when nothing matched, focus goes back to the employee field with its text
    // selected.
    if (CWnd* field = GetDlgItem(IDC_TN)) {
        field->SetFocus();
        field->SendMessage(EM_SETSEL, 0, (LPARAM)-1);
    }
    OnChangeTn();
    return deleted;
}

void COtpuskView::PrintVacationNote()
{
    const CString tn = ShownTn(), npp = ShownNumber();
    // The note needs a number that parses; the blank entry stops here.
    if (tn.IsEmpty() || npp.IsEmpty()) {
        AfxMessageBox("Укажите н/п", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The note comes as HTML for the working year and month, and the message window shows it.
    const CString html = GetZapiskaRaschet0(tn, g_lYear, g_lMonth, npp);
    CHelpers::DisplayMessage(html, "Записка расчет", 0, 8, "#f5f5FF", -1, -1);
}

void COtpuskView::OnSaveCommand()
{
    Write(1);
}

int COtpuskView::Write(int ask)
{
    // InputSaved is called only after a successful write. A refusal, a declined question or a
    // failed store returns 0.
    if (!SaveVacation(ask))
        return 0;
    InputSaved();
    return 1;
}

void COtpuskView::OnDeleteCommand()
{
    DeleteVacation();
}

void COtpuskView::OnNoteCommand()
{
    PrintVacationNote();
}

} // namespace npaymar
