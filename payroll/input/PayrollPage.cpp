#include "PayrollPage.h"

#include "appcore.h"
#include "gridbase.h"
#include "ndbcore.h"

#include <utility>

namespace npaymar {

PayrollPage::~PayrollPage()
{
    Close();
}

BOOL PayrollPage::Start(const CString& folder)
{
    CString where = folder;
    if (where.IsEmpty()) {
        char path[MAX_PATH] = {};
        if (GetTempPath(MAX_PATH, path) > 0)
            where = path;
    }
    Close();
    // The new file is made open: a page of a report of many is not closed
    // and opened again before its first write.
    char name[MAX_PATH] = {};
    const HANDLE handle = where.IsEmpty() ? INVALID_HANDLE_VALUE : AfxCreateTempFile(where, "0", name);
    if (handle == INVALID_HANDLE_VALUE) {
        AfxMessageBox("Ошибка создания временного файла", MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    Begin(handle, name);
    return TRUE;
}

BOOL PayrollPage::StartIn(const CString& file)
{
    Close();
    HANDLE handle = CreateFile(file, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        AfxMessageBox("Ошибка создания файла " + file, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    Begin(handle, file);
    return TRUE;
}

void PayrollPage::Begin(HANDLE handle, const CString& file)
{
    m_handle = handle;
    m_file = file;
    m_cut = false;
    // The head as the file's UTF-8 at once.
    m_head = "<html><head>";
    m_head += GetHtmlStyle(m_styleSize, "Arial", 1).GetString();
    if (!m_title.IsEmpty()) {
        m_head += "<title>";
        m_head += HtmlText(m_title).GetString();
        m_head += "</title>";
    }
    m_head += "</head><body bgcolor=#FAF6E4>";
}

BOOL PayrollPage::IsStarted() const
{
    return m_handle != nullptr;
}

namespace {

// Writes the bytes whole; false, warned, when the file took less.
bool WriteAll(HANDLE handle, const char* bytes, qsizetype size, const CString& file)
{
    DWORD written = 0;
    if (size == 0 || (size <= qsizetype(0xFFFFFFFFu) && WriteFile(handle, bytes, DWORD(size), &written, nullptr) &&
                      qsizetype(written) == size))
        return true;
    qWarning("PayrollPage: writing %s failed (error %u)", file.GetString(), unsigned(GetLastError()));
    return false;
}

} // namespace

BOOL PayrollPage::Write(const CString& html)
{
    const std::string bytes = html.ToStdString();
    return WriteBytes(bytes.data(), qsizetype(bytes.size()));
}

BOOL PayrollPage::WriteUtf8(std::initializer_list<QByteArrayView> pieces)
{
    if (!m_handle)
        return FALSE;
    // The pieces and the head not yet written, gathered once.
    QByteArray text = std::exchange(m_head, QByteArray());
    qsizetype size = text.size();
    for (const QByteArrayView piece : pieces)
        size += piece.size();
    text.reserve(size);
    for (const QByteArrayView piece : pieces)
        text.append(piece);
    return WriteAll(m_handle, text.constData(), text.size(), m_file);
}

BOOL PayrollPage::WriteBytes(const char* bytes, qsizetype size)
{
    if (!m_handle)
        return FALSE;
    if (m_head.isEmpty())
        return WriteAll(m_handle, bytes, size, m_file);
    // The head goes out with the first piece, in one write.
    QByteArray piece = std::exchange(m_head, QByteArray());
    piece.append(bytes, size);
    return WriteAll(m_handle, piece.constData(), piece.size(), m_file);
}

BOOL PayrollPage::WritePiece(const CString& piece)
{
    QString text = piece.ToQString();
    return Write(CString(text.replace(QStringLiteral("%%"), QStringLiteral("%"))));
}

void PayrollPage::MarkCut(const char* why)
{
    if (m_cut)
        return;
    m_cut = true;
    Write(IncompleteMark(why));
}

CString IncompleteMark(const char* why)
{
    const CString reason = why && *why ? HtmlText(why) : CString("данные прочитаны не все из-за ошибки базы данных");
    return "<p><font color=red><b>Отчет неполный: " + reason + ".</b></font></p>";
}

int PayrollPage::Show(const char* title, int mode, int landscape)
{
    if (!m_handle)
        return 0;
    Write("</body></html>");
    Close();
    return CHelpers::ShowReport(m_file, title, landscape, mode, -1);
}

CString HtmlText(const CString& text)
{
    // Most texts of a page (figures, names) have nothing to escape: they are
    // kept as they are, without a copy.
    for (const QChar c : text.ToQString())
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('&') || c == QLatin1Char('"'))
            return CString(text.ToQString().toHtmlEscaped());
    return text;
}

void PayrollPage::Close()
{
    if (m_handle) {
        // A page closed before any piece still has its head.
        if (!m_head.isEmpty())
            WriteBytes(nullptr, 0);
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
}

} // namespace npaymar
