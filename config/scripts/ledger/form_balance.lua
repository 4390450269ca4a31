-- The balance (0503130, and the edition 0503230): the assets and the
-- liabilities at the period's start and at its end, per source of financing,
-- after the lines of the published form. An asset line shows the debit
-- balance of its accounts, a liability line (and the depreciation) the credit
-- balance; the "other" line of a section takes the section's accounts no line
-- names, so the two sides agree whenever the postings do.
--
-- A settlement account is not netted across its debts: each debt (per
-- source, account, analytic account and KBK, as the statement of debts reads
-- it) owed to the institution, a debit balance, stands among the assets, and
-- each debt it owes, a credit balance, among the liabilities. A settlement
-- line takes the debts of its own side of its accounts and, through `also`,
-- those of the same side of the accounts the other section names: a debit
-- balance of accepted obligations is an advance paid (line 260), one of the
-- other liability accounts a debtor (330); a credit balance of advances or of
-- accountable persons is an obligation accepted (490), one of the other
-- asset accounts a creditor (530). Under the balance stands the reference
-- of the off-balance accounts.

local L = Ledger

local balance_lines = {
    {head = "АКТИВ"},
    {head = "I. Нефинансовые активы"},
    {code = "010", name = "Основные средства (балансовая стоимость, 010100000)", accounts = {"101"}},
    {code = "020", name = "Амортизация основных средств (010400000)", accounts = {"104"}, credit = true},
    {code = "030", name = "Основные средства (остаточная стоимость, стр. 010 - стр. 020)", formula = {"010", "-020"}},
    {code = "040", name = "Нематериальные активы (балансовая стоимость, 010200000)", accounts = {"102"}},
    {code = "070", name = "Непроизведенные активы (010300000)", accounts = {"103"}},
    {code = "080", name = "Материальные запасы (010500000)", accounts = {"105"}},
    {code = "090", name = "Вложения в нефинансовые активы (010600000)", accounts = {"106"}},
    {code = "140", name = "Прочие нефинансовые активы", rest = "1"},
    {code = "150", name = "Итого по разделу I", formula = {"030", "040", "070", "080", "090", "140"}, bold = true},
    {head = "II. Финансовые активы"},
    {code = "170", name = "Денежные средства учреждения (020100000)", accounts = {"201"}},
    {code = "171", name = "в том числе: на лицевых счетах в органе казначейства (020111000)", accounts = {"20111"}},
    {code = "173", name = "в кассе учреждения (020104000)", accounts = {"20104"}},
    {code = "210", name = "Финансовые вложения (020400000)", accounts = {"204"}},
    {code = "230", name = "Расчеты по доходам (020500000)", accounts = {"205"}},
    {code = "260", name = "Расчеты по выданным авансам (020600000)", accounts = {"206"}, also = {"302"}},
    {code = "280", name = "Расчеты по кредитам, займам (ссудам) (020700000)", accounts = {"207"}},
    {code = "290", name = "Расчеты с подотчетными лицами (020800000)", accounts = {"208"}},
    {code = "310", name = "Расчеты по недостачам (020900000)", accounts = {"209"}},
    {code = "330", name = "Прочие расчеты с дебиторами (021000000)", accounts = {"210"},
     also = {"301", "303", "304"}},
    {code = "335", name = "Прочие финансовые активы", rest = "2"},
    {code = "340", name = "Итого по разделу II",
     formula = {"170", "210", "230", "260", "280", "290", "310", "330", "335"}, bold = true},
    {code = "350", name = "БАЛАНС (стр. 150 + стр. 340)", formula = {"150", "340"}, bold = true},
    {head = "ПАССИВ"},
    {head = "III. Обязательства"},
    {code = "470", name = "Расчеты с кредиторами по долговым обязательствам (030100000)", accounts = {"301"},
     credit = true},
    {code = "490", name = "Расчеты по принятым обязательствам (030200000)", accounts = {"302"}, credit = true,
     also = {"206", "208"}},
    {code = "510", name = "Расчеты по платежам в бюджеты (030300000)", accounts = {"303"}, credit = true},
    {code = "530", name = "Прочие расчеты с кредиторами (030400000)", accounts = {"304"}, credit = true,
     also = {"205", "207", "209", "210"}},
    {code = "531", name = "в том числе: расчеты по платежам из бюджета с органом казначейства (030405000)",
     accounts = {"30405"}, credit = true},
    {code = "590", name = "Прочие обязательства", rest = "3", credit = true},
    {code = "600", name = "Итого по разделу III", formula = {"470", "490", "510", "530", "590"}, bold = true},
    {head = "IV. Финансовый результат"},
    {code = "620", name = "Финансовый результат экономического субъекта (040100000)", rest = "4", credit = true},
    {code = "900", name = "БАЛАНС (стр. 600 + стр. 620)", formula = {"600", "620"}, bold = true},
}

