-- The printed forms of the month's piece-rate and participation input: one
-- page of the working month's stored input of every department, its rows
-- under a heading per department with the department's total and the grand
-- total below. A read that fails stops the page there with the incomplete
-- mark and no totals. Every text of the database is escaped.

Payroll = Payroll or {}
local P = Payroll
local L = Ledger

local function figure(value, decimals)
    local number = L.number(value, nil)
    if number == nil or number == 0 then
        return "&nbsp;"
    end
    if decimals == 2 then
        return app.money(number)
    end
    return string.format("%." .. decimals .. "f", number)
end

P.incomplete = "<p><font color=red><b>Отчет неполный: данные прочитаны не полностью "
    .. "(см. сообщение об ошибке). Итоги не выводятся.</b></font></p>"

-- The working month of the user: year and month.
function P.working_month()
    local user = db.user()
    return L.integer(user.year) or 0, L.integer(user.month) or 0
end

-- The page of `form`: form.title, form.across (printed across the sheet),
-- form.sql (the month's rows ordered by department, with the columns prd and
-- prd_name), form.columns ({caption, field, decimals (nil for a text),
-- total}), and form.heading(prd) (a department's further heading text, read
-- from the database, may be nil). Answers the page, which the report window
-- shows.
function P.month_input_page(form)
    local year, month = P.working_month()
    local html = {L.page_start(form.across),
        string.format("<p align=center>%s<br><b>%s</b><br>за %s %d г.</p>", L.html(db.constant("ORG_NAME")),
            L.html(form.title), P.month_names[month] or tostring(month), year),
        P.table, "<tr>"}
    for _, column in ipairs(form.columns) do
        html[#html + 1] = "<th>" .. L.html(column[1]) .. "</th>"
    end
    html[#html + 1] = "</tr>"
    local width = #form.columns
    local grand, part, current = {}, nil, nil

    local function totals_row(label, sums)
        local cells = {"<tr><td colspan=" .. (form.label_span or 3) .. "><b>" .. L.html(label) .. "</b></td>"}
        for n = (form.label_span or 3) + 1, width do
            local column = form.columns[n]
            if column[4] then
                cells[#cells + 1] = "<td align=right nowrap><b>" .. figure(sums[n] or 0, column[3]) .. "</b></td>"
            else
                cells[#cells + 1] = "<td>&nbsp;</td>"
            end
        end
        return table.concat(cells) .. "</tr>"
    end

    local ok, failure = pcall(function()
        for row in db.rows(form.sql) do
            if row.prd ~= current then
                if part then
                    html[#html + 1] = totals_row("Итого по подразделению", part)
                end
                current, part = row.prd, {}
                local extra = form.heading and form.heading(row.prd) or nil
                html[#html + 1] = string.format("<tr><td colspan=%d><b>%s %s</b>%s</td></tr>", width,
                    L.html(row.prd), L.html(row.prd_name), extra and ("<br>" .. L.html(extra)) or "")
            end
            local cells = {"<tr>"}
            for n, column in ipairs(form.columns) do
                local value = row[column[2]]
                if column[3] then
                    cells[#cells + 1] = "<td align=right nowrap>" .. figure(value, column[3]) .. "</td>"
                    if column[4] then
                        local number = L.number(value, 0) or 0
                        part[n] = (part[n] or 0) + number
                        grand[n] = (grand[n] or 0) + number
                    end
                else
                    cells[#cells + 1] = "<td>" .. L.html(value) .. "</td>"
                end
            end
            html[#html + 1] = table.concat(cells) .. "</tr>"
        end
    end)
    if not ok then
        html[#html + 1] = "</table>" .. P.incomplete .. "<p>" .. L.html(failure) .. "</p></body></html>"
        return table.concat(html)
    end
    if part then
        html[#html + 1] = totals_row("Итого по подразделению", part)
        html[#html + 1] = totals_row("Всего", grand)
    else
        html[#html + 1] = "<tr><td colspan=" .. width .. ">Нет данных за месяц</td></tr>"
    end
    html[#html + 1] = "</table>" .. P.signature() .. "</body></html>"
    return table.concat(html)
end

-- The condition of the working month on a table's g and ms.
function P.month_condition(alias)
    local year, month = P.working_month()
    return string.format("%s.g=%d and %s.ms=%d", alias, year, alias, month)
end
