/*
 * Loads an image file into a bitmap handle that the object owns and frees on destruction. The
 * file's path and the image's size are kept along with the handle. SelectFileAndLoad asks for a
 * file through a modal chooser that opens at the current path, then hands the chosen file to Load.
 * A failed load leaves the previous picture in place.
 */
#include "CclassPicture.h"

#include "dlg/AfxFileDialog.h"

#include <QImageReader>
#include <QPixmap>

CclassPicture::CclassPicture() = default;

CclassPicture::~CclassPicture()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
}

BOOL CclassPicture::Load(const CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    QImageReader reader(AfxNativePath(path.ToQString()));
    // The image is turned as its file's orientation data says, so the width and height kept below
    // are those of the picture as shown.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return FALSE;
    HBITMAP bitmap = AfxBitmapHandle(QPixmap::fromImage(image));
    if (!bitmap)
        return FALSE;
    // The old handle is freed only once the new one exists, so an unreadable file leaves the
    // previous picture intact.
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = bitmap;
    m_strPath = path;
    m_nWidth = image.width();
    m_nHeight = image.height();
    return TRUE;
}

BOOL CclassPicture::SelectFileAndLoad(CWnd* parent)
{
    AfxModalRequest request;
    request.kind = AfxModalKind::Chooser;
    request.chooser = "openfile";
    request.text = "Выбор фотографии";
    request.caption = "Выбор фотографии";
    QWidget* owner = parent ? parent->GetQWidget() : nullptr;
    const QString start = m_strPath.ToQString();
    request.show = [owner, start](AfxModalRequest& r) {
        const QString path = AfxAskFile(
            AfxFileAsk::Open, owner, QStringLiteral("Выбор фотографии"), start,
            QStringLiteral("Рисунки (*.png *.jpg *.jpeg *.bmp *.gif);;Все файлы (*)"));
        r.answer = CString(path);
        return path.isEmpty() ? 0 : 1;
    };
    // A cancelled chooser and an empty answer both leave the picture as it was.
    if (AfxRunModal(request) == 0 || request.answer.IsEmpty())
        return FALSE;
    if (!Load(request.answer)) {
        AfxMessageBox(CString("Файл не является рисунком: ") + request.answer, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}