-- The accounts of a section that no line names.
local function rest_match(class)
    local named = {}
    for _, line in ipairs(balance_lines) do
        if line.accounts and line.accounts[1]:sub(1, 1) == class then
            for _, prefix in ipairs(line.accounts) do
                named[#named + 1] = prefix
            end
        end
    end
    return function(row)
        return row.synthetic:sub(1, 1) == class and not L.figure_account_in(row, named)
    end
end

-- The part of a signed balance (a debit positive) on one side: a debit
-- balance on the debit side, a credit balance on the credit side, else 0.
local function side_part(balance, debit)
    if debit then
        return math.max(balance, 0)
    end
    return math.max(-balance, 0)
end

local function is_settlement_line(def)
    return def.accounts ~= nil and L.is_settlement(def.accounts[1]:sub(1, 3))
end

-- The balance's lines with their sums at both dates: a list of {code, name,
-- values = {start, end}, bold, head}, each sum {[column key], total}.
function L.balance_figures(rows, columns)
    local debts = L.debt_rows(rows)
    local lines, by_code = {}, {}
    for _, def in ipairs(balance_lines) do
        local line = {code = def.code, name = def.name, head = def.head, bold = def.bold}
        if def.formula then
            line.values = L.form_formula(by_code, def.formula, columns, 2)
        elseif is_settlement_line(def) then
            local prefixes = {table.unpack(def.accounts)}
            for _, prefix in ipairs(def.also or {}) do
                prefixes[#prefixes + 1] = prefix
            end
            local function match(row)
                return L.figure_account_in(row, prefixes)
            end
            local debit = not def.credit
            line.values = {
                L.figure_sums(debts, columns, match, function(row) return side_part(row.opening, debit) end),
                L.figure_sums(debts, columns, match, function(row) return side_part(row.closing, debit) end),
            }
        elseif not def.head then
            local match = def.rest and rest_match(def.rest) or function(row)
                return L.figure_account_in(row, def.accounts)
            end
            local sign = def.credit and -1 or 1
            line.values = {
                L.figure_sums(rows, columns, match, function(row) return sign * row.opening end),
                L.figure_sums(rows, columns, match, function(row) return sign * row.closing end),
            }
        end
        lines[#lines + 1] = line
        if def.code then
            by_code[def.code] = line
        end
    end
    return lines, by_code
end

-- Off-balance accounts that count the year's flows of money rather than
-- what is held: they have no line in the reference.
local flow_accounts = {["017"] = true, ["018"] = true}

-- The reference of the off-balance accounts under the balance: a line per
-- off-balance account holding something at either date, its code ten times
-- the account's number ("030" for 03), its balance a debit one.
function L.off_balance_figures(rows, columns)
    local synthetics, seen = {}, {}
    for _, row in ipairs(rows) do
        local synthetic = row.synthetic
        if synthetic:sub(1, 1) == "0" and not flow_accounts[synthetic] and not seen[synthetic] then
            seen[synthetic] = true
            synthetics[#synthetics + 1] = synthetic
        end
    end
    table.sort(synthetics)
    local lines = {}
    for _, synthetic in ipairs(synthetics) do
        local function match(row)
            return row.synthetic == synthetic
        end
        local values = {
            L.figure_sums(rows, columns, match, function(row) return row.opening end),
            L.figure_sums(rows, columns, match, function(row) return row.closing end),
        }
        if math.abs(values[1].total) >= 0.005 or math.abs(values[2].total) >= 0.005 then
            local number = tonumber(synthetic)
            lines[#lines + 1] = {
                code = string.format("%03d", number * 10),
                name = string.format("%02d %s", number, GetSchName("0" .. synthetic .. "00000")),
                values = values,
            }
        end
    end
    return lines
end

-- The caption of the first date: the start of the year, or the day.
local function start_caption(date)
    if date.d == 1 and date.m == 1 then
        return "На начало года"
    end
    return "На " .. L.date_text(date)
end

-- The page of a balance edition: `edition` {code, title, split ("source",
-- "kbk" or "total"), edition (the order it follows, or nil)}.
function L.balance_page(edition, from, to, list, branches)
    return L.form_report(from, to, list, branches, function(choice)
        local rows = L.form_figures(choice)
        local columns = L.form_columns(choice, rows, edition.split)
        local lines = L.balance_figures(rows, columns)
        local periods = {start_caption(choice.from), "На конец отчетного периода"}
        local page = L.form_heading(choice, {code = edition.code, title = edition.title, edition = edition.edition,
                across = true})
            .. L.form_lines_table(lines, periods, columns)
        local off_balance = L.off_balance_figures(rows, columns)
        if #off_balance > 0 then
            page = page .. "<h4 align=\"center\">СПРАВКА о наличии имущества и обязательств на забалансовых счетах"
                .. "</h4>" .. L.form_lines_table(off_balance, periods, columns)
        end
        return page .. L.form_signatures() .. "</body></html>"
    end)
end
