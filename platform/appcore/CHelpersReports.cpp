// CHelpers: pages in the report window, named and external reports, files.
#include "CHelpers.h"

#include "CInterpriter.h"
#include "CReportView.h"
#include "FormScript.h"
#include "PageParts.h"
#include "ScriptHooks.h"
#include "UserSession.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace {

QString Text(const char* text)
{
    // Null becomes an empty string; the text is read as UTF-8.
    return QString::fromUtf8(text ? text : "");
}

int ShowOrPrint(const QString& html, const QString& title, appcore::ReportLook look, bool print)
{
    // The page is printed or shown across when either the caller or the page itself asks for it.
    look.landscape = look.landscape || appcore::PageAsksLandscape(html);
    // The global direct-print flag turns every show into a print.
    if (print || g_bPrintDirrect) {
        QTextDocument document;
        QFont font = document.defaultFont();
        // Sizes outside 6 to 24 keep the document's default font; the report window receives the
        // size unchanged.
        if (look.fontSize >= 6 && look.fontSize <= 24)
            font.setPointSize(look.fontSize);
        document.setDefaultFont(font);
        appcore::SetPageCut(document, html);
        return appcore::PrintDocument(document, title, look.landscape, true) ? 1 : 0;
    }
    return appcore::OpenReportWindow(html, title, look) ? 1 : 0;
}

} // namespace

int CHelpers::DisplayMessage(const char* html, const char* title, int landscape, int fontSize,
                             const char* background, int, int print)
{
    appcore::ReportLook look;
    // Only exactly 1 turns landscape on; the same holds for `print`.
    look.landscape = landscape == 1;
    look.fontSize = fontSize;
    look.background = Text(background);
    return ShowOrPrint(Text(html), Text(title), look, print == 1);
}

int CHelpers::ShowReport(const char* file, const char* title, int landscape, int mode, int)
{
    QFile page(AfxNativePath(Text(file)));
    if (!page.open(QIODevice::ReadOnly)) {
        AfxMessageBox(CString(QStringLiteral("Не удалось открыть отчет ") + Text(file)), MB_OK | MB_ICONSTOP);
        return 0;
    }
    appcore::ReportLook look;
    look.landscape = landscape == 1;
    // The file's bytes are decoded as UTF-8; font size and background keep ReportLook's defaults.
    return ShowOrPrint(QString::fromUtf8(page.readAll()), Text(title), look, mode == -2);
}

int CHelpers::EXEC_ShowReport(const char* name, const char* call)
{
    CString form(Text(name));
    return appcore::ShowFormReport(appcore::FormContext(form, 0), call, form);
}

int CHelpers::EXEC_ShowExternalReport(const char* path, const char* call, const char* title)
{
    QString file = AfxNativePath(Text(path));
    QFile script(file);
    CInterpriter* interpriter = CInterpriter::GetCurrent();
    // The file is checked before the interpreter, so a missing file is reported even when no
    // interpreter is running.
    if (!script.open(QIODevice::ReadOnly)) {
        AfxMessageBox(CString(QStringLiteral("Не найден файл отчета ") + Text(path)), MB_OK | MB_ICONSTOP);
        return 0;
    }
    if (!interpriter) {
        appcore::ScriptReportError("Отчет не выполнен, интерпретатор не запущен");
        return 0;
    }
    // Without a title, "sales.v2.lua" is shown as "sales.v2".
    const QString name = title && *title ? Text(title) : QFileInfo(file).completeBaseName();
    // The context is named after the full native path, so each file gets its own context and the
    // same file always gets the same name.
    CString context = CString("Ext.") + CString(file);
    // Read again every time: the file may have been changed since.
    if (!interpriter->LoadScript(context, CString(file), script.readAll().toStdString()))
        return 0;
    return appcore::ShowFormReport(context, call, CString(name));
}

int CHelpers::OpenFile(const char* path, int, const char*)
{
    // Another program takes the file: a step of the interaction point
    // ("openfile", the path as its text), so a test sees which file and no
    // program starts.
    AfxModalRequest request;
    request.kind = AfxModalKind::Chooser;
    request.chooser = "openfile";
    request.text = path ? path : "";
    request.caption = "Открыть файл";
    request.show = [](AfxModalRequest& r) {
        // ShellExecute returns a value above 32 on success.
        return ShellExecute(nullptr, "open", r.text, nullptr, nullptr, SW_SHOW) > 32 ? 1 : 0;
    };
    return AfxRunModal(request) ? 1 : 0;
}
