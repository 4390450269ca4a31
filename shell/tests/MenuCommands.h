// The configuration's commands of a workplace's menu, as the walks through
// every menu item find them, and a driver that cancels every modal step.
#pragma once

#include "afx.h"

#include <QString>
#include <QStringList>

#include <vector>

class CVR_MainFrame;
class CVR_MenuItem;

namespace shelltest {

struct MenuCommand {
    UINT id;
    QString caption;  // the path of captions from the menu bar, "/" between them
    QString item;     // the item's own caption without its keyboard mark
};

// The documents' and forms' commands of the configuration under `menu`; the
// program's own commands (about, period, settings, windows) are left out.
void CollectMenuCommands(CMenu* menu, const QString& path, std::vector<MenuCommand>& out);
// The commands of the workplace's menu bar, its frame shown active first.
std::vector<MenuCommand> ShownWorkplaceCommands(CVR_MainFrame* frame);
// The configuration's record of the menu's item `i` (its caption), or null.
const CVR_MenuItem* MenuItemRecord(CMenu* menu, int i);

// Takes every modal step by closing it, and remembers what was shown.
class CancelEverything : public AfxModalDriver {
public:
    CancelEverything() : m_previous(AfxGetModalDriver()) { AfxSetModalDriver(this); }
    ~CancelEverything() override { AfxSetModalDriver(m_previous); }
    void run(AfxModalRequest& req) override
    {
        shown << (req.kind == AfxModalKind::Message ? req.text : req.caption + " " + req.templateName + req.chooser)
                     .ToQString();
    }
    void leftOpen(AfxModalRequest&) override {}
    QStringList shown;

private:
    AfxModalDriver* m_previous;
};

} // namespace shelltest
