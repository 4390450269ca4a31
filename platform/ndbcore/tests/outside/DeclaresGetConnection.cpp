// A source outside the database layer that declares the session's connection
// itself, as the modules once asked for it: no such name is left to link.
#include "ndbcore.h"

_ConnectionPtr GetConnection();

long RowsOnTheSessionsConnection()
{
    _RecordsetPtr rows = GetConnection()->Execute(_bstr_t("select 1"), nullptr, adCmdText);
    return rows->GetRecordCount();
}
