#include "CReportView.h"

#include "CderivedFrame.h"
#include "DocumentOpener.h"
#include "frm/AfxFrameWidgets.h"
#include "res/AppcoreResource.h"

#include <QMdiArea>
#include <QMdiSubWindow>

IMPLEMENT_DYNCREATE(CReportDocument, CDocument)

CReportDocument::CReportDocument() = default;

IMPLEMENT_DYNCREATE(CReportView, CView)

CReportView::CReportView() = default;

QWidget* CReportView::CreateWidget(CREATESTRUCT&, QWidget* pParentWidget)
{
    // The page fills its frame's client, as every view does.
    auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromQWidget(pParentWidget));
    AfxClientHost* host = frame ? frame->GetClientHost() : nullptr;
    auto* page = new appcore::ReportPage(host ? static_cast<QWidget*>(host) : pParentWidget);
    if (host)
        host->setView(page);
    // The page is the view's window: it lives no longer than the view.
    QObject::connect(page, &appcore::ReportPage::closeRequested, page, [this] {
        if (CFrameWnd* frame = GetParentFrame())
            frame->PostMessage(WM_CLOSE);
    });
    return page;
}

appcore::ReportPage* CReportView::GetPage() const
{
    return qobject_cast<appcore::ReportPage*>(GetQWidget());
}

void CReportView::ShowPage(const QString& html, const QString& title, const appcore::ReportLook& look)
{
    // Named before its page is laid out, which for hundreds of sheets takes a while.
    if (CDocument* document = GetDocument())
        document->SetTitle(CString(title));
    if (appcore::ReportPage* page = GetPage())
        page->SetPage(html, title, look);
}

namespace appcore {

ReportPage* OpenReportWindow(const QString& html, const QString& title, const ReportLook& look)
{
    if (dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) {
        CDocTemplate* t = CoreTemplate(IDR_REPORT, RUNTIME_CLASS(CReportDocument), RUNTIME_CLASS(CderivedFrame),
                                       RUNTIME_CLASS(CReportView));
        // The window shows once its document is named: the main window's title
        // names the report from the first, never the template's "ReportWindow1".
        CDocument* document = t ? t->OpenDocumentFile(nullptr, FALSE) : nullptr;
        auto* view = dynamic_cast<CReportView*>(FirstView(document));
        if (!view)
            return nullptr;
        document->SetTitle(CString(title));
        if (CFrameWnd* frame = view->GetParentFrame())
            t->InitialUpdateFrame(frame, document, TRUE);
        // A printed form is read across its width: its window takes the whole
        // work area, not the share a form's window gets, so that its columns
        // are not squeezed until words break.
        if (CFrameWnd* frame = view->GetParentFrame())
            if (auto* sub = qobject_cast<QMdiSubWindow*>(frame->GetQWidget()))
                if (QMdiArea* area = sub->mdiArea()) {
                    sub->move(0, 0);
                    sub->resize(area->viewport()->size());
                }
        // The page goes in at the width it is shown at.
        view->ShowPage(html, title, look);
        return view->GetPage();
    }
    auto* page = new ReportPage;
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setWindowTitle(title);
    page->resize(900, 700);
    QObject::connect(page, &ReportPage::closeRequested, page, &QWidget::close);
    page->SetPage(html, title, look);
    page->show();
    return page;
}

} // namespace appcore
