/*
 * Emulates the Windows registry functions over files in the profile folder: each of the two
 * predefined roots has its own .reg file, and an opened key is a handle-table entry holding that
 * file and a path of names inside it. Every call first resolves a key plus an optional subkey to a
 * file and a path, then goes through RegistryFile::at(file), using read for queries and modify for
 * changes, and finds the node under the file's root by that path. Handles made by RegOpenKeyEx and
 * RegCreateKeyEx stay in the table until RegCloseKey. Root handles are never stored. Values are
 * raw bytes with a type, and strings are kept without their terminating zero, which is added back
 * when they are read.
 */
#include "AfxRegistry.h"

#include "AfxHandleTable.h"
#include "AfxPaths.h"
#include "CString.h"
#include "RegistryFile.h"

#include <cstring>

namespace {

// What an opened key handle stands for: a file and a path of names inside it.
struct KeyHandle {
    // Full path of the .reg file the key lives in.
    QString file;
    // Names from the file's top node down to the key; empty for a root key itself.
    QStringList path;
};

AfxHandleTable<KeyHandle>& handles()
{
    // Allocated once and never deleted, so the table lives until the process ends.
    static auto* h = new AfxHandleTable<KeyHandle>;
    return *h;
}

// Only the two predefined roots have a file of their own; for any other HKEY this answers nullptr,
// and resolve then looks the key up in the handle table.
const char* rootFile(HKEY key)
{
    if (key == HKEY_CURRENT_USER)
        return "HKEY_CURRENT_USER.reg";
    if (key == HKEY_LOCAL_MACHINE)
        return "HKEY_LOCAL_MACHINE.reg";
    return nullptr;
}

// The file and path of `key`\`subKey`; false for a handle that is not open.
bool resolve(HKEY key, LPCTSTR subKey, KeyHandle& out)
{
    if (const char* file = rootFile(key)) {
        // A root key is the file's top node, so its path is empty.
        out.file = AfxProfileFolderPath() + QLatin1Char('/') + QString::fromLatin1(file);
        out.path.clear();
    } else if (!handles().use(key, [&](const KeyHandle& handle) { out = handle; })) {
        return false;
    }
    // The subkey's names, as RegSplitPath splits them, are appended below the key's own path; a
    // null subKey leaves the key itself.
    if (subKey)
        out.path += RegSplitPath(QString::fromUtf8(subKey));
    return true;
}

HKEY newHandle(const KeyHandle& where)
{
    // The table's pointer to the new entry serves as the HKEY value; the entry stays there until
    // RegCloseKey removes and deletes it.
    return reinterpret_cast<HKEY>(handles().add(new KeyHandle(where)));
}

// Runs `reader` on the existing key `key`\`subKey`.
LONG readKey(HKEY key, LPCTSTR subKey, const std::function<LONG(const RegNode&)>& reader)
{
    KeyHandle where;
    if (!resolve(key, subKey, where))
        return ERROR_INVALID_HANDLE;
    // An unknown handle gives ERROR_INVALID_HANDLE, a path missing from the file gives
    // ERROR_FILE_NOT_FOUND, and otherwise the reader's own result is answered.
    return RegistryFile::at(where.file).read([&](const RegNode& root) {
        const RegNode* node = root.find(where.path);
        return node ? reader(*node) : ERROR_FILE_NOT_FOUND;
    });
}

// Runs `change` on the existing key `key`; a key deleted meanwhile answers ERROR_KEY_DELETED.
LONG changeKey(HKEY key, const std::function<LONG(RegNode&)>& change)
{
    KeyHandle where;
    // Resolved without a subkey, so the key must already exist in the file; if it was removed
    // after being opened, the result is ERROR_KEY_DELETED.
    if (!resolve(key, nullptr, where))
        return ERROR_INVALID_HANDLE;
    return RegistryFile::at(where.file).modify([&](RegNode& root) {
        RegNode* node = root.find(where.path);
        return node ? change(*node) : ERROR_KEY_DELETED;
    });
}

QString valueName(LPCTSTR name)
{
    // A null name is the key's default value, kept under the empty name.
    return QString::fromUtf8(name ? name : "");
}

// Copies `bytes` into a caller's buffer the registry way (size asked, too small, or copied).
LONG giveBytes(const QByteArray& bytes, LPBYTE data, LPDWORD size)
{
    // Without a size pointer nothing can be reported, so the call succeeds only when no buffer is
    // given either.
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD needed = DWORD(bytes.size());
    const DWORD room = *size;
    *size = needed;
    if (!data)
        return ERROR_SUCCESS;
    if (room < needed)
        return ERROR_MORE_DATA;
    std::memcpy(data, bytes.constData(), needed);
    return ERROR_SUCCESS;
}

// Copies a name into a caller's buffer of `*chars` bytes (room for the zero included).
LONG giveName(const QString& name, LPTSTR buffer, LPDWORD chars)
{
    const QByteArray utf8 = name.toUtf8();
    if (!buffer || !chars)
        return ERROR_INVALID_PARAMETER;
    // The buffer needs room for the zero. The name "Key" is 3 UTF-8 bytes and needs *chars of at
    // least 4; on success *chars becomes 3, and on ERROR_MORE_DATA it is left unchanged.
    if (DWORD(utf8.size()) + 1 > *chars)
        return ERROR_MORE_DATA;
    std::memcpy(buffer, utf8.constData(), size_t(utf8.size()) + 1);
    *chars = DWORD(utf8.size());
    return ERROR_SUCCESS;
}

QByteArray storedBytes(const RegValue& v)
{
    // Strings are stored without their zero (see RegSetValueEx), so it is added back here and the
    // reported size counts it: "abc" is given as 4 bytes.
    return v.type == REG_SZ || v.type == REG_EXPAND_SZ ? v.data + '\0' : v.data;
}

} // namespace

LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD, REGSAM, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    KeyHandle where;
    if (!resolve(key, subKey, where))
        return ERROR_INVALID_HANDLE;
    // `where` comes from resolve, and readKey then checks that the path exists in the file; a
    // handle is made only on success, otherwise *result is set to null.
    const LONG found = readKey(key, subKey, [](const RegNode&) { return ERROR_SUCCESS; });
    *result = found == ERROR_SUCCESS ? newHandle(where) : nullptr;
    return found;
}

LONG RegOpenKey(HKEY key, LPCTSTR subKey, PHKEY result)
{
    return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD, LPTSTR, DWORD, REGSAM, void*, PHKEY result,
                    LPDWORD disposition)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    KeyHandle where;
    if (!resolve(key, subKey, where))
        return ERROR_INVALID_HANDLE;
    // `below` is relative to the key. changeKey resolves the key alone and make creates the
    // missing names under it, while `where` already includes the subkey for the new handle.
    const QStringList below = RegSplitPath(QString::fromUtf8(subKey ? subKey : ""));
    bool created = false;
    const LONG r = changeKey(key, [&](RegNode& node) {
        node.make(below, &created);
        return ERROR_SUCCESS;
    });
    // When changeKey fails, `created` stays false, so the disposition reads as an existing key.
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = r == ERROR_SUCCESS ? newHandle(where) : nullptr;
    return r;
}

