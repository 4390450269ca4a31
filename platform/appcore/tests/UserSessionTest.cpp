// The user of the session: VerifyUser on login strings (a wrong password, a
// workplace the user may not enter or that does not exist refuse with a
// message), the user's period, the profile cipher's round trip, and one
// instance per name across processes.
#include "CDataArchive.h"
#include "ConfigGlobals.h"
#include "FreshDatabase.h"
#include "InteractionScript.h"
#include "SingleInstance.h"
#include "StringCipher.h"
#include "UserSession.h"
#include "ndbcore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QProcess>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The configuration archive is looked for in the folder named by VORNAL_BIN; SetUp loads it so
// that FindArm can turn workplace names into indexes.
std::string BuiltArchive() { return qEnvironmentVariable("VORNAL_BIN").toStdString() + "/vornal.cfa"; }

// Every test starts from a fresh database and a user numbered 5 who is linked to the payroll
// workplace alone, so one workplace is allowed and the other refused.
class UserSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vornal::testing::UseFreshDatabase());
        ASSERT_TRUE(GetDataArchive()->LoadFile(BuiltArchive().c_str()));
        // The deletes run first so that the rows for user 5 are unique however the database was
        // left; system_tn_arm gets one row, for the payroll workplace only.
        ASSERT_TRUE(ExecuteSql("delete from system_tn_arm where tn=5\n"
                               "delete from tn where tn=5\n"
                               "insert into tn (tn,f,pass) values (5,'Орлова','Пароль-1')\n"
                               "insert into system_tn_arm (tn,arm) values (5,'ПАЙМАР')"));
        // FindArm gives the workplace's index in the archive, negative when the name is absent;
        // both lookups are asserted because the indexes become the login's last field.
        payroll = GetDataArchive()->FindArm("ПАЙМАР");
        ledger = GetDataArchive()->FindArm("ЛЕДМАРК");
        ASSERT_GE(payroll, 0);
        ASSERT_GE(ledger, 0);
    }
    // The login is a row of dash-prefixed fields: user number 5 first, the password second and the
    // workplace index last; the fields in between are the same in every test.
    CString Login(const char* password, int arm)
    {
        CString text;
        text.Format("-5 -%s -1 - -vornal -root -127.0.0.1:3306 -%d", password, arm);
        return text;
    }
    // Both stay -1 unless SetUp finds the workplace, which the ASSERT_GE checks catch.
    int payroll = -1;
    int ledger = -1;
};

TEST_F(UserSession, VerifyUserSetsTheWorkplace)
{
    // Starting from the other workplace proves that VerifyUser sets g_lARM from the login instead
    // of keeping it; on success it returns the user number.
    g_lARM = ledger;
    EXPECT_EQ(VerifyUser(Login("Пароль-1", payroll)), 5);
    EXPECT_EQ(g_lARM, payroll);
    EXPECT_EQ(I_GetArmId(), CString("ПАЙМАР"));
}

TEST_F(UserSession, VerifyUserRefusesWithAReason)
{
    // Each refusal must return -1, show its message answered with IDOK, and leave g_lARM alone.
    // The cases are: the password in another letter case, a quoted text given as the password, a
    // user number that is not a number, a workplace the user is not linked to, index 99, and a
    // login with no workplace field. The last two give the same message.
    struct Case {
        CString login;
        const char* message;
    } cases[] = {
        {Login("пароль-1", payroll), "Имя пользователя или пароль неверны"},
        {Login("x' or '1'='1", payroll), "Имя пользователя или пароль неверны"},
        {"-abc -Пароль-1 -1 - -vornal -root -127.0.0.1 -0", "Имя пользователя или пароль неверны"},
        {Login("Пароль-1", ledger), "Вам не разрешено работать на этом рабочем месте"},
        {Login("Пароль-1", 99), "Для Вас не определены рабочие места"},
        {"-5 -Пароль-1 -1 - -vornal -root -127.0.0.1", "Для Вас не определены рабочие места"},
    };
    for (const Case& c : cases) {
        // Reset before each case, so the check after the call catches any case that changes the
        // workplace.
        g_lARM = ledger;
        afxtest::InteractionScript script;
        script.message(QString::fromUtf8(c.message), IDOK);
        EXPECT_EQ(VerifyUser(c.login), -1) << c.login.ToStdString();
        EXPECT_EQ(g_lARM, ledger);
        script.verify();
    }
}

