/*
 * Holds a waybill between its stored header row and the postings it makes. Load fills the fields
 * from the header table of the record's kind, and the posted flag follows from whether a document
 * id was stored. A caller fills `lines` and then calls MakePostings, which rebuilds `postings` and
 * `total`. The header SQL writes that total, and WritePostings or MakePostingStatements send those
 * postings, so MakePostings has to run before any of them. OsNaklLines reads the stored grid text
 * back into lines of the same shape OsNaklLineOf gives.
 */
#include "COsNaklRecord.h"

#include "AccountDimensionRows.h"
#include "LineCells.h"
#include "StoredHeader.h"
#include "appcore.h"
#include "gridbase.h"
#include "ledmark.h"
#include "ndbcore.h"

#include <QStringList>

#include <algorithm>

namespace nledmark {

namespace {

// Each kind gives, in order, the header table, the items book, the profile keys for the last debit
// and credit accounts, and the materials flag.
const OsNaklKind kAssets{"ledmark_os_nakl", "spr_osn_sr", "ledmark_os_nakl_deb", "ledmark_os_nakl_kred", false};
const OsNaklKind kMaterials{"ledmark_mat_nakl", "spr_stovan_mat", "ledmark_mat_nakl_deb", "ledmark_mat_nakl_kred",
                            true};

// The id a waybill without postings keeps in `id`.
constexpr long kUnposted = -1;

// The text of a formatted number negated: "0" for a zero, else its sign
// taken off or put on. A formatted number is zero exactly when none of its
// digits is: it is told so without reading it again as a number.
CString Negated(const CString& number)
{
    static const CString zero("0");
    const QString& text = number.ToQString();
    // Only the digits 1 to 9 make a value non-zero, so "0.00" and "-0.00" both give "0"; "12.50"
    // gives "-12.50" and "-3" gives "3".
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        return zero;
    if (text.startsWith(u'-'))
        return number.Mid(1);
    QString negated;
    negated.reserve(text.size() + 1);
    negated += u'-';
    negated += text;
    return CString(negated);
}

} // namespace

const OsNaklKind& OsNaklKindOf(int mode)
{
    // Mode 0 selects the assets kind; every other value, negatives included, selects the materials
    // kind.
    return mode == 0 ? kAssets : kMaterials;
}

int ItemDimension(const CString& account, const char* items)
{
    // Dimensions are tried in the order 1, 2, 3, and the first whose book's table is `items` wins;
    // a book of 0 means that dimension has none. Returning 0 makes PlaceItemAt copy the values
    // untouched.
    for (int k = 1; k <= 3; ++k) {
        const int book = ChartDimensionBook(account, k);
        if (book != 0 && I_GetSprTableName(book) == items)
            return k;
    }
    return 0;
}

void PlaceItem(const CString& account, const char* items, const CString values[3], const CString& item,
               CString placed[3])
{
    PlaceItemAt(ItemDimension(account, items), values, item, placed);
}

void PlaceItemAt(int k, const CString values[3], const CString& item, CString placed[3])
{
    // `k` is 1-based: with k = 2, placed is {values[0], item, values[2]}; with k = 0, or any k
    // above 3, all three values are copied.
    for (int i = 0; i < 3; ++i)
        placed[i] = i + 1 == k ? item : values[i];
}

OsNaklLine OsNaklLineOf(std::array<CString, kOsNaklColumns> cells)
{
    // The cells come by value, so trimming them leaves the caller's copy as it was.
    for (CString& cell : cells)
        cell.Trim();
    OsNaklLine line;
    line.item = std::move(cells[ON_ITEM]);
    line.name = std::move(cells[ON_NAME]);
    line.asked = CellDecimal(cells[ON_ASKED]);
    line.released = CellDecimal(cells[ON_RELEASED]);
    line.price = CellDecimal(cells[ON_PRICE]);
    line.sum = CellDecimal(cells[ON_SUM]);
    return line;
}

std::vector<OsNaklLine> OsNaklLines(const CString& grid)
{
    std::vector<OsNaklLine> lines;
    const QString all = grid.ToQString();
    // Splitting an empty text would still give one empty row, hence the early return.
    if (all.isEmpty())
        return lines;
    for (const QString& row : all.split(GetDelimiter().ToQString())) {
        // A row with fewer cells than columns gets empty texts for the rest, since
        // QStringList::value returns an empty string past the end; extra cells are ignored.
        const QStringList cells = row.split(GetDelimiter0().ToQString());
        std::array<CString, kOsNaklColumns> texts;
        for (int c = 0; c < kOsNaklColumns; ++c)
            texts[size_t(c)] = CString(cells.value(c));
        lines.push_back(OsNaklLineOf(std::move(texts)));
    }
    return lines;
}

BOOL COsNaklRecord::Load(long realId)
{
    CStoredHeader row;
    const CString columns = "fil_id,id,d,kbk_deb,kbk_kred," + SqlAsText("number")
        + " as number,prim,grid,icn,deb,sb1_deb,sb2_deb,sb3_deb,kred,sb1_kred,sb2_kred,sb3_kred";
    if (!row.Read(HeaderTable(), realId, columns))
        return FALSE;
    // Int falls back to 1 for the branch and to kUnposted for the id. A stored -1 is what marks an
    // unposted waybill, so `posted` follows from the id.
    branch = row.Int("fil_id", 1);
    storedId = row.Int("id", kUnposted);
    posted = storedId != kUnposted;
    date = row["d"];
    kbkDebit = row["kbk_deb"];
    kbkCredit = row["kbk_kred"];
    number = row["number"];
    prim = row["prim"];
    grid = row["grid"];
    icn = row["icn"];
    debit = row["deb"];
    credit = row["kred"];
    for (int k = 0; k < 3; ++k) {
        debitSb[k] = row[FormatText("sb%d_deb", k + 1)];
        creditSb[k] = row[FormatText("sb%d_kred", k + 1)];
    }
    return TRUE;
}

// The recipient's account takes each line on against the technical account
// of its source; the sender's account gives it up with the same amounts
// negated, each side with its own analytic values and KBK, so the sender's
// stock falls as the recipient's grows.
void COsNaklRecord::MakePostings()
{
    // Cleared first, so a second call after the lines change keeps no old postings.
    postings.clear();
    postings.reserve(2 * lines.size());
    total = 0;
    // The counter account is the debit account's first character followed by eight zeros:
    // "10400000" gives "100000000".
    const CString counter = debit.Left(1) + "00000000";
    // Every line's item goes to the same dimension of each side's account:
    // found once, not asked of the chart for every line.
    const char* items = Kind().items;
    const int debitItem = ItemDimension(debit, items), creditItem = ItemDimension(credit, items);
    CString placed[3];
    for (const OsNaklLine& line : lines) {
        const double quantity = atof(line.released), sum = atof(line.sum);
        // The total takes every line's sum, including lines the test below skips.
        total += sum;
        if (line.item.IsEmpty() || (quantity == 0 && sum == 0))
            continue;
        CPostingLine in;
        PlaceItemAt(debitItem, debitSb, line.item, placed);
        in.debit = debit;
        in.debit1 = std::move(placed[0]);
        in.debit2 = std::move(placed[1]);
        in.debit3 = std::move(placed[2]);
        in.credit = counter;
        in.amount = FormatNumber(sum, "", 2);
        in.quantity = ::Number(quantity, 0);
        in.kbkDebit = kbkDebit;
        in.kbkCredit = kbkCredit;

        // `out` starts as a copy of `in`, keeping the counter credit account; only its debit side,
        // its amounts and its KBK are replaced below, with the KBK swapped.
        CPostingLine out = in;
        PlaceItemAt(creditItem, creditSb, line.item, placed);
        out.debit = credit;
        out.debit1 = std::move(placed[0]);
        out.debit2 = std::move(placed[1]);
        out.debit3 = std::move(placed[2]);
        out.amount = Negated(in.amount);
        out.quantity = Negated(in.quantity);
        out.kbkDebit = kbkCredit;
        out.kbkCredit = kbkDebit;
        postings.push_back(std::move(in));
        postings.push_back(std::move(out));
    }
}

CString COsNaklRecord::HeaderInsertSql(long id)
{
    // A non-positive id is stored as kUnposted, the value Load reads back as unposted. The sum
    // column s gets `total`, so MakePostings must have run first.
    return FormatText("insert into %s (kbk_deb,kbk_kred,id,number,d,prim,icn,s,deb,kred,grid,sb1_deb,sb2_deb,sb3_deb,"
                      "sb1_kred,sb2_kred,sb3_kred,m0,d0,fil_id) values \t\t\t(%s,%s,%d,'%s',%s,%s,%s,%s,%s,%s,%s,%s,%s,"
                      "%s,%s,%s,%s,%d,%s,%d)",
                      HeaderTable(), NullInt0(kbkDebit), NullInt0(kbkCredit), id > 0 ? id : kUnposted,
                      MakeSqlStr(number), ChangeDateUS0(date, 0), NullStr(prim), NullStr(icn),
                      DB_Digit(FormatNumber(total, "", 2)), NullStr(debit), NullStr(credit), NullStr(grid),
                      NullStr(debitSb[0]), NullStr(debitSb[1]), NullStr(debitSb[2]), NullStr(creditSb[0]),
                      NullStr(creditSb[1]), NullStr(creditSb[2]), g_lTN, GetCurDateUS0(1), branch);
}

CString COsNaklRecord::HeaderUpdateSql(long id, long realId)
{
    // Takes the same columns as the insert, with the row chosen by realId; the id rule makes a
    // switch to unposted write -1.
    return FormatText("update %s set kbk_deb=%s,kbk_kred=%s,id=%d,number='%s',d=%s,prim=%s,icn=%s,grid=%s,s=%s,"
                      "deb=%s,kred=%s,sb1_deb=%s,sb2_deb=%s,sb3_deb=%s,sb1_kred=%s,sb2_kred=%s,sb3_kred=%s,m1=%d,"
                      "d1=%s,fil_id=%d where real_id=%d",
                      HeaderTable(), NullInt0(kbkDebit), NullInt0(kbkCredit), id > 0 ? id : kUnposted,
                      MakeSqlStr(number), ChangeDateUS0(date, 0), NullStr(prim), NullStr(icn), NullStr(grid),
                      DB_Digit(FormatNumber(total, "", 2)), NullStr(debit), NullStr(credit), NullStr(debitSb[0]),
                      NullStr(debitSb[1]), NullStr(debitSb[2]), NullStr(creditSb[0]), NullStr(creditSb[1]),
                      NullStr(creditSb[2]), g_lTN, GetCurDateUS0(1), branch, realId);
}

// One batch of the lines' postings.
BOOL COsNaklRecord::MakePostingStatements(CPostingStatements& statements)
{
    return statements.Make(date, branch, postings);
}

BOOL COsNaklRecord::WritePostings(long id)
{
    CString batch;
    if (!AppendPostingStatements(id, date, branch, postings, batch))
        return FALSE;
    // An empty batch means there is nothing to write and counts as success without a database
    // call.
    return batch.IsEmpty() || ExecuteSql(batch);
}

} // namespace nledmark
