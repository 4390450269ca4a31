// The dialect fragments as text, and on the real server: the employee's
// name expression and null replacement run, and a field reads as text
// exactly as ExecuteString gives the same column.
#include "DbReportRecorder.h"
#include "FreshDatabase.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <gtest/gtest.h>

namespace {

// Sets the database layer's driver id for one scope and puts the earlier id back on destruction,
// so a case's driver never leaks into later tests.
class DriverIdScope {
public:
    explicit DriverIdScope(long id) : m_saved(GetDriverId(-1)) { SetDriverId(id); }
    ~DriverIdScope() { SetDriverId(m_saved); }

private:
    // The id GetDriverId(-1) returned before the scope began.
    long m_saved;
};

TEST(GridSql, FragmentsFollowTheDriverIdOfTheDatabaseLayer)
{
    // Driver ids 0 and 3 take isnull, 1 and 4 ifnull, and 2 coalesce; the arguments go in
    // verbatim.
    const struct {
        long driverId;
        const char* isNull;
    } cases[] = {
        {0, "isnull(s,0)"}, {3, "isnull(s,0)"}, {1, "ifnull(s,0)"}, {4, "ifnull(s,0)"}, {2, "coalesce(s,0)"},
    };
    for (const auto& c : cases) {
        DriverIdScope scope(c.driverId);
        EXPECT_EQ(GetDriverId(-1), c.driverId);
        EXPECT_EQ(SqlIsNull("s", "0"), CString(c.isNull)) << c.driverId;
        // Under every driver the name expression must name the columns tn.f, tn.i and tn.o, so
        // callers alias their source as tn.
        const CString fio = GL_SqlFio();
        for (const char* column : {"tn.f", "tn.i", "tn.o"})
            EXPECT_NE(fio.Find(column), -1) << c.driverId << ": " << (LPCTSTR)fio;
    }
}

class GridSqlDbTest : public ::testing::Test {
protected:
    // Each test starts on a fresh database; a failure stops the test before its body.
    void SetUp() override { ASSERT_TRUE(vornal::testing::UseFreshDatabase()); }
    vornal::testing::DbReportRecorder reports;
};

TEST_F(GridSqlDbTest, EmployeeNameLeavesOutAMissingPatronymic)
{
    CString sql;
    // A null patronymic leaves no trailing space: "Иванов Иван", not "Иванов Иван ".
    sql.Format("select %s as str from (select 'Иванов' f, 'Иван' i, null o) tn", (LPCTSTR)GL_SqlFio());
    EXPECT_EQ(ExecuteString(sql, -1), CString("Иванов Иван"));
    sql.Format("select %s as str from (select 'Петрова' f, 'Анна' i, 'Ильинична' o) tn", (LPCTSTR)GL_SqlFio());
    EXPECT_EQ(ExecuteString(sql, -1), CString("Петрова Анна Ильинична"));
    sql.Format("select %s as str", (LPCTSTR)SqlIsNull("null", "'нет'"));
    EXPECT_EQ(ExecuteString(sql, -1), CString("нет"));
    // None of these statements may raise a database report.
    EXPECT_TRUE(reports.reports().empty());
}

TEST_F(GridSqlDbTest, FieldTextIsTheTextExecuteStringGives)
{
    ASSERT_TRUE(ExecuteSql(CString(vornal::testing::ForTestServer(
        "create table if not exists g_values (id int primary key, t varchar(40), "
        "s decimal(15,2), q double, d date, dt datetime, b bit, n int)"))));
    // The table may remain from an earlier run, so it is emptied before the single row goes in.
    ASSERT_TRUE(ExecuteSql("delete from g_values"));
    ASSERT_TRUE(ExecuteSql("insert into g_values values (1, 'Касса', 12.50, 0.3, '2024-03-05', "
                           "'2024-03-05 00:00:00', true, null)"));
    const char* const columns[] = {"t", "s", "q", "d", "dt", "b", "n"};
    // Dates read as day.month.year, the bit as "1" and a null int as an empty text.
    const char* const expected[] = {"Касса", "12.50", "0.3", "05.03.2024", "05.03.2024 00:00:00", "1", ""};
    _RecordsetPtr rs = vornal::testing::OpenRawConnection()->Execute(_bstr_t("select * from g_values"), nullptr, adCmdText);
    ASSERT_FALSE(rs->adoEOF);
    for (size_t i = 0; i < std::size(columns); ++i) {
        const CString field = SafeArayToString(rs->Fields->Item[columns[i]]->Value);
        EXPECT_EQ(field, CString(expected[i])) << columns[i];
        CString sql;
        sql.Format("select %s as str from g_values", columns[i]);
        // The raw recordset field and ExecuteString's query must give the same text for each
        // column.
        EXPECT_EQ(field, ExecuteString(sql, -1)) << columns[i];
    }
    rs->Close();
}

} // namespace
