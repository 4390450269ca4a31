// "Минусы": after the monthly run, the employees of the working month whose
// deductions exceed their accruals, one settlement sheet each on one page.
#include "CPaymar.h"
#include "NegativePay.h"
#include "PayrollPage.h"
#include "appcore.h"
#include "gridbase.h"
#include "ncalcset.h"
#include "ndbcore.h"

#include <cstdlib>
#include <vector>

namespace npaymar {

CString NegativeNetSql(long year, long month)
{
    // The accruals' and the deductions' sums of each employee added up again;
    // "union all", so an employee whose two sums happen to be equal keeps both.
    return FormatText("select tn,sum(s) as s from ("
                      "select distinct tn,sum(s) as s from paymar_NUz where kou<=200 and g=%ld and ms=%ld group by tn "
                      "union all "
                      "select tn,-sum(s) as s from paymar_NUz where kou>200 and g=%ld and ms=%ld group by tn"
                      ") nets group by tn having sum(s)<0 order by tn",
                      year, month, year, month);
}

int WriteNegativePay(PayrollPage& page, long year, long month, bool& complete)
{
    complete = true;
    // The employees first: each sheet asks the database in its turn.
    std::vector<long> employees;
    const long read = ForEachRow(NegativeNetSql(year, month), [&employees](_RecordsetPtr& row) {
        // A net that rounds to nothing at kopecks is no negative net.
        if (atof(FormatNumber(double(row->GetCollect("s")), "", 2)) != 0)
            employees.push_back(long(row->GetCollect("tn")));
    });
    if (read < 0) {
        complete = false;
        return 0;
    }
    int written = 0;
    for (long tn : employees) {
        bool ok = true;
        const CString sheet = GetLapsha(tn, year, month, ok);
        if (!page.Write(sheet + "<br>"))
            return -1;
        if (!sheet.IsEmpty())
            ++written;
        if (!ok) {
            complete = false;
            break;
        }
    }
    return written;
}

void CPaymar::OnRlMinusy0(int showWhenNone)
{
    CWaitCursor wait;
    PayrollPage page(10, "Лапша");
    if (!page.Start())
        return;
    bool complete = true;
    const int written = WriteNegativePay(page, g_lYear, g_lMonth, complete);
    if (written < 0)
        return;  // a failed write ends the report unshown
    if (!complete) {
        // What was written stands, marked as cut short; a failed selection
        // is never told as "no negatives".
        page.MarkCut();
        if (written > 0)
            page.Show("Минусы");
        return;
    }
    if (written > 0)
        page.Show("Минусы");
    else if (showWhenNone)
        AfxMessageBox("Минусов нет", MB_OK | MB_ICONINFORMATION);
}

} // namespace npaymar
