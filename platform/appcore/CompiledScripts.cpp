/*
 * Keeps Lua chunks in their compiled form in a map keyed by chunk name and full source text, and
 * carries that map from one run to the next through a file. LoadKeptChunk asks Find for a compiled
 * form and, on a miss, compiles the text and hands the dump to Keep. Read replaces the map from
 * the file, and Write saves back only the entries found or kept since then. One mutex guards every
 * member, so all interpreters can share the single set from Shared. The file holds the magic
 * bytes, the Lua version number and an entry count, then for each entry its key, its compiled
 * bytes and their Crc32Update checksum; each length and number is a four-byte word.
 */
#include "CompiledScripts.h"

#include "CConfigWriter.h"
#include "afx_core.h"

#include <lua.hpp>

#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace appcore {

namespace {

// Compared byte for byte at the file's start; kMagicSize leaves out the array's terminating zero,
// so the trailing newline is the last byte matched.
const char kMagic[] = "VORNAL-SCRIPTS\n";
const size_t kMagicSize = sizeof kMagic - 1;

// The zero byte keeps name and text apart, so name "ab" with text "c" and name "a" with text "bc"
// give different keys ("ab\0c" against "a\0bc").
std::string Key(const std::string& name, const std::string& text)
{
    std::string key;
    key.reserve(name.size() + 1 + text.size());
    key.append(name).push_back('\0');
    key.append(text);
    return key;
}

// Least significant byte first: 0x01020304 goes out as bytes 04 03 02 01, the order Cursor::Word
// reassembles.
void PutWord(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads the file's parts in order; any length beyond the end stops it for good.
class Cursor {
public:
    explicit Cursor(const QByteArray& bytes) : m_data(bytes.constData()), m_left(size_t(bytes.size())) {}
    bool Word(uint32_t& value)
    {
        if (m_left < 4)
            return false;
        const unsigned char* b = reinterpret_cast<const unsigned char*>(m_data);
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        Skip(4);
        return true;
    }
    bool Text(std::string& value)
    {
        uint32_t size = 0;
        // A length word larger than what remains fails before any copy, so a cut file never reads
        // past the buffer.
        if (!Word(size) || m_left < size)
            return false;
        value.assign(m_data, size);
        Skip(size);
        return true;
    }
    bool Magic()
    {
        if (m_left < kMagicSize || std::memcmp(m_data, kMagic, kMagicSize) != 0)
            return false;
        Skip(kMagicSize);
        return true;
    }
    bool AtEnd() const { return m_left == 0; }

private:
    void Skip(size_t size)
    {
        m_data += size;
        m_left -= size;
    }
    const char* m_data;
    size_t m_left;
};

// The writer for lua_dump: each piece is appended to the std::string passed as out, and returning
// 0 lets the dump go on.
int DumpWriter(lua_State*, const void* part, size_t size, void* out)
{
    static_cast<std::string*>(out)->append(static_cast<const char*>(part), size);
    return 0;
}

} // namespace

CompiledScripts& CompiledScripts::Shared()
{
    // A function-local static, built on the first call.
    static CompiledScripts shared;
    return shared;
}

bool CompiledScripts::Find(const std::string& name, const std::string& text, std::string& compiled)
{
    std::lock_guard<std::mutex> guard(m_lock);
    auto found = m_entries.find(Key(name, text));
    if (found == m_entries.end())
        return false;
    Entry& entry = found->second;
    // A damaged entry is dropped, so that the chunk is compiled again and kept anew.
    if (!entry.checked && Crc32Update(0, entry.compiled.data(), entry.compiled.size()) != entry.crc) {
        m_entries.erase(found);
        return false;
    }
    entry.checked = true;
    // used marks the entry for Write. m_changed is left alone, so a run that only finds entries
    // does not by itself make the file worth writing.
    entry.used = true;
    compiled = entry.compiled;
    return true;
}

void CompiledScripts::Keep(const std::string& name, const std::string& text, std::string compiled)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Entry& entry = m_entries[Key(name, text)];
    // Taken here, so that Write stores it and the next run's Find can test the bytes.
    entry.crc = Crc32Update(0, compiled.data(), compiled.size());
    entry.compiled = std::move(compiled);
    entry.checked = true;
    entry.used = true;
    m_changed = true;
}

bool CompiledScripts::Read(const QString& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Cleared before the file is opened, so every failure below leaves the set empty.
    m_entries.clear();
    m_changed = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    Cursor in(bytes);
    uint32_t version = 0, count = 0;
    if (!in.Magic() || !in.Word(version) || version != LUA_VERSION_NUM || !in.Word(count))
        return false;
    // Entries fill a local map that replaces the set only once the whole file has parsed, so a
    // failure midway keeps nothing.
    std::map<std::string, Entry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key;
        Entry entry;
        if (!in.Text(key) || !in.Text(entry.compiled) || !in.Word(entry.crc))
            return false;
        entries[std::move(key)] = std::move(entry);
    }
    // Bytes after the last counted entry also reject the file.
    if (!in.AtEnd())
        return false;
    m_entries = std::move(entries);
    return true;
}

bool CompiledScripts::Write(const QString& path)
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::string out(kMagic, kMagicSize);
    PutWord(out, LUA_VERSION_NUM);
    // Only what this run loaded: a script since changed or removed leaves the file.
    uint32_t count = 0;
    // The count goes out before the entries and must equal the number the loop below emits, since
    // Read expects exactly that many and then the end.
    for (const auto& [key, entry] : m_entries)
        count += entry.used ? 1 : 0;
    PutWord(out, count);
    for (const auto& [key, entry] : m_entries) {
        if (!entry.used)
            continue;
        PutWord(out, uint32_t(key.size()));
        out += key;
        PutWord(out, uint32_t(entry.compiled.size()));
        out += entry.compiled;
        PutWord(out, entry.crc);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out.data(), qint64(out.size())) != qint64(out.size())
        || !file.commit())
        return false;
    // Only a committed file clears the flag; a failed write leaves it set for a later attempt.
    m_changed = false;
    return true;
}

bool CompiledScripts::Changed() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_changed;
}

void CompiledScripts::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_entries.clear();
    m_changed = false;
}

int LoadKeptChunk(lua_State* L, const std::string& chunkName, const std::string& text)
{
    CompiledScripts& kept = CompiledScripts::Shared();
    std::string compiled;
    if (kept.Find(chunkName, text, compiled)) {
        // Mode "b" accepts only a binary chunk, so the kept bytes are never taken as source.
        if (luaL_loadbufferx(L, compiled.data(), compiled.size(), chunkName.c_str(), "b") == LUA_OK)
            return LUA_OK;
        lua_pop(L, 1);  // refused by the interpreter's own checks: compile the text
    }
    // Mode "t" accepts only source text; a compile error returns its status with the message on
    // the stack, and nothing is kept.
    int status = luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), "t");
    if (status != LUA_OK)
        return status;
    // Kept with its debug information, so an error names the script's lines as before.
    std::string dump;
    // A failed dump still answers LUA_OK: the compiled function is on the stack, and only the
    // keeping is skipped.
    if (lua_dump(L, DumpWriter, &dump, 0) == 0)
        kept.Keep(chunkName, text, std::move(dump));
    return LUA_OK;
}

QString CompiledScriptsFile()
{
    return AfxGetProfileFolder() + "/scripts.compiled";
}

} // namespace appcore
