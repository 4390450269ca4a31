/*
 * Edits one line of the salary postings book spr_paymar_5pr: percentage, debit and credit
 * accounts, an ЭКР code, three analytics per side, a flag, the decimals choice and the ticked pay
 * codes. Typing the line's number loads it field by field, or empties the form when the number is
 * not in the book. CheckEntry validates the fields in order, WriteEntry passes a PostingLineRecord
 * to WritePostingLine, and AfterWrite reloads the line. Changing either account refreshes the
 * captions naming the books that account keeps its analytics in, and each analytic's button opens
 * the chooser of that book.
 */
#include "CSpr5prView.h"

#include "BookValuePicker.h"
#include "CSprOtchisView.h"
#include "ConfigGlobals.h"
#include "PayrollBooks.h"
#include "ScriptBridges.h"
#include "appcore.h"
#include "gridbase.h"
#include "naddviews.h"
#include "ndbcore.h"
#include "res/resource.h"
#include "tariffication/StaffNumbers.h"

#include <array>

namespace npaymar {

namespace {

// The line's text fields with their columns, in the order they are read.
const struct {
    // The spr_paymar_5pr column read into the field.
    const char* column;
    int field;
} kFields[] = {{"d", IDC_5PR_D},
               {"k", IDC_5PR_K},
               {"ekr", IDC_EKR},
               {"sb_deb", IDC_5PR_SB_DEB},
               {"sb_deb2", IDC_5PR_SB_DEB2},
               {"sb_deb3", IDC_5PR_SB_DEB3},
               {"sb_kred", IDC_5PR_SB_KRED},
               {"sb_kred2", IDC_5PR_SB_KRED2},
               {"sb_kred3", IDC_5PR_SB_KRED3}};

// Each side's account, the fields of its three analytics with their choosers
// and the captions naming the books the account keeps them in.
struct Side {
    int account;
    int values[3];
    int choosers[3];
    int books[3];
    const char* message;
};
// Index 0 is the debit side and 1 the credit side; ShowBooks and WriteEntry pick the sides by
// these indexes.
const Side kSides[] = {
    {IDC_5PR_D,
     {IDC_5PR_SB_DEB, IDC_5PR_SB_DEB2, IDC_5PR_SB_DEB3},
     {IDC_5PR_SB_DEB_BTN, IDC_5PR_SB_DEB2_BTN, IDC_5PR_SB_DEB3_BTN},
     {IDC_5PR_DEB_BOOK1, IDC_5PR_DEB_BOOK2, IDC_5PR_DEB_BOOK3},
     "Укажите субконто дебета целым числом"},
    {IDC_5PR_K,
     {IDC_5PR_SB_KRED, IDC_5PR_SB_KRED2, IDC_5PR_SB_KRED3},
     {IDC_5PR_SB_KRED_BTN, IDC_5PR_SB_KRED2_BTN, IDC_5PR_SB_KRED3_BTN},
     {IDC_5PR_KRED_BOOK1, IDC_5PR_KRED_BOOK2, IDC_5PR_KRED_BOOK3},
     "Укажите субконто кредита целым числом"},
};

} // namespace

IMPLEMENT_DYNCREATE(CSpr5prView, CPayBookView)

BEGIN_MESSAGE_MAP(CSpr5prView, CPayBookView)
    ON_EN_CHANGE(IDC_5PR, OnChange5pr)
    ON_BN_CLICKED(IDC_5PR_D_BTN, OnDebitBtn)
    ON_BN_CLICKED(IDC_5PR_K_BTN, OnCreditBtn)
    ON_EN_CHANGE(IDC_5PR_D, OnDebitChange)
    ON_EN_CHANGE(IDC_5PR_K, OnCreditChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_5PR_SB_DEB_BTN, IDC_5PR_SB_DEB_BTN, OnAnalyticBtn)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_5PR_SB_KRED_BTN, IDC_5PR_SB_KRED_BTN, OnAnalyticBtn)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_5PR_SB_DEB2_BTN, IDC_5PR_SB_DEB2_BTN, OnAnalyticBtn)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_5PR_SB_DEB3_BTN, IDC_5PR_SB_DEB3_BTN, OnAnalyticBtn)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_5PR_SB_KRED2_BTN, IDC_5PR_SB_KRED2_BTN, OnAnalyticBtn)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_5PR_SB_KRED3_BTN, IDC_5PR_SB_KRED3_BTN, OnAnalyticBtn)
