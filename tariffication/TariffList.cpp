/*
 * Builds the HTML tariffication list for one statement and form. It produces a title block and a
 * column head that repeats on every sheet, then employees grouped by category and within it by
 * department, with a total row after each level, a grand total and the commission's signature
 * lines. BuildTariffList picks the column set from the request's variant and type, then a Builder
 * walks the levels: Build lists categories, Category lists departments, and Department reads
 * assignment rows and computes each row's figures. Totals climb from department to category to
 * list through Add, and the list's T sum becomes page.total. Every SQL text run is kept for
 * page.statements, and a failing query or script throws ScriptFailed, which ends the page with
 * false.
 */
#include "TariffList.h"

#include "CVenz.h"
#include "StaffNumbers.h"
#include "TariffFigures.h"
#include "TariffListColumns.h"
#include "TariffRows.h"
#include "gridbase.h"
#include "ncalcset.h"
#include "ndbcore.h"

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>


namespace nvenzol {

namespace {

using C = TariffCell;

// The assignments of the list: order kind 1, of the statement's positions,
// under the form, begun by D1 and not ended before D2.
CString Scope(const TariffListRequest& r, const CString& d1, const CString& d2)
{
    // The dates must already be database literals (Build converts them with ChangeDateUS0). The
    // clause goes into the where of every query, so categories, departments and rows all share one
    // scope.
    return FormatText("vf=%d and d1<=%s and (d2 is null or d2>=%s) and ssv1.nv=%d and kpr=1", r.vf, d1, d2, r.nv);
}

// Gives the column's value as text through SafeArayToString; the codes and names are copied out
// this way before the recordset is released.
CString Field(_RecordsetPtr& rows, const char* name)
{
    return SafeArayToString(rows->GetCollect(name));
}

// The numeric figure behind a cell, used for the sums and as the default text. St gives 0 here
// because the staff rate is summed from the input into Totals::st instead. T and TTwo both read
// f.T, and any cell without a figure gives 0.
double Value(C cell, const TariffFigures& f)
{
    switch (cell) {
    case C::St: return 0;
    case C::O: return f.O;
    case C::H: return f.H;
    case C::IO: return f.IO;
    case C::S: return f.S;
    case C::ZR: return f.ZR;
    case C::ZV: return f.ZV;
    case C::P: return f.P;
    case C::T: case C::TTwo: return f.T;
    case C::KAT: return f.KAT;
    case C::UCH: return f.UCH;
    case C::ZVN: return f.ZVN;
    case C::OP: return f.OP;
    case C::DP: return f.DP;
    default: return 0;
    }
}

// Codes and names come from the input row, and computed figures come from f. Counts are printed
// with no decimals through Number, and the listed rates through ftoa2. Tab joins tn and npp with a
// dot, so tn 12 and npp 1 print as "12.1". Reduction, RuralPct and Rural print zero, Note is
// empty, and any other cell falls back to ftoa of Value.
CString CellText(C cell, const TariffInput& in, const TariffFigures& f)
{
    switch (cell) {
    case C::Tab: return in.tn + "." + in.npp;
    case C::Fio: return in.fio;
    case C::Idol: return in.idol;
    case C::Raz: return in.raz;
    case C::Raz1: return in.raz1;
    case C::Raz2: return in.raz2;
    case C::Raz3: return in.raz3;
    case C::Ktgr: return in.ktgr;
    case C::DateKat: return in.dateKat;
    case C::NoKat: return in.noKat;
    case C::Stext: return f.Stext;
    case C::G: return ::Number(double(f.G), 0);
    case C::Reduction: return ::Number(0.0, 0);
    case C::PrRab: return ::Number(in.prRab, 0);
    case C::PlusKat: return ::Number(in.plusKat, 0);
    case C::PlusUchSt: return ::Number(in.plusUchSt, 0);
    case C::PlusZv: return ::Number(in.plusZv, 0);
    case C::PlusOpas: return ::Number(in.plusOpas, 0);
    case C::PlusDopl: return ::Number(in.plusDopl, 0);
    case C::K: return ftoa2(f.K);
    case C::St: return ftoa2(in.st);
    case C::Vr: return ftoa2(in.vr);
    case C::Spct: return ftoa2(f.Spct);
    case C::ZasRAB: return ftoa2(in.zasRAB);
    case C::Zv: return ftoa2(f.zv);
    case C::Premiya: return ftoa2(in.premiya);
    case C::TTwo: return ftoa2(f.T);
    case C::BTwo: return ftoa2(f.B);
    case C::B: return ftoa(f.B);
    case C::RuralPct: return ftoa2(0);
    case C::Rural: return ftoa(0);
    case C::Note: return CString();
    default: return ftoa(Value(cell, f));
    }
}

// The sums of a department, a category or the list, by cell.
struct Totals {
    // Keyed by cell. A cell that never received a figure is absent, and the total row prints it as
    // 0.
    std::map<C, double> sums;
    // The staff rate is kept apart from sums because Value gives 0 for St.
    double st = 0;
    // Adds one employee: each summed cell shown in the set, except St, gains its figure, and st
    // gains the input's rate.
    void Add(const TariffColumnSet& set, const TariffInput& in, const TariffFigures& f)
    {
        for (const TariffGroup& group : set.groups)
            for (C cell : group.cells)
                if (Summed(cell) && cell != C::St)
                    sums[cell] += Value(cell, f);
        st += in.st;
    }
    // Merges a lower level's totals into this one, cell by cell.
    void Add(const Totals& other)
    {
        for (const auto& [cell, sum] : other.sums)
            sums[cell] += sum;
        st += other.st;
    }
    // Sum of the T and TTwo entries, each 0 when absent. The callers use it to decide whether a
    // total row is drawn, and Build uses it as the page total.
    double T() const
    {
        const auto t = sums.find(C::T), two = sums.find(C::TTwo);
        return (t == sums.end() ? 0 : t->second) + (two == sums.end() ? 0 : two->second);
    }
};

// Up to thirty columns share a landscape sheet: the list is set in smaller
// type, and no cell breaks inside a word or a number. Captions break where
// their own line breaks stand, names and positions between their words
// (a surname over its initials) and after a position's hyphen.
CString Head(const TariffColumnSet& set)
{
    // The rows of heads and column numbers come again on every sheet: in its
    // letters of 6 pt the list is drawn no smaller to end on one sheet.
    CString html = "<tr><td><br><table cellpadding=1 cellspacing=0 border=1 width=100% style=\"font-size:6pt\"><thead><tr>";
    // Second-row captions of the grouped columns, emitted after the first head row so they fall
    // under their group's colspan.
    CString subs;
    for (const TariffGroup& group : set.groups) {
        // A group without sub-captions spans both head rows with its caption.
        if (group.subs.empty()) {
            html += FormatText("<td align=center rowspan=2 style=\"white-space:nowrap\"><b>%s</b></td>", group.caption);
            continue;
        }
        html += FormatText("<td align=center colspan=%d style=\"white-space:nowrap\"><b>%s</b></td>",
                           int(group.subs.size()), group.caption);
        for (const char* sub : group.subs)
            subs += FormatText("<td align=center style=\"white-space:nowrap\"><b>%s</b></td>", sub);
    }
    // Closes the caption row, adds the sub-caption row and opens the row of column numbers.
    html += "</tr><tr>" + subs + "</tr><tr>";
    const int columns = ColumnCount(set);
    for (int i = 0; i < columns; ++i) {
        // When set.numbering is not empty it is indexed for every column, so it needs at least
        // ColumnCount(set) entries.
        const CString number = set.numbering.empty() ? FormatText("%d", i + 1) : CString(set.numbering[i].c_str());
        html += "<td align=center style=\"white-space:nowrap\">" + number + "</td>";
    }
    // Only thead is closed here: the body rows go into the same table, which Build closes after
    // the grand total.
    return html + "</tr></thead>";
}

CString Row(const TariffColumnSet& set, const TariffInput& in, const TariffFigures& f)
{
    CString html = "<tr height=20>";
    for (const TariffGroup& group : set.groups)
        for (C cell : group.cells) {
            // Note gets no cell inside the loop; the single blank cell added after the loop ends
            // the row.
            if (cell == C::Note)
                continue;
            CString text = CellText(cell, in, f);
            // Names and positions are left-aligned, and each space becomes a line break, so a
            // surname and its two initials take three lines. In a position, "A-B" also becomes
            // "A-<br>B".
            if (cell == C::Fio || cell == C::Idol) {
                text.Trim();
                text.Replace(" ", "<br>");
                if (cell == C::Idol)
                    text.Replace("-", "-<br>");
                html += "<td style=\"white-space:nowrap\">" + text + "</td>";
            }
            else
                html += "<td align=right style=\"white-space:nowrap\">" + text + "</td>";
        }
    return html + "<td>&nbsp;</td></tr>";
}

CString TotalRow(const TariffColumnSet& set, const CString& label, const Totals& totals)
{
    // The label cell covers the first set.labelSpan columns.
    CString html = FormatText("<tr height=20><td colspan=%d><b>&nbsp;%s</b></td>", set.labelSpan, label);
    // St prints the summed rate with ftoa2; any other cell prints its sum with ftoa, or 0 when
    // absent.
    auto sum = [&totals](C cell) {
        if (cell == C::St)
            return ftoa2(totals.st);
        const auto found = totals.sums.find(cell);
        return ftoa(found == totals.sums.end() ? 0 : found->second);
    };
    // Counts the columns walked so far. A group that lies wholly within the label span emits
    // nothing; for example, with labelSpan 3 and group widths 2, 1, 2, the first two groups reach
    // position 3 and are covered, and only the third emits cells.
    int position = 0;
    for (const TariffGroup& group : set.groups) {
        const int width = int(group.cells.size());
        if (position + width <= set.labelSpan) {
            position += width;
            continue;
        }
        position += width;
        // A merged group shows one cell across its whole width, holding the sum of its last cell.
        if (group.mergedTotal) {
            html += FormatText("<td align=right colspan=%d style=\"white-space:nowrap\"><b>%s</b></td>", width,
                               sum(group.cells.back()));
            continue;
        }
        for (C cell : group.cells)
            html += Summed(cell) ? "<td align=right style=\"white-space:nowrap\"><b>" + sum(cell) + "</b></td>"
                                 : CString("<td>&nbsp;</td>");
    }
    return html + "</tr>";
}

// One signature line per member number, showing the member's position name (looked up in ssv
// through the number's dol) and the full name.
CString Commission(const TariffListRequest& r)
{
    CString html = "<tr><td><table> <tr height=30 valign=center><td colspan=3>Члены Тарификационной комиссии:</td>"
                   "<td colspan=3>&nbsp;</td><td>&nbsp;</td></tr>";
    for (const CString& number : r.members)
        html += FormatText("<tr height=25><td colspan=3>%s</td><td colspan=3>&nbsp;____________&nbsp;&nbsp;&nbsp;"
                           "&nbsp;</td><td colspan=7>%s</td></tr>",
                           GetFromSPR("ssv", GetTN(number, "dol"), nullptr), GetFio(number));
    // Closes the commission table and the outer layout table opened in Build's title.
    return html + "</table></td></tr></td></tr></table>";
}

// Thrown when the script could not answer: the list stops, nothing is shown.
struct ScriptFailed : std::runtime_error {
    ScriptFailed() : std::runtime_error("script") {}
};

// One instance builds one page. Its members carry the converted dates, the tariff context, the
// growing HTML and the executed SQL across the Build, Category and Department calls.
class Builder {
public:
    Builder(const TariffListRequest& r, const TariffColumnSet& set) : m_r(r), m_set(set) {}

