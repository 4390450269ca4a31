-- Balances and turnovers of an account. Each answer is one SQL aggregate over
-- ledmark_provodki: one index range per side of the account, no work per posting
-- in the script.
--
-- An account code may stand for a whole level: source 0 = all sources,
-- analytic "00" = the whole synthetic account, KOSGU "000" = every KOSGU code.

local L = Ledger

-- SQL condition: the side ("deb" or "kred") of a posting is the account.
function L.side_match(side, code)
    local source, synthetic, analytic, kosgu = L.parts(code)
    local terms = {string.format("%s1='%s'", side, synthetic)}
    if analytic ~= "00" then
        terms[#terms + 1] = string.format("%s2='%s'", side, analytic)
    end
    if kosgu ~= "000" then
        terms[#terms + 1] = string.format("%s3='%s'", side, kosgu)
    end
    if source ~= "0" then
        terms[#terms + 1] = string.format("%s0='%s'", side, source)
    end
    return table.concat(terms, " and ")
end

-- The analytic codes of an argument as quoted texts: "12,15" restricts to
-- both codes (a filter of several codes), "12" to one; the columns deb_sb1...
-- hold text, so each code is compared as text.
local function analytic_codes(value)
    local text = L.text(value)
    local codes = {}
    if text == "" then
        return codes
    end
    if not text:find(",", 1, true) then
        codes[1] = L.sql_text(text)
        return codes
    end
    for item in (text .. ","):gmatch("([^,]*),") do
        local code = L.text(item)
        if code ~= "" then
            codes[#codes + 1] = L.sql_text(code)
        end
    end
    return codes
end

-- The condition of a side on analytic value k ("" for any).
local function value_condition(side, k, value)
    local codes = analytic_codes(value)
    if #codes == 1 then
        return string.format(" and %s_sb%d=%s", side, k, codes[1])
    elseif #codes > 1 then
        return string.format(" and %s_sb%d in (%s)", side, k, table.concat(codes, ","))
    end
    return ""
end

-- The filters of a balance or turnover call, checked, as SQL conditions per
-- side around the first analytic value's: {head, tail} per side, the same for
-- every first value. Raises an error (the call fails and its caller reads no
-- figures) on bad input.
local function filter_parts(call, account, v2, v3, branches, kbk, document)
    local code = L.account_code(account)
    if not code then
        error(call .. ": неверный счет \"" .. L.text(account) .. "\"")
    end
    local fils = L.integer_list(branches)
    -- "null" stands for the postings without a KBK.
    local no_kbk = L.text(kbk):lower() == "null"
    local kbks = no_kbk and "" or L.integer_list(kbk)
    local skip = L.text(document)
    if not fils then
        error(call .. ": неверный список филиалов \"" .. L.text(branches) .. "\"")
    end
    if fils == "-2" then
        fils = ""
    end
    if not kbks then
        error(call .. ": неверный список КБК \"" .. L.text(kbk) .. "\"")
    end
    if skip ~= "" and not L.integer(skip) then
        error(call .. ": неверный номер документа \"" .. skip .. "\"")
    end
    local common = ""
    if fils ~= "" then
        common = common .. " and fil_id in (" .. fils .. ")"
    end
    if skip ~= "" then
        common = common .. " and id<>" .. L.integer(skip)
    end
    local parts = {}
    for _, side in ipairs({"deb", "kred"}) do
        local tail = value_condition(side, 2, v2) .. value_condition(side, 3, v3)
        if no_kbk then
            tail = tail .. string.format(" and kbk_%s is null", side)
        elseif kbks ~= "" then
            tail = tail .. string.format(" and kbk_%s in (%s)", side, kbks)
        end
        parts[side] = {head = L.side_match(side, code) .. common, tail = tail}
    end
    return parts
end

-- The conditions per side with the first analytic value `v1` between its parts.
local function with_value(parts, v1)
    return {
        deb = parts.deb.head .. value_condition("deb", 1, v1) .. parts.deb.tail,
        kred = parts.kred.head .. value_condition("kred", 1, v1) .. parts.kred.tail,
    }
end

local function filters(call, account, values, branches, kbk, document)
    return with_value(filter_parts(call, account, values[2], values[3], branches, kbk, document), values[1])
end

-- What the postings give the balances and turnovers of an account: the
-- postings of ledmark_provodki whose side `side` ("deb" or "kred") is the
-- account add their sums (s) to its debit turnover ds when that side is the
-- debit, to its credit turnover ks when it is the credit, and their
-- quantities (kol) likewise to dq and kq. This is the one place that says so:
-- the balance and turnover of one account and the grouped figures of the main
-- book all read through it, so a rule changed here changes them together.
--
-- The select of one side: `columns` (each with its comma, or "") before the
-- sums, the postings of `where`, grouped by `group` when given; the sums are
-- named in the first select of a union only (`named`).
function L.figure_side(side, columns, where, group, quantities, named)
    local debit = side == "deb"
    local sum, zero = "sum(s)", "0"
    local parts = {debit and sum or zero, debit and zero or sum}
    if quantities then
        parts[3] = debit and "sum(kol)" or zero
        parts[4] = debit and zero or "sum(kol)"
    end
    if named then
        local names = {" as ds", " as ks", " as dq", " as kq"}
        for i = 1, #parts do
            parts[i] = parts[i] .. names[i]
        end
    end
    local sql = "select " .. columns .. table.concat(parts, ",") .. " from ledmark_provodki where " .. where
    if group then
        sql = sql .. " group by " .. group
    end
    return sql
end

-- Both sides, the debit's first: `shape(side, other)` answers the columns, the
-- condition and the grouping (or nil) of the account's side `side`, whose
-- correspondent is `other`.
function L.figure_sides(shape, quantities)
    local selects = {}
    for i, side in ipairs({"deb", "kred"}) do
        local columns, where, group = shape(side, side == "deb" and "kred" or "deb")
        selects[i] = L.figure_side(side, columns, where, group, quantities, i == 1)
    end
    return table.concat(selects, " union all ")
end

-- Debit and credit sums and quantities of the postings that match, in one query.
local function turnovers(sides, period)
    local row = L.row(
        "select coalesce(sum(ds),0) as ds,coalesce(sum(ks),0) as ks,coalesce(sum(dq),0) as dq,coalesce(sum(kq),0) as kq from ("
        .. L.figure_sides(function(side) return "", sides[side] .. period end, true) .. ") q")
    if not row then
        error("Остатки и обороты: запрос не выполнен")
    end
    return tonumber(row.ds) or 0, tonumber(row.ks) or 0, tonumber(row.dq) or 0, tonumber(row.kq) or 0
end

-- The condition of the period of a balance at the start of `date_text`.
local function balance_period(date_text)
    local date = L.date(date_text)
    if not date then
        error("GL_GetOst0: неверная дата \"" .. L.text(date_text) .. "\"")
    end
    return " and d<" .. L.sql_date(date)
end

local function balance_figures(date_text, account, v1, v2, v3, branches, kbk, document)
    local period = balance_period(date_text)
    local sides = filters("GL_GetOst0", account, {v1, v2, v3}, branches, kbk, document)
    return turnovers(sides, period)
end

-- "debit@credit@debit quantity@credit quantity" of the turnovers: the sum of
-- the balance stands on its own side (a debit balance has credit 0 and the
-- other way round), and the quantity likewise.
local function balance_answer(ds, ks, dq, kq)
    local sum, count = ds - ks, dq - kq
    return table.concat({
        L.money(sum > 0 and sum or 0), L.money(sum < 0 and -sum or 0),
        L.quantity(count > 0 and count or 0), L.quantity(count < 0 and -count or 0),
    }, "@")
end

-- Balance of the account at the start of `date` (dd.mm.yyyy), for the given
-- analytic values, branch list, KBK list, leaving out the postings of document
-- `document`, as balance_answer writes it.
function GL_GetOst0(date_text, account, v1, v2, v3, branches, kbk, document)
    return balance_answer(balance_figures(date_text, account, v1, v2, v3, branches, kbk, document))
end

-- GL_GetOst0 of each first analytic value of the list `values1`, the other
-- arguments shared (a document's lines on one account): the answers in the
-- values' order, each read by the statement GL_GetOst0 sends for its value;
-- the filters are checked and made once for all of them.
function GL_GetOst0Each(date_text, account, values1, v2, v3, branches, kbk, document)
    local period = balance_period(date_text)
    local parts = filter_parts("GL_GetOst0", account, v2, v3, branches, kbk, document)
    local answers = {}
    for i, v1 in ipairs(values1) do
        answers[i] = balance_answer(turnovers(with_value(parts, v1), period))
    end
    return answers
end

-- The balance as one number: debit minus credit.
function GL_GetOst(date_text, account, v1, v2, v3, branches, kbk, document)
    local ds, ks = balance_figures(date_text, account, v1, v2, v3, branches, kbk, document)
    return L.money(ds - ks)
end

-- The condition of a turnover's period, from `from_text` to `to_text`.
local function period_condition(from_text, to_text)
    local from, to = L.date(from_text), L.date(to_text)
    if not from or not to then
        error("GL_GetOborot: неверный период \"" .. L.text(from_text) .. "\" - \"" .. L.text(to_text) .. "\"")
    end
    return string.format(" and d>=%s and d<=%s", L.sql_date(from), L.sql_date(to))
end

-- The code of the correspondent account a turnover is asked with.
local function correspondent_code(correspondent)
    local other = L.account_code(correspondent)
    if not other then
        error("GL_GetOborot: неверный корреспондирующий счет \"" .. L.text(correspondent) .. "\"")
    end
    return other
end

-- Each side's condition narrowed to the postings against account `other`.
local function against(sides, other)
    sides.deb = sides.deb .. " and " .. L.side_match("kred", other)
    sides.kred = sides.kred .. " and " .. L.side_match("deb", other)
end

-- Turnovers of account A from `from` to `to` (dd.mm.yyyy, both included) for its
-- analytic values v1..v3, in correspondence with account B when one is given:
-- "debit turnover@credit turnover" of A. The KBK is a list of ids, or "null"
-- for the postings without a KBK on A's side.
function GL_GetOborot(from_text, to_text, account, v1, v2, v3, correspondent, branches, kbk, document)
    local period = period_condition(from_text, to_text)
    local sides = filters("GL_GetOborot", account, {v1, v2, v3}, branches, kbk, document)
    if L.text(correspondent) ~= "" then
        against(sides, correspondent_code(correspondent))
    end
    local ds, ks = turnovers(sides, period)
    return L.money(ds) .. "@" .. L.money(ks)
end

-- GL_GetOborot of each item of the lists taken together (the period from
-- froms[i] to tos[i], the first two analytic values values1[i] and
-- values2[i]), the account, the third value, the correspondent, branches, KBK
-- and document shared: the answers in the items' order, each read by the
-- statement GL_GetOborot sends for it and failing as it fails. A report that
-- asks many turnovers of one account (a code's turnovers of each contract and
-- month) makes one call of them: what is the same for many items (a period's
-- condition, the filters of a second value, the correspondent's condition) is
-- checked and made once.
function GL_GetOborotEach(froms, tos, account, values1, values2, v3, correspondent, branches, kbk, document)
    local periods, parts_of, answers = {}, {}, {}
    local with_correspondent, other = L.text(correspondent) ~= "", nil
    for i = 1, #froms do
        local from_text, to_text = froms[i], tos[i]
        local key = L.text(from_text) .. "\n" .. L.text(to_text)
        local period = periods[key]
        if not period then
            period = period_condition(from_text, to_text)
            periods[key] = period
        end
        local v2 = L.text(values2[i])
        local parts = parts_of[v2]
        if not parts then
            parts = filter_parts("GL_GetOborot", account, v2, v3, branches, kbk, document)
            parts_of[v2] = parts
        end
        local sides = with_value(parts, values1[i])
        if with_correspondent then
            -- Checked at the first item, after its period and filters, as
            -- GL_GetOborot checks them.
            other = other or correspondent_code(correspondent)
            against(sides, other)
        end
        local ds, ks = turnovers(sides, period)
        answers[i] = L.money(ds) .. "@" .. L.money(ks)
    end
    return answers
end

-- The grouped figures of the main book ------------------------------------
--
-- The main book of every account (and of one) reads its figures in two
-- statements instead of a call per account, month and correspondent: the
-- period's turnovers grouped by the account's side, its KBK, the month and the
-- correspondent's side, and the balances before the period grouped by the
-- account's side and KBK, each through L.figure_sides as the calls above.
-- Each answer is a list of rows, the fields joined by "@": source, synthetic
-- account, analytic code, KOSGU (of one account only), whether the group
-- carries its KOSGU code (1 or 0; every account only), KBK, month (year * 100
-- + month; 0 for a balance), the correspondent's source, synthetic account,
-- analytic code and KOSGU, the debit and the credit sum; NULL as "". A
-- synthetic account may appear in several rows of one group (a debit row and
-- a credit row): the reader adds them up.

-- The month of the posting's date as year * 100 + month, in the server's words.
local function month_key()
    if L.integer(db.driver()) == 2 then
        return "cast(extract(year from d) as integer)*100+cast(extract(month from d) as integer)"
    end
    return "year(d)*100+month(d)"
end

-- The rows of the grouped figures of `account` ("" for every account) and the
-- branch list `branches` ("" or "-2" for all) over the postings of `period`
-- (an SQL condition on d), by month and correspondent when `by_month`.
local function grouped_rows(call, account, branches, period, by_month)
    local synthetic = nil
    if L.text(account) ~= "" then
        local code = L.account_code(account)
        if not code then
            error(call .. ": неверный счет \"" .. L.text(account) .. "\"")
        end
        synthetic = code:sub(2, 4)
    end
    local common = period .. GetFilsSql(branches)
    local month = month_key()
    local sql = L.figure_sides(function(side, other)
        local columns = string.format("%s0 as a0,%s1 as a1,%s2 as a2,", side, side, side)
        local group = {side .. "0", side .. "1", side .. "2"}
        if synthetic then
            columns = columns .. side .. "3 as a3,"
            group[#group + 1] = side .. "3"
        else
            columns = columns .. string.format("max(case when %s3 is null then 0 else 1 end) as k3,", side)
        end
        columns = columns .. "kbk_" .. side .. " as kbk,"
        group[#group + 1] = "kbk_" .. side
        if by_month then
            columns = columns .. string.format("%s as ym,%s0 as c0,%s1 as c1,%s2 as c2,%s3 as c3,", month, other,
                other, other, other)
            group[#group + 1] = month
            for k = 0, 3 do
                group[#group + 1] = other .. k
            end
        end
        local where = side .. "1 is not null and " .. common
        if synthetic then
            where = where .. string.format(" and %s1='%s'", side, synthetic)
        end
        return columns, where, table.concat(group, ",")
    end)
    local rows, concat = {}, table.concat
    for row in db.rows(sql) do
        rows[#rows + 1] = concat({row.a0 or "", row.a1 or "", row.a2 or "", row.a3 or "", row.k3 or "",
            row.kbk or "", row.ym or "0", row.c0 or "", row.c1 or "", row.c2 or "", row.c3 or "",
            row.ds or "0", row.ks or "0"}, "@")
    end
    return rows
end

-- The turnovers from `from_text` to `to_text` (dd.mm.yyyy, both included) of
-- every account, or of the synthetic account of `account` with its KOSGU,
-- grouped by month and correspondent.
function GL_GetOborotGroups(from_text, to_text, account, branches)
    local period = period_condition(from_text, to_text):gsub("^ and ", "")
    return grouped_rows("GL_GetOborotGroups", account, branches, period, true)
end

-- The balances at the start of `date_text` (the postings before it) of every
-- account, or of the synthetic account of `account` with its KOSGU, grouped by
-- account and KBK.
function GL_GetOstGroups(date_text, account, branches)
    local period = balance_period(date_text):gsub("^ and ", "")
    return grouped_rows("GL_GetOstGroups", account, branches, period, false)
end
