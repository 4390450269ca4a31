/*
 * Builds the act of reconciliation with one counterparty as an HTML page. ActBuilder::Build reads
 * the names first, then writes the head, and sums the opening balance over the nine settlement
 * accounts. It then adds the period's postings on accounts 205, 206 and 302, as one row per
 * posting or one row per document, followed by the turnover and closing totals and the signatures.
 * If the opening balance or the postings cannot be read, the page is cut short with the incomplete
 * notice and marked incomplete. ReconciliationCondition builds the posting filter, and
 * IsDepartmentDimension tells whether a dimension of an account refers to spr_prd.
 */
#include "ReconciliationAct.h"

#include "CheckBookPage.h"
#include "ConfigGlobals.h"
#include "RegisterPage.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <map>
#include <tuple>

namespace nledmark {

// Each entry gives an account, its sign and the account whose dimensions decide where the
// department goes. The whole 0206 and 0302 (read by the dimensions of 130202000) count +1, and
// their sub-accounts 01, 02 and 03 count −1, so those sub-accounts drop out of the opening. This
// matches how ReconciliationCondition leaves them out of the postings.
const SettlementAccount kSettlementAccounts[9] = {
    {"020500000", +1, "020500000"}, {"020600000", +1, "020600000"}, {"020601000", -1, "020600000"},
    {"020602000", -1, "020600000"}, {"020603000", -1, "020600000"}, {"030200000", +1, "130202000"},
    {"030201000", -1, "130202000"}, {"030202000", -1, "130202000"}, {"030203000", -1, "130202000"},
};

namespace {

// The account whose dimensions tell whether the act is kept per department.
const char* const kDepartmentAccount = "130202000";

// A document of the act: its date (sortable), the document's text, its
// number and the posting's document id, so two documents of one kind,
// number and date (in two branches) stay two rows.
struct DocumentKey {
    COleDateTime date;
    CString document, number;
    long id = 0;
    // Ordering by date first means the map of documents yields its rows in date order. The id is
    // compared last, so equal date, text and number in two branches still give two keys.
    bool operator<(const DocumentKey& o) const
    {
        if (date != o.date)
            return date < o.date;
        if (int c = document.Compare(o.document))
            return c < 0;
        if (int c = number.Compare(o.number))
            return c < 0;
        return id < o.id;
    }
};

// The debit and credit are summed over all postings of one document. `operation` keeps the text of
// the last posting read.
struct DocumentSums {
    double debit = 0, credit = 0;
    CString operation;
};

// The six cells of our half come first, and then six empty cells for the counterparty to fill.
// `text` goes in unescaped, so the callers pass HTML that is already escaped.
CString Row(const CString& date, const CString& document, const CString& number, double debit, double credit,
            const CString& text)
{
    CString row = FormatText("<tr><td align=right>%s&nbsp;</td><td>&nbsp;%s&nbsp;</td><td align=right>%s&nbsp;</td>"
                             "<td align=right nowrap>%s&nbsp;</td><td nowrap align=right>%s&nbsp;</td><td>&nbsp;%s</td>",
                             (LPCTSTR)HtmlText(date), (LPCTSTR)HtmlText(document), (LPCTSTR)HtmlText(number),
                             (LPCTSTR)ftoa0(debit), (LPCTSTR)ftoa0(credit), (LPCTSTR)text);
    for (int k = 0; k < 6; ++k)
        row += "<td>&nbsp;</td>";
    return row + "</tr>";
}

// The label is printed in both halves, but the amounts only in ours.
CString SummaryRow(const char* label, double debit, double credit)
{
    return FormatText("<tr><td align=center colspan=3>%s</td><td align=right nowrap>%s&nbsp;</td>"
                      "<td align=right nowrap>%s&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td>"
                      "<td align=center colspan=3>%s</td><td>&nbsp;</td><td>&nbsp;</td></tr>",
                      label, (LPCTSTR)ftoa0(debit), (LPCTSTR)ftoa0(credit), label);
}

// Holds a reference to the request, so it must not outlive it. BuildReconciliationAct uses it only
// as a temporary.
class ActBuilder {
public:
    explicit ActBuilder(const CReconciliationRequest& r) : m_r(r) {}
    LimitPage Build();

private:
    CString Head() const;
    bool Incoming(double& debit, double& credit);
    bool Postings(CString& rows, double& debit, double& credit);
    CString Signatures() const;
    CString Name(const CString& account, const CString& code);

