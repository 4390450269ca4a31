-- The account card 0504051: the postings of one account, KBK and analytic
-- value over a period, with the balance before the period, the turnovers of
-- each month and the balance after it. The card reads the postings of the
-- account's two sides, each through the side's own index.

local L = Ledger

local month_names = {"январь", "февраль", "март", "апрель", "май", "июнь", "июль", "август", "сентябрь",
    "октябрь", "ноябрь", "декабрь"}

-- The choice of the card's call: {from, to, account, kbk (checked id list),
-- code (digits), dimension, fils}, or nil and the reason.
function L.card_choice(from_text, to_text, account_text, kbk_text, code_value, dimension_value, branches_text)
    local from, to = L.date(from_text), L.date(to_text)
    if not from or not to then
        return nil, string.format("Неверный период \"%s\" - \"%s\"", L.text(from_text), L.text(to_text))
    end
    if L.date_key(from) > L.date_key(to) then
        return nil, "Начало периода позже его конца"
    end
    local account = L.account_code(account_text)
    if not account then
        return nil, "Неверный номер счета \"" .. L.text(account_text) .. "\""
    end
    local kbk = L.integer_list(kbk_text)
    if not kbk then
        return nil, "Неверный КБК \"" .. L.text(kbk_text) .. "\""
    end
    local code = math.tointeger(code_value)
    if not code or code < 0 then
        return nil, "Укажите код субконто"
    end
    local dimension = L.integer(dimension_value)
    if not dimension or dimension < 1 or dimension > 3 then
        return nil, "Укажите вид субконто"
    end
    local fils = L.integer_list(branches_text)
    if not fils then
        return nil, "Неверный список филиалов \"" .. L.text(branches_text) .. "\""
    end
    return {from = from, to = to, account = account, kbk = kbk, code = tostring(code), dimension = dimension,
        fils = fils}
end

-- The condition on one side of the postings for the card's account, KBK,
-- analytic value and branches.
local function card_side(choice, side)
    local where = L.side_match(side, choice.account)
        .. string.format(" and %s_sb%d=%s", side, choice.dimension, L.sql_text(choice.code))
    if choice.kbk ~= "" then
        where = where .. string.format(" and kbk_%s in (%s)", side, choice.kbk)
    end
    return where .. GetFilsSql(choice.fils)
end

-- The select of the card's postings of one side in the period: the date,
-- document, line, content, the other side's account and the amount, in the
-- order of dates, documents and lines.
function L.card_postings_sql(choice, side)
    local other = side == "deb" and "kred" or "deb"
    return string.format("select d,id,npp,prim,concat(coalesce(%s0,''),coalesce(%s1,''),coalesce(%s2,''),"
        .. "coalesce(%s3,'')) as other,s from ledmark_provodki where %s and d>=%s and d<=%s order by d,id,npp",
        other, other, other, other, card_side(choice, side), L.sql_date(choice.from), L.sql_date(choice.to))
end

-- A posting's date as the database gives it ("2025-03-05" or "05.03.2025")
-- as {y, m, d}.
local function posting_date(text)
    local y, m, d = text:match("^(%d%d%d%d)-(%d%d)-(%d%d)")
    if y then
        return {y = tonumber(y), m = tonumber(m), d = tonumber(d)}
    end
    return L.date(text:sub(1, 10)) or {y = 0, m = 1, d = 1}
end

