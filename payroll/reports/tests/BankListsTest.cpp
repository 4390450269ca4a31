// The bank lists as the clerk sends the month's wages to the bank: the
// salary-card lists with their header and detail files byte for byte, the
// savings-book lists by branch with their archive, the page breaks, the
// refusals before anything is written, a database error that leaves no file,
// the folders, and both lists of the demo month read back, pictured and
// printed to PDF.
#include "BankLists.h"
#include "CPrnFilialView.h"
#include "CVbankView.h"
#include "InteractionScript.h"
#include "PayrollProgram.h"
#include "ReportFormKit.h"
#include "ReportPage.h"
#include "SheetLayout.h"
#include "SelectsHeard.h"
#include "core/AfxCodePage.h"
#include "core/AfxDocuments.h"
#include "ndbcore.h"
#include "../res/resource.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

using npaymar::BankListKind;
using npaymar::CPrnFilialView;
using npaymar::CVbankView;
using paytest::ShownReport;

// A file that cannot be opened reads as empty, so a comparison with the expected bytes fails
// instead of throwing.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A field as the bank reads it: the text and blanks to the width, on the
// left or on the right.
QString Left(const QString& text, int width)
{
    // Example: Left("16", 4) is "16  ", the contract number as the header line holds it.
    return text + QString(width - text.size(), ' ');
}

QString Right(const QString& text, int width)
{
    return QString(width - text.size(), ' ') + text;
}

// The widths 10+28+30+30+29+26+1+25+29 add up to 208 characters before CRLF, the width the tests
// check. "810" is appended directly to the amount inside its right-aligned field.
QString Detail(int row, const QString& branch, const QString& surname, const QString& name, const QString& rest,
               const QString& account, const QString& amount)
{
    return Left(QString::number(row), 10) + Left(branch, 28) + Left(surname, 30) + Left(name, 30) + Left(rest, 29) +
           Right(account, 26) + " " + Right(amount + "810", 25) + QString(29, ' ') + "\r\n";
}

// The expected text is turned into the code-page bytes of the written files, so the tests can
// compare files byte for byte.
QByteArray Cp1251(const QString& text)
{
    const std::string bytes = AfxToCodePage(CString(text));
    return QByteArray(bytes.data(), int(bytes.size()));
}

class BankLists : public paytest::PayrollProgram {
protected:
    void SetUp() override
    {
        PayrollProgram::SetUp();
        ASSERT_TRUE(bankFolder.isValid());
        // The year and month of the rows inserted below; the forms read them as the current
        // period.
        g_lYear = 2011;
        g_lMonth = 4;
        // File names end in the day of the month as two digits, so the expected names are built
        // from today's date.
        day = QDate::currentDate().day();
        // Salary cards (221) on sheet 1: 901 with two writ rows of the code,
        // 1234.50 (and 10.00 on sheet 2); 902, two words and a branch without
        // "/", 0.01; 903, four words, 100.00; 904 nets nothing. Savings books
        // (214): 905 with deposits at two branches, which took 700.00 and
        // 300.00 of her 1000.00; 906 200.00 at 1811/0123.
        Run("delete from paymar_nuz where g=2011\n"
            "delete from paymar_isp where tn>=900\n"
            "delete from paymar_isp1 where tn>=900\n"
            "delete from tn where tn>=900\n"
            "insert ignore into spr_vou (id,name) values (200,'Прочее'),(214,'Вклады'),(221,'Карты')\n"
            "insert into tn (tn,f,i,o,fio_r) values (901,'Фёдорова','Алёна','Петровна','Фёдорова Алёна Петровна'),"
            "(902,'Ли','Вэй',NULL,'Ли Вэй'),(903,'Оглы','Мамедов','Рашид Али','Оглы Мамедов Рашид Али'),"
            "(904,'Нулев','Ноль','Нулевич','Нулев Ноль Нулевич'),(905,'Зайцева','Ольга','Ивановна','Зайцева Ольга Ивановна'),"
            "(906,'Орлов','Пётр','Ильич','Орлов Пётр Ильич')\n"
            "insert into paymar_isp (tn,npp,kou,fil,ls,s) values (901,1,221,'1811/0123','40817810000000000901',NULL),"
            "(901,2,221,'1811/0123','40817810000000000901',NULL),(902,1,221,'8598','40817810000000000902',NULL),"
            "(903,1,221,'1811/0123','40817810000000000903',NULL),(904,1,221,'1811/0123','40817810000000000904',NULL),"
            "(905,1,214,'1811/0123','42306810000000000905',700),(905,2,214,'8598','42306810000000008598',300),"
            "(906,1,214,'1811/0123','42306810000000000906',200)\n"
            "insert into paymar_isp1 (tn,npp,g,ms,s) values (905,1,2011,4,700),(905,2,2011,4,300),(906,1,2011,4,200)\n"
            "insert into paymar_nuz (g,ms,tn,npp,nv,kou,s) values (2011,4,901,1,1,221,1234.50),"
            "(2011,4,901,1,2,221,10.00),(2011,4,902,1,1,221,0.01),(2011,4,903,1,1,221,100.00),"
            "(2011,4,904,1,1,221,50.00),(2011,4,904,2,1,221,-50.00),(2011,4,905,1,1,214,1000.00),"
            "(2011,4,906,1,1,214,200.00)\n"
            "delete from system_const where name='ORG_NAME'\n"
            "insert into system_const (name,val) values ('ORG_NAME','МБДОУ Детский сад № 7')");
        // Points the bank folder at the temporary folder, so every file the tests write lands
        // there and is removed with it.
        AfxGetApp()->WriteProfileString("ComputerData", "paymar_bank_folder", CString(bankFolder.path()));
        // Clears the saved contract numbers, dates and codes, so no test starts with values a
        // previous run left in the profile.
        for (const char* key : {"paymar_vbank_number_dog", "paymar_vbank_date_dog", "paymar_vbank",
                                "paymar_fil_number_dog", "paymar_fil_date_dog", "paymar_filial"})
            AfxGetApp()->WriteProfileString("ComputerData", key, nullptr);
        // Some tests change the archiver; this resets it to the one the branch-list test expects.
        npaymar::g_bankArchiver = "arj";
    }