TEST_F(UserSession, UsersPeriodIsKeptInTheDatabase)
{
    // g_lTN is global, so it is saved and put back for the tests that follow.
    long savedTn = g_lTN;
    g_lTN = 5;
    // SetOtpTn stores the period for the user and also sets g_lYear and g_lMonth; a month of 13 is
    // refused with 0.
    EXPECT_NE(SetOtpTn(5, 2023, 11), 0);
    EXPECT_EQ(g_lYear, 2023);
    EXPECT_EQ(g_lMonth, 11);
    long year = 0, month = 0;
    EXPECT_NE(GetOtpTn(5, year, month), 0);
    EXPECT_EQ(year, 2023);
    EXPECT_EQ(month, 11);
    EXPECT_EQ(SetOtpTn(5, 2023, 13), 0);
    // The -7 values show that GetOtpTn leaves its outputs unwritten when the user is unknown and
    // it returns 0.
    year = month = -7;
    EXPECT_EQ(GetOtpTn(12345, year, month), 0);
    EXPECT_EQ(year, -7);
    g_lTN = savedTn;
}

TEST(StringCipher, RoundTripKeepsLengthAndText)
{
    const char* key = "mera_lo tusk.";
    // The texts cover two-byte Cyrillic, three-byte CJK, quotes, a backslash, a trailing space, an
    // empty text and control bytes.
    for (const char* plain : {"123", "Пароль-1 ёЁ", "a\"b\\c~ ", "日本語", "", "\x7f\x01x"}) {
        // The output has the input's byte length, so 64 bytes hold the longest text here, which is
        // 19 bytes plus its terminator.
        char hidden[64];
        char shown[64];
        EncryptString(plain, hidden, key);
        EXPECT_EQ(std::strlen(hidden), std::strlen(plain));
        // fromUtf8 replaces invalid sequences, so equality after the round trip means that the
        // hidden text is valid UTF-8.
        EXPECT_TRUE(QString::fromUtf8(hidden).toUtf8() == QByteArray(hidden)) << plain;
        // Only texts longer than two bytes are required to differ from their hidden form.
        if (std::strlen(plain) > 2) {
            EXPECT_STRNE(hidden, plain);
        }
        DecryptString(hidden, shown, key);
        EXPECT_STREQ(shown, plain);
    }
}

// Runs the appcore_instance_probe helper with the instance name and an optional window title, and
// waits up to ten seconds; a timeout gives -1, otherwise the helper's exit code, where the tests
// read 3 as refused and 0 as let through.
int Probe(const QString& name, const QString& title = QString())
{
    QStringList args{name};
    if (!title.isEmpty())
        args << title;
    QProcess probe;
    probe.start(qEnvironmentVariable("VORNAL_BIN") + "/appcore_instance_probe", args);
    if (!probe.waitForFinished(10000))
        return -1;
    return probe.exitCode();
}

TEST(SingleInstance, SecondProcessIsRefused)
{
    // The process id in the name keeps concurrent test runs from claiming each other's instance.
    QString name = QStringLiteral("Vornal_test_%1").arg(QCoreApplication::applicationPid());
    SetMyClassName(name.toUtf8().constData());
    ASSERT_NE(FirstInstance(nullptr, "Регистрация пользователя"), 0);
    EXPECT_NE(FirstInstance(name.toUtf8().constData(), "Регистрация пользователя"), 0);
    // Only a second process with the same name and the same title is refused; another title or
    // another name passes.
    EXPECT_EQ(Probe(name, QStringLiteral("Регистрация пользователя")), 3);
    EXPECT_EQ(Probe(name, QStringLiteral("Выбор рабочей базы данных")), 0);
    EXPECT_EQ(Probe(name + "_other"), 0);
    // Logged in: the login's claim is given up with its class name.
    SetMyClassName((name + "_main").toUtf8().constData());
    EXPECT_EQ(Probe(name, QStringLiteral("Регистрация пользователя")), 0);
    // With no name and no title, FirstInstance claims the class name set just before it, the one
    // ending in _main.
    ASSERT_NE(FirstInstance(nullptr, nullptr), 0);
    // The refused process asks the first to bring its window forward.
    QWidget window;
    window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(Probe(name + "_main"), 3);
    QElapsedTimer waited;
    waited.start();
    // The window is restored asynchronously after the probe exits, so events are pumped for up to
    // five seconds until it leaves the minimised state.
    while (window.isMinimized() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(window.isMinimized()) << "the window came forward";
    // A maximised window comes forward maximised, minimised or not.
    for (bool minimised : {false, true}) {
        window.showMaximized();
        if (minimised)
            window.setWindowState(window.windowState() | Qt::WindowMinimized);
        QCoreApplication::processEvents();
        EXPECT_EQ(Probe(name + "_main"), 3);
        waited.restart();
        while (window.isMinimized() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The extra pumping lets the window reach its final state after leaving the minimised one,
        // before maximisation is checked.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_FALSE(window.isMinimized()) << minimised;
        EXPECT_TRUE(window.isMaximized()) << minimised;
    }
}

} // namespace
