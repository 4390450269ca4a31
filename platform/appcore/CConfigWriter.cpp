/*
 * Writes values little-endian with a running CRC-32 that matches the reader byte for byte. Bytes
 * updates the CRC and then writes, Text writes a 32-bit byte length before its bytes, and Checksum
 * appends the CRC of everything written so far without adding that CRC to itself.
 */
#include "CConfigWriter.h"

#include "afx.h"

#include <array>

namespace appcore {

namespace {

// The usual CRC-32 table and seven more derived from it, so that eight bytes are
// taken per step: the archive and the compiled scripts are checked at every start.
std::array<std::array<uint32_t, 256>, 8> MakeCrcTables()
{
    std::array<std::array<uint32_t, 256>, 8> tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; ++n)
        for (size_t t = 1; t < 8; ++t)
            tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
    return tables;
}

} // namespace

uint32_t Crc32Update(uint32_t crc, const void* data, size_t size)
{
    static const std::array<std::array<uint32_t, 256>, 8> t = MakeCrcTables();
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // The CRC is inverted on entry and on exit, so updates chain: Update(Update(0,"a"),"b") equals
    // Update(0,"ab").
    crc = ~crc;
    for (; size >= 8; size -= 8, bytes += 8) {
        // The first four bytes are folded into the current CRC; the other four go only through
        // their own tables.
        uint32_t low = crc ^ (uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16
                              | uint32_t(bytes[3]) << 24);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24]
            ^ t[3][bytes[4]] ^ t[2][bytes[5]] ^ t[1][bytes[6]] ^ t[0][bytes[7]];
    }
    // The remaining 0 to 7 bytes are taken one at a time.
    for (; size > 0; --size, ++bytes)
        crc = t[0][(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void CConfigWriter::Bytes(const void* data, size_t size)
{
    m_crc = Crc32Update(m_crc, data, size);
    m_sink.Write(data, size);
}

void CConfigWriter::Word(uint16_t value)
{
    unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    Bytes(bytes, sizeof bytes);
}

void CConfigWriter::Dword(uint32_t value)
{
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    Bytes(bytes, sizeof bytes);
}

void CConfigWriter::Int(int32_t value)
{
    Dword(static_cast<uint32_t>(value));
}

void CConfigWriter::Text(const std::string& utf8)
{
    // The length counts UTF-8 bytes, not characters.
    Dword(static_cast<uint32_t>(utf8.size()));
    Bytes(utf8.data(), utf8.size());
}

void CConfigWriter::Text(const CString& text)
{
    Text(text.ToStdString());
}

void CConfigWriter::Checksum()
{
    uint32_t crc = m_crc;
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(crc >> (8 * i));
    // Written straight to the sink, not through Bytes, just as the reader leaves it out of the
    // CRC.
    m_sink.Write(bytes, sizeof bytes);
}

} // namespace appcore
