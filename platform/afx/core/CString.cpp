/*
 * Holds a string's text as the QString m_text and answers search, edit, trim, compare and buffer
 * calls on it by UTF-16 position, taking every char* input as UTF-8. GetString builds a UTF-8 copy
 * in m_utf8 on demand and keeps it while utf8Fresh() reports it current. Edits change m_text and
 * then call changed(); copies carry the UTF-8 form over only when it is current. GetBuffer and
 * ReleaseBuffer form a pair: bytes are edited in m_buffer and read back into m_text only at
 * ReleaseBuffer. LoadString goes through one loader shared by every string and set with
 * SetResourceLoader.
 */
#include "CString.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <ostream>
#include <stdexcept>

namespace {

// Goes through unsigned char so that a byte such as 0xE9 becomes U+00E9 and not a negative code.
QString fromByte(char c)
{
    // A lone byte is a character only below 0x80; above it is taken as Latin-1
    // rather than dropped, so nothing is lost silently.
    return QString(QChar(static_cast<unsigned char>(c)));
}

// A null pointer gives an empty QString, so callers passing null get empty text.
QString utf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Reduces a compare result to -1, 0 or 1: 7 gives 1, -3 gives -1.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Matches what C's isspace accepts in the default locale: space and the codes from tab through
// carriage return.
bool isCSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

// One loader for all strings, empty until SetResourceLoader stores one; LoadString tests it before
// calling it.
CString::ResourceLoader& resourceLoader()
{
    static CString::ResourceLoader loader;
    return loader;
}

} // namespace

CString::CString(const char* text) : m_text(utf8(text)) {}

// A negative byte count is taken as zero, and a null pointer also gives an empty string.
CString::CString(const char* text, int bytes)
    : m_text(text ? QString::fromUtf8(text, std::max(bytes, 0)) : QString())
{
}

CString::CString(char c) : m_text(fromByte(c)) {}

// A count of zero or below gives an empty string.
CString::CString(char c, int count) : m_text(fromByte(c).repeated(std::max(count, 0))) {}

CString::CString(XCHAR c) : m_text(QChar(c)) {}

CString::CString(XCHAR c, int count) : m_text(std::max(count, 0), QChar(c)) {}

CString::CString(const QString& text) : m_text(text) {}

// Uses the size rather than a terminating zero, so zero bytes inside the std::string are kept.
CString::CString(const std::string& text)
    : m_text(QString::fromUtf8(text.data(), qsizetype(text.size())))
{
}

// Takes the cached UTF-8 form along only when the source reports it current.
CString::CString(const CString& other) : m_text(other.m_text)
{
    if (other.utf8Fresh()) {
        m_utf8 = other.m_utf8;
        m_utf8Fresh.store(true, std::memory_order_relaxed);
    }
}

// Takes the text, the UTF-8 form and its freshness; the source is then cleared and changed() is
// called on it, leaving it a usable empty string.
CString::CString(CString&& other) noexcept
    : m_text(std::move(other.m_text)), m_utf8(std::move(other.m_utf8)),
      m_utf8Fresh(other.m_utf8Fresh.load(std::memory_order_relaxed))
{
    other.m_text.clear();
    other.changed();
}

// The freshness flag is stored even when false, so a stale cache left in this string is not
// reported current for the new text.
CString& CString::operator=(const CString& other)
{
    if (this != &other) {
        m_text = other.m_text;
        const bool fresh = other.utf8Fresh();
        if (fresh)
            m_utf8 = other.m_utf8;
        m_utf8Fresh.store(fresh, std::memory_order_relaxed);
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept
{
    if (this != &other) {
        m_text = std::move(other.m_text);
        m_utf8 = std::move(other.m_utf8);
        m_utf8Fresh.store(other.m_utf8Fresh.load(std::memory_order_relaxed), std::memory_order_relaxed);
        other.m_text.clear();
        other.changed();
    }
    return *this;
}

namespace {

// The locks under which the UTF-8 forms are built: a few shared by all
// strings, chosen by the string's address.
std::mutex& Utf8Lock(const void* text)
{
    static std::mutex locks[64];
    // Drops the low four address bits and takes the rest modulo 64: a string at 0x7f00 uses lock
    // 0x7f0 % 64 = 48. Strings sharing a lock only wait for each other.
    return locks[(reinterpret_cast<std::uintptr_t>(text) >> 4) % 64];
}

} // namespace

const char* CString::GetString() const
{
    // Checks without the lock first; when stale, takes this string's lock and checks again, so
    // when two threads find it stale together only one builds m_utf8. The release store publishes
    // m_utf8 before the flag turns true.
    if (!utf8Fresh()) {
        std::lock_guard lock(Utf8Lock(this));
        if (!m_utf8Fresh.load(std::memory_order_relaxed)) {
            m_utf8 = m_text.toUtf8();
            m_utf8Fresh.store(true, std::memory_order_release);
        }
    }
    // The pointer stays valid until m_utf8 is next rebuilt or replaced.
    return m_utf8.constData();
}

std::string CString::ToStdString() const
{
    // Called for its effect: afterwards m_utf8 is current, and its size, not a zero byte, bounds
    // the copy.
    GetString();
    return std::string(m_utf8.constData(), size_t(m_utf8.size()));
}

void CString::Empty()
{
    m_text.clear();
    changed();
}

CString::XCHAR CString::GetAt(int index) const
{
    // Throws std::out_of_range naming the index and the length, for example index 5 of a
    // 5-character string.
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString: character " + std::to_string(index) + " of "
                                + std::to_string(GetLength()));
    return m_text.at(index).unicode();
}

void CString::SetAt(int index, XCHAR c)
{
    // GetAt throws before anything is written, so an out-of-range index leaves the text and its
    // UTF-8 form as they were.
    GetAt(index); // range check
    m_text[index] = QChar(c);
    changed();
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // Clamps both ends into the text: with 5 characters, Mid(3, 10) gives the last 2, Mid(-2, 3)
    // the first 3, and Mid(7) an empty string.
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.mid(first, count));
}

