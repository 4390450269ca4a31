#include "ContributionBands.h"

#include "PayrollPage.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <QRegularExpression>

#include <vector>

namespace npaymar {

namespace {

// One query of a band, and whether its result is an amount read with ExecuteMony or a count read
// with ExecuteString.
struct Query {
    const char* sql; // "g=%d %s ... sov_tp=%d", once or twice
    bool money;      // a sum (else a head count)
};

// "Перечислить СТР,НАК": B1, C1, N1, B2, C2, A2, N2, B3, C3, A3, N3, NT.
const Query kPartsQueries[] = {
    {"select sum(s1) from paymar_per where g=%d %s and (npp=16 or npp=123) and tp=1 and sov_tp=%d", true},
    {"select sum(s2) from paymar_per where g=%d %s and (npp=16 or npp=123) and tp=1 and sov_tp=%d", true},
    {"select count(distinct q.tn) from (select distinct tn from paymar_per where g=%d %s and (npp=16 or npp=123) and "
     "tp=1 and sov_tp=%d group by tn) q left join paymar_per on g=%d %s and (npp=16 or npp=123) and tp=1 and "
     "sov_tp=%d and paymar_per.tn=q.tn",
     false},
    {"select sum(s1) from (select distinct tn from paymar_per where g=%d %s and (npp=16 or npp=123) and tp=2 and "
     "sov_tp=%d group by tn) q left join paymar_per on g=%d %s and (npp=16 or npp=123) and tp=2 and sov_tp=%d and "
     "paymar_per.tn=q.tn",
     true},
    {"select sum(s2) from (select distinct tn from paymar_per where g=%d %s and (npp=16 or npp=123) and tp=2 and "
     "sov_tp=%d group by tn) q left join paymar_per on g=%d %s and (npp=16 or npp=123) and tp=2 and sov_tp=%d and "
     "paymar_per.tn=q.tn",
     true},
    {"select sum(s2) from (select distinct tn from paymar_per where g=%d %s and (npp=17 or npp=124) and tp=2 and "
     "sov_tp=%d group by tn) q left join paymar_per on g=%d %s and (npp=17 or npp=124) and tp=2 and sov_tp=%d and "
     "paymar_per.tn=q.tn",
     true},
    {"select count(distinct q.tn) from (select distinct tn from paymar_per where g=%d %s and ((npp=16 or npp=123) or "
     "(npp=17 or npp=124)) and tp=2 and sov_tp=%d group by tn) q left join paymar_per on g=%d %s and ((npp=16 or "
     "npp=123) or (npp=17 or npp=124)) and tp=2 and sov_tp=%d and paymar_per.tn=q.tn",
     false},
    {"select sum(s1) from paymar_per where g=%d %s and (npp=16 or npp=123) and tp=3 and sov_tp=%d", true},
    {"select sum(s2) from paymar_per where g=%d %s and (npp=16 or npp=123) and tp=3 and sov_tp=%d", true},
    {"select sum(s2) from paymar_per where g=%d %s and (npp=17 or npp=124) and tp=3 and sov_tp=%d", true},
    {"select count(distinct tn) from paymar_per where g=%d %s and ((npp=16 or npp=123) or (npp=17 or npp=124)) and "
     "tp=3 and sov_tp=%d",
     false},
    {"select count(distinct q.tn) from (select distinct tn from paymar_per where g=%d %s and ((npp=16 or npp=123) or "
     "(npp=17 or npp=124)) and sov_tp=%d group by tn) q left join paymar_per on g=%d %s and ((npp=16 or npp=123) or "
     "(npp=17 or npp=124)) and paymar_per.tn=q.tn and sov_tp=%d",
     false},
};
// Indices into a band's values in the order of kPartsQueries, so the two must change together;
// kPartsValues is their count, 12.
enum { B1, C1, N1, B2, C2, A2, N2, B3, C3, A3, N3, NT, kPartsValues };

// "Расчет строк 0300-0400": A, B, C, D, E, G, H, I, J, K. The medical funds'
// common base and head count are the territorial fund's (7 and 127).
const Query kLinesQueries[] = {
    {"select sum(s2) from paymar_per where g=%d %s and (npp=5 or npp=122) and sov_tp=%d", true},
    {"select sum(s2) from paymar_per where g=%d %s and (npp=3 or npp=128) and sov_tp=%d", true},
    {"select sum(s2) from paymar_per where g=%d %s and (npp=7 or npp=127) and sov_tp=%d", true},
    {"select sum(s1) from paymar_per where g=%d %s and (npp=5 or npp=122) and sov_tp=%d", true},
    {"select count(distinct q.tn) from (select distinct tn from paymar_per where g=%d %s and (npp=5 or npp=122) and "
     "sov_tp=%d group by tn) q left join paymar_per on g=%d %s and (npp=5 or npp=122) and paymar_per.tn=q.tn and "
     "sov_tp=%d",
     false},
    {"select sum(s1) from paymar_per where g=%d %s and (npp=3 or npp=128) and sov_tp=%d", true},
    {"select count(distinct q.tn) from (select distinct tn from paymar_per where g=%d %s and (npp=3 or npp=128) and "
     "sov_tp=%d group by tn) q left join paymar_per on g=%d %s and (npp=3 or npp=128) and paymar_per.tn=q.tn and "
     "sov_tp=%d",
     false},
    {"select sum(s1) from paymar_per where g=%d %s and (npp=1 or npp=126) and sov_tp=%d", true},
    {"select sum(s1) from paymar_per where g=%d %s and (npp=7 or npp=127) and sov_tp=%d", true},
    {"select count(distinct q.tn) from (select distinct tn from paymar_per where g=%d %s and (npp=7 or npp=127) and "
     "sov_tp=%d group by tn) q left join paymar_per on g=%d %s and (npp=7 or npp=127) and paymar_per.tn=q.tn and "
     "sov_tp=%d",
     false},
};
// The same for kLinesQueries. There is no F, so LG is index 5 and kLinesValues is 10.
enum { LA, LB, LC, LD, LE, LG, LH, LI, LJ, LK, kLinesValues };

// The bands as printed from 2005 on, and the one row of the years before.
struct Band {
    const char* text;
    const char* code;
    // Four rates fit the lines page; the parts page reads only the first three.
    const char* rates[4];
};

// Indexed by band 0 to 2, the same index that the queries receive as sov_tp.
const Band kPartsBands[] = {
    {"До 280 000 руб", "100", {"14%", "8%", "6%"}},
    {"от 280 001 до 600 000 руб", "200", {"5.5%", "3.1%", "2.4%"}},
    // The last band carries the middle band's line code, as the return's
    // layout of those years has it.
    {"Более 600 000 руб", "200", {"0%", "0%", "0%"}},
};
// Before 2005 every band prints under this single row's text, code and rates.
const Band kPartsBefore2005 = {"До 100 000 руб", "100", {"14%", "12%", "2%"}};

const Band kLinesBands[] = {
    {"До 280 000руб", "100", {"6%", "2.9%", "1.1%", "2%"}},
    {"От 280 001руб до 600 000руб", "200", {"2.4%", "1%", "0.6%", "0.5%"}},
    {"Более 600 000", "300", {"0%", "0%", "0%", "0%"}},
};
const Band kLinesBefore2005 = {"До 100 000 руб", "100", {"14%", "4%", "0.2%", "3.4%"}};

// Years below this use the before-2005 row and heads, and their bands are not totalled.
constexpr long kFirstBandYear = 2005;

CString BandSql(const char* format, long year, const CString& months, int band)
{
    const int y = static_cast<int>(year);
    // The format is filled once or twice, depending on whether a second %s follows the first. One
    // %s takes year, months and band; two take that triple twice. A query may hold %s only where
    // the month condition goes.
    if (CString(format).Find("%s", CString(format).Find("%s") + 2) >= 0)
        return FormatText(format, y, months, band, y, months, band);
    return FormatText(format, y, months, band);
}

// The band's values in the order of the queries; false when a read failed
// (a database error is told by the layer, any other error here).
template <size_t N>
bool ReadBand(const Query (&queries)[N], long year, const CString& months, int band, const char* where,
              std::vector<CString>& values)
{
    // Cleared first, so after a failure the values hold only the results read before it.
    values.clear();
    bool ok = true;
    try {
        // The loop stops at the first read that reports failure. An exception from any read is
        // reported under the caller's name and also counts as a failure.
        for (size_t i = 0; i < N && ok; ++i) {
            const CString sql = BandSql(queries[i].sql, year, months, band);
            values.push_back(queries[i].money ? ExecuteMony(sql, ok) : ExecuteString(sql, ok));
        }
    } catch (...) {
        AfxReportCurrentException(where);
        ok = false;
    }
    return ok;
}

CString Money(double value)
{
    return FormatNumber(value, "", 2);
}

CString Count(double value)
{
    return Number(value, 0);
}

// A cell: 'R' right, 'C' centred, 'L' left; an empty one keeps its border.
// No cell breaks its text: a number or a word split over two lines misreads.
CString Td(const CString& text, char align)
{
    const CString shown = text.IsEmpty() ? CString("&nbsp;") : text;
    switch (align) {
    case 'R':
        // A non-breaking space follows right-aligned text, so figures do not touch the right
        // border.
        return "<td align=right nowrap>" + shown + "&nbsp;</td>";
    case 'C':
        return "<td align=center nowrap>" + shown + "</td>";
    default: {
        // A sum written in groups ("280 000") stays on one line.
        QString kept = shown.ToQString();
        // For example, "280 001" becomes "280&nbsp;001".
        kept.replace(QRegularExpression("(\\d) (\\d)"), "\\1&nbsp;\\2");
        return "<td nowrap>&nbsp;" + CString(kept) + "</td>";
    }
    }
}

CString Head(const char* text, const char* span = "")
{
    // The span text carries its own leading space, as in " colspan=6".
    return CString("<td align=center nowrap") + span + ">" + text + "</td>";
}

const char* const kRate = "Тариф<br>%/руб";
const char* const kCharged = "Начислено<br>стр.взносов";

// One age group's heads over the three head rows.
void GroupHead(const char* title, bool accumulative, CString rows[3])
{
    // An accumulative group spans six columns: base, charged rate and sum, accumulative rate and
    // sum, and persons. Any other group spans four. Rows 1 and 2 take the sub-heads.
    rows[0] += Head(title, accumulative ? " colspan=6" : " colspan=4");
    rows[1] += Head("База", " rowspan=2") + Head(kCharged, " colspan=2");
    rows[2] += Head(kRate) + Head("Сумма");
    if (accumulative) {
        rows[1] += Head("Накопительных", " colspan=2");
        rows[2] += Head(kRate) + Head("Сумма");
    }
    rows[1] += Head("Человек", " rowspan=2");
}

CString PartsHead(bool before2005)
{
    CString rows[3];
    // Before 2005 the head has 2 + 4 + 6 + 6 + 3 = 21 columns, and later 2 + 4 + 6 + 3 = 15,
    // matching the cells of PartsRow.
    rows[0] = Head("Доход", " rowspan=3") + Head("Код<br>строки", " rowspan=3");
    if (before2005) {
        GroupHead("Для муж. 1952г и старше<br>и жен. 1956г и старше", false, rows);
        GroupHead("Для муж. 1953г и старше<br>и жен. 1966г и старше", true, rows);
        GroupHead("Для лиц 1967 года и моложе", true, rows);
    } else {
        GroupHead("Для лиц 1966г и старше", false, rows);
        GroupHead("Для лиц 1967г и моложе", true, rows);
    }
    rows[0] += Head("Итого", " colspan=3");
    rows[1] += Head("База", " rowspan=2") + Head("Сумма", " rowspan=2") + Head("Человек", " rowspan=2");
    return "<tr>" + rows[0] + "</tr><tr>" + rows[1] + "</tr><tr>" + rows[2] + "</tr>";
}

CString LinesHead()
{
    const char* const fed = "Федера-<br>льный<br>бюджет";
    // The table has 2 + 3 + 8 + 3 = 16 columns, which the last head row numbers 1 to 16.
    CString head = "<tr>" + Head("Доход", " rowspan=3") + Head("Код<br>строки", " rowspan=3") +
                   Head("Налоговая база для<br>исчисления налога<br>за налоговый период", " colspan=3 rowspan=2") +
                   Head("Начислено налога", " colspan=8") + Head("Численность", " colspan=3") + "</tr>";
    head += "<tr>" + Head("Федеральный бюджет", " colspan=2") + Head("ФСС", " colspan=2") +
            Head("ФФОМС", " colspan=2") + Head("ТФОМС", " colspan=2") + Head(fed, " rowspan=2") +
            Head("ФСС", " rowspan=2") + Head("Фонды<br>ОМС", " rowspan=2") + "</tr>";
    head += "<tr>" + Head(fed) + Head("ФСС") + Head("Фонды<br>ОМС");
    // Each of the four funds gets a rate and a sum under its name in the row above.
    for (int fund = 0; fund < 4; ++fund)
        head += Head("Ставка,<br>% руб.") + Head("Сумма<br>руб.коп");
    head += "</tr><tr>";
    for (int column = 1; column <= 16; ++column)
        head += Head(utoa(column));
    return head + "</tr>";
}

// The mark under the table naming the bands that were not read.
CString UnreadBands(const std::vector<int>& bands, const Band* printed, const Band& before2005, bool early)
{
    CString names;
    for (int band : bands) {
        // Before 2005 every unread band is named by the single row's text, and its band number
        // tells the bands apart.
        const Band& b = early ? before2005 : printed[band];
        names += (names.IsEmpty() ? "" : ", ") + FormatText("«%s» (шкала %d)", b.text, band);
    }
    return "не прочитаны данные по доходу " + names;
}

// "Перечислить СТР,НАК": the rows of the bands and their totals.
struct PartsTotals {
    // Per-query sums over the printed bands, indexed like the values. The base and contribution
    // are the rows' own derived sums, and rows counts the bands printed.
    double values[kPartsValues] = {};
    double base = 0;
    double contribution = 0;
    int rows = 0;
};

CString PartsRow(const std::vector<CString>& v, const Band& band, bool early, double base, double contribution)
{
    // Before 2005 the row has 21 cells, adding the third group's base, fixed rates, charged and
    // accumulative sums and count; later years have 15.
    CString row = "<tr>" + Td(band.text, 'L') + Td(band.code, 'C') + Td(v[B1], 'R') + Td(band.rates[0], 'R') +
                  Td(v[C1], 'R') + Td(v[N1], 'C') + Td(v[B2], 'R') + Td(band.rates[1], 'C') + Td(v[C2], 'R') +
                  Td(band.rates[2], 'C') + Td(v[A2], 'C') + Td(v[N2], 'R');
    if (early)
        row += Td(v[B3], 'R') + Td("11%", 'C') + Td(v[C3], 'R') + Td("3%", 'C') + Td(v[A3], 'C') + Td(v[N3], 'R');
    return row + Td(Money(base), 'R') + Td(Money(contribution), 'R') + Td(v[NT], 'C') + "</tr>";
}

// The totals add what the rows show: the base and contribution totals are
// the sums of the rows' own, group 3 included.
CString PartsTotalRow(const PartsTotals& t)
{
    const double* s = t.values;
    // Laid out for 15 columns only, since WriteParts writes totals only from 2005 on.
    return "<tr>" + Td("Итого", 'C') + Td("", 'C') + Td(Money(s[B1]), 'R') + Td("", 'R') + Td(Money(s[C1]), 'R') +
           Td(Count(s[N1]), 'C') + Td(Money(s[B2]), 'R') + Td("", 'C') + Td(Money(s[C2]), 'R') + Td("", 'C') +
           Td(Money(s[A2]), 'C') + Td(Count(s[N2]), 'R') + Td(Money(t.base), 'R') + Td(Money(t.contribution), 'R') +
           Td(Count(s[NT]), 'C') + "</tr>";
}

BOOL WriteParts(PayrollPage& page, long year, const CString& months, std::vector<int>& unread)
{
    const bool early = year < kFirstBandYear;
    // Each failed write returns FALSE at once, leaving the page partly written.
    if (!page.Write(PartsHead(early)))
        return FALSE;
    PartsTotals totals;
    std::vector<CString> v;
    for (int band = 0; band < 3; ++band) {
        // An unread band is noted for the mark under the table and leaves no row.
        if (!ReadBand(kPartsQueries, year, months, band, "CPrnVseGodView", v)) {
            unread.push_back(band);
            continue;
        }
        // A band with no base in the first two groups prints no row, even if the third group has
        // one.
        if (atof(v[B1]) == 0 && atof(v[B2]) == 0)
            continue;
        // Example: bases of 1000, 2000 and 500 give a row base of 3500. The contribution adds the
        // charged sums of the three groups and the accumulative sums of groups 2 and 3.
        const double base = atof(v[B1]) + atof(v[B2]) + atof(v[B3]);
        const double contribution = atof(v[C2]) + atof(v[C1]) + atof(v[A2]) + atof(v[C3]) + atof(v[A3]);
        // Before 2005 the rows are printed but not totalled.
        if (!early) {
            for (int i = 0; i < kPartsValues; ++i)
                totals.values[i] += atof(v[i]);
            totals.base += base;
            totals.contribution += contribution;
            ++totals.rows;
        }
        if (!page.Write(PartsRow(v, early ? kPartsBefore2005 : kPartsBands[band], early, base, contribution)))
            return FALSE;
    }
    // A total row appears only under two or more printed bands, since a single band's row is
    // already its own total.
    if (!early && totals.rows > 1 && !page.Write(PartsTotalRow(totals)))
        return FALSE;
    return TRUE;
}

// A row of "Расчет строк 0300-0400" after its first two cells.
CString LinesCells(const CString v[kLinesValues], const char* const rates[4])
{
    return Td(v[LA], 'R') + Td(v[LB], 'R') + Td(v[LC], 'R') + Td(rates[0], 'C') + Td(v[LD], 'R') +
           Td(rates[1], 'C') + Td(v[LG], 'R') + Td(rates[2], 'C') + Td(v[LI], 'R') + Td(rates[3], 'C') +
           Td(v[LJ], 'R') + Td(v[LE], 'R') + Td(v[LH], 'R') + Td(v[LK], 'R') + "</tr>";
}

BOOL WriteLines(PayrollPage& page, long year, const CString& months, std::vector<int>& unread)
{
    const bool early = year < kFirstBandYear;
    if (!page.Write(LinesHead()))
        return FALSE;
    double sums[kLinesValues] = {};
    int rows = 0;
    std::vector<CString> v;
    for (int band = 0; band < 3; ++band) {
        if (!ReadBand(kLinesQueries, year, months, band, "CPrn03000400View", v)) {
            unread.push_back(band);
            continue;
        }
        // A band whose first base A reads zero prints no row.
        if (atof(v[LA]) == 0)
            continue;
        if (!early) {
            for (int i = 0; i < kLinesValues; ++i)
                sums[i] += atof(v[i]);
            ++rows;
        }
        const Band& printed = early ? kLinesBefore2005 : kLinesBands[band];
        if (!page.Write("<tr>" + Td(printed.text, 'L') + Td(printed.code, 'C') + LinesCells(v.data(), printed.rates)))
            return FALSE;
    }
    // Unlike the parts page, a single printed band already gets a total row here; before 2005 no
    // total is written.
    if (rows == 0)
        return TRUE;
    CString total[kLinesValues];
    for (int i = 0; i < kLinesValues; ++i)
        total[i] = (i == LE || i == LH || i == LK) ? Count(sums[i]) : Money(sums[i]);
    // Empty rates leave the rate columns of the total row blank.
    const char* const noRates[4] = {"", "", "", ""};
    return page.Write("<tr>" + Td("Итого", 'C') + Td("", 'C') + LinesCells(total, noRates));
}

} // namespace

const char* BandPageTitle(BandPage which)
{
    return which == BandPage::InsuranceParts ? "Перечислить СТР,НАК" : "Расчет строк 0300-0400";
}

BOOL WriteBandPage(PayrollPage& page, BandPage which, long year, const CString& months, const CString& monthNames)
{
    // Nothing is written when the page cannot be started.
    if (!page.Start())
        return FALSE;
    CString condition = months;
    // A condition written for paymar_NUz loses that prefix, so its columns resolve in the band
    // queries over paymar_per.
    condition.Replace("paymar_NUz.", "");
    const CString title = BandPageTitle(which);
    if (!page.Write("<table width=100%><tr><td><table width=100%><tr><td align=center><b><font size=6>" + title +
                    "</font><br><b>" + FormatText("за %s %ldг.", HtmlText(monthNames), year) +
                    "</b></td></tr></table><table border=1 cellpadding=0 cellspacing=0>"))
        return FALSE;
    std::vector<int> unread;
    const BOOL written = which == BandPage::InsuranceParts ? WriteParts(page, year, condition, unread)
                                                           : WriteLines(page, year, condition, unread);
    // The unread mark is set only after the table is closed, and a failed table leaves no mark.
    if (!written || !page.Write("</table>"))
        return FALSE;
    if (!unread.empty()) {
        const bool early = year < kFirstBandYear;
        page.MarkCut(which == BandPage::InsuranceParts
                         ? UnreadBands(unread, kPartsBands, kPartsBefore2005, early)
                         : UnreadBands(unread, kLinesBands, kLinesBefore2005, early));
    }
    // Returns the result of the closing write, so a page with unread bands still counts as
    // written.
    return page.Write("</td></tr></table>");
}

void ShowBandPage(BandPage which, long year, const CString& months, const CString& monthNames, int direct)
{
    CWaitCursor wait;
    PayrollPage page(11, BandPageTitle(which));
    // The page is shown only when writing succeeded; direct printing passes -2 instead of -1.
    if (WriteBandPage(page, which, year, months, monthNames))
        page.Show(BandPageTitle(which), direct ? -2 : -1, 1);
}

} // namespace npaymar
