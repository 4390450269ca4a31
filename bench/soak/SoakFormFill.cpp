/*
 * Builds the drafts that the soak's kinds share and types them into the forms' controls. Amounts
 * travel as text and are summed as whole kopecks. A draft's date, branch and lines go into the
 * form through the date control or edit field, the branch list and the grid. SoakCellDraft and
 * SoakHeaderRefusedDraft give kinds whose form checks itself a draft whose own check passes and
 * which carries no postings.
 */
#include "SoakFormFill.h"

#include "PostingBench.h"

#include <gridbase.h>
#include <ledmark.h>
#include <ndbcore.h>

#include <QDate>

CString SoakDayOfYear(SoakRandom& random)
{
    const QDate first(int(g_lYear), 1, 1);
    // The day is 1 January of g_lYear moved forward by a random number of days bounded by that
    // year's length, so a leap year is covered too.
    return CString(first.addDays(random.Below(first.daysInYear())).toString(QStringLiteral("dd.MM.yyyy")));
}

long long SoakKopecks(const CString& amount)
{
    // Adding 0.5 rounds to the nearest kopeck despite binary doubles: "12.05" gives 1204.999…,
    // plus 0.5 is 1205.49…, which truncates to 1205.
    return (long long)(amount.ToQString().toDouble() * 100 + 0.5);
}

CString SoakAmount(long long kopecks)
{
    // For example, 1205 becomes "12.05", with the kopecks always padded to two digits.
    return FormatText("%lld.%02lld", kopecks / 100, kopecks % 100);
}

CString SoakRandomAmount(SoakRandom& random)
{
    return SoakAmount(random.Between(100, 500099));
}

void SoakChooseBranch(CComboBox& list, int branch)
{
    // Every matching item is selected in turn, so the last match wins; when no item carries
    // `branch`, the list's selection is left as it was.
    for (int i = 0; i < list.GetCount(); ++i)
        if (int(list.GetItemData(i)) == branch)
            list.SetCurSel(i);
}

void SoakTypeDate(CDateTimeCtrl& control, const CString& date)
{
    const QDate d = QDate::fromString(date.ToQString(), QStringLiteral("dd.MM.yyyy"));
    control.SetTime(COleDateTime(d.year(), d.month(), d.day(), 0, 0, 0));
}

void SoakTypeLines(CCellwork& grid, const SoakDraft& draft)
{
    // Emptying the grid first means a stored document's lines are replaced rather than added to.
    grid.SetNRows(0);
    TypeGridRows(grid, int(draft.cells.size()), [&draft](int n) { return draft.cells[size_t(n)]; });
    SettleScreen(grid);
}

void SoakTypeLinesWithoutMark(CCellwork& grid, const SoakDraft& draft)
{
    SoakDraft typed;
    // Each line is taken by value, so dropping its mark leaves the draft's own cells whole.
    for (std::vector<CString> line : draft.cells) {
        line.pop_back();
        typed.cells.push_back(line);
    }
    SoakTypeLines(grid, typed);
}

CString SoakColumnSum(const SoakDraft& draft, int col)
{
    long long total = 0;
    for (const std::vector<CString>& line : draft.cells)
        total += SoakKopecks(line[size_t(col)]);
    return SoakAmount(total);
}

SoakDraft SoakCellDraft(std::unique_ptr<nledmark::IStoredDocument> record, SoakRandom& random,
                        const SoakRequest& request, const std::function<std::vector<CString>(SoakRandom&)>& line,
                        std::vector<CString> refused, int most)
{
    SoakDraft draft;
    draft.record = std::move(record);
    draft.date = SoakDayOfYear(random);
    draft.branch = 1;
    draft.tag = request.tag;
    draft.number = request.number;
    // With a refused line the draft holds count + 1 lines, and the refused one may land anywhere
    // from first to last.
    const int count = random.Between(1, most);
    for (int n = 0; n < count; ++n)
        draft.cells.push_back(line(random));
    if (request.refused)
        draft.cells.insert(draft.cells.begin() + random.Below(count + 1), std::move(refused));
    // The check always passes and no postings are listed, because the form runs its own checks and
    // the client logs what it sent.
    draft.check = [](CString&) { return true; };
    draft.postings = [] { return std::vector<nledmark::CPostingLine>(); };
    return draft;
}

SoakDraft SoakHeaderRefusedDraft(std::unique_ptr<nledmark::IStoredDocument> record, SoakRandom& random,
                                 const SoakRequest& request,
                                 const std::function<std::vector<CString>(SoakRandom&)>& line)
{
    // The copy clears the refusal so no refused line is inserted; the refusal is carried instead
    // in draft.refused for the fill to type into the header.
    SoakRequest plain = request;
    plain.refused = false;
    SoakDraft draft = SoakCellDraft(std::move(record), random, plain, line, {});
    draft.refused = request.refused;
    return draft;
}

void SoakTypeTextHeader(CWnd* form, UINT dateId, CComboBox& branches, const SoakDraft& draft, bool typedNumber)
{
    form->SetDlgItemText(dateId, draft.date);
    SoakChooseBranch(branches, draft.branch);
    if (typedNumber)
        form->SetDlgItemText(IDC_NUMBER, draft.number);
}
