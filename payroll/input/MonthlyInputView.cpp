#include "MonthlyInputView.h"

#include "DecimalText.h"
#include "MonthlyGrid.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"
#include "tariffication/StaffNumbers.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace npaymar {

const std::vector<CodeField>& DepartmentSheetCode()
{
    static const std::vector<CodeField> fields = {
        {IDC_PAY_PRD, "spr_prd", "Укажите подразделение", "Нет такого подразделения"},
        {IDC_NV, "nv", "Укажите ведомость", "Нет такой ведомости"},
        {IDC_VOU, "spr_vou", "Укажите код оплат", "Нет такого кода оплат"},
    };
    return fields;
}

namespace {

// A rounded figure of zeros only (RoundPlainNumber writes no "-0"): shown empty.
bool IsZeroFigure(const std::string& rounded)
{
    return rounded.find_first_not_of("0.") == std::string::npos;
}

} // namespace

CString FormattedFigure(const CString& typed, int decimals)
{
    // A NULL read and an empty cell stay empty.
    if (typed.IsEmpty())
        return typed;
    // Every figure of a load comes as the database writes it, digits with
    // one point among them at most and a minus before them; what is typed
    // may come otherwise. The figure is read where it stands, not copied.
    PlainNumber<char16_t> plain;
    if (SplitPlainNumber(typed.ToQString(), plain) && plain.sign != u'+') {
        // Up to 15 digits a figure reads back from its double as it is
        // written, so its own digits are rounded, as the double's would be,
        // without the double between (a load rounds every figure it reads).
        // Longer, the double decides, as it always did.
        if (plain.Digits() <= 15) {
            std::string rounded;
            RoundPlainNumber(plain, decimals, rounded);
            return IsZeroFigure(rounded) ? CString() : CString(QString::fromLatin1(rounded.data(), qsizetype(rounded.size())));
        }
        return FormatNumber0(std::strtod(typed.ToQString().toLatin1().constData(), nullptr), "", decimals);
    }
    CString sql;
    if (!nvenzol::NumberLiteral(typed, sql) || sql == "NULL")
        return typed;
    return FormatNumber0(atof(sql), "", decimals);
}

IMPLEMENT_DYNAMIC(CMonthlyInputView, CMyFormView1)

BEGIN_MESSAGE_MAP(CMonthlyInputView, CMyFormView1)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CMonthlyInputView, CMyFormView1)
    ON_EVENT(CMonthlyInputView, IDC_PAY_GRID, 3, OnEditStart, VTS_I2 VTS_I2 VTS_PBSTR VTS_PI2)
    ON_EVENT(CMonthlyInputView, IDC_PAY_GRID, 9, OnEditEnd, VTS_I2 VTS_I2 VTS_I2 VTS_PBSTR)
    ON_EVENT(CMonthlyInputView, IDC_PAY_GRID, 8, OnCellChanged, VTS_I2 VTS_I2 VTS_PBSTR)
END_EVENTSINK_MAP()

CMonthlyInputView::CMonthlyInputView(UINT nIDTemplate, int band) : CMyFormView1(nIDTemplate), m_band(band)
{
    m_prd.SetType(EDIT_KIND_PLAIN);
    m_nv.SetType(EDIT_KIND_PLAIN);
    m_vou.SetType(EDIT_KIND_PLAIN);
}

CMonthlyInputView::~CMonthlyInputView() = default;

void CMonthlyInputView::DoDataExchange(CDataExchange* pDX)
{
    CMyFormView1::DoDataExchange(pDX);
    if (GetDlgItem(IDC_PAY_GRID))
        DDX_Control(pDX, IDC_PAY_GRID, m_grid);
    DDX_Control(pDX, IDC_PAY_PRD, m_prd);
    DDX_Control(pDX, IDC_NV, m_nv);
    DDX_Control(pDX, IDC_VOU, m_vou);
}

void CMonthlyInputView::OnChangePrd()
{
    CMyFormView1::OnChangePrd();
    Load();
}

void CMonthlyInputView::OnChangeNv()
{
    CMyFormView1::OnChangeNv();
    Load();
}

void CMonthlyInputView::OnChangeVou()
{
    CMyFormView1::OnChangeVou();
    Load();
}

void CMonthlyInputView::OnChangeKat()
{
    CMyFormView1::OnChangeKat();
    Load();
}

bool CMonthlyInputView::BeginLoad(const std::vector<CodeField>& fields, std::vector<CString>& codes,
                                  const CString& also, CString* alsoRead)
{
    if (!m_grid.GetSafeHwnd())
        return false;
    // The grid is emptied only when no rows follow: emptied first, the rows
    // that follow would take the scroll bar away and bring it back, and the
    // grid would be laid out twice. Until they come the rows shown are closed
    // to typing.
    m_grid.EnableWindow(FALSE);
    m_readWhole = false;
    if (TypedCodes(fields, codes, also, alsoRead))
        return true;
    m_grid.SetNRows(0);
    return false;
}

