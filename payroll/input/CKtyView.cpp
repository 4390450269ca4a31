/*
 * Two monthly-input views for labour participation coefficients share CMonthlyInputView's load and
 * save flow. Load gets the codes from BeginLoad and fills the grid through ShowQuery with a lambda
 * that builds each row. Write checks the codes with CheckedCodes, reads the grid with ReadRecords,
 * marks rows for removal, asks, calls SaveKty and returns what EndSave gives. CKtyView adds a
 * category code and a fund field, which are loaded and saved with the rows; CKtyDetView uses the
 * department sheet's codes only. Both disable the grid in OnInitialUpdate, and their OnEditStart
 * keeps columns that are not typed from being edited.
 */
#include "CKtyView.h"

#include "MonthlyGrid.h"
#include "PieceRate.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

namespace {

// Grid columns: columns 0 to 2 hold tn, fio and idol, as Load builds them, so the coefficient is
// 3, the earnings 4 and the amount 5 in CKtyView.
enum Column { KTY = 3, EARNED = 4, AMOUNT = 5 };

// The category code, checked against spr_paymar_kat, with the messages for an empty code and an
// unknown code.
const CodeField kCategory{IDC_PAY_KAT, "spr_paymar_kat", "Укажите код категории", "Нет такого кода категории"};

// The category comes after DepartmentSheetCode's codes, so it is codes[3]; Load reads codes[0..2]
// as prd, nv and kou.
std::vector<CodeField> WithCategory()
{
    std::vector<CodeField> fields = DepartmentSheetCode();
    fields.push_back(kCategory);
    return fields;
}

} // namespace

IMPLEMENT_DYNCREATE(CKtyView, CMonthlyInputView)

BEGIN_MESSAGE_MAP(CKtyView, CMonthlyInputView)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
    ON_BN_CLICKED(IDC_KTY_PRINT, OnPrintCommand)
END_MESSAGE_MAP()

CKtyView::CKtyView() : CMonthlyInputView(IDR_KTY, 120)
{
    m_kat.SetType(EDIT_KIND_PLAIN);
    m_fund.SetType(EDIT_KIND_PLAIN);
    // Decimal places per column: 3 for the coefficient and 2 for both money columns, matching the
    // FormattedFigure calls in Load.
    m_formatted = {{KTY, 3}, {EARNED, 2}, {AMOUNT, 2}};
}

CKtyView::~CKtyView() = default;

void CKtyView::DoDataExchange(CDataExchange* pDX)
{
    CMonthlyInputView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAY_KAT, m_kat);
    DDX_Control(pDX, IDC_KTY_FUND, m_fund);
}

void CKtyView::OnInitialUpdate()
{
    CMonthlyInputView::OnInitialUpdate();
    appcore::SetFormTitle(this, "КТУ");
    m_grid.KeepRatio();
    // Posted rather than sent, so the layout runs after initialisation has finished.
    PostMessage(WM_SIZE);
    m_grid.EnableWindow(FALSE);
    FixCode(IDC_VOU, IDC_VOU_BTN, "27");
    FixCode(IDC_NV, IDC_NV_BTN, "3");
}





void CKtyView::Load()
{
    CWaitCursor wait;
    std::vector<CString> codes;
    if (!BeginLoad(WithCategory(), codes))
        return;
    const CString& prd = codes[0];
    const CString& nv = codes[1];
    const CString& kou = codes[2];
    const CString& kat = codes[3];
    // The fund is read before the rows and shown only after them, formatted to 2 places.
    const CString fund = ExecuteMony(KtyFundSql(prd, kat, nv, kou));
    // The project-type test is passed to the query as a flag.
    ShowQuery(KtyLoadSql(prd, kat, nv, kou, g_lProjectType == 1), [](const ColumnText& text) {
        return std::vector<CString>{text("tn"), text("fio"), text("idol"), FormattedFigure(text("kty"), 3),
                                    FormattedFigure(text("s"), 2), FormattedFigure(text("l"), 2)};
    });
    SetDlgItemText(IDC_KTY_FUND, FormattedFigure(fund, 2));
}

