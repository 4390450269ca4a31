// The user's documents folder, where the files the system writes for the user
// to take away (the bank files of the payroll) go by default.
#pragma once

#include <QString>

// The desktop's documents folder (QStandardPaths::DocumentsLocation), without a
// trailing separator; the home folder when the desktop names none.
QString AfxGetDocumentsFolder();
