-- The time sheet of one department for a range of days: one row per
-- assignment of the department in force in the range, with its mark on each
-- day (hours, or a code of uo), the days and hours worked, the legend of the
-- codes used and the signatures. prn_GetTRV(from, to, prd) shows the page and
-- answers 1; a bad argument is an error naming it. The marks of the range are
-- read in one query.
local L = Ledger

local function date_arg(value, what)
    local date = L.date(value)
    if not date then
        error(string.format("prn_GetTRV: неверная дата %s «%s»", what, L.text(value)), 0)
    end
    return date
end

-- The days from the first to the last, as dates.
local function days_of(first, last)
    local days = {}
    local t = os.time({year = first.y, month = first.m, day = first.d, hour = 12})
    local stop = L.date_key(last)
    while true do
        local parts = os.date("*t", t)
        local date = {y = parts.year, m = parts.month, d = parts.day}
        if L.date_key(date) > stop then
            break
        end
        days[#days + 1] = date
        t = t + 86400
    end
    return days
end

function prn_GetTRV(from, to, prd)
    local first, last = date_arg(from, "начала"), date_arg(to, "окончания")
    local department = L.integer(prd)
    if not department then
        error(string.format("prn_GetTRV: неверное подразделение «%s»", L.text(prd)), 0)
    end
    local d1, d2 = L.sql_date(first), L.sql_date(last)
    local days = days_of(first, last)
    -- A mark finds its day by the date's text as the rows give it.
    local day_of_text = {}
    for n, date in ipairs(days) do
        day_of_text[L.date_text(date)] = n
    end

    -- The department's name comes with its assignments in force: a department
    -- without any gives one row of its name alone, one that is not there none.
    local name
    local rows, index = {}, {}
    for row in db.rows(string.format(
        "select spr_prd.name as prd_name,perso_tn_nip.tn,perso_tn_nip.npp,tn.f,tn.i,tn.o,ssv.name as dol from spr_prd "
        .. "left join perso_tn_nip on perso_tn_nip.prd=spr_prd.id and perso_tn_nip.d1<=%s and (perso_tn_nip.d2 is "
        .. "null or perso_tn_nip.d2>=%s) left join tn on tn.tn=perso_tn_nip.tn left join ssv on "
        .. "ssv.id=perso_tn_nip.dol where spr_prd.id=%d order by tn.f,tn.i,tn.o,perso_tn_nip.tn,perso_tn_nip.npp",
        d2, d1, department)) do
        name = name or row.prd_name or ""
        if row.tn ~= nil then
            row.marks = {}
            rows[#rows + 1] = row
            -- By personnel number, then position number: a mark finds its row
            -- without a key text made for it.
            local positions = index[row.tn]
            if not positions then
                positions = {}
                index[row.tn] = positions
            end
            positions[row.npp] = row
        end
    end
    if not name or name == "" then
        error(string.format("prn_GetTRV: нет подразделения %d", department), 0)
    end
    -- A sheet holds a few kinds of marks over many days: each kind's cell,
    -- hours and code are made once, from the mark as stored, and a day keeps
    -- its mark's kind.
    local kinds = {}
    local function kind_of(stored)
        local kind = kinds[stored]
        if not kind then
            local mark = L.text(stored)
            local value = L.number(mark)
            if value and value > 0 then
                kind = {cell = "<td align=center>" .. L.html(string.format("%g", value)) .. "</td>", hours = value}
            else
                kind = {cell = "<td align=center>" .. L.html(mark) .. "</td>", code = mark ~= "" and mark or nil}
            end
            kinds[stored] = kind
        end
        return kind
    end
    local empty = kind_of("")
    -- The marks are taken as their values, without a table made for each.
    for _, tn, npp, d, t in db.values(string.format(
        "select perso_trv.tn,perso_trv.npp,perso_trv.d,perso_trv.t from perso_trv join perso_tn_nip on "
        .. "perso_tn_nip.tn=perso_trv.tn and perso_tn_nip.npp=perso_trv.npp where perso_tn_nip.prd=%d and "
        .. "perso_trv.d>=%s and perso_trv.d<=%s", department, d1, d2)) do
        local positions = index[tn]
        local row = positions and positions[npp]
        local day = day_of_text[d]
        if not day then
            local date = L.date(d)
            day = date and day_of_text[L.date_text(date)]
        end
        if row and day then
            local stored = t or ""
            row.marks[day] = kinds[stored] or kind_of(stored)
        end
    end

    local used = {}
    -- The page is joined once from its pieces: the top, the head, a text per
    -- row and the end. A row is one text joined from its cells, each kind's
    -- cell made once for the whole sheet.
    local numbers = {}
    for n, date in ipairs(days) do
        numbers[n] = "<th>" .. date.d .. "</th>"
    end
    local page = {"<html><body>"
        .. "<p>" .. L.html(db.constant("ORG_NAME")) .. "</p>"
        .. "<h3 align=center>ТАБЕЛЬ учета использования рабочего времени</h3>"
        .. "<p align=center>" .. L.html(name) .. " за период с " .. L.date_text(first) .. " по " .. L.date_text(last) .. "</p>"
        .. "<table border=1 cellspacing=0 cellpadding=2 width=100%>",
        "<tr><th rowspan=2>№</th><th rowspan=2>Фамилия, инициалы</th><th rowspan=2>Должность</th>"
        .. "<th rowspan=2>Таб. №</th><th colspan=" .. #days .. ">Числа месяца</th><th colspan=2>Отработано</th></tr><tr>"
        .. table.concat(numbers) .. "<th>дней</th><th>часов</th></tr>"}
    local count = #days
    -- One row's pieces at a time: its numbers first, then its days, then the
    -- days and hours worked, each row written over the row before.
    local pieces = {}
    for n, row in ipairs(rows) do
        local worked, hours = 0, 0
        local marks = row.marks
        for day = 1, count do
            local kind = marks[day] or empty
            if kind.hours then
                worked = worked + 1
                hours = hours + kind.hours
            elseif kind.code then
                used[kind.code] = true
            end
            pieces[day + 1] = kind.cell
        end
        local initials, first, middle = L.text(row.f), L.text(row.i), L.text(row.o)
        if first ~= "" then initials = initials .. " " .. first:sub(1, utf8.offset(first, 2) - 1) .. "." end
        if middle ~= "" then initials = initials .. middle:sub(1, utf8.offset(middle, 2) - 1) .. "." end
        pieces[1] = string.format("<tr><td align=right>%d</td><td nowrap>%s</td><td>%s</td><td align=right>%s</td>", n,
            L.html(initials), L.html(row.dol), L.html(row.tn))
        pieces[count + 2] = string.format("<td align=right>%d</td><td align=right>%.2f</td></tr>", worked, hours)
        page[n + 2] = table.concat(pieces, "", 1, count + 2)
    end

    local codes = {}
    for code in pairs(used) do
        codes[#codes + 1] = code
    end
    table.sort(codes)
    -- The names of the codes used, in one query.
    local names = {}
    if #codes > 0 then
        local quoted = {}
        for _, code in ipairs(codes) do
            quoted[#quoted + 1] = db.str(code)
        end
        for row in db.rows("select id,name from uo where id in (" .. table.concat(quoted, ",") .. ")") do
            names[L.text(row.id)] = L.text(row.name)
        end
    end
    local legend = {}
    for _, code in ipairs(codes) do
        -- A code written in another case than its row is found as the server compares them.
        local name = names[code] or db.string("select name from uo where id=" .. db.str(code))
        legend[#legend + 1] = L.html(code) .. " — " .. L.html(name)
    end

    page[#page + 1] = "</table>"
        .. (#legend > 0 and ("<p>Условные обозначения: " .. table.concat(legend, "; ") .. "</p>") or "")
        .. "<p>Ответственное лицо _____________</p>"
        .. "<p>Руководитель подразделения _____________</p>"
        .. "<p>Работник кадровой службы _____________</p>"
        .. "</body></html>"
    app.report(table.concat(page), "Табель " .. name)
    return 1
end
