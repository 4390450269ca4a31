-- The execution reports: 0503127 (the budget) and 0503137 (the income
-- earning activity), by KBK and KOSGU, and 0503129 (the sources of financing
-- the deficit), by KBK. Executed income is the income of the period (401 01,
-- credit less debit), with "Учитывать 304.05 как доходы" also what came from
-- the financial body (304 05 on KOSGU 000 or an income code, credit less
-- debit); executed expenses are the payments through the financial body
-- (304 05 on an expense code, credit less debit); the approved assignments of
-- expenses are the limits brought (501 05, debit less credit). The sources of
-- financing the deficit are the change of the money accounts' balances (201).

local L = Ledger

-- The parts of a KBK's expense code a report shows, in the order of the code:
-- ППП (3 characters), section/subsection (4), target item (10), kind of
-- expense (3).
local kbk_parts = {{key = "ppp", from = 1, to = 3}, {key = "section", from = 4, to = 7},
    {key = "target", from = 8, to = 17}, {key = "kind", from = 18, to = 20}}

-- The code of a figures row as the report shows it: the KBK's parts `show`
-- asks for, then the KOSGU when `ekr`; "" when it shows nothing.
function L.execution_code(kbk_id, kosgu, show, ekr)
    local code = kbk_id ~= "" and L.kbk_text(kbk_id) or ""
    local parts = {}
    for _, part in ipairs(kbk_parts) do
        if show[part.key] and #code >= part.to then
            parts[#parts + 1] = code:sub(part.from, part.to)
        end
    end
    if ekr and kosgu ~= "" then
        parts[#parts + 1] = kosgu
    end
    return table.concat(parts, " ")
end

local function is_income_kosgu(kosgu)
    return kosgu == "000" or kosgu:sub(1, 1) == "1"
end

local function is_expense_kosgu(kosgu)
    local first = kosgu:sub(1, 1)
    return first == "2" or first == "3"
end

-- Whether a KBK id is among a list's ("" takes every one).
local function kbk_in(list, id)
    if list == "" then
        return true
    end
    for item in (list .. ","):gmatch("([^,]*),") do
        if item == id then
            return true
        end
    end
    return false
end

-- The execution's lines of a choice: {income = {...}, expenses = {...}}, each
-- a list of {code, kbk, kosgu, approved, executed} in code order, and the
-- totals {income, expenses}. `options`: ekr (show the KOSGU), income_30405,
-- show = {ppp, section, target, kind}. A source's KBK list narrows its
-- expenses, its second list (column 3) its income, the first one when none.
function L.execution_figures(choice, options)
    local show = options.show or {ppp = true, section = true, target = true, kind = true}
    local wide = {}
    for _, item in ipairs(choice.sources) do
        wide[#wide + 1] = {source = item.source, kbk = "", extra = ""}
    end
    local rows = L.form_figures({from = choice.from, to = choice.to, fils = choice.fils, sources = wide},
        {synthetic = {"304", "401", "501"}, closing = true})
    local lists = {}
    for _, item in ipairs(choice.sources) do
        lists[item.source] = item
    end
    local sections = {income = {}, expenses = {}}
    local found = {income = {}, expenses = {}}
    local totals = {income = 0, expenses = 0, approved = 0}
    local function add(section, row, approved, executed)
        local code = L.execution_code(row.kbk, row.kosgu, show, options.ekr)
        local line = found[section][code]
        if not line then
            line = {code = code, kosgu = options.ekr and row.kosgu or "", approved = 0, executed = 0}
            found[section][code] = line
            sections[section][#sections[section] + 1] = line
        end
        line.approved = line.approved + approved
        line.executed = line.executed + executed
        totals[section] = totals[section] + executed
        if section == "expenses" then
            totals.approved = totals.approved + approved
        end
    end
    for _, row in ipairs(rows) do
        local item = lists[row.source]
        local income_list = item.extra ~= "" and item.extra or item.kbk
        local income = row.synthetic == "401" and row.analytic == "01"
            or (options.income_30405 and row.synthetic == "304" and row.analytic == "05" and is_income_kosgu(row.kosgu))
        if income and kbk_in(income_list, row.kbk) then
            add("income", row, 0, row.credit - row.debit)
        elseif kbk_in(item.kbk, row.kbk) and is_expense_kosgu(row.kosgu) then
            if row.synthetic == "304" and row.analytic == "05" then
                add("expenses", row, 0, row.credit - row.debit)
            elseif row.synthetic == "501" and row.analytic == "05" then
                add("expenses", row, row.debit - row.credit, 0)
            end
        end
    end
    for _, section in pairs(sections) do
        table.sort(section, function(a, b) return a.code < b.code end)
    end
    return sections, totals
end

local function money(value, bold)
    local text = value == nil and "-" or L.form_money(value)
    return "<td align=\"right\" nowrap>" .. (bold and "<b>" .. text .. "</b>" or text) .. "</td>"
end

-- The table of an execution form: its head and numbered columns, then
-- `lines` {head (a section title alone), name, code (line code), kbk (the
-- budget classification code shown), approved (nil: "-"), executed, bold}.
-- The unexecuted assignments are the approved less the executed.
function L.execution_table(lines, code_caption)
    local body = {L.form_table_start("<tr><th>Наименование показателя</th><th>Код строки</th><th>"
        .. L.html(code_caption) .. "</th><th>Утвержденные бюджетные назначения</th><th>Исполнено</th>"
        .. "<th>Неисполненные назначения</th></tr>", 6)}
    for _, line in ipairs(lines) do
        if line.head then
            body[#body + 1] = "<tr><td colspan=\"6\" align=\"center\"><b>" .. L.html(line.head) .. "</b></td></tr>"
        else
            local name = L.html(line.name)
            body[#body + 1] = "<tr><td>" .. (line.bold and "<b>" .. name .. "</b>" or name)
                .. "</td><td align=\"center\">" .. L.html(line.code or "") .. "</td><td nowrap>"
                .. L.html(line.kbk or "") .. "</td>" .. money(line.approved, line.bold)
                .. money(line.executed, line.bold)
                .. money(line.approved ~= nil and line.approved - line.executed or nil, line.bold) .. "</tr>"
        end
    end
    body[#body + 1] = "</table>"
    return table.concat(body, "\n")
end

-- The lines of 0503127 and 0503137 from the execution's figures.
function L.execution_lines(sections, totals)
    local lines = {{head = "1. Доходы"},
        {name = "Доходы - всего", code = "010", kbk = "x", approved = 0, executed = totals.income, bold = true}}
    for _, line in ipairs(sections.income) do
        lines[#lines + 1] = {name = line.kosgu ~= "" and ("Доходы по КОСГУ " .. line.kosgu) or "Доходы",
            code = "", kbk = line.code, approved = line.approved, executed = line.executed}
    end
    lines[#lines + 1] = {head = "2. Расходы"}
    lines[#lines + 1] = {name = "Расходы - всего", code = "200", kbk = "x", approved = totals.approved,
        executed = totals.expenses, bold = true}
    for _, line in ipairs(sections.expenses) do
        lines[#lines + 1] = {name = line.kosgu ~= "" and ("Расходы по КОСГУ " .. line.kosgu) or "Расходы",
            code = "", kbk = line.code, approved = line.approved, executed = line.executed}
    end
    local result = totals.income - totals.expenses
    lines[#lines + 1] = {name = "Результат исполнения (дефицит / профицит)", code = "450", kbk = "x",
        executed = result, bold = true}
    lines[#lines + 1] = {head = "3. Источники финансирования дефицита"}
    lines[#lines + 1] = {name = "Источники финансирования дефицита - всего", code = "500", kbk = "x",
        executed = -result, bold = true}
    lines[#lines + 1] = {name = "Изменение остатков средств", code = "700", kbk = "x", executed = -result}
    lines[#lines + 1] = {name = "увеличение остатков средств", code = "710", kbk = "x", executed = -totals.income}
    lines[#lines + 1] = {name = "уменьшение остатков средств", code = "720", kbk = "x", executed = totals.expenses}
    return lines
end

-- The flags of 0503127's call (command C) as options: 1 or 0 each.
function L.execution_options(ekr, income_30405, ppp, section, target, kind)
    local function on(value)
        return (L.integer(value) or 0) ~= 0
    end
    return {ekr = on(ekr), income_30405 = on(income_30405),
        show = {ppp = on(ppp), section = on(section), target = on(target), kind = on(kind)}}
end

-- The page of an edition of 0503127 or 0503137: `edition` {code, title, edition}.
function L.execution_page(edition, from, to, list, branches, ...)
    local options = L.execution_options(...)
    return L.form_report(from, to, list, branches, function(choice)
        local sections, totals = L.execution_figures(choice, options)
        return L.form_heading(choice, {code = edition.code, title = edition.title, edition = edition.edition,
                across = true})
            .. L.execution_table(L.execution_lines(sections, totals), "Код по бюджетной классификации")
            .. L.form_signatures() .. "</body></html>"
    end)
end

-- 0503129's figures: per KBK of the checked sources the receipts (debit) and
-- disposals (credit) of the money accounts (201) in the period:
-- {{kbk (shown code), increase, decrease}}, and the totals.
function L.deficit_figures(choice)
    local rows = L.form_figures(choice, {synthetic = {"201"}})
    local found, list = {}, {}
    local totals = {increase = 0, decrease = 0}
    for _, row in ipairs(rows) do
        local line = found[row.kbk]
        if not line then
            line = {kbk = L.kbk_text(row.kbk), id = row.kbk, increase = 0, decrease = 0}
            found[row.kbk] = line
            list[#list + 1] = line
        end
        line.increase = line.increase + row.debit
        line.decrease = line.decrease + row.credit
        totals.increase = totals.increase + row.debit
        totals.decrease = totals.decrease + row.credit
    end
    table.sort(list, function(a, b)
        if a.kbk ~= b.kbk then
            return a.kbk < b.kbk
        end
        return a.id < b.id
    end)
    return list, totals
end

function L.deficit_page(edition, from, to, list, branches)
    return L.form_report(from, to, list, branches, function(choice)
        local codes, totals = L.deficit_figures(choice)
        local change = totals.decrease - totals.increase
        local lines = {
            {name = "Источники финансирования дефицита бюджета - всего", code = "500", kbk = "x", executed = change,
             bold = true},
            {name = "Изменение остатков средств", code = "700", kbk = "x", executed = change, bold = true},
            {name = "увеличение остатков средств, всего", code = "710", kbk = "x", executed = -totals.increase},
        }
        for _, line in ipairs(codes) do
            lines[#lines + 1] = {name = "в том числе", code = "", kbk = line.kbk, executed = -line.increase}
        end
        lines[#lines + 1] = {name = "уменьшение остатков средств, всего", code = "720", kbk = "x",
            executed = totals.decrease}
        for _, line in ipairs(codes) do
            lines[#lines + 1] = {name = "в том числе", code = "", kbk = line.kbk, executed = line.decrease}
        end
        return L.form_heading(choice, {code = edition.code, title = edition.title, edition = edition.edition,
                across = true})
            .. L.execution_table(lines, "Код источника финансирования по бюджетной классификации")
            .. L.form_signatures() .. "</body></html>"
    end)
end
