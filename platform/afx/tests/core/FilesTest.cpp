// The Windows file and process calls as the payroll printouts, bank files, report
// lists and the chooser use them: Windows paths reach the right files, code
// pages convert at the file edge, and a missing program fails quietly.
#include "afx.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Fixture giving each test a fresh temporary folder; at builds Windows-style names inside it and
// contents reads a file's raw bytes through Qt, so every file call is checked against what is
// really on disk.
class Files : public testing::Test {
protected:
    QTemporaryDir dir;
    // Joins with a backslash, so at("нет\\файла.html") is "<folder>\нет\файла.html" and the call
    // under test has to turn the backslashes into the folder separators itself.
    CString at(const char* windowsName) const { return CString(dir.path()) + "\\" + windowsName; }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as "<нет файла>", so a missing file never passes for
        // an empty one, as in the read-only case expecting "".
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<нет файла>");
    }
};

TEST_F(Files, TemporaryPageIsReadableWhileStillOpen)
{
    char folder[261];
    // The returned length excludes the terminator, so folder[length - 1] is the last character:
    // the folder comes back in native form with a trailing slash, ready to pass on as the folder
    // for GetTempFileName.
    const DWORD length = GetTempPath(sizeof folder, folder);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(folder[length - 1], '/');
    char name[MAX_PATH];
    // With 0 as the unique number GetTempFileName makes the file itself, so it exists before
    // CreateFile opens it.
    ASSERT_NE(GetTempFileName(folder, "0", 0, name), 0u);
    EXPECT_TRUE(PathFileExists(name));
    // FILE_SHARE_READ lets a second reader open the page while this handle stays open;
    // CREATE_ALWAYS empties the file GetTempFileName has just made.
    const HANDLE page = CreateFile(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_TEMPORARY, nullptr);
    ASSERT_NE(page, INVALID_HANDLE_VALUE);
    const CString html("<html>Расчётный листок</html>");
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(page, html.GetString(), DWORD(std::strlen(html)), &written, nullptr));
    // After the write the position is at the end; moving it back to 0 is what lets the ReadFile
    // below see the text.
    EXPECT_EQ(SetFilePointer(page, 0, nullptr, FILE_BEGIN), 0u);
    EXPECT_EQ(contents(name), QByteArray(html.GetString())) << "the viewer sees the page before it is closed";
    // Zeroed and read with one byte less than its size, so the text always keeps a terminator for
    // EXPECT_STREQ.
    char back[100] = {};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(page, back, sizeof back - 1, &read, nullptr));
    EXPECT_STREQ(back, html);
    EXPECT_EQ(GetFileSize(page, nullptr), written);
    EXPECT_TRUE(CloseHandle(page));
    // A handle closed once is unknown the second time, and the failure sets ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(page));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    // The folder is missing as well, yet the code asserted is ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(CreateFile(at("нет\\файла.html"), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

// A session keeps its pages' files until it ends: each new name is sought on
// from the last one given, not from one start that every kept file stands in.
TEST_F(Files, TemporaryNamesGoOnFromTheLastOneGiven)
{
    // dir.path() has no trailing separator, unlike GetTempPath's result in the test above; both
    // forms are accepted as the folder.
    const CString folder(dir.path());
    std::vector<CString> names;
    for (int i = 0; i < 3; ++i) {
        char name[MAX_PATH];
        ASSERT_NE(GetTempFileName(folder, "0", 0, name), 0u);
        EXPECT_TRUE(PathFileExists(name));
        names.emplace_back(name);
    }
    EXPECT_TRUE(names[0] != names[1] && names[1] != names[2] && names[0] != names[2]);
    // The first name is free again, yet the next search starts after the third.
    ASSERT_TRUE(DeleteFile(names[0]));
    char name[MAX_PATH];
    ASSERT_NE(GetTempFileName(folder, "0", 0, name), 0u);
    // The new name differs from the deleted first one too, though that file no longer exists.
    for (const CString& given : names)
        EXPECT_NE(CString(name), given);
}

