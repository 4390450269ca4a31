// The cash desk is one account, 201.04, in every register: a receipt order
// typed in its form stands on the cash book's sheet of its day, in the main
// book of the cash account, in the journal of operations №1 (the cash
// journal) and in the balance's cash line; and the demo year's cash
// operations reach the cash book, on the sheet of the demo month's first day
// too, opened through its form.
#include "CPrnJrnKassaView.h"
#include "CPrnKassaBookView.h"
#include "CPrnPkoView.h"
#include "CashBookSheet.h"
#include "MainBookPage.h"
#include "ReportShown.h"
#include "SettlementsProgram.h"
#include "res/resource.h"

#include <FreshDatabase.h>

#include <QDate>
#include <algorithm>

namespace {

using namespace nledmark;
using settlementstest::SettlementsProgram;

// The closing sum of a line of the balance 0503130 over the year.
const char* const kBalanceLine = R"(
function test_balance_line(from, to, code)
    local choice = Ledger.form_choice(from, to, "1::;2::;3::;4::", "")
    local _, lines = Ledger.balance_figures(Ledger.form_figures(choice), {})
    return Ledger.money(lines[code].values[2].total)
end
)";

// Whether a page shows an amount, whatever spaces group its digits.
bool ShowsAmount(const QString& page, const char* amount)
{
    QString text = page;
    text.replace(QStringLiteral("&nbsp;"), QString()).remove(QChar(' ')).remove(QChar(0xA0));
    return text.contains(QString::fromUtf8(amount));
}

class CashDesk : public SettlementsProgram {
protected:
    void SetUp() override
    {
        SettlementsProgram::SetUp();
        Run("delete from ledmark_provodki\ndelete from ledmark_pko\ndelete from ledmark_rko\n"
            "delete from ledmark_oper_by_hand");
        AfxGetApp()->WriteProfileString("constants", "pko_sch0", "");
    }
    CString BalanceLine(const char* code)
    {
        CString result;
        EXPECT_EQ(CHelpers::EXEC_GetFunctionValue(FormatText("test_balance_line(\"%s\",\"%s\",\"%s\")",
                                                             ThisYear("01.01"), ThisYear("31.12"), code),
                                                  result, ""),
                  1);
        return result;
    }
    // The text of the journal of operations №1 over the year, as its form shows it.
    QString CashJournal()
    {
        EXPECT_EQ(CHelpers::FN_OpenDocument0("PrnJrnKassaView", 1, nullptr), 1);
        auto* view = Active<CPrnJrnKassaView>();
        if (!view)
            return QString();
        view->m_dateFrom = qwDMG(ThisYear("01.01"), 1);
        view->m_dateTo = qwDMG(ThisYear("31.12"), 1);
        view->UpdateData(FALSE);
        view->SetDlgItemText(IDC_FILS, "");  // every branch, whatever the form kept
        afxtest::click(view, IDOK);
        Settle();
        const QString text = ReportPage();
        view->GetParentFrame()->DestroyWindow();
        Settle();
        return text;
    }
};

TEST_F(CashDesk, AReceiptOrderStandsInEveryRegisterOfTheCashDesk)
{
    ASSERT_TRUE(scripts.Define(kBalanceLine));
    // The cashier types the order: the cash account on the main account's
    // place, cash drawn from the personal account on KBK 1.
    auto* order = Open<CPrnPkoView>("Прих.орд.");
    ASSERT_NE(order, nullptr);
    order->m_date = qwDMG(ThisYear("15.03"), 1);
    order->UpdateData(FALSE);
    order->SetDlgItemText(IDC_CO_MAIN, "120104510");
    order->SetDlgItemText(IDC_CO_KBK_DEBIT, "1");
    order->SetDlgItemText(IDC_SET_SOURCE, "1");
    order->SetDlgItemText(IDC_CO_PRIM, "Получение наличных");
    TypeInCell(order->m_grid, CO_KBK, 0, QStringLiteral("1"));
    TypeInCell(order->m_grid, CO_ACCOUNT, 0, QStringLiteral("120111610"));
    TypeInCell(order->m_grid, CO_SB1, 0, QStringLiteral("1"));
    TypeInCell(order->m_grid, CO_SUM, 0, QStringLiteral("1234.56"));
    SaveYes(order);
    ASSERT_GT(order->GetRealId(), 0);
    // Another user sees the posting on the cash desk.
    {
        _ConnectionPtr other = vornal::testing::OpenRawConnection();
        _RecordsetPtr rs = other->Execute(
            _bstr_t("select count(*) as str from ledmark_provodki where deb1='201' and deb2='04' and s=1234.56"),
            nullptr, adCmdText);
        EXPECT_EQ(SafeArayToString(rs->GetCollect("str")), CString("1"));
    }

    CCashBookSheet sheet;
    sheet.date = qwDMG(ThisYear("15.03"), 1);
    sheet.number = 1;
    const CCashBookPage page = BuildCashBookPage(sheet);
    ASSERT_TRUE(page.complete);
    EXPECT_TRUE(ShowsAmount(page.html.ToQString(), "1234.56")) << "the cash book's sheet of the day";

    CMainBookRequest book;
    book.account = "120104000";
    book.from = qwDMG(ThisYear("01.03"), 1);
    book.to = qwDMG(ThisYear("31.03"), 1);
    const LimitPage main = BuildMainBook(book);
    ASSERT_TRUE(main.complete);
    EXPECT_TRUE(ShowsAmount(main.html.ToQString(), "1234.56")) << "the main book of the cash account";

    const QString journal = CashJournal();
    EXPECT_TRUE(ShowsAmount(journal, "1234.56")) << "the cash journal: " << journal.toStdString();

    EXPECT_EQ(BalanceLine("173"), CString("1234.56")) << "the balance's line of the cash desk";
    EXPECT_EQ(BalanceLine("171"), CString("-1234.56")) << "the personal account it came from";
}

