-- The two statements the storekeeper and the inventory commission print:
-- the accumulating statement of food products received or issued in a
-- period (per product and day, with the running totals), and the
-- collation sheet of a branch (per item and responsible person the book
-- figures at the period's end, with the surpluses and shortages posted in
-- the period). Both read the postings alone.

local L = Ledger

-- The account of food products: its synthetic and analytic parts.
local FOOD = {col1 = "105", col2 = "32"}
-- The accounts an inventory's results are posted against: a surplus is
-- taken into the year's income, a shortage charged to the expense of
-- losses or to the damage owed by the person found liable.
local INVENTORY = {
    surplus = {{col1 = "401", col2 = "01", col3 = "180"}},
    shortage = {{col1 = "401", col2 = "02", col3 = "273"}, {col1 = "209", col2 = "74", col3 = "560"}},
}

-- The posting filter as the statement form builds it, or nil: only sources,
-- KBK and the responsible person's number compared as numbers and quoted
-- digits, joined by "and", "or" and brackets. Anything else is refused, as
-- the filter goes into the statement's query.
local function checked_filter(filter)
    local text = L.text(filter)
    local rest = text:gsub("deb_sb2='%d+'", " "):gsub("kbk_deb=%d+", " "):gsub("deb0='%d+'", " "):gsub("deb0=%d+", " ")
        :gsub("%f[%w_]and%f[^%w_]", " "):gsub("%f[%w_]or%f[^%w_]", " "):gsub("[%s()]", "")
    if rest ~= "" then
        return nil
    end
    -- The source is a text column: its digit is compared as a quoted text,
    -- as every server compares it (a text with a number is refused on some).
    return (text:gsub("deb0=(%d+)", "deb0='%1'"))
end

-- The filter of the debit side turned to the credit side, for what was issued.
local function credit_side(filter)
    return (filter:gsub("deb_sb2=", "kred_sb2="):gsub("kbk_deb=", "kbk_kred="):gsub("deb0=", "kred0="))
end

-- The name of a value of a reference book as a column of a query: `value`
-- is the query's column of the value, compared with the book's key as text.
-- A page's names are read with its figures rather than asked value by value.
local function book_name_column(book, value)
    return string.format("(select n.%s from %s n where concat(n.%s,'')=%s)", book.name, book.table, book.key, value)
end

-- The columns a query gives for the names of the values of `value` in a
-- reference book (`book`, none: no name), under names beginning with
-- `prefix`: an employee's three parts of his full name, any other value its
-- book's name.
local function name_columns(book, value, prefix)
    if not book then
        return string.format("'' as %s", prefix)
    end
    if book.table == "tn" then
        local parts = {}
        for _, part in ipairs({"f", "i", "o"}) do
            parts[#parts + 1] = string.format("(select t.%s from tn t where concat(t.tn,'')=%s) as %s_%s", part,
                value, prefix, part)
        end
        return table.concat(parts, ", ")
    end
    return book_name_column(book, value) .. " as " .. prefix
end

