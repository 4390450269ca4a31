/*
 * Reads little-endian values and length-prefixed texts from a byte source, keeping a running
 * CRC-32 of every byte read, and compares it with the stored checksum at the end. A short read, or
 * a length or count above its limit, throws ConfigFormatError.
 */
#include "CConfigReader.h"

#include "CConfigWriter.h"
#include "afx.h"

namespace appcore {

namespace {
// No text of a configuration comes near this; a larger length is damage.
constexpr uint32_t kTextLimit = 64u * 1024 * 1024;
} // namespace

void CConfigReader::Bytes(void* data, size_t size)
{
    // The CRC covers only what has been read, so Checksum must come after the whole payload.
    if (size && m_source.Read(data, size) != size)
        throw ConfigFormatError("файл обрывается раньше времени");
    m_crc = Crc32Update(m_crc, data, size);
}

uint16_t CConfigReader::Word()
{
    unsigned char bytes[2];
    Bytes(bytes, sizeof bytes);
    // Little-endian: the bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t CConfigReader::Dword()
{
    unsigned char bytes[4];
    Bytes(bytes, sizeof bytes);
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

uint32_t CConfigReader::TextSize()
{
    const uint32_t size = Dword();
    // Checked before any allocation, so a damaged length cannot ask for huge memory.
    if (size > kTextLimit)
        throw ConfigFormatError("неверная длина текста");
    return size;
}

std::string CConfigReader::Text()
{
    std::string text(TextSize(), '\0');
    Bytes(text.data(), text.size());
    return text;
}

// The bytes go through one buffer kept from text to text, straight into the string.
CString CConfigReader::CText()
{
    const uint32_t size = TextSize();
    // The buffer only grows and keeps its largest size for later texts.
    if (m_buffer.size() < size)
        m_buffer.resize(size);
    Bytes(m_buffer.data(), size);
    return CString(m_buffer.data(), static_cast<int>(size));
}

uint32_t CConfigReader::Count(uint32_t limit)
{
    uint32_t count = Dword();
    if (count > limit)
        throw ConfigFormatError("неверное число записей");
    return count;
}

void CConfigReader::Checksum()
{
    uint32_t expected = m_crc;
    unsigned char bytes[4];
    // Read directly rather than through Bytes, so the stored sum stays out of the CRC.
    if (m_source.Read(bytes, sizeof bytes) != sizeof bytes)
        throw ConfigFormatError("файл обрывается раньше времени");
    uint32_t stored = 0;
    for (int i = 3; i >= 0; --i)
        stored = (stored << 8) | bytes[i];
    if (stored != expected)
        throw ConfigFormatError("контрольная сумма не сходится");
    unsigned char extra;
    // Any byte after the checksum is refused.
    if (m_source.Read(&extra, 1) != 0)
        throw ConfigFormatError("лишние данные в конце файла");
}

} // namespace appcore
