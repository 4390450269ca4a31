-- The monthly bank regulation report 0503126: per row of the form's table
-- (an account, its KBK) the balance at the period's start, the receipts and
-- disposals of the period and the balance at its end, all read in one pass
-- of the forms' figures.

local L = Ledger

-- The choice of the report's call: {from, to, fils, sources, rows = {{account
-- (nine characters), kbk (checked id list)}}}, or nil and the reason. The
-- table is the form's serialized grid; rows without an account are left out.
function L.bank_choice(from_text, to_text, table_text, branches_text)
    local rows, digits, synthetics, seen = {}, {}, {}, {}
    for _, cells in ipairs(L.grid_rows(table_text)) do
        local account_text, kbk_text = L.text(cells[1]), L.text(cells[2])
        if account_text ~= "" then
            local account = L.account_code(account_text)
            if not account then
                return nil, "Неверный номер счета \"" .. account_text .. "\""
            end
            local kbk = L.integer_list(kbk_text)
            if not kbk then
                return nil, "Неверный КБК \"" .. kbk_text .. "\" счета " .. account_text
            end
            rows[#rows + 1] = {account = account, kbk = kbk}
            local source, synthetic = L.parts(account)
            for digit = source == "0" and 1 or tonumber(source), source == "0" and 9 or tonumber(source) do
                if not seen[digit] then
                    seen[digit] = true
                    digits[#digits + 1] = digit .. "::"
                end
            end
            if not seen[synthetic] then
                seen[synthetic] = true
                synthetics[#synthetics + 1] = synthetic
            end
        end
    end
    if #rows == 0 then
        return nil, "Укажите счета отчета"
    end
    local choice, reason = L.form_choice(from_text, to_text, table.concat(digits, ";"), branches_text)
    if not choice then
        return nil, reason
    end
    choice.rows = rows
    choice.synthetics = synthetics
    return choice
end

-- Whether a figures row belongs to a table row's account and KBK; an account
-- code stands for its whole level where its source is 0, its analytic "00"
-- or its KOSGU "000".
local function row_takes(item, row)
    local source, synthetic, analytic, kosgu = L.parts(item.account)
    if row.synthetic ~= synthetic or (source ~= "0" and tostring(row.source) ~= source)
        or (analytic ~= "00" and row.analytic ~= analytic) or (kosgu ~= "000" and row.kosgu ~= kosgu) then
        return false
    end
    if item.kbk == "" then
        return true
    end
    for id in (item.kbk .. ","):gmatch("([^,]*),") do
        if id == row.kbk then
            return true
        end
    end
    return false
end

-- The table's figures: per row {account, kbk, opening, receipts, disposals,
-- closing} in the table's order.
function L.bank_figures(choice)
    local figures = L.form_figures(choice, {synthetic = choice.synthetics})
    local result = {}
    for _, item in ipairs(choice.rows) do
        local line = {account = item.account, kbk = item.kbk, opening = 0, receipts = 0, disposals = 0, closing = 0}
        for _, row in ipairs(figures) do
            if row_takes(item, row) then
                line.opening = line.opening + row.opening
                line.receipts = line.receipts + row.debit
                line.disposals = line.disposals + row.credit
                line.closing = line.closing + row.closing
            end
        end
        result[#result + 1] = line
    end
    return result
end

local function money(value, bold)
    local text = L.form_money(value)
    return "<td align=\"right\" nowrap>" .. (bold and "<b>" .. text .. "</b>" or text) .. "</td>"
end

function L.bank_page(choice)
    local lines = L.bank_figures(choice)
    local page = {
        L.form_heading(choice, {code = "0503126", title = "ОТЧЕТ О СОСТОЯНИИ СРЕДСТВ НА СЧЕТАХ УЧРЕЖДЕНИЯ",
            across = true, no_sources = true}),
        L.form_table_start("<tr><th>№ п/п</th><th>Номер счета</th><th>Наименование счета</th><th>КБК</th>"
            .. "<th>Остаток на начало периода</th><th>Поступило</th><th>Выбыло</th><th>Остаток на конец периода</th></tr>",
            8),
    }
    local total = {opening = 0, receipts = 0, disposals = 0, closing = 0}
    for i, line in ipairs(lines) do
        local kbks = {}
        for id in (line.kbk .. ","):gmatch("([^,]*),") do
            if id ~= "" then
                kbks[#kbks + 1] = L.kbk_text(id)
            end
        end
        page[#page + 1] = "<tr><td align=\"center\">" .. i .. "</td><td nowrap>"
            .. L.html(L.printable_account(line.account)) .. "</td><td>"
            .. L.html(GetSchName(line.account)) .. "</td><td>" .. L.html(table.concat(kbks, ", ")) .. "</td>"
            .. money(line.opening) .. money(line.receipts) .. money(line.disposals) .. money(line.closing) .. "</tr>"
        for field in pairs(total) do
            total[field] = total[field] + line[field]
        end
    end
    page[#page + 1] = "<tr><td colspan=\"4\"><b>Итого</b></td>" .. money(total.opening, true)
        .. money(total.receipts, true) .. money(total.disposals, true) .. money(total.closing, true) .. "</tr></table>"
    page[#page + 1] = L.form_signatures() .. "</body></html>"
    return table.concat(page, "\n")
end

-- The report of the form's call; a refused choice is told and shows no page.
function L.bank_report(from, to, table_text, branches)
    local choice, reason = L.bank_choice(from, to, table_text, branches)
    if not choice then
        app.warning(reason)
        return ""
    end
    return L.bank_page(choice)
end
