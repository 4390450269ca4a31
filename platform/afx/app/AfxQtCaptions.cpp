#include "app/AfxQtCaptions.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// What Qt's Russian captions lack: the kinds the file dialog's list names
// (they moved to a class of their own in Qt 6 and were not translated anew).
class FileKindCaptions : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char* english;
            const char* russian;
        } kinds[] = {{"Folder", "Папка"}, {"Drive", "Диск"}, {"File", "Файл"}, {"%1 File", "Файл %1"}};
        for (const auto& kind : kinds)
            if (qstrcmp(source, kind.english) == 0)
                return QString::fromUtf8(kind.russian);
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool AfxInstallQtCaptions()
{
    // Names of months and days, and the week's first day, are Russian too.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    auto* captions = new QTranslator(QCoreApplication::instance());
    if (!captions->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete captions;
        return false;
    }
    QCoreApplication::installTranslator(captions);
    QCoreApplication::installTranslator(new FileKindCaptions(QCoreApplication::instance()));
    installed = captions;
    return true;
}
