// A picture of one module only. Resource ids are the modules' own: a lookup
// that went on through the other loaded modules would give a form of one
// module another module's picture of the same number (a personnel form the
// icon of another workplace).
#pragma once
#include "wnd/AfxWinTypes.h"
#include <QPixmap>

// The picture `lpszName` of `hModule`, or a null picture when that module has none.
QPixmap AfxLoadOwnPicture(LPCTSTR lpszName, HINSTANCE hModule);