int CKtyView::Write(int ask)
{
    // The typed fund is rewritten through FormattedFigure before any check runs.
    SetDlgItemText(IDC_KTY_FUND, FormattedFigure(Field(IDC_KTY_FUND), 2));
    std::vector<CString> codes;
    if (!CheckedCodes(WithCategory(), codes))
        return 0;
    CString fund;
    // CellFigure parses the field into `fund`; text that fails to parse is refused with its whole
    // text selected.
    if (!CellFigure(Field(IDC_KTY_FUND), fund)) {
        Refuse(IDC_KTY_FUND, FormatText("В поле «Сумма к распределению» не число: «%s»", Field(IDC_KTY_FUND)), true);
        return 0;
    }
    std::vector<PositionRecord> records;
    // Values come back in the order listed: values[0] is the coefficient and values[1] the amount.
    if (!ReadRecords({{KTY, "КТУ"}, {AMOUNT, "Сумма"}}, records))
        return 0;
    // A cleared coefficient removes the position's row; a zero is kept.
    for (PositionRecord& record : records)
        record.remove = record.values[0] == "NULL";
    if (ask && !AskSave())
        return 0;
    BOOL saved = FALSE;
    {
        CWaitCursor wait;
        // codes[1] and codes[2] are nv and kou; only this view also passes the department, the
        // category and the fund.
        saved = SaveKty(codes[1], codes[2], records, &codes[0], &codes[3], &fund);
    }
    return EndSave(saved);
}

void CKtyView::OnSaveCommand()
{
    Write(1);
}

void CKtyView::OnPrintCommand()
{
    PrintForm("ПечатьСведКТУ");
}

void CKtyView::OnEditStart(short col, short row, CString* text, short* cancel)
{
    CMonthlyInputView::OnEditStart(col, row, text, cancel);
    if (col == EARNED) {
        *cancel = 1;
        m_grid.SetCurCell(AMOUNT, row);
        m_grid.ForceEditCell(AMOUNT, row);
    }
}

IMPLEMENT_DYNCREATE(CKtyDetView, CMonthlyInputView)

BEGIN_MESSAGE_MAP(CKtyDetView, CMonthlyInputView)
    ON_BN_CLICKED(IDOK, OnSaveCommand)
END_MESSAGE_MAP()

CKtyDetView::CKtyDetView() : CMonthlyInputView(IDR_KTY_DET, 115) {}

CKtyDetView::~CKtyDetView() = default;

void CKtyDetView::OnInitialUpdate()
{
    CMonthlyInputView::OnInitialUpdate();
    appcore::SetFormTitle(this, "КТУ подробно");
    m_grid.KeepRatio();
    PostMessage(WM_SIZE);
    m_grid.EnableWindow(FALSE);
    // Project type 1 fixes code 27; any other type only fills it in.
    if (g_lProjectType == 1)
        FixCode(IDC_VOU, IDC_VOU_BTN, "27");
    else
        SetDlgItemText(IDC_VOU, "27");
}




void CKtyDetView::Load()
{
    CWaitCursor wait;
    std::vector<CString> codes;
    if (!BeginLoad(DepartmentSheetCode(), codes))
        return;
    // The project type itself is passed here, not just a test of it.
    ShowQuery(KtyDetLoadSql(codes[0], codes[1], codes[2], g_lProjectType), [](const ColumnText& text) {
        return std::vector<CString>{text("tn"), text("fio"), text("idol"), ShownFigure(text("kty")),
                                    ShownFigure(ProposedAmount(text("l"), text("kontr0"), text("okl0"))),
                                    ShownFigure(text("dn"))};
    });
}

int CKtyDetView::Write(int ask)
{
    std::vector<CString> codes;
    if (!CheckedCodes(DepartmentSheetCode(), codes))
        return 0;
    std::vector<PositionRecord> records;
    // In this grid column 4 is the amount, because column 5 holds the days.
    if (!ReadRecords({{KTY, "КТУ"}, {4, "Сумма"}}, records))
        return 0;
    // A coefficient of zero or none removes the position's row.
    for (PositionRecord& record : records)
        record.remove = NoFigure(record.values[0]);
    if (ask && !AskSave())
        return 0;
    BOOL saved = FALSE;
    {
        CWaitCursor wait;
        saved = SaveKty(codes[1], codes[2], records);
    }
    return EndSave(saved);
}

void CKtyDetView::OnSaveCommand()
{
    Write(1);
}

void CKtyDetView::OnEditStart(short col, short row, CString* text, short* cancel)
{
    CMonthlyInputView::OnEditStart(col, row, text, cancel);
    // The days are shown, not written.
    if (col == 5)
        *cancel = 1;
}

} // namespace npaymar