LONG RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result)
{
    return RegCreateKeyEx(key, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LONG RegCloseKey(HKEY key)
{
    // Root keys were never added to the table, so closing one succeeds without doing anything.
    if (rootFile(key))
        return ERROR_SUCCESS;
    KeyHandle* handle = handles().remove(key);
    if (!handle)
        return ERROR_INVALID_HANDLE;
    delete handle;
    return ERROR_SUCCESS;
}

static LONG deleteKey(HKEY key, LPCTSTR subKey, bool withSubkeys)
{
    const QStringList path = RegSplitPath(QString::fromUtf8(subKey ? subKey : ""));
    // An empty subkey names the key itself: RegDeleteTree clears that node, and RegDeleteKey
    // refuses with ERROR_ACCESS_DENIED.
    if (path.isEmpty())
        return withSubkeys ? changeKey(key, [](RegNode& node) {
            node.clear();
            return ERROR_SUCCESS;
        })
                           : ERROR_ACCESS_DENIED;
    return changeKey(key, [&](RegNode& node) {
        // The parent is found by all names but the last, so "A\B\C" removes the child C of A\B.
        RegNode* parent = node.find(path.mid(0, path.size() - 1));
        RegNode* victim = parent ? parent->child(path.last()) : nullptr;
        if (!victim)
            return ERROR_FILE_NOT_FOUND;
        // RegDeleteKey refuses a key that has subkeys; RegDeleteTree removes the key with
        // everything below it.
        if (victim->hasChildren() && !withSubkeys)
            return ERROR_ACCESS_DENIED;
        parent->removeChild(path.last());
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteKey(HKEY key, LPCTSTR subKey)
{
    return deleteKey(key, subKey, false);
}

LONG RegDeleteTree(HKEY key, LPCTSTR subKey)
{
    return deleteKey(key, subKey, true);
}

LONG RegDeleteValue(HKEY key, LPCTSTR name)
{
    return changeKey(key, [&](RegNode& node) {
        return node.removeValue(valueName(name)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegQueryValueEx(HKEY key, LPCTSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataBytes)
{
    return readKey(key, nullptr, [&](const RegNode& node) {
        const RegValue* v = node.value(valueName(name));
        if (!v)
            return ERROR_FILE_NOT_FOUND;
        if (type)
            *type = v->type;
        return giveBytes(storedBytes(*v), data, dataBytes);
    });
}

LONG RegSetValueEx(HKEY key, LPCTSTR name, DWORD, DWORD type, const BYTE* data, DWORD dataBytes)
{
    RegValue v;
    v.name = valueName(name);
    v.type = type;
    const char* bytes = reinterpret_cast<const char*>(data);
    // String data is cut at its first zero within dataBytes, so "abc\0" with dataBytes 4 stores 3
    // bytes. strnlen stops at dataBytes when no zero comes.
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        v.data = data ? QByteArray(bytes, qsizetype(strnlen(bytes, dataBytes))) : QByteArray();
    else if (type == REG_DWORD && (dataBytes != 4 || !data))
        return ERROR_INVALID_PARAMETER;
    else
        v.data = data ? QByteArray(bytes, qsizetype(dataBytes)) : QByteArray();
    return changeKey(key, [&](RegNode& node) {
        node.setValue(v);
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameChars, LPDWORD, LPTSTR keyClass,
                  LPDWORD classChars, FILETIME*)
{
    // Class names are not kept: an empty class is given when the buffer has room, and its length
    // is reported as 0.
    if (keyClass && classChars && *classChars)
        *keyClass = '\0';
    if (classChars)
        *classChars = 0;
    return readKey(key, nullptr, [&](const RegNode& node) {
        // The index counts from 0; past the last child the answer is ERROR_NO_MORE_ITEMS, which
        // ends a caller's enumeration loop.
        const RegNode* child = node.childAt(index);
        return child ? giveName(child->name, name, nameChars) : ERROR_NO_MORE_ITEMS;
    });
}

LONG RegEnumKey(HKEY key, DWORD index, LPTSTR name, DWORD nameChars)
{
    // nameChars is passed by value here, so the length RegEnumKeyEx writes back does not reach the
    // caller.
    return RegEnumKeyEx(key, index, name, &nameChars, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValue(HKEY key, DWORD index, LPTSTR name, LPDWORD nameChars, LPDWORD, LPDWORD type,
                  LPBYTE data, LPDWORD dataBytes)
{
    return readKey(key, nullptr, [&](const RegNode& node) {
        const RegValue* v = node.valueAt(index);
        if (!v)
            return ERROR_NO_MORE_ITEMS;
        // The name is given first, so a name buffer that is too small stops the call before the
        // type and the data are written.
        const LONG named = giveName(v->name, name, nameChars);
        if (named != ERROR_SUCCESS)
            return named;
        if (type)
            *type = v->type;
        return giveBytes(storedBytes(*v), data, dataBytes);
    });
}

LONG RegCopyTree(HKEY source, LPCTSTR subKey, HKEY target)
{
    // The subtree is first copied into a local node, so reading the source and changing the target
    // are separate calls on their files, even when both keys share one file.
    RegNode copy;
    const LONG read = readKey(source, subKey, [&](const RegNode& node) {
        node.copyInto(copy);
        return ERROR_SUCCESS;
    });
    if (read != ERROR_SUCCESS)
        return read;
    return changeKey(target, [&](RegNode& node) {
        copy.copyInto(node);
        return ERROR_SUCCESS;
    });
}
