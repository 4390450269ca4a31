/*
 * Two employee-selection forms that run a script for each ticked employee. CPrnNDFL2View calls
 * PrepareTheReport with the personnel number and the working year and month through
 * EXEC_ShowFormReport. CPrnSredView first asks for a count of months in a retitled input dialog,
 * then calls GetSred or GetSred2, chosen by the document's parameter. Each form stops at the first
 * call that fails and then closes with OnCancel; with nothing ticked it returns and stays open.
 */
#include "EmployeeScriptForms.h"

#include "EmployeeForms.h"
#include "appcore.h"
#include "dlgkit.h"
#include "ndbcore.h"

namespace npaymar {

IMPLEMENT_DYNCREATE(CPrnNDFL2View, CSelectTN)

CPrnNDFL2View::CPrnNDFL2View() = default;

CPrnNDFL2View::~CPrnNDFL2View() = default;

void CPrnNDFL2View::OnInitialUpdate()
{
    CSelectTN::OnInitialUpdate();
    appcore::SetFormTitle(this, "Справка о доходах (2-НДФЛ)");
}

// The argument is not used. A failed call skips the employees after it, and the form closes
// whether or not all of them ran.
void CPrnNDFL2View::BuildReport(int)
{
    const std::vector<long> employees = ChosenEmployees(m_grid);
    if (employees.empty())
        return;
    for (long tn : employees)
        if (!EXEC_ShowFormReport(FormatText("PrepareTheReport(%ld,%ld,%ld)", tn, g_lYear, g_lMonth), 0, 0))
            break;
    OnCancel();
}

IMPLEMENT_DYNCREATE(CPrnSredView, CSelectTN)

namespace {

// The certificate's name, which titles its form and its question of months.
const char* SredTitle(int kind)
{
    return kind == 1 ? "Справка о среднем заработке для банка" : "Справка о среднем заработке для субсидии";
}

// The question of months is the one-line input dialog, which is a search's
// by default: titled "Поиск", with its box "Слово целиком". It asks for a
// number here, under the certificate's name.
class CMonthsDlg : public CSirchDlg {
public:
    CMonthsDlg(CWnd* parent, const char* title) : CSirchDlg(parent), m_title(title) {}

protected:
    // The base initialisation runs first so that the dialog's controls exist before the title is
    // set and the whole-word box is hidden; its result is passed on unchanged.
    BOOL OnInitDialog() override
    {
        const BOOL result = CSirchDlg::OnInitDialog();
        SetWindowText(m_title);
        if (CWnd* whole = GetDlgItem(IDC_SIRCH_WHOLE))
            whole->ShowWindow(SW_HIDE);
        return result;
    }

private:
    CString m_title;
};

} // namespace

CPrnSredView::CPrnSredView() = default;

CPrnSredView::~CPrnSredView() = default;

void CPrnSredView::OnInitialUpdate()
{
    CSelectTN::OnInitialUpdate();
    // Any parameter other than 1 gets the subsidy title, though BuildReport refuses values outside
    // 0 and 1.
    appcore::SetFormTitle(this, SredTitle(GetDocument()->m_nParam));
}

void CPrnSredView::BuildReport(int)
{
    const std::vector<long> employees = ChosenEmployees(m_grid);
    if (employees.empty())
        return;
    struct Kind {
        const char* call;
        const char* context;
    };
    // Indexed by the document's parameter: 0 is the subsidy certificate and 1 the bank one, in
    // step with SredTitle.
    static const Kind kinds[] = {{"GetSred(%ld,%ld)", "Form.ПечатьСправкаСреднСубсидии"},
                                 {"GetSred2(%ld,%ld)", "Form.ПечатьСправкаСреднБанк"}};
    const int kind = GetDocument()->m_nParam;
    if (kind < 0 || kind > 1) {
        AfxMessageBox(FormatText("Неизвестный вид справки о среднем заработке: %d", kind), MB_OK | MB_ICONSTOP);
        return;
    }
    CMonthsDlg dialog(this, SredTitle(kind));
    dialog.m_strPrompt = "Число месяцев для расчета среднего заработка";
    dialog.m_strText = "6";
    if (dialog.DoModal() != IDOK)
        return;
    bool whole = false;
    // " 0 " trims to a whole 0 and cancels without a word; "abc" or "-3" get the message instead.
    const long months = dialog.m_strText.ToQString().trimmed().toLong(&whole);
    if (whole && months == 0)
        return;
    if (!whole || months < 1) {
        AfxMessageBox("Укажите число месяцев: целое число от 1", MB_OK);
        return;
    }
    for (long tn : employees)
        if (!CHelpers::EXEC_Execute(FormatText(kinds[kind].call, tn, months), kinds[kind].context))
            break;
    OnCancel();
}

} // namespace npaymar