void CMonthlyInputView::ShowQuery(const CString& sql,
                                  const std::function<std::vector<CString>(const ColumnText&)>& row)
{
    std::vector<std::vector<CString>> rows;
    // A failed read is reported; the rows read before it are shown, and the
    // grid stays closed to typing.
    // The columns are found by name once, at the first row.
    RowFields fields;
    const long read = ForEachRow(sql, [&](_RecordsetPtr& record) {
        rows.push_back(row([&](const char* column) { return fields.Text(record, column); }));
    });
    ShowRows(rows, read >= 0);
}

bool CMonthlyInputView::ReadRecords(const std::vector<FigureColumn>& figures, std::vector<PositionRecord>& records)
{
    if (!m_readWhole) {
        AfxMessageBox("Строки прочитаны не полностью: записать их нельзя", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    GridRefusal refusal;
    if (ReadPositionFigures(m_grid, 0, figures, records, refusal))
        return true;
    RefuseCell(m_grid, refusal.col, refusal.row, refusal.message);
    return false;
}

int CMonthlyInputView::EndSave(BOOL saved)
{
    if (!saved)
        return 0;
    SetModified(false);
    FocusCodeField(m_prd);
    return 1;
}

bool CMonthlyInputView::TypedCodes(const std::vector<CodeField>& fields, std::vector<CString>& codes,
                                   const CString& also, CString* alsoRead) const
{
    codes.clear();
    if (alsoRead)
        alsoRead->Empty();
    // Each field a whole number first, then every code looked up in its book
    // by one statement: a load asks for all its codes at once.
    std::vector<SprCode> asked;
    for (const CodeField& field : fields) {
        CString code;
        if (!nvenzol::CheckedNumber(Field(field.id), code))
            return false;
        asked.push_back({field.table, code});
        codes.push_back(code);
    }
    if (SprCodesKnown(asked, also, alsoRead))
        return true;
    codes.clear();
    return false;
}

bool CMonthlyInputView::CheckedCodes(const std::vector<CodeField>& fields, std::vector<CString>& codes)
{
    codes.clear();
    for (const CodeField& field : fields) {
        CString typed = Field(field.id);
        if (typed.Trim().IsEmpty())
            return Refuse(field.id, field.none, false);
        CString code;
        if (!nvenzol::CheckedNumber(typed, code) || !SprOk(field.table, code))
            return Refuse(field.id, field.unknown, true);
        codes.push_back(code);
    }
    return true;
}

void CMonthlyInputView::FixCode(int field, int button, const char* code)
{
    SetDlgItemText(field, code);
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(field)))
        edit->SetReadOnly(TRUE);
    if (CWnd* chooser = GetDlgItem(button))
        chooser->EnableWindow(FALSE);
}

void CMonthlyInputView::ClearRows()
{
    if (!m_grid.GetSafeHwnd())
        return;
    m_grid.SetNRows(0);
    m_grid.EnableWindow(FALSE);
    m_readWhole = false;
}

void CMonthlyInputView::ShowRows(const std::vector<std::vector<CString>>& rows, bool read)
{
    m_grid.SetRows(rows);
    m_grid.EnableWindow(read);
    m_readWhole = read;
    if (!rows.empty())
        m_grid.SetCurCell(3, 0);
    m_grid.Invalidate();
}

void CMonthlyInputView::SetModified(bool modified)
{
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(modified);
}

bool CMonthlyInputView::AskSave()
{
    return AfxMessageBox("Записать изменения ? ", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CMonthlyInputView::PrintForm(const char* name)
{
    // The form is handed nothing of the header: it prints the whole month.
    CHelpers::EXEC_ShowReport(name, "Print()");
}

void CMonthlyInputView::OnSize(UINT nType, int cx, int cy)
{
    CMyFormView1::OnSize(nType, cx, cy);
    PlaceMonthlyGrid(this, m_grid, m_band);
}

void CMonthlyInputView::OnEditStart(short col, short, CString*, short* cancel)
{
    if (col < 3)
        *cancel = 1;
}

void CMonthlyInputView::OnEditEnd(short col, short, short, CString* text)
{
    if (!text)
        return;
    for (const auto& [formatted, decimals] : m_formatted)
        if (formatted == col) {
            const CString shown = FormattedFigure(*text, decimals);
            if (shown != *text)
                *text = shown;
        }
}

void CMonthlyInputView::OnCellChanged(short, short, CString*)
{
    SetModified(true);
}

} // namespace npaymar
