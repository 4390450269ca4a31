// The prepared reporting form files of a folder, as the consolidated
// reporting export lists and hands them on: the folder as typed without its
// trailing separators, the form files in it (".tbl" and ".extr", in any
// letter case) by name, as the folder lists them (a subfolder so named is
// listed too, and cannot be deleted as a file), and the report file of each
// print route.
#pragma once
#include "afx.h"

#include <vector>

namespace nledmark {

// The folder without the "\" and "/" it ends in ("C:\Отчеты\\" → "C:\Отчеты").
CString CutTrailingSeparators(const CString& folder);
// The names of the form files of `folder`; none when it is empty or cannot be read.
std::vector<CString> ListReportFormFiles(const CString& folder);
// The export's report file of a print route under "\_sys\_ExtReports\"
// (0 "ExportSvod.extr", 1 "128n\ExportSvod.extr"); false for any other route.
bool ExportRouteFile(int route, CString& file);
// The words of the file layer's last failure ("" when it has none).
CString LastFileErrorText();

} // namespace nledmark
