-- Helpers of the ledger's printed reports: texts made safe for an HTML page,
-- the source lists of the reports by sources of financing and the balances
-- they show.

local L = Ledger

local html_entities = {["&"] = "&amp;", ["<"] = "&lt;", [">"] = "&gt;", ['"'] = "&quot;"}
local find = string.find

-- A text made safe inside an HTML page. Most texts of a page (names, numbers,
-- codes) hold none of the four characters and are taken as they are, without
-- the copy gsub makes while it looks. The texts of the short strings asked
-- most recently are kept, as L.text keeps its own: a page of thousands of
-- entries repeats its dates, names and codes from line to line, and looking
-- a text over costs more than looking it up. A string with no blank at either
-- end is its own text and is not taken through L.text, whose kept texts the
-- thousands of values asked only once (document numbers) would churn.
--
-- Each call of the string library costs a page of thousands of entries more
-- than the interpreter's own steps: an absent value (a NULL column) is
-- answered before any, and a string is looked over by one anchored pattern
-- for both its ends and the four characters (two characters at least, none
-- of them the four, neither end a blank), the rest as before.
local html_texts, html_kept = {}, 0
local HTML_KEPT_AT_MOST, HTML_KEPT_LENGTH = 4096, 64
local HTML_PLAIN = '^[^\t-\r &<>"][^&<>"]*[^\t-\r &<>"]$'

function L.html(value)
    if value == nil then
        return ""
    end
    local kept = html_texts[value]
    if kept then
        return kept
    end
    local text = value
    local is_string = type(value) == "string"
    if not (is_string and find(value, HTML_PLAIN)) then
        if not is_string or L.has_outer_blank(value) then
            text = L.text(value)
        end
        if find(text, '[&<>"]') then
            text = (text:gsub('[&<>"]', html_entities))
        end
    end
    if is_string and #value <= HTML_KEPT_LENGTH then
        if html_kept >= HTML_KEPT_AT_MOST then
            html_texts, html_kept = {}, 0
        end
        html_texts[value] = text
        html_kept = html_kept + 1
    end
    return text
end

