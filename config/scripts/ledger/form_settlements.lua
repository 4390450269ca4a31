-- The settlement forms: the reference on consolidated settlements 0503125
-- (the period's turnovers of the accounts of the form's account list, by KBK)
-- and the statement of debts 0503169 (the debtors' and creditors' balances of
-- the settlement accounts at the period's start and end with the period's
-- change); and the statement of non-financial assets 0503168 (their
-- balances and movements, by analytic account when asked).

local L = Ledger

-- The accounts of the consolidated settlements when the form names none.
L.consolidated_accounts = {"030404000", "040101151", "040101180", "040101241", "040101251"}

-- Whether a figures row is of an account code, which stands for its whole
-- level where its source is 0, its analytic "00" or its KOSGU "000".
function L.figure_of_account(row, code)
    local source, synthetic, analytic, kosgu = L.parts(code)
    return row.synthetic == synthetic and (source == "0" or tostring(row.source) == source)
        and (analytic == "00" or row.analytic == analytic) and (kosgu == "000" or row.kosgu == kosgu)
end

-- The consolidated settlements of a choice over an account list ("" the
-- form's default accounts): per account and KBK with a turnover {account,
-- kbk, debit, credit}, and the totals; or nil and the reason.
function L.consolidated_figures(choice, accounts_text)
    local accounts = {}
    if L.text(accounts_text) == "" then
        accounts = L.consolidated_accounts
    else
        for item in (L.text(accounts_text) .. ","):gmatch("([^,]*),") do
            local code = L.account_code(item)
            if not code then
                return nil, "Неверный список счетов \"" .. L.text(accounts_text) .. "\""
            end
            accounts[#accounts + 1] = code
        end
    end
    local synthetics, seen = {}, {}
    for _, code in ipairs(accounts) do
        local _, synthetic = L.parts(code)
        if not seen[synthetic] then
            seen[synthetic] = true
            synthetics[#synthetics + 1] = synthetic
        end
    end
    local rows = L.form_figures(choice, {synthetic = synthetics})
    local lines, totals = {}, {debit = 0, credit = 0}
    for _, code in ipairs(accounts) do
        local by_kbk, order = {}, {}
        for _, row in ipairs(rows) do
            if L.figure_of_account(row, code) and (math.abs(row.debit) >= 0.005 or math.abs(row.credit) >= 0.005) then
                local line = by_kbk[row.kbk]
                if not line then
                    line = {account = code, kbk = row.kbk, debit = 0, credit = 0}
                    by_kbk[row.kbk] = line
                    order[#order + 1] = row.kbk
                end
                line.debit = line.debit + row.debit
                line.credit = line.credit + row.credit
                totals.debit = totals.debit + row.debit
                totals.credit = totals.credit + row.credit
            end
        end
        table.sort(order)
        if #order == 0 then
            lines[#lines + 1] = {account = code, kbk = nil, debit = 0, credit = 0}
        end
        for _, kbk in ipairs(order) do
            lines[#lines + 1] = by_kbk[kbk]
        end
    end
    return lines, totals
end

local function money(value, bold)
    local text = L.form_money(value)
    return "<td align=\"right\" nowrap>" .. (bold and "<b>" .. text .. "</b>" or text) .. "</td>"
end

local function printable(code)
    return L.printable_account(code)
end

-- The page of an edition of 0503125: `edition` {code, title, edition}.
function L.consolidated_page(edition, from, to, list, branches, accounts_text)
    return L.form_report(from, to, list, branches, function(choice)
        local lines, totals = L.consolidated_figures(choice, accounts_text)
        if not lines then
            app.warning(totals)
            return ""
        end
        local page = {
            L.form_heading(choice, {code = edition.code, title = edition.title, edition = edition.edition,
                across = true}),
            L.form_table_start("<tr><th>Номер счета бюджетного учета</th><th>Наименование счета</th>"
                .. "<th>Код по бюджетной классификации</th><th>Сумма по дебету</th><th>Сумма по кредиту</th></tr>", 5),
        }
        for _, line in ipairs(lines) do
            page[#page + 1] = "<tr><td nowrap>" .. L.html(printable(line.account)) .. "</td><td>"
                .. L.html(GetSchName(line.account)) .. "</td><td nowrap>"
                .. L.html(line.kbk and L.kbk_text(line.kbk) or "") .. "</td>" .. money(line.debit)
                .. money(line.credit) .. "</tr>"
        end
        page[#page + 1] = "<tr><td colspan=\"3\"><b>Итого</b></td>" .. money(totals.debit, true)
            .. money(totals.credit, true) .. "</tr></table>"
        page[#page + 1] = L.form_signatures() .. "</body></html>"
        return table.concat(page, "\n")
    end)
end

-- The settlement accounts of the statement of debts and of the balance.
L.settlement_synthetics = {"205", "206", "207", "208", "209", "210", "301", "302", "303", "304"}

function L.is_settlement(synthetic)
    for _, code in ipairs(L.settlement_synthetics) do
        if code == synthetic then
            return true
        end
    end
    return false
end

-- The debts among figures rows: the settlement rows summed per source,
-- synthetic and analytic account and KBK (the KOSGU of a settlement names
-- its movement, not its debt), in that order, each {source, kbk, synthetic,
-- analytic, account (KOSGU "000"), opening, closing, debit, credit} with the
-- balances signed as in the rows (a debit balance positive). Whoever owes
-- whom is read from these sums, so the statement of debts and the balance
-- place every debt alike.
function L.debt_rows(rows)
    local accounts, order = {}, {}
    for _, row in ipairs(rows) do
        if L.is_settlement(row.synthetic) then
            local key = row.source .. row.synthetic .. row.analytic .. "000|" .. row.kbk
            local item = accounts[key]
            if not item then
                item = {source = row.source, kbk = row.kbk, synthetic = row.synthetic, analytic = row.analytic,
                    account = row.source .. row.synthetic .. row.analytic .. "000", opening = 0, closing = 0,
                    debit = 0, credit = 0}
                accounts[key] = item
                order[#order + 1] = key
            end
            item.opening = item.opening + row.opening
            item.closing = item.closing + row.closing
            item.debit = item.debit + row.debit
            item.credit = item.credit + row.credit
        end
    end
    table.sort(order)
    local debts = {}
    for i, key in ipairs(order) do
        debts[i] = accounts[key]
    end
    return debts
end

-- The debts of a choice: {debtors = {...}, creditors = {...}}, each a list
-- per account (source, synthetic, analytic) and KBK that owes or is owed at
-- either date {account, kbk, opening, increase, decrease, closing}, with the
-- totals per side. A debtor's debt is a debit balance, growing by the debit;
-- a creditor's a credit balance, growing by the credit.
function L.debt_figures(choice)
    local rows = L.debt_rows(L.form_figures(choice, {synthetic = L.settlement_synthetics}))
    local debts = {debtors = {}, creditors = {}}
    local totals = {}
    for side in pairs(debts) do
        totals[side] = {opening = 0, increase = 0, decrease = 0, closing = 0}
    end
    for _, row in ipairs(rows) do
        local sides = {
            debtors = {opening = math.max(row.opening, 0), closing = math.max(row.closing, 0),
                increase = row.debit, decrease = row.credit},
            creditors = {opening = math.max(-row.opening, 0), closing = math.max(-row.closing, 0),
                increase = row.credit, decrease = row.debit},
        }
        for _, side in ipairs({"debtors", "creditors"}) do
            local figures = sides[side]
            if figures.opening >= 0.005 or figures.closing >= 0.005 then
                figures.account = row.account
                figures.kbk = row.kbk
                debts[side][#debts[side] + 1] = figures
                for field, sum in pairs(totals[side]) do
                    totals[side][field] = sum + figures[field]
                end
            end
        end
    end
    return debts, totals
end

function L.debt_page(edition, from, to, list, branches)
    return L.form_report(from, to, list, branches, function(choice)
        local debts, totals = L.debt_figures(choice)
        local page = {L.form_heading(choice, {code = edition.code, title = edition.title, edition = edition.edition,
            across = true})}
        local parts = {{side = "debtors", title = "Сведения по дебиторской задолженности", code = "010"},
            {side = "creditors", title = "Сведения по кредиторской задолженности", code = "020"}}
        for _, part in ipairs(parts) do
            page[#page + 1] = "<h4 align=\"center\">" .. part.title .. "</h4>"
            page[#page + 1] = L.form_table_start("<tr><th>Номер счета бюджетного учета</th>"
                .. "<th>Код по бюджетной классификации</th><th>Сумма задолженности на начало года</th>"
                .. "<th>Увеличение</th><th>Уменьшение</th><th>Сумма задолженности на конец отчетного периода</th></tr>",
                6)
            for _, line in ipairs(debts[part.side]) do
                page[#page + 1] = "<tr><td nowrap>" .. L.html(printable(line.account)) .. "</td><td nowrap>"
                    .. L.html(L.kbk_text(line.kbk)) .. "</td>" .. money(line.opening) .. money(line.increase)
                    .. money(line.decrease) .. money(line.closing) .. "</tr>"
            end
            local total = totals[part.side]
            page[#page + 1] = "<tr><td colspan=\"2\"><b>Итого (стр. " .. part.code .. ")</b></td>"
                .. money(total.opening, true) .. money(total.increase, true) .. money(total.decrease, true)
                .. money(total.closing, true) .. "</tr></table>"
        end
        page[#page + 1] = L.form_signatures() .. "</body></html>"
        return table.concat(page, "\n")
    end)
end

-- The lines of the statement of non-financial assets: a synthetic account
-- each; depreciation grows on the credit.
local asset_lines = {
    {code = "010", synthetic = "101", name = "Основные средства"},
    {code = "050", synthetic = "104", name = "Амортизация основных средств и нематериальных активов", credit = true},
    {code = "060", synthetic = "102", name = "Нематериальные активы"},
    {code = "070", synthetic = "103", name = "Непроизведенные активы"},
    {code = "080", synthetic = "105", name = "Материальные запасы"},
    {code = "090", synthetic = "106", name = "Вложения в нефинансовые активы"},
    {code = "100", synthetic = "107", name = "Нефинансовые активы в пути"},
}

-- The movement of the non-financial assets: per line {code, name, opening,
-- increase, decrease, closing} and with `expand` under it one line per
-- analytic account posted.
function L.asset_figures(choice, expand)
    local synthetics = {}
    for _, def in ipairs(asset_lines) do
        synthetics[#synthetics + 1] = def.synthetic
    end
    local rows = L.form_figures(choice, {synthetic = synthetics})
    local lines = {}
    for _, def in ipairs(asset_lines) do
        local sign = def.credit and -1 or 1
        local function figures(match)
            local f = {opening = 0, increase = 0, decrease = 0, closing = 0}
            for _, row in ipairs(rows) do
                if row.synthetic == def.synthetic and match(row) then
                    f.opening = f.opening + sign * row.opening
                    f.closing = f.closing + sign * row.closing
                    f.increase = f.increase + (def.credit and row.credit or row.debit)
                    f.decrease = f.decrease + (def.credit and row.debit or row.credit)
                end
            end
            return f
        end
        local line = figures(function() return true end)
        line.code, line.name, line.account, line.bold = def.code, def.name, def.synthetic, true
        lines[#lines + 1] = line
        if expand then
            local analytics, seen = {}, {}
            for _, row in ipairs(rows) do
                if row.synthetic == def.synthetic and not seen[row.analytic] then
                    seen[row.analytic] = true
                    analytics[#analytics + 1] = row.analytic
                end
            end
            table.sort(analytics)
            for _, analytic in ipairs(analytics) do
                local detail = figures(function(row) return row.analytic == analytic end)
                detail.code = ""
                detail.account = def.synthetic .. " " .. analytic
                detail.name = "в том числе " .. GetSchName("0" .. def.synthetic .. analytic .. "000")
                lines[#lines + 1] = detail
            end
        end
    end
    return lines
end

function L.asset_page(edition, from, to, list, branches, expand_text)
    return L.form_report(from, to, list, branches, function(choice)
        local lines = L.asset_figures(choice, (L.integer(expand_text) or 0) ~= 0)
        local page = {
            L.form_heading(choice, {code = edition.code, title = edition.title, edition = edition.edition,
                across = true}),
            L.form_table_start("<tr><th>Наименование показателя</th><th>Код строки</th><th>Номер счета</th>"
                .. "<th>Наличие на начало года</th><th>Поступление (увеличение)</th><th>Выбытие (уменьшение)</th>"
                .. "<th>Наличие на конец отчетного периода</th></tr>", 7),
        }
        for _, line in ipairs(lines) do
            local name = L.html(line.name)
            page[#page + 1] = "<tr><td>" .. (line.bold and "<b>" .. name .. "</b>" or name)
                .. "</td><td align=\"center\">" .. line.code .. "</td><td nowrap>" .. L.html(line.account) .. "</td>"
                .. money(line.opening, line.bold) .. money(line.increase, line.bold)
                .. money(line.decrease, line.bold) .. money(line.closing, line.bold) .. "</tr>"
        end
        page[#page + 1] = "</table>" .. L.form_signatures() .. "</body></html>"
        return table.concat(page, "\n")
    end)
end