CString CString::Left(int count) const
{
    // Negative counts give an empty string; counts past the end give the whole text.
    return CString(m_text.left(std::max(count, 0)));
}

CString CString::Right(int count) const
{
    return CString(m_text.right(std::max(count, 0)));
}

CString CString::SpanIncluding(const char* chars) const
{
    const QString set = utf8(chars);
    int n = 0;
    // Stops at the first character not in the set; a null or empty set gives an empty result.
    while (n < GetLength() && set.contains(m_text.at(n)))
        ++n;
    return Left(n);
}

CString CString::SpanExcluding(const char* chars) const
{
    const QString set = utf8(chars);
    int n = 0;
    while (n < GetLength() && !set.contains(m_text.at(n)))
        ++n;
    return Left(n);
}

// Skips leading delimiters, returns the run up to the next one and moves start past it; when
// nothing is left, or start is negative, start becomes -1 and the result is empty. With "a,,b" and
// "," from 0: "a" with start 2, then "b" with start 5, then empty with start -1.
CString CString::Tokenize(const char* delimiters, int& start) const
{
    const QString set = utf8(delimiters);
    if (start >= 0) {
        int from = start;
        while (from < GetLength() && set.contains(m_text.at(from)))
            ++from;
        if (from < GetLength()) {
            int end = from;
            while (end < GetLength() && !set.contains(m_text.at(end)))
                ++end;
            start = end + 1;
            return Mid(from, end - from);
        }
    }
    start = -1;
    return CString();
}

int CString::Find(char c, int start) const
{
    // Goes through unsigned char, so bytes of 0x80 and above look for the same Latin-1 character
    // that fromByte makes.
    return Find(XCHAR(static_cast<unsigned char>(c)), start);
}

int CString::Find(XCHAR c, int start) const
{
    // A start equal to the length finds nothing; a negative start or one past the length answers
    // -1 at once.
    if (start < 0 || start > GetLength())
        return -1;
    return int(m_text.indexOf(QChar(c), start));
}

int CString::Find(const char* text, int start) const
{
    // A null pattern answers -1; otherwise the pattern is decoded as UTF-8 before the search.
    if (start < 0 || start > GetLength() || !text)
        return -1;
    return int(m_text.indexOf(QString::fromUtf8(text), start));
}

int CString::ReverseFind(char c) const
{
    return ReverseFind(XCHAR(static_cast<unsigned char>(c)));
}

int CString::ReverseFind(XCHAR c) const
{
    return int(m_text.lastIndexOf(QChar(c)));
}

int CString::FindOneOf(const char* chars) const
{
    const QString set = utf8(chars);
    for (int i = 0; i < GetLength(); ++i)
        if (set.contains(m_text.at(i)))
            return i;
    return -1;
}

int CString::Replace(char from, char to)
{
    return Replace(XCHAR(static_cast<unsigned char>(from)), XCHAR(static_cast<unsigned char>(to)));
}

int CString::Replace(XCHAR from, XCHAR to)
{
    // Counts first so that a text without the character is left untouched and changed() is not
    // called.
    const int count = int(m_text.count(QChar(from)));
    if (count) {
        m_text.replace(QChar(from), QChar(to));
        changed();
    }
    return count;
}

