#include "DocumentVersions.h"

#include "ndbcore.h"

#include <QRandomGenerator>

#include <map>
#include <mutex>

namespace appcore {

namespace {

// The versions the open forms loaded, by their document.
std::mutex versionsMutex;
std::map<const CDocument*, long>& Loaded()
{
    static std::map<const CDocument*, long> versions;
    return versions;
}

CString Where(const CString& table, long realId)
{
    return FormatText("tbl='%s' and real_id=%d", MakeSqlStr(table), realId);
}

} // namespace

long StoredVersion(const CString& table, long realId)
{
    CDbTransaction scope;  // joins the caller's transaction; tells a failed query from no row
    const long version =
        long(ExecuteCount(FormatText("select coalesce(max(ver),0) as cnt from system_doc_version where %s",
                                     Where(table, realId))));
    if (!scope.IsUsable())
        return -1;
    scope.Commit();
    return version;
}

CString StoredVersionColumn(const CString& table, const CString& alias)
{
    return FormatText("(select coalesce(max(ver),0) from system_doc_version where tbl='%s' and real_id=%s.real_id) "
                      "as ver",
                      MakeSqlStr(table), alias);
}

long long NewSaveMark()
{
    // 62 random bits: positive in a signed column, and no two saves meet.
    return (long long)(QRandomGenerator::system()->generate64() >> 2) + 1;
}

CString RaiseVersionSql(const CString& table, long realId, long stored, long long mark)
{
    if (stored > 0)
        return FormatText("update system_doc_version set ver=%d,mark=%lld where %s", stored + 1, mark,
                          Where(table, realId));
    return FormatText("insert into system_doc_version (tbl,real_id,ver,mark) values ('%s',%d,1,%lld)",
                      MakeSqlStr(table), realId, mark);
}

int FindOwnVersion(const CString& table, long realId, long written, long long mark)
{
    long stored = 0;
    long long storedMark = 0;
    const long rows =
        ForEachRow(FormatText("select ver,coalesce(mark,0) from system_doc_version where %s", Where(table, realId)),
                   [&](_RecordsetPtr& row) {
                       stored = long(row->GetCollect(0L).toInt64());
                       storedMark = row->GetCollect(1L).toInt64();
                   });
    if (rows < 0)
        return -1;
    // Each number is written once in the row's life, by the one save that
    // raised the version to it: at `written` the mark tells whose save that
    // was. A row gone has no version (0): nothing of the save is there.
    if (stored < written)
        return 0;
    if (stored == written)
        return storedMark == mark ? 1 : 0;
    return -1;
}

CString ForgetVersionSql(const CString& table, long realId)
{
    return FormatText("delete from system_doc_version where %s", Where(table, realId));
}

long LoadedVersion(const CDocument* document)
{
    std::lock_guard lock(versionsMutex);
    const auto found = Loaded().find(document);
    return found == Loaded().end() ? 0 : found->second;
}

void KeepLoadedVersion(const CDocument* document, long version)
{
    std::lock_guard lock(versionsMutex);
    if (version == 0)
        Loaded().erase(document);
    else
        Loaded()[document] = version;
}

} // namespace appcore