END_MESSAGE_MAP()

CSpr5prView::CSpr5prView() : CPayBookView(IDR_SPR_5PR, "Проводки зарплаты", IDC_5PR) {}

void CSpr5prView::DoDataExchange(CDataExchange* pDX)
{
    CPayBookView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAY_CODES, m_codes);
    DDX_Control(pDX, IDC_BOOK_POITS, m_poits);
    DDX_Check(pDX, IDC_5PR_BMAN, m_bman);
}

void CSpr5prView::FirstLoad()
{
    // The decimals list is filled once, before any line is loaded.
    FillDecimals(m_poits);
}

void CSpr5prView::OnChange5pr()
{
    if (!m_codes.GetSafeHwnd())
        return;
    CString code;
    // The number must parse and exist in spr_paymar_5pr to be loaded.
    const bool known = nvenzol::CheckedNumber(FieldText(IDC_5PR), code) && SprOk("spr_paymar_5pr", code);
    m_codes.ResetContent();
    // A code without a line starts a new one: nothing of the line shown before stays.
    m_bman = 0;
    CString pr, poits, values[std::size(kFields)];
    // For an unknown number the strings stay empty, so every field is cleared, the flag stays 0
    // and the decimals choice goes to entry 0.
    if (known)
        Guarded("CSpr5prView", [&] {
            LoadPayCodes(m_codes, "spr_paymar_5pr", "spr_paymar_5pr1", "id", "kou", code);
            const CString key = " from spr_paymar_5pr where id=" + code;
            pr = ExecuteString("select pr as str" + key);
            for (size_t i = 0; i < std::size(kFields); ++i)
                values[i] = ExecuteString(FormatText("select %s as str", kFields[i].column) + key);
            poits = ExecuteString("select poits as str" + key);
            m_bman = int(ExecuteCount("select bman as cnt" + key));
        });
    SetDlgItemText(IDC_BOOK_PR, ftoa(atof(pr)));
    for (size_t i = 0; i < std::size(kFields); ++i)
        SetDlgItemText(kFields[i].field, values[i]);
    m_poits.SetCurSel(int(atol(poits)));
    // Pushes m_bman to the check box after the reads.
    UpdateData(FALSE);
    CPayBookView::OnChange5pr();
}

bool CSpr5prView::CheckEntry()
{
    // Pulls the check box into m_bman, which WriteEntry uses.
    UpdateData(TRUE);
    CString number;
    const CString code = FieldText(IDC_5PR);
    if (IsBlank(code))
        return Refuse(IDC_5PR, "Укажите н/п", false);
    if (!nvenzol::CheckedNumber(code, number))
        return Refuse(IDC_5PR, "Укажите н/п целым числом", true);
    if (IsBlank(FieldText(IDC_5PR_NAME)))
        return Refuse(IDC_5PR_NAME, "Укажите наименование", false);
    const CString pr = FieldText(IDC_BOOK_PR);
    if (IsBlank(pr))
        return Refuse(IDC_BOOK_PR, "Укажите процент", false);
    // Zero is told after the decimal comma is read, so "0,5" is a percentage.
    if (!NonZeroNumber(pr))
        return Refuse(IDC_BOOK_PR, "Укажите процент", true);
    const CString debit = FieldText(IDC_5PR_D);
    const CString credit = FieldText(IDC_5PR_K);
    if (IsBlank(debit))
        return Refuse(IDC_5PR_D, "Укажите Дебет", false);
    if (IsBlank(credit))
        return Refuse(IDC_5PR_K, "Укажите Кредит", false);
    // The accounts are checked trimmed, and only once both are known to be filled; debit first.
    if (!GL_Valid_Sch0(CString(debit).Trim(), 0, -1))
        return Refuse(IDC_5PR_D, "Нет такого счета по дебету", true);
    if (!GL_Valid_Sch0(CString(credit).Trim(), 0, -1))
        return Refuse(IDC_5PR_K, "Нет такого счета по кредиту", true);
    const CString ekr = FieldText(IDC_EKR);
    // The ЭКР code is optional; when given it must be a number found in spr_ekr.
    if (!IsBlank(ekr) && (!nvenzol::CheckedNumber(ekr, number) || !SprOk("spr_ekr", number)))
        return Refuse(IDC_EKR, "Нет в справочнике ЭКР", true);
    // Each of the six analytic fields must pass CodeLiteral, debit side first; the refusal names
    // the side it belongs to.
    for (const Side& side : kSides)
        for (int field : side.values)
            if (!nvenzol::CodeLiteral(FieldText(field), number))
                return Refuse(field, side.message, true);
    return true;
}

