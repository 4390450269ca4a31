-- The month's piece-rate labour units of two kinds of every department's
-- positions, per pay sheet and code. Print() answers the page, printed
-- across the sheet.
local P = Payroll

function Print()
    return P.month_input_page({
        title = "Сдельная оплата: УЕТ",
        across = true,
        sql = "select b.prd,d.name as prd_name,k.tn,concat_ws(' ',tn.f,tn.i,tn.o) as fio,p.name as dol,k.nv,k.kou,"
            .. "k.yet1,k.yet2 from paymar_sd_yet k join paymar_bux b on b.tn=k.tn and b.npp=k.npp join spr_prd d "
            .. "on d.id=b.prd left join tn on tn.tn=k.tn left join spr_paymar_dol p on p.id=b.dol where "
            .. P.month_condition("k") .. " order by b.prd,b.kat,k.tn,k.npp,k.nv,k.kou",
        columns = {{"Таб. №", "tn"}, {"Ф.И.О.", "fio"}, {"Должность", "dol"}, {"Ведомость", "nv"},
            {"Код оплат", "kou"}, {"УЕТ 1", "yet1", 2, true}, {"УЕТ 2", "yet2", 2, true}},
    })
end
