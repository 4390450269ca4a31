// The catering menu requirement as the soak types it into its form: the
// demo's three categories ticked with ten people each, and 1-6 of the demo's
// foods of the cook's stock (employee 1, 105.32) with a quantity for some of
// the categories, written off onto 401.01.272. A refused save names a product
// the book does not have. The products' rows stay in the header's grid (the
// meals' text); the checker reads the first meal's back.
#include "SoakFormFill.h"
#include "SoakLog.h"

#include "CMenuTrebRecord.h"
#include "CMenuTrebView.h"
#include "MenuTrebText.h"
#include "PostingBench.h"
#include "res/resource.h"

#include <gridbase.h>
#include <ledmark.h>
#include <ndbcore.h>

#include <QApplication>
#include <iterator>

using namespace nledmark;

namespace {

const long kCategories[] = {1, 2, 3};

// The demo's foods the cook holds (spr_stovan_mat), read once.
const std::vector<CString>& Foods()
{
    static const std::vector<CString> foods = [] {
        std::vector<CString> ids;
        ForEachRow("select id from spr_stovan_mat where name in ('Картофель','Молоко','Хлеб пшеничный',"
                   "'Яйцо куриное') order by id",
                   [&](_RecordsetPtr& r) { ids.push_back(SafeArayToString(r->GetCollect("id"))); });
        return ids;
    }();
    return foods;
}

// A product row of the draft: the food's code, then its quantity for each
// category (empty: none).
std::vector<CString> FoodLine(SoakRandom& random)
{
    const std::vector<CString>& foods = Foods();
    std::vector<CString> cells{foods.empty() ? CString("1") : foods[size_t(random.Below(int(foods.size())))]};
    for (size_t n = 0; n < std::size(kCategories); ++n)
        cells.push_back(random.Chance(0.6) ? FormatText("%d.%d", random.Between(0, 2), random.Between(1, 9))
                                           : CString());
    if (cells[1].IsEmpty() && cells[2].IsEmpty() && cells[3].IsEmpty())
        cells[1] = "0.5";
    return cells;
}

CString ProposeMenu()
{
    return GL_NextNumber("ledmark_menu_treb", 0);
}

SoakDraft MakeMenu(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    std::vector<CString> refused = FoodLine(random);
    refused[0] = "99999";
    return SoakCellDraft(std::make_unique<CMenuTrebRecord>(), random, request, FoodLine, refused, 6);
}

bool FillMenu(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CMenuTrebView*>(view);
    if (!form)
        return false;
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_MT_DEBIT, "140101272");
    form->SetDlgItemText(IDC_MT_CREDIT, "110532440");
    form->SetDlgItemText(IDC_SET_TN, "1");
    form->SetDlgItemText(IDC_MT_SB1, "340000");
    form->SetDlgItemText(IDC_MT_SB2, "3");
    form->SetDlgItemText(IDC_MT_NOTE, draft.tag);
    for (long id : kCategories) {
        const long row = form->CategoryRow(id);
        if (row < 0)
            return false;
        if (form->ColumnOf(id) < 0) {
            form->m_cats.SetBCheck(row, 1);
            form->OnKatCheck();
        }
        form->m_cats.SetCellValue(1, row, "10");
    }
    CCellwork& grid = form->m_grid;
    grid.SetNRows(0);
    grid.SetNRows(long(draft.cells.size()) + 1);
    for (size_t n = 0; n < draft.cells.size(); ++n) {
        const std::vector<CString>& line = draft.cells[n];
        grid.SetCellValue(MT_CODE, long(n), line[0]);
        QApplication::processEvents();
        for (size_t k = 0; k < std::size(kCategories); ++k)
            if (!line[k + 1].IsEmpty())
                grid.SetCellValue(form->ColumnOf(kCategories[k]), long(n), line[k + 1]);
    }
    SettleScreen(grid);
    return true;
}

// The first meal's products: "code", "category", "quantity" of every cell
// with a quantity.
const std::vector<int> kMenuPlaces = {-1, -1, 3};

bool StoredMenus(long after, std::map<long, CString>& texts)
{
    std::map<long, CString> grids;
    const long read = ForEachRow(FormatText("select real_id,grid from ledmark_menu_treb where real_id>%ld", after),
                                 [&](_RecordsetPtr& r) {
                                     grids[SafeArayToString(r->GetCollect("real_id")).ToQString().toLong()] =
                                         SafeArayToString(r->GetCollect("grid"));
                                 });
    if (read < 0)
        return false;
    for (const auto& [key, grid] : grids) {
        std::vector<std::vector<CString>> cells;
        const MenuMeals meals = ParseMeals(grid);
        for (const MenuRow& row : meals[0])
            for (const auto& [category, cell] : row.cells)
                if (!cell.quantity.IsEmpty() && atof(cell.quantity) != 0)
                    cells.push_back({row.code, FormatText("%ld", category), cell.quantity});
        texts[key] = SoakSectionsText({{"products", SoakRowsText(cells, kMenuPlaces)}});
    }
    return true;
}

CString TypedMenu(const SoakDraft& draft, const SoakEvent&)
{
    std::vector<std::vector<CString>> cells;
    for (const std::vector<CString>& line : draft.cells)
        for (size_t k = 0; k < std::size(kCategories); ++k)
            if (!line[k + 1].IsEmpty())
                cells.push_back({line[0], FormatText("%ld", kCategories[k]), line[k + 1]});
    return SoakSectionsText({{"products", SoakRowsText(cells, kMenuPlaces)}});
}

const SoakOwnRows kMenuRows = {StoredMenus, TypedMenu};

} // namespace

SoakKind SoakMenuRequirementKind()
{
    SoakKind kind{"menu-requirement", "ledmark_menu_treb", SoakLedgerHeaderColumns, ProposeMenu, MakeMenu,
                  "МенюТреб.", FillMenu};
    kind.own = &kMenuRows;
    return kind;
}
