#include "CPrn0504051View.h"

#include "CExtFuncs.h"
#include "CHelpers.h"
#include "CLedmark.h"
#include "FormTitle.h"
#include "OfficialRoutes.h"
#include "ScriptReadCache.h"
#include "SharedCommands.h"
#include "appcore.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nledmark {

namespace {

// The accounts whose cards are kept: settlements with debtors for income,
// with accountable persons and for accepted obligations.
constexpr const char* kCardAccounts = "020500000,020800000,030200000";

// A subconto code as the report reads it: a whole number of digits alone,
// written into the call without quotes.
bool IsSubcontoCode(const CString& code)
{
    if (code.IsEmpty() || code.GetLength() > 18)
        return false;
    for (int i = 0; i < code.GetLength(); ++i)
        if (code[i] < '0' || code[i] > '9')
            return false;
    return true;
}

CString Trimmed(CWnd& edit)
{
    CString text;
    edit.GetWindowText(text);
    text.Trim();
    return text;
}

} // namespace

IMPLEMENT_DYNCREATE(CPrn0504051View, CderivedFormview)

BEGIN_MESSAGE_MAP(CPrn0504051View, CderivedFormview)
    ON_COMMAND(IDOK, OnOK)
    ON_BN_CLICKED(IDC_FILS_BUTTON, OnFILbtn)
    ON_BN_CLICKED(IDC_CARD_ACCOUNT_PICK, OnAccountBtn)
    ON_BN_CLICKED(IDC_CARD_KBK_PICK, OnKbkBtn)
    ON_BN_CLICKED(IDC_CARD_SB_PICK, OnSbBtn)
    ON_EN_CHANGE(IDC_CARD_ACCOUNT, OnChangeAccount)
END_MESSAGE_MAP()

CPrn0504051View::CPrn0504051View()
    : CderivedFormview(IDD_PRN_0504051), m_dateFrom(qwDMG(GetDPV1(), 1)), m_dateTo(qwDMG(GetDPV2(), 1))
{
}

CPrn0504051View::~CPrn0504051View() = default;

void CPrn0504051View::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILS, m_editFils);
    DDX_Control(pDX, IDC_CARD_ACCOUNT, m_editAccount);
    DDX_Control(pDX, IDC_CARD_KBK, m_editKbk);
    DDX_Control(pDX, IDC_CARD_SB, m_editSb);
    DDX_Control(pDX, IDC_CARD_SB_KIND, m_kinds);
    DDX_DateTimeCtrl(pDX, IDC_DATE1, m_dateFrom);
    DDX_DateTimeCtrl(pDX, IDC_DATE2, m_dateTo);
}

void CPrn0504051View::OnInitialUpdate()
{
    CderivedFormview::OnInitialUpdate();
    SetFormTitle(this, "Карточка учета 0504051");
    FillFilsEx(this, IDC_FILS, IDC_FILS_LABEL, IDC_FILS_BUTTON, RememberedPrintBranches());
    ResizeParentToFit(TRUE);
    CWinApp* app = AfxGetApp();
    // The account's change handler fills the kinds of its subconto.
    m_editAccount.SetWindowText(app->GetProfileString(kSection, "sch", "020800000"));
    const int dimension = app->GetProfileInt(kSection, "sb_type", 1);
    for (int i = 0; i < m_kinds.GetCount(); ++i)
        if (int(m_kinds.GetItemData(i)) == dimension)
            m_kinds.SetCurSel(i);
    m_editSb.SetWindowText(app->GetProfileString(kSection, "sb", ""));
}

void CPrn0504051View::RefillKinds()
{
    const CString account = Trimmed(m_editAccount);
    m_kinds.ResetContent();
    // The three dimensions come from one look-up of the account's row (this
    // runs at every key typed into the account).
    appcore::CScriptReadCache cache;
    for (short n = 1; n <= 3; ++n) {
        const CString name = I_GetSprName(GL_Get_SB(account, n));
        // Two books are told apart by their whole names: one whose name
        // begins with another's is a book of its own.
        if (name.IsEmpty() || m_kinds.FindStringExact(-1, name) >= 0)
            continue;
        m_kinds.SetItemData(m_kinds.AddString(name), DWORD_PTR(n));
    }
    m_kinds.SetCurSel(m_kinds.GetCount() > 0 ? 0 : -1);
}

int CPrn0504051View::ChosenDimension() const
{
    const int chosen = m_kinds.GetCurSel();
    return chosen < 0 ? 0 : int(m_kinds.GetItemData(chosen));
}

void CPrn0504051View::OnChangeAccount()
{
    RefillKinds();
}

void CPrn0504051View::OnFILbtn()
{
    nledmark::OnFILbtn(this);
}

void CPrn0504051View::OnAccountBtn()
{
    CExtFuncs::OnSprPlanSch0(this, IDC_CARD_ACCOUNT, -1, Trimmed(m_editAccount), 0, nullptr, kCardAccounts);
}

void CPrn0504051View::OnKbkBtn()
{
    GL_GetDefKBKList(this, IDC_CARD_KBK, Trimmed(m_editAccount), Trimmed(m_editFils), UINT(-1), nullptr, 0);
}

void CPrn0504051View::OnSbBtn()
{
    CLedmark::GetSB(this, IDC_CARD_SB, UINT(-1), Trimmed(m_editAccount), short(ChosenDimension()), 0);
}

CString CPrn0504051View::ReportCall()
{
    return FormatText("PrepareTheReport(\"%s\",\"%s\",\"%s\",\"%s\",%s,%d,\"%s\")", MakeParam(DMGtoStr(m_dateFrom)),
                      MakeParam(DMGtoStr(m_dateTo)), MakeParam(Trimmed(m_editAccount)), MakeParam(Trimmed(m_editKbk)),
                      Trimmed(m_editSb).GetString(), ChosenDimension(), MakeParam(Trimmed(m_editFils)));
}

void CPrn0504051View::Print()
{
    if (!UpdateData(TRUE))
        return;
    if (Trimmed(m_editAccount).IsEmpty()) {
        AfxMessageBox("Укажите номер счета");
        m_editAccount.SetFocus();
        return;
    }
    if (ChosenDimension() == 0) {
        AfxMessageBox("Укажите вид субконто");
        m_kinds.SetFocus();
        return;
    }
    // The code stands in the call without quotes: only a number may.
    if (!IsSubcontoCode(Trimmed(m_editSb))) {
        AfxMessageBox("Укажите код субконто");
        m_editSb.SetFocus();
        return;
    }
    CWinApp* app = AfxGetApp();
    app->WriteProfileString(kSection, "sch", Trimmed(m_editAccount));
    app->WriteProfileInt(kSection, "sb_type", ChosenDimension());
    app->WriteProfileString(kSection, "sb", Trimmed(m_editSb));
    RememberPrintBranches(Trimmed(m_editFils));
    CHelpers::EXEC_ShowExternalReport(OfficialReportPath("0504051.extr"), ReportCall(), "Карточка учета 0504051");
}

void CPrn0504051View::OnOK()
{
    Print();
}

} // namespace nledmark
