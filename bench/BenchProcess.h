// What a benchmark program sets up before its work: the offscreen platform
// unless another is asked, a profile folder of its own (the user's stays as
// it is), the Qt application and the C locale for numbers. It lives as long
// as the program's run.
#pragma once
#include <QApplication>
#include <QTemporaryDir>

#include <clocale>
#include <memory>

class BenchProcess {
public:
    BenchProcess(int& argc, char** argv)
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("VORNAL_PROFILE_DIR", m_profile.path().toUtf8());
        m_qt = std::make_unique<QApplication>(argc, argv);
        std::setlocale(LC_NUMERIC, "C");
    }

    QApplication& qt() { return *m_qt; }

private:
    QTemporaryDir m_profile;
    std::unique_ptr<QApplication> m_qt;
};
