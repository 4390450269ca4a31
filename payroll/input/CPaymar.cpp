/*
 * Registers the payroll module. It keeps one table of document templates, each binding a resource
 * ID to a document, frame and view class, and a table of named calls that the workplace's commands
 * reach by name. InitInWorkplace does nothing outside the payroll workplace. Otherwise it
 * registers the calls and the form lookups first, then adds the templates and returns the result
 * of that step. The static CPaymar handlers run the month's payroll and open the allowance,
 * other-payment and book-list forms.
 */
#include "CPaymar.h"

#include "AllowanceList.h"
#include "CBolView.h"
#include "C5ProvView.h"
#include "CBookListView.h"
#include "CBookView.h"
#include "CChasView.h"
#include "CDetiView.h"
#include "CDoplSpisView.h"
#include "CDoplView.h"
#include "CDoxodView.h"
#include "CDetiVozView.h"
#include "CInvView.h"
#include "CIspView.h"
#include "CLgotyView.h"
#include "CNochnyeView.h"
#include "CPovrView.h"
#include "CGroupVyplView.h"
#include "CKosSdView.h"
#include "CKtyView.h"
#include "CSdYetView.h"
#include "COtpuskView.h"
#include "CPrn5ProvView.h"
#include "CProchVipListView.h"
#include "CProchVipView.h"
#include "CRnUd.h"
#include "RunNotes.h"
#include "CPrnNalogKartView.h"
#include "CPrnPlVedView.h"
#include "CPrnFilialView.h"
#include "CVbankView.h"
#include "CPrnPodNalogView.h"
#include "CPrnVseGodView.h"
#include "CPrnRaschVedView.h"
#include "CPrnOtstegView.h"
#include "CPrnStrNakView.h"
#include "CPrnSvedKtyView.h"
#include "FormLookUps.h"
#include "PaySummaryForms.h"
#include "CPrn03000400View.h"
#include "CPrnSoshNalogView.h"
#include "CPrnSvPrdView.h"
#include "EmployeeForms.h"
#include "EmployeeScriptForms.h"
#include "CSelectPRDDoc.h"
#include "CSelectPRDFrame.h"
#include "CSelectPrdNvView.h"
#include "CSredView.h"
#include "CSpr5prView.h"
#include "CSprDolView.h"
#include "CSprKalView.h"
#include "CSprOtchisView.h"
#include "CSprTvxView.h"
#include "CTrvView.h"
#include "ModuleCalls.h"
#include "SelectionFrames.h"
#include "PaymarTemplates.h"
#include "appcore.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "personnel/CPerso.h"
#include "res/resource.h"

#include <iterator>

