// What a grid shows cut at its present size: each shown column narrower than
// its caption (in the header's font) or than a text of its cells (in the
// grid's font), named "caption" or "caption: text".
#pragma once
#include <QStringList>

class QTableView;

namespace afxtest {

QStringList CutColumns(const QTableView* view);

} // namespace afxtest