-- The name of a value in a row read with name_columns: an employee by his
-- full name (the parts he has, joined by spaces), "" for an empty value.
local function row_name(row, value, prefix)
    if value == "" then
        return ""
    end
    local whole = row[prefix]
    if whole ~= nil then
        return L.text(whole)
    end
    local parts = {}
    for _, part in ipairs({"f", "i", "o"}) do
        local text = L.text(row[prefix .. "_" .. part])
        if text ~= "" then
            parts[#parts + 1] = text
        end
    end
    return table.concat(parts, " ")
end

local function branch_condition(fils)
    if fils == "" or fils == "-2" then
        return ""
    end
    return " and fil_id in (" .. fils .. ")"
end

-- The text of a quantity, kept in `quantities` (when given) for the page's
-- further cells of the same quantity.
local function quantity_text(quantity, quantities)
    local q = quantities and quantities[quantity]
    if not q then
        q = L.quantity(quantity)
        -- not a NaN, which is no key
        if quantities and quantity == quantity then
            quantities[quantity] = q
        end
    end
    return q
end

-- An amount's cell: its text between these.
local AMOUNT_OPEN, AMOUNT_CLOSE = "<td align=right nowrap>", "&nbsp;</td>"

-- `sum_text`: the database's text of the sum, when it was read.
-- `quantities`, when given, keeps each quantity's text made for the page.
local function amount_cells(quantity, sum, bold, sum_text, quantities)
    local q = quantity_text(quantity, quantities)
    local s = L.money_text(sum, sum_text)
    if bold then
        q, s = "<b>" .. q .. "</b>", "<b>" .. s .. "</b>"
    end
    return AMOUNT_OPEN .. q .. AMOUNT_CLOSE .. AMOUNT_OPEN .. s .. AMOUNT_CLOSE
end

-- The query of the statement: per product and day the quantity and sum of
-- the food account's side ("deb" received, "kred" issued), with the
-- product's name from the book of the account's first dimension (`book`,
-- none: no name), read with the figures rather than asked product by product.
function L.food_statement_sql(side, from, to, fils, filter, book)
    local figures = string.format("select %s_sb1 as item, d, sum(kol) as kol, sum(s) as s from ledmark_provodki "
        .. "where %s1='%s' and %s2='%s' and d>=%s and d<=%s%s%s group by %s_sb1, d",
        side, side, FOOD.col1, side, FOOD.col2, L.sql_date(from), L.sql_date(to), branch_condition(fils),
        filter, side)
    local name = book and book_name_column(book, "q.item") or "''"
    return string.format("select q.item, q.d, q.kol, q.s, %s as name from (%s) q order by %s", name,
        figures, db.nulls_first("q.item,q.d"))
end

-- The page of the statement, or nil and the reason.
function L.food_statement(issued, from_text, to_text, branches, filter_text)
    local choices, why = L.report_choices(from_text, to_text, branches, "")
    if not choices then
        return nil, why
    end
    local filter = checked_filter(filter_text)
    if not filter then
        return nil, "неверный отбор проводок \"" .. L.html(filter_text) .. "\""
    end
    local side = issued and "kred" or "deb"
    if issued then
        filter = credit_side(filter)
    end
    local person = L.text(filter_text):match("deb_sb2='(%d+)'")
    -- The person's name and the signatures' names in one statement.
    local names = L.register_names(person)
    local title = issued and "Накопительная ведомость по выдаче продуктов питания"
        or "Накопительная ведомость по поступлению продуктов питания"
    local parts = {
        "<html><body><table width=100% cellpadding=0 cellspacing=0 border=0>",
        "<tr><td align=center><b>" .. title .. "</b></td></tr>",
        "<tr><td align=center>за период с " .. L.date_text(choices.from) .. " по " .. L.date_text(choices.to)
            .. "</td></tr>",
        "<tr><td align=center>" .. L.html(GetFilName0(choices.fils == "-2" and "" or choices.fils)) .. "</td></tr>",
    }
    if person then
        parts[#parts + 1] = "<tr><td align=center>Материально ответственное лицо: " .. person .. " "
            .. L.html(names.person) .. "</td></tr>"
    end
    parts[#parts + 1] = "<tr><td><br><table width=100% cellpadding=2 cellspacing=0 border=1>"
    -- The two rows of column heads come again on every sheet.
    parts[#parts + 1] = "<thead><tr bgcolor='#CCCCFF'><td align=center rowspan=2>Продукт</td>"
        .. "<td align=center rowspan=2 width=90>Дата</td><td align=center colspan=2>За день</td>"
        .. "<td align=center colspan=2>С начала периода</td></tr>"
        .. "<tr bgcolor='#CCCCFF'><td align=center width=80>Количество</td><td align=center width=100>Сумма</td>"
        .. "<td align=center width=80>Количество</td><td align=center width=100>Сумма</td></tr></thead>"
    local book = L.book(GL_Get_SB("1" .. FOOD.col1 .. FOOD.col2 .. "340", 1))
    local current, quantity, sum, total = nil, 0, 0, 0
    local function close_item()
        if current then
            parts[#parts + 1] = "<tr><td colspan=2 align=right><b>Итого по продукту:</b>&nbsp;</td>"
                .. amount_cells(quantity, sum, true) .. "<td></td><td></td></tr>"
        end
    end
    -- A month's products repeat its days and their quantities: each day's
    -- cell and each quantity's text is made once for the page.
    local days, quantities = {}, {}
    local money, money_text = L.money, L.money_text
    -- The columns of L.food_statement_sql (item, d, kol, s, name), taken from
    -- the statement's list of values with no table made per row.
    local statement = L.food_statement_sql(side, choices.from, choices.to, choices.fils, filter, book)
    for _, item_value, date, kol, sum_text, name in db.values(statement) do
        local item = L.text(item_value)
        -- The product is named on its first day; its further days stand under it.
        local named = ""
        if item ~= current then
            close_item()
            current, quantity, sum = item, 0, 0
            named = L.html(item .. " " .. L.text(name))
        end
        local q, s = tonumber(kol) or 0, tonumber(sum_text) or 0
        quantity, sum, total = quantity + q, sum + s, total + s
        local d = date or ""
        local day = days[d]
        if not day then
            day = L.html(d)
            days[d] = day
        end
        -- The row's four amount cells as amount_cells writes them, joined
        -- with the row in one piece rather than each pair apart first.
        parts[#parts + 1] = "<tr><td>&nbsp;" .. named .. "</td><td align=center>" .. day .. "</td>"
            .. AMOUNT_OPEN .. quantity_text(q, quantities) .. AMOUNT_CLOSE .. AMOUNT_OPEN .. money_text(s, sum_text)
            .. AMOUNT_CLOSE .. AMOUNT_OPEN .. quantity_text(quantity, quantities) .. AMOUNT_CLOSE .. AMOUNT_OPEN
            .. money(sum) .. AMOUNT_CLOSE .. "</tr>"
    end
    close_item()
    parts[#parts + 1] = "<tr bgcolor='#CCCCFF'><td colspan=3 align=right><b>Всего:</b>&nbsp;</td>"
        .. "<td align=right nowrap><b>" .. L.money(total) .. "</b>&nbsp;</td><td></td><td></td></tr>"
    parts[#parts + 1] = "</table></td></tr>" .. L.register_signatures(os.date("%d.%m.%Y"), names)
        .. "</table></body></html>"
    return table.concat(parts)
end

local function account_match(side, accounts)
    local terms = {}
    for _, a in ipairs(accounts) do
        terms[#terms + 1] = string.format("(%s1='%s' and %s2='%s' and %s3='%s')", side, a.col1, side, a.col2, side,
            a.col3)
    end
    return "(" .. table.concat(terms, " or ") .. ")"
end

-- The query of the collation sheet: per item and responsible person on the
-- materials account the book quantity and sum up to the period's end and
-- the surpluses and shortages posted in the period, with the names of the
-- item and the person from the books of the account's first and second
-- dimensions (`books`: {item, person}, each none: no name; see name_columns).
function L.collation_sql(from, to, branch, books)
    local fil = branch == -2 and "" or string.format(" and fil_id=%d", branch)
    local start = L.sql_date(from)
    local function period(match)
        return "case when d>=" .. start .. " and " .. match .. " then %s else 0 end"
    end
    local surplus, shortage = period(account_match("kred", INVENTORY.surplus)),
        period(account_match("deb", INVENTORY.shortage))
    local debits = string.format("select deb_sb1 as item, deb_sb2 as person, kol as k, s as v, %s as ks, %s as vs, "
        .. "0 as kn, 0 as vn from ledmark_provodki where deb1='%s' and d<=%s%s",
        surplus:format("kol"), surplus:format("s"), FOOD.col1, L.sql_date(to), fil)
    local credits = string.format("select kred_sb1, kred_sb2, -kol, -s, 0, 0, %s, %s from ledmark_provodki "
        .. "where kred1='%s' and d<=%s%s", shortage:format("kol"), shortage:format("s"), FOOD.col1, L.sql_date(to), fil)
    books = books or {}
    return "select g.*, " .. name_columns(books.item, "g.item", "item_name") .. ", "
        .. name_columns(books.person, "g.person", "person_name") .. " from (select person, item, sum(k) as k, "
        .. "sum(v) as v, sum(ks) as ks, sum(vs) as vs, sum(kn) as kn, sum(vn) as vn from (" .. debits
        .. " union all " .. credits .. ") q group by person, item) g order by " .. db.nulls_first("g.person,g.item")
end

-- The page of the collation sheet, or nil and the reason.
function L.collation_sheet(from_text, to_text, branch_value)
    local choices, why = L.report_choices(from_text, to_text, "", "")
    if not choices then
        return nil, why
    end
    local branch = L.integer(branch_value)
    if not branch or (branch < 1 and branch ~= -2) then
        return nil, "неверный филиал \"" .. L.html(branch_value) .. "\""
    end
    -- The account's row of the chart gives the books of both dimensions: read once.
    local chart = L.describe_account("1" .. FOOD.col1 .. "00000")
    local books = {item = L.book(chart and chart.sb[1] or 0), person = L.book(chart and chart.sb[2] or 0)}
    local parts = {
        "<html><body><table width=100% cellpadding=0 cellspacing=0 border=0>",
        "<tr><td align=center><b>Сличительная ведомость результатов инвентаризации материальных запасов</b></td></tr>",
        "<tr><td align=center>за период с " .. L.date_text(choices.from) .. " по " .. L.date_text(choices.to)
            .. "</td></tr>",
        "<tr><td align=center>" .. L.html(GetFilName0(branch == -2 and "" or tostring(branch))) .. "</td></tr>",
        "<tr><td><br><table width=100% cellpadding=2 cellspacing=0 border=1>",
        -- The two rows of column heads come again on every sheet.
        "<thead><tr bgcolor='#CCCCFF'><td align=center rowspan=2 width=30>№</td><td align=center rowspan=2>Наименование</td>"
            .. "<td align=center rowspan=2>Материально ответственное лицо</td>"
            .. "<td align=center colspan=2>По данным учета на " .. L.date_text(choices.to) .. "</td>"
            .. "<td align=center colspan=2>Излишки</td><td align=center colspan=2>Недостача</td></tr>",
        "<tr bgcolor='#CCCCFF'><td align=center>Количество</td><td align=center>Сумма</td>"
            .. "<td align=center>Количество</td><td align=center>Сумма</td>"
            .. "<td align=center>Количество</td><td align=center>Сумма</td></tr></thead>",
    }
    local totals, n = {v = 0, vs = 0, vn = 0}, 0
    for row in db.rows(L.collation_sql(choices.from, choices.to, branch, books)) do
        local k, v = tonumber(row.k) or 0, tonumber(row.v) or 0
        local ks, vs, kn, vn = tonumber(row.ks) or 0, tonumber(row.vs) or 0, tonumber(row.kn) or 0, tonumber(row.vn) or 0
        if k ~= 0 or v ~= 0 or vs ~= 0 or vn ~= 0 or ks ~= 0 or kn ~= 0 then
            n = n + 1
            local item, person = L.text(row.item), L.text(row.person)
            parts[#parts + 1] = "<tr><td align=right>" .. n .. "&nbsp;</td><td>&nbsp;"
                .. L.html(item .. " " .. row_name(row, item, "item_name")) .. "</td><td>&nbsp;"
                .. L.html(person .. " " .. row_name(row, person, "person_name")) .. "</td>" .. amount_cells(k, v)
                .. amount_cells(ks, vs) .. amount_cells(kn, vn) .. "</tr>"
            totals.v, totals.vs, totals.vn = totals.v + v, totals.vs + vs, totals.vn + vn
        end
    end
    local function total(sum)
        return "<td></td><td align=right nowrap><b>" .. L.money(sum) .. "</b>&nbsp;</td>"
    end
    parts[#parts + 1] = "<tr bgcolor='#CCCCFF'><td colspan=3 align=right><b>Итого:</b>&nbsp;</td>" .. total(totals.v)
        .. total(totals.vs) .. total(totals.vn) .. "</tr></table></td></tr>"
    parts[#parts + 1] = "<tr><td><br>Председатель комиссии: ____________________</td></tr>"
        .. "<tr><td>Члены комиссии: ____________________&nbsp;&nbsp;____________________</td></tr>"
        .. "<tr><td>Материально ответственные лица: ____________________</td></tr>"
    parts[#parts + 1] = L.register_signatures(os.date("%d.%m.%Y")) .. "</table></body></html>"
    return table.concat(parts)
end