int CString::Replace(const char* from, const char* to)
{
    const QString what = utf8(from);
    // An empty pattern changes nothing and answers 0; a null replacement becomes empty through
    // utf8 and so deletes each match.
    if (what.isEmpty())
        return 0;
    const int count = int(m_text.count(what));
    if (count) {
        m_text.replace(what, utf8(to));
        changed();
    }
    return count;
}

int CString::Remove(char c)
{
    return Remove(XCHAR(static_cast<unsigned char>(c)));
}

int CString::Remove(XCHAR c)
{
    // The number removed is the drop in length: removing '-' from "a-b-c" goes from 5 to 3 and
    // answers 2.
    const int before = GetLength();
    m_text.remove(QChar(c));
    const int removed = before - GetLength();
    if (removed)
        changed();
    return removed;
}

int CString::Insert(int index, char c)
{
    return Insert(index, XCHAR(static_cast<unsigned char>(c)));
}

int CString::Insert(int index, XCHAR c)
{
    // The index is clamped into 0..length, so -1 inserts at the front and a large index appends;
    // the new length is answered.
    m_text.insert(std::clamp(index, 0, GetLength()), QChar(c));
    changed();
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    m_text.insert(std::clamp(index, 0, GetLength()), utf8(text));
    changed();
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A negative index starts at 0, and a count running past the end removes up to the end. With
    // "abcdef", Delete(4, 10) leaves "abcd" and answers 4.
    index = std::max(index, 0);
    if (count > 0 && index < GetLength()) {
        m_text.remove(index, count);
        changed();
    }
    return GetLength();
}

void CString::Truncate(int length)
{
    // Negative lengths empty the text; a length past the end leaves it whole.
    m_text.truncate(std::max(length, 0));
    changed();
}

CString& CString::MakeUpper()
{
    m_text = m_text.toUpper();
    changed();
    return *this;
}

CString& CString::MakeLower()
{
    m_text = m_text.toLower();
    changed();
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    changed();
    return *this;
}

// Moves begin forward and end back over characters to strip, then keeps what lies between;
// whitespace mode uses isCSpace and ignores chars. "\t ab \n" trimmed both ways gives "ab". The
// text is replaced and changed() called only when something was cut.
CString& CString::trim(const QString& chars, bool left, bool right, bool whitespace)
{
    auto strip = [&](QChar c) { return whitespace ? isCSpace(c) : chars.contains(c); };
    int begin = 0;
    int end = GetLength();
    if (left)
        while (begin < end && strip(m_text.at(begin)))
            ++begin;
    if (right)
        while (end > begin && strip(m_text.at(end - 1)))
            --end;
    if (begin > 0 || end < GetLength()) {
        m_text = m_text.mid(begin, end - begin);
        changed();
    }
    return *this;
}

// Without arguments these strip C whitespace; with a char or a char* they strip only the
// characters given.
CString& CString::Trim() { return trim({}, true, true, true); }
CString& CString::Trim(char c) { return trim(fromByte(c), true, true, false); }
CString& CString::Trim(const char* chars) { return trim(utf8(chars), true, true, false); }
CString& CString::TrimLeft() { return trim({}, true, false, true); }
CString& CString::TrimLeft(char c) { return trim(fromByte(c), true, false, false); }
CString& CString::TrimLeft(const char* chars) { return trim(utf8(chars), true, false, false); }
CString& CString::TrimRight() { return trim({}, false, true, true); }
CString& CString::TrimRight(char c) { return trim(fromByte(c), false, true, false); }
CString& CString::TrimRight(const char* chars) { return trim(utf8(chars), false, true, false); }

CString& CString::operator+=(const CString& text)
{
    appendText(text.m_text);
    return *this;
}

CString& CString::operator+=(const char* text)
{
    appendText(utf8(text));
    return *this;
}

CString& CString::operator+=(char c)
{
    appendText(fromByte(c));
    return *this;
}

CString& CString::operator+=(XCHAR c)
{
    appendText(QString(QChar(c)));
    return *this;
}

int CString::Compare(const char* other) const
{
    // Compares UTF-16 code values, so the order is by code and not by language.
    return sign(m_text.compare(utf8(other), Qt::CaseSensitive));
}

int CString::Compare(const CString& other) const
{
    return sign(m_text.compare(other.m_text, Qt::CaseSensitive));
}

int CString::CompareNoCase(const char* other) const
{
    return sign(m_text.compare(utf8(other), Qt::CaseInsensitive));
}

int CString::CompareNoCase(const CString& other) const
{
    return sign(m_text.compare(other.m_text, Qt::CaseInsensitive));
}

int CString::Collate(const char* other) const
{
    // Uses the platform's locale-aware order, reduced to -1, 0 or 1.
    return sign(QString::localeAwareCompare(m_text, utf8(other)));
}

