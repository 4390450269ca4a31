#include "app/AfxQtCaptions.h"
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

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
    installed = captions;
    return true;
}
