/*
 * Asks the user where to save a text through the modal chooser request. It then writes the text's
 * bytes to that path with QSaveFile, reporting a failed write in a message box.
 */
#include "TextFileSave.h"

#include "dlg/AfxFileDialog.h"

#include <QSaveFile>

namespace appcore {

BOOL SaveTextFile(const CString& suggestedName, const CString& text)
{
    AfxModalRequest request;
    request.kind = AfxModalKind::Chooser;
    request.chooser = "savefile";
    request.text = "Сохранить файл";
    request.caption = suggestedName;
    // Runs the save dialog over the main window when there is one. An empty path means the dialog
    // was cancelled, and the request then answers 0.
    request.show = [suggested = suggestedName.ToQString()](AfxModalRequest& r) {
        QWidget* owner = AfxGetMainWnd() ? AfxGetMainWnd()->GetQWidget() : nullptr;
        const QString path = AfxAskFile(AfxFileAsk::Save, owner, QStringLiteral("Сохранить файл"), suggested);
        r.answer = CString(path);
        return path.isEmpty() ? 0 : 1;
    };
    // Both a cancelled dialog and an empty answer return FALSE with nothing written and no
    // message.
    if (AfxRunModal(request) == 0 || request.answer.IsEmpty())
        return FALSE;
    // Written beside and renamed into place: a failed write leaves an older
    // file of that name as it was.
    QSaveFile file(request.answer.ToQString());
    const std::string bytes = text.ToStdString();
    // A short write fails the same way as a failed open or commit, and the uncommitted file is
    // dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())
        || !file.commit()) {
        AfxMessageBox(CString("Не удалось записать файл ") + request.answer, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

} // namespace appcore
