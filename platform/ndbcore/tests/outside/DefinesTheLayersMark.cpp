// A source outside the database layer that defines the layer's mark by hand
// to include its own header: the header compiles, but the session's names
// are hidden in the library, so nothing that reaches them links, not even
// their addresses taken for a call through a pointer.
#define VORNAL_DATABASE_LAYER
#include "DbSession.h"

_Connection* TheSessionsConnection()
{
    DbSession* (*session)() = &SessionOfThisThread;
    _Connection& (*connectionOf)(DbSession&) = &OpenConnectionOf;
    return session() ? &connectionOf(*session()) : nullptr;
}
