// The connection settings of the database layer and the driver id, the one
// place that holds them (the grid library re-exports GetDriverId/SetDriverId).
//
// Getters take the value to give when none is set (an empty text counts as
// not set); the connection dialog passes "127.0.0.1" and "root". The driver id
// starts at 1 (MariaDB, the server the suite runs on) and is always set, so
// GetDriverId's argument is accepted and not needed.
#pragma once
#include "afx.h"

void SetServerName(LPCTSTR server);       // "host" or "host:port"
void SetDataBaseName(LPCTSTR database);
void SetUserID(LPCTSTR user);
void SetUserPassword(LPCTSTR password);
CString GetServerName(LPCTSTR whenUnset = nullptr);
CString GetDataBaseName(LPCTSTR whenUnset = nullptr);
CString GetUserID(LPCTSTR whenUnset = nullptr);
CString GetUserPassword(LPCTSTR whenUnset = nullptr);

long GetDriverId(long unused = -1);
void SetDriverId(long driverId);

// The ODBC driver of an id in the form that follows DRIVER= (the driver's
// library in braces); empty for a refused id. The about box shows it without braces.
CString GetODBCDriverName(long driverId);
// The driver id whose GetODBCDriverName is the given text; -1 when none.
long DriverIdOfODBCName(LPCTSTR odbcDriverName);
// Why an id cannot connect, in Russian; empty for a supported id.
CString RefusedDriverMessage(long driverId);
// The SQL mode every MariaDB/MySQL session of the program works in, whatever
// the server's default: strict, and backslash escapes in texts (the literal
// helpers double backslashes) with double quotes as text quotes, so neither
// NO_BACKSLASH_ESCAPES nor ANSI_QUOTES.
constexpr const char* kSessionSqlMode = "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION";
// What every PostgreSQL session of the program sets as soon as it is open,
// whatever the server's defaults: a backslash in '...' is a plain character,
// so the literal helpers' doubled quotes are the only escape a text needs;
// dates are read and written as ISO texts; a double's text is its shortest
// exact form, as MariaDB gives it.
constexpr const char* kPostgresSessionSettings =
    "SET standard_conforming_strings = on; SET DateStyle = 'ISO, YMD'; SET extra_float_digits = 3";
// psqlODBC's options the program needs (see BuildConnectionString).
constexpr const char* kPostgresDriverOptions =
    "CommLog=0;Debug=0;UseDeclareFetch=0;BoolsAsChar=0;TextAsLongVarchar=1;UnknownSizes=2;"
    "MaxVarcharSize=4000;ByteaAsLongVarBinary=1;LFConversion=0;UseServerSidePrepare=1;Protocol=7.4-2";
// The full connection string of a driver id; empty for a refused id. The
// password never appears in any message. A MariaDB/MySQL connection sets the
// session's SQL mode (kSessionSqlMode) as soon as it is open, a PostgreSQL one
// kPostgresSessionSettings.
CString BuildConnectionString(long driverId, LPCTSTR server, LPCTSTR database, LPCTSTR user, LPCTSTR password);
