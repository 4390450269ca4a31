#include "SoakChecker.h"

#include "SoakKinds.h"

#include <gridbase.h>
#include <ndbcore.h>

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <set>
#include <tuple>

namespace soak_invariant {
const char* const kSaved = "saved documents are stored whole";
const char* const kResaved = "re-saved documents hold their last version";
const char* const kDeleted = "deleted documents left nothing";
const char* const kRefused = "refused saves and deletes changed nothing";
const char* const kInterrupted = "saves cut by the server's death left the whole document or nothing";
const char* const kUncommitted = "no document that no client committed, none twice";
const char* const kHeaderPostings = "no header without its postings";
const char* const kPostingHeader = "no postings without their header";
const char* const kNumbers = "no number twice in a kind and year (numbers typed on purpose aside)";
const char* const kIds = "document ids unique";
const char* const kCounter = "the document counter above the highest id";
const char* const kStockLines = "no lines without their header";
const char* const kVersions = "no two saves of a document told written under one version";
const char* const kStock = "no stock below zero";
} // namespace soak_invariant

namespace {

using namespace soak_invariant;

CString ColumnText(_RecordsetPtr& row, const char* name)
{
    return SafeArayToString(row->GetCollect(name));
}

// A date as the servers give it as text (yyyy-mm-dd) in the clients' words (dd.mm.yyyy).
CString DayOf(const CString& text)
{
    const QDate day = QDate::fromString(text.ToQString().left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? CString(day.toString(QStringLiteral("dd.MM.yyyy"))) : text;
}

// One stored header row of a kind.
struct Header {
    const SoakKind* kind = nullptr;
    long realId = 0, id = 0;
    CString number, date, sum, tag;
    CString scope;  // what a warehouse document's number is unique within
    int branch = 0;
};

// A state a document may be in: absent, or stored as one version.
struct Version {
    bool present = false;
    CString number, date, sum, postings;
    CString lines;  // the rows beside the header (SoakOwnRows), of a kind that keeps them
    int branch = 0;
    long docId = 0;  // 0 while unknown
    // A save cut by the server's death may have committed under the next free number when the
    // proposed one was taken meanwhile, and its client never heard which: the number is then not
    // compared (no number twice is checked on its own).
    bool anyNumber = false;
};

enum class Category { Saved, Resaved, Deleted, Refused, Interrupted };

struct Expectation {
    const SoakKind* kind = nullptr;
    std::vector<Version> allowed{Version()};
    Category category = Category::Refused;
    std::set<long> docIds;  // every id the document ever carried
    bool typed = false;
};

Version VersionOf(const SoakEvent& e)
{
    Version v;
    v.present = true;
    v.number = e.number;
    v.date = e.date;
    v.sum = e.sum;
    v.postings = e.postings;
    v.lines = e.lines;
    v.branch = e.branch;
    v.docId = e.docId;
    v.anyNumber = e.outcome == SoakOutcome::Uncertain;
    return v;
}

// The order in which a document's events took effect: the first save, then
// by the version of the stored row each save's or delete's form loaded, at one
// version the committed one before those refused or cut (a save over a
// version another had raised is refused; a cut one may have been written or
// not), and one client's in the order of its log; a delete that may have
// been made last. Without forms (no versions) that is the log's order,
// committed before refused.
std::vector<const SoakEvent*> InEffectOrder(std::vector<std::pair<size_t, const SoakEvent*>> events)
{
    auto key = [](const std::pair<size_t, const SoakEvent*>& entry) {
        const SoakEvent& e = *entry.second;
        const int rank = e.op == SoakOp::New ? 0 : e.outcome == SoakOutcome::Committed ? 1 : 2;
        // A delete takes no version: a save after it finds no row and is
        // refused, so a delete that may have been made comes after every save.
        const int deleted = e.op == SoakOp::Delete && e.outcome != SoakOutcome::Refused ? 1 : 0;
        return std::make_tuple(e.op == SoakOp::New ? 0 : 1, deleted, e.loaded, rank, e.client, entry.first);
    };
    std::sort(events.begin(), events.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    std::vector<const SoakEvent*> ordered;
    for (const auto& entry : events)
        ordered.push_back(entry.second);
    return ordered;
}

std::map<CString, Expectation> Expectations(const std::vector<SoakEvent>& events)
{
    std::map<CString, std::vector<std::pair<size_t, const SoakEvent*>>> byTag;
    for (size_t n = 0; n < events.size(); ++n)
        byTag[events[n].tag].push_back({n, &events[n]});
    std::map<CString, Expectation> expected;
    for (const auto& [tag, list] : byTag) {
        Expectation& x = expected[tag];
        for (const SoakEvent* event : InEffectOrder(list)) {
            const SoakEvent& e = *event;
            x.kind = FindSoakKind(e.kind);
            x.typed = x.typed || e.typed;
            if (e.docId > 0)
                x.docIds.insert(e.docId);
            const bool saving = e.op != SoakOp::Delete;
            switch (e.outcome) {
            case SoakOutcome::Committed:
                x.allowed = {saving ? VersionOf(e) : Version()};
                x.category = e.op == SoakOp::New ? Category::Saved
                             : e.op == SoakOp::Resave ? Category::Resaved
                                                      : Category::Deleted;
                break;
            case SoakOutcome::Refused:
                // A save refused after a cut one leaves what the cut one left.
                if (x.allowed.size() == 1)
                    x.category = Category::Refused;
                break;
            case SoakOutcome::Uncertain:
                x.allowed.push_back(saving ? VersionOf(e) : Version());
                x.category = Category::Interrupted;
                break;
            }
        }
    }
    return expected;
}

// The postings of a ledger document, the lines of a warehouse one, as one text.
struct Stored {
    std::map<long, CString> postings;                      // by document id
    std::map<const SoakKind*, std::map<long, CString>> lines;  // by the header's real_id
    std::map<const SoakKind*, std::map<long, CString>> own;    // SoakOwnRows, by the header's real_id

    CString OwnOf(const Header* row) const
    {
        const auto kind = own.find(row->kind);
        if (kind == own.end())
            return CString();
        const auto found = kind->second.find(row->realId);
        return found == kind->second.end() ? CString() : found->second;
    }

    CString Of(const Header* row) const
    {
        const std::map<long, CString>* texts = &postings;
        if (row->kind->stock) {
            const auto kind = lines.find(row->kind);
            if (kind == lines.end())
                return CString();
            texts = &kind->second;
        }
        const auto found = texts->find(row->id);
        return found == texts->end() ? CString() : found->second;
    }
};

bool Matches(const Version& v, const Header* row, const Stored& stored)
{
    if (!v.present || !row)
        return !v.present && !row;
    return (v.docId == 0 || v.docId == row->id) && (v.anyNumber || v.number == row->number) && v.date == row->date
           && v.sum == SoakDecimal(row->sum, 2) && v.branch == row->branch && v.postings == stored.Of(row)
           && (!row->kind->own || v.lines == stored.OwnOf(row));
}

CString Describe(const Header* row, const Stored& stored)
{
    if (!row)
        return "absent";
    return FormatText("row %ld id %ld number %s date %s sum %s branch %d %s [%s]%s", row->realId, row->id,
                      row->number, row->date, row->sum, row->branch, row->kind->stock ? "lines" : "postings",
                      stored.Of(row), row->kind->own ? " rows [" + stored.OwnOf(row) + "]" : CString());
}

bool ReadHeaders(const SoakKind& kind, const CString& where, std::vector<Header>& rows)
{
    const char* const from = kind.rows ? kind.rows : kind.table;
    return ForEachRow(FormatText("select %s from %s %s", kind.headerColumns(), from, where),
                      [&](_RecordsetPtr& r) {
                          Header h;
                          h.kind = &kind;
                          h.realId = ColumnText(r, "real_id").ToQString().toLong();
                          h.id = ColumnText(r, "id").ToQString().toLong();
                          h.number = ColumnText(r, "number");
                          h.date = DayOf(ColumnText(r, "d"));
                          if (kind.stock)
                              h.scope = ColumnText(r, "scope");
                          h.sum = ColumnText(r, "s");
                          h.branch = ColumnText(r, "fil_id").ToQString().toInt();
                          h.tag = ColumnText(r, "tag");
                          rows.push_back(h);
                      })
           >= 0;
}

// A text column, "" for NULL.
CString Text(const CString& column)
{
    return SqlIfNull(column, "''");
}

// The account's four parts of a posting's side ("deb" or "kred") as one text.
CString Joined(const char* side)
{
    return SqlConcat({Text(FormatText("%s0", side)), Text(FormatText("%s1", side)), Text(FormatText("%s2", side)),
                      Text(FormatText("%s3", side))});
}

// The postings of the documents the run numbered, as one text per id.
bool ReadPostings(long afterId, std::map<long, CString>& texts)
{
    std::map<long, QStringList> lines;
    const long read = ForEachRow(
        FormatText("select id,npp,%s as debit,%s as d1,%s as d2,%s as d3,%s as credit,%s as k1,%s as k2,%s as k3,"
                   "%s as kol,%s as s,%s as note,%s as d,fil_id from ledmark_provodki where id>%ld order by id,npp",
                   Joined("deb"), Text("deb_sb1"), Text("deb_sb2"), Text("deb_sb3"), Joined("kred"),
                   Text("kred_sb1"), Text("kred_sb2"), Text("kred_sb3"), Text(SqlAsText("kol")), SqlAsText("s"),
                   Text("prim"), SqlAsText("d"), afterId),
        [&](_RecordsetPtr& r) {
            const CString debit[3] = {ColumnText(r, "d1"), ColumnText(r, "d2"), ColumnText(r, "d3")};
            const CString credit[3] = {ColumnText(r, "k1"), ColumnText(r, "k2"), ColumnText(r, "k3")};
            lines[ColumnText(r, "id").ToQString().toLong()]
                << SoakPostingText(ColumnText(r, "npp").ToQString().toInt(), ColumnText(r, "debit"), debit,
                                   ColumnText(r, "credit"), credit, ColumnText(r, "kol"), ColumnText(r, "s"), ColumnText(r, "note"),
                                   DayOf(ColumnText(r, "d")), ColumnText(r, "fil_id").ToQString().toInt())
                       .ToQString();
        });
    for (const auto& [id, list] : lines)
        texts[id] = CString(list.join(';'));
    return read >= 0;
}

// The lines of a warehouse kind's headers after `afterRealId`, as one text
// per header's real_id.
bool ReadStockLines(const SoakKind& kind, long afterRealId, std::map<long, CString>& texts)
{
    std::map<long, std::vector<std::pair<long, double>>> lines;
    const long read = ForEachRow(FormatText("select h.real_id,l.id,%s as kol from %s h join %s l on %s where h.real_id>%ld",
                                            SqlAsText("l.kol"), kind.table, kind.stock->lines, kind.stock->join,
                                            afterRealId),
                                 [&](_RecordsetPtr& r) {
                                     lines[ColumnText(r, "real_id").ToQString().toLong()].push_back(
                                         {ColumnText(r, "id").ToQString().toLong(),
                                          ColumnText(r, "kol").ToQString().toDouble()});
                                 });
    for (auto& [realId, list] : lines) {
        std::sort(list.begin(), list.end());
        QStringList parts;
        for (const auto& [material, quantity] : list)
            parts << QStringLiteral("%1:%2").arg(material).arg(quantity, 0, 'f', 3);
        texts[realId] = CString(parts.join(';'));
    }
    return read >= 0;
}

// The stocks: receipts less issues of a material in a department under a
// statement, over every date, by "department/statement/material"; those below
// zero in `shortStocks` with their quantity.
bool ReadStocks(int& count, std::map<CString, CString>& shortStocks)
{
    count = 0;
    const CString sql = FormatText(
        "select %s as stock,%s as quantity from (select prd,nv,id,kol as q from stovan_prx1 union all "
        "select prd,nv,id,-kol from stovan_rsx1) m group by prd,nv,id",
        SqlConcat({SqlAsText("prd"), "'/'", SqlAsText("nv"), "'/'", SqlAsText("id")}), SqlAsText("sum(q)"));
    return ForEachRow(sql, [&](_RecordsetPtr& r) {
               ++count;
               const CString quantity = ColumnText(r, "quantity");
               if (quantity.ToQString().toDouble() < 0)
                   shortStocks[ColumnText(r, "stock")] = quantity;
           })
           >= 0;
}

void Fail(SoakVerdict& v, const CString& detail)
{
    if (v.held)
        v.detail = detail;
    v.held = false;
}

} // namespace

bool ReadSoakBaseline(SoakBaseline& baseline)
{
    baseline = SoakBaseline();
    const CString counter = ExecuteString("select last_id from system_doc_counter where id=1");
    if (counter.IsEmpty())
        return false;
    baseline.counter = counter.ToQString().toLong();
    for (const SoakKind& kind : SoakKinds())
        baseline.lastRealId[kind.table] =
            (long)ExecuteCount(FormatText("select coalesce(max(real_id),0) from %s", kind.table));
    std::map<CString, CString> shortStocks;
    int stocks = 0;
    if (!ReadStocks(stocks, shortStocks))
        return false;
    for (const auto& entry : shortStocks)
        baseline.shortStocks.insert(entry.first);
    return true;
}

std::vector<SoakVerdict> CheckSoakRun(const std::vector<SoakEvent>& events, const SoakBaseline& baseline, int year)
{
    std::vector<SoakVerdict> verdicts;
    for (const char* name : {kSaved, kResaved, kDeleted, kRefused, kInterrupted, kUncommitted, kHeaderPostings,
                             kPostingHeader, kNumbers, kIds, kCounter, kStockLines, kStock, kVersions})
    {
        SoakVerdict v;
        v.name = name;
        verdicts.push_back(v);
    }
    auto verdict = [&](const char* name) -> SoakVerdict& {
        for (SoakVerdict& v : verdicts)
            if (v.name == name)
                return v;
        return verdicts.front();
    };

    std::vector<Header> runRows, yearRows, allRows;
    Stored stored;
    std::map<long, CString>& postings = stored.postings;
    bool read = ReadPostings(baseline.counter, postings);
    const CString inYear = FormatText("where d>='%d-01-01' and d<='%d-12-31'", year, year);
    for (const SoakKind& kind : SoakKinds()) {
        const auto base = baseline.lastRealId.find(kind.table);
        const long after = base == baseline.lastRealId.end() ? 0 : base->second;
        read = read && ReadHeaders(kind, FormatText("where real_id>%ld", after), runRows)
               && ReadHeaders(kind, inYear, yearRows) && ReadHeaders(kind, CString(), allRows);
        if (kind.stock)
            read = read && ReadStockLines(kind, after, stored.lines[&kind]);
        if (kind.own)
            read = read && kind.own->stored(after, stored.own[&kind]);
    }
    std::map<CString, CString> shortStocks;
    int stocks = 0;
    read = read && ReadStocks(stocks, shortStocks);
    if (!read) {
        for (SoakVerdict& v : verdicts)
            Fail(v, "the database could not be read");
        return verdicts;
    }

    // The documents of the clients, each against the states it may be in.
    const std::map<CString, Expectation> expected = Expectations(events);
    std::map<CString, std::vector<const Header*>> rowsByTag;
    for (const Header& h : runRows)
        rowsByTag[h.tag].push_back(&h);
    const std::map<Category, const char*> names = {{Category::Saved, kSaved},
                                                   {Category::Resaved, kResaved},
                                                   {Category::Deleted, kDeleted},
                                                   {Category::Refused, kRefused},
                                                   {Category::Interrupted, kInterrupted}};
    for (const auto& [tag, x] : expected) {
        SoakVerdict& v = verdict(names.at(x.category));
        ++v.checked;
        const auto found = rowsByTag.find(tag);
        const std::vector<const Header*> rows = found == rowsByTag.end() ? std::vector<const Header*>() : found->second;
        if (rows.size() > 1)
            continue;  // a document stored twice is the next invariant's
        const Header* row = rows.empty() ? nullptr : rows.front();
        bool whole = false;
        for (const Version& allowed : x.allowed)
            whole = whole || Matches(allowed, row, stored);
        if (!whole) {
            const Version& last = x.allowed.back();
            Fail(v, FormatText("%s: stored %s, logged %s", tag, Describe(row, stored),
                               last.present ? FormatText("number %s date %s sum %s branch %d [%s]%s", last.number,
                                                         last.date, last.sum, last.branch, last.postings,
                                                         x.kind && x.kind->own ? " rows [" + last.lines + "]"
                                                                               : CString())
                                            : CString("absent")));
        }
        // A ledger document that is gone leaves no postings under any id it
        // had (a warehouse one's lines are the next invariants').
        if (!row && x.kind && !x.kind->stock)
            for (long id : x.docIds)
                if (postings.count(id))
                    Fail(v, FormatText("%s: absent, yet postings of its id %ld remain", tag, id));
    }

    SoakVerdict& uncommitted = verdict(kUncommitted);
    for (const auto& [tag, rows] : rowsByTag) {
        ++uncommitted.checked;
        if (!expected.count(tag))
            Fail(uncommitted, FormatText("%s: row %ld, which no client logged", tag, rows.front()->realId));
        else if (rows.size() > 1)
            Fail(uncommitted, FormatText("%s: stored %d times", tag, (int)rows.size()));
    }

    SoakVerdict& headers = verdict(kHeaderPostings);
    for (const Header& h : runRows) {
        if (h.kind->stock || h.kind->unposted)
            continue;  // no postings
        if (h.kind->mayPostNothing) {
            // Stored with nothing to post when its save sent no postings.
            const auto x = expected.find(h.tag);
            bool sentNone = false;
            if (x != expected.end())
                for (const Version& v : x->second.allowed)
                    sentNone = sentNone || (v.present && v.postings.IsEmpty());
            if (sentNone)
                continue;
        }
        ++headers.checked;
        if (h.id <= 0 || !postings.count(h.id))
            Fail(headers, FormatText("%s: row %ld with id %ld has no postings", h.tag, h.realId, h.id));
    }

    SoakVerdict& orphans = verdict(kPostingHeader);
    std::set<long> headerIds;
    for (const Header& h : allRows)
        if (!h.kind->stock)
            headerIds.insert(h.id);
    for (const auto& [id, text] : postings) {
        ++orphans.checked;
        if (!headerIds.count(id))
            Fail(orphans, FormatText("postings of id %ld have no header: %s", id, text));
    }

    // Kinds that share their numbers (a transfer and the manual operations)
    // are counted as one; a warehouse document's number is unique within its
    // day, department and statement, or department and month.
    SoakVerdict& numbers = verdict(kNumbers);
    std::map<std::pair<CString, CString>, std::vector<const Header*>> byNumber;
    for (const Header& h : yearRows) {
        const auto x = expected.find(h.tag);
        if (x == expected.end() || !x->second.typed)
            byNumber[{CString(h.kind->numbers ? h.kind->numbers : h.kind->name),
                      h.scope.IsEmpty() ? h.number : h.scope + " " + h.number}]
                .push_back(&h);
    }
    for (const auto& [key, rows] : byNumber) {
        ++numbers.checked;
        if (rows.size() > 1)
            Fail(numbers, FormatText("%s number %s: %s and %s", key.first, key.second, rows[0]->tag, rows[1]->tag));
    }

    SoakVerdict& ids = verdict(kIds);
    std::map<long, const Header*> byId;
    long highest = postings.empty() ? 0 : postings.rbegin()->first;
    for (const Header& h : allRows) {
        if (h.id <= 0 || h.kind->stock)
            continue;
        ++ids.checked;
        highest = std::max(highest, h.id);
        const auto [at, fresh] = byId.emplace(h.id, &h);
        if (!fresh)
            Fail(ids, FormatText("id %ld: %s and %s", h.id, at->second->tag, h.tag));
    }

    SoakVerdict& counter = verdict(kCounter);
    counter.checked = 1;
    const long last = ExecuteString("select last_id from system_doc_counter where id=1").ToQString().toLong();
    if (last < highest)
        Fail(counter, FormatText("the counter stands at %ld, the highest id is %ld", last, highest));

    // Every line belongs to a stored header: a lost header or a deleted
    // document's lines left behind fail here.
    SoakVerdict& lines = verdict(kStockLines);
    for (const SoakKind& kind : SoakKinds()) {
        const char* const table = kind.stock ? kind.stock->lines : kind.own ? kind.own->lines : nullptr;
        const char* const join = kind.stock ? kind.stock->join : kind.own ? kind.own->join : nullptr;
        if (!table || !join)
            continue;
        ++lines.checked;
        const long long orphans = ExecuteCount(FormatText(
            "select count(*) from %s l where not exists (select 1 from %s h where %s)", table, kind.table, join));
        if (orphans != 0)
            Fail(lines, orphans < 0 ? CString("the lines could not be read")
                                    : FormatText("%s: %lld lines without their header", kind.name, orphans));
    }

    // No issue took a stock below zero: not the balance of receipts and
    // issues now, nor the stock an issue's line left as its save counted it.
    SoakVerdict& stock = verdict(kStock);
    stock.checked = stocks;
    for (const auto& [key, quantity] : shortStocks)
        if (!baseline.shortStocks.count(key))
            Fail(stock, FormatText("stock %s stands at %s", key, quantity));
    for (const SoakKind& kind : SoakKinds()) {
        if (!kind.stock || !kind.stock->issue)
            continue;
        const auto base = baseline.lastRealId.find(kind.table);
        const long after = base == baseline.lastRealId.end() ? 0 : base->second;
        const long issues = ForEachRow(
            FormatText("select h.real_id,%s as ost from %s h join %s l on %s where h.real_id>%ld and l.ost<0",
                       SqlAsText("l.ost"), kind.table, kind.stock->lines, kind.stock->join, after),
            [&](_RecordsetPtr& r) {
                Fail(stock, FormatText("%s row %s: a line left the stock at %s", kind.name, ColumnText(r, "real_id"),
                                       ColumnText(r, "ost")));
            });
        if (issues < 0)
            Fail(stock, "the issues' lines could not be read");
    }

    // Two clerks on one version: one is refused. Two saves told "written"
    // under the same version is a lost update, whichever of them is stored.
    SoakVerdict& versions = verdict(kVersions);
    std::map<std::pair<CString, long>, const SoakEvent*> written;
    for (const SoakEvent& e : events) {
        if (e.outcome != SoakOutcome::Committed || e.op != SoakOp::Resave || e.written <= 0)
            continue;
        ++versions.checked;
        const auto [at, fresh] = written.emplace(std::make_pair(e.tag, e.written), &e);
        if (!fresh)
            Fail(versions, FormatText("%s: version %ld told written to client %d and to client %d", e.tag, e.written,
                                      at->second->client, e.client));
    }
    return verdicts;
}

int PrintSoakVerdicts(const std::vector<SoakVerdict>& verdicts, std::FILE* out)
{
    int failed = 0;
    for (const SoakVerdict& v : verdicts) {
        failed += v.held ? 0 : 1;
        std::fprintf(out, "%-6s %s (%d checked)%s%s\n", v.held ? "held" : "FAILED", (LPCTSTR)v.name, v.checked,
                     v.held ? "" : ": ", (LPCTSTR)v.detail);
    }
    std::fprintf(out, "%d passed, %d failed\n", int(verdicts.size()) - failed, failed);
    return failed;
}

void PrintSoakCounts(const std::vector<SoakEvent>& events, std::FILE* out)
{
    struct Counts {
        int fresh = 0, resaved = 0, deleted = 0, refused = 0, cut = 0;
    };
    std::map<CString, Counts> kinds;
    int shared[3] = {0, 0, 0}, sharedDeletes[3] = {0, 0, 0}, versionRefusals = 0, again = 0;
    std::map<CString, int> cutTags;
    for (const SoakEvent& e : events) {
        Counts& c = kinds[e.kind];
        const int outcome = int(e.outcome);
        if (e.outcome == SoakOutcome::Refused)
            ++c.refused;
        else if (e.outcome == SoakOutcome::Uncertain)
            ++c.cut;
        else
            ++(e.op == SoakOp::New ? c.fresh : e.op == SoakOp::Resave ? c.resaved : c.deleted);
        if (e.owner > 0 && e.owner != e.client && e.op != SoakOp::New)
            ++(e.op == SoakOp::Delete ? sharedDeletes : shared)[outcome];
        if (e.reason.Find("изменен другим пользователем") >= 0)
            ++versionRefusals;
        // A re-save logged right after a cut one of the same client and document is its save again.
        if (e.op == SoakOp::Resave && cutTags[e.tag] == e.client)
            ++again;
        cutTags[e.tag] = e.outcome == SoakOutcome::Uncertain && e.op == SoakOp::Resave ? e.client : 0;
    }
    std::fprintf(out,
                 "save_soak: shared documents: %d re-saves (%d committed, %d refused, %d cut), %d deletes (%d "
                 "committed, %d refused, %d cut); %d refused as changed by another user; %d saved again after a "
                 "cut re-save\n",
                 shared[0] + shared[1] + shared[2], shared[0], shared[1], shared[2],
                 sharedDeletes[0] + sharedDeletes[1] + sharedDeletes[2], sharedDeletes[0], sharedDeletes[1],
                 sharedDeletes[2], versionRefusals, again);
    std::fprintf(out, "save_soak: %zu kinds:", kinds.size());
    for (const auto& [name, c] : kinds)
        std::fprintf(out, " %s %d/%d/%d/%d/%d", (LPCTSTR)name, c.fresh, c.resaved, c.deleted, c.refused, c.cut);
    std::fprintf(out, " (new/re-saved/deleted/refused/cut)\n");
}
