-- Lists of the stored documents of the working period, as the configuration's
-- grid forms show them: the row key first (the list opens the chosen row by
-- it), then the columns named for the bookkeeper, newest first.

local L = Ledger

-- A column caption as an alias of the current SQL dialect.
function L.caption(text)
    local driver = db.driver()
    if driver == 2 then
        return '"' .. text .. '"'
    elseif driver == 0 or driver == 3 then
        return "[" .. text .. "]"
    end
    return "`" .. text .. "`"
end

-- The working period as SQL date literals.
function L.period_literals()
    local user = db.user()
    return db.date(user.dpv1), db.date(user.dpv2)
end

-- The query of a list: the documents of `table_name` dated in the working
-- period; `columns` a list of {expression, caption}.
function L.period_list(table_name, columns)
    local parts = {"real_id as " .. L.caption("Код")}
    for _, column in ipairs(columns) do
        parts[#parts + 1] = column[1] .. " as " .. L.caption(column[2])
    end
    local from, to = L.period_literals()
    return string.format("select %s from %s where d>=%s and d<=%s order by d desc,real_id desc",
        table.concat(parts, ","), table_name, from, to)
end

-- Opens the chosen row (its first cell the key) in the form of document
-- `name`, with the form's mode `mode` where one form serves several kinds; a
-- row without a key (a total) opens nothing.
function L.open_listed(name, first, mode)
    local id = L.integer(first)
    if id then
        app.open_document(name, id, mode)
    end
end

-- An expression as text in the current SQL dialect, of at most `width`
-- characters when a width is given.
function L.as_text(expression, width)
    local driver = db.driver()
    local sized = width and ("(" .. math.tointeger(width) .. ")") or ""
    if driver == 2 then
        return "cast(" .. expression .. " as varchar" .. sized .. ")"
    elseif driver == 0 or driver == 3 then
        return "cast(" .. expression .. " as nvarchar" .. (width and sized or "(100)") .. ")"
    end
    return "cast(" .. expression .. " as char" .. sized .. ")"
end

-- An expression as a whole number in the current SQL dialect.
function L.as_integer(expression)
    if db.driver() == 1 or db.driver() == 4 then
        return "cast(" .. expression .. " as signed)"
    end
    return "cast(" .. expression .. " as bigint)"
end

-- A date column as text dd.mm.yyyy in the current SQL dialect.
function L.date_as_text(expression)
    local driver = db.driver()
    if driver == 2 then
        return "to_char(" .. expression .. ",'DD.MM.YYYY')"
    elseif driver == 0 or driver == 3 then
        return "convert(varchar(10)," .. expression .. ",104)"
    end
    return "date_format(" .. expression .. ",'%d.%m.%Y')"
end

-- A column whose name the dialect reserves ("do").
function L.reserved(name)
    local driver = db.driver()
    if driver == 2 then
        return '"' .. name .. '"'
    elseif driver == 0 or driver == 3 then
        return "[" .. name .. "]"
    end
    return name
end

-- The waybills of `table_name` of the working period: a waybill kept without
-- postings (id -1) is listed as such, and opens from here like any other.
function L.waybill_list(table_name)
    return L.period_list(table_name, {
        {L.as_text("number"), "Номер"}, {"d", "Дата"}, {"icn", "Основание"}, {"s", "Сумма"},
        {"case when id>0 then 'проведена' else 'без проводок' end", "Проводки"}})
end
