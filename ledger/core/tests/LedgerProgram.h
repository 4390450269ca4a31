// The ledger module in a small program for the tests of its forms: the
// application object and an MDI main frame, the module's templates
// registered by CLedmark::Init as the application core does, the
// configuration's scripts and a fresh database with the working year of today.
#pragma once
#include "MdiProgram.h"
#include "appcore.h"
#include "gridbase.h"
#include "tests/LedgerDatabase.h"

#include <QString>
#include <initializer_list>

namespace ledgertest {

class LedgerProgram : public ledmark_test::LedgerDatabase, protected afxtest::MdiProgram {
protected:
    void SetUp() override;
    void TearDown() override;

    // A date of the working year as dd.mm.yyyy ("15.03" of this year).
    static CString ThisYear(const char* dayAndMonth);
    // Types into a grid's cell as the user does: the cell made current, the
    // grid focused, the keys, then the key that ends the edit.
    static void TypeInCell(CCellwork& grid, short col, short row, const QString& text, Qt::Key end = Qt::Key_Return);

public:
    // Files of db/mysql/ loaded again into the test's database (the demo's
    // rows a test deleted), the one way the database's own load takes them:
    // `tools/localdb load`, the MariaDB client running each file. On
    // PostgreSQL a MariaDB copy of the database's rows runs them and the
    // tables they changed come back (tools/pg-schema take and give), so
    // both servers get the rows MariaDB makes of the one file.
    static void LoadDemoFiles(std::initializer_list<const char*> names);
};

} // namespace ledgertest
