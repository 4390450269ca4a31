/*
 * Stores and loads the configuration contents as one binary stream: the magic, the file version,
 * the contents field by field, then a checksum that the writer appends and the reader checks. Read
 * parses into a local value and swaps it in under the exclusive lock only after the checksum
 * passes, so a failed read never leaves half-replaced contents. Read, SetContents and
 * DeleteArchives each replace the contents under that lock and rebuild the command indexes before
 * releasing it. LoadFrom and LoadFile empty the archive first, then turn a format error into a
 * reported message and FALSE. Commands are looked up through the hash maps; the other records by a
 * linear search that stops at the first match.
 */
#include "CDataArchive.h"

#include "CConfigReader.h"
#include "CConfigWriter.h"
#include "ScriptHooks.h"

#include <cstring>
#include <stdexcept>

namespace {

// Four bytes with no terminating zero, so sizeof is 4 and the check is a memcmp, not a string
// comparison.
const char kMagic[4] = {'V', 'C', 'F', 'A'};

// Returns a pointer into the vector, or null on an empty list or no match; it stays valid only
// until the contents are next replaced.
template <class T, class Match>
const T* FindIn(const std::vector<T>& list, Match match)
{
    for (const T& item : list)
        if (match(item))
            return &item;
    return nullptr;
}

// ReadContents reads the values back in exactly this sequence, so both functions must change
// together; any change to the sequence is a change of the layout that kFileVersion names.
void WriteContents(appcore::CConfigWriter& w, const CConfigContents& c)
{
    w.Text(c.m_strHashKey);
    w.Text(c.m_strAuthor);
    w.Text(c.m_strVersion);
    appcore::WriteRecords(w, c.m_modules);
    appcore::WriteRecords(w, c.m_commands);
    appcore::WriteRecords(w, c.m_arms);
    appcore::WriteRecords(w, c.m_sprs);
    appcore::WriteRecords(w, c.m_docKinds);
    appcore::WriteRecords(w, c.m_forms);
    appcore::WriteRecords(w, c.m_scripts);
}

void ReadContents(appcore::CConfigReader& r, CConfigContents& c)
{
    c.m_strHashKey = r.CText();
    c.m_strAuthor = r.CText();
    c.m_strVersion = r.CText();
    appcore::ReadRecords(r, c.m_modules);
    appcore::ReadRecords(r, c.m_commands);
    appcore::ReadRecords(r, c.m_arms);
    appcore::ReadRecords(r, c.m_sprs);
    appcore::ReadRecords(r, c.m_docKinds);
    appcore::ReadRecords(r, c.m_forms);
    appcore::ReadRecords(r, c.m_scripts);
}

} // namespace

void CDataArchive::Write(appcore::ConfigByteSink& sink) const
{
    appcore::CConfigWriter w(sink);
    w.Bytes(kMagic, sizeof kMagic);
    w.Word(kFileVersion);
    WriteContents(w, m_contents);
    // Last, so the checksum covers the magic, the version and all the contents.
    w.Checksum();
}

void CDataArchive::Read(appcore::ConfigByteSource& source)
{
    appcore::CConfigReader r(source);
    char magic[sizeof kMagic] = {};
    // A source shorter than four bytes, such as an empty file, gets the same message as a file
    // with a foreign magic.
    try {
        r.Bytes(magic, sizeof magic);
    } catch (const appcore::ConfigFormatError&) {
        throw appcore::ConfigFormatError("файл не является архивом конфигурации");
    }
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        throw appcore::ConfigFormatError("файл не является архивом конфигурации");
    WORD version = r.Word();
    // Only an exact match is read: with kFileVersion 4, both a version-3 and a version-5 file are
    // refused, and the message names both numbers.
    if (version != kFileVersion)
        throw appcore::ConfigFormatError("архив записан в версии формата " + std::to_string(version)
                                         + ", а программа читает версию " + std::to_string(kFileVersion)
                                         + "; соберите конфигурацию заново");
    // Parsed into a local, so a throw from ReadContents or from Checksum leaves m_contents
    // untouched.
    CConfigContents contents;
    ReadContents(r, contents);
    r.Checksum();
    // The lock covers only the move and the index rebuild, so readers holding LockForReading are
    // not kept waiting while the file is parsed.
    const std::unique_lock replacing(m_guard);
    m_contents = std::move(contents);
    m_bLoaded = TRUE;
    // Inside the lock, because the maps hold positions in the new command vector.
    IndexCommands();
}

void CDataArchive::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        appcore::ConfigArchiveSink sink(ar);
        Write(sink);
    } else {
        // The path is only for the error message; it is empty when the archive has no file behind
        // it.
        LoadFrom(ar, ar.GetFile() ? ar.GetFile()->GetFilePath() : CString());
    }
}

BOOL CDataArchive::LoadFrom(CArchive& ar, const CString& path)
{
    // Emptied before the read, so a failed read leaves an empty archive rather than the previous
    // one.
    DeleteArchives();
    try {
        appcore::ConfigArchiveSource source(ar);
        Read(source);
    } catch (const appcore::ConfigFormatError& e) {
        appcore::ScriptReportError("Архив конфигурации " + path.ToStdString() + " не прочитан: " + e.what() + ".");
        return FALSE;
    }
    return TRUE;
}

