// The lists of the month's income tax to return to employees and of the tax
// they still owe: configuration grid forms that CPaymar::ShowPN fills.
#include "CFormGridView.h"
#include "CPaymar.h"
#include "NegativePay.h"
#include "appcore.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <iterator>

namespace npaymar {

namespace {

// Pairs a table of the month's tax amounts with the configuration form that shows it. ShowPN's
// kind indexes this array.
struct IncomeTaxList {
    const char* table;
    const char* form;
};

// Index 0 is the tax to return (OnRaznVernPod); index 1 is the tax still owed (OnRaznPodnDolg).
const IncomeTaxList kLists[] = {{"paymar_vozvr", "ПодоходныйВернуть"}, {"paymar_vozvrz", "ПодоходныйДолжники"}};

} // namespace

CString IncomeTaxSql(int kind, long year, long month)
{
    // A kind outside kLists gives an empty text, which ShowPN takes as nothing to open.
    if (kind < 0 || kind >= int(std::size(kLists)))
        return CString();
    const char* table = kLists[kind].table;
    // Rows of the working year and month, joined to tn for the name. The left join keeps a row
    // even when its number has no record in tn.
    return FormatText("select %s.tn,%s.s,%s as fio from %s left join tn on tn.tn=%s.tn where %s.g=%ld and %s.ms=%ld",
                      table, table, GL_SqlFio(), table, table, table, year, table, month);
}

// Fill callback handed to FN_OpenDocument0. It runs the query held in the document's m_strParam
// and lists tn, name and sum, with a total row under them.
void __stdcall FillIncomeTaxGrid(CderivedDocument* document, CFormView* view, const char* text)
{
    auto* form = dynamic_cast<CFormGridView*>(view);
    if (!document || !form)
        return;
    if (CFrameWnd* frame = form->GetParentFrame()) {
        frame->MoveWindow(0, 0, 500, 493);
        frame->RedrawWindow();
    }
    CCellwork& grid = form->m_grid;
    // Rows are cleared first so that a refill starts from an empty grid.
    grid.SetNRows(0);
    grid.SetNCols(3);
    static const struct {
        const char* caption;
        int width;
    } columns[] = {{"Таб.№", 50}, {"Ф.И.О.", 250}, {"Сумма", 80}};
    for (long col = 0; col < 3; ++col) {
        grid.SetColCaption(col, columns[col].caption);
        grid.SetColWidth(col, columns[col].width);
    }
    grid.SetColAlign(0, 2);
    grid.SetColAlign(2, 2);
    grid.SetShowFullRow(1);
    grid.KeepRatio();
    double total = 0;
    long rows = 0;
    // A failed read leaves the rows read so far, with their total.
    ForEachRow(document->m_strParam, [&](_RecordsetPtr& row) {
        // The grid grows by one row per record read, so a failed read still shows every row read
        // before it.
        grid.SetNRows(rows + 1);
        grid.SetCellValue(0, rows, SafeArayToString(row->GetCollect("tn")));
        grid.SetCellValue(1, rows, SafeArayToString(row->GetCollect("fio")));
        const double sum = double(row->GetCollect("s"));
        grid.SetCellValue(2, rows, FormatNumber(sum, "", 2));
        total += sum;
        ++rows;
    });
    // One extra row carries the total in the sum column. Records of 120.5 and 79.5 give a total of
    // 200 in the third row; with no records the total row is the only row.
    grid.SetNRows(rows + 1);
    grid.SetCellValue(2, rows, FormatNumber(total, "", 2));
    grid.SetCurCell(0, 0);
    form->FinishFill();
    (void)text;
}

void CPaymar::ShowPN(int kind)
{
    const CString sql = IncomeTaxSql(kind, g_lYear, g_lMonth);
    if (sql.IsEmpty())
        return;
    // IncomeTaxSql has already refused a kind out of range, so kLists[kind] is valid here.
    CHelpers::FN_OpenDocument0(kLists[kind].form, kind, sql, nullptr, nullptr, nullptr, FillIncomeTaxGrid);
}

void CPaymar::OnRaznVernPod()
{
    ShowPN(0);
}

void CPaymar::OnRaznPodnDolg()
{
    ShowPN(1);
}

} // namespace npaymar
