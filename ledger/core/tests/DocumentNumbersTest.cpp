// Every kind of numbered document, saved as a clerk saves it while another
// program saves one of the same kind: both forms propose the same number;
// the other program's save holds the document counter's row with its
// document written under that number and commits while this form's save
// waits for the row. The form's save then finds the number taken, stores the
// document under the next free one and says so; "Да" to the offer of a new
// document proposes the number after it. A number the clerk typed is kept.
#include "CAvansOtchView.h"
#include "CBankFinansView.h"
#include "CBankPostupView.h"
#include "CBankSpisView.h"
#include "CBudgAsegView.h"
#include "CBudgObyazView.h"
#include "CBudgRasshView.h"
#include "CBudgZayavView.h"
#include "CCheckBookView.h"
#include "CDocObyavlView.h"
#include "CDovPoluchCheckaView.h"
#include "CDoverennostView.h"
#include "CMatPrixView.h"
#include "CMaterialsSpisView.h"
#include "CMolTransferView.h"
#include "COfkView.h"
#include "COsNaklView.h"
#include "COsPokupView.h"
#include "COsSpisView.h"
#include "CPrnDogMatOtv.h"
#include "CPrnPkoView.h"
#include "CPrnRkoView.h"
#include "CPrnSchFakView.h"
#include "CRodNuchOstView.h"
#include "CRodPostView.h"
#include "FreshDatabase.h"
#include "GuiDriver.h"
#include "InteractionScript.h"
#include "LedgerProgram.h"
#include "SlowFirstPosting.h"
#include "SharedCommands.h"
#include "gridbase.h"
#include "ndbcore.h"
#include "res/resource.h"

#include <QDate>
#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace nledmark;
using ledgertest::LedgerProgram;

// First message every save in these tests must show; each script answers it with IDYES so the save
// goes ahead.
const QString kSaveQuestion = QStringLiteral("Записать изменения ? ");
// Answered IDYES in the first test, so a new form opens and its proposed number can be read, and
// IDNO in the second, where no new form is wanted.
const QString kOffer = QStringLiteral("Документ успешно записан.\nЖелаете внести новый документ ? ");

// Answered IDNO in every test, so the save never goes on into the book of received invoices.
const QString kBook = QStringLiteral("Сделать изменения в книге счет-фактур полученных ? ");
// The notice expected when the form's number 1 is found taken. It is the default of `after`, and
// the second test drops it because no other program saves there.
const QString kTaken = QStringLiteral("Номер 1 уже занят другим документом: документ записан под номером 2.");

// One kind: the document the menu opens, its table, what a clerk fills in,
// and the messages after the question, in order (the offer of a new document
// is answered "Да" and the number proposed then is looked at).
struct NumberedKind {
    // Menu name passed to FN_OpenDocument0 and, in the waybill test, to I_OpenDocument. Two kinds
    // share "Банк поступ." and differ only by mode and table.
    const char* document;
    // Second argument of the open calls. It selects a variant of the same document, e.g. 0 and 1
    // for "Банк поступ." save to different tables.
    int mode;
    // Table emptied before each kind, written into by the other program and read by Numbers. "Банк
    // поступ." mode 1 and "Финансир." share ledmark_bank_postup0, which works only because every
    // loop pass deletes the table first.
    const char* table;
    // Called once on the freshly opened view, before the proposed number is read. A fill that
    // changes the number, as the invoice's does, therefore shows in that read.
    std::function<void(CPostingDocView*)> fill;
    // Each text becomes one script step after the save question. The first test answers kOffer
    // IDYES, kBook IDNO and the rest IDOK.
    QStringList after = {kTaken};
};

// Grows the grid to at least row+2 rows, so one empty row stays below the filled one. For row 0 on
// a one-row grid, 1 <= 1 gives SetNRows(2); a grid that already has 2 rows is left as it is. Note
// that SetCellValue takes the column before the row.
void Cells(CCellwork& grid, long row, std::initializer_list<std::pair<int, const char*>> cells)
{
    if (grid.GetNRows() <= row + 1)
        grid.SetNRows(row + 2);
    for (const auto& [col, text] : cells)
        grid.SetCellValue(col, row, text);
}

// dynamic_cast gives null when the view is not a T. The fill lambdas dereference the result
// unchecked, so each kind's menu name must open a view of the class its fill names.
template <class T>
T* As(CPostingDocView* view)
{
    return dynamic_cast<T*>(view);
}

