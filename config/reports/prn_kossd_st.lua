-- The month's rates of indirect piece rate of every department: each
-- position's rates with the days worked at each, the department's volume of
-- labour units to share out in its heading. Print() answers the page.
local P = Payroll
local L = Ledger

function Print()
    local month = P.month_condition("k")
    return P.month_input_page({
        title = "Косвенно-сдельная оплата: ставки",
        sql = "select b.prd,d.name as prd_name,k.tn,concat_ws(' ',tn.f,tn.i,tn.o) as fio,p.name as dol,k.st,k.dn "
            .. "from paymar_kossd k join paymar_bux b on b.tn=k.tn and b.npp=k.npp join spr_prd d on d.id=b.prd "
            .. "left join tn on tn.tn=k.tn left join spr_paymar_dol p on p.id=b.dol where " .. month
            .. " order by b.prd,k.tn,k.npp,k.st desc",
        columns = {{"Таб. №", "tn"}, {"Ф.И.О.", "fio"}, {"Должность", "dol"}, {"Ставка", "st", 3},
            {"Дней", "dn", 2, true}},
        heading = function(prd)
            local volume = db.string(string.format(
                "select " .. L.as_text("sum(yet)") .. " as str from paymar_kossd1 k where %s and k.prd=%d", month,
                L.integer(prd) or 0))
            if volume == nil or volume == "" then
                return nil
            end
            return "УЕТ к распределению: " .. app.money(L.number(volume, 0))
        end,
    })
end
