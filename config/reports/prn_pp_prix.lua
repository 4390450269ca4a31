-- The statement of food products ("prn_pp_prix"): what the kitchen's
-- storekeeper received or issued in the period, shown in the report window.
-- The form hands the posting filter of its choice over the debit side; the
-- issue statement reads it over the credit side.

local L = Ledger

local function show(issued, from, to, branches, filter)
    local caption = issued and "Ведомость выдачи продуктов" or "Ведомость поступления продуктов"
    local page, reason = L.food_statement(issued, from, to, branches, filter)
    if not page then
        return L.refuse(0, caption .. ": " .. reason)
    end
    app.report(page, caption)
    return 1
end

-- ledmark_products_prixod(from, to, branches, filter): what was received.
function ledmark_products_prixod(from, to, branches, filter)
    return show(false, from, to, branches, filter)
end

-- ledmark_products_rasxod(from, to, branches, filter): what was issued.
function ledmark_products_rasxod(from, to, branches, filter)
    return show(true, from, to, branches, filter)
end
