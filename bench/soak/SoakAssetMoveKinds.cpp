// The documents that move what a responsible person holds, as the soak types
// them into their forms: materials handed between employees 11 and 12, fixed
// assets between employees 13 and 14 (either way, chosen items or cards, or
// everything the sender holds), and fixed assets written off a few units at a
// time from large cards of employee 4. What they move is the run's own
// (WriteSoakLedgerHoldings), so no other kind's stock is taken and none of
// theirs is refused for it. A refused save names a person the staff does not
// have, or a card the register does not have.
#include "SoakFormFill.h"
#include "SoakLog.h"

#include "CMolTransferRecord.h"
#include "CMolTransferView.h"
#include "COsSpisRecord.h"
#include "COsSpisView.h"
#include "PostingBench.h"
#include "res/resource.h"

#include <gridbase.h>
#include <ledmark.h>
#include <ndbcore.h>

#include <QStringList>

#include <algorithm>
#include <iterator>

using namespace nledmark;

namespace {

const char* const kNoPerson = "999";

// The run's holdings: materials 1-5 of employees 11 and 12, fixed-asset cards
// 9101-9104 of employees 13 and 14 (two each), cards 9001-9004 of employee 4
// of 10,000 units each for the write-offs, and 1,000 of each of the demo's
// foods of the cook for the menu requirements.
const int kMaterials[] = {1, 2, 3, 4, 5};
const int kMovedCards[] = {9101, 9102, 9103, 9104};
const int kWrittenOffCards[] = {9001, 9002, 9003, 9004};
const int kHolders[] = {4, 11, 12, 13, 14};

// The cells of a transfer's draft: its one "line" holds the header's persons
// and list as the clerk types them.
enum TransferCell { TR_SENDER = 0, TR_RECEIVER, TR_ITEMS };

// Either way between the pair, a few of `items` (or none: all the sender
// holds); a refused one from a sender who is no employee.
SoakDraft MakeTransfer(SoakRandom& random, const SoakRequest& request, const char* first, const char* second,
                       const int* items, int count)
{
    SoakDraft draft;
    draft.date = SoakDayOfYear(random);
    draft.branch = 1;
    draft.tag = request.tag;
    draft.number = request.number;
    const bool forth = random.Chance(0.5);
    QStringList chosen;
    if (random.Chance(0.7))
        for (int n = 0; n < count; ++n)
            if (random.Chance(0.5))
                chosen << QString::number(items[n]);
    draft.cells.push_back({request.refused ? CString(kNoPerson) : CString(forth ? first : second),
                           CString(forth ? second : first), CString(chosen.join(QLatin1Char(',')))});
    draft.refused = request.refused;
    draft.check = [](CString&) { return true; };
    draft.postings = [] { return std::vector<CPostingLine>(); };
    return draft;
}

CString ProposeMaterialsTransfer()
{
    return GL_NextNumber(kMatTransfer.table, 0);
}

CString ProposeAssetTransfer()
{
    return GL_NextNumber(kOsTransfer.table, 0);
}

SoakDraft MakeMaterialsTransfer(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    return MakeTransfer(random, request, "11", "12", kMaterials, 5);
}

SoakDraft MakeAssetTransfer(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    return MakeTransfer(random, request, "13", "14", kMovedCards, 4);
}

// Within branch 1, posted directly (mode "000000"), the KBKs left to the
// balances.
bool FillTransfer(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<CMolTransferView*>(view);
    if (!form || draft.cells.empty())
        return false;
    const std::vector<CString>& line = draft.cells.front();
    SoakTypeTextHeader(form, IDC_MTM_DATE, form->m_comboFil, draft, typedNumber);
    SoakChooseBranch(form->m_comboFil2, draft.branch);
    form->SetDlgItemText(IDC_MTM_NOTE, draft.tag);
    form->SetDlgItemText(IDC_SET_TN, line[TR_SENDER]);
    form->SetDlgItemText(IDC_MTM_TN2, line[TR_RECEIVER]);
    form->SetDlgItemText(IDC_MTM_LIST, line[TR_ITEMS]);
    form->SetDlgItemText(IDC_MTM_KBK1, "");
    form->SetDlgItemText(IDC_MTM_KBK2, "");
    form->CheckDlgButton(IDC_MTM_MODE0, BST_CHECKED);
    form->CheckDlgButton(IDC_MTM_MODE1, BST_UNCHECKED);
    return true;
}

// A transfer's header fields beside its number and date: the sender, the
// receiver and the chosen list.
template <const MolTransferKind* Kind>
bool StoredPersons(long after, std::map<long, CString>& texts)
{
    std::map<long, std::vector<std::vector<CString>>> rows;
    if (!SoakReadRows(FormatText("select real_id,%s,%s,%s from %s where real_id>%ld", SqlAsText("tn"),
                                 SqlAsText("tn2"), SqlIfNull(Kind->listColumn, "''"), Kind->table, after),
                      rows))
        return false;
    for (auto& [key, list] : rows)
        texts[key] = SoakSectionsText({{"persons", SoakRowsText(list, {})}});
    return true;
}

CString TypedPersons(const SoakDraft& draft, const SoakEvent&)
{
    return SoakSectionsText({{"persons", SoakRowsText({draft.cells.front()}, {})}});
}

const SoakOwnRows kMaterialsTransferRows = {StoredPersons<&kMatTransfer>, TypedPersons};
const SoakOwnRows kAssetTransferRows = {StoredPersons<&kOsTransfer>, TypedPersons};

// The write-off's lines: a card and the units taken off it.
const char kWriteOffTable[] = "ledmark_os_spis";
const std::vector<int> kWriteOffColumns = {OSS_CARD, OSS_KOL};
const std::vector<int> kWriteOffPlaces = {-1, 3};

std::vector<CString> AssetWriteOffLine(SoakRandom& random)
{
    std::vector<CString> cells(OSS_COLUMNS);
    cells[OSS_CARD] = FormatText("%d", kWrittenOffCards[random.Below(4)]);
    cells[OSS_KOL] = FormatText("%d", random.Between(1, 3));
    return cells;
}

CString ProposeAssetWriteOff()
{
    return GL_NextNumber("ledmark_os_spis", 0);
}

// One to four lines (a few cards a document).
SoakDraft MakeAssetWriteOff(SoakRandom& random, const SoakChart&, const SoakRequest& request)
{
    std::vector<CString> refused = AssetWriteOffLine(random);
    refused[OSS_CARD] = "99999";
    return SoakCellDraft(std::make_unique<COsSpisRecord>(), random, request, AssetWriteOffLine, refused, 4);
}

// Written off onto 401.01.172 by the economic code 311000, the content of the
// operation being the tag.
bool FillAssetWriteOff(CView* view, const SoakDraft& draft, bool typedNumber)
{
    auto* form = dynamic_cast<COsSpisView*>(view);
    if (!form)
        return false;
    SoakTypeHeader(form, draft, typedNumber);
    form->SetDlgItemText(IDC_OSS_DEBIT, "140101172");
    form->SetDlgItemText(IDC_OSS_EKR, "311000");
    form->SetDlgItemText(IDC_OSS_ZAB, "");
    form->SetDlgItemText(IDC_OSS_PRIM, draft.tag);
    SoakTypeLines(form->m_grid, draft);
    return true;
}

using AssetWriteOffRows = SoakGridOwnRows<kWriteOffTable, &kWriteOffColumns, &kWriteOffPlaces>;
const SoakOwnRows kAssetWriteOffRows = {AssetWriteOffRows::Stored, AssetWriteOffRows::Typed};

// The header of a transfer: no sum.
CString TransferColumns()
{
    return "real_id,id," + SqlAsText("number") + " as number," + SqlAsText("d") + " as d,'' as s,fil_id,prim as tag";
}

// A stock posting of the run's holdings under `id`: `account` (its nine
// digits) with the item, the person and the third value, against the
// balance-entry account.
CString HoldingPosting(long id, int npp, const CString& day, const char* account, int item, int person,
                       const char* third, int quantity, const char* amount)
{
    const CString a(account);
    return FormatText("insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,kbk_deb,"
                      "kred0,kred1,kred2,kred3,kbk_kred,kol,s,prim,fil_id) values (%ld,%d,%s,'%s','%s','%s','%s','%d',"
                      "'%d',%s,2,'%s','000','00','000',2,%d,%s,'Остатки прогона',1)\n",
                      id, npp, day, a.Left(1), a.Mid(1, 3), a.Mid(4, 2), a.Mid(6, 3), item, person, third,
                      a.Left(1), quantity, amount);
}

} // namespace

