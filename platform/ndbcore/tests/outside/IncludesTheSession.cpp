// A source outside the database layer that includes the layer's own header
// to reach the session's connection: the compile stops at the include.
#include "DbSession.h"

_Connection* TheSessionsConnection()
{
    DbSession* session = SessionOfThisThread();
    return session ? session->connection.GetInterfacePtr() : nullptr;
}