-- The sources of a report's list as the report forms pass it, one item per
-- checked source "<code>:<budget classification ids>:<further ids>", items
-- joined by ";" ("1:3,4:;2::"): a list of {source, kbk, extra}, or nil and
-- the reason when an item is not so (a code that is no number among them).
function L.checked_source_list(text)
    local list = {}
    text = L.text(text)
    if text == "" then
        return list
    end
    for item in (text .. ";"):gmatch("([^;]*);") do
        local source, codes, extra = item:match("^([^:]*):([^:]*):?(.*)$")
        local number = L.integer(source)
        local kbk = codes and L.integer_list(codes)
        local further = L.integer_list(extra or "")
        if not number or number < 0 or number > 9 or not kbk or not further then
            return nil, "Неверный список источников финансирования \"" .. text .. "\""
        end
        list[#list + 1] = {source = number, kbk = kbk, extra = further}
    end
    return list
end

-- The same list; an item that is not so stops the report with the reason.
function L.source_list(text)
    local list, reason = L.checked_source_list(text)
    if not list then
        error(reason)
    end
    return list
end

-- The condition on one side ("deb" or "kred") of the postings for a source
-- list, " and (...)"; no source gives a condition no posting meets.
function L.source_condition(side, sources)
    local parts = {}
    for _, item in ipairs(sources) do
        local part = string.format("%s0='%d'", side, item.source)
        if item.kbk ~= "" then
            part = string.format("(%s and kbk_%s in (%s))", part, side, item.kbk)
        end
        parts[#parts + 1] = part
    end
    if #parts == 0 then
        return " and (1=0)"
    end
    return " and (" .. table.concat(parts, " or ") .. ")"
end

-- Balances at `date` of the postings of the branches (a list of ids, "" all)
-- and the sources: one row per source, budget classification code and
-- account (with `analytic` also per analytic values 1-3) whose balance is not
-- zero, in that order: {source, kbk, account, sb = {1, 2, 3}, balance}.
function L.source_balances(date, sources, branches, analytic)
    local branch_condition = GetFilsSql(branches)
    local function side(name, sign)
        local values = ""
        if analytic then
            values = string.format(",%s_sb1 as sb1,%s_sb2 as sb2,%s_sb3 as sb3", name, name, name)
        end
        return string.format(
            "select %s0 as c0,%s1 as c1,%s2 as c2,%s3 as c3,kbk_%s as kbk%s,%ss as amount "
                .. "from ledmark_provodki where d<=%s and %s1 is not null%s%s",
            name, name, name, name, name, values, sign, L.sql_date(date), name, branch_condition,
            L.source_condition(name, sources))
    end
    local group = "c0,c1,c2,c3,kbk" .. (analytic and ",sb1,sb2,sb3" or "")
    local sql = "select " .. group .. ",sum(amount) as balance from (" .. side("deb", "") .. " union all "
        .. side("kred", "-") .. ") q group by " .. group .. " order by " .. db.nulls_first(group)
    local rows = {}
    for row in db.rows(sql) do
        local balance = L.number(row.balance, 0)
        if math.abs(balance) >= 0.005 then
            rows[#rows + 1] = {
                source = L.text(row.c0),
                kbk = L.text(row.kbk),
                account = L.text(row.c0) .. L.text(row.c1) .. L.text(row.c2) .. L.text(row.c3),
                sb = {L.text(row.sb1), L.text(row.sb2), L.text(row.sb3)},
                balance = balance,
            }
        end
    end
    return rows
end

local function kbk_code(id)
    if id == "" then
        return ""
    end
    return L.remembered("kbk_rasx:" .. id, function()
        return db.string("select rasx as str from spr_kbk where id=" .. L.integer(id))
    end)
end

local function analytic_text(row)
    local names = {}
    for n = 1, 3 do
        if row.sb[n] ~= "" then
            local name = GL_SB_Name(row.account, n, row.sb[n])
            names[#names + 1] = row.sb[n] .. (name ~= "" and " " .. name or "")
        end
    end
    return table.concat(names, "; ")
end

local function money_cell(value, bold)
    if value <= 0 then
        return "<td></td>"
    end
    local text = L.money(value)
    return '<td align="right">' .. (bold and "<b>" .. text .. "</b>" or text) .. "</td>"
end

local function source_name(source)
    return db.string("select name as str from spr_if where id=" .. L.integer(source))
end

-- The page of the balances by sources of financing at a date: a table per
-- source with its budget classification codes and accounts, debit and credit
-- balances and the source's totals; with `analytic` a column of analytic values.
function L.source_balances_page(date_text, list_text, branches_text, analytic)
    local date = L.date(date_text)
    if not date then
        error("Неверная дата отчета \"" .. L.text(date_text) .. "\"")
    end
    local branches = L.integer_list(branches_text)
    if not branches then
        error("Неверный список филиалов \"" .. L.text(branches_text) .. "\"")
    end
    local sources = L.source_list(list_text)
    local rows = L.source_balances(date, sources, branches, analytic)
    local title = analytic and "Остатки по источникам финансирования и аналитике" or "Остатки по источникам финансирования"
    local page = {
        "<html><body>",
        "<h3 align=\"center\">" .. title .. " на " .. L.date_text(date) .. "</h3>",
        "<p align=\"center\">" .. L.html(GetFilName0(branches)) .. "</p>",
    }
    local head = "<tr><th>КБК</th><th>Счет</th><th>Наименование счета</th>"
        .. (analytic and "<th>Аналитика</th>" or "") .. "<th>Дебет</th><th>Кредит</th></tr>"
    local columns = analytic and 4 or 3
    local current, debit, credit
    local function close_source()
        if current then
            page[#page + 1] = string.format('<tr><td colspan="%d"><b>Итого по источнику</b></td>', columns)
                .. money_cell(debit, true) .. money_cell(credit, true) .. "</tr></table>"
        end
    end
    for _, row in ipairs(rows) do
        if row.source ~= current then
            close_source()
            current, debit, credit = row.source, 0, 0
            page[#page + 1] = "<p><b>" .. L.html(row.source .. " " .. source_name(row.source)) .. "</b></p>"
            page[#page + 1] = '<table border="1" cellspacing="0" cellpadding="3" width="100%">' .. head
        end
        if row.balance > 0 then
            debit = debit + row.balance
        else
            credit = credit - row.balance
        end
        page[#page + 1] = "<tr><td>" .. L.html(kbk_code(row.kbk)) .. "</td><td>" .. L.html(row.account)
            .. "</td><td>" .. L.html(GetSchName(row.account)) .. "</td>"
            .. (analytic and "<td>" .. L.html(analytic_text(row)) .. "</td>" or "")
            .. money_cell(row.balance) .. money_cell(-row.balance) .. "</tr>"
    end
    close_source()
    if #rows == 0 then
        page[#page + 1] = "<p>Остатков нет.</p>"
    end
    page[#page + 1] = "</body></html>"
    return table.concat(page, "\n")
end

-- The select text of a list of stored documents: the columns of `table`
-- (a select list naming the row's key first) for the documents dated in the
-- user's working period, newest first.
function L.document_list(table_name, columns)
    local name = L.identifier(table_name)
    if not name then
        error("Неверное имя таблицы документов: " .. L.text(table_name))
    end
    local user = db.user()
    local from, to = L.date(user.dpv1), L.date(user.dpv2)
    local period = ""
    if from and to then
        period = string.format(" where d between %s and %s", L.sql_date(from), L.sql_date(to))
    end
    return string.format("select %s from %s%s order by d desc, real_id desc", columns, name, period)
end

-- The names of a register page, read in one statement ("" for a name that
-- is not there): `chief`, the chief accountant (constant ORG_GL_BUH),
-- `executor`, the short name of the user who prints ("Фамилия И.О."), and
-- with an employee's number `person` his full name as L.employee gives it
-- (`person`), for a page that names the employee it is about.
function L.register_names(person)
    local user = db.user()
    local tn = person and L.integer(person)
    local row = L.row(string.format("select c.val as buh, t.f, t.i, t.o%s from (select 1 as one) x "
        .. "left join system_const c on c.name='ORG_GL_BUH' left join tn t on t.tn=%d%s",
        tn and ", p.f as pf, p.i as pi, p.o as po" or "", L.integer(user.tn) or 0,
        tn and string.format(" left join tn p on p.tn=%d", tn) or "")) or {}
    local initials = ""
    for _, part in ipairs({row.i, row.o}) do
        local text = L.text(part)
        if text ~= "" then
            initials = initials .. utf8.char(utf8.codepoint(text, 1)) .. "."
        end
    end
    local full = {}
    for _, part in ipairs({row.pf, row.pi, row.po}) do
        if L.text(part) ~= "" then
            full[#full + 1] = L.text(part)
        end
    end
    return {chief = L.text(row.buh), executor = L.text(row.f) .. (initials ~= "" and " " .. initials or ""),
        person = table.concat(full, " ")}
end

-- The rows under a register page (rows of its outer table): the chief
-- accountant, the executor (the user who prints) and the date line of
-- `date` (dd.mm.yyyy); `names` those L.register_names read, when the page
-- has read them already. The date line is in the page's own type: a page of
-- many correspondents is drawn in to half its size on the sheet, and a
-- smaller type there cannot be read.
function L.register_signatures(date, names)
    local gap = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
    names = names or L.register_names()
    local chief, executor = names.chief, names.executor
    return "<tr><td height=35 valign=bottom>" .. gap .. "Главный бухгалтер:" .. gap .. gap .. gap
        .. "_________________________" .. gap .. "(Ф.И.О.)" .. gap .. L.html(chief) .. "</td></tr>"
        .. "<tr><td height=35 valign=bottom>" .. gap .. "(Исполнитель) бухгалтер:" .. gap
        .. "_________________________" .. gap .. "(Ф.И.О.)" .. gap .. L.html(executor) .. "</td></tr>"
        .. "<tr><td valign=top align=right>" .. gap .. "Дата:" .. gap .. " " .. date .. "</td></tr>"
end

-- The expense code of a KBK id as the registers print it; "без КБК" for none.
function L.kbk_text(id)
    if id == "" then
        return "без КБК"
    end
    return L.remembered("kbk_rasx:" .. id, function()
        return db.string("select rasx as str from spr_kbk where id=" .. (L.integer(id) or 0))
    end)
end
