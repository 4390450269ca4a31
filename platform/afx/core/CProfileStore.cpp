/*
 * Stores an application's settings by section and entry in RegistryFile files in the profile
 * folder. Without a registry key, each application has its own .ini file, each section is a
 * top-level key and integers are written as text. With a key, everything goes into the current
 * user's .reg file under Software\key\application\section, and integers are 4-byte DWORDs. Reads
 * go through RegistryFile read and keep the caller's default when no usable value is found. Every
 * write goes through write, which skips values already stored unchanged and otherwise modifies the
 * file.
 */
#include "CProfileStore.h"

#include "AfxPaths.h"
#include "AfxRegistry.h"
#include "RegistryFile.h"

struct CProfileStore::Place {
    QString file;
    QStringList section; // path of the section's key inside the file
};

CProfileStore::CProfileStore(LPCTSTR registryKey, LPCTSTR applicationName)
    : m_registryKey(registryKey), m_application(applicationName)
{
}

CString CProfileStore::GetBranch() const
{
    if (m_registryKey.IsEmpty())
        return CString();
    // The key "Firm" with the application "Payroll" gives "Software\Firm\Payroll".
    return "Software\\" + m_registryKey + "\\" + m_application;
}

CProfileStore::Place CProfileStore::place(LPCTSTR section) const
{
    Place p;
    const QString name = QString::fromUtf8(section ? section : "");
    if (m_registryKey.IsEmpty()) {
        // In .ini form the section's name is the whole path inside the file.
        p.file = AfxProfileFolderPath() + QLatin1Char('/') + m_application.ToQString() + QStringLiteral(".ini");
        p.section = QStringList{name};
    } else {
        p.file = AfxProfileFolderPath() + QStringLiteral("/HKEY_CURRENT_USER.reg");
        // In registry form the section sits below the branch's names.
        p.section = RegSplitPath(GetBranch().ToQString()) << name;
    }
    return p;
}

UINT CProfileStore::GetInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const
{
    const Place where = place(section);
    UINT result = UINT(defaultValue);
    RegistryFile::at(where.file).read([&](const RegNode& root) {
        const RegNode* key = root.find(where.section);
        const RegValue* v = key ? key->value(QString::fromUtf8(entry ? entry : "")) : nullptr;
        // The bytes are little-endian, so 01 00 00 00 reads as 1. A value of another type or size
        // keeps the default.
        if (v && v->type == REG_DWORD && v->data.size() == 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(v->data.constData());
            result = b[0] | b[1] << 8 | b[2] << 16 | UINT(b[3]) << 24;
        } else if (v && v->type == REG_SZ && m_registryKey.IsEmpty()) {
            bool ok = false;
            const int n = QString::fromUtf8(v->data).trimmed().toInt(&ok);
            if (ok)
                result = UINT(n);
        }
        return ERROR_SUCCESS;
    });
    return result;
}

BOOL CProfileStore::WriteInt(LPCTSTR section, LPCTSTR entry, int value)
{
    if (m_registryKey.IsEmpty())
        return WriteString(section, entry, FormatText("%d", value));
    RegValue v;
    v.name = QString::fromUtf8(entry ? entry : "");
    v.type = REG_DWORD;
    const UINT u = UINT(value);
    // Little-endian bytes, matching the way GetInt reads them back.
    const char bytes[4] = {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
    v.data = QByteArray(bytes, 4);
    return write(section, entry, &v);
}

CString CProfileStore::GetString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) const
{
    const Place where = place(section);
    CString result(defaultValue);
    RegistryFile::at(where.file).read([&](const RegNode& root) {
        const RegNode* key = root.find(where.section);
        const RegValue* v = key ? key->value(QString::fromUtf8(entry ? entry : "")) : nullptr;
        // A value of any other type leaves the default.
        if (v && (v->type == REG_SZ || v->type == REG_EXPAND_SZ))
            result = CString(QString::fromUtf8(v->data));
        return ERROR_SUCCESS;
    });
    return result;
}

BOOL CProfileStore::WriteString(LPCTSTR section, LPCTSTR entry, LPCTSTR value)
{
    // A null value deletes the entry, or the whole section when the entry is null too.
    if (!value)
        return write(section, entry, nullptr);
    RegValue v;
    v.name = QString::fromUtf8(entry ? entry : "");
    v.type = REG_SZ;
    v.data = QByteArray(value);
    return write(section, entry, &v);
}

BOOL CProfileStore::write(LPCTSTR section, LPCTSTR entry, const RegValue* value)
{
    // Without a section nothing can be placed, so the write fails.
    if (!section)
        return FALSE;
    const Place where = place(section);
    RegistryFile& file = RegistryFile::at(where.file);
    // A value stored as it is already is not written again: a form remembers
    // its defaults at every save, and the file is rewritten only for a change.
    if (value && entry) {
        bool same = false;
        file.read([&](const RegNode& root) {
            const RegNode* key = root.find(where.section);
            const RegValue* stored = key ? key->value(value->name) : nullptr;
            // Both the type and the raw bytes must match for the write to be skipped.
            same = stored && stored->type == value->type && stored->data == value->data;
            return ERROR_SUCCESS;
        });
        if (same)
            return TRUE;
    }
    const LONG r = file.modify([&](RegNode& root) {
        if (!entry) { // the whole section goes
            // The section is removed from its parent, and a missing parent counts as success.
            RegNode* parent = root.find(where.section.mid(0, where.section.size() - 1));
            if (parent)
                parent->removeChild(where.section.last());
            return ERROR_SUCCESS;
        }
        if (!value) {
            RegNode* key = root.find(where.section);
            if (key)
                key->removeValue(QString::fromUtf8(entry));
            return ERROR_SUCCESS;
        }
        // make creates the section's path when it is missing, so the first write into a new
        // section works.
        root.make(where.section)->setValue(*value);
        return ERROR_SUCCESS;
    });
    return r == ERROR_SUCCESS ? TRUE : FALSE;
}