BOOL CDataArchive::LoadFile(const char* path)
{
    DeleteArchives();
    CFile file;
    CFileException error;
    // shareDenyWrite stops other writers from changing the file while it is read.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        char reason[256] = "";
        error.GetErrorMessage(reason, sizeof reason);
        appcore::ScriptReportError(std::string("Файл конфигурации не найден: ") + path + " (" + reason + ")");
        return FALSE;
    }
    CArchive ar(&file, CArchive::load, 4096);
    BOOL loaded = LoadFrom(ar, CString(path));
    // CArchive::Abort and CFile::Abort release the archive and the file without flushing and
    // without throwing.
    ar.Abort();
    file.Abort();
    return loaded;
}

void CDataArchive::SaveFile(const char* path) const
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) {
        char text[256] = "";
        error.GetErrorMessage(text, sizeof text);
        throw std::runtime_error(std::string("не удалось создать ") + path + ": " + text);
    }
    try {
        CArchive ar(&file, CArchive::store, 4096);
        appcore::ConfigArchiveSink sink(ar);
        Write(sink);
        // Flushes the archive's 4096-byte buffer into the file; closing the file first would lose
        // what is still buffered.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        char text[256] = "";
        e->GetErrorMessage(text, sizeof text);
        // MFC throws exceptions by pointer; Delete frees this one before the std::runtime_error
        // replaces it.
        e->Delete();
        throw std::runtime_error(std::string("не удалось записать ") + path + ": " + text);
    }
}

void CDataArchive::DeleteArchives()
{
    const std::unique_lock replacing(m_guard);
    m_contents = CConfigContents();
    m_bLoaded = FALSE;
    IndexCommands();
}

void CDataArchive::SetContents(CConfigContents contents)
{
    const std::unique_lock replacing(m_guard);
    m_contents = std::move(contents);
    m_bLoaded = TRUE;
    IndexCommands();
}

// A name or id listed twice is found as its first command, as a search of
// the list would find it.
void CDataArchive::IndexCommands()
{
    // Callers hold m_guard; this method takes no lock itself.
    m_commandsByName.clear();
    m_commandsById.clear();
    for (size_t i = 0; i < m_contents.m_commands.size(); ++i) {
        const CCommandRecord& command = m_contents.m_commands[i];
        // emplace leaves an existing key in place: for commands [A id 5, B id 5], id 5 maps to 0.
        // Names are matched exactly, including case.
        m_commandsByName.emplace(command.m_strName.ToStdString(), i);
        m_commandsById.emplace(UINT(command.m_nId), i);
    }
}

const CArmRecord* CDataArchive::GetArm(int index) const
{
    // -1 and GetArmCount() both give null.
    return index >= 0 && index < GetArmCount() ? &m_contents.m_arms[size_t(index)] : nullptr;
}

int CDataArchive::FindArm(const char* id) const
{
    for (int i = 0; i < GetArmCount(); ++i)
        if (m_contents.m_arms[size_t(i)].m_strId == CString(id))
            return i;
    return -1;
}

const CCommandRecord* CDataArchive::FindCommand(UINT id) const
{
    const auto found = m_commandsById.find(id);
    return found == m_commandsById.end() ? nullptr : &m_contents.m_commands[found->second];
}

const CCommandRecord* CDataArchive::FindCommand(const char* name) const
{
    // A null name is looked up as an empty name.
    const auto found = m_commandsByName.find(name ? name : "");
    return found == m_commandsByName.end() ? nullptr : &m_contents.m_commands[found->second];
}

BOOL CDataArchive::GetCommandName(UINT id, CString& name) const
{
    const CCommandRecord* command = FindCommand(id);
    if (!command)
        return FALSE;
    // On FALSE, `name` is left unchanged.
    name = command->m_strName;
    return TRUE;
}

int CDataArchive::GetWindowCommand(UINT id) const
{
    const CCommandRecord* command = FindCommand(id);
    // 0 both for an unknown id and for a command that is not a window command.
    return command ? command->m_nWindowId : 0;
}

CString CDataArchive::GetCommandToolTip(const char* name) const
{
    const CCommandRecord* command = FindCommand(name);
    return command ? command->m_strToolTip : CString();
}

const CSprRecord* CDataArchive::FindSpr(int id) const
{
    return FindIn(m_contents.m_sprs, [&](const CSprRecord& spr) { return spr.m_nId == id; });
}

const CSprRecord* CDataArchive::FindSprByTable(const char* table) const
{
    return FindIn(m_contents.m_sprs, [&](const CSprRecord& spr) {
        // A record with an empty table is never found, even when the table asked for is empty.
        return !spr.m_strTable.IsEmpty() && spr.m_strTable.CompareNoCase(table) == 0;
    });
}

const CSprRecord* CDataArchive::FindSprByCaption(const char* caption) const
{
    return FindIn(m_contents.m_sprs, [&](const CSprRecord& spr) {
        return !spr.m_strCaption.IsEmpty() && spr.m_strCaption.CompareNoCase(caption) == 0;
    });
}

const CDocKindRecord* CDataArchive::FindDocKind(int id) const
{
    return FindIn(m_contents.m_docKinds, [&](const CDocKindRecord& kind) { return kind.m_nId == id; });
}

const CFormRecord* CDataArchive::FindForm(const char* name) const
{
    // Exact and case-sensitive, unlike the lookups of reference-book classes.
    return FindIn(m_contents.m_forms, [&](const CFormRecord& form) { return form.m_strName.Compare(name) == 0; });
}