// Another program that asks for the document counter's row, without
// waiting, while the save of session `saver` sleeps in a posting's insert:
// `other` gets "free" or the server's refusal; nothing when the save ended
// (`saved`) without sleeping.
std::thread ProbeTheCounterRow(long saver, const std::atomic<bool>& saved, QString& other)
{
    // The thread holds `saved` and `other` by reference, so the caller must join it before either
    // goes out of scope. Both callers join right after the click.
    return std::thread([saver, &saved, &other] {
        try {
            // A session of its own, separate from the form's, so the lock request competes with
            // the save's transaction.
            _ConnectionPtr connection = vornal::testing::OpenRawConnection();
            const QString sleeping = vornal::testing::SleepingCountSql(saver);
            // Polls in short waits until the saver's session is seen sleeping. Whenever a wait
            // ends without that, it checks `saved`, so a kind that writes no postings ends the
            // probe with `other` left empty instead of looping forever.
            while (!vornal::testing::WaitForCount(connection, sleeping, [](long long n) { return n > 0; }, 50))
                if (saved)
                    return;
            connection->BeginTrans();
            // NOWAIT makes a held row fail at once with a server error instead of blocking until
            // the save commits. The probe thereby sees the state of the row during the posting
            // insert itself.
            connection->Execute(_bstr_t("select last_id from system_doc_counter where id=1 for update nowait"),
                                nullptr, adCmdText);
            // Reached only when the lock was granted. The rollback right after releases it, so the
            // probe never delays the form's save.
            other = QStringLiteral("free");
            connection->RollbackTrans();
        } catch (const _com_error& e) {
            // The server's refusal text lands in `other`. Callers compare `other` with "free", so
            // the refusal appears in the failure message.
            other = e.Description().qstring();
        }
    });
}

class DocumentNumbers : public LedgerProgram {
protected:
    void SetUp() override
    {
        // The base setup runs first; the profile writes below assume the application object it
        // creates.
        LedgerProgram::SetUp();
        qputenv("VORNAL_PROGRAM_DIR", std::getenv("VORNAL_BIN"));
        CWinApp* app = AfxGetApp();
        // Branch 1 matches fil_id 1 in the postings inserted below. The account constants are the
        // defaults the forms read for their postings.
        app->WriteProfileInt("constants", "select_fil", 1);
        app->WriteProfileString("constants", "pko_sch0", "220104510");
        app->WriteProfileString("constants", "rko_sch0", "220104610");
        app->WriteProfileString("constants", "ledmark_avans_otch_sch", "220826660");
        app->WriteProfileString("constants", "mat_prix_deb", "110536340");
        app->WriteProfileString("constants", "mat_prix_kred", "130234730");
        app->WriteProfileString("constants", "mat_spis_deb", "140101272");
        app->WriteProfileString("constants", "mat_spis_kred", "110536440");
        app->WriteProfileString("constants", "os_pokup_kred", "130219730");
        app->WriteProfileString("constants", "os_spis_deb", "140101172");
        app->WriteProfileString("constants", "os_spis_ekr", "311000");
        // Stock of item 2 and asset card 2 for the documents that issue them.
        const QString yearStart = QStringLiteral("'%1-01-01'").arg(QDate::currentDate().year());
        // All postings are deleted, then five dated January 1 of this year are added under id 900.
        // The counter row gets last_id 0 only when it is missing, so an existing counter keeps its
        // value. Asset card 901 is the one the "Поступл.ОС" and "Спис.ОС" fills enter.
        Run(CString(vornal::testing::ForTestServer(QStringLiteral(
            "delete from ledmark_provodki\n"
            "insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, deb_sb2, deb_sb3, kbk_deb, "
            "kred0, kred1, kred2, kred3, kol, s, fil_id) values "
            "(900, 1, %1, '1', '105', '36', '340', '2', '1', null, 2, '1', '000', '00', "
            "'000', 10, 450, 1), "
            "(900, 2, %1, '1', '105', '36', '340', '2', '3', null, 2, '1', '000', '00', "
            "'000', 10, 450, 1), "
            "(900, 3, %1, '1', '105', '32', '340', '2', '1', null, 2, '1', '000', '00', "
            "'000', 10, 25, 1), "
            "(900, 4, %1, '1', '101', '34', '310', '2', '4', '1', 2, '1', '000', '00', "
            "'000', 10, 450, 1)\n"
            "insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, deb_sb1, deb_sb2, kred0, kred1, kred2, "
            "kred3, kol, s, fil_id) values (900, 5, %1, '1', '105', '36', '340', 2, '1', '1', "
            "'000', '00', '000', 10, 1000, 1)\n"
            "insert into system_doc_counter (id, last_id) select 1, 0 from dual "
            "where not exists (select id from system_doc_counter where id=1)\n"
            "delete from spr_osn_sr where id>=900\n"
            "insert into spr_osn_sr (id,name,fil_id,kol,first_price,ekr,sch,sch_iz,kbk_deb,kbk_kred,iznos_all,mol,prd) "
            "values (901,'Шкаф',1,1,1000,310000,'110136310','110436410',2,2,null,4,1)").arg(yearStart))));
    }
    void TearDown() override
    {
        // Undone before the base teardown, in reverse order of SetUp.
        qunsetenv("VORNAL_PROGRAM_DIR");
        LedgerProgram::TearDown();
    }
    CPostingDocView* OpenNew(const NumberedKind& kind)
    {
        // EXPECT rather than ASSERT, so a failed open still returns. Active then gives null, and
        // each caller asserts a non-null view.
        EXPECT_EQ(CHelpers::FN_OpenDocument0(kind.document, kind.mode, nullptr), 1);
        Settle();
        return Active<CPostingDocView>();
    }
    // Every numbered kind, with what a clerk fills in.
    static const std::vector<NumberedKind>& Kinds();
    CString Numbers(const char* table)
    {
        // Joins the numbers with commas in real_id order, so "1,2" also requires the other
        // program's row to come before the form's. Driver 2 uses PostgreSQL's string_agg; any
        // other driver uses MySQL's group_concat.
        return Text(FormatText(vornal::testing::TestDriverId() == 2
                                   ? "select string_agg(number, ',' order by real_id) as str from %s"
                                   : "select group_concat(number order by real_id separator ',') as str from %s",
                               table));
    }
};

