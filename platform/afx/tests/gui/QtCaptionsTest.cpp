// Qt's own windows speak Russian once the program's start has loaded Qt's
// captions: the file dialog every print's "Сохранить в PDF" opens, the
// buttons of Qt's dialogs and an edit field's context menu.
#include "app/AfxQtCaptions.h"
#include "dlg/AfxFileDialog.h"
#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(QtCaptions, QtsOwnDialogsAndMenusSpeakRussian)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
        GTEST_SKIP() << "Qt's Russian captions are not installed here (tools/install installs qt6-translations-l10n)";
    const struct {
        const char* context;
        const char* english;
    } captions[] = {
        {"QFileDialog", "Look in:"},
        {"QFileDialog", "Files of type:"},
        {"QPlatformTheme", "Save"},
        {"QPlatformTheme", "Cancel"},
        {"QWidgetTextControl", "&Copy"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.english), QString::fromUtf8(c.english)) << "before";
    ASSERT_TRUE(AfxInstallQtCaptions());
    ASSERT_TRUE(AfxInstallQtCaptions()) << "a second call keeps the captions";
    for (const auto& c : captions) {
        const QString shown = QCoreApplication::translate(c.context, c.english);
        EXPECT_NE(shown, QString::fromUtf8(c.english)) << c.context << " " << c.english;
        EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("[а-яА-Я]")))) << shown.toStdString();
    }
}

// The list of the file dialog "Сохранить в PDF" opens: a folder's kind, a
// file's size and date as the interface writes them, not in the machine's
// English (the tests run under the C locale, as a machine set up in English).
TEST(QtCaptions, TheFileDialogsListSpeaksRussian)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ru.qm"))
        GTEST_SKIP() << "Qt's Russian captions are not installed here";
    ASSERT_TRUE(AfxInstallQtCaptions());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Архив")));
    QFile file(folder.filePath(QStringLiteral("Баланс.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(12345, 'x'));
    file.close();
    // The time is set once the writing is over (a close after it would set it anew).
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 11, 30), QTime(17, 5)), QFileDevice::FileModificationTime));
    file.close();

    const std::unique_ptr<QFileDialog> dialog(AfxMakeFileDialog(
        AfxFileAsk::Save, nullptr, QStringLiteral("Сохранить в PDF"), folder.filePath(QStringLiteral("Отчет.pdf")),
        QStringLiteral("PDF (*.pdf)")));
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
    ASSERT_EQ(dialog->selectedFiles().size(), 1);
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().constFirst()).fileName(), QStringLiteral("Отчет.pdf"))
        << "the proposed name stands in the name field";

    // The list fills from a thread of Qt's: wait for both rows.
    auto* list = qobject_cast<QAbstractProxyModel*>(dialog->proxyModel());
    ASSERT_NE(list, nullptr);
    auto* files = qobject_cast<QFileSystemModel*>(list->sourceModel());
    ASSERT_NE(files, nullptr);
    const QModelIndex root = list->mapFromSource(files->index(folder.path()));
    auto row = [&](const QString& name) {
        for (int i = 0; i < list->rowCount(root); ++i)
            if (list->index(i, 0, root).data().toString() == name)
                return i;
        return -1;
    };
    QElapsedTimer waited;
    waited.start();
    while ((row(QStringLiteral("Архив")) < 0 || row(QStringLiteral("Баланс.pdf")) < 0) && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    const int sub = row(QStringLiteral("Архив"));
    const int pdf = row(QStringLiteral("Баланс.pdf"));
    ASSERT_GE(sub, 0);
    ASSERT_GE(pdf, 0);
    EXPECT_EQ(list->index(sub, 2, root).data().toString(), QStringLiteral("Папка"));
    EXPECT_EQ(list->index(pdf, 3, root).data().toString(), QStringLiteral("30.11.2026 17:05"));
    EXPECT_EQ(list->index(pdf, 1, root).data().toString(), QStringLiteral("12,06 кБ"));
}

} // namespace