    void TearDown() override
    {
        // The archiver is restored before cleanup, so a test that failed part way does not pass
        // its archiver on.
        npaymar::g_bankArchiver = "arj";
        // Only the 2011 pay rows and employees numbered 900 and above are removed; the inserted
        // pay-kind and constant rows stay.
        Run("delete from paymar_nuz where g=2011\n"
            "delete from paymar_isp where tn>=900\n"
            "delete from paymar_isp1 where tn>=900\n"
            "delete from tn where tn>=900");
        PayrollProgram::TearDown();
    }

    // Opens the form by its document name and lets events settle. Returns the active view of type
    // T, or null if no such view is open.
    template <class T>
    T* OpenForm(const char* name)
    {
        CHelpers::FN_OpenDocument0(name, 0, nullptr);
        Settle();
        return Active<T>();
    }

    // Defaults to code 221 and contract "16". The to-disk box is ticked so the run writes the bank
    // files as well as the list.
    CVbankView* OpenCards(const char* code = "221", const char* number = "16")
    {
        auto* view = OpenForm<CVbankView>("VbankView");
        if (view) {
            view->SetDlgItemText(IDC_BANK_NUMBER, number);
            view->SetDlgItemText(IDC_VOU, code);
            view->CheckDlgButton(IDC_BANK_TO_DISK, BST_CHECKED);
        }
        return view;
    }

    // Ticks the sheets of the list, and those only.
    static void TickSheets(CVbankView* view, std::initializer_list<long> sheets)
    {
        // Matches sheets by their item data (the sheet number), not by position, and unticks every
        // other sheet.
        for (int i = 0; i < view->m_listSheets.GetCount(); ++i)
            view->m_listSheets.SetCheck(
                i, std::find(sheets.begin(), sheets.end(), long(view->m_listSheets.GetItemData(i))) != sheets.end());
    }

    std::vector<ShownReport> Shown() const { return paytest::ShownReports(Open<CReportView>()); }

    // Closes report windows first, then the remaining views, through their frames. Settling
    // afterwards means no window of this test is still open when the next step starts.
    void CloseAll()
    {
        for (CReportView* report : Open<CReportView>())
            report->GetParentFrame()->SendMessage(WM_CLOSE);
        for (CView* view : OpenViews())
            view->GetParentFrame()->SendMessage(WM_CLOSE);
        Settle();
    }

    // The month is always 4, matching the setup rows; only the year varies.
    QString MonthFolder(long year = 2011) const
    {
        return bankFolder.path() + QString("/%1/%2/").arg(year).arg(GetMonthName(4).ToQString());
    }

    // Example: on the 5th of the month, Name("18110016", 'k') gives "18110016.k05".
    QString Name(const char* stem, char kind) const
    {
        return QString("%1.%2%3").arg(stem).arg(kind).arg(day, 2, 10, QChar('0'));
    }