const std::vector<NumberedKind>& DocumentNumbers::Kinds()
{
    // A function-local static, built once on first call; references and pointers into it stay
    // valid for the whole run, which the waybill test relies on.
    static const std::vector<NumberedKind> kinds = {
        {"Прих.орд.", 0, "ledmark_pko",
         [](CPostingDocView* v) {
             v->SetDlgItemText(IDC_CO_KBK_DEBIT, "3");
             v->SetDlgItemText(IDC_SET_SOURCE, "1");
             Cells(As<CCashOrderView>(v)->m_grid, 0, {{CO_KBK, "4"}, {CO_ACCOUNT, "240101130"}, {CO_SUM, "10"}});
         }},
        {"Расх.орд", 0, "ledmark_rko",
         [](CPostingDocView* v) {
             v->SetDlgItemText(IDC_CO_KBK_CREDIT, "3");
             Cells(As<CCashOrderView>(v)->m_grid, 0,
                   {{CO_KBK, "4"}, {CO_ACCOUNT, "220826560"}, {CO_SB1, "1"}, {CO_SB2, "226000"}, {CO_SUM, "10"}});
         }},
        {"Банк поступ.", 0, "ledmark_bank_postup",
         [](CPostingDocView* v) {
             afxtest::typeInto(v, IDC_BANK_DEBIT, QStringLiteral("230405000"));
             afxtest::setChecked(v, IDC_BANK_THROUGH, false);
             Cells(As<CBankPostupView>(v)->m_grid, 0,
                   {{POSTUP_EKR, "130000"}, {POSTUP_CREDIT, "240101130"}, {POSTUP_SUM, "100"}});
         }},
        {"Банк поступ.", 1, "ledmark_bank_postup0",
         [](CPostingDocView* v) {
             afxtest::typeInto(v, IDC_BANK_DEBIT, QStringLiteral("230405000"));
             afxtest::setChecked(v, IDC_BANK_THROUGH, false);
             Cells(As<CBankPostupView>(v)->m_grid, 0,
                   {{POSTUP_EKR, "130000"}, {POSTUP_CREDIT, "240101130"}, {POSTUP_SUM, "100"}});
         }},
        {"Банк спис.", 0, "ledmark_bank_spis",
         [](CPostingDocView* v) {
             afxtest::setChecked(v, IDC_BANK_THROUGH, false);
             Cells(As<CBankSpisView>(v)->m_grid, 0,
                   {{SPIS_EKR, "211000"}, {SPIS_DEBIT, "130301830"}, {SPIS_SUM, "1300"}});
         }},
        {"Финансир.", 0, "ledmark_bank_postup0",
         [](CPostingDocView* v) {
             // The field is set on the member and UpdateData(FALSE) copies it into its control, so
             // the form's own read of its controls sees "2".
             auto* view = As<CBankFinansView>(v);
             view->m_strContr = "2";
             view->UpdateData(FALSE);
             Cells(view->m_grid, 0, {{FINANS_EKR, "211000"}, {FINANS_SUM, "1000"}});
         },
         {kTaken, kOffer}},
        {"Аванс.отчет", 0, "ledmark_avans_otch",
         [](CPostingDocView* v) {
             v->SetDlgItemText(IDC_SET_TN, "1");
             v->SetDlgItemText(IDC_AV_ICN, "Хозяйственные нужды");
             v->SetDlgItemText(IDC_AV_SUM, "100");
             const CString from = LedgerProgram::ThisYear("01.03"), to = LedgerProgram::ThisYear("02.03");
             Cells(As<CAvansOtchView>(v)->m_grid, 0,
                   {{0, from}, {1, to}, {2, "15"}, {3, "Ремонт"}, {4, "100"}, {5, "100"}, {6, "226000"},
                    {7, "230226830"}, {8, "1"}, {9, "226000"}, {10, "2"}});
         }},
        {"сч.фак.выд.", 0, "paymar_sch_fak",
         [](CPostingDocView* v) {
             v->SendMessage(WM_COMMAND, IDC_SF_NEXT_NUMBER);  // the year's next number, proposed
             v->SetDlgItemText(IDC_SF_LS, "2");
             v->SetDlgItemText(IDC_SET_ORG, "1");
             v->SetDlgItemText(IDC_SF_DEBIT, "220531560");
             v->SetDlgItemText(IDC_SF_CREDIT, "240101130");
             v->SetDlgItemText(IDC_SF_KBK_DEBIT, "3");
             v->SetDlgItemText(IDC_SF_KBK_CREDIT, "3");
             v->SetDlgItemText(IDC_SUM, "100");
         }},
        {"Доверенность", 0, "ledmark_dov",
         [](CPostingDocView* v) {
             v->SetDlgItemText(IDC_SET_ORG, "1");
             v->SetDlgItemText(IDC_SET_TN, "4");
             v->SetDlgItemText(IDC_DOV_VALID, LedgerProgram::ThisYear("20.12"));
             v->SetDlgItemText(IDC_DOV_DOC_NAME, "Счет");
             v->SetDlgItemText(IDC_DOV_DOC_NUMBER, "118");
             // Written directly without Cells, so no spare row is added below.
             As<CDoverennostView>(v)->m_grid.SetCellValue(1, 0, "Бумага");
         }},
        {"Дов.пол.чека", 0, "ledmark_dov_pol_cheka",
         [](CPostingDocView* v) {
             v->SetDlgItemText(IDC_SET_TN, "2");
             Cells(As<CDovPoluchCheckaView>(v)->m_grid, 0,
                   {{DOVCH_ACCOUNT, "03234012345"}, {DOVCH_EKR, "211000"}, {DOVCH_SUM, "300"}});
         }},
        {"Заявл.чек.кн.", 0, "ledmark_check_book", [](CPostingDocView* v) { v->SetDlgItemText(IDC_SET_TN, "1"); }},
        {"Объяв.Взн.Нал.", 0, "ledmark_obyavl",
         [](CPostingDocView* v) {
             v->SetDlgItemText(IDC_SET_ACCOUNT, "2");
             v->SetDlgItemText(IDC_OB_SUM, "100,50");
             v->SetDlgItemText(IDC_SET_SOURCE_NAME, "Выручка столовой");
             v->SetDlgItemText(IDC_SET_ORG, "1");
         }},
        {"заявка на пол.ден.", 0, "ledmark_dov_pol_den",
         [](CPostingDocView* v) {
             // The personnel number box is addressed by kTnEditId rather than IDC_SET_TN as in the
             // other kinds.
             v->SetDlgItemText(kTnEditId, "1");
             v->SetDlgItemText(IDC_OFK_LS, "1");
             v->SetDlgItemText(IDC_OFK_SER, "АБ");
             v->SetDlgItemText(IDC_OFK_N, "123456");
             v->SetDlgItemText(IDC_OFK_DATE_POL, LedgerProgram::ThisYear("20.01"));
             v->SetDlgItemText(IDC_OFK_CPEC, "на хозяйственные нужды");
             Cells(As<COfkView>(v)->m_grid, 0,
                   {{OFK_FKR, "07507010100000590111"}, {OFK_EKR, "211000"}, {OFK_SUM, "100"}});
         }},
        {"пост.мат.", kMatReceipt, "ledmark_mat_prix",
         [](CPostingDocView* v) {
             v->SetDlgItemText(IDC_SET_TN, "1");
             v->SetDlgItemText(IDC_MP_SB1, "1");
             v->SetDlgItemText(IDC_MP_SB2, "340000");
             v->SetDlgItemText(IDC_MP_SB3, "2");
             Cells(As<CMatPrixView>(v)->m_grid, 0,
                   {{MP_ITEM, "2"}, {MP_KOL, "10"}, {MP_SUM, "100"}, {MP_EKR, "340000"}});
         },
         {kBook, kTaken, kOffer}},
        {"спис.мат.", 0, "ledmark_mat_spis",
         [](CPostingDocView* v) {
             v->SetDlgItemText(IDC_SET_TN, "1");
             v->SetDlgItemText(IDC_MS_SB2, "3");
             Cells(As<CMaterialsSpisView>(v)->m_grid, 0, {{MS_ITEM, "2"}, {MS_KOL, "1"}});
         },
         {kTaken, kOffer}},
        {"Накладная по МЗ", 1, "ledmark_mat_nakl",
         [](CPostingDocView* v) {
             // The form opens "без проводок": the waybill is saved with its postings.
             v->CheckDlgButton(IDC_ON_NO_POSTING, BST_UNCHECKED);
             v->SetDlgItemText(IDC_ON_DEBIT, "110535340");
             v->SetDlgItemText(IDC_ON_DEBIT_SB2, "4");
             v->SetDlgItemText(IDC_ON_DEBIT_SB3, "2");
             v->SetDlgItemText(IDC_ON_CREDIT, "110536340");
             v->SetDlgItemText(IDC_ON_CREDIT_SB2, "3");
             v->SetDlgItemText(IDC_ON_KBK_DEBIT, "2");
             v->SetDlgItemText(IDC_ON_KBK_CREDIT, "2");
             Cells(As<COsNaklView>(v)->m_grid, 0,
                   {{ON_ITEM, "2"}, {ON_ASKED, "2"}, {ON_RELEASED, "2"}, {ON_PRICE, "45"}});
         }},
        {"Поступл.ОС", 0, "ledmark_os_pokup",
         [](CPostingDocView* v) {
             auto* view = As<COsPokupView>(v);
             v->SetDlgItemText(IDC_OP_SB1, "4");
             v->SetDlgItemText(IDC_OP_SB3, "5");
             v->SetDlgItemText(IDC_OP_KBK, "2");
             view->m_grid.SetCellValue(OP_ASSET, 0, "901");
             // The card number is entered first, then row 0 is filled from it; the EKR cell is
             // written after FillRow returns. EnsureSpareRow does for this grid what Cells does
             // for the others.
             view->FillRow(0, TRUE);
             view->m_grid.SetCellValue(OP_EKR, 0, "310000");
             view->EnsureSpareRow();
         },
         {kBook, kTaken}},
        {"Спис.ОС", 0, "ledmark_os_spis",
         [](CPostingDocView* v) {
             // Emptied so the write-off carries no value in that box.
             v->SetDlgItemText(IDC_OSS_ZAB, "");
             Cells(As<COsSpisView>(v)->m_grid, 0, {{OSS_CARD, "901"}, {OSS_KOL, "1"}});
         },
         {kTaken, kOffer}},
        {"Внтр.пер.МЗ", 0, "ledmark_mat_mol_to_mol",
         [](CPostingDocView* v) {
             // Sender 12 and receiver 11 have no stock on the document's date, so the save ends
             // with the "nothing moved" message instead of the offer.
             v->SetDlgItemText(IDC_SET_TN, "12");
             v->SetDlgItemText(IDC_MTM_TN2, "11");
         },
         {kTaken, QStringLiteral("У отправителя нет остатков на дату документа: ничего не перемещено")}},
        {"дог.мат.отв.", 0, "ledmark_dog_mat_otv", [](CPostingDocView* v) { v->SetDlgItemText(IDC_SET_TN, "4"); }},
        {"Бюдж.обяз-во", 0, "ledmark_budg_obyaz",
         [](CPostingDocView* v) {
             auto* view = As<CBudgObyazView>(v);
             view->m_strContract = "2";
             view->m_strEkr = "226000";
             view->m_strPrd = "2";
             view->UpdateData(FALSE);
             // Row 2 of the existing grid is written directly, with no growth of the grid.
             view->m_grid.SetCellValue(OBYAZ_SUM, 2, "1500");
         }},
        {"Бюдж.ассигн.", 0, "ledmark_budg_assig",
         [](CPostingDocView* v) {
             auto* view = As<CBudgAsegView>(v);
             view->m_strPrd = "2";
             view->UpdateData(FALSE);
             Cells(view->m_grid, 0, {{ASEG_EKR, "211000"}, {ASEG_SUM, "500"}});
         }},
        {"Бюдж.заявка", 0, "ledmark_budg_zayavka",
         [](CPostingDocView* v) {
             auto* view = As<CBudgZayavView>(v);
             v->SetDlgItemText(IDC_REQ_DEB_SB1, "1");
             v->SetDlgItemText(IDC_REQ_DEB_SB2, "2");
             Cells(view->m_grid, 0, {{ZAYAV_NAME, "Фонд оплаты труда"}, {ZAYAV_QUANTITY, "3"}, {ZAYAV_PRICE, "1000"},
                                     {ZAYAV_SUM, "3000"}, {ZAYAV_TAX, "786"}, {ZAYAV_TOTAL, "3.786"}});
         }},
        {"расш.к договору", 0, "ledmark_budg_rassh",
         [](CPostingDocView* v) {
             v->SetDlgItemText(IDC_BUDG_CONTRACT, "2");
             Cells(As<CBudgRasshView>(v)->m_grid, 0,
                   {{RASSH_EKR, "226000"}, {RASSH_JANUARY, "100"}, {RASSH_SOURCE, "1"}, {RASSH_KBK, "2"}});
         }},
        {"пост.род.платы", 0, "ledmark_rod_post",
         [](CPostingDocView* v) {
             Cells(As<CRodPostView>(v)->m_grid, 0, {{ROD_CODE, "1"}, {ROD_SUM, "100"}, {ROD_TEACHER, "2"}});
         }},
    };
    return kinds;
}

