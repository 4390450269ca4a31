/*
 * Registers with appcore, per form class, the dialog fields its records are looked up by. The base
 * form gets the employee and position fields. Each of the three monthly grid views gets the same
 * four codes above its grid. Each book's view gets its one code field.
 */
#include "FormLookUps.h"

#include "CChasView.h"
#include "CPovrView.h"
#include "CSpr5prView.h"
#include "CSprDolView.h"
#include "CSprKalView.h"
#include "CSprOtchisView.h"
#include "CSprTvxView.h"
#include "FormInput.h"
#include "MonthlyInputView.h"
#include "res/resource.h"

namespace npaymar {

void RegisterFormLookUps()
{
    appcore::AddLookUpFields(RUNTIME_CLASS(CMyFormView1), {IDC_TN, IDC_NPP, IDC_REC_NPP});
    for (CRuntimeClass* grid : {RUNTIME_CLASS(CMonthlyInputView), RUNTIME_CLASS(CPovrView), RUNTIME_CLASS(CChasView)})
        appcore::AddLookUpFields(grid, {IDC_PAY_PRD, IDC_NV, IDC_VOU, IDC_PAY_KAT});
    appcore::AddLookUpFields(RUNTIME_CLASS(CSprTvxView), {IDC_VOU});
    appcore::AddLookUpFields(RUNTIME_CLASS(CPayPositionView), {IDC_DOL});
    appcore::AddLookUpFields(RUNTIME_CLASS(CSpr5prView), {IDC_5PR});
    appcore::AddLookUpFields(RUNTIME_CLASS(CSprKalView), {IDC_KL});
    appcore::AddLookUpFields(RUNTIME_CLASS(CSprOtchisView), {IDC_OTCHIS});
}

} // namespace npaymar
