#include "MainBookPage.h"

#include "CheckBookPage.h"
#include "DbDialect.h"
#include "LongWork.h"
#include "MainBookFigures.h"
#include "RegisterPage.h"
#include "SqlText.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <QDate>
#include <map>
#include <set>
#include <tuple>

namespace nledmark {

const char* const kNoKbk = "null";

bool MainBookKbkPages(const CString& list, std::vector<CString>& pages)
{
    pages.clear();
    CString ids;
    if (!CheckedIdList(list, ids))
        return false;
    if (ids.IsEmpty()) {
        pages.push_back(CString());
        return true;
    }
    const int parts = Length(ids, ",");
    for (int k = 1; k <= parts; ++k)
        pages.push_back(utoa(atol(GetPart(ids, ",", k))));
    return true;
}

bool MainBookAccountKnown(const CString& account)
{
    if (!IsDigitsOnly(account) || account.GetLength() != 9)
        return false;
    if (GL_Valid_Sch0(account, 0, -1) != 0)
        return true;
    const bool level = account.Left(1) == "0" || account.Mid(4, 2) == "00" || account.Mid(6, 3) == "000";
    return level && !GetSchName(account).IsEmpty();
}

std::vector<CBookMonth> PeriodMonths(const COleDateTime& from, const COleDateTime& to)
{
    std::vector<CBookMonth> months;
    if (from.GetStatus() != COleDateTime::valid || to.GetStatus() != COleDateTime::valid)
        return months;
    QDate first(from.GetYear(), from.GetMonth(), from.GetDay());
    const QDate last(to.GetYear(), to.GetMonth(), to.GetDay());
    while (first <= last) {
        QDate end(first.year(), first.month(), first.daysInMonth());
        if (end > last)
            end = last;
        months.push_back({COleDateTime(first.year(), first.month(), first.day(), 0, 0, 0),
                          COleDateTime(end.year(), end.month(), end.day(), 0, 0, 0)});
        first = QDate(first.year(), first.month(), 1).addMonths(1);
    }
    return months;
}

namespace {

CString SqlDate(const COleDateTime& date)
{
    return ChangeDateUS0(DMGtoStr(date), 0);
}

bool IsZeroPart(const CString& part)
{
    return atof(part) == 0;
}

// The text of a column that may be NULL, with `fallback` for NULL.
CString Column(_RecordsetPtr& rs, const char* name, const char* fallback, bool* wasNull = nullptr)
{
    const _variant_t value = rs->GetCollect(name);
    const bool none = value.vt == VT_NULL || value.vt == VT_EMPTY;
    if (wasNull)
        *wasNull = none;
    return none ? CString(fallback) : SafeArayToString(value);
}

struct SubAccount {
    CString code;
    double debit = 0, credit = 0;
};

// A correspondent account: its code for the turnover call ("" for postings
// without a second side), its KOSGU sub-columns and its totals.
struct Correspondent {
    CString code;
    CString caption;
    std::vector<SubAccount> subs;
    double debit = 0, credit = 0;
};

// A month's figures as the page prints them: the opening, the turnovers by
// correspondent and by its KOSGU codes (in the order of the correspondents
// and their sub-columns), the month's turnover and the closing.
struct BookMonthFigures {
    CString name;
    LedgerBalance opening;
    std::vector<std::pair<double, double>> correspondents;
    std::vector<std::vector<std::pair<double, double>>> subs;
    double debit = 0, credit = 0, closeDebit = 0, closeCredit = 0;
};

// The columns a main book's table may take side by side: the period and
// twelve columns of amounts lie on a landscape sheet at about nine tenths of
// their size, readable on paper. A book with more correspondents is laid out
// in parts one under the other, each from a new sheet with the months again:
// the opening with the first correspondents, the month's turnover and the
// closing with the last; no correspondent is parted.
constexpr int kAmountColumnsOfAPart = 12;

// The columns of one part: the opening's pair or not, the correspondents
// [first, end), the turnover's and the closing's pairs or not.
struct BookPart {
    bool opening = false;
    size_t first = 0, end = 0;
    bool closing = false;
};

class MainBookPage {
public:
    MainBookPage(const CMainBookRequest& request, const CString& account, const CString& kbk, bool breakBefore,
                 const MainBookFigures* figures = nullptr)
        : m_request(request), m_account(account), m_kbk(kbk), m_breakBefore(breakBefore), m_figures(figures)
    {
    }

