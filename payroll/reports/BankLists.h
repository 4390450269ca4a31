// The bank lists of the month's deductions paid to the bank: the crediting
// list "Приложение 3" of a pay sheet for salary cards, or of a pay sheet and
// bank branch for savings books, and the bank's two fixed-width files of the
// list (a header line and one detail line per employee, CR LF, CP1251),
// moved into the month's folder of the bank folder; the savings-book files
// are packed into an archive beside them.
//
// The code and the sheet reach SQL only as whole numbers, the branch only as
// a quoted literal. An employee is listed once with the sheet's deduction of
// the code, however many writs of the code he has; a branch list takes only
// the part of his deduction that his writs of that branch took in the month.
// A list whose rows could not be read in full is marked incomplete and
// writes no file; every line of the files is checked before any is written.
#pragma once
#include "afx.h"

#include <vector>

namespace npaymar {

enum class BankListKind {
    Cards,    // salary cards: one list per sheet
    Branches, // savings books: one list per sheet and branch
};

// What one list reads: the month, the deduction code and the sheet (both
// whole numbers, checked by the caller) and, for a branch list, the branch.
struct BankListQuery {
    BankListKind kind = BankListKind::Cards;
    long year = 0;
    long month = 0;
    long code = 0;
    long sheet = 0;
    CString branch;
};

// The statements of the list: the sheets of the code in the month ("nv",
// "name"), the branches of the code ("fil") and the list's rows ("tn",
// "fio", "ls", "fil", "s" and for a branch list "branches", "branch_s",
// "all_s": the employee's branches of the code and what his writs of this
// branch and of every branch took in the month).
CString BankSheetsSql(BankListKind kind, long year, long month, long code);
CString BankBranchesSql(long year, long month, long code);
CString BankListRowsSql(const BankListQuery& q);

struct BankListRow {
    long tn = 0;
    CString fio;
    CString account;
    CString branch;
    double amount = 0;
};

// Reads the list's employees with a deduction other than exactly nothing, in
// name order. FALSE when the rows could not be read in full (reported by
// the layer); the rows read stay in `rows`.
BOOL ReadBankListRows(const BankListQuery& q, std::vector<BankListRow>& rows);

// Whether a page break follows the row that made `n` rows on the page, of
// `count` rows in the list (the list's last row is never followed by one).
bool BankListBreakAfter(BankListKind kind, int n, int count);

// The contract of the lists and files: its number as typed and its date
// (dd.mm.yyyy).
struct BankContract {
    CString number;
    CString date;
};

// What heads a list besides its rows.
struct BankListTitle {
    CString sheetName;
    CString branch;
    BankContract contract;
};

// The list's page after the page head, from the appendix box to "М.П.".
// `complete` false: the rows read are followed by the incomplete mark, with
// neither totals nor the amount in words.
CString BankListBody(const BankListQuery& q, const BankListTitle& title, const std::vector<BankListRow>& rows,
                     bool complete);
// The report window's title of the list.
CString BankListWindowTitle(BankListKind kind, const CString& sheetName);

// The files' names in a folder: "1811<contract %04d>.k<day %02d>" and
// ".s<day %02d>", and the archive "1811<contract %04d>.arj".
struct BankFileNames {
    CString header;
    CString detail;
    CString archive;
};
BankFileNames BankFileNamesOf(const CString& contractNumber, int day);

// The header line and the detail lines of a list (CR LF ended); FALSE with
// the reason in `error` (naming the employee) when a value does not fit its
// field, or for the header a character the bank's code page lacks (the
// detail lines are checked for it together, by PrepareBankList). Names
// longer than their fields are cut.
BOOL BankHeaderLine(const CString& organisation, const CString& contractNumber, int lines, double total,
                    CString& line, CString& error);
BOOL BankDetailLine(int row, const BankListRow& employee, const CString& branch, CString& line, CString& error);

// The folder the bank files go to: the profile's "paymar_bank_folder" of
// "ComputerData", by default "Банкомат" in the user's documents folder.
CString BankFolderRoot();
// The list's folder: "<root>/<year>/<month>/Банкомат_<code> <sheet>" (the
// sheet name's trailing blanks dropped) or "<root>/<year>/<month>/
// Сберкнижки_<code> <sheet> <branch>" with "\" and "/" of the branch as "_".
CString BankListFolder(const BankListQuery& q, const CString& sheetName);

// The archiver's program and its time limit (tests point it elsewhere).
extern const char* g_bankArchiver;
extern int g_bankArchiverTimeoutMs;

// A list read and, for the files, its lines made: the rows, whether they
// were read in full, the header line and the detail lines.
struct BankListOutput {
    std::vector<BankListRow> rows;
    bool complete = true;
    CString header;
    CString detail;
    // The detail lines in the bank's code page, as the check converted them:
    // the file is written from these bytes, not converted a second time.
    std::string detailBytes;
};
// Reads the list and, with `toDisk` and every row read, makes and checks its
// lines: 1 ready, 0 nothing withheld (nothing said), -1 a line refused (said,
// naming the employee).
int PrepareBankList(const BankListQuery& q, const BankListTitle& title, bool toDisk, BankListOutput& out);
// Writes the two files into `folder` (ending with a separator) in the bank's
// code page; FALSE (said, naming the file) when one could not be written,
// and then neither stays.
BOOL WriteBankFiles(const CString& folder, const BankFileNames& names, const BankListOutput& out);

// How a list's export ended for the run: on to the next list, or the run
// stops (the folder could not be made, a file not moved, the archiver
// failed), the form staying open.
enum class BankExportEnd { Next, StopRun };

// Reads, shows and (with `toDisk`) writes one list: the page through the
// temporary-file page, shown in the report window (print-direct too: a clerk
// checks a bank list before it leaves), the files through the
// temporary folder into the list's folder. Nothing is said or shown for a
// list without rows.
BankExportEnd ExportBankList(const BankListQuery& q, const BankListTitle& title, bool toDisk);

} // namespace npaymar
