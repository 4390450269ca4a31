/*
 * Two monthly forms for a department's indirect piece-rate pay. CKosSdDnView fixes the pay code to
 * 4 and loads each position's rates and days into a grid, with the department's volume for the
 * typed sheet. It adds an entry row for an employee once all his rows are filled, and on save
 * writes the rates and the volume through SaveRates. CKosSdYetView fixes the code to 3, shows
 * three volumes and writes them through SaveUnitVolumes, refusing codes above 200. Both check the
 * codes through the base form's CheckedCodes, ask before writing when told to, and clear the
 * modified mark only after a successful write.
 */
#include "CKosSdView.h"

#include "MonthlyGrid.h"
#include "PieceRate.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"
#include "tariffication/StaffNumbers.h"

namespace npaymar {

namespace {

// OnEntryRow groups rows by the first part of the KEY cell, as GetPart splits it at "."; RATE and
// DAYS are the columns that must hold figures.
enum Column { KEY = 0, RATE = 3, DAYS = 4 };
// OnCellChanged posts this private message so the entry-row check runs after the cell change has
// finished.
constexpr UINT kEntryRow = 1034;

// The volume field as SQL: NULL when empty, false (said, the field focused)
// for a text that is no number.
bool VolumeFigure(CWnd* form, int field, const char* caption, CString& sql)
{
    CString typed;
    form->GetDlgItemText(field, typed);
    if (CellFigure(typed, sql))
        return true;
    AfxMessageBox(FormatText("В поле «%s» не число: «%s»", caption, typed), MB_OK | MB_ICONEXCLAMATION);
    if (auto* edit = dynamic_cast<CEdit*>(form->GetDlgItem(field))) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
    return false;
}

// A cell counts as filled only when CellFigure parses it and NoFigure does not call the result
// empty.
bool HasFigure(const CString& text)
{
    CString sql;
    return CellFigure(text, sql) && !NoFigure(sql);
}

} // namespace

IMPLEMENT_DYNCREATE(CKosSdDnView, CMonthlyInputView)

BEGIN_MESSAGE_MAP(CKosSdDnView, CMonthlyInputView)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_PAY_PRINT, OnPrintCommand)
    ON_MESSAGE(kEntryRow, OnEntryRow)
END_MESSAGE_MAP()

CKosSdDnView::CKosSdDnView() : CMonthlyInputView(IDR_KOS_SD_DN, 150)
{
    m_volume.SetType(EDIT_KIND_PLAIN);
    // The rate column shows three decimals and the days column two, the same as the load's
    // FormattedFigure.
    m_formatted = {{RATE, 3}, {DAYS, 2}};
}

CKosSdDnView::~CKosSdDnView() = default;

void CKosSdDnView::DoDataExchange(CDataExchange* pDX)
{
    CMonthlyInputView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_KOSSD_YET, m_volume);
}

void CKosSdDnView::OnInitialUpdate()
{
    CMonthlyInputView::OnInitialUpdate();
    appcore::SetFormTitle(this, "Косвенно-сдельная (ставки)");
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
    m_grid.EnableWindow(FALSE);
    FixCode(IDC_VOU, IDC_VOU_BTN, "4");
}


void CKosSdDnView::OnChangeNv()
{
    // This calls CMyFormView1's handler directly, not CMonthlyInputView's, and then reloads only
    // the volume.
    CMyFormView1::OnChangeNv();
    LoadVolume();
}


void CKosSdDnView::Load()
{
    // Load can run before the grid window exists; it then does nothing.
    if (!m_grid.GetSafeHwnd())
        return;
    // An empty department keeps what the grid shows.
    if (Field(IDC_PAY_PRD).Trim().IsEmpty())
        return;
    CWaitCursor wait;
    // The volume of the sheet typed is read by the codes' check: the load
    // sends that statement and the rates' query.
    CString prd, kou, sheet, also, volume;
    // The volume statement is built only when department, code and sheet all parse. BeginLoad then
    // returns its result in volume, and the field is cleared when the statement is empty or the
    // codes fail.
    if (nvenzol::CheckedNumber(Field(IDC_PAY_PRD), prd) && nvenzol::CheckedNumber(Field(IDC_VOU), kou)
        && nvenzol::CheckedNumber(Field(IDC_NV), sheet))
        also = RatesVolumeSql(prd, sheet, kou);
    std::vector<CString> codes;
    // Only the department and the code are checked, so codes[0] is the department and codes[1] the
    // code.
    const bool known = BeginLoad({DepartmentSheetCode()[0], DepartmentSheetCode()[2]}, codes, also, &volume);
    if (known)
        ShowRates(codes[0], codes[1]);
    SetDlgItemText(IDC_KOSSD_YET, known && !also.IsEmpty() ? FormattedFigure(volume, 2) : CString());
}

