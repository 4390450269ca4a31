// A source outside the database layer that keeps to the layer's calls: it
// builds as the others would but for what each reaches for.
#include "ndbcore.h"

CString OneOnTheSession()
{
    return IsConnected() ? ExecuteString("select 1") : CString();
}