namespace npaymar {

namespace {

// Every view of the module, in the order the module registers them. A view
// joins this list in the change that builds it.
const std::vector<appcore::ModuleTemplate>& Templates()
{
    // Built once, on first use, as a function-local static. Every call returns the same vector, so
    // data() and size() taken from two calls describe one array. Most views use the plain derived
    // document and frame; the year and period reports use selection documents and frames.
    static const std::vector<appcore::ModuleTemplate> rows = {
        {IDR_LGOTY_EDIT, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CLgotyEditView)},
        {IDR_LGOTY, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CLgotyView)},
        {IDR_GROUP_VYPL, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CGroupVyplView)},
        {IDR_EXP_5_PROV, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(C5ProvView)},
        {IDR_CHAS, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CChasView)},
        {IDR_POVR, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPovrView)},
        {IDR_POVR0, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPovrView0)},
        {IDR_INV, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CInvView)},
        {IDR_SPR_DOL_DET, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CSprDolDetView)},
        {IDR_KTY_DET, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CKtyDetView)},
        {IDR_DOXOD, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CDoxodView)},
        {IDR_PRN_FILIAL, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnFilialView)},
        {IDR_PRN_SVED_POVR, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CPrnSvedPovrView)},
        {IDR_PRN_SVED_KS_YET, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CPrnSvedKsYetView)},
        {IDR_PRN_SVED_KS_ST, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CPrnSvedKsStView)},
        {IDR_PRN_SVED_SD, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnSvedSdView)},
        {IDR_PRN_SVED_KTY, RUNTIME_CLASS(CSelectPrdKatDoc), RUNTIME_CLASS(CSelectPrdKatFrame),
         RUNTIME_CLASS(CPrnSvedKtyView)},
        {IDR_SELECT_PRD_NV, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CSelectPrdNvView)},
        {IDR_PRN_KS, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnKSView)},
        {IDR_PRN_IND, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnIndView)},
        {IDR_PRN_STR_NAK, RUNTIME_CLASS(CSelectYearDoc), RUNTIME_CLASS(CSelectYearFrame), RUNTIME_CLASS(CPrnStrNakView)},
        {IDR_PRN_03000400, RUNTIME_CLASS(CSelectYearDoc), RUNTIME_CLASS(CSelectYearFrame),
         RUNTIME_CLASS(CPrn03000400View)},
        {IDR_PRN_OTSTEG, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnOtstegView)},
        {IDR_PRN_SV_PRD, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnSvPrdView)},
        {IDR_PRN_SOSH_NALOG, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CPrnSoshNalogView)},
        {IDR_PRN_5_PROV, RUNTIME_CLASS(CSelectYearDoc), RUNTIME_CLASS(CSelectYearFrame), RUNTIME_CLASS(CPrn5ProvView)},
        {IDR_PRN_KB, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnKBView)},
        {IDR_PRN_RASCH_LIST, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CPrnRaschListView)},
        {IDR_PRN_VSE_GOD, RUNTIME_CLASS(CSelectYearDoc), RUNTIME_CLASS(CSelectYearFrame), RUNTIME_CLASS(CPrnVseGodView)},
        {IDR_PRN_DOX_GOD, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnDoxGodView)},
        {IDR_PRN_SRED, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnSredView)},
        {IDR_PRN_DOX_MES, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnDoxMesView)},
        {IDR_PRN_ZAPISKA_RASCHET, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CPrnZapiskaRaschetView)},
        {IDR_PRN_NDFL2, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnNDFL2View)},
        {IDR_PRN_DOX_MES_NAROST, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CPrnDoxMesNarostView)},
        {IDR_PRN_POD_NALOG, RUNTIME_CLASS(CSelectPRDDoc), RUNTIME_CLASS(CSelectPRDFrame),
         RUNTIME_CLASS(CPrnPodNalogView)},
        {IDR_PRN_PL_VED, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnPlVedView)},
        {IDR_PRN_RASCH_VED, RUNTIME_CLASS(CSelectPRDDoc), RUNTIME_CLASS(CSelectPRDFrame),
         RUNTIME_CLASS(CPrnRaschVedView)},
        {IDR_PRN_LAPSHA, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CPrnLapshaView)},
        {IDR_NOCHNYE, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CNochnyeView)},
        {IDR_KOS_SD_DN, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CKosSdDnView)},
        {IDR_KTY, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CKtyView)},
        {IDR_SD_YET, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CSdYetView)},
        {IDR_OTPUSK, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(COtpuskView)},
        {IDR_KOS_SD_YET, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CKosSdYetView)},
        {IDR_SRED, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CSredView)},
        {IDR_PROCH_VIP_LIST, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CProchVipListView)},
        {IDR_PROCH_VIP, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CProchVipView)},
        {IDR_TRV, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CTrvView)},
        {IDR_BOOK_LIST, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CBookListView)},
        {IDR_DOPL_SPIS, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CDoplSpisView)},
        {IDR_BOOK, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CBookView)},
        {IDR_DOPL, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CDoplView)},
        {IDR_ISP, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CIspView)},
        {IDR_DETI_VOZ, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CDetiVozView)},
        {IDR_DETI, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CDetiView)},
        {IDR_SPR_DOL, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CSprDolView)},
        {IDR_SPR_5PR, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CSpr5prView)},
        {IDR_SPR_KAL, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CSprKalView)},
        {IDR_VBANK, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CVbankView)},
        {IDR_PRN_NALOG_KART, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame),
         RUNTIME_CLASS(CPrnNalogKartView)},
        {IDR_BOL, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CBolView)},
        {IDR_TVX, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CSprTvxView)},
        {IDR_SPR_OTCHIS, RUNTIME_CLASS(CderivedDocument), RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CSprOtchisView)},
    };
    // The vector lives until the program ends, so callers may keep the reference.
    return rows;
}

