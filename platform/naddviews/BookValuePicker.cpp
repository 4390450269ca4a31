/*
 * Opens the chooser for a value of a reference book. Book 0 only beeps, a book whose table is "tn"
 * opens the employee chooser, and any other book opens its own list.
 */
#include "BookValuePicker.h"

#include "CExtFuncs.h"
#include "CHelpers.h"
#include "ConfigGlobals.h"

namespace naddviews {

void PickBookValue(CWnd* parent, UINT ctrlId, UINT msg, int book, int multi)
{
    if (book == 0) {
        MessageBeep(0);
        return;
    }
    if (I_GetSprTableName(book) == "tn")
        CExtFuncs::OnTNcmd(parent, int(ctrlId), nullptr, nullptr, msg, multi, 0);
    else
        CHelpers::GetInSpr(I_GetSprSU_Id(book), parent, int(ctrlId), nullptr, msg, 0, multi, nullptr, nullptr, 0);
}

} // namespace naddviews