    // Lists only files exactly four levels down (year/month/list/file), which is where the exports
    // write.
    QStringList FilesUnder() const
    {
        QStringList files;
        QDir root(bankFolder.path());
        for (const QString& year : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& month : QDir(root.filePath(year)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                for (const QString& list :
                     QDir(root.filePath(year + "/" + month)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                    for (const QString& file : QDir(root.filePath(year + "/" + month + "/" + list)).entryList(QDir::Files))
                        files << year + "/" + month + "/" + list + "/" + file;
        return files;
    }

    QTemporaryDir bankFolder;
    int day = 1;
};

TEST_F(BankLists, TheCardFilesAreTheBanksBytes)
{
    // The list's folder is named after the deduction code and the sheet's name.
    const QString folder = MonthFolder() + QString::fromUtf8("Банкомат_221 Основной персонал/");
    // The header begins with the organisation's name padded to 30 characters.
    const QString header = Left(QString::fromUtf8("МБДОУ Детский сад № 7"), 30);
    // Rows appear in surname order, not number order. Branches lose their "/" and are padded with
    // zeros to 8 digits. Names are upper-cased; 903's words after the second fill the last name
    // field. 904 is missing because its two rows net 0.
    const QString lines = Detail(1, "85980000", QString::fromUtf8("ЛИ"), QString::fromUtf8("ВЭЙ"), "",
                                 "40817810000000000902", "0.01") +
                          Detail(2, "18110123", QString::fromUtf8("ОГЛЫ"), QString::fromUtf8("МАМЕДОВ"),
                                 QString::fromUtf8("РАШИД АЛИ"), "40817810000000000903", "100.00") +
                          Detail(3, "18110123", QString::fromUtf8("ФЁДОРОВА"), QString::fromUtf8("АЛЁНА"),
                                 QString::fromUtf8("ПЕТРОВНА"), "40817810000000000901", "1234.50");
    // The first detail line, like every line, must be 208 characters wide.
    EXPECT_EQ(lines.split("\r\n").front().size(), 208);
    const struct {
        const char* number;
        const char* stem;   // of the file names
        const char* inHead; // the number as the header line holds it
        UINT command;       // OK, or print-direct, which runs the same and shows the list too
    } contracts[] = {{"16", "18110016", "16  ", IDOK}, {"A5", "18110000", "A5  ", ID_FILE_PRINT_DIRECT}};
    for (const auto& c : contracts) {
        SCOPED_TRACE(c.number);
        CVbankView* view = OpenCards("221", c.number);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->m_listSheets.GetCount(), 2);
        TickSheets(view, {1});
        afxtest::command(view, c.command);
        Settle();
        EXPECT_TRUE(Open<CVbankView>().empty()) << "the form closes after the run";
        // The header is name(30) + number(4) + count "0000003" + total right-aligned in 15.
        // Example: 0.01 + 100.00 + 1234.50 = 1334.51; sheet 2's 10.00 is not included.
        EXPECT_EQ(ReadAll(folder + Name(c.stem, 'k')),
                  Cp1251(header + c.inHead + "0000003" + Right("1334.51", 15) + "\r\n"));
        EXPECT_EQ(ReadAll(folder + Name(c.stem, 's')), Cp1251(lines));
        const std::vector<ShownReport> shown = Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title,
                  QString::fromUtf8("СПИСОК НА ЗАЧИСЛЕНИЕ НА СЧЕТА \"ЗАРПЛАТНЫХ\" КАРТ - Основной персонал"));
        EXPECT_EQ(shown[0].Row("Количество операций"), QStringList({"Количество операций", "3"}));
        EXPECT_EQ(shown[0].Row("Общая сумма"), QStringList({"Общая сумма", "1334.51"}));
        // Row 3 of the shown list is 901 with one amount, although she has two writ rows of code
        // 221.
        EXPECT_EQ(shown[0].Row("3"), QStringList({"3", "Фёдорова Алёна Петровна", "40817810000000000901", "1234.50"}))
            << "two writ rows of the code, her amount once";
        EXPECT_EQ(shown[0].Row("ИТОГО:"), QStringList({"ИТОГО:", "1334.51"}));
        EXPECT_FALSE(shown[0].text.contains(QString::fromUtf8("Нулев"))) << "nothing withheld, not listed";
        EXPECT_TRUE(shown[0].text.contains(QString::fromUtf8("к Договору № %1").arg(c.number)));
        // A successful run stores the contract number in the profile.
        EXPECT_EQ(AfxGetApp()->GetProfileString("ComputerData", "paymar_vbank_number_dog", ""), CString(c.number));
        CloseAll();
    }

    // A second export on the same day replaces that day's files.
    Run("update paymar_nuz set s=0.02 where tn=902 and g=2011");
    CVbankView* view = OpenCards();
    ASSERT_NE(view, nullptr);
    TickSheets(view, {1});
    afxtest::command(view, IDOK);
    Settle();
    EXPECT_TRUE(ReadAll(folder + Name("18110016", 'k')).endsWith(Cp1251(Right("1334.52", 15) + "\r\n")));
    EXPECT_TRUE(ReadAll(folder + Name("18110016", 's')).contains(Cp1251("0.02810")));
    CloseAll();
}

TEST_F(BankLists, ALineThatDoesNotFitRefusesItsSheetBeforeAnythingIsWritten)
{
    const QString longSurname = QString::fromUtf8("Константинопольская-Кржижановская-Бонч-Бруевич");
    const struct {
        const char* what;
        QString update;
        QString message; // "" when the sheet goes through
    } cases[] = {
        {"a surname past its field is cut",
         QString("update tn set fio_r='%1 Алёна Петровна' where tn=901").arg(longSurname), ""},
        {"an account past its field",
         "update paymar_isp set ls='408178100000000009031234567' where tn=903",
         QString::fromUtf8("Номер счета 408178100000000009031234567 длиннее 26 знаков: Оглы Мамедов Рашид Али (таб. № 903)")},
        {"a character the bank's code page lacks", QString::fromUtf8("update tn set fio_r='Ли Вэй 李' where tn=902"),
         QString::fromUtf8("знаки, которых нет в кодировке банка (Windows-1251): Ли Вэй 李 (таб. № 902)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes one employee's data and then runs sheet 1.
        Run(c.update.toUtf8().constData());
        CVbankView* view = OpenCards();
        ASSERT_NE(view, nullptr);
        TickSheets(view, {1});
        afxtest::InteractionScript script;
        // A message is expected only for a refused case; it is answered with OK.
        if (!c.message.isEmpty())
            script.messageContaining(c.message, IDOK);
        afxtest::command(view, IDOK);
        script.verify();
        Settle();
        const QString detail = MonthFolder() + QString::fromUtf8("Банкомат_221 Основной персонал/") + Name("18110016", 's');
        if (c.message.isEmpty()) {
            const QString text = AfxFromCodePage(ReadAll(detail).toStdString()).ToQString();
            // A surname longer than its field is cut to 30 upper-case characters, with the name
            // following it directly in the next field.
            EXPECT_TRUE(text.contains(longSurname.toUpper().left(30) + QString::fromUtf8("АЛЁНА"))) << text.toStdString();
            // The third line keeps the full 208-character width after the cut.
            EXPECT_EQ(text.split("\r\n").at(2).size(), 208);
            // Empties the bank folder, so a later refusal case can check that it wrote nothing at
            // all.
            QDir(bankFolder.path()).removeRecursively();
            QDir().mkpath(bankFolder.path());
        } else {
            // A refusal is raised before any file is written, so the folder stays empty.
            EXPECT_TRUE(FilesUnder().isEmpty()) << FilesUnder().join(", ").toStdString();
            EXPECT_TRUE(Shown().empty()) << "the refused sheet shows no list";
        }
        CloseAll();
        // Restores the changed rows; concat_ws skips NULL, so 902's name without a patronymic
        // comes back as two words.
        Run("update tn set fio_r=concat_ws(' ',f,i,o) where tn in (901,902)\n"
            "update paymar_isp set ls='40817810000000000903' where tn=903");
    }
}

TEST_F(BankLists, PageBreaksCountTheListedRows)
{
    const struct {
        BankListKind kind;
        int count;
        std::vector<int> after; // the rows a break follows
    } cases[] = {
        // No break follows the last row: 26 rows of cards end on one sheet
        // with their totals; 25 and 26 deposits take two rows over to the
        // sheet of their totals.
        {BankListKind::Cards, 25, {23}},       {BankListKind::Cards, 26, {}},
        {BankListKind::Branches, 25, {23}},    {BankListKind::Branches, 26, {24}},
        {BankListKind::Cards, 28, {26}},       {BankListKind::Cards, 29, {28}},
        {BankListKind::Cards, 60, {28, 56}},   {BankListKind::Branches, 24, {22}},
        {BankListKind::Branches, 19, {18}},    {BankListKind::Branches, 30, {26}},
        {BankListKind::Branches, 12, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<npaymar::BankListRow> rows;
        for (int i = 0; i < c.count; ++i)
            rows.push_back({900 + i, FormatText("Работник %d", i + 1), "4081", "1811/0123", 1.0});
        const npaymar::BankListQuery q{c.kind, 2011, 4, 221, 1, "1811/0123"};
        const QString html = npaymar::BankListBody(q, {"Основной персонал", "1811/0123", {"16", "22.09.2003"}},
                                                   rows, true)
                                 .ToQString();
        std::vector<int> after;
        const QString pageBreak = "page-break-before";
        // For each page break, finds the nearest "Работник " before it and reads the two
        // characters after that 9-character prefix. '&' and '<' are stripped, so "7<" reads as 7
        // and "23" as 23.
        for (int from = html.indexOf(pageBreak); from >= 0; from = html.indexOf(pageBreak, from + 1)) {
            const int row = html.lastIndexOf(QString::fromUtf8("Работник "), from);
            after.push_back(html.mid(row + 9, 2).remove('&').remove('<').toInt());
        }
        EXPECT_EQ(after, c.after);
    }
}

// Both lists on paper, as the report window lays them on A4: each sheet holds
// the rows the list counts for it, so every break the list asks for ends a
// sheet and no sheet ends before it (a card list of 29 rows comes out as 28
// rows and one with the totals, never as 20, 8 and 1), and the totals and the
// signatures stand on the sheet of the last row.
TEST_F(BankLists, EachSheetHoldsTheRowsTheListCountsForIt)
{
    for (const BankListKind kind : {BankListKind::Cards, BankListKind::Branches}) {
        for (const int count : {12, 19, 24, 25, 26, 28, 29, 45, 60}) {
            SCOPED_TRACE(FormatText("%s, %d rows", kind == BankListKind::Cards ? "cards" : "branches", count).ToQString().toStdString());
            std::vector<npaymar::BankListRow> rows;
            for (int i = 0; i < count; ++i)
                rows.push_back({900 + i, FormatText("Константинопольская Александра Вячеславовна %d", i + 1),
                                FormatText("408178100020000%05d", i), "1811/0123", 15937.50 + i});
            const npaymar::BankListQuery q{kind, 2011, 4, 221, 1, "1811/0123"};
            // Wraps the body in the same head, style and title the report window uses, so the
            // layout matches what is printed.
            const QString html =
                QStringLiteral("<html><head>") + GetHtmlStyle(10, "Arial", 1).ToQString() +
                QStringLiteral("<title>Приложение 3</title></head><body bgcolor=#FAF6E4>") +
                npaymar::BankListBody(q, {"Основной персонал", "1811/0123", {"16", "22.09.2003"}}, rows, true)
                    .ToQString() +
                QStringLiteral("</body></html>");
            appcore::ReportPage page;
            page.SetPage(html, QStringLiteral("Приложение 3"), appcore::ReportLook{});
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            // Lays the document out for a high-resolution PDF printer, which splits it into
            // sheets.
            const appcore::SheetLayout laid = appcore::LayOutOnSheet(*page.Browser()->document(), printer, false);
            // One sheet per requested break plus one means overflow never added a sheet the list
            // did not ask for.
            EXPECT_EQ(laid.sheets, int(html.count(QStringLiteral("page-break-before"))) + 1);
            // Returns -1 for text that is not found, otherwise the sheet holding the top of that
            // text's block.
            auto sheetOf = [&](const QString& text) {
                const QTextCursor found = laid.doc->find(text);
                return found.isNull() ? -1
                                      : laid.SheetAt(laid.doc->documentLayout()->blockBoundingRect(found.block()).top());
            };
            const int last = sheetOf(FormatText("Константинопольская Александра Вячеславовна %d", count).ToQString());
            EXPECT_EQ(sheetOf(QStringLiteral("ИТОГО:")), last);
            EXPECT_EQ(sheetOf(QStringLiteral("Главный бухгалтер предприятия")), last);
            EXPECT_EQ(laid.sheets, last + 1);
        }
    }
}

// The code typed again lists the sheets again and keeps the clerk's ticks.
TEST_F(BankLists, TypingTheCodeAgainKeepsTheSheetsTicks)
{
    CVbankView* view = OpenCards();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->m_listSheets.GetCount(), 1);
    const auto ticks = [view] {
        QList<int> marks;
        for (int i = 0; i < view->m_listSheets.GetCount(); ++i)
            marks << view->m_listSheets.GetCheck(i);
        return marks;
    };
    TickSheets(view, {long(view->m_listSheets.GetItemData(0))});
    const QList<int> given = ticks();
    // Typing another code and then the first one again makes the form list its sheets twice.
    view->SetDlgItemText(IDC_VOU, "22");
    view->SetDlgItemText(IDC_VOU, "221");
    EXPECT_EQ(ticks(), given);
    CloseAll();
}

TEST_F(BankLists, TheFieldsAreCheckedInTheirOrderAndACodeReachesSqlOnlyAsANumber)
{
    CVbankView* view = OpenCards();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* number;
        const char* date;
        const char* code;
        bool tick;
        const char* message; // nullptr: refused without a message of its own
        int focus;
    } steps[] = {
        {"", "22.09.2003", "221", true, "Укажите № договора", IDC_BANK_NUMBER},
        {"16", "", "221", true, "Укажите дату договора", IDC_BANK_DATE},
        {"16", "31.02.2003", "221", true, nullptr, IDC_BANK_DATE},
        {"16", "22.09.2003", "", true, "Укажите код удержания", IDC_VOU},
        {"16", "22.09.2003", "201 or 1=1", true, "Нет такого кода удержания", IDC_VOU},
        {"16", "22.09.2003", "999", true, "Нет такого кода удержания", IDC_VOU},
        {"16", "22.09.2003", "200", true, "Код удержания должен быть больше 200", IDC_VOU},
        {"16", "22.09.2003", "221", false, "Выберите ведомость для печати", IDC_BANK_SHEETS},
    };
    // Records the statements sent while it exists, and the loop after the steps checks them.
    vornal::testing::StatementsHeard heard;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.message ? step.message : "no date");
        view->SetDlgItemText(IDC_BANK_NUMBER, step.number);
        view->SetDlgItemText(IDC_BANK_DATE, step.date);
        view->SetDlgItemText(IDC_VOU, step.code);
        if (step.tick)
            TickSheets(view, {1});
        else
            TickSheets(view, {});
        afxtest::InteractionScript script;
        // The invalid-date step expects no message from the form itself, only the focus on the
        // date field.
        if (step.message)
            script.message(QString::fromUtf8(step.message), IDOK);
        afxtest::command(view, IDOK);
        script.verify();
        Settle();
        // Every refusal leaves the same form open, so the next step reuses it.
        ASSERT_EQ(Active<CVbankView>(), view) << "the form stays open";
        CWnd* focus = CWnd::GetFocus();
        EXPECT_EQ(focus ? focus->GetDlgCtrlID() : 0, step.focus);
    }
    // The name of the code is looked up by a quoted literal; nothing else
    // takes the text.
    for (const QString& sql : heard.texts())
        EXPECT_EQ(sql.count("1=1"), sql.count("'201 or 1=1'")) << sql.toStdString();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(FilesUnder().isEmpty());
    CloseAll();
}

TEST_F(BankLists, ADatabaseErrorInTheRowsMarksTheListAndWritesNoFile)
{
    CVbankView* view = OpenCards();
    ASSERT_NE(view, nullptr);
    TickSheets(view, {1, 2});
    // Renaming the column makes the row statements fail during the run. It is renamed back right
    // after, so later steps and tests can use it.
    Run("alter table tn change fio_r fio_away varchar(200) null");
    afxtest::command(view, IDOK);
    Run("alter table tn change fio_away fio_r varchar(200) null");
    dbReports.clear(2);
    Settle();
    const std::vector<ShownReport> shown = Shown();
    // One list per ticked sheet is still shown, each marked incomplete and without totals.
    ASSERT_EQ(shown.size(), 2u);
    for (const ShownReport& list : shown) {
        EXPECT_TRUE(list.text.contains(QString::fromUtf8("Отчет неполный"))) << list.text.toStdString();
        EXPECT_FALSE(list.text.contains(QString::fromUtf8("ИТОГО")));
    }
    // A failed run leaves no bank file behind.
    EXPECT_TRUE(FilesUnder().isEmpty()) << FilesUnder().join(", ").toStdString();
    CloseAll();
}

TEST_F(BankLists, BranchListsTakeTheirBranchsAmountsAndPackTheirFiles)
{
    auto* view = OpenForm<CPrnFilialView>("PrnFilialView");
    ASSERT_NE(view, nullptr);
    view->SetDlgItemText(IDC_VOU, "214");
    view->SetDlgItemText(IDC_BANK_NUMBER, "3");
    // Only sheet 1 has rows of code 214.
    EXPECT_EQ(paytest::Column(view->m_gridSheets, 0), QStringList({"1"}));
    EXPECT_EQ(view->m_gridBranches.GetNRows(), 0) << "nothing ticked, no branches";
    paytest::Tick(view->m_gridSheets, "1");
    // Ticking the sheet lists the branches of its rows, each once.
    EXPECT_EQ(paytest::Column(view->m_gridBranches, 0), QStringList({"1811/0123", "8598"}));
    // Printing with no branch ticked is refused with a message, and the form stays open.
    afxtest::InteractionScript refuse;
    refuse.message(QString::fromUtf8("Выберите филиал"), IDOK);
    afxtest::command(view, IDC_BANK_PRINT);
    refuse.verify();
    afxtest::click(view, IDC_BANK_BRANCHES_ALL);
    view->CheckDlgButton(IDC_BANK_TO_DISK, BST_CHECKED);
    afxtest::command(view, IDC_BANK_PRINT);
    Settle();
    EXPECT_TRUE(Open<CPrnFilialView>().empty());

    const std::vector<ShownReport> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    const struct {
        const char* branch;
        const char* folder;
        QStringList rows;
        const char* total;
    } lists[] = {
        {"1811/0123", "Сберкнижки_214 Основной персонал 1811_0123",
         {"1 Зайцева Ольга Ивановна 42306810000000000905 700.00", "2 Орлов Пётр Ильич 42306810000000000906 200.00"}, "900.00"},
        {"8598", "Сберкнижки_214 Основной персонал 8598", {"1 Зайцева Ольга Ивановна 42306810000000008598 300.00"}, "300.00"},
    };
    for (size_t i = 0; i < std::size(lists); ++i) {
        const auto& list = lists[i];
        SCOPED_TRACE(list.branch);
        EXPECT_EQ(shown[i].title, QString::fromUtf8("Список удержанных сумм по вкладам - Основной персонал"))
            << "the savings-book list is not named as the salary cards' one";
        EXPECT_EQ(shown[i].Row("Номер с\\к"), QStringList({"Номер с\\к", list.branch}));
        for (const QString& row : list.rows)
            EXPECT_TRUE(shown[i].text.contains(row)) << shown[i].text.toStdString();
        EXPECT_EQ(shown[i].Row("ИТОГО:"), QStringList({"ИТОГО:", list.total}));
        EXPECT_TRUE(shown[i].text.contains(CHelpers::GetWrittenRubles(atof(list.total), 0).ToQString()));
        EXPECT_TRUE(shown[i].text.contains(QString::fromUtf8("к Договору № 3 от \" 29 \" декабря 2003г.")))
            << "the contract of the fields";

        // The archive lies beside both files and holds them.
        const QString folder = MonthFolder() + QString::fromUtf8(list.folder) + "/";
        const QByteArray header = ReadAll(folder + Name("18110003", 'k'));
        const QByteArray detail = ReadAll(folder + Name("18110003", 's'));
        ASSERT_FALSE(header.isEmpty());
        // The detail file of each branch holds that branch's code as 8 digits.
        EXPECT_TRUE(AfxFromCodePage(detail.toStdString()).ToQString().contains(QString::fromUtf8(
            i == 0 ? "18110123" : "85980000")));
        ASSERT_TRUE(QFile::exists(folder + "18110003.arj"));
        QTemporaryDir out;
        // Extracts the archive into an empty folder. Expecting exactly two files, equal to the
        // ones beside it, shows it holds those files and nothing else.
        QProcess arj;
        arj.setWorkingDirectory(out.path());
        arj.start("arj", {"e", folder + "18110003.arj"});
        ASSERT_TRUE(arj.waitForFinished(30000));
        EXPECT_EQ(arj.exitCode(), 0) << arj.readAll().toStdString();
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 2);
        EXPECT_EQ(ReadAll(out.filePath(Name("18110003", 'k'))), header);
        EXPECT_EQ(ReadAll(out.filePath(Name("18110003", 's'))), detail);
    }
    // The code is stored in the profile only after a successful run; the next test shows a failed
    // archiver leaves it unset.
    EXPECT_EQ(AfxGetApp()->GetProfileString("ComputerData", "paymar_filial", ""), CString("214"));
    CloseAll();
}