TEST_F(DocumentNumbers, ANumberAnotherProgramTookWhileTheFormWasOpenIsReplacedByTheNextFree)
{
    // Kinds run one after another in the same program. Each pass empties its table, so a proposal
    // of 1 is expected every time.
    for (const NumberedKind& kind : Kinds()) {
        SCOPED_TRACE(testing::Message() << kind.document << " " << kind.mode);
        Run(FormatText("delete from %s", kind.table));
        CPostingDocView* view = OpenNew(kind);
        ASSERT_NE(view, nullptr);
        kind.fill(view);
        CString proposed;
        // Read after fill, because the invoice's fill asks the form for the year's next number.
        view->GetDlgItemText(IDC_NUMBER, proposed);
        EXPECT_EQ(proposed, CString("1"));
        // The session the form saves on; the commit thread waits for this session to block on the
        // counter row.
        const long me = GetServerId();

        // The other program's save: the counter's row held, its document
        // written under the same number, committed once this save waits for
        // the row (or after a few seconds: a save that did not wait has read
        // the numbers before and stores a second number 1).
        _ConnectionPtr other = vornal::testing::OpenRawConnection();
        other->BeginTrans();
        // The other program raises the counter and writes number 1 in one open transaction. The
        // counter row stays locked until the commit.
        other->Execute("update system_doc_counter set last_id=last_id+1 where id=1", nullptr, adExecuteNoRecords);
        other->Execute(_bstr_t(FormatText("insert into %s (number,d) values ('1',current_date)", kind.table)), nullptr,
                       adExecuteNoRecords);
        // The click below runs the save on this thread and blocks on the locked row. The commit
        // must therefore come from another thread, or the save would wait forever. `other` is
        // captured by reference and stays alive until the join.
        std::thread commit([&] {
            vornal::testing::WaitForRowLockWait(vornal::testing::OpenRawConnection(), me,
                                                QStringLiteral("system_doc_counter"), nullptr, 5000);
            other->CommitTrans();
        });

        afxtest::InteractionScript script;
        script.message(kSaveQuestion, IDYES);
        for (const QString& text : kind.after)
            script.message(text, text == kOffer ? IDYES : text == kBook ? IDNO : IDOK);
        afxtest::click(view, IDOK);
        commit.join();
        script.verify();
        Settle();
        // Messages the script did not expect are reported one by one. They are then cleared so
        // they are not charged to the next kind.
        for (const auto& refusal : scripts.messages)
            ADD_FAILURE() << refusal;
        scripts.Clear();
        // The other program's 1 followed by the form's 2, which was moved off the taken number.
        EXPECT_EQ(Numbers(kind.table), CString("1,2"));
        // Only kinds whose save ends in the offer open a new form. With 1 and 2 stored, that form
        // must propose 3.
        if (kind.after.contains(kOffer)) {
            CPostingDocView* again = Active<CPostingDocView>();
            ASSERT_NE(again, nullptr);
            CString next;
            again->GetDlgItemText(IDC_NUMBER, next);
            EXPECT_EQ(next, CString("3")) << "the next proposal counts the number just taken";
        }
        // Closes at most three forms, the saved one and any opened by the offer, so a form that
        // refuses to close cannot loop the test.
        for (int i = 0; i < 3 && ChildCount() > 0; ++i) {
            if (CPostingDocView* open = Active<CPostingDocView>())
                open->GetParentFrame()->SendMessage(WM_CLOSE);
            Settle();
        }
    }
}

