#include "ReportPage.h"

#include "PdfSaveProgress.h"
#include "SheetLayout.h"
#include "afx.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace appcore {

ReportPage::ReportPage(QWidget* parent) : QWidget(parent), m_browser(new QTextBrowser(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    QAction* print = bar->addAction(QStringLiteral("Печать"), this, [this] { Print(false); });
    print->setObjectName(QStringLiteral("print"));
    QAction* pdf = bar->addAction(QStringLiteral("Сохранить в PDF"), this, [this] { SaveAsPdf(); });
    pdf->setObjectName(QStringLiteral("pdf"));
    QAction* close = bar->addAction(QStringLiteral("Закрыть"), this, [this] { emit closeRequested(); });
    close->setObjectName(QStringLiteral("close"));
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    m_browser->setOpenExternalLinks(false);
}

void ReportPage::SetPage(const QString& html, const QString& title, const ReportLook& look)
{
    m_title = title;
    m_source = html;
    m_look = look;
    // Which way the page goes on paper, for those who lay it out as printed.
    setProperty("landscape", look.landscape);
    QFont font = m_browser->font();
    if (look.fontSize >= 6 && look.fontSize <= 24)
        font.setPointSize(look.fontSize);
    m_browser->document()->setDefaultFont(font);
    QColor background(look.background.isEmpty() ? QStringLiteral("#ffffff") : look.background);
    QPalette palette = m_browser->palette();
    palette.setColor(QPalette::Base, background.isValid() ? background : QColor(Qt::white));
    m_browser->setPalette(palette);
    // Lines break between words only, never inside a figure or a word, on
    // screen as on paper: a table too wide for the window scrolls.
    m_browser->setWordWrapMode(QTextOption::WordWrap);
    m_browser->setHtml(PageHtmlForPaper(html));
}

QString ReportPage::Html() const
{
    return m_browser->toHtml();
}

bool ReportPage::Print(bool direct)
{
    return PrintDocument(*m_browser->document(), m_title, m_look.landscape, direct);
}

namespace {

QString PdfFileName(const QString& title)
{
    // A title names a file whole: "Печать справки по б/л" would otherwise be
    // read as a folder "Печать справки по б" and a file "л.pdf".
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString name = QString(title).replace(unsafe, QStringLiteral("-")).trimmed();
    return (name.isEmpty() ? QStringLiteral("Отчет") : name) + QStringLiteral(".pdf");
}

} // namespace

bool ReportPage::SaveAsPdf()
{
    AfxModalRequest request;
    request.kind = AfxModalKind::Chooser;
    request.chooser = "savefile";
    request.text = "Сохранить в PDF";
    const QString proposed = PdfFileName(m_title);
    request.caption = CString(proposed);
    QWidget* owner = this;
    request.show = [owner, proposed](AfxModalRequest& r) {
        QString path = QFileDialog::getSaveFileName(owner, QStringLiteral("Сохранить в PDF"), proposed,
                                                    QStringLiteral("PDF (*.pdf)"));
        r.answer = CString(path);
        return path.isEmpty() ? 0 : 1;
    };
    if (AfxRunModal(request) == 0 || request.answer.IsEmpty())
        return false;
    const PdfSaveResult saved =
        WritePdfShowingProgress(*m_browser->document(), request.answer.ToQString(), m_look.landscape, m_title);
    if (saved == PdfSaveResult::Failed)
        AfxMessageBox(CString("Не удалось записать файл ") + request.answer, MB_OK | MB_ICONSTOP);
    return saved == PdfSaveResult::Written;
}

bool PageAsksLandscape(const QString& html)
{
    static const QRegularExpression across(
        QStringLiteral("<meta\\s+name\\s*=\\s*\"orientation\"\\s+content\\s*=\\s*\"landscape\"\\s*/?>"),
        QRegularExpression::CaseInsensitiveOption);
    return across.match(html).hasMatch();
}

bool WritePdf(QTextDocument& document, const QString& path, bool landscape)
{
    return WritePdf(std::unique_ptr<QTextDocument>(document.clone()), path, landscape);
}

bool WritePdf(std::unique_ptr<QTextDocument> page, const QString& path, bool landscape)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintSheets(LayOutOnSheet(std::move(page), printer, landscape), printer);
    QFile file(path);
    return file.exists() && file.size() > 0;
}

bool PrintDocument(QTextDocument& document, const QString& title, bool landscape, bool direct)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(title);
    AfxModalRequest request;
    request.kind = AfxModalKind::Chooser;
    request.chooser = "print";
    request.text = direct ? "Печать без просмотра" : "Печать";
    request.caption = CString(title);
    request.show = [&printer, direct](AfxModalRequest&) {
        if (direct)
            return 1;
        QPrintDialog dialog(&printer);
        return dialog.exec() == QDialog::Accepted ? 1 : 0;
    };
    if (AfxRunModal(request) == 0)
        return false;
    if (!request.answer.IsEmpty())
        return WritePdf(document, request.answer.ToQString(), landscape);
    PrintSheets(LayOutOnSheet(document, printer, landscape), printer);
    return true;
}

} // namespace appcore
