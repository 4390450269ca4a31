/*
 * Salary-card list export for the working month. Typing a deduction code refills the checked sheet
 * list through FillSheets, which remembers earlier ticks. ExportWageCardLists checks the contract
 * and code, then exports one list per ticked sheet inside a reported run. Only a run that was not
 * stopped saves the profile and closes the form.
 */
#include "CVbankView.h"

#include "CheckLists.h"
#include "ReportRun.h"
#include "appcore.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

namespace {

const BankFormKeys kKeys = {"paymar_vbank_number_dog", "16", "paymar_vbank_date_dog", "22.09.2003",
                            "paymar_vbank", "221"};

} // namespace

IMPLEMENT_DYNCREATE(CVbankView, CBankListForm)

BEGIN_MESSAGE_MAP(CVbankView, CBankListForm)
    ON_BN_CLICKED(IDC_BANK_SHEETS_ALL, CheckAllSheets)
    ON_BN_CLICKED(IDC_BANK_SHEETS_CLEAR, UncheckAllSheets)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPrintDirect)
END_MESSAGE_MAP()

CVbankView::CVbankView() : CBankListForm(IDR_VBANK, kKeys)
{
    m_editDate.SetType(2);
}

CVbankView::~CVbankView() = default;

void CVbankView::DoDataExchange(CDataExchange* pDX)
{
    CBankListForm::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BANK_SHEETS, m_listSheets);
    DDX_Text(pDX, IDC_VOU, m_strCode);
}

void CVbankView::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    ResizeParentToFit(FALSE);
    appcore::SetFormTitle(this, "Зарплатные карты");
    // Ticks whatever sheets are listed once the profile has been loaded.
    LoadProfile();
    CheckAllSheets();
}

void CVbankView::OnChangeVou()
{
    // The base reacts to the change first, and the sheets are then listed for the new code.
    CMyFormView1::OnChangeVou();
    FillSheets();
}

void CVbankView::FillSheets()
{
    CString text;
    GetDlgItemText(IDC_VOU, text);
    text.Trim();
    // With no code typed yet, or before the list has its window, the list is left as it is.
    if (text.IsEmpty() || !m_listSheets.GetSafeHwnd())
        return;
    CWaitCursor wait;
    // A code typed again lists the sheets again: a sheet listed before keeps
    // the tick the clerk gave it, a sheet new to the list comes ticked, as
    // every sheet does when the form opens.
    for (int i = 0; i < m_listSheets.GetCount(); ++i)
        m_sheetTicks[long(m_listSheets.GetItemData(i))] = m_listSheets.GetCheck(i);
    m_listSheets.ResetContent();
    const long code = Code();
    // A code reading 0 leaves the list empty, while the ticks saved above are kept for the next
    // code.
    if (code == 0)
        return;
    // A failure is reported by the layer; the list keeps the lines read.
    ForEachRow(BankSheetsSql(BankListKind::Cards, g_lYear, g_lMonth, code), [&](_RecordsetPtr& row) {
        const long sheet = atol(SafeArayToString(row->GetCollect("nv")));
        const int index = m_listSheets.AddString(
            FormatText("% 4d   %s", int(sheet), (LPCTSTR)SafeArayToString(row->GetCollect("name"))));
        m_listSheets.SetItemData(index, DWORD_PTR(sheet));
        const auto known = m_sheetTicks.find(sheet);
        m_listSheets.SetCheck(index, known == m_sheetTicks.end() ? 1 : known->second);
    });
}

void CVbankView::CheckAllSheets()
{
    for (int i = 0; i < m_listSheets.GetCount(); ++i)
        m_listSheets.SetCheck(i, 1);
}

void CVbankView::UncheckAllSheets()
{
    for (int i = 0; i < m_listSheets.GetCount(); ++i)
        m_listSheets.SetCheck(i, 0);
}

void CVbankView::ExportWageCardLists()
{
    BankContract contract;
    long code = 0;
    // CheckFields fills the contract and the code; when it fails, nothing is exported.
    if (!CheckFields(contract, code))
        return;
    std::vector<long> sheets;
    for (int i = 0; i < m_listSheets.GetCount(); ++i)
        if (m_listSheets.GetCheck(i))
            sheets.push_back(long(m_listSheets.GetItemData(i)));
    if (sheets.empty()) {
        AfxMessageBox("Выберите ведомость для печати", MB_OK);
        m_listSheets.SetFocus();
        return;
    }
    bool stopped = false;
    naddviews::RunReportReported([&] {
        for (long sheet : sheets) {
            const BankListQuery q{BankListKind::Cards, long(g_lYear), long(g_lMonth), code, sheet, CString()};
            const BankListTitle title{GetFromSPR("nv", FormatText("%ld", sheet), nullptr), CString(), contract};
            // A stop from any list ends the loop, leaves the profile unsaved and keeps the form
            // open.
            if (ExportBankList(q, title, m_bToDisk != 0) == BankExportEnd::StopRun) {
                stopped = true;
                return;
            }
        }
    });
    if (stopped)
        return;
    // Saved only after a complete run, so the next opening starts from the contract and code just
    // used.
    SaveProfile(contract, code);
    OnCancel();
}

void CVbankView::OnOK()
{
    ExportWageCardLists();
}

void CVbankView::OnPrintDirect()
{
    ExportWageCardLists();
}

} // namespace npaymar
