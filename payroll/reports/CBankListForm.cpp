/*
 * Shared base of the bank-list forms: it loads the contract number, contract date and deduction
 * code from the per-computer profile section into the three edits, checks them in a fixed order
 * before a run, and writes the accepted values back. Derived forms call LoadProfile on opening,
 * CheckFields before exporting and SaveProfile only after a finished run, while Code gives the
 * live code for refilling lists.
 */
#include "CBankListForm.h"

#include "CheckLists.h"
#include "appcore.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace npaymar {

namespace {

const char* const kProfileSection = "ComputerData";

} // namespace

IMPLEMENT_DYNAMIC(CBankListForm, CMyFormView1)

CBankListForm::CBankListForm(UINT dialog, const BankFormKeys& keys) : CMyFormView1(dialog), m_keys(keys)
{
    m_bPrintForm = 1;
}

CBankListForm::~CBankListForm() = default;

void CBankListForm::DoDataExchange(CDataExchange* pDX)
{
    CderivedFormview::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BANK_DATE, m_editDate);
    DDX_Control(pDX, IDC_BANK_NUMBER, m_editNumber);
    DDX_Control(pDX, IDC_VOU, m_editCode);
    DDX_Check(pDX, IDC_BANK_TO_DISK, m_bToDisk);
}

long CBankListForm::Code() const
{
    CString text;
    GetDlgItemText(IDC_VOU, text);
    text.Trim();
    // The trimmed text goes through WholeNumber, and when that gives nothing the code reads as 0,
    // so callers testing code > 200 treat it as no code; for example, " 214 " gives 214.
    const CString code = naddviews::WholeNumber(text);
    return code.IsEmpty() ? 0 : atol(code);
}

void CBankListForm::LoadProfile()
{
    CWinApp* app = AfxGetApp();
    SetDlgItemText(IDC_BANK_NUMBER, app->GetProfileString(kProfileSection, m_keys.numberKey, m_keys.numberDefault));
    SetDlgItemText(IDC_BANK_DATE, app->GetProfileString(kProfileSection, m_keys.dateKey, m_keys.dateDefault));
    SetDlgItemText(IDC_VOU, app->GetProfileString(kProfileSection, m_keys.codeKey, m_keys.codeDefault));
}

BOOL CBankListForm::CheckFields(BankContract& contract, long& code)
{
    // Pulls the box state into m_bToDisk first, so callers read the box as it stands at the run.
    UpdateData(TRUE);
    CString number;
    CString date;
    CString codeText;
    GetDlgItemText(IDC_BANK_NUMBER, number);
    GetDlgItemText(IDC_BANK_DATE, date);
    GetDlgItemText(IDC_VOU, codeText);
    number.Trim();
    date.Trim();
    codeText.Trim();
    auto refuse = [&](const char* message, CderivedEdit& field) {
        if (message)
            AfxMessageBox(message, MB_OK);
        field.SetFocus0();
        return FALSE;
    };
    if (number.IsEmpty())
        return refuse("Укажите № договора", m_editNumber);
    if (date.IsEmpty())
        return refuse("Укажите дату договора", m_editDate);
    // The date is stored as DMG returns it; an empty result is refused, and only the focus moves,
    // with no message from this form.
    contract = {number, DMG(date, 1, 0)};
    if (contract.date.IsEmpty())
        return refuse(nullptr, m_editDate);
    if (codeText.IsEmpty())
        return refuse("Укажите код удержания", m_editCode);
    // A code that is no whole number is no code of the book and never
    // reaches its statement.
    const CString whole = naddviews::WholeNumber(codeText);
    if (whole.IsEmpty() || !SprOk("spr_vou", whole))
        return refuse("Нет такого кода удержания", m_editCode);
    // Same bound as the picker's "id>200": a book code of 150 is refused here, while 214 passes
    // and is returned.
    if (atol(whole) <= 200)
        return refuse("Код удержания должен быть больше 200", m_editCode);
    code = atol(whole);
    return TRUE;
}

void CBankListForm::SaveProfile(const BankContract& contract, long code)
{
    CWinApp* app = AfxGetApp();
    app->WriteProfileString(kProfileSection, m_keys.numberKey, contract.number);
    app->WriteProfileString(kProfileSection, m_keys.dateKey, contract.date);
    // The checked number is saved, not the typed text, so the next LoadProfile shows it in that
    // form.
    app->WriteProfileString(kProfileSection, m_keys.codeKey, FormatText("%ld", code));
}

void CBankListForm::OnVOUbtn()
{
    CHelpers::GetInSpr("spr_vou", this, IDC_VOU, "where id>200", UINT(-1), 0, 0, nullptr, nullptr, 0);
}

} // namespace npaymar
