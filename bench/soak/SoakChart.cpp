/*
 * Reads the demo chart once and draws random operation lines from it. Read sorts the balance
 * accounts into debits_, credits_ and withBooks_, collects up to 40 key values per reference book
 * into values_, and reads the branch ids. Line, RefusedLine and Branch then index those vectors at
 * random, so they rely on a Read that returned true. Fill writes one value per analytic dimension
 * an account names, in consecutive columns starting at firstValue.
 */
#include "SoakChart.h"
#include "SoakKinds.h"

#include <appcore.h>
#include <gridbase.h>
#include <ndbcore.h>

#include <set>

using namespace nledmark;

namespace {

// The named column of the current row, as text.
CString ColumnText(_RecordsetPtr& row, const char* name)
{
    return SafeArayToString(row->GetCollect(name));
}

} // namespace

bool SoakChart::Read()
{
    // accounts keeps only nine-character codes; books gathers every nonzero book any account
    // names, so each book is read once below.
    std::vector<SoakAccount> accounts;
    std::set<int> books;
    // Balance accounts only: source 0 and the off-balance accounts are
    // refused by the posting rules, the technical accounts of opening
    // balances are no account of a document.
    const long read = ForEachRow("select col0,col1,col2,col3,sb1,sb2,sb3,tp,kol from spr_plan_sch "
                                 "where col0>0 and col1<>'000' and tp in (1,2,3) and (zab is null or zab='') "
                                 "order by col0,col1,col2,col3",
                                 [&](_RecordsetPtr& row) {
                                     SoakAccount a;
                                     // The code is the four parts joined; only a joined length of
                                     // 9 is kept further down.
                                     a.code = ColumnText(row, "col0") + ColumnText(row, "col1") + ColumnText(row, "col2")
                                              + ColumnText(row, "col3");
                                     for (int k = 0; k < 3; ++k) {
                                         a.books[k] = ColumnText(row, FormatText("sb%d", k + 1)).ToQString().toInt();
                                         if (a.books[k])
                                             books.insert(a.books[k]);
                                     }
                                     // tp 1 allows only the debit side, tp 2 only the credit side,
                                     // tp 3 both.
                                     const int side = ColumnText(row, "tp").ToQString().toInt();
                                     a.debit = side != 2;
                                     a.credit = side != 1;
                                     a.quantity = ColumnText(row, "kol").ToQString().toInt() != 0;
                                     if (a.code.GetLength() == 9)
                                         accounts.push_back(a);
                                 });
    // ForEachRow returns a negative count when the query failed.
    if (read < 0)
        return false;
    for (int book : books) {
        const CString table = I_GetSprTableName(book);
        // A book without its own key field is keyed by "id"; a book without a table is skipped, so
        // it gets no values and its accounts are dropped below.
        CString key = I_GetSprFieldId(book);
        if (key.IsEmpty())
            key = "id";
        if (table.IsEmpty())
            continue;
        std::vector<CString>& keys = values_[book];
        // concat(key,'') gives the key as text, and the limit keeps at most 40 values per book.
        if (ForEachRow(FormatText("select concat(%s,'') as v from %s where %s is not null order by 1 limit 40", key,
                                  table, key),
                       [&](_RecordsetPtr& row) {
                           // The run's own cards and holders stay with the documents that move them.
                           const CString value = ColumnText(row, "v");
                           if (!SoakHoldingsOwn(table, value))
                               keys.push_back(value);
                       })
            < 0)
            return false;
    }
    for (const SoakAccount& a : accounts) {
        bool usable = true;
        // An account is usable only if every dimension it names has at least one value, so Fill
        // never draws from an empty list.
        for (int book : a.books)
            usable = usable && (book == 0 || !values_[book].empty());
        if (!usable)
            continue;
        if (a.debit)
            debits_.push_back(a);
        // A credit of an account kept in quantities takes stock, which a
        // random line cannot know is there: such accounts are only debited.
        if (a.credit && !a.quantity)
            credits_.push_back(a);
        // withBooks_ holds the debit accounts that have a first dimension, which RefusedLine then
        // leaves empty.
        if (a.debit && a.books[0])
            withBooks_.push_back(a);
    }
    if (ForEachRow("select id from spr_fil order by id",
                   [&](_RecordsetPtr& row) { branches_.push_back(ColumnText(row, "id").ToQString().toInt()); })
        < 0)
        return false;
    // More than one credit is required because Line redraws until the credit differs from the
    // debit, and RefusedLine reads credits_[0] and credits_[1].
    return debits_.size() > 1 && credits_.size() > 1 && !withBooks_.empty() && !branches_.empty();
}

void SoakChart::Fill(SoakRandom& random, const SoakAccount& account, COperLine& line, int firstValue) const
{
    for (int k = 0; k < 3; ++k)
        if (account.books[k]) {
            const std::vector<CString>& keys = values_.at(account.books[k]);
            // values_.at keeps the method const; Read kept only accounts whose books have values.
            line[firstValue + k] = keys[random.Below((int)keys.size())];
        }
}

COperLine SoakChart::Line(SoakRandom& random, int number) const
{
    COperLine l;
    const SoakAccount& debit = debits_[random.Below((int)debits_.size())];
    const SoakAccount* credit = &credits_[random.Below((int)credits_.size())];
    while (credit->code == debit.code)
        credit = &credits_[random.Below((int)credits_.size())];
    l[OPER_DEBIT] = debit.code;
    l[OPER_CREDIT] = credit->code;
    Fill(random, debit, l, OPER_DEB_SB1);
    Fill(random, *credit, l, OPER_KRED_SB1);
    if (debit.quantity || credit->quantity)
        l[OPER_KOL] = FormatText("%d", random.Between(1, 40));
    // Whole kopecks: for example, draws of 42 and 7 give "42.07".
    l[OPER_SUM] = FormatText("%d.%02d", random.Between(1, 250000), random.Below(100));
    l[OPER_PRIM] = FormatText("Строка %d", number);
    return l;
}

COperLine SoakChart::RefusedLine(SoakRandom& random) const
{
    // Starts from a valid line, then swaps in a debit account that has a first dimension. If that
    // equals the credit, the credit becomes credits_[0] or credits_[1], whichever is not the
    // debit's code.
    COperLine l = Line(random, 0);
    const SoakAccount& debit = withBooks_[random.Below((int)withBooks_.size())];
    if (l[OPER_CREDIT] == debit.code)
        l[OPER_CREDIT] = debit.code == credits_[0].code ? credits_[1].code : credits_[0].code;
    l[OPER_DEBIT] = debit.code;
    // The old debit's values are cleared before filling for the new account, and then the first
    // value is emptied, which is the value the account requires.
    for (int k = 0; k < 3; ++k)
        l[OPER_DEB_SB1 + k].Empty();
    Fill(random, debit, l, OPER_DEB_SB1);
    l[OPER_DEB_SB1].Empty();
    l[OPER_PRIM] = "Строка без субконто";
    return l;
}

int SoakChart::Branch(SoakRandom& random) const
{
    return branches_[random.Below((int)branches_.size())];
}