void CKosSdDnView::ShowRates(const CString& prd, const CString& kou)
{
    ShowQuery(RatesLoadSql(prd, kou), [](const ColumnText& text) {
        return std::vector<CString>{text("tn"), text("fio"), text("idol"), FormattedFigure(text("st"), 3),
                                    FormattedFigure(text("dn"), 2)};
    });
}

void CKosSdDnView::LoadVolume()
{
    std::vector<CString> codes;
    TypedCodes({DepartmentSheetCode()[0], DepartmentSheetCode()[2]}, codes);
    ShowVolume(codes);
}

void CKosSdDnView::ShowVolume(const std::vector<CString>& codes)
{
    // The department and the code are checked already; the sheet's number
    // here, its row by the volume's read.
    CString sheet;
    CString volume;
    // The volume is empty when the codes did not check or the sheet does not parse.
    if (codes.size() == 2 && nvenzol::CheckedNumber(Field(IDC_NV), sheet))
        volume = FormattedFigure(ExecuteString(RatesVolumeSql(codes[0], sheet, codes[1])), 2);
    SetDlgItemText(IDC_KOSSD_YET, volume);
}

bool CKosSdDnView::Save(bool ask)
{
    // The volume is kept with its two decimals.
    SetDlgItemText(IDC_KOSSD_YET, FormattedFigure(Field(IDC_KOSSD_YET), 2));
    std::vector<CString> codes;
    if (!CheckedCodes(DepartmentSheetCode(), codes))
        return false;
    CString volume;
    if (!VolumeFigure(this, IDC_KOSSD_YET, "УЕТ к распределению", volume))
        return false;
    std::vector<PositionRecord> records;
    if (!ReadRecords({{RATE, "Ставка"}, {DAYS, "Дни"}}, records))
        return false;
    if (ask && !AskSave())
        return false;
    std::vector<CString> shown;
    std::vector<RateRow> rows;
    // values[0] is the rate and values[1] the days, in ReadRecords' column order. shown holds one
    // tn per record, so an employee with several rates appears several times.
    for (const PositionRecord& record : records) {
        shown.push_back(record.tn);
        rows.push_back({record.tn, record.npp, record.values[0], record.values[1]});
    }
    BOOL saved = FALSE;
    {
        CWaitCursor wait;
        // Here codes[0], codes[1] and codes[2] are the department, sheet and code.
        saved = SaveRates(codes[0], codes[1], codes[2], volume, shown, rows);
    }
    if (!saved)
        return false;
    SetModified(false);
    // The grid shows what was stored; the volume field holds it already.
    ShowRates(codes[0], codes[2]);
    FocusCodeField(m_prd);
    return true;
}

void CKosSdDnView::OnSaveCommand()
{
    Save();
}

void CKosSdDnView::OnPrintCommand()
{
    PrintForm("ПечатьКосвенноСдельнаяСтавки");
}

void CKosSdDnView::OnCellChanged(short col, short row, CString*)
{
    PostMessage(kEntryRow, WPARAM(col), LPARAM(row));
}

