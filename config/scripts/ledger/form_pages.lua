-- The layout the official reporting forms share: the heading with the form
-- code, institution, period and sources, the table of a form's lines with a
-- column per source (or per source and KBK, or the total alone) and the
-- signatures.

local L = Ledger

-- An amount in a form's cell: two decimals, a negative one with its minus,
-- nothing for zero.
function L.form_money(value)
    if math.abs(value or 0) < 0.005 then
        return "-"
    end
    return L.money(value)
end

-- The heading of a form: the code box, the title, the date the form is
-- drawn up at, the institution, the period and the sources (unless
-- `no_sources`: the form's rows name their accounts).
function L.form_heading(choice, def)
    local parts = {
        L.page_start(def.across) .. L.form_code(def.code),
        "<h3 align=\"center\">" .. L.html(def.title) .. "</h3>",
    }
    if def.subtitle then
        parts[#parts + 1] = "<p align=\"center\"><b>" .. L.html(def.subtitle) .. "</b></p>"
    end
    parts[#parts + 1] = "<p align=\"center\">на " .. L.html(L.date_in_words(L.date_text(L.next_day(choice.to))))
        .. "</p>"
    local sources = {}
    for _, item in ipairs(choice.sources) do
        sources[#sources + 1] = L.html(L.form_source_text(item))
    end
    parts[#parts + 1] = "<table cellpadding=\"2\" cellspacing=\"0\" border=\"0\">"
        .. "<tr><td>Учреждение:</td><td><b>" .. L.html(GetFilName0(choice.fils)) .. "</b></td></tr>"
        .. "<tr><td>Период:</td><td>с " .. L.date_text(choice.from) .. " по " .. L.date_text(choice.to)
        .. "</td></tr>"
        .. (def.no_sources and "" or ("<tr><td>Источники финансирования:</td><td>" .. table.concat(sources, "; ")
            .. "</td></tr>"))
        .. (def.edition and ("<tr><td>Редакция формы:</td><td>" .. L.html(def.edition) .. "</td></tr>") or "")
        .. "<tr><td>Единица измерения:</td><td>руб.</td></tr></table>"
    return table.concat(parts, "\n")
end

-- The opening of a form's table: the rows of its column heads (`heads`, whole
-- <tr> rows) and the row of the column numbers 1..`columns`, the table's head
-- that comes again on every sheet its lines run on to.
function L.form_table_start(heads, columns)
    local numbers = {}
    for n = 1, columns do
        numbers[n] = "<td align=\"center\">" .. n .. "</td>"
    end
    return "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead>" .. heads
        .. "<tr>" .. table.concat(numbers) .. "</tr></thead>"
end

-- The signatures under a form: the head and the chief accountant (the
-- constants ORG_RUK and ORG_GL_BUH, read in one statement; "" for one that
-- is not there) and the line of the date.
function L.form_signatures()
    local function line(post, name)
        return "<tr><td>" .. post .. "</td><td>_______________</td><td>" .. L.html(name) .. "</td></tr>"
            .. "<tr><td></td><td align=\"center\"><font size=\"1\">(подпись)</font></td>"
            .. "<td align=\"center\"><font size=\"1\">(расшифровка подписи)</font></td></tr>"
    end
    local names = L.row("select r.val as ruk, b.val as buh from (select 1 as one) x "
        .. "left join system_const r on r.name='ORG_RUK' left join system_const b on b.name='ORG_GL_BUH'") or {}
    return "<br><table cellpadding=\"3\" cellspacing=\"0\" border=\"0\">"
        .. line("Руководитель", names.ruk or "")
        .. line("Главный бухгалтер", names.buh or "")
        .. "</table><p>\"____\" _______________ 20___ г.</p>"
end

-- A table of a form's lines takes at most this many groups of columns (a
-- source or KBK, or the total) side by side when it has more: five budget
-- codes and the total at two dates would be drawn in to 41 % of a landscape
-- sheet; two groups a part are read at the sheet's own size.
local groups_side_by_side = 3
local groups_of_a_part = 2

-- The table of a form's lines. `lines` are {code, name, values = {sums per
-- period}, head (a section heading alone), bold}; `periods` are the captions
-- of the groups of columns (the balance's two dates, or one), `columns`
-- those of L.form_columns; with columns a total column follows them. Where
-- the groups are more than fit side by side, the table is laid out in parts
-- of a group or two, one under the other, each from a new sheet and with
-- the lines' names and codes; every column keeps its number in the form.
function L.form_lines_table(lines, periods, columns)
    local groups = {}
    for _, column in ipairs(columns) do
        groups[#groups + 1] = {caption = column.caption, key = column.key}
    end
    groups[#groups + 1] = {caption = "Итого", key = "total"}
    local per = #groups
    local parts = {}
    local size = #groups > groups_side_by_side and groups_of_a_part or #groups
    for first = 1, #groups, size do
        local part = {}
        for g = first, math.min(first + size - 1, #groups) do
            part[#part + 1] = g
        end
        parts[#parts + 1] = part
    end
    local tables = {}
    for p, part in ipairs(parts) do
        -- A part after the first begins a sheet under a line that names its
        -- columns (a break asked of a table itself is not kept).
        local open = ""
        if p > 1 then
            local numbers = {}
            for period = 1, #periods do
                for _, g in ipairs(part) do
                    numbers[#numbers + 1] = tostring(2 + (period - 1) * per + g)
                end
            end
            open = "<p style=\"page-break-before: always\">Продолжение таблицы: графы 1, 2, "
                .. table.concat(numbers, ", ") .. "</p>"
        end
        open = open .. "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
        local head = {open, "<thead><tr><th rowspan=\"2\">Наименование показателя</th><th rowspan=\"2\">Код строки</th>"}
        for _, period in ipairs(periods) do
            head[#head + 1] = string.format("<th colspan=\"%d\">%s</th>", #part, L.html(period))
        end
        head[#head + 1] = "</tr><tr>"
        for _ = 1, #periods do
            for _, g in ipairs(part) do
                head[#head + 1] = "<th>" .. L.html(groups[g].caption) .. "</th>"
            end
        end
        head[#head + 1] = "</tr>"
        local number = "<tr><td align=\"center\">1</td><td align=\"center\">2</td>"
        for period = 1, #periods do
            for _, g in ipairs(part) do
                number = number .. "<td align=\"center\">" .. (2 + (period - 1) * per + g) .. "</td>"
            end
        end
        head[#head + 1] = number .. "</tr></thead>"
        local body = {table.concat(head)}
        for _, line in ipairs(lines) do
            if line.head then
                body[#body + 1] = string.format("<tr><td colspan=\"%d\" align=\"center\"><b>%s</b></td></tr>",
                    2 + #periods * #part, L.html(line.head))
            else
                local cells = {}
                for _, sums in ipairs(line.values) do
                    for _, g in ipairs(part) do
                        local text = L.form_money(sums[groups[g].key])
                        cells[#cells + 1] = "<td align=\"right\" nowrap>"
                            .. (line.bold and "<b>" .. text .. "</b>" or text) .. "</td>"
                    end
                end
                local name = L.html(line.name)
                body[#body + 1] = "<tr><td>" .. (line.bold and "<b>" .. name .. "</b>" or name)
                    .. "</td><td align=\"center\">" .. L.html(line.code or "") .. "</td>" .. table.concat(cells)
                    .. "</tr>"
            end
        end
        body[#body + 1] = "</table>"
        tables[#tables + 1] = table.concat(body, "\n")
    end
    return table.concat(tables, "\n")
end

-- Sums made of other lines' sums: `formula` lists line codes, a leading "-"
-- subtracts ("010", "-020").
function L.form_formula(by_code, formula, columns, periods)
    local values = {}
    for p = 1, periods do
        local sums = {total = 0}
        for _, column in ipairs(columns) do
            sums[column.key] = 0
        end
        for _, term in ipairs(formula) do
            local sign, code = 1, term
            if term:sub(1, 1) == "-" then
                sign, code = -1, term:sub(2)
            end
            local other = by_code[code].values[p]
            sums.total = sums.total + sign * other.total
            for _, column in ipairs(columns) do
                sums[column.key] = sums[column.key] + sign * other[column.key]
            end
        end
        values[p] = sums
    end
    return values
end
