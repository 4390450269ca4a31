#include "TextFileWrite.h"

#include <QFileInfo>
#include <QSaveFile>

namespace appcore {

namespace {

// The system's words for the last error of the file layer, without the line end.
CString LastErrorText()
{
    char text[512] = {0};
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(), 0, text, sizeof text, nullptr);
    return CString(text).Trim();
}

} // namespace

BOOL CopyFileReported(const CString& source, const CString& target)
{
    if (CopyFile(source, target, FALSE))
        return TRUE;
    const CString reason = LastErrorText();
    AfxMessageBox(CString("Не удалось скопировать файл ") + source + " в " + target
                      + (reason.IsEmpty() ? CString() : ": " + reason),
                  MB_OK | MB_ICONSTOP);
    return FALSE;
}

BOOL WriteTextFileReported(const CString& path, const CString& text)
{
    // Written beside and renamed into place: a failed write leaves an older
    // file of that name as it was.
    QSaveFile file(AfxNativePath(path));
    const std::string bytes = text.ToStdString();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size())
        && file.commit())
        return TRUE;
    const QString reason = file.errorString();
    AfxMessageBox(CString("Не удалось записать файл ") + path
                      + (reason.isEmpty() ? CString() : CString(": ") + CString(reason)),
                  MB_OK | MB_ICONSTOP);
    return FALSE;
}

} // namespace appcore
