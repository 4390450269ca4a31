-- The statutory main book through its report file: per account of the
-- chosen source (every source for 0), its KBK list and the branches, the
-- balance at the period's start, the period's turnovers and the balance at
-- its end, by KOSGU when asked; balance accounts first with their totals,
-- then the off-balance accounts.

local L = Ledger

-- The choice of the book's call, as the forms' figures read it, or nil and
-- the reason.
function L.main_book_choice(from_text, to_text, branches_text, kbk_text, source_value, kosgu_value)
    local source = L.integer(source_value)
    if not source or source < 0 or source > 9 then
        return nil, "Неверный источник финансирования \"" .. L.text(source_value) .. "\""
    end
    local kbk = L.integer_list(kbk_text)
    if not kbk then
        return nil, "Неверный список КБК \"" .. L.text(kbk_text) .. "\""
    end
    local list = {}
    for digit = source == 0 and 0 or source, source == 0 and 9 or source do
        list[#list + 1] = digit .. ":" .. kbk .. ":"
    end
    local choice, reason = L.form_choice(from_text, to_text, table.concat(list, ";"), branches_text)
    if not choice then
        return nil, reason
    end
    choice.source = source
    choice.kosgu = (L.integer(kosgu_value) or 0) ~= 0
    return choice
end

-- The book's rows: {account (printed), code (nine characters), name,
-- opening, debit, credit, closing, off (an off-balance account), detail (a
-- KOSGU row under its account)} in account order, rows with neither balance
-- nor turnover left out. Every account has its own row, its balances netted
-- over its KOSGU codes; with `choice.kosgu` the rows of its KOSGU codes
-- follow it, and they add to no total.
function L.main_book_rows(choice)
    local found, order = {}, {}
    local function add(row, kosgu, detail)
        local key = row.source .. row.synthetic .. row.analytic .. kosgu
        local item = found[key]
        if not item then
            item = {code = key, account = L.printable_account(key),
                off = row.synthetic < "100", detail = detail, opening = 0, debit = 0, credit = 0, closing = 0}
            found[key] = item
            order[#order + 1] = key
        end
        item.opening = item.opening + row.opening
        item.debit = item.debit + row.debit
        item.credit = item.credit + row.credit
        item.closing = item.closing + row.closing
    end
    for _, row in ipairs(L.form_figures(choice)) do
        add(row, "000", false)
        if choice.kosgu and row.kosgu ~= "000" then
            add(row, row.kosgu, true)
        end
    end
    table.sort(order, function(a, b)
        local x, y = found[a], found[b]
        if x.off ~= y.off then
            return y.off
        end
        return a < b
    end)
    local rows = {}
    for _, key in ipairs(order) do
        local item = found[key]
        local nothing = math.abs(item.opening) < 0.005 and math.abs(item.closing) < 0.005
            and math.abs(item.debit) < 0.005 and math.abs(item.credit) < 0.005
        if not nothing then
            item.name = GetSchName(item.code)
            rows[#rows + 1] = item
        end
    end
    return rows
end

local function balance_cells(value)
    return "<td align=\"right\" nowrap>" .. L.form_money(value > 0 and value or 0)
        .. "</td><td align=\"right\" nowrap>" .. L.form_money(value < 0 and -value or 0) .. "</td>"
end

local function money(value)
    return "<td align=\"right\" nowrap>" .. L.form_money(value) .. "</td>"
end

function L.main_book_page(choice)
    local rows = L.main_book_rows(choice)
    local source = choice.source == 0 and "По всем источникам"
        or L.form_source_text({source = choice.source, kbk = ""})
    local page = {
        L.page_start(true) .. L.form_code("0504072"),
        "<h3 align=\"center\">ГЛАВНАЯ КНИГА</h3>",
        "<p align=\"center\">за период с " .. L.date_text(choice.from) .. " по " .. L.date_text(choice.to) .. "</p>",
        "<table cellpadding=\"2\" cellspacing=\"0\" border=\"0\">"
            .. "<tr><td>Учреждение:</td><td><b>" .. L.html(GetFilName0(choice.fils)) .. "</b></td></tr>"
            .. "<tr><td>Источник финансирования:</td><td>" .. L.html(source) .. "</td></tr>"
            .. "<tr><td>КБК:</td><td>" .. L.html(L.main_book_kbk_text(choice)) .. "</td></tr>"
            .. "<tr><td>Единица измерения:</td><td>руб.</td></tr></table>",
        -- The two rows of column heads come again on every sheet.
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
            .. "<thead><tr><th rowspan=\"2\">Номер счета</th><th rowspan=\"2\">Наименование счета</th>"
            .. "<th colspan=\"2\">Остаток на " .. L.date_text(choice.from) .. "</th>"
            .. "<th colspan=\"2\">Обороты за период</th>"
            .. "<th colspan=\"2\">Остаток на " .. L.date_text(choice.to) .. "</th></tr>"
            .. "<tr><th>Дебет</th><th>Кредит</th><th>Дебет</th><th>Кредит</th><th>Дебет</th><th>Кредит</th></tr></thead>",
    }
    local total = {debit_opening = 0, credit_opening = 0, debit = 0, credit = 0, debit_closing = 0, credit_closing = 0}
    local totalled = false
    local function totals()
        page[#page + 1] = "<tr><td colspan=\"2\"><b>Итого по балансовым счетам</b></td>"
            .. money(total.debit_opening) .. money(total.credit_opening) .. money(total.debit) .. money(total.credit)
            .. money(total.debit_closing) .. money(total.credit_closing) .. "</tr>"
        totalled = true
    end
    for _, row in ipairs(rows) do
        if row.off and not totalled then
            totals()
            page[#page + 1] = "<tr><td colspan=\"8\" align=\"center\"><b>Забалансовые счета</b></td></tr>"
        end
        if not row.off and not row.detail then
            total.debit_opening = total.debit_opening + (row.opening > 0 and row.opening or 0)
            total.credit_opening = total.credit_opening + (row.opening < 0 and -row.opening or 0)
            total.debit = total.debit + row.debit
            total.credit = total.credit + row.credit
            total.debit_closing = total.debit_closing + (row.closing > 0 and row.closing or 0)
            total.credit_closing = total.credit_closing + (row.closing < 0 and -row.closing or 0)
        end
        local name = row.detail and "в том числе " .. L.html(row.name) or L.html(row.name)
        page[#page + 1] = "<tr><td nowrap>" .. L.html(row.account) .. "</td><td>" .. name .. "</td>"
            .. balance_cells(row.opening) .. money(row.debit) .. money(row.credit) .. balance_cells(row.closing)
            .. "</tr>"
    end
    if not totalled then
        totals()
    end
    page[#page + 1] = "</table>"
    page[#page + 1] = L.form_signatures() .. "</body></html>"
    return table.concat(page, "\n")
end

-- The KBK of the book's call as printed ("все" for none).
function L.main_book_kbk_text(choice)
    local item = choice.sources[1]
    if not item or item.kbk == "" then
        return "все"
    end
    local codes = {}
    for id in (item.kbk .. ","):gmatch("([^,]*),") do
        codes[#codes + 1] = L.kbk_text(id)
    end
    return table.concat(codes, ", ")
end

-- The report of the book's call; a refused choice is told and shows no page.
function L.main_book_report(from, to, branches, kbk, source, kosgu)
    local choice, reason = L.main_book_choice(from, to, branches, kbk, source, kosgu)
    if not choice then
        app.warning(reason)
        return ""
    end
    return L.main_book_page(choice)
end
