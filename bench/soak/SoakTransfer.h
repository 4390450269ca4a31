// The payroll's posting transfer as the soak's clients run it: each month's
// postings of the payroll entries written to the ledger as one manual
// operation, replacing the month's previous transfer. The transfer form's
// OK (after its question) runs the payroll workplace's script with the
// month and date; a client does the same. Client N transfers month N only
// (clients beyond 12 none), so what a client last committed of its month is
// what stands.
#pragma once
#include "afx.h"

// The payroll entries and a computed year of two employees the transfers
// post, written over the run's database's own; false when a statement failed.
bool WriteSoakPayroll(int year);

// The month client `client` transfers, 0 for none.
int SoakTransferMonth(int client);

// The name the transfer gives its operation, the document's tag in the run:
// "Заработная плата за март 2026 г.".
CString SoakTransferTag(int month, int year);

// Runs the month's transfer on `date` (dd.mm.yyyy) as the transfer form does
// once the user has answered Yes; true when the script answered it done.
bool RunSoakTransfer(int month, const CString& date);

// The month's transfer as stored: its operation's key, document id and
// number; false when there is none or the read failed.
bool ReadSoakTransfer(int year, int month, long& realId, long& docId, CString& number);