// While a form's save writes its postings (a second's sleep in the first
// posting's insert), another program takes the document counter's row at
// once: a save holds it only for its number. The kinds that write no
// postings (or none in this fill) are saved as well, the probe finding no
// posting to wait for; every other kind must have written its postings, so
// that a fill which stops posting cannot pass unseen.
TEST_F(DocumentNumbers, TheCounterRowIsFreeWhileAFormWritesItsPostings)
{
    // Tables whose kinds write no postings with their fill. The check below fails both for a
    // listed kind that posts and for an unlisted kind that does not.
    const std::set<CString> unposted = {"ledmark_dov",         "ledmark_dov_pol_cheka",  "ledmark_check_book",
                                        "ledmark_obyavl",      "ledmark_dov_pol_den",    "ledmark_mat_mol_to_mol",
                                        "ledmark_dog_mat_otv", "ledmark_budg_rassh"};
    // Lives for the whole loop, so every kind's first posting insert sleeps while the probe asks
    // for the row.
    ledgertest::SlowFirstPosting slow;
    for (const NumberedKind& kind : Kinds()) {
        SCOPED_TRACE(testing::Message() << kind.document << " " << kind.mode);
        Run(FormatText("delete from %s", kind.table));
        // The count before the save; any rise afterwards means this kind wrote postings.
        const long long postingsBefore = Count("select count(*) as cnt from ledmark_provodki");
        CPostingDocView* view = OpenNew(kind);
        ASSERT_NE(view, nullptr);
        kind.fill(view);
        const long saver = GetServerId();
        // Set after the click returns, so the probe stops polling when a kind never reaches a
        // posting insert.
        std::atomic<bool> saved{false};
        QString other;  // what the other program got when it asked for the row while the postings were written
        std::thread probe = ProbeTheCounterRow(saver, saved, other);
        afxtest::InteractionScript script;
        script.message(kSaveQuestion, IDYES);
        // No other program saves here, so the taken notice is not expected. The offer and the book
        // question get IDNO, so no new form opens.
        for (const QString& text : kind.after)
            if (text != kTaken)
                script.message(text, text == kOffer || text == kBook ? IDNO : IDOK);
        afxtest::click(view, IDOK);
        // Set only after the whole save and its messages are done; the probe then returns on its
        // next poll if it never saw the sleep.
        saved = true;
        probe.join();
        script.verify();
        Settle();
        for (const auto& refusal : scripts.messages)
            ADD_FAILURE() << refusal;
        scripts.Clear();
        // A single document under the proposed number, since nothing competed for it.
        EXPECT_EQ(Numbers(kind.table), CString("1"));
        const bool posted = Count("select count(*) as cnt from ledmark_provodki") > postingsBefore;
        EXPECT_EQ(posted, !unposted.count(kind.table)) << "postings written";
        // Checked only for kinds that posted; for the others the probe returned on `saved` and
        // `other` stays empty.
        if (posted)
            EXPECT_EQ(other, QStringLiteral("free"));
        for (int i = 0; i < 3 && ChildCount() > 0; ++i) {
            if (CPostingDocView* open = Active<CPostingDocView>())
                open->GetParentFrame()->SendMessage(WM_CLOSE);
            Settle();
        }
    }
}

}  // namespace