LRESULT CKosSdDnView::OnEntryRow(WPARAM, LPARAM lRow)
{
    const long row = long(lRow);
    // The row may have gone between the post and its handling, hence the bounds check.
    if (row < 0 || row >= m_grid.GetNRows())
        return 0;
    // The employee's rows stand together: those around the edited one with
    // his personnel number.
    const CString tn = GetPart(m_grid.GetCellValue(KEY, row), ".", 1);
    auto his = [&](long r) { return GetPart(m_grid.GetCellValue(KEY, r), ".", 1) == tn; };
    long first = row, last = row;
    // Example: rows 3 to 5 share one tn. An edit in row 4 scans to first 3 and last 5; if all
    // three rows have a rate and days, row 6 is inserted, copying columns 0 to 2 from row 5, and
    // the cursor moves to its rate.
    while (first > 0 && his(first - 1))
        --first;
    while (last + 1 < m_grid.GetNRows() && his(last + 1))
        ++last;
    // One row missing a figure stops the insertion, so an employee never gets a second empty row.
    for (long r = first; r <= last; ++r)
        if (!HasFigure(m_grid.GetCellValue(RATE, r)) || !HasFigure(m_grid.GetCellValue(DAYS, r)))
            return 0;
    m_grid.RowInsert(last + 1);
    // This copies every column before RATE, leaving the new row's rate and days empty.
    for (long col = 0; col < RATE; ++col)
        m_grid.SetCellValue(col, last + 1, m_grid.GetCellValue(col, last));
    m_grid.SetCurCell(RATE, last + 1);
    return 0;
}

IMPLEMENT_DYNCREATE(CKosSdYetView, CMonthlyInputView)

BEGIN_MESSAGE_MAP(CKosSdYetView, CMonthlyInputView)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_PAY_PRINT, OnPrintCommand)
END_MESSAGE_MAP()

CKosSdYetView::CKosSdYetView() : CMonthlyInputView(IDR_KOS_SD_YET, 0) {}

CKosSdYetView::~CKosSdYetView() = default;

void CKosSdYetView::OnInitialUpdate()
{
    CMonthlyInputView::OnInitialUpdate();
    appcore::SetFormTitle(this, "Косвенно-сдельная (УЕТ)");
    ResizeParentToFit(FALSE);
    FixCode(IDC_VOU, IDC_VOU_BTN, "3");
}




void CKosSdYetView::Load()
{
    // The first three values of the query go into these fields in order; if the query returns
    // several rows, the last one's values stay.
    static const int fields[] = {IDC_KOSSD_YET1, IDC_KOSSD_YET2, IDC_KOSSD_YET3};
    CString shown[3];
    std::vector<CString> codes;
    if (TypedCodes(DepartmentSheetCode(), codes))
        ForEachRow(UnitVolumesSql(codes[0], codes[1]), [&](_RecordsetPtr& record) {
            for (int i = 0; i < 3; ++i)
                shown[i] = FormattedFigure(SafeArayToString(record->GetCollect(long(i))), 2);
        });
    // With the codes unchecked or no row found, all three fields are cleared.
    for (int i = 0; i < 3; ++i)
        SetDlgItemText(fields[i], shown[i]);
}

bool CKosSdYetView::Save(bool ask)
{
    static const std::vector<CodeField> codeFields = {
        {IDC_PAY_PRD, "spr_prd", "Укажите код подразделения", "Нет такого подразделения"},
        {IDC_NV, "nv", "Укажите номер ведомости", "Нет такой ведомости"},
        {IDC_VOU, "spr_vou", "Укажите код оплат", "Нет такого кода оплат"},
    };
    std::vector<CString> codes;
    if (!CheckedCodes(codeFields, codes))
        return false;
    // codes[2] is the pay code: 201 is refused and 3 is accepted.
    if (atol(codes[2]) > 200) {
        Refuse(IDC_VOU, "Код оплат не должен превышать 200", true);
        return false;
    }
    const struct {
        int id;
        const char* caption;
    } fields[] = {{IDC_KOSSD_YET1, "Леч/хир. взрослое"}, {IDC_KOSSD_YET2, "Леч/хир. детское"},
                  {IDC_KOSSD_YET3, "Ортопедическое"}};
    CString yet[3];
    // Each volume is checked in turn; the first bad one stops the save with its field focused.
    for (int i = 0; i < 3; ++i)
        if (!VolumeFigure(this, fields[i].id, fields[i].caption, yet[i]))
            return false;
    if (ask && !AskSave())
        return false;
    BOOL saved = FALSE;
    {
        CWaitCursor wait;
        saved = SaveUnitVolumes(codes[0], codes[1], codes[2], yet);
    }
    if (!saved)
        return false;
    SetModified(false);
    return true;
}

void CKosSdYetView::OnSaveCommand()
{
    Save();
}

void CKosSdYetView::OnPrintCommand()
{
    PrintForm("ПечатьКосвенноСдельнаяУЕТ");
}

} // namespace npaymar
