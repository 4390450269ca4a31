/*
 * Builds an HTML page comparing, for one year, the planned amounts per ЭКР code written in
 * contract breakdowns with the fact turnovers on a funding-source account. ContractBalancePage
 * first runs ContractPlanQuery and parses each breakdown's grid into twelve month sums per code,
 * while collecting the listed contract fields for the header. It then asks, code by code, for the
 * turnovers of every contract and month on the account from ContractFactAccount. For each code it
 * prints plan, fact and remainder rows, then a total block. Both passes run in ReadReportRows
 * under the same handler name. A failure in either leaves the page marked incomplete with
 * IncompleteNotice and no total.
 */
#include "ContractBalancePage.h"

#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"
#include "ReportRows.h"

#include <QStringList>
#include <array>
#include <map>

namespace nledmark {

namespace {

using Months = std::array<double, 12>;

// The 16 figures of a row: three months and a running period, four times.
std::array<double, 16> Figures(const Months& months)
{
    // The fourth figure of each group is cumulative, not that quarter's own sum. With every month
    // at 1, the figures read 1,1,1,3, then 1,1,1,6, then 1,1,1,9, then 1,1,1,12. These match the
    // captions "I кв.", "6 месяцев", "9 месяцев" and "за год".
    std::array<double, 16> figures{};
    double running = 0;
    for (int q = 0; q < 4; ++q) {
        for (int m = 0; m < 3; ++m) {
            figures[4 * q + m] = months[3 * q + m];
            running += months[3 * q + m];
        }
        figures[4 * q + 3] = running;
    }
    return figures;
}

// Prints three rows: plan, fact and remainder. first must carry rowspan=3 so that the code cell
// covers all three. Plan and fact use ftoa, while the remainder is printed through ftoa0.
CString Block(const CString& first, const Months& plan, const Months& fact)
{
    const std::array<double, 16> p = Figures(plan), f = Figures(fact);
    CString block = "<tr>" + first + "<td align=center nowrap>&nbsp;план&nbsp;</td>";
    for (double value : p)
        block += FormatText("<td align=right nowrap>%s&nbsp;</td>", (LPCTSTR)ftoa(value));
    block += "</tr><tr><td align=center nowrap>&nbsp;факт&nbsp;</td>";
    for (double value : f)
        block += FormatText("<td align=right nowrap>%s&nbsp;</td>", (LPCTSTR)ftoa(value));
    block += "</tr><tr><td align=center nowrap>&nbsp;остаток&nbsp;</td>";
    for (size_t k = 0; k < p.size(); ++k)
        block += FormatText("<td align=right nowrap>%s&nbsp;</td>", (LPCTSTR)ftoa0(p[k] - f[k]));
    return block + "</tr>";
}

// The contract's fields listed in the header, in their order.
const char* const kListed[] = {"idog", "rn", "iorg", "number", "d", "sd", "s"};

// lists[k] pairs with kListed[k] and kCaptions[k]. Each entry holds the values of every
// contributing breakdown, joined by "; ".
CString Header(long year, const CString lists[7], const CString& sourceName)
{
    CString page = FormatText("<table width=100%% cellpadding=0 cellspacing=0 border=0><tr height=35><td align=center>"
                              "<b>Бюджетные обязательства по договору<br>за %d год.</b></td></tr>",
                              year);
    static const char* const kCaptions[] = {"Договор", "Регистрационный №", "Организация", "Номер договора",
                                            "Дата договора", "Срок действия договора", "Сумма договора"};
    for (int k = 0; k < 7; ++k)
        page += FormatText("<tr><td>%s: %s</td></tr>", kCaptions[k], (LPCTSTR)lists[k]);
    page += FormatText("<tr><td>Источник финансирования: %s</td></tr>", (LPCTSTR)sourceName);
    page += "<tr><td><table width=100% cellpadding=0 cellspacing=0 border=1><tr>"
            "<td colspan=2 align=center><b>Э К Р</b></td>";
    static const char* const kColumns[] = {"январь", "февраль", "март", "I<br>кв.", "апрель", "май", "июнь",
                                           "6<br>месяцев", "июль", "август", "сентябрь", "9<br>месяцев",
                                           "октябрь", "ноябрь", "декабрь", "за год"};
    for (const char* caption : kColumns)
        page += FormatText("<td align=center><b>%s</b></td>", caption);
    return page + "</tr>";
}

} // namespace

// The contract clause is added only when the filter names contracts; for example {5,7} gives " and
// dogovor in (5,7)". A branch of -2 makes the branch condition always true. Rows come in date
// order, then by real_id.
CString ContractPlanQuery(const ContractBalanceFilter& filter)
{
    CString contracts;
    for (long id : filter.contracts)
        contracts += FormatText("%s%d", contracts.IsEmpty() ? " and dogovor in (" : ",", id);
    if (!contracts.IsEmpty())
        contracts += ")";
    return FormatText(
        "select dogovor,grid,spr_dogovora.*,spr_org.name as iorg,spr_dogovora.name as idog from ledmark_budg_rassh "
        "left join spr_dogovora on dogovor=spr_dogovora.id left join spr_org on spr_org.id=org "
        "where ledmark_budg_rassh.d>=%s and ledmark_budg_rassh.d<=%s%s and (%d=-2 or ledmark_budg_rassh.fil_id=%d) "
        "order by ledmark_budg_rassh.d,ledmark_budg_rassh.real_id",
        (LPCTSTR)ChangeDateUS0(FirstDay(filter.year, 0), 0), (LPCTSTR)ChangeDateUS0(LastDay(filter.year, 0), 0),
        (LPCTSTR)contracts, filter.branch, filter.branch);
}

// The source is prefixed to fixed digits; for example, source 2 gives "250201000".
CString ContractFactAccount(int source)
{
    return FormatText("%d50201000", source);
}

LimitPage ContractBalancePage(const ContractBalanceFilter& filter)
{
    static const char* const kHandler = "CPrnJurnalBolView";
    LimitPage page;
    std::map<long, Months> plan;
    CString lists[7];
    const CString rowDelimiter = GetDelimiter(), cellDelimiter = GetDelimiter0();
    bool ok = true;
    const BOOL planRead = ReadReportRows(kHandler, [&] {
        ok = ForEachRow(ContractPlanQuery(filter), [&](_RecordsetPtr& rs) {
                      bool used = false;
                      const CString grid = SafeArayToString(rs->GetCollect("grid"));
                      // A grid line is used only if it has at least 14 cells and a code. Cell 0
                      // holds the code, cells 1 to 12 the months and cell 13 the source.
                      for (const QString& line : grid.ToQString().split(rowDelimiter.ToQString(), Qt::SkipEmptyParts)) {
                          const QStringList cells = line.split(cellDelimiter.ToQString());
                          if (cells.size() < 14 || cells[0].isEmpty())
                              continue;
                          // The ЭКР filter compares the code's text exactly, so "0225" would not
                          // match "225".
                          if (!filter.ekr.IsEmpty() && CString(cells[0]) != filter.ekr)
                              continue;
                          if (filter.source > 0 && atol(CString(cells[13])) != filter.source)
                              continue;
                          // try_emplace with no arguments value-initialises a new code's twelve
                          // months to zero before they are added to.
                          Months& months = plan.try_emplace(atol(CString(cells[0]))).first->second;
                          for (int m = 0; m < 12; ++m)
                              months[m] += atof(CString(cells[1 + m]));
                          used = true;
                      }
                      // Only breakdowns with at least one used line add their fields to the header
                      // lists.
                      if (!used)
                          return;
                      for (int k = 0; k < 7; ++k) {
                          const _variant_t value = rs->GetCollect(kListed[k]);
                          if (value.vt == VT_NULL || value.vt == VT_EMPTY)
                              continue;
                          // A value is appended once for each contributing breakdown. A contract
                          // with two matching breakdowns is therefore listed twice.
                          lists[k] += (lists[k].IsEmpty() ? "" : "; ") + SafeArayToString(value);
                      }
                  }) >= 0;
    });
    page.html = Header(filter.year, lists, filter.sourceName);
    const CString account = ContractFactAccount(filter.source);
    Months planTotal{}, factTotal{};
    // Each code's turnovers are asked of every contract and month, in the
    // order they are summed (contract by contract, month by month): the
    // items' periods and contracts are the same for every code.
    std::vector<CString> from, to, contracts;
    for (long contract : filter.contracts) {
        const CString text = FormatText("%d", contract);
        for (int m = 1; m <= 12; ++m) {
            from.push_back(FirstDay(filter.year, m));
            to.push_back(LastDay(filter.year, m));
            contracts.push_back(text);
        }
    }
    // The fact pass runs only after the plan pass has been read. Codes come in ascending numeric
    // order from the map.
    const BOOL factRead = planRead && ReadReportRows(kHandler, [&] {
        for (const auto& [code, months] : plan) {
            if (!ok)
                break;
            // The code's turnovers of each contract and month in one call,
            // each by the statement asking it alone sends.
            const std::vector<CString> codes(from.size(), FormatText("%d", code));
            const std::vector<CString> answers =
                GL_GetOborotEach(from, to, account, codes, contracts, nullptr, nullptr, filter.branch, nullptr, nullptr);
            // An empty answer counts as a failure unless nothing was asked. With no contracts in
            // the filter, nothing is asked and every fact stays zero.
            ok = !answers.empty() || from.empty();
            Months fact{};
            for (size_t k = 0; k < answers.size() && ok; ++k) {
                double debit = 0, credit = 0;
                ok = ReadTurnover(answers[k], debit, credit);
                // k % 12 depends on the contract-major, month-minor order of the items. With two
                // contracts, answer 13 is the second contract's February. Fact is credit minus
                // debit.
                fact[k % 12] += credit - debit;
            }
            if (!ok)
                break;
            page.html += Block(FormatText("<td align=right nowrap rowspan=3>%d&nbsp;</td>", code), months, fact);
            for (int m = 0; m < 12; ++m) {
                planTotal[m] += months[m];
                factTotal[m] += fact[m];
            }
        }
    });
    // On failure the total block and the closing tags are not written; only the notice follows the
    // rows printed so far.
    if (!ok || !factRead) {
        page.complete = false;
        page.html += IncompleteNotice();
        return page;
    }
    page.html += Block("<td align=right nowrap rowspan=3>итого&nbsp;</td>", planTotal, factTotal);
    page.html += "</table></td></tr></table>";
    return page;
}

} // namespace nledmark
