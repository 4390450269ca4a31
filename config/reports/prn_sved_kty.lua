-- The month's labour participation coefficients of every department: each
-- position's coefficient and the amount its share is based on, per pay sheet
-- and code, the department's funds in its heading. The shares themselves are
-- the monthly run's. Print() answers the page, printed
-- across the sheet.
local P = Payroll
local L = Ledger

function Print()
    local month = P.month_condition("k")
    return P.month_input_page({
        title = "Сведения о КТУ",
        across = true,
        sql = "select b.prd,d.name as prd_name,k.tn,concat_ws(' ',tn.f,tn.i,tn.o) as fio,p.name as dol,c.name as kat,"
            .. "k.nv,k.kou,k.kty,k.l from paymar_kty k join paymar_bux b on b.tn=k.tn and b.npp=k.npp "
            .. "join spr_prd d on d.id=b.prd left join tn on tn.tn=k.tn left join spr_paymar_dol p on p.id=b.dol "
            .. "left join spr_paymar_kat c on c.id=b.kat where " .. month .. " order by b.prd,b.kat,k.tn,k.npp,k.nv,k.kou",
        columns = {{"Таб. №", "tn"}, {"Ф.И.О.", "fio"}, {"Должность", "dol"}, {"Категория", "kat"},
            {"Ведомость", "nv"}, {"Код оплат", "kou"}, {"КТУ", "kty", 3, true}, {"Сумма", "l", 2, true}},
        heading = function(prd)
            local funds = {}
            for row in db.rows(string.format("select k.kat,c.name,k.nv," .. L.as_text("k.s") .. " as s from paymar_kty1 k "
                .. "left join spr_paymar_kat c on c.id=k.kat where %s and k.prd=%d order by k.kat,k.nv,k.kou",
                month, L.integer(prd) or 0)) do
                funds[#funds + 1] = string.format("%s, ведомость %s: %s", L.text(row.name), L.text(row.nv),
                    row.s and app.money(L.number(row.s, 0)) or "—")
            end
            if #funds == 0 then
                return nil
            end
            return "Сумма к распределению: " .. table.concat(funds, "; ")
        end,
    })
end
