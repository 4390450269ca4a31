-- The inventory collation sheet ("ПечатьСличВедом") of a branch (-2 every
-- branch) and a period, shown in the report window.

local L = Ledger

function PrnSlichVed(from, to, branch)
    local page, reason = L.collation_sheet(from, to, branch)
    if not page then
        return L.refuse(0, "Сличительная ведомость: " .. reason)
    end
    app.report(page, "Сличительная ведомость")
    return 1
end
