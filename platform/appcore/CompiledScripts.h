// The configuration's scripts as the interpreter compiled them, kept from one start of
// the program to the next. Compiling some 400 KB of scripts takes the start several
// milliseconds; loading the same chunks compiled takes a tenth of that. A chunk is kept
// under its name together with its whole text, so a configuration whose script changed
// compiles that script again and nothing stale is ever run.
//
// The file lives in the user's profile folder ("scripts.compiled"). It carries the
// interpreter's version and a checksum: a file of another version, a cut or damaged
// one, is ignored as a whole and written again; the interpreter also checks each
// chunk's own header when it loads it, and a chunk it refuses is compiled from its text.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

struct lua_State;
class QString;

namespace appcore {

class CompiledScripts {
public:
    // The one set the program's interpreters share (the main one and each thread's).
    static CompiledScripts& Shared();

    // The compiled form of a chunk kept for exactly this name and text; false when
    // none is, or when the kept one fails its checksum (it is then dropped).
    bool Find(const std::string& name, const std::string& text, std::string& compiled);
    void Keep(const std::string& name, const std::string& text, std::string compiled);

    // Reading replaces what is kept; a file that is missing, of another version or
    // damaged leaves the set empty and answers false. Writing replaces the file at
    // once (a reader never sees half a file) and answers false when it cannot.
    bool Read(const QString& path);
    bool Write(const QString& path);
    // Whether anything was kept since the last Read or Write: the file is worth writing.
    bool Changed() const;
    void Clear();

private:
    struct Entry {
        std::string compiled;
        uint32_t crc = 0;
        bool checked = false;  // its checksum was verified since it was read
        bool used = false;     // found or kept since it was read: written back
    };
    mutable std::mutex m_lock;
    std::map<std::string, Entry> m_entries;  // by name, a zero byte, the whole text
    bool m_changed = false;
};

// Loads a chunk onto the stack as luaL_loadbufferx does ("@"-prefixed name, text mode):
// from its kept compiled form when there is one for this text, else compiling the text
// and keeping the result. Answers the load's status; an error leaves its message.
int LoadKeptChunk(lua_State* L, const std::string& chunkName, const std::string& text);

// The file of the compiled scripts in the user's profile folder.
QString CompiledScriptsFile();

} // namespace appcore