// What the workplace's commands call by name (app.call), with the number the
// command gives (0 when it gives none).
struct NamedCall {
    // The name the command passes to app.call; it must match the registered name exactly.
    const char* name;
    // A plain function pointer, which is why the entries below are capture-free lambdas.
    void (*call)(int argument);
};

// Only OnRlMinusy0 uses the command's number; the other calls ignore it.
const NamedCall kCalls[] = {
    {"CPaymar::OnKadryLk", [](int) { CPaymar::OnKadryLk(); }},
    {"CPaymar::OnRlRn", [](int) { CPaymar::OnRlRn(); }},
    {"CPaymar::OnRlMinusy0", [](int showWhenNone) { CPaymar::OnRlMinusy0(showWhenNone); }},
    {"CPaymar::OnRaznVernPod", [](int) { CPaymar::OnRaznVernPod(); }},
    {"CPaymar::OnRaznPodnDolg", [](int) { CPaymar::OnRaznPodnDolg(); }},
};

} // namespace

// The same vector that InitInWorkplace registers, in the same order.
const std::vector<appcore::ModuleTemplate>& ModuleTemplates()
{
    return Templates();
}

std::vector<std::string> ModuleCallNames()
{
    // The names are copied into std::string in kCalls order.
    std::vector<std::string> names;
    for (const NamedCall& call : kCalls)
        names.push_back(call.name);
    return names;
}

int InitInWorkplace(const CString& workplace)
{
    // Payroll forms exist only in the payroll workplace.
    if (workplace != CString("ПАЙМАР"))
        return 1;
    // The calls are registered before the templates, so they exist even if adding the templates
    // fails.
    for (const NamedCall& call : kCalls)
        appcore::RegisterModuleCall(call.name, call.call);
    RegisterFormLookUps();
    // The return value is whatever AddModuleTemplates reports for the whole table.
    return appcore::AddModuleTemplates(Templates().data(), Templates().size());
}

CPaymar::~CPaymar() = default;

int CPaymar::Init()
{
    // The current workplace's ID decides whether any of the module is registered.
    return InitInWorkplace(I_GetArmId());
}

void CPaymar::OnKadryLk()
{
    // The personnel module's handler is used unchanged.
    nperso::CPerso::OnKadryLk();
}

void CPaymar::OnRlRn()
{
    CRnUd run(nullptr);
    // Cancelling the run dialog skips both reports.
    if (run.DoModal() != IDOK)
        return;
    // What the run did not pay and why, then the employees left owing.
    ShowRunNotes(g_lYear, g_lMonth);
    // Passes 0, the same number the call table receives from a command that gives none.
    OnRlMinusy0(0);
}

void CPaymar::ShowDoplSpis(CWnd* caller, UINT mode)
{
    static const char* const forms[] = {"СписокОтработаннымДням", "СписокОтработаннымДням1"};
    // mode is unsigned, so any value from 2 upward, including values converted from negative ones,
    // opens nothing. 0 and 1 choose the form by index.
    if (mode >= std::size(forms))
        return;
    // The caller is passed as the text of its pointer, and mode is also passed as the form's
    // number. FillAllowanceForm is handed to the opening call.
    CHelpers::FN_OpenDocument0(forms[mode], int(mode), utoa(caller), nullptr, nullptr, nullptr, FillAllowanceForm);
}

void CPaymar::ShowProchVip(CWnd* caller)
{
    // The caller again goes as its pointer's text. The window's height comes from MaxY().
    CHelpers::FN_OpenDocument("ProchVipListView", "Прочие выплаты", 0, 0, 800, MaxY(), utoa(caller), nullptr,
                              nullptr, nullptr, nullptr, nullptr);
}

void CPaymar::ShowBookList(CWnd* caller, CString tn)
{
    // The title ends with the employee's name from GetFio(tn). tn is passed as the form's
    // argument, and the caller goes as a pointer rather than as text.
    CHelpers::FN_OpenDocument("BookListView", "Список должностей в бухгалтерской книге работника " + GetFio(tn), -1,
                              -1, -1, -1, tn, nullptr, caller, nullptr, nullptr, nullptr);
}

} // namespace npaymar