bool WriteSoakLedgerHoldings(int year)
{
    if (!ExecuteSql("update system_doc_counter set last_id=last_id+1 where id=1"))
        return false;
    const long id = ExecuteString("select last_id from system_doc_counter where id=1").ToQString().toLong();
    if (id <= 0)
        return false;
    const CString day = FormatText("'%04d-01-01'", year);
    CString sql = "delete from spr_osn_sr where id between 9001 and 9104\n";
    int npp = 0;
    for (int person : {11, 12})
        for (int item : kMaterials)
            sql += HoldingPosting(id, ++npp, day, "110536340", item, person, "null", 100, "1000");
    for (int n = 0; n < 4; ++n) {
        const int card = kMovedCards[n], person = n < 2 ? 13 : 14;
        sql += FormatText("insert into spr_osn_sr (id,name,code,fil_id,kol,sch,sch_iz,kbk_deb,kbk_kred,mol,prd,vrasx) "
                          "values (%d,'Шкаф %d','10136%d',1,1,'110136310','110436410',2,2,%d,1,2)\n",
                          card, card, card, person);
        sql += HoldingPosting(id, ++npp, day, "110136310", card, person, "'1'", 1, "5000");
    }
    for (int card : kWrittenOffCards) {
        sql += FormatText("insert into spr_osn_sr (id,name,code,fil_id,kol,sch,sch_iz,kbk_deb,kbk_kred,mol,prd,vrasx) "
                          "values (%d,'Стул %d','10136%d',1,10000,'110136310','110436410',2,2,4,1,2)\n",
                          card, card, card);
        sql += HoldingPosting(id, ++npp, day, "110136310", card, 4, "'1'", 10000, "10000000");
    }
    // The cook's foods (employee 1, 105.32) for the menu requirements.
    sql += FormatText("insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,kbk_deb,kred0,kred1,"
                      "kred2,kred3,kbk_kred,kol,s,prim,fil_id) select %ld,100+id,%s,'1','105','32','340',%s,'1',2,'1',"
                      "'000','00','000',2,1000,50000,'Остатки прогона',1 from spr_stovan_mat where name in "
                      "('Картофель','Молоко','Хлеб пшеничный','Яйцо куриное')",
                      id, day, SqlAsText("id"));
    return ExecuteSql(sql) != 0;
}