-- The postings of one side in their order: the rows as read, each with its
-- date ({y, m, d, key (a date key), text}; a date met again is the same
-- table, read once) and its amount as a number beside the amount's text `s`.
local function side_postings(choice, side, dates)
    local postings = {}
    for row in db.rows(L.card_postings_sql(choice, side)) do
        local text = row.d or ""
        local date = dates[text]
        if not date then
            date = posting_date(text)
            date.key = L.date_key(date)
            date.text = L.date_text(date)
            dates[text] = date
        end
        row.date, row.amount = date, tonumber(row.s) or 0
        postings[#postings + 1] = row
    end
    return postings
end

-- Whether the debit `a` stands before the credit `b`: by date, document and
-- line, a debit before the credit of the same line.
local function debit_first(a, b)
    local x, y = a.date.key, b.date.key
    if x ~= y then
        return x < y
    end
    x, y = tonumber(a.id) or 0, tonumber(b.id) or 0
    if x ~= y then
        return x < y
    end
    x, y = tonumber(a.npp) or 0, tonumber(b.npp) or 0
    if x ~= y then
        return x < y
    end
    return a.amount > 0
end

-- The card's figures: {opening (debit less credit before the period),
-- postings (the rows of both sides in the order of dates, documents and
-- lines, each with its date and amount), credit_side (true at the position
-- of each credit among the postings), debit and credit (the period's
-- turnovers), closing}. Each side comes in that order; the two are merged.
function L.card_figures(choice)
    -- The two sides' sums before the period come in one statement.
    local function before(side)
        return string.format("(select coalesce(sum(s),0) from ledmark_provodki where %s and d<%s)",
            card_side(choice, side), L.sql_date(choice.from))
    end
    local sums = L.row("select " .. before("deb") .. " as deb, " .. before("kred") .. " as kred") or {}
    local opening = L.number(sums.deb, 0) - L.number(sums.kred, 0)
    local dates = {}
    local debits, credits = side_postings(choice, "deb", dates), side_postings(choice, "kred", dates)
    local postings, credit_side = {}, {}
    local debit, credit = 0, 0
    local i, j, n, debit_count, credit_count = 1, 1, 0, #debits, #credits
    while i <= debit_count or j <= credit_count do
        local posting
        n = n + 1
        if j > credit_count or (i <= debit_count and debit_first(debits[i], credits[j])) then
            posting, i = debits[i], i + 1
            debit = debit + posting.amount
        else
            posting, j = credits[j], j + 1
            credit = credit + posting.amount
            credit_side[n] = true
        end
        postings[n] = posting
    end
    return {opening = opening, postings = postings, credit_side = credit_side, debit = debit, credit = credit,
        closing = opening + debit - credit}
end

-- A balance in two cells: a debit balance on the left, a credit one on the right.
local function balance_cells(value)
    local debit, credit = value > 0 and value or 0, value < 0 and -value or 0
    return "<td align=\"right\" nowrap>" .. L.form_money(debit) .. "</td><td align=\"right\" nowrap>"
        .. L.form_money(credit) .. "</td>"
end

local function money_cells(debit, credit)
    return "<td align=\"right\" nowrap>" .. L.form_money(debit) .. "</td><td align=\"right\" nowrap>"
        .. L.form_money(credit) .. "</td>"
end

-- `text` kept in `made` under `key`, and given back.
local function remember(made, key, text)
    made[key] = text
    return text
end

local function printable_account(code)
    if code == "" then
        return ""
    end
    return string.format("%s %s %s %s", L.parts(code))
end

