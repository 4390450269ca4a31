/*
 * Checks a journal selection and shows the journal. An empty account list, or the first row that
 * JournalAccountValid rejects, stops with a message. Otherwise the HTML is built under a
 * cancellable long-work scope and displayed.
 */
#include "CHelpers.h"
#include "JournalChoice.h"
#include "JournalOpsPage.h"
#include "LongWork.h"
#include "ndbcore.h"

namespace nledmark {

void PrintJournalOfOperations(const JournalChoice& choice)
{
    if (choice.accounts.empty()) {
        AfxMessageBox("Укажите счета журнала");
        return;
    }
    for (const AccountRow& row : choice.accounts) {
        if (JournalAccountValid(row))
            continue;
        CString account = row.sint;
        for (const CString& part : {row.anal, row.kosgu})
            if (!part.IsEmpty())
                account += " " + part;
        AfxMessageBox(FormatText("Неверный счет в строке %d: %s", int(row.row) + 1, (LPCTSTR)account));
        return;
    }
    CWaitCursor wait;
    LimitPage page;
    {
        appcore::LongWork work(choice.title.ToQString(), QStringLiteral("Чтение проводок"));
        page = BuildJournalHtml(choice);
        // A cancelled build shows nothing: the user stays in the form.
        if (work.Cancelled())
            return;
    }
    CHelpers::DisplayMessage(page.html, choice.title, 1, 8, "#f5f5FF", -1, -1);
}

} // namespace nledmark
