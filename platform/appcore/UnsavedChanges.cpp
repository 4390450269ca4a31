/*
 * A null or unmodified document answers TRUE without asking; otherwise No clears the modified flag
 * and answers TRUE, and Yes answers write's result.
 */
#include "UnsavedChanges.h"

namespace appcore {

BOOL SaveOrDropChanges(CDocument* document, const std::function<int()>& write, bool canCancel)
{
    if (!document || !document->IsModified())
        return TRUE;
    const int answer =
        AfxMessageBox("Записать изменения ? ", (canCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
    if (answer == IDNO) {
        document->SetModifiedFlag(FALSE);
        return TRUE;
    }
    return answer == IDYES && write() != 0;
}

} // namespace appcore
