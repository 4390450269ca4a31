/*
 * A fixed table maps each official form's document name to its form code, its command kind and the
 * report file of each print route. One lookup finds a form by name and another resolves a route to
 * a file. The rest derive from that file its full path, its folder and the form code shown in
 * window titles.
 */
#include "OfficialRoutes.h"

#include "gridbase.h"

namespace nledmark {

// The table is built once on the first call and lives until the program ends, so the pointers
// returned by FindOfficialForm stay valid.
const std::vector<OfficialForm>& OfficialForms()
{
    // The files the editions of the forms are printed from; a route missing
    // from its form's row has no report.
    static const std::vector<OfficialForm> forms = {
        {"prn_0503121", "0503121", FormCommand::A,
         {{0, nullptr}, {1, "72n\\0503121.extr"}, {2, "128n\\0503121.extr"}}},
        {"prn_0503125", "0503125", FormCommand::A, {{0, "0503125.extr"}, {1, "72n\\0503125.extr"}}},
        {"prn_0503125_08", "0503125", FormCommand::B, {{0, "72n\\0503125.extr"}, {1, "128n\\0503125.extr"}}, false,
         "по счетам"},
        {"prn_0503127", "0503127", FormCommand::C,
         {{0, nullptr},
          {1, "72n\\0503127.extr"},
          {2, "72n\\0503137.extr"},
          {3, "128n\\0503127.extr"},
          {4, "128n\\0503137.extr"}}},
        {"prn_0503129", "0503129", FormCommand::A, {{0, "0503129.extr"}}, true},
        {"prn_0503130_sb", "0503110", FormCommand::D,
         {{0, nullptr}, {1, "72n\\0503110.extr"}, {2, "128n\\0503110.extr"}}},
        // The file with the underscore comes first among the 128n editions.
        {"prn_0503130", "0503130", FormCommand::A,
         {{0, nullptr},
          {1, "72n\\0503130.extr"},
          {2, "72n\\0503130_.extr"},
          {3, "72n\\0503230.extr"},
          {4, "72n\\0503230_.extr"},
          {5, "128n\\0503130_.extr"},
          {6, "128n\\0503130.extr"}}},
        {"prn_0503160", "0503160", FormCommand::A, {{0, nullptr}}},
        {"prn_0503168", "0503168", FormCommand::D,
         {{0, "0503160\\0503168.extr"}, {1, "72n\\0503168_.extr"}, {2, "128n\\0503168.extr"}}},
        {"prn_0503169", "0503169", FormCommand::A,
         {{0, "0503160\\0503169.extr"}, {1, "72n\\0503169.extr"}, {2, "128n\\0503169.extr"}}},
    };
    return forms;
}

const OfficialForm* FindOfficialForm(const CString& documentName)
{
    // Names are compared exactly and case-sensitively over the whole text; the first match is
    // returned.
    for (const OfficialForm& form : OfficialForms())
        if (documentName == form.documentName)
            return &form;
    return nullptr;
}

bool OfficialRouteFile(const OfficialForm& form, int route, CString& file)
{
    // A form marked everyRoute prints its first file on any route, so 0503129 on route 5 still
    // prints "0503129.extr".
    if (form.everyRoute && !form.routes.empty()) {
        file = form.routes.front().file;
        return true;
    }
    for (const OfficialRoute& r : form.routes) {
        if (r.route == route) {
            // A null file yields true with an empty name, meaning the form's own report.
            file = r.file ? CString(r.file) : CString();
            return true;
        }
    }
    // When no route matches, the file is cleared and the result is false, which callers treat as
    // no report.
    file.Empty();
    return false;
}

CString OfficialReportPath(const CString& file)
{
    return GetAppPath() + "\\_sys\\_ExtReports\\" + file;
}

CString OfficialRouteFolder(const OfficialForm& form, int route)
{
    CString file;
    if (!OfficialRouteFile(form, route, file))
        return CString();
    // The folder is the text before the first backslash: "0503160\0503168.extr" gives "0503160",
    // while "0503125.extr" gives an empty folder.
    const int slash = file.Find('\\');
    return slash > 0 ? file.Left(slash) : CString();
}

CString OfficialRouteCode(const OfficialForm& form, int route)
{
    CString file;
    if (!OfficialRouteFile(form, route, file) || file.IsEmpty())
        return form.code;
    // The name of the file begins with its form code: "0503137.extr", "0503168_.extr".
    const CString name = file.Mid(file.ReverseFind('\\') + 1);
    CString code;
    for (int i = 0; i < name.GetLength() && name[i] >= '0' && name[i] <= '9'; ++i)
        code += name[i];
    // Only a run of exactly seven leading digits counts, so "72n\0503168_.extr" gives "0503168". A
    // shorter or longer run falls back to the form's own code.
    return code.GetLength() == 7 ? code : CString(form.code);
}

} // namespace nledmark
