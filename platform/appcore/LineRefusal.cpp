/*
 * Holds the line under test in one global; each CRefusalLine restores the previous line when
 * destroyed.
 */
#include "LineRefusal.h"

namespace appcore {

namespace {

long g_line = 0;

} // namespace

CString LineRefusalText(long line, const CString& message)
{
    return FormatText("Строка %ld: ", line) + message;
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
