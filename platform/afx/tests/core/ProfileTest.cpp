// The profile store: the registry calls keep Windows' return codes and case
// rules, a branch copies as a tree, the file stays readable, and writers in
// two processes at once lose nothing.
#include "afx.h"

#include "core/RegistryTree.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// Profile files sit in the folder named by the profile environment variable, which the test
// AmissingFolder… changes for a while.
QString profileFile(const char* name)
{
    return QString::fromUtf8(qgetenv("VORNAL_PROFILE_DIR")) + QLatin1Char('/') + QLatin1String(name);
}

// The size counts the terminating null as REG_SZ data includes it; an ASSERT here ends only this
// helper, not the calling test.
void setText(HKEY key, const char* name, const CString& text)
{
    ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                            DWORD(std::strlen(text) + 1)),
              ERROR_SUCCESS);
}

// Any failure, including a value over 255 bytes or one that is not REG_SZ, yields the visible
// marker "<нет>", so a mismatch shows why.
CString getText(HKEY key, const char* name)
{
    char buffer[256] = "";
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS
        || type != REG_SZ)
        return "<нет>";
    return buffer;
}

TEST(Registry, KeysValuesAndReturnCodes)
{
    HKEY settings = nullptr;
    DWORD disposition = 0;
    // The mixed-case "SoftWare" is the spelling the key is created with; REG_CREATED_NEW_KEY shows
    // it did not exist yet.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "SoftWare\\Codes\\Settings", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &settings, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, DWORD(REG_CREATED_NEW_KEY));
    setText(settings, "welcome", "Список баз \"основная\"\nc:\\base");
    const DWORD five = 5;
    ASSERT_EQ(RegSetValueEx(settings, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), 4), ERROR_SUCCESS);

    HKEY same = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\CODES\\settings", 0, KEY_READ, &same), ERROR_SUCCESS)
        << "names are found ignoring case";
    EXPECT_STREQ(getText(same, "WELCOME"), "Список баз \"основная\"\nc:\\base");

    // With no data buffer the call only reports the size needed, terminator included.
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(same, "welcome", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, std::strlen("Список баз \"основная\"\nc:\\base") + 1);
    char small[4];
    DWORD smallSize = sizeof small;
    // A buffer too small gives ERROR_MORE_DATA and sets smallSize to the full size needed, the
    // same as size above.
    EXPECT_EQ(RegQueryValueEx(same, "welcome", nullptr, nullptr, reinterpret_cast<BYTE*>(small), &smallSize),
              ERROR_MORE_DATA);
    EXPECT_EQ(smallSize, size);
    DWORD count = 0, countSize = 4, type = 0;
    EXPECT_EQ(RegQueryValueEx(same, "count", nullptr, &type, reinterpret_cast<BYTE*>(&count), &countSize),
              ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_DWORD));
    EXPECT_EQ(count, 5u);

    char name[64];
    DWORD nameSize = sizeof name;
    // Index 0 is "Count" although "welcome" was written first, so enumeration does not follow the
    // order of writing.
    EXPECT_EQ(RegEnumValue(same, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Count");
    nameSize = sizeof name;
    // Two values exist, so index 2 is past the end.
    EXPECT_EQ(RegEnumValue(same, 2, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(RegDeleteValue(same, "count"), ERROR_SUCCESS);
    // Deleting by the lower-case name succeeded once; a second delete finds nothing.
    EXPECT_EQ(RegDeleteValue(same, "count"), ERROR_FILE_NOT_FOUND);

    HKEY missing = nullptr;
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Codes\\Нет", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    // RegDeleteKey refuses a key that still has subkeys, with ERROR_ACCESS_DENIED.
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Codes"), ERROR_ACCESS_DENIED) << "it has subkeys";
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Codes\\Settings"), ERROR_SUCCESS);
    // An open handle to a key deleted meanwhile still exists, but writing through it gives
    // ERROR_KEY_DELETED; closing it still succeeds.
    EXPECT_EQ(RegSetValueEx(same, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&five), 4), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(same), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(settings), ERROR_SUCCESS);
    // The second close of the same handle gives ERROR_INVALID_HANDLE.
    EXPECT_EQ(RegCloseKey(settings), ERROR_INVALID_HANDLE);
}

TEST(Registry, CopiesABranchAsATreeAndKeepsTheFileReadable)
{
    // The shell's one-time move of an old profile branch under its new name.
    HKEY old = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, "SoftWare\\Vornal", &old), ERROR_SUCCESS);
    HKEY section = nullptr;
    ASSERT_EQ(RegCreateKey(old, "Vornal\\constants", &section), ERROR_SUCCESS);
    setText(section, "kontr", "ООО \"Ромашка\"");
    RegCloseKey(section);
    // A key with no values, so the copy is shown to carry empty keys too.
    ASSERT_EQ(RegCreateKey(old, "Vornal\\Settings\\Пустой", &section), ERROR_SUCCESS);
    RegCloseKey(section);

    HKEY software = nullptr, branch = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SoftWare", 0, KEY_ALL_ACCESS, &software), ERROR_SUCCESS);
    ASSERT_EQ(RegCreateKey(software, "Kestrom5F3A", &branch), ERROR_SUCCESS);
    // With a null subkey the whole content of old is copied under branch, so old's child key
    // becomes a child of branch, as the path opened at 362 shows.
    EXPECT_EQ(RegCopyTree(old, nullptr, branch), ERROR_SUCCESS);
    RegCloseKey(old);
    // Unlike RegDeleteKey, RegDeleteTree removes the branch with all its subkeys.
    EXPECT_EQ(RegDeleteTree(software, "Vornal"), ERROR_SUCCESS);
    RegCloseKey(software);
    RegCloseKey(branch);

    HKEY probe = nullptr;
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Vornal", &probe), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKey(HKEY_CURRENT_USER, "Software\\Kestrom5F3A\\Vornal\\Settings\\Пустой", &probe), ERROR_SUCCESS);
    RegCloseKey(probe);
    // The store reads from Software\<first argument>\<second argument>, the branch the copy has
    // just filled.
    CProfileStore profile("Kestrom5F3A", "Vornal");
    EXPECT_STREQ(profile.GetString("constants", "kontr"), "ООО \"Ромашка\"");

    QFile file(profileFile("HKEY_CURRENT_USER.reg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The file keeps the key path as first spelled ("SoftWare"), one [path] line per key and
    // "name"="value" lines with inner quotes escaped by backslashes.
    EXPECT_TRUE(text.contains("[SoftWare\\Kestrom5F3A\\Vornal\\constants]\n\"kontr\"=\"ООО \\\"Ромашка\\\"\"\n"))
        << text.constData();
    const std::unique_ptr<RegNode> parsed = RegTreeFromText(text);
    // Parsing the file and printing the tree again gives the same bytes.
    EXPECT_EQ(RegTreeToText(*parsed), text) << "the text form reads back as written";
}

TEST(CProfileStore, EntriesUnderTheBranch)
{
    CProfileStore profile("KestromAB", "Vornal");
    EXPECT_STREQ(profile.GetBranch(), "Software\\KestromAB\\Vornal");
    EXPECT_STREQ(profile.GetString("Settings", "welcome", "по умолчанию"), "по умолчанию");
    // GetInt returns an unsigned value; the default comes back while the entry is missing.
    EXPECT_EQ(profile.GetInt("constants", "select_fil", 1), 1u);
    EXPECT_TRUE(profile.WriteInt("constants", "select_fil", -2));
    EXPECT_TRUE(profile.WriteString("constants", "kontr", "Иванов"));
    // -2 is stored and comes back as an unsigned value; converting to int gives -2 again.
    EXPECT_EQ(int(profile.GetInt("constants", "select_fil", 1)), -2);
    // Reading an entry as the other kind gives the default, in both directions.
    EXPECT_STREQ(profile.GetString("constants", "select_fil", "текст"), "текст") << "an integer is not a text";
    EXPECT_EQ(profile.GetInt("constants", "kontr", 7), 7u) << "a text is not an integer";
    // A null value deletes the entry; GetString's own default is then "".
    EXPECT_TRUE(profile.WriteString("constants", "kontr", nullptr));
    EXPECT_STREQ(profile.GetString("constants", "kontr"), "");
    // A null entry name deletes the whole section.
    EXPECT_TRUE(profile.WriteString("constants", nullptr, nullptr));
    EXPECT_EQ(profile.GetInt("constants", "select_fil", 1), 1u) << "the section is gone";

    // An empty first argument makes the store use the application's own "<name>.ini" file, where
    // integers are kept as text, hence "12" at 395.
    CProfileStore own("", "Vornal");
    EXPECT_TRUE(own.WriteInt("Settings", "welcome", 12));
    EXPECT_EQ(own.GetInt("Settings", "welcome", 0), 12u);
    EXPECT_STREQ(own.GetString("Settings", "welcome"), "12") << "the application's own file keeps texts";
    EXPECT_TRUE(QFile::exists(profileFile("Vornal.ini")));
    // The two stores share nothing: the entry written to the .ini is not seen in the registry
    // branch.
    EXPECT_STREQ(profile.GetString("Settings", "welcome"), "");

    // Remembered logins and database passwords live in these files.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther;
    // Neither file may be readable or writable by group or others.
    for (const char* name : { "HKEY_CURRENT_USER.reg", "Vornal.ini" })
        EXPECT_EQ(QFile::permissions(profileFile(name)) & others, QFileDevice::Permissions()) << name;
}

// A form remembers its defaults at every save: a value written as it is
// stored already leaves the file alone, any change of text, number or kind
// rewrites it.
TEST(CProfileStore, RewritesTheFileOnlyForAChange)
{
    CProfileStore profile("KestromSame", "Vornal");
    const QString file = profileFile("HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(profile.WriteString("constants", "sch", "120812660"));
    ASSERT_TRUE(profile.WriteInt("constants", "fil", 1));
    // Each rewrite renames a new file over the old one.
    const auto inode = [&] {
        struct stat st{};
        return ::stat(file.toUtf8().constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    struct Write {
        const char* what;
        std::function<BOOL()> write;
        bool rewrites;
    };
    // A number rewritten as the same digits in text still counts as a change of kind and rewrites
    // the file.
    const Write writes[] = {
        {"the same text", [&] { return profile.WriteString("constants", "sch", "120812660"); }, false},
        {"the same number", [&] { return profile.WriteInt("constants", "fil", 1); }, false},
        {"another text", [&] { return profile.WriteString("constants", "sch", "120812560"); }, true},
        {"another number", [&] { return profile.WriteInt("constants", "fil", 2); }, true},
        {"the number as a text", [&] { return profile.WriteString("constants", "fil", "2"); }, true},
        {"a new entry", [&] { return profile.WriteString("constants", "kontr", "1"); }, true},
    };
    for (const Write& w : writes) {
        const auto before = inode();
        ASSERT_TRUE(w.write()) << w.what;
        EXPECT_EQ(inode() != before, w.rewrites) << w.what;
    }
    // The last writes win: "sch" holds the changed digits and "fil" now reads as the text "2".
    EXPECT_STREQ(profile.GetString("constants", "sch"), "120812560");
    EXPECT_STREQ(profile.GetString("constants", "fil"), "2");
}

// A profile folder not there yet (a new user, or removed while the program
// runs): a read gives the default and leaves the disk as it is, the first
// write makes the folder and keeps its value, for the registry's file and
// the application's own.
TEST(CProfileStore, AMissingFolderIsMadeByTheFirstWrite)
{
    // The variable is changed per store below and restored at the end; EXPECT failures do not stop
    // the test, so the restore runs.
    const QByteArray kept = qgetenv("VORNAL_PROFILE_DIR");
    struct Store {
        const char* key;
        const char* file;
    };
    for (const Store& store : {Store{"KestromFresh", "HKEY_CURRENT_USER.reg"}, Store{"", "Vornal.ini"}}) {
        // Two folder levels that do not exist yet, the inner one named like the file.
        const QString folder = QString::fromUtf8(kept) + QStringLiteral("/новый/") + QLatin1String(store.file);
        qputenv("VORNAL_PROFILE_DIR", folder.toUtf8());
        CProfileStore profile(store.key, "Vornal");
        EXPECT_STREQ(profile.GetString("constants", "sch", "нет"), "нет") << store.file;
        EXPECT_EQ(profile.GetInt("constants", "fil", 3), 3u) << store.file;
        // Reading gave defaults and made no folder.
        EXPECT_FALSE(QFileInfo::exists(folder)) << store.file;
        EXPECT_TRUE(profile.WriteString("constants", "sch", "120812660")) << store.file;
        // The first write has made both folder levels and the file inside them.
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(store.file))) << store.file;
        EXPECT_STREQ(profile.GetString("constants", "sch", "нет"), "120812660") << store.file;
    }
    qputenv("VORNAL_PROFILE_DIR", kept);
}

TEST(CProfileStore, TwoProcessesWritingAtOnceLoseNothing)
{
    // The helper program sits next to the test binary; the check below expects each one to leave
    // entries a0…a59 or b0…b59 holding their own numbers.
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/afx_profile_writer");
    QProcess first, second;
    first.start(writer, {"together", "a", "60"});
    second.start(writer, {"together", "b", "60"});
    CProfileStore profile("KestromTest", "Vornal");
    // This process writes c0…c59 in the same section while both helpers are running.
    for (int n = 0; n < 60; ++n)
        ASSERT_TRUE(profile.WriteInt("together", FormatText("c%d", n), n));
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0);
    ASSERT_EQ(second.exitCode(), 0);
    int lost = 0;
    for (const char* prefix : {"a", "b", "c"})
        for (int n = 0; n < 60; ++n)
            lost += int(profile.GetInt("together", FormatText("%s%d", prefix, n), -1)) != n;
    EXPECT_EQ(lost, 0);
}

} // namespace