    const CReconciliationRequest& m_r;
    CString m_ourName, m_contrName, m_institution;
    // A cache of analytic names, keyed by the account and the code.
    std::map<std::pair<CString, CString>, CString> m_names;
};

// Leaves the outer table and the bordered inner table open. Build closes the inner one after the
// closing balance row, and Signatures closes the outer one.
CString ActBuilder::Head() const
{
    const char* const gap = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    CString head = FormatText(
        "<table cellpadding=0 cellspacing=0 border=0 width=100%%>"
        "<tr><td align=center><b><font size=3>Акт сверки взаиморасчетов с %s по %s</font></b></td></tr>"
        "<tr height=25><td>Нами: <i><u>%s%s%s&nbsp;</u></i></td></tr>"
        "<tr height=25><td>и представителем: <i><u>%s%s%s&nbsp;</u></i></td></tr>"
        // The settlements are reconciled as they stand at the period's end.
        "<tr height=25><td>произведена сверка бухгалтерских взаиморасчетов по состоянию на "
        "<u>&nbsp;&nbsp;&nbsp;%s&nbsp;&nbsp;&nbsp;</u></td></tr>"
        "<tr height=25><td>В результате сверки установлено следующее</td></tr>"
        "<tr><td><br><table cellpadding=0 cellspacing=0 border=1 width=100%%><tr>"
        "<td align=center colspan=6><i>%s</i></td><td align=center colspan=6><i>%s</i></td></tr><tr>",
        (LPCTSTR)DMGtoStr(m_r.from), (LPCTSTR)DMGtoStr(m_r.to), gap, (LPCTSTR)HtmlText(m_ourName), gap, gap,
        (LPCTSTR)HtmlText(m_contrName), gap, (LPCTSTR)DMGtoStr(m_r.to), (LPCTSTR)HtmlText(m_institution),
        (LPCTSTR)HtmlText(m_contrName));
    const CString ours = "<td align=center width=65><b>Дата</b></td><td align=center width=65><b>Документ</b></td>"
                         "<td align=center width=50><b>Номер</b></td><td align=center width=60><b>Д-т</b></td>"
                         "<td align=center width=60><b>К-т</b></td>";
    // The counterparty's half mirrors ours: the operations next to the seam.
    return head + ours + "<td align=center><b>Наименование операций</b></td>"
                         "<td align=center><b>Наименование операций</b></td>" +
           ours + "</tr>";
}

// The opening balance as at the period's start. For each settlement account, the counterparty is
// the first dimension, and the department goes into the second or third dimension where that
// dimension is a department. Each balance is added with its sign, and the sum is then netted.
// Example: 0206 debit 1000 and 020601 debit 300 give 1000 − 300 = 700.
bool ActBuilder::Incoming(double& debit, double& credit)
{
    debit = credit = 0;
    const CString date = DMGtoStr(m_r.from), contr = utoa(m_r.counterparty);
    // A department of zero or less gives "", which leaves the department dimensions unrestricted.
    const CString department = m_r.department > 0 ? utoa(m_r.department) : CString();
    for (const SettlementAccount& a : kSettlementAccounts) {
        const CString second = IsDepartmentDimension(a.analytics, 2) ? department : CString();
        const CString third = IsDepartmentDimension(a.analytics, 3) ? department : CString();
        LedgerBalance b;
        // One failed balance read fails the whole opening, and with it the act.
        if (!GL_ReadOst0(GL_GetOstEx0(date, a.code, contr, second, third, m_r.branches, m_r.kbkList, nullptr), b))
            return false;
        debit += a.sign * b.debit;
        credit += a.sign * b.credit;
    }
    NormalizeOst(debit, credit);
    return true;
}

// The names of analytic values repeat from posting to posting: each is asked
// of the configuration once per account and code.
CString ActBuilder::Name(const CString& account, const CString& code)
{
    const auto key = std::make_pair(account, code);
    auto found = m_names.find(key);
    if (found == m_names.end())
        found = m_names.emplace(key, GL_SB_Name((const char*)account, short(1), (const char*)code)).first;
    return found->second;
}

// Reads the period's postings that ReconciliationCondition selects. Postings between 206 and 302
// are skipped. Each remaining posting's amount goes to debit when its debit account is a
// settlement account, and to credit when its credit account is one. The running totals come back
// through `debit` and `credit`, and the rows are appended to `rows`.
bool ActBuilder::Postings(CString& rows, double& debit, double& credit)
{
    const CString sql = GL_SqlProvodki(RegisterSqlDate(m_r.from), RegisterSqlDate(m_r.to),
                                       "where " + ReconciliationCondition(m_r.counterparty, m_r.kbkList,
                                                                          GetFilsSql(m_r.branches)),
                                       1);
    // An empty query text means the postings could not be queried at all.
    if (sql.IsEmpty())
        return false;
    std::map<DocumentKey, DocumentSums> documents;
    const long read = ForEachRow(sql, [&](_RecordsetPtr& rs) {
        const CString dbt = RegisterColumn(rs, "dbt"), krdt = RegisterColumn(rs, "krdt");
        // Characters two to four are the synthetic account: "030201000" gives "302".
        const CString debSynthetic = dbt.Mid(1, 3), kredSynthetic = krdt.Mid(1, 3);
        // An advance set off against the payable moves nothing between the parties.
        if ((debSynthetic == "206" && kredSynthetic == "302") || (debSynthetic == "302" && kredSynthetic == "206"))
            return;
        const double amount = atof(RegisterColumn(rs, "s"));
        // A doc_id of 1 marks a manual posting: its document text comes from icn, and it carries
        // no operation.
        const bool manual = atol(RegisterColumn(rs, "doc_id")) == 1;
        const CString document = manual ? RegisterColumn(rs, "icn") : RegisterColumn(rs, "doc_name");
        const CString operation = manual ? CString() : RegisterColumn(rs, "so");
        auto settlement = [](const CString& synthetic) {
            return synthetic == "205" || synthetic == "206" || synthetic == "302";
        };
        double d = 0, k = 0;
        CString names;
        auto addName = [&](const CString& account, const CString& code) {
            if (code.IsEmpty())
                return;
            const CString name = Name(account, code);
            names += (names.IsEmpty() ? "" : "<br>") + HtmlText(name);
        };
        // When both sides are settlement accounts (205 against 302, for example), the amount lands
        // in both columns. Each side's names are those of the opposite account's first analytic.
        if (settlement(debSynthetic)) {
            d = amount;
            addName(krdt, RegisterColumn(rs, "kred_sb1"));
        }
        if (settlement(kredSynthetic)) {
            k = amount;
            addName(dbt, RegisterColumn(rs, "deb_sb1"));
        }
        debit += d;
        credit += k;
        const CString date = RegisterColumn(rs, "d"), number = RegisterColumn(rs, "number");
        // One row per posting, in the order the query returns them. The opposite side's analytic
        // names take the place of the operation when there are any.
        if (m_r.perPosting) {
            rows += Row(date, document, number, d, k, names.IsEmpty() ? HtmlText(operation) : names);
            return;
        }
        // Postings are grouped by the document key. The text date is turned into a date so that
        // the map sorts by it. Analytic names are not kept in this mode.
        DocumentSums& sums = documents[{qwDMG(date, 1), document, number, atol(RegisterColumn(rs, "id"))}];
        sums.debit += d;
        sums.credit += k;
        sums.operation = operation;
    });
    for (const auto& [key, sums] : documents)
        rows += Row(DMGtoStr(key.date), key.document, key.number, sums.debit, sums.credit, HtmlText(sums.operation));
    // A negative count is a failed read. The rows gathered before the failure are still handed
    // back.
    return read >= 0;
}

// The head of the branch, the chief accountant constant, both representatives and today's date,
// split into day, month name and year.
CString ActBuilder::Signatures() const
{
    CString text = "<tr height=50><td valign=bottom>";
    text += FormatText(
        "<table cellpadding=0 cellspacing=0><tr><td>Руководитель</td><td>________________</td>"
        "<td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td valign=bottom colspan=4><u>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
        "<i>%s</i>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</u></td></tr><tr height=10><td>&nbsp;</td>"
        "<td align=center valign=top>(подпись)</td><td>&nbsp;</td><td align=center valign=top colspan=4>"
        "(расшифровка подписи)</td></tr></table></td></tr>",
        (LPCTSTR)HtmlText(GetFilRuk0(m_r.branches, 1)));
    text += FormatText(
        "<tr height=50><td valign=bottom><table cellpadding=0 cellspacing=0><tr><td>Главный бухгалтер</td>"
        "<td>________________</td><td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</td><td valign=bottom><u>"
        "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<i>%s</i>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</u></td></tr>"
        "<tr height=10><td>&nbsp;</td><td align=center valign=top>(подпись)</td><td>&nbsp;</td>"
        "<td align=center valign=top>(расшифровка подписи)</td></tr></table></td></tr>",
        (LPCTSTR)HtmlText(GetConstant("ORG_GL_BUH", 1)));
    text += FormatText("<tr height=50><td>Представитель <i>%s</i> __________________________</td></tr>"
                       "<tr height=30><td>Представитель <i>%s</i> __________________________</td></tr>",
                       (LPCTSTR)HtmlText(m_ourName), (LPCTSTR)HtmlText(m_contrName));
    text += FormatText("<tr height=35><td>\"<u>&nbsp;&nbsp;%02d&nbsp;&nbsp;</u>\"&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                       "<u>&nbsp;&nbsp;&nbsp;<i>%s</i>&nbsp;&nbsp;&nbsp;</u>&nbsp;&nbsp;&nbsp;&nbsp;%d г.</td></tr>",
                       m_r.today.GetDay(), (LPCTSTR)GetMonthName0(m_r.today.GetMonth()), m_r.today.GetYear());
    return text + "</table>";
}

// The names are read before Head, because Head and Signatures both print them. A department above
// zero names our side by the department; otherwise our side is the institution.
LimitPage ActBuilder::Build()
{
    const CString contr = utoa(m_r.counterparty);
    m_institution = GetFilName0(m_r.branches);
    m_ourName = m_r.department > 0 ? GetFromSPR("spr_prd", utoa(m_r.department), nullptr) : m_institution;
    m_contrName = GetFromSPR("spr_contr", contr, nullptr);
    LimitPage page;
    page.html = Head();
    double inDebit = 0, inCredit = 0, debit = 0, credit = 0;
    if (!Incoming(inDebit, inCredit)) {
        page.complete = false;
        page.html += IncompleteNotice();
        return page;
    }
    page.html += SummaryRow("Входящее сальдо", inDebit, inCredit);
    CString rows;
    const bool read = Postings(rows, debit, credit);
    // The rows are added before the check, so a failed read still shows what was read.
    page.html += rows;
    if (!read) {
        page.complete = false;
        page.html += IncompleteNotice();
        return page;
    }
    page.html += SummaryRow("Итого обороты", debit, credit);
    // Closing = opening + turnovers, netted again. Example: opening debit 700 plus turnovers of
    // 200 debit and 900 credit gives 900 debit and 900 credit before netting.
    double closingDebit = inDebit + debit, closingCredit = inCredit + credit;
    NormalizeOst(closingDebit, closingCredit);
    // Closes the bordered table and its cell, which Head left open.
    page.html += SummaryRow("Итого остаток", closingDebit, closingCredit) + "</table></td></tr>";
    page.html += Signatures();
    return page;
}

} // namespace

// True when dimension `n` of the account refers to the spr_prd table.
bool IsDepartmentDimension(const char* account, short n)
{
    return I_GetSprTableName(GL_Get_SB(account, n)) == "spr_prd";
}

// Checks the three dimensions of 130202000; the first one that is a department decides.
bool ActHasDepartment()
{
    for (short n = 1; n <= 3; ++n)
        if (IsDepartmentDimension(kDepartmentAccount, n))
            return true;
    return false;
}

// Builds a condition for postings whose first analytic is the counterparty. It takes account 205
// with any sub-account, and 302 and 206 except sub-accounts 01, 02 and 03. The KBK list limits
// each side separately and is inserted as given. The branch filter is appended inside the outer
// parentheses.
CString ReconciliationCondition(long counterparty, const CString& kbkList, const CString& branchFilter)
{
    CString kbkDeb, kbkKred;
    if (!kbkList.IsEmpty()) {
        kbkDeb = " and kbk_deb in (" + kbkList + ")";
        kbkKred = " and kbk_kred in (" + kbkList + ")";
    }
    // The analytic columns hold text: the id is compared as a quoted literal.
    const CString id = "'" + utoa(counterparty) + "'";
    // The opening "%s2" of the first test comes from the prefix below: for "deb" the text becomes
    // " and deb2<>'01' and deb2<>'02' and deb2<>'03'".
    const char* const notSub = "2<>'01' and %s2<>'02' and %s2<>'03'";
    auto side = [&](const char* s, const char* synthetic, const CString& kbk, bool subAccounts) {
        // For "deb" and "205" with counterparty 17 this starts "(deb1='205' and deb_sb1='17'".
        CString text = FormatText("(%s1='%s' and %s_sb1=%s", s, synthetic, s, (LPCTSTR)id);
        if (subAccounts)
            text += FormatText(" and %s", s) + FormatText(notSub, s, s);
        return text + kbk + ")";
    };
    return "(((" + side("deb", "205", kbkDeb, false) + " or " + side("kred", "205", kbkKred, false) + ") or (" +
           side("deb", "302", kbkDeb, true) + " or " + side("kred", "302", kbkKred, true) + " or " +
           side("deb", "206", kbkDeb, true) + " or " + side("kred", "206", kbkKred, true) + ")) " + branchFilter + ")";
}

LimitPage BuildReconciliationAct(const CReconciliationRequest& request)
{
    return ActBuilder(request).Build();
}

} // namespace nledmark
