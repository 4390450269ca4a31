-- The pension contributions by age group and income band of chosen months and
-- pay sheets of the working year: for each age group a table of the bands with
-- the base, the insurance part (contributions 16 and 123), the accumulative
-- part (17 and 124) and the number of people. prn("1,3", "2", "", 1): the
-- groups empty for every group, the band -1 for every band. Shows the page and
-- answers 1; a choice that is not whole numbers is refused (0) with the reason.
local L = Ledger
local P = Payroll

local bands = {[0] = "До 280 000", [1] = "От 280 001 до 600 000", [2] = "После 600 000"}

local function group_text(group, year)
    if year <= 2004 then
        return ({"муж. 1952г и старше и жен. 1956г и старше", "муж. 1953г и старше и жен. 1966г и старше",
            "Для лиц 1967 года и моложе"})[group] or ""
    end
    return ({"Для лиц 1966г и старше", "Для лиц 1967 года и моложе"})[group] or ""
end

function prn(months_value, sheets_value, groups_value, band_value)
    local months, sheets = L.integer_list(months_value), L.integer_list(sheets_value)
    local groups, band = L.integer_list(groups_value), L.integer(band_value)
    if not months or months == "" or not sheets or sheets == "" or not groups or not band or band < -1 or band > 2 then
        return L.refuse(0, string.format("Отчет не построен: неверный выбор месяцев «%s», ведомостей «%s», "
            .. "возрастов «%s» или дохода «%s»", L.text(months_value), L.text(sheets_value), L.text(groups_value),
            L.text(band_value)))
    end
    local year = L.working_year()
    local condition = string.format("g=%d and ms in (%s) and nv in (%s) and npp in (16,17,123,124) and tp is not null",
        year, months, sheets)
    if groups ~= "" then
        condition = condition .. " and tp in (" .. groups .. ")"
    end
    if band >= 0 then
        condition = condition .. string.format(" and sov_tp=%d", band)
    end
    local rows = L.rows("select tp,sov_tp,sum(case when npp in (16,123) then s1 end) as base,"
        .. "sum(case when npp in (16,123) then s2 end) as insurance,sum(case when npp in (17,124) then s2 end) "
        .. "as accumulative,count(distinct tn) as people from paymar_per where " .. condition
        .. " group by tp,sov_tp order by tp,sov_tp")
    local names = {}
    for month in (months .. ","):gmatch("(%d+),") do
        names[#names + 1] = P.month_names[tonumber(month)] or month
    end
    local html = string.format("<p align=center>%s<br><b>Страховые взносы на обязательное пенсионное страхование "
        .. "по возрастам за %s %d г.</b></p>", L.html(db.constant("ORG_NAME")), L.html(table.concat(names, ", ")),
        year)
    if #rows == 0 then
        html = html .. "<p>За выбранные месяцы и ведомости взносов нет.</p>"
    end
    local index = 1
    while index <= #rows do
        local group = tonumber(rows[index].tp)
        html = html .. string.format("<p><b>Тип %d: %s</b></p>", group, L.html(group_text(group, year))) .. P.table
            .. "<tr><th>Доход</th><th>База</th><th>Страховая часть</th><th>Накопительная часть</th>"
            .. "<th>Человек</th></tr>"
        local base, insurance, accumulative, people = 0, 0, 0, 0
        while index <= #rows and tonumber(rows[index].tp) == group do
            local row = rows[index]
            local b, i, a, n = L.number(row.base, 0), L.number(row.insurance, 0), L.number(row.accumulative, 0),
                tonumber(row.people) or 0
            html = html .. "<tr><td>" .. L.html(bands[tonumber(row.sov_tp)] or L.text(row.sov_tp)) .. "</td>"
                .. P.money_cell(b) .. P.money_cell(i) .. P.money_cell(a)
                .. string.format("<td align=right>%d</td></tr>", n)
            base, insurance, accumulative, people = base + b, insurance + i, accumulative + a, people + n
            index = index + 1
        end
        html = html .. "<tr><td><b>Итого</b></td>" .. P.money_cell(base, true) .. P.money_cell(insurance, true)
            .. P.money_cell(accumulative, true) .. string.format("<td align=right><b>%d</b></td></tr></table>", people)
    end
    app.report(html .. P.signature(), "Отчисления по возрастам")
    return 1
end