-- The page of the card.
function L.card_page(choice)
    local card = L.card_figures(choice)
    local kbks = {}
    for id in (choice.kbk .. ","):gmatch("([^,]*),") do
        if id ~= "" then
            kbks[#kbks + 1] = L.kbk_text(id)
        end
    end
    -- The account's row of the chart gives its name and the book of the
    -- analytic value: read once for both.
    local chart = L.describe_account(choice.account)
    local book = L.book(chart and chart.sb[choice.dimension] or 0)
    local value = book and L.book_name(book, choice.code) or ""
    local page = {
        L.page_start(false) .. L.form_code("0504051"),
        "<h3 align=\"center\">КАРТОЧКА УЧЕТА СРЕДСТВ И РАСЧЕТОВ</h3>",
        "<p align=\"center\">за период с " .. L.date_text(choice.from) .. " по " .. L.date_text(choice.to) .. "</p>",
        "<table cellpadding=\"2\" cellspacing=\"0\" border=\"0\">"
            .. "<tr><td>Учреждение:</td><td><b>" .. L.html(GetFilName0(choice.fils)) .. "</b></td></tr>"
            .. "<tr><td>Счет:</td><td><b>" .. L.html(printable_account(choice.account)) .. "</b> "
            .. L.html(chart and chart.name or "") .. "</td></tr>"
            .. "<tr><td>КБК:</td><td>" .. L.html(#kbks > 0 and table.concat(kbks, ", ") or "все") .. "</td></tr>"
            .. "<tr><td>Аналитика:</td><td>" .. L.html(choice.code)
            .. (value ~= "" and " " .. L.html(value) or "") .. "</td></tr>"
            .. "<tr><td>Единица измерения:</td><td>руб.</td></tr></table>",
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"
            .. "<tr><th rowspan=\"2\">Дата</th><th rowspan=\"2\">Содержание операции</th>"
            .. "<th rowspan=\"2\">Корреспондирующий счет</th><th colspan=\"2\">Сумма</th></tr>"
            .. "<tr><th>Дебет</th><th>Кредит</th></tr>",
        "<tr><td colspan=\"3\"><b>Остаток на " .. L.date_text(choice.from) .. "</b></td>"
            .. balance_cells(card.opening) .. "</tr>",
    }
    local month, month_debit, month_credit
    local function close_month()
        if month then
            page[#page + 1] = "<tr><td colspan=\"3\"><i>Обороты за " .. month_names[month.m] .. " " .. month.y
                .. "</i></td>" .. money_cells(month_debit, month_credit) .. "</tr>"
        end
    end
    -- A card lists thousands of postings over few contents and accounts:
    -- each text is made once. A posting's amount stands on its side as read
    -- (a zero as "-"), the other side shows "-".
    local contents, accounts = {}, {}
    local credit_side = card.credit_side
    for k, posting in ipairs(card.postings) do
        local date = posting.date
        local y, m = date.y, date.m
        if not month or month.y ~= y or month.m ~= m then
            close_month()
            month, month_debit, month_credit = {y = y, m = m}, 0, 0
        end
        local amount, prim, other = posting.amount, posting.prim or "", posting.other or ""
        local money = amount ~= 0 and L.money_text(amount, posting.s) or "-"
        local content = contents[prim] or remember(contents, prim, L.html(prim))
        local account = accounts[other] or remember(accounts, other, L.html(printable_account(other)))
        if credit_side[k] then
            month_credit = month_credit + amount
            page[#page + 1] = "<tr><td nowrap>" .. date.text .. "</td><td>" .. content .. "</td><td nowrap>"
                .. account .. "</td><td align=\"right\" nowrap>-</td><td align=\"right\" nowrap>" .. money
                .. "</td></tr>"
        else
            month_debit = month_debit + amount
            page[#page + 1] = "<tr><td nowrap>" .. date.text .. "</td><td>" .. content .. "</td><td nowrap>"
                .. account .. "</td><td align=\"right\" nowrap>" .. money
                .. "</td><td align=\"right\" nowrap>-</td></tr>"
        end
    end
    close_month()
    page[#page + 1] = "<tr><td colspan=\"3\"><b>Итого обороты за период</b></td>"
        .. money_cells(card.debit, card.credit) .. "</tr>"
    page[#page + 1] = "<tr><td colspan=\"3\"><b>Остаток на " .. L.date_text(choice.to) .. "</b></td>"
        .. balance_cells(card.closing) .. "</tr></table>"
    if #card.postings == 0 then
        page[#page + 1] = "<p>За период операций нет.</p>"
    end
    page[#page + 1] = L.form_signatures() .. "</body></html>"
    return table.concat(page, "\n")
end

-- The report of the card's call; a refused choice is told and shows no page.
function L.card_report(from, to, account, kbk, code, dimension, branches)
    local choice, reason = L.card_choice(from, to, account, kbk, code, dimension, branches)
    if not choice then
        app.warning(reason)
        return ""
    end
    return L.card_page(choice)
end