namespace {

// A waybill saved unposted carries no document id; saved again as posted it
// takes one, before its transaction: while its postings are written (a
// second's sleep in the first one's insert) another program takes the
// counter's row at once, and another user sees the postings under the id the
// row carries.
TEST_F(DocumentNumbers, AnUnpostedWaybillSavedAsPostedLeavesTheCounterRowFree)
{
    // Found by table rather than by position, so reordering Kinds does not break the test. The
    // pointer stays valid because the vector is static.
    const NumberedKind* waybill = nullptr;
    for (const NumberedKind& kind : Kinds())
        if (CString(kind.table) == "ledmark_mat_nakl")
            waybill = &kind;
    ASSERT_NE(waybill, nullptr);
    Run("delete from ledmark_mat_nakl");
    CPostingDocView* view = OpenNew(*waybill);
    ASSERT_NE(view, nullptr);
    waybill->fill(view);
    // The fill unchecks the box, so it is checked again here to save the waybill unposted first.
    view->CheckDlgButton(IDC_ON_NO_POSTING, BST_CHECKED);
    {
        afxtest::InteractionScript script;
        script.message(kSaveQuestion, IDYES);
        afxtest::click(view, IDOK);
        script.verify();
    }
    Settle();
    for (const auto& refusal : scripts.messages)
        ADD_FAILURE() << refusal;
    scripts.Clear();
    // coalesce turns an empty table into 0, so a save that stored nothing fails the assertion
    // below instead of reading null.
    const long realId = (long)Count("select coalesce(max(real_id),0) as cnt from ledmark_mat_nakl");
    ASSERT_GT(realId, 0);
    // An unposted waybill must have no document id yet, meaning 0 or less.
    ASSERT_LE(Count(FormatText("select id as cnt from ledmark_mat_nakl where real_id=%d", realId)), 0);
    // Opened again later, as the storekeeper opens it from the journal.
    for (int i = 0; i < 3 && ChildCount() > 0; ++i) {
        if (CPostingDocView* open = Active<CPostingDocView>())
            open->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }
    // Reopened by real_id with the same menu name and mode. The check below confirms the form
    // loaded that very row.
    ASSERT_EQ(CHelpers::I_OpenDocument(realId, nullptr, waybill->document, waybill->mode), 1);
    Settle();
    view = Active<CPostingDocView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetRealId(), realId);