bool SoakHoldingsOwn(const CString& table, const CString& key)
{
    bool ok = false;
    const int value = key.ToQString().toInt(&ok);
    if (!ok)
        return false;
    const auto among = [value](const auto& list) { return std::find(std::begin(list), std::end(list), value) != std::end(list); };
    if (table.CompareNoCase("spr_osn_sr") == 0)
        return among(kMovedCards) || among(kWrittenOffCards);
    if (table.CompareNoCase("tn") == 0)
        return among(kHolders);
    return false;
}

SoakKind SoakMaterialsTransferKind()
{
    SoakKind kind{"materials-transfer", kMatTransfer.table, TransferColumns, ProposeMaterialsTransfer,
                  MakeMaterialsTransfer, "Внтр.пер.МЗ", FillTransfer};
    kind.own = &kMaterialsTransferRows;
    kind.mayPostNothing = true;
    return kind;
}

SoakKind SoakAssetTransferKind()
{
    SoakKind kind{"asset-transfer", kOsTransfer.table, TransferColumns, ProposeAssetTransfer, MakeAssetTransfer,
                  "Внтр.пер.ОС", FillTransfer};
    kind.own = &kAssetTransferRows;
    kind.mayPostNothing = true;
    return kind;
}

SoakKind SoakAssetWriteOffKind()
{
    SoakKind kind{"asset-write-off", "ledmark_os_spis", SoakLedgerHeaderColumns, ProposeAssetWriteOff,
                  MakeAssetWriteOff, "Спис.ОС", FillAssetWriteOff};
    kind.own = &kAssetWriteOffRows;
    return kind;
}
