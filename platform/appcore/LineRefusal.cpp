#include "LineRefusal.h"

#include "CCellwork.h"

namespace appcore {

namespace {

long g_line = 0;

} // namespace

CString LineRefusalText(long line, const CString& message)
{
    return FormatText("Строка %ld: ", line) + message;
}

CString RowRefusalText(long row, const CString& message)
{
    return message.IsEmpty() || row < 0 ? message : LineRefusalText(row + 1, message);
}

void ShowLineRefusal(CCellwork& grid, long row, int column, const CString& message)
{
    if (!message.IsEmpty())
        AfxMessageBox(RowRefusalText(row, message));
    grid.SetFocus();
    if (row >= 0 && column >= 0)
        grid.SetCurCell(column, row);
}

CRefusalLine::CRefusalLine(long line) : m_previous(g_line)
{
    g_line = line;
}

CRefusalLine::~CRefusalLine()
{
    g_line = m_previous;
}

long CRefusalLine::Current()
{
    return g_line;
}

} // namespace appcore