// A page's file made open at once: named as GetTempFileName names them and on
// from the last number it gave, new and empty, and what is written through
// the handle is in the file.
TEST_F(Files, ATemporaryFileIsMadeOpen)
{
    const CString folder(dir.path());
    char given[MAX_PATH];
    // A number is taken by GetTempFileName first, so AfxCreateTempFile has to continue past it in
    // the same numbering.
    ASSERT_NE(GetTempFileName(folder, "0", 0, given), 0u);
    char name[MAX_PATH] = {};
    const HANDLE page = AfxCreateTempFile(folder, "0", name);
    ASSERT_NE(page, INVALID_HANDLE_VALUE);
    EXPECT_NE(CString(name), CString(given));
    // The name is the prefix "0", upper-case hex digits and ".tmp", as GetTempFileName forms them.
    EXPECT_TRUE(QRegularExpression("^0[0-9A-F]+\\.tmp$").match(QFileInfo(QString::fromUtf8(name)).fileName()).hasMatch())
        << name;
    EXPECT_EQ(QFileInfo(QString::fromUtf8(name)).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(GetFileSize(page, nullptr), 0u);
    const CString html("<html>Сводная ведомость</html>");
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(page, html.GetString(), DWORD(std::strlen(html)), &written, nullptr));
    // Readable through Qt while the handle is still open, with no close or flush in between.
    EXPECT_EQ(contents(name), QByteArray(html.GetString()));
    EXPECT_TRUE(CloseHandle(page));
    char next[MAX_PATH];
    // GetTempFileName after AfxCreateTempFile goes on past the number it took, so the two draw
    // from one numbering.
    ASSERT_NE(GetTempFileName(folder, "0", 0, next), 0u);
    EXPECT_NE(CString(next), CString(name));
    // A missing folder gives INVALID_HANDLE_VALUE with some error set; the test fixes no
    // particular code.
    EXPECT_EQ(AfxCreateTempFile(at("нет\\папки"), "0", name), INVALID_HANDLE_VALUE);
    EXPECT_NE(GetLastError(), DWORD(ERROR_SUCCESS));
}

TEST_F(Files, FileCreatedAlwaysStartsEmpty)
{
    // What the file held before, and how it is opened.
    const struct {
        const char* held; // nullptr: no file yet
        DWORD access;
    } cases[] = {
        {nullptr, GENERIC_WRITE},
        {"", GENERIC_READ | GENERIC_WRITE},
        {"<html>прежняя страница, длиннее новой</html>", GENERIC_READ | GENERIC_WRITE},
        {"прежний текст", GENERIC_WRITE},
        {"прежний текст", GENERIC_READ},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held ? c.held : "(no file)");
        // name and native are the same file in Windows and Qt form; n gives each case its own
        // file, e.g. "страница3.html" for the third.
        const CString name = at(("страница" + std::to_string(++n) + ".html").c_str());
        const QString native = dir.path() + "/страница" + QString::number(n) + ".html";
        if (c.held) {
            QFile f(native);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.held);
        }
        // CREATE_ALWAYS truncates whatever was there; the third case's old text is longer than
        // "new", so any tail left behind would show in contents.
        const HANDLE file = CreateFile(name, c.access, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetFileSize(file, nullptr), 0u);
        if (c.access & GENERIC_WRITE) {
            DWORD written = 0;
            ASSERT_TRUE(WriteFile(file, "new", 3, &written, nullptr));
        }
        EXPECT_TRUE(CloseHandle(file));
        // The read-only case expects "": truncation stays on disk even though nothing was written.
        EXPECT_EQ(contents(native), QByteArray(c.access & GENERIC_WRITE ? "new" : ""));
    }
}

TEST_F(Files, BankFileInCodePageIsMovedIntoPlace)
{
    // Characters the code page lacks, like 中, become '?'; "\r\n" passes through unchanged.
    const std::string cp1251 = AfxToCodePage(CString("Зарплата №5 中\r\n"));
    EXPECT_EQ(cp1251, "\xC7\xE0\xF0\xEF\xEB\xE0\xF2\xE0 \xB9\x35 ?\r\n");
    // Converting back cannot restore the unmapped character, so the round trip keeps the '?'.
    EXPECT_STREQ(AfxFromCodePage(cp1251), "Зарплата №5 ?\r\n");
    EXPECT_STREQ(AfxFromCodePage("\x8F\xE0\xA8\xA5\xAC", "CP866"), "Прием");
    // An unknown code page name throws std::invalid_argument rather than returning a text.
    EXPECT_THROW(AfxToCodePage("x", "NO-SUCH-PAGE"), std::invalid_argument);

    const CString work = at("bank.tmp");
    const CString target = at("ZP0105.k");
    // AfxNativePath turns the Windows-form name into one QFile can open, so the bytes are written
    // as they are, with no conversion.
    QFile tmp(AfxNativePath(work));
    ASSERT_TRUE(tmp.open(QIODevice::WriteOnly));
    tmp.write(cp1251.data(), qint64(cp1251.size()));
    tmp.close();
    // The failed delete shows the target is absent before the move.
    EXPECT_FALSE(DeleteFile(target));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    ASSERT_TRUE(MoveFile(work, target));
    EXPECT_EQ(contents(AfxNativePath(target)), QByteArray::fromStdString(cp1251));

    // After the move work no longer exists, so this copy makes it again; the next copy, told not
    // to overwrite, fails because work now exists.
    EXPECT_TRUE(CopyFile(target, work, FALSE));
    EXPECT_FALSE(CopyFile(target, work, TRUE));
    EXPECT_FALSE(MoveFile(work, target)) << "a move does not replace";
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    char* message = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call allocates the text and stores its address,
    // hence the pointer's address cast to LPTSTR and the LocalFree after.
    ASSERT_GT(FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(), 0,
                            reinterpret_cast<LPTSTR>(&message), 0, nullptr),
              0u);
    EXPECT_STREQ(message, "Невозможно создать файл, так как он уже существует.\r\n");
    LocalFree(message);
}

