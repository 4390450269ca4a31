-- Workplace "Заработная плата" (ПАЙМАР): start and end of a session in this workplace.
-- Functions defined here are seen only in the context "Arm.ПАЙМАР"; every global
-- function of scripts/global.lua is seen here too.

function Load()
  app.log("Рабочее место \"Заработная плата\" открыто")
  return 1
end

function UnLoad()
  app.log("Рабочее место \"Заработная плата\" закрыто")
  return 1
end

-- Posting 5: the month's payroll handed to the ledger ----------------------------

local L = Ledger

local month_names = {"январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь",
    "октябрь", "ноябрь", "декабрь"}

-- The months of a condition as the payroll's forms write it ("and
-- (paymar_NUz.ms=1 or paymar_NUz.ms=3)"): a list of month numbers, {} for the
-- empty condition (every month), nil for any other text, which never reaches
-- SQL.
local function condition_months(text)
    text = L.text(text)
    if text == "" then
        return {}
    end
    local inner = text:match("^and%s*%((.*)%)$")
    if not inner then
        return nil
    end
    local months = {}
    for term in (inner .. " or "):gmatch("(.-)%s+or%s+") do
        local month = L.integer(term:lower():match("^%s*paymar_nuz%.ms%s*=%s*(%-?%d+)%s*$"))
        if not month or month < 1 or month > 12 then
            return nil
        end
        months[#months + 1] = month
    end
    return #months > 0 and months or nil
end

-- The branch the payroll's operations are written in: the organisation's one
-- branch; of several, the one named as the organisation (the name the status
-- bar shows), else the first.
local function payroll_branch()
    local first, named
    local organisation = L.text(db.constant("ORG_NAME"))
    for row in db.rows("select id,name from spr_fil order by id") do
        first = first or L.integer(row.id)
        if not named and organisation ~= "" and L.text(row.name) == organisation then
            named = L.integer(row.id)
        end
    end
    return named or first
end

-- What the payroll fills itself into an analytic of posting 5 that its entry
-- leaves empty, by the table of the analytic's reference book: the employee
-- (only for an entry per employee), the pay sheet, the pay code, the entry's
-- economic code.
local FILLED = {
    tn = function(entry, row) return entry.bman and tostring(row.tn) or "" end,
    nv = function(_, row) return tostring(row.nv) end,
    spr_vou = function(_, row) return tostring(row.kou) end,
    spr_ekr = function(entry) return entry.ekr end,
}

-- The table of the reference book of analytic `k` of a chart row ("" for none).
local function analytic_table(chart, k)
    local book = chart and chart.sb[k] ~= 0 and L.book(chart.sb[k])
    return book and L.text(book.table):lower() or ""
end

-- The sides of an entry: per side its account, the chart's row of it (nil for
-- an account the chart does not have: the ledger refuses it) and the values
-- of its three analytics as the entry gives them.
local function entry_sides(row)
    local sides = {}
    for side, columns in ipairs({{"d", "sb_deb", "sb_deb2", "sb_deb3"}, {"k", "sb_kred", "sb_kred2", "sb_kred3"}}) do
        local code = L.text(row[columns[1]])
        sides[side] = {code = code, chart = code ~= "" and L.posting_account(code) or nil,
            given = {L.text(row[columns[2]]), L.text(row[columns[3]]), L.text(row[columns[4]])}}
    end
    return sides
end

-- Whether an analytic of the entry is filled from the column of the accruals
-- that the table of its book names (nv or spr_vou): the figures are then
-- summed by that column too.
local function fills_from(entry, book_table)
    for _, side in ipairs(entry.sides) do
        for k = 1, 3 do
            if side.given[k] == "" and analytic_table(side.chart, k) == book_table then
                return true
            end
        end
    end
    return false
end

-- SQL condition "the entry is one of `ids`" (ids are whole numbers).
local function entry_in(ids)
    if #ids == 0 then
        return "1=0"
    end
    return "e.id in (" .. table.concat(ids, ",") .. ")"
end