bool CSpr5prView::WriteEntry()
{
    CString poits;
    m_poits.GetWindowText(poits);
    const auto values = [this](const Side& side) {
        return std::array<CString, 3>{FieldText(side.values[0]), FieldText(side.values[1]),
                                      FieldText(side.values[2])};
    };
    const std::array<CString, 3> debit = values(kSides[0]), credit = values(kSides[1]);
    // The fields go in PostingLineRecord's member order, debit analytics before credit ones.
    const PostingLineRecord record{FieldText(IDC_5PR),
                                   FieldText(IDC_5PR_NAME),
                                   FieldText(IDC_BOOK_PR),
                                   FieldText(IDC_5PR_D),
                                   FieldText(IDC_5PR_K),
                                   FieldText(IDC_EKR),
                                   {debit[0], debit[1], debit[2]},
                                   {credit[0], credit[1], credit[2]},
                                   m_bman,
                                   poits,
                                   TickedPayCodes(m_codes)};
    return WritePostingLine(record);
}

void CSpr5prView::AfterWrite()
{
    // Reloading from the book shows the line as it was written before the base class finishes.
    OnChange5pr();
    CPayBookView::AfterWrite();
}

void CSpr5prView::OnDebitBtn()
{
    CExtFuncs::OnSprPlanSch0(this, IDC_5PR_D, -1, FieldText(IDC_5PR_D), 1, nullptr, nullptr);
}

void CSpr5prView::OnCreditBtn()
{
    CExtFuncs::OnSprPlanSch0(this, IDC_5PR_K, -1, FieldText(IDC_5PR_K), 2, nullptr, nullptr);
}

// The captions above a side's analytic fields: the names of the books its
// account keeps its analytics in, empty where it keeps none.
void CSpr5prView::ShowBooks(int side)
{
    CString account = FieldText(kSides[side].account);
    account.Trim();
    for (int n = 0; n < 3; ++n) {
        // The analytic number passed is 1 to 3; an empty account skips the lookup, and a result of
        // 0 or less clears the caption.
        const int book = account.IsEmpty() ? 0 : GL_Get_SB(account, short(n + 1));
        SetDlgItemText(kSides[side].books[n], book > 0 ? I_GetSprName(book) : CString());
    }
}

void CSpr5prView::OnDebitChange()
{
    ShowBooks(0);
}

void CSpr5prView::OnCreditChange()
{
    ShowBooks(1);
}

// An analytic's value chosen in the book the side's account keeps it in.
void CSpr5prView::OnAnalyticBtn(UINT id)
{
    // The button is found among the six choosers; the chosen value goes into the matching field,
    // from the book the side's account keeps that analytic in.
    for (const Side& side : kSides)
        for (int n = 0; n < 3; ++n)
            if (side.choosers[n] == int(id)) {
                CString account = FieldText(side.account);
                naddviews::PickBookValue(this, side.values[n], UINT(-1), GL_Get_SB(account.Trim(), short(n + 1)), 0);
            }
}

} // namespace npaymar