    // Created only now, so the first, unposted save ran without the sleep.
    ledgertest::SlowFirstPosting slow;
    // Unchecked so this save writes the postings and takes a document id from the counter.
    view->CheckDlgButton(IDC_ON_NO_POSTING, BST_UNCHECKED);
    const long saver = GetServerId();
    std::atomic<bool> saved{false};
    QString other;
    std::thread probe = ProbeTheCounterRow(saver, saved, other);
    {
        afxtest::InteractionScript script;
        script.message(kSaveQuestion, IDYES);
        afxtest::click(view, IDOK);
        saved = true;
        probe.join();
        script.verify();
    }
    Settle();
    for (const auto& refusal : scripts.messages)
        ADD_FAILURE() << refusal;
    // "free" also proves the probe saw the sleeping insert. A save that never slept leaves `other`
    // empty, and that fails here too.
    EXPECT_EQ(other, QStringLiteral("free"));
    _ConnectionPtr reader = vornal::testing::OpenRawConnection();
    // A fresh connection sees only committed data, so the id and postings read here are what
    // another user would see.
    _RecordsetPtr rows = reader->Execute(
        _bstr_t(FormatText("select n.id, count(p.id) from ledmark_mat_nakl n left join ledmark_provodki p on p.id=n.id "
                           "where n.real_id=%d group by n.id",
                           realId)),
        nullptr, adCmdText);
    // The waybill now has a document id above 0, taken during the posted save.
    EXPECT_GT(rows->GetCollect(0L).toInt64(), 0);
    // The postings are matched to the waybill by that id, and its one line must have produced
    // exactly two.
    EXPECT_EQ(rows->GetCollect(1L).toInt64(), 2) << "the line's two postings";
}

}  // namespace
