-- The list of contract breakdowns: those of the working period, newest first.
-- Choosing a row opens the breakdown in its form.

function Fill(kind, parameter)
    local L = Ledger
    local from, to = L.period_literals()
    return "select real_id as " .. L.caption("Код") .. "," .. L.as_text("number") .. " as " .. L.caption("№") .. ","
        .. L.date_as_text("d") .. " as " .. L.caption("Дата") .. ",icn as " .. L.caption("Договор, поставщик")
        .. ",s as " .. L.caption("Сумма") .. ",prim as " .. L.caption("Примечание") .. " from ledmark_budg_rassh "
        .. "where d between " .. from .. " and " .. to .. " order by d desc,real_id desc"
end

function Choose(key)
    local id = Ledger.integer(key)
    return id ~= nil and app.open_document("расш.к договору", id)
end