int CString::CollateNoCase(const char* other) const
{
    // Both sides are lowered before the locale-aware compare.
    return sign(QString::localeAwareCompare(m_text.toLower(), utf8(other).toLower()));
}

// Fills m_buffer with the UTF-8 of the text, padded with zero bytes up to minBytes. Writes through
// the pointer reach m_text only at ReleaseBuffer; until then GetString still answers the old text.
char* CString::GetBuffer(int minBytes)
{
    m_buffer = m_text.toUtf8();
    if (m_buffer.size() < minBytes)
        m_buffer.append(minBytes - m_buffer.size(), '\0');
    return m_buffer.data(); // QByteArray keeps a zero after its last byte
}

char* CString::GetBufferSetLength(int bytes)
{
    // GetBuffer supplies the UTF-8 and the padding; the resize then cuts or extends the buffer to
    // exactly bytes, so GetBufferSetLength(2) on "abc" exposes "ab".
    GetBuffer(bytes);
    m_buffer.resize(std::max(bytes, 0));
    return m_buffer.data();
}

void CString::ReleaseBuffer(int bytes)
{
    const char* data = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    // A negative count means up to the first zero within the buffer, for example 3 for "abc"
    // padded to 8 bytes; a count larger than the buffer is cut to its size. The buffer is dropped
    // afterwards, so its pointer must not be used again.
    const qsizetype used = bytes < 0 ? qsizetype(strnlen(data, size_t(size))) : std::min<qsizetype>(bytes, size);
    m_text = QString::fromUtf8(data, used);
    m_buffer = QByteArray();
    changed();
}

BOOL CString::LoadString(UINT id)
{
    QString text;
    // On failure the text is left as it was.
    if (!resourceLoader() || !resourceLoader()(id, text))
        return FALSE;
    assignText(text);
    return TRUE;
}

void CString::SetResourceLoader(ResourceLoader loader)
{
    // Replaces the loader for every string at once.
    resourceLoader() = std::move(loader);
}

void CString::assignText(const QString& text)
{
    m_text = text;
    changed();
}

void CString::appendText(const QString& text)
{
    m_text += text;
    changed();
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.ToQString() + b.ToQString());
}

CString operator+(const CString& a, const char* b)
{
    // Each mixed operator copies one side into a CString and appends the other through +=.
    CString r(a);
    return r += b;
}

CString operator+(const char* a, const CString& b)
{
    CString r(a);
    return r += b;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    return r += b;
}

CString operator+(char a, const CString& b)
{
    CString r(a);
    return r += b;
}

CString operator+(const CString& a, CString::XCHAR b)
{
    CString r(a);
    return r += b;
}

CString operator+(CString::XCHAR a, const CString& b)
{
    CString r(a);
    return r += b;
}

bool operator==(const CString& a, const CString& b)
{
    // Texts copied from one another share their characters: the checks of a
    // document's lines compare the values of each line with the copies they
    // took of it, thousands of texts a save, mostly found at once so.
    const QString& x = a.ToQString();
    const QString& y = b.ToQString();
    // Different lengths settle it without reading any character.
    if (x.size() != y.size())
        return false;
    return x.constData() == y.constData() || x == y;
}

bool operator==(const CString& a, const char* b)
{
    return a.Compare(b) == 0;
}

std::strong_ordering operator<=>(const CString& a, const CString& b)
{
    // Compare's -1, 0 or 1 becomes less, equal or greater.
    return a.Compare(b) <=> 0;
}

std::strong_ordering operator<=>(const CString& a, const char* b)
{
    return a.Compare(b) <=> 0;
}

std::ostream& operator<<(std::ostream& out, const CString& text)
{
    return out << text.GetString();
}

size_t std::hash<CString>::operator()(const CString& text) const noexcept
{
    // Hashes the QString, so strings equal under == hash alike.
    return qHash(text.ToQString());
}

// Copies the UTF-8 form and a zero into a buffer of size bytes and answers the bytes copied, zero
// not counted. When it does not fit, the cut moves back off continuation bytes: "aé" (61 C3 A9)
// into 3 bytes keeps only "a" and answers 1.
UINT AfxCopyText(LPTSTR buffer, UINT size, const CString& text)
{
    // A null buffer or a size of 0 writes nothing and answers 0.
    if (!buffer || size == 0)
        return 0;
    const char* utf8 = text.GetString();
    UINT n = UINT(std::strlen(utf8));
    if (n >= size) {
        n = size - 1;
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n; // do not split a character
    }
    std::memcpy(buffer, utf8, n);
    buffer[n] = '\0';
    return n;
}
