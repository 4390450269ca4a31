// The figures of the execution, settlement, asset, main book and bank reports
// over the fixture's year checked by hand, and their pages well-formed on
// every route.
#include "CInterpriter.h"
#include "OfficialFormsFixture.h"

namespace {

using namespace officialtest;

// Dispatches on kind and returns a report's figures as text, or "refused: " with the reason. The
// book kinds pick the row of account `more` and total debit and credit over rows that are neither
// off-balance nor detail. The bank turns "account:KBK;…" into items split by \1 with \2 inside.
// Every other kind starts from form_choice, where `more` is the 304 05 flag, the detail flag or an
// account list.
const char* const kReports = R"(
local L = Ledger
local v = L.money
function test_report(kind, from, to, list, fils, more)
    local book = kind == "book" or kind == "book by KOSGU"
    if kind == "card" or book or kind == "bank" then
        local c, why
        if book then
            c, why = L.main_book_choice(from, to, fils, "", list, kind == "book" and 0 or 1)
        else
            local rows = {}
            for item in (list .. ";"):gmatch("([^;]*);") do
                rows[#rows + 1] = item:gsub(":", "\2")
            end
            c, why = L.bank_choice(from, to, table.concat(rows, "\1"), fils)
        end
        if not c then return "refused: " .. why end
        if book then
            local out, debit, credit = {}, 0, 0
            for _, r in ipairs(L.main_book_rows(c)) do
                if r.account == more then
                    out[#out + 1] = table.concat({v(r.opening), v(r.debit), v(r.credit), v(r.closing)}, " ")
                end
                if not r.off and not r.detail then debit, credit = debit + r.debit, credit + r.credit end
            end
            return table.concat(out, " ") .. " | " .. v(debit) .. " " .. v(credit)
        end
        local out = {}
        for _, r in ipairs(L.bank_figures(c)) do
            out[#out + 1] = table.concat({v(r.opening), v(r.receipts), v(r.disposals), v(r.closing)}, " ")
        end
        return table.concat(out, "; ")
    end
    local c, why = L.form_choice(from, to, list, fils)
    if not c then return "refused: " .. why end
    if kind == "execution" then
        local s, t = L.execution_figures(c, L.execution_options(1, more, 1, 1, 1, 1))
        local lines = {}
        for _, l in ipairs(s.expenses) do lines[#lines + 1] = l.kosgu .. "=" .. v(l.approved) .. "/" .. v(l.executed) end
        return table.concat({v(t.income), v(t.expenses), v(t.approved)}, " ") .. " " .. table.concat(lines, ",")
    elseif kind == "debts" then
        local _, t = L.debt_figures(c)
        return table.concat({v(t.debtors.opening), v(t.debtors.closing), v(t.creditors.opening),
            v(t.creditors.closing), v(t.creditors.increase), v(t.creditors.decrease)}, " ")
    elseif kind == "assets" then
        local out = {}
        for _, l in ipairs(L.asset_figures(c, more == "1")) do
            if l.opening ~= 0 or l.closing ~= 0 then
                out[#out + 1] = l.account .. "=" .. v(l.opening) .. "+" .. v(l.increase) .. "-" .. v(l.decrease)
                    .. "=" .. v(l.closing)
            end
        end
        return table.concat(out, " ")
    elseif kind == "consolidated" then
        local lines, t = L.consolidated_figures(c, more)
        if not lines then return "refused: " .. t end
        return #lines .. " " .. v(t.debit) .. " " .. v(t.credit)
    elseif kind == "deficit" then
        local codes, t = L.deficit_figures(c)
        return #codes .. " " .. v(t.increase) .. " " .. v(t.decrease)
    end
end
)";

// Adds execution postings to the fixture, plus a helper that calls test_report.
class ReportFigures : public OfficialForms {
protected:
    // Beside the fixture's year: limits of 120 brought on KBK 5 for KOSGU
    // 211, 80 of salary paid through the financial body, 70 of financing
    // received from it.
    void AddExecution()
    {
        // Ids 960 to 962 follow the fixture's 900 to 909, so the inserts do not clash.
        const int y = Year();
        Run(FormatText("insert into ledmark_provodki (id, npp, d, deb0, deb1, deb2, deb3, kbk_deb, kred0, kred1, "
                       "kred2, kred3, kbk_kred, s, fil_id) values "
                       "(960, 1, '%d-01-10', '1', '501', '05', '211', 5, '1', '501', '03', '211', 5, 120, 1), "
                       "(961, 1, '%d-05-01', '1', '302', '11', '830', 5, '1', '304', '05', '211', 5, 80, 1), "
                       "(962, 1, '%d-06-01', '1', '201', '11', '510', 5, '1', '304', '05', '000', 5, 70, 1)",
                       y, y, y));
    }

    // Passes kind as written and the other five texts through MakeParam, the period being the
    // current year.
    CString Report(const char* kind, const char* list, const char* fils = "", const char* more = "")
    {
        CString result;
        CHelpers::EXEC_GetFunctionValue(FormatText("test_report(\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\")", kind,
                                                   MakeParam(ThisYear("01.01")), MakeParam(ThisYear("31.12")),
                                                   MakeParam(list), MakeParam(fils), MakeParam(more)),
                                        result, "");
        return result;
    }
};

// Source entries read source:KBK:KBK; the case names take the first KBK for expenses and the
// second for income. The deficit's sources come to two codes: 120 received (50 + 70) and 200 paid
// out.
TEST_F(ReportFigures, ExecutionIsTheTurnoversByKbkAndKosguOfTheCheckedSources)
{
    AddExecution();
    ASSERT_TRUE(scripts.Define(kReports));
    const struct {
        const char* name;
        const char* list;
        const char* income30405;
        const char* figures; // income, expenses, approved, then per expense line
    } cases[] = {
        // Income: 50 of source 1 on KBK 6, 400 of source 2 (its closing onto
        // 401 03 left out); expenses: 80 paid on KBK 5 against 120 of limits.
        {"both sources", "1::;2::", "0", "450.00 80.00 120.00 211=120.00/80.00"},
        {"304.05 as income", "1::;2::", "1", "520.00 80.00 120.00 211=120.00/80.00"},
        {"source 1", "1::", "0", "50.00 80.00 120.00 211=120.00/80.00"},
        {"source 1 on KBK 6", "1:6:", "0", "50.00 0.00 0.00 "},
        {"expenses on KBK 5, income on KBK 6", "1:5:6", "1", "50.00 80.00 120.00 211=120.00/80.00"},
        {"income on KBK 5 through the body", "1:6:5", "1", "70.00 0.00 0.00 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Traces: the 304 05 flag adds the 70 of financing to the 450 of income, giving 520. With
        // it, "1:5:6" keeps only the 50 of income on KBK 6, since the 70 is on KBK 5. "1:6:5" has
        // no expenses and only the 70 as income. With no expense line, the text ends in a space.
        EXPECT_EQ(Report("execution", c.list, "", c.income30405), CString(c.figures));
    }
    // The sources of the deficit: the money accounts' receipts and disposals by KBK.
    EXPECT_EQ(Report("deficit", "1::;2::"), CString("2 120.00 200.00"));
}

// Checks settlements, non-financial assets, the consolidated accounts, the main book and the bank
// table against the fixture's postings.
TEST_F(ReportFigures, SettlementsAssetsBookAndBankAgreeWithThePostings)
{
    ASSERT_TRUE(scripts.Define(kReports));
    const struct {
        const char* kind;
        const char* list;
        const char* more;
        const char* figures;
    } cases[] = {
        // Debtors: 400 of paid services; creditors: 1500 of 304 05 all year,
        // 100 of salary left unpaid and 150 of services.
        {"debts", "1::;2::", "", "0.00 400.00 1500.00 1750.00 450.00 200.00"},
        {"debts", "2::", "", "0.00 400.00 0.00 150.00 150.00 0.00"},
        // Fixed assets 1000 all year; depreciation grows by 100.
        {"assets", "1::;2::", "0", "101=1000.00+0.00-0.00=1000.00 104=0.00+100.00-0.00=100.00"},
        {"assets", "1::;2::", "1",
         "101=1000.00+0.00-0.00=1000.00 101 05=1000.00+0.00-0.00=1000.00 104=0.00+100.00-0.00=100.00 "
         "104 21=0.00+100.00-0.00=100.00"},
        // The form's five accounts: only 401 01 180 moved (50 of credit).
        {"consolidated", "1::;2::", "", "5 0.00 50.00"},
        {"consolidated", "1::;2::", "040101130,030404000", "2 400.00 400.00"},
        {"consolidated", "1::;2::", "0401011", "refused: Неверный список счетов \"0401011\""},
        // Source 1's book: the treasury account 500 at the start, 200 paid;
        // every posting on both sides of the balance.
        {"book", "1", "1 201 11 000", "500.00 0.00 200.00 300.00 | 650.00 650.00"},
        {"book", "0", "2 205 31 000", "0.00 400.00 0.00 400.00 | 1600.00 1600.00"},
        // By KOSGU: the cash account's own row, its KOSGU row under it, the
        // totals of the accounts' own rows.
        {"book by KOSGU", "1", "1 201 04 000", "0.00 50.00 0.00 50.00 | 650.00 650.00"},
        {"book by KOSGU", "1", "1 201 04 510", "0.00 50.00 0.00 50.00 | 650.00 650.00"},
        // The bank table: the treasury account, the cash desk of every
        // source, and the treasury account on a KBK with no postings.
        {"bank", "120111000:;020104000:;120111000:6", "", "500.00 0.00 200.00 300.00; 0.00 50.00 0.00 50.00; "
                                                          "0.00 0.00 0.00 0.00"},
        {"bank", "12011:", "", "refused: Неверный номер счета \"12011\""},
    };
    // Traces: creditors go from 1500 to 1750 as 300 + 150 accrue and 200 is paid. The book's 650
    // is source 1's postings within the year, 300 + 200 + 50 + 100; earlier ones form the opening,
    // and the 999 off-balance is left out. With "0", source 2's 400, 150 and 400 raise the totals
    // to 1600.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.list + " " + c.more);
        EXPECT_EQ(Report(c.kind, c.list, "", c.more), CString(c.figures));
    }
}

// Each page is built twice: once by calling the report directly, where it must be well-formed, and
// once by printing it, where the shown text is checked.
TEST_F(ReportFigures, EveryPageOfTheseReportsIsWellFormed)
{
    AddExecution();
    BuiltReports folder;
    const struct {
        const char* document;
        int route;
        const char* code;
        const char* heading;
        // With the execution postings, 0503169's 1820 is the creditors at the end: 1500 + 80 + 70
        // on 304 05, 20 of salary left after 200 and 80 paid, and 150 of services.
        const char* figure;
    } cases[] = {
        {"prn_0503127", 0, "0503127", "ОТЧЕТ ОБ ИСПОЛНЕНИИ БЮДЖЕТА", "450.00"},
        {"prn_0503127", 1, "0503127", "приказ Минфина России № 72н", "450.00"},
        {"prn_0503127", 2, "0503137", "ПРИНОСЯЩЕЙ ДОХОД", "450.00"},
        {"prn_0503127", 3, "0503127", "приказ Минфина России № 128н", "120.00"},
        {"prn_0503127", 4, "0503137", "приказ Минфина России № 128н", "80.00"},
        {"prn_0503125", 0, "0503125", "СПРАВКА ПО КОНСОЛИДИРУЕМЫМ РАСЧЕТАМ", "401 01 180"},
        {"prn_0503125", 1, "0503125", "приказ Минфина России № 72н", "50.00"},
        {"prn_0503125_08", 0, "0503125", "приказ Минфина России № 72н", "304 04 000"},
        {"prn_0503125_08", 1, "0503125", "приказ Минфина России № 128н", "304 04 000"},
        {"prn_0503129", 0, "0503129", "ИСТОЧНИКОВ ФИНАНСИРОВАНИЯ ДЕФИЦИТА", "200.00"},
        {"prn_0503168", 0, "0503168", "СВЕДЕНИЯ О ДВИЖЕНИИ НЕФИНАНСОВЫХ АКТИВОВ", "1000.00"},
        {"prn_0503168", 1, "0503168", "приказ Минфина России № 72н", "100.00"},
        {"prn_0503168", 2, "0503168", "приказ Минфина России № 128н", "100.00"},
        {"prn_0503169", 0, "0503169", "ДЕБИТОРСКОЙ И КРЕДИТОРСКОЙ", "1820.00"},
        {"prn_0503169", 1, "0503169", "приказ Минфина России № 72н", "400.00"},
        {"prn_0503169", 2, "0503169", "приказ Минфина России № 128н", "400.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 route %2").arg(c.document).arg(c.route).toStdString());
        CPrnOfficialView* view = Open(c.document, c.route);
        ASSERT_NE(view, nullptr);
        // As in the route test, 0503125 by accounts prints only with an account checked.
        if (auto* accounts = dynamic_cast<CPrn0503125_08View*>(view))
            accounts->m_accounts.SetBCheck(0, 1);
        // The page as the report makes it, then as the window shows it.
        const OfficialForm* form = view->Form();
        ASSERT_NE(form, nullptr);
        CString file, page;
        // An empty file means the route prints with the form's own report.
        ASSERT_TRUE(OfficialRouteFile(*form, c.route, file));
        // Moves the controls' values into the view before its report call is built.
        view->UpdateData(TRUE);
        if (file.IsEmpty()) {
            ASSERT_TRUE(view->EXEC_GetFunctionValue(view->ReportCall(), page, 0));
        } else {
            // Loads the route's file as the script "Ext.test", so its function runs the same call
            // the print sends.
            ASSERT_TRUE(CInterpriter::GetCurrent()->LoadScript("Ext.test", "test", [&] {
                QFile script(AfxNativePath(OfficialReportPath(file).ToQString()));
                EXPECT_TRUE(script.open(QIODevice::ReadOnly));
                return script.readAll().toStdString();
            }()));
            ASSERT_TRUE(CHelpers::EXEC_GetFunctionValue(view->ReportCall(), page, "Ext.test"));
        }
        // An empty text means every tag was closed in order.
        EXPECT_EQ(HtmlFault(page.ToQString()), QString());
        // Prints as the user does, so the shown text is checked as well.
        afxtest::click(view, IDOK);
        Settle();
        ASSERT_NE(Active<CReportView>(), nullptr);
        const QString text = ledgertest::ShownReportText(*this);
        for (const char* part : {c.code, c.heading, c.figure, "Главный бухгалтер", "Руководитель"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
        view->GetParentFrame()->DestroyWindow();
        Settle();
    }
}

} // namespace
