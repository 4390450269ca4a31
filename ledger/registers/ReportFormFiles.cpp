/*
 * Lists the form files of a typed folder, gives the export file of a print route and turns the
 * last system error into text.
 */
#include "ReportFormFiles.h"

#include "ndbcore.h"

namespace nledmark {

CString CutTrailingSeparators(const CString& folder)
{
    CString cut = folder;
    // Every trailing separator is removed, not just one: "C:\x\/" gives "C:\x". A folder made only
    // of separators becomes "", which ListReportFormFiles treats as no folder.
    while (!cut.IsEmpty() && (cut.Right(1) == "\\" || cut.Right(1) == "/"))
        cut = cut.Left(cut.GetLength() - 1);
    return cut;
}

std::vector<CString> ListReportFormFiles(const CString& folder)
{
    std::vector<CString> names;
    const CString cut = CutTrailingSeparators(folder);
    if (cut.IsEmpty())
        return names;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(cut + "\\*.*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        // The extension is compared in lower case, so "A.TBL" is listed.
        const CString extension = GetFileExt(data.cFileName).MakeLower();
        if (extension == "tbl" || extension == "extr")
            names.push_back(data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
    return names;
}

bool ExportRouteFile(int route, CString& file)
{
    // The position in this array is the route number.
    static const char* const files[] = {"ExportSvod.extr", "128n\\ExportSvod.extr"};
    if (route < 0 || route >= int(std::size(files)))
        return false;
    file = files[route];
    return true;
}

CString LastFileErrorText()
{
    char text[512] = {0};
    // If FormatMessage fails, the buffer stays zeroed and the result is "".
    FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, GetLastError(), 0, text, sizeof text, nullptr);
    return CString(text).Trim();
}

} // namespace nledmark