TEST_F(BankLists, AMissingOrFailingArchiverIsReportedAndLeavesNoArchive)
{
    const struct {
        const char* archiver;
        const char* message;
    } cases[] = {{"vornal-no-such-archiver", "программа не найдена"}, {"false", "программа завершилась с кодом 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archiver);
        npaymar::g_bankArchiver = c.archiver;
        auto* view = OpenForm<CPrnFilialView>("PrnFilialView");
        ASSERT_NE(view, nullptr);
        paytest::Tick(view->m_gridSheets, "1");
        afxtest::click(view, IDC_BANK_BRANCHES_ALL);
        view->CheckDlgButton(IDC_BANK_TO_DISK, BST_CHECKED);
        afxtest::InteractionScript script;
        script.messageContaining(QString::fromUtf8(c.message), IDOK);
        afxtest::command(view, IDC_BANK_PRINT);
        script.verify();
        Settle();
        EXPECT_EQ(Open<CPrnFilialView>().size(), 1u) << "the run ends, the form stays";
        // A failed archiving step leaves neither the list files nor an archive.
        EXPECT_TRUE(FilesUnder().isEmpty()) << FilesUnder().join(", ").toStdString();
        EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/18110003.arj"));
        // The default "none" comes back, so the failed run stored no code.
        EXPECT_EQ(AfxGetApp()->GetProfileString("ComputerData", "paymar_filial", "none"), CString("none"));
        CloseAll();
    }
}

TEST_F(BankLists, TheFilesOfEachYearHaveTheirOwnFolder)
{
    const npaymar::BankListQuery cards{BankListKind::Cards, 2011, 4, 221, 1, ""};
    const npaymar::BankListQuery books{BankListKind::Branches, 2012, 4, 214, 1, "1811\\01/23"};
    // Trailing blanks of the sheet name are dropped, and the year picks the first folder level.
    EXPECT_EQ(npaymar::BankListFolder(cards, "Основной персонал  ").ToQString(),
              MonthFolder(2011) + QString::fromUtf8("Банкомат_221 Основной персонал"));
    // Both "\" and "/" in a branch become "_" in the folder name.
    EXPECT_EQ(npaymar::BankListFolder(books, "Основной персонал").ToQString(),
              MonthFolder(2012) + QString::fromUtf8("Сберкнижки_214 Основной персонал 1811_01_23"));

    // A file of another year is not replaced.
    for (long year : {2011L, 2012L}) {
        // Moves all the test rows into the year being exported, so both runs list the same
        // employees on the same day.
        Run(FormatText("update paymar_nuz set g=%ld where g in (2011,2012)", year).ToStdString().c_str());
        g_lYear = year;
        CVbankView* view = OpenCards();
        ASSERT_NE(view, nullptr);
        TickSheets(view, {1});
        afxtest::command(view, IDOK);
        Settle();
        CloseAll();
    }
    // Moves the rows back to 2011, where TearDown deletes them.
    Run("update paymar_nuz set g=2011 where g=2012");
    const QString list = QString::fromUtf8("Банкомат_221 Основной персонал/") + Name("18110016", 'k');
    // Both years' files exist side by side, so the second export did not replace the first.
    EXPECT_TRUE(QFile::exists(MonthFolder(2011) + list));
    EXPECT_TRUE(QFile::exists(MonthFolder(2012) + list));

    // Without a folder of its own in the profile, "Банкомат" in the documents.
    AfxGetApp()->WriteProfileString("ComputerData", "paymar_bank_folder", nullptr);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents location, the home folder is used instead.
    EXPECT_EQ(AfxGetDocumentsFolder(), documents.isEmpty() ? QDir::homePath() : documents);
    EXPECT_EQ(npaymar::BankFolderRoot().ToQString(), AfxGetDocumentsFolder() + QString::fromUtf8("/Банкомат"));
}

TEST_F(BankLists, TheDemoMonthsListsAsTheClerkSeesThem)
{
    // Uses today's year and month, which hold the demo data rather than the rows set up for 2011.
    g_lYear = QDate::currentDate().year();
    g_lMonth = QDate::currentDate().month();
    CVbankView* cards = OpenForm<CVbankView>("VbankView");
    ASSERT_NE(cards, nullptr);
    CString name;
    cards->GetDlgItemText(IDC_VOU_NAME, name);
    EXPECT_EQ(name, CString("Перечисление на зарплатную карту"));
    CString number;
    CString date;
    cards->GetDlgItemText(IDC_BANK_NUMBER, number);
    cards->GetDlgItemText(IDC_BANK_DATE, date);
    EXPECT_EQ(number + " " + date, CString("16 22.09.2003"));
    ASSERT_EQ(cards->m_listSheets.GetCount(), 2);
    CString line;
    cards->m_listSheets.GetText(0, line);
    // The list line shows the sheet number right-aligned in four characters, three blanks, then
    // the sheet's name.
    EXPECT_EQ(line, CString("   1   Основной персонал"));
    EXPECT_EQ(cards->m_listSheets.GetCheck(0) + cards->m_listSheets.GetCheck(1), 2) << "all ticked at opening";
    EXPECT_TRUE(paytest::SavePicture(cards->GetParentFrame(), "paymar_VbankView_form"));
    cards->CheckDlgButton(IDC_BANK_TO_DISK, BST_CHECKED);
    afxtest::command(cards, IDOK);
    Settle();
    std::vector<CReportView*> reports = Open<CReportView>();
    // One report per sheet, since both sheets are ticked at opening.
    ASSERT_EQ(reports.size(), 2u);
    const QString html = reports[0]->GetPage()->Html();
    EXPECT_TRUE(html.contains(QString::fromUtf8("Приложение 3")));
    EXPECT_TRUE(paytest::SavePicture(reports[0]->GetParentFrame(), "paymar_VbankView"));
    QTemporaryDir dir;
    ASSERT_TRUE(appcore::WritePdf(*reports[0]->GetPage()->Browser()->document(), dir.filePath("cards.pdf"), false));
    EXPECT_TRUE(ReadAll(dir.filePath("cards.pdf")).startsWith("%PDF-"));
    const QString month = bankFolder.path() + QString("/%1/%2/").arg(g_lYear).arg(GetMonthName(g_lMonth).ToQString());
    const QString detail = AfxFromCodePage(
        ReadAll(month + QString::fromUtf8("Банкомат_221 Основной персонал/") + Name("18110016", 's')).toStdString())
                               .ToQString();
    // The detail file holds a demo employee's surname in upper case.
    EXPECT_TRUE(detail.contains(QString::fromUtf8("СМИРНОВА"))) << detail.toStdString();
    // Writes the detail file's text next to the program as UTF-8, replacing any earlier copy, so
    // it can be read after the run.
    QFile::remove(QCoreApplication::applicationDirPath() + "/paymar_VbankView_files.txt");
    QFile text(QCoreApplication::applicationDirPath() + "/paymar_VbankView_files.txt");
    if (text.open(QIODevice::WriteOnly))
        text.write(detail.toUtf8());
    CloseAll();

    auto* books = OpenForm<CPrnFilialView>("PrnFilialView");
    ASSERT_NE(books, nullptr);
    EXPECT_EQ(paytest::Column(books->m_gridSheets, 0), QStringList({"1"}));
    paytest::Tick(books->m_gridSheets, "1");
    EXPECT_EQ(paytest::Column(books->m_gridBranches, 0), QStringList({"1811/0123", "8598"}));
    // Only one branch is ticked, so only one list is printed.
    paytest::Tick(books->m_gridBranches, "1811/0123");
    EXPECT_TRUE(paytest::SavePicture(books->GetParentFrame(), "paymar_PrnFilialView_form"));
    books->CheckDlgButton(IDC_BANK_TO_DISK, BST_CHECKED);
    afxtest::command(books, IDC_BANK_PRINT);
    Settle();
    reports = Open<CReportView>();
    ASSERT_EQ(reports.size(), 1u);
    const ShownReport shown = Shown().front();
    EXPECT_TRUE(shown.text.contains(QString::fromUtf8("Итого прописью")));
    // 2000 is the ticked branch's total in the demo month, written out in words.
    EXPECT_TRUE(shown.text.contains(CHelpers::GetWrittenRubles(2000.0, 0).ToQString())) << shown.text.toStdString();
    EXPECT_TRUE(paytest::SavePicture(reports[0]->GetParentFrame(), "paymar_PrnFilialView"));
    ASSERT_TRUE(appcore::WritePdf(*reports[0]->GetPage()->Browser()->document(), dir.filePath("books.pdf"), false));
    const QString folder = month + QString::fromUtf8("Сберкнижки_214 Основной персонал 1811_0123/");
    EXPECT_TRUE(QFile::exists(folder + "18110003.arj"));
    EXPECT_TRUE(QFile::exists(folder + Name("18110003", 'k')));
    EXPECT_TRUE(QFile::exists(folder + Name("18110003", 's')));
    CloseAll();
}

} // namespace