TEST_F(CashDesk, TheDemoYearsCashOperationsReachTheCashBook)
{
    LoadDemoFiles({"970-ledger-registers-demo.sql", "971-ledger-journals-demo.sql"});
    // The 6th of January: cash drawn from the personal account and the
    // salary paid out of the cash desk.
    CCashBookSheet sheet;
    sheet.date = qwDMG(ThisYear("06.01"), 1);
    sheet.number = 1;
    const QString text = BuildCashBookPage(sheet).html.ToQString();
    for (const char* amount : {"114900", "104400"})
        EXPECT_TRUE(ShowsAmount(text, amount)) << amount;
    EXPECT_EQ(Count("select count(*) from ledmark_provodki where (deb1='201' and deb2='34') or "
                    "(kred1='201' and kred2='34')"),
              0)
        << "no cash posting stands beside the cash desk";
}

TEST_F(CashDesk, TheDemoMonthsFirstSheetShowsItsOperationsAndBalances)
{
    // The demo's cash: manual operations № 1 and № 2 and the cash orders of
    // the month's first day, the orders of its eve and the year's postings.
    LoadDemoFiles({"920-ledger-core-demo.sql", "945-ledger-cash-demo.sql", "970-ledger-registers-demo.sql",
                   "971-ledger-journals-demo.sql"});
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // The balances as the files give them. Budget (source 1): the year's
    // opening 2,500; each month before, drawn 114,900 and 200 returned, paid
    // 104,400, 3,000 and 5,000 and 2,500 advanced, 400 returned, and 400 more
    // returned early in every month but January; 40,000 drawn on the eve.
    // Off-budget (source 2): 8,000 drawn on the eve. On the day, budget pays
    // 25,000 of salary; off-budget receives 1,200 and 1,300 of fees and 15,000
    // drawn (operation № 1) and pays 3,000 advanced (operation № 2).
    const int before = first.month() - 1;
    const long budget = 2500 + before * (114900 + 200 - 104400 - 3000 - 5000 - 2500 + 400)
                        + std::max(0, before - 1) * 400 + 40000;
    const long offBudget = 8000;
    const long budgetClosing = budget - 25000, offBudgetClosing = offBudget + 1200 + 1300 + 15000 - 3000;

    auto* view = Open<CPrnKassaBookView>("PrnKassaBookView");
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_FILS, "");
    afxtest::pickDate(view, IDC_DATE, first);
    afxtest::click(view, IDOK);
    Settle();
    auto* report = Active<CReportView>();
    ASSERT_NE(report, nullptr);
    const QStringList rows = ledgertest::JoinedRows(ledgertest::TableRows(report->GetPage()->SourceHtml()));
    const QString page = rows.join('\n');
    const QStringList expected = {
        QStringLiteral("Остаток на начало дня|%1|x|%2|x").arg(budget).arg(offBudget),
        QStringLiteral("Операция вручную, № 1|"),
        QStringLiteral("Операция вручную, № 2|"),
        QStringLiteral("Итого за день|0|25000|17500|3000"),
        QStringLiteral("Остаток на конец дня|%1|0|%2|0").arg(budgetClosing).arg(offBudgetClosing),
        QStringLiteral("Общий остаток денежных средств в кассе на конец дня:|%1.00").arg(budgetClosing + offBudgetClosing),
    };
    int from = 0;
    for (const QString& want : expected) {
        int found = -1;
        for (int i = from; i < rows.size() && found < 0; ++i)
            if (rows[i] == want || (want.endsWith('|') && rows[i].startsWith(want)))
                found = i;
        EXPECT_GE(found, 0) << want.toStdString() << "\n" << page.toStdString();
        from = found >= 0 ? found : from;
    }
    for (const QString& row : rows) {
        if (row.startsWith(QStringLiteral("Операция вручную, № 1|")))
            EXPECT_TRUE(row.endsWith(QStringLiteral("|0|0|15000|0"))) << row.toStdString();
        if (row.startsWith(QStringLiteral("Операция вручную, № 2|")))
            EXPECT_TRUE(row.endsWith(QStringLiteral("|0|0|0|3000"))) << row.toStdString();
    }
    report->GetParentFrame()->SendMessage(WM_CLOSE);
    view->GetParentFrame()->DestroyWindow();
    Settle();
}

} // namespace