    bool Build(TariffListPage& page);

private:
    void Category(const CString& kat, const CString& ikat, Totals& list);
    void Department(const CString& kat, const CString& prd, const CString& label, Totals& category);

    // Held by reference: the request and column set must outlive the Builder, as they do inside
    // BuildTariffList.
    const TariffListRequest& m_r;
    const TariffColumnSet& m_set;
    // Opened by Build and passed to the figure functions for every row.
    TariffContext m_list;
    CString m_d1, m_d2, m_html;
    // Each SQL text is appended in the order it is opened and is copied to page.statements only
    // when Build succeeds.
    std::vector<CString> m_statements;

    // The text is recorded before it runs. A null recordset throws ScriptFailed, which unwinds to
    // BuildTariffList.
    _RecordsetPtr Open(const CString& sql)
    {
        m_statements.push_back(sql);
        // A failure of the query is reported by the layer; the page stops there.
        _RecordsetPtr rows = ExecuteRows(sql);
        if (!rows)
            throw ScriptFailed();
        return rows;
    }
};

bool Builder::Build(TariffListPage& page)
{
    // If the tariff context cannot be opened for the period, nothing is built and the page stays
    // as reset.
    if (!OpenTariffContext(m_r.d1, m_r.d2, m_list))
        return false;
    m_d1 = ChangeDateUS0(m_r.d1, 0);
    m_d2 = ChangeDateUS0(m_r.d2, 0);

    const CString form = GetFromSPR("spr_venz_vf", FormatText("%d", m_r.vf), nullptr);
    const CString statement = GetFromSPR("nv", FormatText("%d", m_r.nv), nullptr);
    // The doubled percent signs produce literal "%" in the widths. The "as at" date is shown in
    // the request's own form, not the converted one.
    m_html = FormatText(
        "<table cellpadding=0 cellspacing=0 border=0 width=100%%> <tr><td><table width=100%%><tr><td align=center "
        "colspan=12 valign=top><b><font size=5>Тарификационный список работников</font></b>&nbsp;&nbsp;&nbsp;"
        "<b>ведомость</b>: %s</td><td colspan=6>Утверждаю<br>%s _____________ %s<br><br><i>%s</i></td></tr><tr><td "
        "valign=top align=center colspan=12><b>По состоянию на</b>: %s</td><td align=right colspan=6 "
        "valign=bottom><b>Форма № %d</b></td></tr></table></td></tr>",
        statement, GetConstant("ORG_RUK_DOL", 0), GetConstant("ORG_RUK", 1), form, m_r.d1, m_r.tp);
    m_html += Head(m_set);

    Totals list;
    // Categories are read fully into a vector first, so the recordset is released before the
    // nested queries of Category and Department open.
    std::vector<std::pair<CString, CString>> categories;
    {
        // Orders null categories first; Category then skips a NULL code.
        _RecordsetPtr rows = Open(FormatText("select distinct perso_tn_nip.kat,spr_paymar_kat.name as ikat from perso_tn_nip left "
                               "join ssv on ssv.id=perso_tn_nip.dol right join ssv1 on ssv1.id=ssv.id left join "
                               "spr_paymar_kat on spr_paymar_kat.id=perso_tn_nip.kat where %s group by "
                               "perso_tn_nip.kat,spr_paymar_kat.name order by %s",
                               Scope(m_r, m_d1, m_d2), (LPCTSTR)SqlNullsFirst("perso_tn_nip.kat")));
        for (; !rows->GetadoEOF(); rows->MoveNext())
            categories.emplace_back(Field(rows, "kat"), Field(rows, "ikat"));
    }
    for (const auto& [kat, ikat] : categories)
        Category(kat, ikat, list);
    m_html += TotalRow(m_set, "ВСЕГО ПО СПИСКУ", list);
    m_html += "</table></td></tr>";
    m_html += Commission(m_r);
    page.html = m_html;
    // The page total is the list's T, which includes categories that drew no total row.
    page.total = list.T();
    page.statements = m_statements;
    return true;
}

void Builder::Category(const CString& kat, const CString& ikat, Totals& list)
{
    CString checked;
    // CodeLiteral turns the code into a SQL literal. A code it rejects, or one that becomes NULL,
    // adds no heading, no rows and nothing to the list.
    if (!CodeLiteral(kat, checked) || checked == "NULL")
        return;
    const int columns = ColumnCount(m_set);
    CString upper = ikat;
    upper.MakeUpper();
    // The category heading is upper-cased and spans every column.
    m_html += FormatText("<tr height=20><td align=center colspan=%d>&nbsp;%s&nbsp;</td></tr>", columns, upper);
    std::vector<std::pair<CString, CString>> departments;
    {
        _RecordsetPtr rows = Open(FormatText("select distinct perso_tn_nip.prd,spr_prd.name as iprd,spr_prd.Real_npp from "
                               "perso_tn_nip left join ssv on ssv.id=perso_tn_nip.dol right join ssv1 on "
                               "ssv1.id=ssv.id left join spr_prd on spr_prd.id=perso_tn_nip.prd where %s and "
                               "perso_tn_nip.kat=%s group by perso_tn_nip.prd,spr_prd.name,spr_prd.Real_npp "
                               "order by spr_prd.Real_npp",
                               Scope(m_r, m_d1, m_d2), checked));
        for (; !rows->GetadoEOF(); rows->MoveNext())
            departments.emplace_back(Field(rows, "prd"), Field(rows, "iprd"));
    }
    Totals category;
    for (const auto& [prd, iprd] : departments) {
        // Each department heading, and its total row, names the department followed by the
        // category.
        const CString label = iprd + " " + ikat;
        m_html += FormatText("<tr height=20><td align=center colspan=%d>&nbsp;%s&nbsp;</td></tr>", columns, label);
        // The already-checked category literal is passed on, so Department splices it without
        // checking it again.
        Department(checked, prd, label, category);
    }
    // A category with zero T gets no total row but is still added to the list.
    if (category.T() != 0)
        m_html += TotalRow(m_set, "Итого " + ikat, category);
    list.Add(category);
}

void Builder::Department(const CString& kat, const CString& prd, const CString& label, Totals& category)
{
    CString checked;
    if (!CodeLiteral(prd, checked) || checked == "NULL")
        return;
    // The request chooses between the full and the short name expression for the fio column.
    const CString fio = m_r.fioFull ? GL_SqlFio() : GL_SqlFioShort();
    // Only the new variant selects the salary group's rate and joins its table; the classic query
    // selects neither.
    const CString group = m_r.newVariant ? ",spr_venz_gr.s as OklGr" : "";
    const CString groupJoin = m_r.newVariant ? "left join spr_venz_gr on spr_venz_gr.id=ssv.gr " : "";
    // "du is null or du>d2" leaves out rows whose du falls on or before the period's end.
    const CString sql = FormatText(
        "select uch_vred,kof,uch,ssv.kat as ktgr,vr,nsr,nsr_u,du,tn.dnbs,tn.dnbs_u,perso_tn_nip.*,%s as fio,ssv.name "
        "as idol,raz,ssv1.s as kontr%s from perso_tn_nip left join ssv on ssv.id=perso_tn_nip.dol %sright join ssv1 "
        "on ssv1.id=ssv.id left join spr_venz_vf on spr_venz_vf.id=perso_tn_nip.vf left join tn on "
        "tn.tn=perso_tn_nip.tn where perso_tn_nip.kat=%s and (du is null or du>%s) and %s and perso_tn_nip.prd=%s "
        "order by perso_tn_nip.tn",
        fio, group, groupJoin, kat, m_d2, Scope(m_r, m_d1, m_d2), checked);
    std::vector<TariffInput> inputs;
    {
        _RecordsetPtr rows = Open(sql);
        const RowReader reader(rows);
        // All rows are read into inputs before any figure is computed, so no recordset stays open
        // while the figure scripts run.
        for (; !rows->GetadoEOF(); rows->MoveNext())
            inputs.push_back(ReadRow(reader, m_r.newVariant));
    }
    Totals department;
    for (const TariffInput& in : inputs) {
        TariffFigures f;
        // The new variant's figures cannot fail here. In the classic variant, a failing row throws
        // ScriptFailed and drops the whole list, not only this row.
        if (m_r.newVariant)
            f = NewFigures(in, m_list);
        else if (!ClassicFigures(in, m_list, f))
            throw ScriptFailed();
        department.Add(m_set, in, f);
        m_html += Row(m_set, in, f);
    }
    // Same rule as the category: a zero T draws no department total, yet the sums still climb.
    if (department.T() != 0)
        m_html += TotalRow(m_set, "Итого " + label, department);
    category.Add(department);
}

} // namespace

bool BuildTariffList(const TariffListRequest& request, TariffListPage& page)
{
    // The wait cursor lasts until the function returns.
    CWaitCursor wait;
    // The page is reset first, so every failure path returns an empty page.
    page = TariffListPage();
    // An unknown form type gives no column set: the user is told, and nothing is queried.
    const TariffColumnSet* set = request.newVariant ? NewColumns(request.tp) : ClassicColumns(request.tp);
    if (!set) {
        AfxMessageBox("Неверный тип формы");
        return false;
    }
    // ScriptFailed returns quietly, since the failure was already reported by the layer or script.
    // A COM error from the recordsets is passed to ReportDBError, and anything else gets a message
    // box.
    try {
        Builder builder(request, *set);
        return builder.Build(page);
    } catch (const ScriptFailed&) {
        return false;
    } catch (const _com_error& e) {
        ReportDBError(e, 1, nullptr);
        return false;
    } catch (...) {
        AfxMessageBox("*** Unhandled Exception from CPrnJurnalBolView ***");
        return false;
    }
}

} // namespace nvenzol
