/*
 * Small window helpers over the Afx layer: a folder chooser run as a modal request, in a CString
 * form and a fixed char-buffer form; an icon resource loaded as a 16-pixel bitmap handle; and a
 * database error report shown as a stop box with details.
 */
#include "WindowHelpers.h"

#include "dlg/AfxFileDialog.h"

#include <cstring>

int BrowseForFolder(HWND, LPCTSTR title, CString& folder)
{
    AfxModalRequest request;
    request.kind = AfxModalKind::Chooser;
    request.chooser = "folder";
    request.text = title ? title : "";
    request.caption = request.text;
    request.answer = folder;
    // The dialog opens with the caption and the current folder; an empty choice counts as
    // cancelled, and folder changes only when a folder was chosen.
    request.show = [](AfxModalRequest& r) {
        const QString chosen = AfxAskFile(AfxFileAsk::Folder, nullptr, r.caption.ToQString(), r.answer.ToQString());
        r.answer = CString(chosen);
        return chosen.isEmpty() ? 0 : 1;
    };
    if (!AfxRunModal(request) || request.answer.IsEmpty())
        return 0;
    folder = request.answer;
    return 1;
}

int BrowseForFolder(HWND parent, LPCTSTR title, char* buffer)
{
    // 261 bytes include the terminator; a longer UTF-8 path answers 0 and leaves the buffer as it
    // was. Cyrillic letters take two bytes each.
    const int capacity = 261;
    CString folder(buffer ? buffer : "");
    if (!BrowseForFolder(parent, title, folder))
        return 0;
    const std::string utf8 = folder.ToStdString();
    if (!buffer || utf8.size() >= static_cast<std::size_t>(capacity))
        return 0;
    std::memcpy(buffer, utf8.c_str(), utf8.size() + 1);
    return 1;
}

HBITMAP LoadIconAsBitmap(HINSTANCE module, UINT iconId)
{
    const QPixmap picture = AfxLoadPicture(MAKEINTRESOURCE(iconId), module);
    if (picture.isNull())
        return nullptr;
    // Scaled to fit 16 by 16 while keeping its proportions.
    return AfxBitmapHandle(picture.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ShowDbErrorReport(const DbErrorReport& report)
{
    // One line of what failed; the kind's advice, the driver's diagnostics
    // and the statement below it, behind "Подробнее".
    if (report.headline.IsEmpty()) {
        AfxMessageBoxWithDetails(report.message, report.details, MB_OK | MB_ICONSTOP);
        return;
    }
    CString details = report.message;
    if (!report.details.IsEmpty())
        details += "\n\n" + report.details;
    AfxMessageBoxWithDetails(report.headline, details, MB_OK | MB_ICONSTOP);
}
