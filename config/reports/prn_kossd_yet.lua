-- The month's volumes of labour units of three kinds of every department
-- and pay sheet. Print() answers the page, printed
-- across the sheet.
local P = Payroll

function Print()
    return P.month_input_page({
        title = "Косвенно-сдельная оплата: УЕТ к распределению",
        across = true,
        label_span = 3,
        sql = "select k.prd,d.name as prd_name,k.nv,v.name as nv_name,k.kou,k.yet1,k.yet2,k.yet3 from "
            .. "paymar_kossdyet k join spr_prd d on d.id=k.prd left join nv v on v.id=k.nv where "
            .. P.month_condition("k") .. " order by k.prd,k.nv",
        columns = {{"Ведомость", "nv"}, {"Наименование ведомости", "nv_name"}, {"Код оплат", "kou"},
            {"Леч/хир. взрослое", "yet1", 2, true}, {"Леч/хир. детское", "yet2", 2, true},
            {"Ортопедическое", "yet3", 2, true}},
    })
end