    LimitPage Build(bool dropEmpty);

private:
    void Filters();
    bool ReadCorrespondents();
    void CorrespondentsOfFigures();
    void CountOneSided();
    double Summed(int month, const CString& correspondent, bool debit) const;
    bool ReadKosgu(Correspondent& c, const CString& deb0, const CString& deb1, const CString& deb2, bool deb2Null,
                   const CString& deb3);
    CString Head() const;
    std::vector<BookPart> Parts() const;
    bool SubsShown(const BookPart& part) const;
    CString TableHead(const BookPart& part) const;
    bool Turnover(const CBookMonth& month, const CString& correspondent, double& debit, double& credit);
    bool Months(std::vector<BookMonthFigures>& figures);
    CString MonthRows(const BookPart& part, const std::vector<BookMonthFigures>& figures) const;
    CString Totals(const BookPart& part) const;
    CString PartsAsTables(const std::vector<BookPart>& parts, const std::vector<BookMonthFigures>& figures) const;

    const CMainBookRequest& m_request;
    CString m_account, m_kbk;
    bool m_breakBefore;
    // The book of every account reads its figures at once; a page then sums
    // its own rows (by month) of them instead of asking the scripts.
    const MainBookFigures* m_figures;
    std::map<int, std::vector<const BookFigureRow*>> m_monthRows;
    CString m_col0, m_col1, m_col2, m_col3;
    CString m_branchFilter, m_kbkDeb, m_kbkKred, m_ownDeb, m_ownKred, m_columns, m_columnsKred;
    CString m_from, m_to;
    std::vector<Correspondent> m_correspondents;
    bool m_hasData = false;
    bool m_oneSided = false;
    double m_openDebit = 0, m_openCredit = 0, m_closeDebit = 0, m_closeCredit = 0;
    double m_turnDebit = 0, m_turnCredit = 0;
};

void MainBookPage::Filters()
{
    m_col0 = GetFromTo(m_account, 0, 0);
    m_col1 = GetFromTo(m_account, 1, 3);
    m_col2 = GetFromTo(m_account, 4, 5);
    m_col3 = GetFromTo(m_account, 6, 8);
    m_from = SqlDate(m_request.from);
    m_to = SqlDate(m_request.to);
    m_branchFilter = GetFilsSql(m_request.branches);
    if (m_kbk == kNoKbk) {
        m_kbkDeb = " and kbk_deb is null";
        m_kbkKred = " and kbk_kred is null";
    } else if (!m_kbk.IsEmpty()) {
        m_kbkDeb = FormatText(" and kbk_deb=%d", atoi(m_kbk));
        m_kbkKred = FormatText(" and kbk_kred=%d", atoi(m_kbk));
    }
    // A sub-account "00" with a KOSGU code covers every sub-account with that
    // code, as the balance and turnover scripts read such an account.
    const bool allZero = IsZeroPart(m_col1) && IsZeroPart(m_col2) && IsZeroPart(m_col3);
    CString own = FormatText("and deb1='%s'", (LPCTSTR)m_col1);
    if (!IsZeroPart(m_col0))
        own += FormatText(" and deb0='%s'", (LPCTSTR)m_col0);
    if (!IsZeroPart(m_col2) || allZero)
        own += FormatText(" and deb2='%s'", (LPCTSTR)m_col2);
    if (!IsZeroPart(m_col3))
        own += FormatText(" and deb3='%s'", (LPCTSTR)m_col3);
    m_ownDeb = " " + own;
    m_ownKred = m_ownDeb;
    m_ownKred.Replace("deb", "kred");
    m_columns = "deb1";
    if (!IsZeroPart(m_col0))
        m_columns += ",deb0";
    m_columns += ",deb2";
    if (!IsZeroPart(m_col3))
        m_columns += ",deb3";
    m_columnsKred = m_columns;
    m_columnsKred.Replace("deb", "kred");
}

bool MainBookPage::ReadCorrespondents()
{
    if (m_figures) {
        CorrespondentsOfFigures();
        return true;
    }
    // The debit side of the postings that credit the account, with the credit
    // side of those that debit it.
    const CString sql = FormatText(
        "select distinct %s from ( \t\t\tselect distinct %s from ledmark_provodki where d>=%s and d<=%s %s %s %s "
        "\t\t\tunion \t\t\tselect distinct %s from ledmark_provodki where d>=%s and d<=%s %s %s %s \t\t\t) q order by %s",
        (LPCTSTR)m_columns, (LPCTSTR)m_columns, (LPCTSTR)m_from, (LPCTSTR)m_to, (LPCTSTR)m_ownKred,
        (LPCTSTR)m_branchFilter, (LPCTSTR)m_kbkKred, (LPCTSTR)m_columnsKred, (LPCTSTR)m_from, (LPCTSTR)m_to,
        (LPCTSTR)m_ownDeb, (LPCTSTR)m_branchFilter, (LPCTSTR)m_kbkDeb, (LPCTSTR)m_columns);
    struct Row {
        CString deb0, deb1, deb2, deb3;
        bool deb2Null = false;
    };
    std::vector<Row> rows;
    const bool withSource = !IsZeroPart(m_col0), withKosgu = !IsZeroPart(m_col3);
    const long read = ForEachRow(sql, [&](_RecordsetPtr& rs) {
        bool noSide = false;
        Row row;
        row.deb1 = Column(rs, "deb1", "", &noSide);
        if (noSide) {
            m_oneSided = true;
            return;
        }
        row.deb0 = withSource ? Column(rs, "deb0", "0") : CString("0");
        row.deb2 = Column(rs, "deb2", "00", &row.deb2Null);
        row.deb3 = withKosgu ? Column(rs, "deb3", "000") : CString("000");
        rows.push_back(row);
    });
    if (read < 0)
        return false;
    for (const Row& row : rows) {
        m_hasData = true;
        Correspondent c;
        c.code = row.deb0 + row.deb1 + row.deb2 + row.deb3;
        c.caption = GL_Printable(c.code);
        if (!ReadKosgu(c, withSource ? row.deb0 : CString(), row.deb1, row.deb2, row.deb2Null,
                       withKosgu ? row.deb3 : CString()))
            return false;
        m_correspondents.push_back(c);
    }
    CountOneSided();
    return true;
}

// Postings of the account without a second side (off-balance accounts)
// have no correspondent column: the book has none for them, and they
// count in the account's turnover and closing balance (Months).
void MainBookPage::CountOneSided()
{
    if (m_oneSided)
        m_hasData = true;
}

// The correspondents and their KOSGU codes as ReadCorrespondents and
// ReadKosgu ask them, taken from the figures read at once: the correspondent
// by its synthetic account, source (when the account is read with one),
// analytic code and, for an account picked with its KOSGU code, its own
// KOSGU code, NULL first; its KOSGU codes from the highest, NULL last.
void MainBookPage::CorrespondentsOfFigures()
{
    const bool withSource = !IsZeroPart(m_col0), withKosgu = !IsZeroPart(m_col3);
    struct Key {
        CString c1, c0, c2, c3;
        bool c2Null;
        bool operator<(const Key& o) const
        {
            return std::tie(c1, c0, c2, c3) < std::tie(o.c1, o.c0, o.c2, o.c3);
        }
    };
    std::map<Key, std::set<CString, std::greater<CString>>> found;
    for (const BookFigureRow* row : m_figures->PeriodRows(m_account, m_kbk)) {
        m_monthRows[row->month].push_back(row);
        if (row->c1.IsEmpty()) {
            m_oneSided = true;
            continue;
        }
        found[{row->c1, withSource ? row->c0 : CString(), row->c2, withKosgu ? row->c3 : CString(),
               row->c2.IsEmpty() != 0}]
            .insert(row->c3);
    }
    for (const auto& [key, kosgu] : found) {
        m_hasData = true;
        Correspondent c;
        c.code = (withSource ? key.c0 : CString("0")) + key.c1 + (key.c2Null ? CString("00") : key.c2)
                 + (withKosgu && !key.c3.IsEmpty() ? key.c3 : CString("000"));
        c.caption = GL_Printable(c.code);
        const CString prefix = c.code.Left(6);
        for (const CString& code : kosgu)
            if (!code.IsEmpty())
                c.subs.push_back({prefix + code});
        if (kosgu.count(CString()) && !withKosgu)
            c.subs.push_back({prefix + "000"});
        m_correspondents.push_back(c);
    }
    CountOneSided();
}

// A month's turnover of the page's account against `correspondent` ("" the
// whole of it) from the figures read at once.
double MainBookPage::Summed(int month, const CString& correspondent, bool debit) const
{
    double sum = 0;
    const auto rows = m_monthRows.find(month);
    if (rows == m_monthRows.end())
        return 0;
    for (const BookFigureRow* row : rows->second)
        if (correspondent.IsEmpty() || SideIsAccount(correspondent, row->c0, row->c1, row->c2, row->c3))
            sum += debit ? row->debit : row->credit;
    return Kopecks(sum);
}

bool MainBookPage::ReadKosgu(Correspondent& c, const CString& deb0, const CString& deb1, const CString& deb2,
                             bool deb2Null, const CString& deb3)
{
    // The correspondent's own source and KOSGU, when it is read with them, keep
    // its sub-columns to its own postings.
    CString match = FormatText(" and deb1='%s'", (LPCTSTR)deb1);
    match += deb2Null ? CString(" and deb2 is null") : FormatText(" and deb2='%s'", (LPCTSTR)deb2);
    if (!deb0.IsEmpty())
        match += FormatText(" and deb0='%s'", (LPCTSTR)deb0);
    if (!deb3.IsEmpty())
        match += FormatText(" and deb3='%s'", (LPCTSTR)deb3);
    CString matchKred = match;
    matchKred.Replace("deb", "kred");
    const CString sql = FormatText(
        "select distinct deb3 from ( \t\t\t\tselect distinct deb3 from ledmark_provodki where d>=%s and d<=%s %s%s %s "
        "%s group by deb3 \t\t\t\tunion \t\t\t\tselect distinct kred3 as deb3 from ledmark_provodki where d>=%s and "
        "d<=%s %s%s %s %s group by kred3 \t\t\t\t) q group by deb3 order by %s",
        (LPCTSTR)m_from, (LPCTSTR)m_to, (LPCTSTR)m_ownKred, (LPCTSTR)match, (LPCTSTR)m_branchFilter,
        (LPCTSTR)m_kbkKred, (LPCTSTR)m_from, (LPCTSTR)m_to, (LPCTSTR)m_ownDeb, (LPCTSTR)matchKred,
        (LPCTSTR)m_branchFilter, (LPCTSTR)m_kbkDeb, (LPCTSTR)SqlNullsFirst("deb3 desc"));
    const CString prefix = c.code.Left(6);
    const long read = ForEachRow(sql, [&](_RecordsetPtr& rs) {
        c.subs.push_back({prefix + Column(rs, "deb3", "000")});
    });
    return read >= 0;
}

// The account's code as the chart writes it, an off-balance one too.
CString SpacedCode(const CString& account)
{
    return FormatText("%s %s %s %s", (LPCTSTR)account.Left(1), (LPCTSTR)account.Mid(1, 3), (LPCTSTR)account.Mid(4, 2),
                      (LPCTSTR)account.Mid(6, 3));
}

CString MainBookPage::Head() const
{
    // The account by its code as the chart writes it, an off-balance one too
    // (which has no KBK to go without).
    const CString code = SpacedCode(m_account);
    const bool offBalance = GL_IsZab(m_account) == 1;
    const CString title = m_kbk.IsEmpty() || (offBalance && m_kbk == kNoKbk) ? code
                          : m_kbk == kNoKbk                                   ? code + " (без КБК)"
                                                                              : GL_Printable0(m_account, m_kbk, 0);
    // An account picked with its KOSGU code gives the turnovers of that code
    // alone, and the heading says so.
    const CString kosgu = m_account.Mid(6, 3);
    const bool narrowed = kosgu.GetLength() == 3 && kosgu != "000";
    const CString name = narrowed ? GetSchName(m_account.Left(6) + "000") + " (только КОСГУ " + kosgu + " \""
                                        + GetSchName(m_account) + "\")"
                                  : GetSchName(m_account);
    return FormatText(
        "<table cellpadding=0 cellspacing=0 border=0 width=100%% valign=top%s> \t\t<tr height=20><td align=center>"
        "<h3>Главная книга</h3></td></tr> \t\t<tr height=20><td>Обороты по счету <b>%s</b>: %s</td></tr><tr "
        "height=35><td>период: <b>%s</b></td></tr> \t\t<tr height=20><td>Наименование учреждения: <b>%s</b></td></tr> "
        "\t\t<tr height=20><td>Единица измерения (ОКЕИ или ОКБ): ______________________________________________</td>"
        "</tr>",
        m_breakBefore ? (LPCTSTR)FormatText(" style=\"%s\"", kPageBreakBefore) : "", (LPCTSTR)HtmlText(title),
        (LPCTSTR)HtmlText(name), (LPCTSTR)HtmlText(RegisterPeriodText(m_request.from, m_request.to)),
        (LPCTSTR)HtmlText(GetFilName0(m_request.branches)));
}

// The table of the figures, opened in a row of the heading's table or alone.
const char* const kFiguresTable =
    "<table cellpadding=2 cellspacing=0 border=0 width=100% valign=top style=\"border-collapse:collapse\">";

// The correspondents' columns split into parts no wider than
// kAmountColumnsOfAPart amounts (one part when they all fit).
std::vector<BookPart> MainBookPage::Parts() const
{
    std::vector<BookPart> parts(1);
    parts.back().opening = true;
    int columns = 2;
    for (size_t i = 0; i < m_correspondents.size(); ++i) {
        const int width = 2 * std::max<int>(1, int(m_correspondents[i].subs.size()));
        if (columns + width > kAmountColumnsOfAPart && parts.back().end > parts.back().first) {
            parts.push_back({false, i, i, false});
            columns = 0;
        }
        parts.back().end = i + 1;
        columns += width;
    }
    if (columns + 4 > kAmountColumnsOfAPart && parts.back().end > parts.back().first)
        parts.push_back({false, m_correspondents.size(), m_correspondents.size(), false});
    parts.back().closing = true;
    return parts;
}

bool MainBookPage::SubsShown(const BookPart& part) const
{
    for (size_t i = part.first; i < part.end; ++i)
        if (!m_correspondents[i].subs.empty())
            return true;
    return false;
}

// Four head rows with sub-accounts, two without; repeated on every printed page.
CString MainBookPage::TableHead(const BookPart& part) const
{
    const int span = SubsShown(part) ? 4 : 2;
    const CString cell = FormatText("style=\"%s\"", kCellBorder);
    CString first, second, third, fourth;
    for (size_t i = part.first; i < part.end; ++i) {
        const Correspondent& c = m_correspondents[i];
        const int n = int(c.subs.size());
        first += FormatText("<td align=center colspan=%d %s><b>&nbsp;%s&nbsp;</b></td>", 2 * n, (LPCTSTR)cell,
                            (LPCTSTR)HtmlText(c.caption));
        second += FormatText("<td align=center colspan=%d %s>&nbsp;&nbsp;<b>Дебет</b>&nbsp;&nbsp;</td><td align=center "
                             "colspan=%d %s>&nbsp;&nbsp;<b>Кредит</b>&nbsp;&nbsp;</td>",
                             n, (LPCTSTR)cell, n, (LPCTSTR)cell);
        for (const SubAccount& s : c.subs) {
            third += FormatText("<td align=center colspan=2 %s>&nbsp;%s&nbsp;</td>", (LPCTSTR)cell,
                                (LPCTSTR)HtmlText(s.code.IsEmpty() ? CString() : GL_Printable(s.code)));
            fourth += FormatText("<td align=center width=80 %s>&nbsp;&nbsp;Дебет&nbsp;&nbsp;</td><td align=center "
                                 "width=80 %s>&nbsp;&nbsp;Кредит&nbsp;&nbsp;</td>",
                                 (LPCTSTR)cell, (LPCTSTR)cell);
        }
    }
    CString head = "<thead><tr>";
    std::vector<const char*> captions{"Период"};
    if (part.opening)
        captions.insert(captions.end(), {"Нач.ост.<br>дебет", "Нач.ост.<br>кредит"});
    for (const char* caption : captions)
        head += FormatText("<td align=center rowspan=%d valign=top nowrap %s><b>%s</b></td>", span, (LPCTSTR)cell,
                           caption);
    head += first;
    if (part.closing) {
        head += FormatText("<td align=center colspan=2 valign=top %s><b>Оборот</b></td>", (LPCTSTR)cell);
        for (const char* caption : {"Кон.ост.<br>дебет", "Кон.ост.<br>кредит"})
            head += FormatText("<td align=center rowspan=%d valign=top nowrap %s><b>%s</b></td>", span, (LPCTSTR)cell,
                               caption);
    }
    head += "</tr><tr>" + second;
    if (part.closing)
        for (const char* caption : {"Дебет", "Кредит"})
            head += FormatText("<td align=center width=80 rowspan=%d %s>&nbsp;&nbsp;<b>%s</b>&nbsp;&nbsp;</td>",
                               span - 1, (LPCTSTR)cell, caption);
    head += "</tr>";
    if (span == 4)
        head += "<tr>" + third + "</tr><tr>" + fourth + "</tr>";
    return head + "</thead>";
}

bool MainBookPage::Turnover(const CBookMonth& month, const CString& correspondent, double& debit, double& credit)
{
    if (m_figures) {
        const int key = month.from.GetYear() * 100 + month.from.GetMonth();
        debit = Summed(key, correspondent, true);
        credit = Summed(key, correspondent, false);
        return true;
    }
    const CString answer = GL_GetOborotEx(DMGtoStr(month.from), DMGtoStr(month.to), m_account, nullptr, nullptr,
                                          nullptr, correspondent, m_request.branches, m_kbk, nullptr);
    return ReadTurnover(answer, debit, credit);
}

bool MainBookPage::Months(std::vector<BookMonthFigures>& figures)
{
    const std::vector<CBookMonth> months = PeriodMonths(m_request.from, m_request.to);
    // With the figures read at once: the balance before the period, then each
    // month's turnovers added as the months go.
    double balance = m_figures ? m_figures->Before(m_account, m_kbk) : 0;
    for (size_t m = 0; m < months.size(); ++m) {
        const CBookMonth& month = months[m];
        BookMonthFigures f;
        f.name = FormatText("%s %dг.", (LPCTSTR)GetMonthName(month.from.GetMonth()), month.from.GetYear());
        LedgerBalance& opening = f.opening;
        if (m_figures) {
            const double net = Kopecks(balance);
            opening.debit = net > 0 ? net : 0;
            opening.credit = net < 0 ? -net : 0;
            const int key = month.from.GetYear() * 100 + month.from.GetMonth();
            balance += Summed(key, CString(), true) - Summed(key, CString(), false);
        } else if (!GL_ReadOst0(GL_GetOstEx0(DMGtoStr(month.from), m_account, nullptr, nullptr, nullptr,
                                             m_request.branches, m_kbk, nullptr),
                                opening))
            return false;
        if (opening.debit != 0 || opening.credit != 0)
            m_hasData = true;
        if (m == 0) {
            m_openDebit = opening.debit;
            m_openCredit = opening.credit;
        }
        double monthDebit = 0, monthCredit = 0;
        // With postings without a second side the month's turnover is the
        // account's whole turnover, theirs included, not the sum of the
        // correspondents' columns.
        double whole[2] = {0, 0};
        if (m_oneSided && !Turnover(month, CString(), whole[0], whole[1]))
            return false;
        for (Correspondent& c : m_correspondents) {
            double d = 0, k = 0;
            if (!Turnover(month, c.code, d, k))
                return false;
            monthDebit += d;
            monthCredit += k;
            c.debit += d;
            c.credit += k;
            f.correspondents.push_back({d, k});
            f.subs.emplace_back();
            for (SubAccount& s : c.subs) {
                double sd = d, sk = k;
                if (!s.code.IsEmpty() && !Turnover(month, s.code, sd, sk))
                    return false;
                s.debit += sd;
                s.credit += sk;
                f.subs.back().push_back({sd, sk});
            }
        }
        if (m_oneSided) {
            monthDebit = whole[0];
            monthCredit = whole[1];
        }
        double closeDebit = opening.debit + monthDebit, closeCredit = opening.credit + monthCredit;
        NormalizeOst(closeDebit, closeCredit);
        m_closeDebit = closeDebit;
        m_closeCredit = closeCredit;
        m_turnDebit += monthDebit;
        m_turnCredit += monthCredit;
        f.debit = monthDebit;
        f.credit = monthCredit;
        f.closeDebit = closeDebit;
        f.closeCredit = closeCredit;
        figures.push_back(std::move(f));
    }
    return true;
}

// The months' rows of a part: a month's line with the correspondents'
// turnovers in bold, and under it their KOSGU lines in the money format of
// the lines above them.
CString MainBookPage::MonthRows(const BookPart& part, const std::vector<BookMonthFigures>& figures) const
{
    const int span = SubsShown(part) ? 2 : 1;
    const CString cell = FormatText("style=\"%s\"", kCellBorder);
    CString rows;
    for (const BookMonthFigures& f : figures) {
        CString first = FormatText("<tr><td nowrap rowspan=%d %s>&nbsp;%s</td>", span, (LPCTSTR)cell, (LPCTSTR)f.name);
        if (part.opening)
            first += FormatText("<td align=right nowrap rowspan=%d %s>&nbsp;%s&nbsp;</td><td align=right nowrap "
                                "rowspan=%d %s>&nbsp;%s&nbsp;</td>",
                                span, (LPCTSTR)cell, (LPCTSTR)ftoa0(f.opening.debit), span, (LPCTSTR)cell,
                                (LPCTSTR)ftoa0(f.opening.credit));
        CString second;
        for (size_t i = part.first; i < part.end && i < f.correspondents.size(); ++i) {
            const int n = int(m_correspondents[i].subs.size());
            first += FormatText("<td align=right colspan=%d %s>&nbsp;<b>%s</b>&nbsp;</td><td align=right colspan=%d "
                                "%s>&nbsp;<b>%s</b>&nbsp;</td>",
                                n, (LPCTSTR)cell, (LPCTSTR)ftoa0(f.correspondents[i].first), n, (LPCTSTR)cell,
                                (LPCTSTR)ftoa0(f.correspondents[i].second));
            for (const auto& [sd, sk] : f.subs[i])
                second += FormatText("<td align=right %s>&nbsp;%s&nbsp;</td><td align=right %s>&nbsp;%s&nbsp;</td>",
                                     (LPCTSTR)cell, (LPCTSTR)ftoa0(sd), (LPCTSTR)cell, (LPCTSTR)ftoa0(sk));
        }
        if (part.closing)
            first += FormatText("<td align=right rowspan=%d %s>&nbsp;%s&nbsp;</td><td align=right rowspan=%d "
                                "%s>&nbsp;%s&nbsp;</td><td align=right nowrap rowspan=%d %s>&nbsp;%s&nbsp;</td><td "
                                "align=right nowrap rowspan=%d %s>&nbsp;%s&nbsp;</td>",
                                span, (LPCTSTR)cell, (LPCTSTR)ftoa0(f.debit), span, (LPCTSTR)cell,
                                (LPCTSTR)ftoa0(f.credit), span, (LPCTSTR)cell, (LPCTSTR)ftoa0(f.closeDebit), span,
                                (LPCTSTR)cell, (LPCTSTR)ftoa0(f.closeCredit));
        rows += first + "</tr>";
        if (span > 1)
            rows += "<tr>" + second + "</tr>";
    }
    return rows;
}

CString MainBookPage::Totals(const BookPart& part) const
{
    const int span = SubsShown(part) ? 2 : 1;
    const CString cell = FormatText("style=\"%s\"", kCellBorder);
    CString row = FormatText("<tr><td align=center rowspan=%d %s>Итого</td>", span, (LPCTSTR)cell);
    if (part.opening)
        row += FormatText("<td align=right nowrap rowspan=%d %s>%s&nbsp;</td><td align=right nowrap rowspan=%d "
                          "%s>%s&nbsp;</td>",
                          span, (LPCTSTR)cell, (LPCTSTR)ftoa0(m_openDebit), span, (LPCTSTR)cell,
                          (LPCTSTR)ftoa0(m_openCredit));
    CString second;
    for (size_t i = part.first; i < part.end; ++i) {
        const Correspondent& c = m_correspondents[i];
        const int n = int(c.subs.size());
        row += FormatText("<td align=right nowrap colspan=%d %s>&nbsp;<b>%s</b>&nbsp;</td><td align=right nowrap "
                          "colspan=%d %s>&nbsp;<b>%s</b>&nbsp;</td>",
                          n, (LPCTSTR)cell, (LPCTSTR)ftoa0(c.debit), n, (LPCTSTR)cell, (LPCTSTR)ftoa0(c.credit));
        for (const SubAccount& s : c.subs)
            second += FormatText("<td align=right nowrap %s>&nbsp;%s&nbsp;</td><td align=right nowrap "
                                 "%s>&nbsp;%s&nbsp;</td>",
                                 (LPCTSTR)cell, (LPCTSTR)ftoa0(s.debit), (LPCTSTR)cell, (LPCTSTR)ftoa0(s.credit));
    }
    if (part.closing)
        row += FormatText("<td align=right rowspan=%d %s>&nbsp;%s&nbsp;</td><td align=right rowspan=%d "
                          "%s>&nbsp;%s&nbsp;</td><td align=right nowrap rowspan=%d %s>&nbsp;%s&nbsp;</td><td "
                          "align=right nowrap rowspan=%d %s>&nbsp;%s&nbsp;</td>",
                          span, (LPCTSTR)cell, (LPCTSTR)ftoa0(m_turnDebit), span, (LPCTSTR)cell,
                          (LPCTSTR)ftoa0(m_turnCredit), span, (LPCTSTR)cell, (LPCTSTR)ftoa0(m_closeDebit), span,
                          (LPCTSTR)cell, (LPCTSTR)ftoa0(m_closeCredit));
    row += "</tr>";
    if (span > 1)
        row += "<tr>" + second + "</tr>";
    return row;
}

// A book in parts: the heading's table closed, each part a table of its own
// at the page's top level (a break asked inside a table is not kept), a part
// after the first from a new sheet under a line that names the account and
// the part; the signatures under the last.
CString MainBookPage::PartsAsTables(const std::vector<BookPart>& parts,
                                    const std::vector<BookMonthFigures>& figures) const
{
    const CString code = SpacedCode(m_account);
    CString html = "</table>";
    for (size_t p = 0; p < parts.size(); ++p) {
        if (p > 0)
            html += FormatText("<p style=\"%s\">Главная книга, счет <b>%s</b>: продолжение таблицы, часть %d из %d</p>",
                               kPageBreakBefore, (LPCTSTR)HtmlText(code), int(p + 1), int(parts.size()));
        else
            html += "<br>";
        html += CString(kFiguresTable) + TableHead(parts[p]) + MonthRows(parts[p], figures) + Totals(parts[p])
                + "</table>";
    }
    return html + "<table cellpadding=0 cellspacing=0 border=0 width=100%>" + RegisterSignatures() + "</table>";
}

LimitPage MainBookPage::Build(bool dropEmpty)
{
    LimitPage page;
    if (!IsDigitsOnly(m_account) || m_account.GetLength() != 9) {
        page.complete = false;
        page.html = "<p><font color=red><b>Отчет неполный: неверный номер счета " + HtmlText(m_account) +
                    "</b></font></p>";
        return page;
    }
    CString head;
    std::vector<BookMonthFigures> figures;
    bool ok = false;
    try {
        Filters();
        head = Head();
        ok = ReadCorrespondents();
        ok = ok && Months(figures);
    } catch (const std::exception&) {
        ReportRegisterException();
        ok = false;
    }
    if (ok && dropEmpty && !m_hasData)
        return page;
    if (head.IsEmpty())
        head = "<table width=100%>";
    const std::vector<BookPart> parts = ok ? Parts() : std::vector<BookPart>{{true, 0, m_correspondents.size(), true}};
    if (parts.size() > 1) {
        page.html = head + PartsAsTables(parts, figures);
        return page;
    }
    page.html = head + "<tr><td>" + kFiguresTable + TableHead(parts[0]) + MonthRows(parts[0], figures);
    if (!ok) {
        page.complete = false;
        page.html += IncompleteNotice();
        return page;
    }
    page.html += Totals(parts[0]) + "</table></td></tr>" + RegisterSignatures() + "</table>";
    return page;
}

} // namespace

CString MainBookAccountsSql(const CMainBookRequest& request, const CString& branchFilter)
{
    CString kbkDeb, kbkKred;
    KbkListCondition(request.kbkList, "deb", kbkDeb);
    KbkListCondition(request.kbkList, "kred", kbkKred);
    const CString account = SqlConcat({"deb0", "deb1", "deb2", "'000'"});
    const CString date = SqlDate(request.to);
    return FormatText(
        "select distinct kbk,%s as sch,deb0,deb1,deb2 from ( \t\t\t\tselect distinct kbk_deb as kbk,deb0,deb1,deb2 "
        "from ledmark_provodki where d<=%s and deb3 is not null %s %s \t\t\t\tunion \t\t\t\tselect distinct kbk_kred "
        "as kbk,kred0 as deb0,kred1 as deb1,kred2 as deb2 from ledmark_provodki where d<=%s and kred3 is not null %s "
        "%s \t\t\t\t) q \t\t\t\tgroup by deb1,deb0,deb2,kbk \t\t\t\t order by %s",
        (LPCTSTR)account, (LPCTSTR)date, (LPCTSTR)kbkDeb, (LPCTSTR)branchFilter, (LPCTSTR)date, (LPCTSTR)kbkKred,
        (LPCTSTR)branchFilter, (LPCTSTR)SqlNullsFirst("deb1,deb0,deb2,kbk"));
}

LimitPage BuildMainBookPage(const CMainBookRequest& request, const CString& account, const CString& kbk,
                            bool dropEmpty, bool breakBefore)
{
    return MainBookPage(request, account, kbk, breakBefore).Build(dropEmpty);
}

namespace {

LimitPage IncompleteBook(const char* what)
{
    LimitPage page;
    page.complete = false;
    page.html = CString("<p><font color=red><b>Отчет неполный: ") + what + "</b></font></p>";
    return page;
}

} // namespace

LimitPage BuildMainBook(const CMainBookRequest& request)
{
    LimitPage book;
    auto add = [&](const LimitPage& page) {
        book.html += page.html;
        book.complete = book.complete && page.complete;
    };
    // Every page sums its figures out of two aggregates read here at once.
    MainBookFigures figures;
    if (!request.allAccounts) {
        std::vector<CString> kbks;
        MainBookKbkPages(request.kbkList, kbks);
        // An account that is no nine digits gets its page's own refusal.
        const bool code = IsDigitsOnly(request.account) && request.account.GetLength() == 9;
        if (code && !figures.Read(request, request.account))
            return IncompleteBook("обороты прочитаны не полностью (см. сообщение об ошибке).");
        for (const CString& kbk : kbks)
            add(MainBookPage(request, request.account, kbk, !book.html.IsEmpty(), code ? &figures : nullptr)
                    .Build(false));
        return book;
    }
    if (!figures.Read(request))
        return IncompleteBook("обороты прочитаны не полностью (см. сообщение об ошибке).");
    // The list of accounts comes out of the same two aggregates: a third
    // statement would read the year's postings once more.
    const std::vector<BookAccount> groups = figures.Accounts(request.kbkList);
    for (size_t n = 0; n < groups.size(); ++n) {
        const BookAccount& g = groups[n];
        if (!appcore::ContinueWork(QStringLiteral("Счет %1").arg(GL_Printable(g.account).ToQString()), long(n),
                                   long(groups.size())))
            return IncompleteBook("построение отменено.");
        if (!IsDigitsOnly(g.account) || g.account.GetLength() != 9)
            continue;
        add(MainBookPage(request, g.account, g.kbk, !book.html.IsEmpty(), &figures).Build(true));
    }
    return book;
}

} // namespace nledmark