TEST_F(Files, WindowsPathsFindFilesIgnoringCase)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("_sys/_ExtReports"));
    // Opening for write makes each file empty; "noext" has no extension at all.
    for (const char* name : {"b.TBL", "a.extr", "c.txt", "noext"})
        QFile(dir.filePath(QString("_sys/_ExtReports/") + name)).open(QIODevice::WriteOnly);
    struct Case {
        const char* pattern;
        const char* expected;
    } const cases[] = {
        {"_SYS\\_extreports\\*.*", "a.extr b.TBL c.txt noext "},
        {"_sys\\_ExtReports\\*.tbl", "b.TBL "},
        {"_sys\\_ExtReports\\?.ext*", "a.extr "},
    };
    for (const Case& c : cases) {
        WIN32_FIND_DATA data;
        CString seen;
        const HANDLE find = FindFirstFile(at(c.pattern), &data);
        ASSERT_NE(find, INVALID_HANDLE_VALUE) << c.pattern;
        // do-while because FindFirstFile has already filled data with the first match.
        do
            seen += CString(data.cFileName) + " ";
        while (FindNextFile(find, &data));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
        EXPECT_TRUE(FindClose(find));
        EXPECT_STREQ(seen, c.expected) << c.pattern;
    }
    WIN32_FIND_DATA data;
    EXPECT_EQ(FindFirstFile(at("_sys\\*.none"), &data), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(PathFileExists(at("_SYS\\_EXTREPORTS\\A.EXTR")));
    // Equality means the attributes carry the directory bit and no other bit.
    EXPECT_EQ(GetFileAttributes(at("_sys")), DWORD(FILE_ATTRIBUTE_DIRECTORY));
    // "_SYS" must resolve to the existing "_sys" folder, not create a second folder differing only
    // in case.
    CFile created(at("_SYS\\новый.txt"), CFile::modeCreate | CFile::modeWrite);
    created.Close();
    EXPECT_TRUE(QFile::exists(dir.filePath("_sys/новый.txt"))) << "a new file lands in the existing folder";
    EXPECT_TRUE(PathFileExists(at("_SYS\\НОВЫЙ.TXT"))) << "Cyrillic names are found in any case";
}

TEST(Runtime, NumbersTextsAndTime)
{
    EXPECT_DOUBLE_EQ(_tstof("12.50"), 12.5);
    EXPECT_DOUBLE_EQ(_tstof(CString("-0.25 руб")), -0.25);
    // An empty text gives 0, and at 213 parsing stops at the first character that is not part of a
    // number.
    EXPECT_DOUBLE_EQ(_tstof(""), 0.0);
    EXPECT_EQ(_ttol(CString("230405000")), 230405000);
    EXPECT_EQ(_tcsicmp("Ёлка", "ёЛКА"), 0);
    EXPECT_LT(_tcsicmp("абв", "абг"), 0);
    // Only the first 4 characters are compared, so the differing digits after "СЧЁТ " do not
    // count.
    EXPECT_EQ(_tcsnicmp("СЧЁТ 1", "счёт 2", 4), 0);
    const DWORD start = GetTickCount();
    Sleep(30);
    // The unsigned difference stays right across a wrap of the counter; 25 rather than 30 leaves
    // room for a coarse tick.
    EXPECT_GE(GetTickCount() - start, 25u);
}

TEST_F(Files, ShellStartsProgramsAndFailsQuietly)
{
    EXPECT_EQ(ShellExecute(nullptr, "open", at("нет\\такой.exe"), "", nullptr, 1), SE_ERR_FNF);
    // A bare program name that cannot be found gives SE_ERR_FNF just like a missing full path.
    EXPECT_EQ(ShellExecute(nullptr, "open", "vornal-no-such-program.exe", "- - -", nullptr, 1), SE_ERR_FNF);

    const QString marker = dir.filePath("готово.txt");
    const QString script = dir.filePath("setupdesk");
    QFile program(script);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    // The marker appears whole: written beside it, then moved into place.
    program.write("#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > \"$3.part\" && mv \"$3.part\" \"$3\"\n");
    program.close();
    // Without the owner's execute bit the script could not be started.
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    // The quotes keep "два слова" as one argument and the marker path as a third one.
    const CString parameters = FormatText("-1 \"два слова\" \"%s\"", marker);
    // The file on disk is "setupdesk", without ".exe" and in lower case, yet it is started; a
    // result above 32 means success.
    EXPECT_GT(ShellExecute(nullptr, "open", at("Setupdesk.exe"), parameters, nullptr, 1), 32);
    QElapsedTimer waited;
    waited.start();
    // ShellExecute does not wait for the program, so the marker is polled for up to 5 seconds.
    while (!QFile::exists(marker) && waited.elapsed() < 5000)
        QThread::msleep(10);
    // "-1|два слова" shows the quotes were removed and the two words arrived as a single argument.
    EXPECT_EQ(contents(marker), QByteArray("-1|два слова"));
}

} // namespace
