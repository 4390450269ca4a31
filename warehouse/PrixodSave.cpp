// The receipt's save and delete: the checks of the fields in order, each
// refusal with its message and the focus on its field, then the record's
// one transaction.
#include "CPrixodView.h"

#include "MaterialLines.h"

#include "ncalcset.h"
#include "ndbcore.h"
#include "res/resource.h"

namespace nstovan {

namespace {

enum Column { kCode = 1, kQuantity = 5 };

} // namespace

BOOL CPrixodView::CheckDay()
{
    if (Text(IDC_DATE).Trim().IsEmpty())
        return Refuse(IDC_DATE, "Укажите дату", false);
    if (DMG(Text(IDC_DATE), 1, 0).IsEmpty())
        return Refuse(IDC_DATE, nullptr, true);
    return TRUE;
}

BOOL CPrixodView::CheckKey()
{
    if (Text(IDC_PRD).Trim().IsEmpty())
        return Refuse(IDC_PRD, "Укажите подразделение", false);
    if (!SprOk("spr_stovan_prd", Text(IDC_PRD)))
        return Refuse(IDC_PRD, "Нет такого подразделения", true);
    if (Text(IDC_NV).Trim().IsEmpty())
        return Refuse(IDC_NV, "Укажите Ведомость", false);
    if (!SprOk("nv", Text(IDC_NV)))
        return Refuse(IDC_NV, "Нет такой ведомости", true);
    return TRUE;
}

// Returns 1 once the receipt is stored and 0 on any refusal or failed save. The checks run in a
// fixed order: read access, date, department and statement, supplier, document number and
// reporting period. The grid lines are checked only after every header field has passed.
int CPrixodView::SaveReceipt(int ask)
{
    CWaitCursor wait;
    if (!CheckRead())
        return 0;
    const CString date = Text(IDC_DATE).Trim();
    if (date.IsEmpty()) {
        Refuse(IDC_DATE, "Укажите дату оприходования", false);
        return 0;
    }
    const CString day = DMG(date, 1, 0);
    if (day.IsEmpty()) {
        Refuse(IDC_DATE, nullptr, true);
        return 0;
    }
    if (!CheckKey())
        return 0;
    const CString org = Text(IDC_ORG).Trim();
    const CString tn = Text(IDC_TN).Trim();
    // Exactly one of organisation and personnel number must be given. Both empty and both filled
    // are each refused on the organisation field.
    if (org.IsEmpty() && tn.IsEmpty()) {
        Refuse(IDC_ORG, "Укажите организацию или табельный №", false);
        return 0;
    }
    if (!org.IsEmpty() && !tn.IsEmpty()) {
        Refuse(IDC_ORG, "Только организацию или табельный №", true);
        return 0;
    }
    if (!org.IsEmpty() && !SprOk("spr_org", org)) {
        Refuse(IDC_ORG, "Нет такой организации", true);
        return 0;
    }
    if (!tn.IsEmpty() && !TnOk(tn)) {
        Refuse(IDC_TN, "Нет такого работника", true);
        return 0;
    }
    if (Text(IDC_NDOC).Trim().IsEmpty()) {
        Refuse(IDC_NDOC, "Укажите № документа", false);
        return 0;
    }
    long year = 0, month = 0;
    // The date must fall in the reporting year and month held in g_lYear and g_lMonth. A date that
    // otp cannot split is refused the same way.
    if (!otp(day, year, month) || year != g_lYear || month != g_lMonth) {
        Refuse(IDC_DATE, "Дата не вашего отчетного периода", true);
        return 0;
    }
    if (!LinesPassAndSaveAgreed(m_grid, kCode, kQuantity, ask))
        return 0;
    // The record takes the form's fields, but its date is DMG's result rather than the text as
    // typed.
    CPrixodRecord record = Fields();
    record.date = day;
    if (!record.Save())
        return 0;
    if (Text(IDC_NPP) == record.npp)
        LoadReceipt();
    else
        SetDlgItemText(IDC_NPP, record.npp);
    // With no message, this call only returns the focus to the date field after a successful save.
    Refuse(IDC_DATE, nullptr, true);
    InputSaved();
    return 1;
}

// Needs the same date, department and statement as a save, plus the receipt's number and the
// user's confirmation. On success it clears the number field and focuses it.
void CPrixodView::DeleteReceipt()
{
    CWaitCursor wait;
    if (!CheckRead())
        return;
    if (Text(IDC_DATE).Trim().IsEmpty()) {
        Refuse(IDC_DATE, "Укажите дату оприходования", false);
        return;
    }
    if (DMG(Text(IDC_DATE), 1, 0).IsEmpty()) {
        Refuse(IDC_DATE, nullptr, true);
        return;
    }
    if (!CheckKey())
        return;
    if (Text(IDC_NPP).Trim().IsEmpty()) {
        Refuse(IDC_NPP, "Укажите н/п", false);
        return;
    }
    if (AfxMessageBox("Удалить эту запись ? ", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!Fields().Delete())
        return;
    SetDlgItemText(IDC_NPP, "");
    Refuse(IDC_NPP, nullptr, true);
}

} // namespace nstovan
