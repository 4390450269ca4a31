// How a page's tables lie on its sheets, judged on the layout the printer and
// the PDF draw (appcore::LayOutOnSheet):
//  - a heading (the text right above a table) stands on the sheet of the
//    table's first rows, never alone at the foot of the sheet before them,
//    nor with the table's head only;
//  - a table whose rows run on onto another sheet has its column heads on
//    top of that sheet again;
//  - a cell the page tells not to wrap (nowrap) is one line.
// Each fault names the sheet and the text of the heading or of the table's
// first row.
#pragma once

#include <QStringList>

class QTextDocument;

namespace afxtest {

QStringList SheetFaults(const QTextDocument& page, bool landscape);

} // namespace afxtest
