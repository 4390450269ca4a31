/*
 * Builds the small warehouse program the form tests run in, and gives them helpers for reading and
 * writing its database. SetUp takes a fresh database, sets the global working year, month and
 * period to today's, then starts the program, initialises the module and registers templates for
 * the two test forms. TearDown stops the program and puts back the year and month that SetUp
 * found. Run, Text and Count pass their SQL through the test server's rewriting before the
 * program's own helpers run it, while Seen reads on a separate raw connection. OpenView opens a
 * new document of the first template whose view class matches.
 */
#include "StockProgram.h"

#include "CStovan.h"
#include "FreshDatabase.h"
#include "appcore.h"
#include "ndbcore.h"
#include "res/StockTestsResource.h"

#include <QDate>

namespace stovantest {

namespace {

// A test's text, written in MariaDB's words, as the run's server takes it.
CString ForServer(const char* sql)
{
    return CString(vornal::testing::ForTestServer(CString(sql).ToQString()));
}

} // namespace


IMPLEMENT_DYNCREATE(CStockBaseForm, nstovan::CMyFormView1)

CStockBaseForm::CStockBaseForm() : CMyFormView1(IDD_STOCK_BASE_FORM) {}

// Counts each change before the base handler runs, so a test can read how often the organisation
// changed even if the base handler opens a dialog or changes more fields.
void CStockBaseForm::OnChangeOrg()
{
    ++organisationChanges;
    CMyFormView1::OnChangeOrg();
}

IMPLEMENT_DYNCREATE(CStockMaterialForm, nstovan::CMyFormView1)

CStockMaterialForm::CStockMaterialForm() : CMyFormView1(IDD_STOCK_MATERIAL_FORM) {}

// The globals are set before StartProgram and CStovan::Init, so the forms they create take today's
// month and its period bounds from GetOtpD1 and GetOtpD2.
void StockProgram::SetUp()
{
    ASSERT_TRUE(vornal::testing::UseFreshDatabase());
    m_year = g_lYear;
    m_month = g_lMonth;
    const QDate today = QDate::currentDate();
    g_lYear = today.year();
    g_lMonth = today.month();
    g_lTN = 1;
    SetDPV1(GetOtpD1(g_lYear, g_lMonth));
    SetDPV2(GetOtpD2(g_lYear, g_lMonth));
    scripts.Clear();
    dbReports.clear(0);
    StartProgram();
    EXPECT_EQ(nstovan::CStovan::Init(), 1);
    app->AddDocTemplate(new CMultiDocTemplate(IDD_STOCK_BASE_FORM, RUNTIME_CLASS(CderivedDocument),
                                              RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CStockBaseForm)));
    app->AddDocTemplate(new CMultiDocTemplate(IDD_STOCK_MATERIAL_FORM, RUNTIME_CLASS(CderivedDocument),
                                              RUNTIME_CLASS(CderivedFrame), RUNTIME_CLASS(CStockMaterialForm)));
}

void StockProgram::TearDown()
{
    StopProgram();
    g_lYear = m_year;
    g_lMonth = m_month;
    // gtest builds the streamed message only when the expectation fails, so front() is never read
    // on an empty list.
    EXPECT_TRUE(scripts.errors.empty()) << scripts.errors.front();
}

void StockProgram::Run(const char* sql)
{
    ASSERT_NE(ExecuteSql(ForServer(sql)), 0) << sql;
}

CString StockProgram::Text(const char* sql)
{
    return ExecuteString(ForServer(sql));
}

CString StockProgram::Seen(const char* sql)
{
    try {
        _ConnectionPtr other = vornal::testing::OpenRawConnection();
        _RecordsetPtr rs = other->Execute(_bstr_t(ForServer(sql)), nullptr, adCmdText);
        // An empty recordset or no row gives an empty string, not a failure.
        return rs && !rs->adoEOF ? SafeArayToString(rs->GetCollect(0L)) : CString();
    } catch (const _com_error&) {
        ADD_FAILURE() << "another connection could not read: " << sql;
        return CString("<не прочитано>");
    }
}

long long StockProgram::Count(const char* sql)
{
    return ExecuteCount(ForServer(sql));
}

CString StockProgram::ThisMonth(int day)
{
    // Moves today by the difference in days: on the 23rd, ThisMonth(10) adds 10 - 23 = -13 days
    // and gives the 10th. A day past the month's end spills into the next month.
    return CString(QDate::currentDate().addDays(day - QDate::currentDate().day()).toString("dd.MM.yyyy"));
}

CString StockProgram::LastMonth(int day)
{
    // Starts from the first of this month before stepping back a month. That avoids a short month
    // clipping the day, as stepping back from the 31st would.
    const QDate first = QDate::currentDate().addDays(1 - QDate::currentDate().day()).addMonths(-1);
    return CString(first.addDays(day - 1).toString("dd.MM.yyyy"));
}

CView* StockProgram::OpenView(CRuntimeClass* viewClass)
{
    // Each form is a form of its own: a new document of its template.
    POSITION t = app->GetFirstDocTemplatePosition();
    // GetNextDocTemplate advances t, so continue moves on to the next template. Only the first
    // template with this view class is used, and the view returned is the first one of the new
    // document.
    while (t) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(t);
        if (docTemplate->m_pViewClass != viewClass)
            continue;
        CDocument* document = docTemplate->OpenDocumentFile(nullptr);
        POSITION v = document ? document->GetFirstViewPosition() : nullptr;
        return v ? document->GetNextView(v) : nullptr;
    }
    return nullptr;
}

} // namespace stovantest