-- The entries of spr_paymar_5pr (by id and in id order) and the statement
-- of their figures in the working year and the months: per entry the sum of
-- its pay codes in paymar_nuz times its percentage, per employee where the
-- entry says so, per pay sheet and per pay code where an analytic it leaves
-- empty is the sheet or the code. Its columns id, tn, nv, kou, then
-- `amount` (an expression of the group's sum as `sum(n.s)*e.pr/100` with
-- its column name); in that order when `ordered`.
local function entry_figures(year, months, amount, ordered)
    local in_months = ""
    if #months > 0 then
        local list = {}
        for _, month in ipairs(months) do
            list[#list + 1] = tostring(month)
        end
        in_months = " and n.ms in (" .. table.concat(list, ",") .. ")"
    end
    local entries, order = {}, {}
    local by_sheet, by_code = {}, {}
    for row in db.rows("select id,name,d,k,ekr,sb_deb,sb_deb2,sb_deb3,sb_kred,sb_kred2,sb_kred3,bman,poits "
        .. "from spr_paymar_5pr order by id") do
        local entry = {id = L.integer(row.id), name = L.text(row.name), d = L.text(row.d), k = L.text(row.k),
            ekr = L.text(row.ekr), sides = entry_sides(row), bman = L.integer(row.bman) == 1,
            poits = math.min(math.max(L.integer(row.poits) or 2, 0), 2)}
        entries[entry.id] = entry
        order[#order + 1] = entry
        if fills_from(entry, "nv") then
            by_sheet[#by_sheet + 1] = tostring(entry.id)
        end
        if fills_from(entry, "spr_vou") then
            by_code[#by_code + 1] = tostring(entry.id)
        end
    end
    local keys = string.format("case when e.bman=1 then n.tn else 0 end,case when %s then n.nv else 0 end,"
        .. "case when %s then n.kou else 0 end", entry_in(by_sheet), entry_in(by_code))
    local sql = string.format("select e.id as id,case when e.bman=1 then n.tn else 0 end as tn,"
        .. "case when %s then n.nv else 0 end as nv,case when %s then n.kou else 0 end as kou,%s "
        .. "from spr_paymar_5pr e join spr_paymar_5pr1 c on c.id=e.id join paymar_nuz n on n.kou=c.kou "
        .. "where n.g=%d%s group by e.id,%s", entry_in(by_sheet), entry_in(by_code), amount, year, in_months, keys)
    if ordered then
        sql = sql .. " order by e.id," .. keys
    end
    return entries, order, sql
end

-- The figures of posting 5 (entry_figures), each rounded to its entry's
-- decimals. Rows of {entry, tn, nv, kou, amount}, amounts as text.
local function figures(year, months)
    local entries, order, sql = entry_figures(year, months, L.as_text("sum(n.s)*e.pr/100") .. " as s", true)
    local rows = {}
    for row in db.rows(sql) do
        local entry = entries[L.integer(row.id)]
        local amount = app.money(L.text(row.s) == "" and "0" or row.s, entry.poits)
        if tonumber(amount) ~= 0 then
            rows[#rows + 1] = {entry = entry, tn = L.integer(row.tn), nv = L.integer(row.nv),
                kou = L.integer(row.kou), amount = amount}
        end
    end
    return rows, order
end

-- Per entry id the total of its figures as the transfer posts them (each
-- rounded to the entry's decimals, half away from zero as app.money rounds
-- an exact decimal); an entry whose figures all come to nothing has none.
-- The server sums them: the page shows no row per employee, and reading the
-- year's rows one by one to add them took the printout longer than the
-- server took to group them.
local function entry_totals(year, months)
    local places = "case when e.poits is null or e.poits>2 then 2 when e.poits<0 then 0 else e.poits end"
    local entries, order, sql = entry_figures(year, months,
        "round(sum(n.s)*e.pr/100," .. places .. ") as r", false)
    local totals = {}
    for row in db.rows("select f.id as id," .. L.as_text("sum(f.r)") .. " as s from (" .. sql
        .. ") f where f.r<>0 group by f.id") do
        local entry = entries[L.integer(row.id)]
        if entry then
            totals[entry.id] = tonumber(row.s)
        end
    end
    return totals, order
end

local SIDE_NAMES = {"дебета", "кредита"}

-- The values of the three analytics of side `side` of a row's posting: as
-- the entry gives them, else filled (FILLED) where the account keeps an
-- analytic of that book. With them the reason the posting may not be made,
-- naming the entry and the analytic: an analytic the account keeps that has
-- no value, or a given value its book does not hold.
local function analytic_values(row, side)
    local entry, facts = row.entry, row.entry.sides[side]
    local values = {}
    local where = string.format("В проводке зарплаты «%d %s» ", entry.id, entry.name)
    for k = 1, 3 do
        local value = facts.given[k]
        local kept = facts.chart and facts.chart.sb[k] ~= 0
        if kept then
            local book = L.book(facts.chart.sb[k])
            local fill = FILLED[analytic_table(facts.chart, k)]
            local what = string.format("субконто %d счета %s %s%s", k, SIDE_NAMES[side], facts.code,
                book and string.format(" (%s)", L.text(book.caption)) or "")
            if value == "" and fill then
                value = fill(entry, row)
            elseif value ~= "" and book then
                -- A given value is the same on every row of the entry: looked up once.
                facts.known = facts.known or {}
                if facts.known[k] == nil then
                    facts.known[k] = L.book_has(book, value)
                end
                if not facts.known[k] then
                    return nil, where .. what .. " указано " .. value .. ": такого нет в справочнике"
                end
            end
            if value == "" then
                return nil, where .. "не указано " .. what
            end
        end
        values[k] = value
    end
    return values
end

local function months_text(months, names)
    if L.text(names) ~= "" then
        return L.text(names)
    end
    if #months == 0 then
        return "все месяцы"
    end
    local list = {}
    for _, month in ipairs(months) do
        list[#list + 1] = month_names[month]
    end
    return table.concat(list, ", ")
end

-- The figures of chosen months as a page: per entry its accounts and amount.
local function show_figures(year, months, names)
    local totals, order = entry_totals(year, months)
    local html = {string.format("<h3>Проводка 5 (заработная плата) за %s %d г.</h3>",
        L.html(months_text(months, names)), year),
        "<table border=1 cellpadding=2 cellspacing=0><tr bgcolor=#CCCCFF><td><b>Наименование</b></td>"
        .. "<td><b>Дебет</b></td><td><b>Кредит</b></td><td><b>Сумма</b></td></tr>"}
    local any = false
    for _, entry in ipairs(order) do
        if totals[entry.id] then
            any = true
            html[#html + 1] = string.format("<tr><td>%s</td><td>%s</td><td>%s</td><td align=right>%s</td></tr>",
                L.html(entry.name), L.html(entry.d), L.html(entry.k), app.money(totals[entry.id]))
        end
    end
    if not any then
        html[#html + 1] = "<tr><td colspan=4>Начислений нет</td></tr>"
    end
    html[#html + 1] = "</table>"
    app.report(table.concat(html), "Проводка 5")
    return 1
end

-- Replaces the month's transfer in the ledger: one manual operation on the
-- date in the payroll's branch with one posting per entry (per employee where
-- the entry says so), written with the removal of the month's transfer as
-- stored and its record in paymar_prov5 as one batch. A posting refused
-- refuses the transfer and the previous one stays.
local function transfer(year, month, months, date)
    if #months ~= 1 or months[1] ~= month then
        return L.refuse(0, "Проводка 5 переносится за один месяц: " .. tostring(month))
    end
    local previous
    for row in db.rows(string.format("select id,d from paymar_prov5 where g=%d and ms=%d", year, month)) do
        previous = {id = L.integer(row.id), d = L.date(row.d)}
    end
    if previous and previous.d then
        local fault = L.closed_date_fault(previous.d)
        if fault then
            return L.refuse(0, string.format("Проводка 5 за %s %d г. уже перенесена %s: %s", month_names[month],
                year, L.date_text(previous.d), fault))
        end
    end
    local branch = payroll_branch()
    if not branch then
        return L.refuse(0, "Нет ни одного филиала (справочник филиалов пуст)")
    end
    local rows = figures(year, months)
    if #rows == 0 then
        return L.refuse(0, string.format("За %s %d г. нет начислений для проводки 5", month_names[month], year))
    end
    -- Every posting's analytics are made and checked before anything is
    -- taken or written: a refusal names the entry that is to be mended.
    local refused = "Проводка 5 не перенесена.\n"
    for _, row in ipairs(rows) do
        for side = 1, 2 do
            local values, fault = analytic_values(row, side)
            if not values then
                return L.refuse(0, refused .. fault)
            end
            row[side] = values
        end
    end
    local id = db.next_document_id()
    if id <= 0 then
        return 0
    end
    local note = string.format("Заработная плата за %s %d г.", month_names[month], year)
    local batch = {}
    local total = 0
    for npp, row in ipairs(rows) do
        local entry = row.entry
        local debit, credit = row[1], row[2]
        local posting_note = entry.ekr ~= "" and (entry.name .. ", ЭКР " .. entry.ekr) or entry.name
        local statement, reason = L.posting_statement(true, id, npp, L.date_text(date), entry.d, debit[1], debit[2],
            debit[3], entry.k, credit[1], credit[2], credit[3], row.amount, "", posting_note, "", "", branch)
        if not statement then
            return L.refuse(0, string.format("%sПроводка зарплаты «%d %s»: %s", refused, entry.id, entry.name, reason))
        end
        batch[#batch + 1] = statement
        total = total + tonumber(row.amount)
    end
    -- The postings carry the new id and are written first; then the batch
    -- holds the document counter's row, as every new document's save does
    -- before it looks for its number. Two transfers thus run their rest one
    -- after the other: each removes the month's transfer as stored when it
    -- holds the row (not the one read before), so one transfer of a month
    -- stands, and each takes the next number of its date's year, which no
    -- document saved meanwhile has taken.
    batch[#batch + 1] = db.counter_holds_row()
    local stored = string.format("select id from paymar_prov5 where g=%d and ms=%d", year, month)
    batch[#batch + 1] = "delete from ledmark_provodki where id in (" .. stored .. ")"
    batch[#batch + 1] = "delete from ledmark_oper_by_hand where id in (" .. stored .. ")"
    batch[#batch + 1] = string.format("delete from paymar_prov5 where g=%d and ms=%d", year, month)
    -- The number: one more than the highest of the year as the counter's
    -- holder reads it (PostgreSQL has no session variables: there the insert
    -- reads it itself).
    local number = string.format("coalesce((%s),0)+1", GL_HighestNumberQuery("ledmark_oper_by_hand", date.y))
    local function values(number_sql)
        return string.format("%d,%s,%s,%s,%s,%d,%d,%s", id, L.sql_date(date), number_sql, L.money(total),
            db.str(note), branch, L.integer(db.user().tn) or 0, db.today())
    end
    local insert = "insert into ledmark_oper_by_hand (id,d,number,s,prim,fil_id,m0,d0) "
    if L.integer(db.driver()) == 2 then
        batch[#batch + 1] = insert .. "select " .. values(number)
    else
        batch[#batch + 1] = "set @vornal_number=(select " .. number .. ")"
        batch[#batch + 1] = insert .. "values (" .. values("@vornal_number") .. ")"
    end
    batch[#batch + 1] = string.format("insert into paymar_prov5 (g,ms,id,d) values (%d,%d,%d,%s)", year, month, id,
        L.sql_date(date))
    return db.execute(table.concat(batch, "\n")) and 1 or 0
end

-- Prov_5(condition, names, month, date): with a date, the transfer of the
-- month's posting 5 to the ledger on that date; without, the figures of the
-- months of the condition (every month of the working year when it is empty)
-- as a page. 1 when done, 0 with the reason shown.
function Prov_5(condition, names, month, date_text)
    local months = condition_months(condition)
    if not months then
        return L.refuse(0, "Неверное условие отбора месяцев: " .. L.text(condition))
    end
    local year = L.working_year()
    if L.text(date_text) == "" then
        return show_figures(year, months, names)
    end
    local date = L.date(date_text)
    if not date then
        return L.refuse(0, "Неверная дата: " .. L.text(date_text))
    end
    if GL_Verify_Date(L.date_text(date), 1) == 0 then
        return 0
    end
    local number = L.integer(month)
    if not number or number < 1 or number > 12 then
        return L.refuse(0, "Неверный месяц проводки: " .. L.text(month))
    end
    return transfer(year, number, months, date)
end
