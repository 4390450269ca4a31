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

-- The select of the card's postings in the period, both sides in one
-- statement, each side read through its own index: the date, content, the
-- other side's account, the amount and `credit` (1 on the credit side, 0 on
-- the debit side), in the order of dates, documents and lines, a debit before
-- the credit of the same line. The date comes as its text ("2024-03-05"):
-- the card only prints it and tells its month, and a date column costs the
-- driver a parse of its text into parts and the layer a value made of them
-- and written out again, for each of thousands of postings, where the
-- card's dates are a few hundred texts.
function L.card_postings_sql(choice)
    local function side(name, credit)
        local other = name == "deb" and "kred" or "deb"
        return string.format("select d,id,npp,prim,concat(coalesce(%s0,''),coalesce(%s1,''),coalesce(%s2,''),"
            .. "coalesce(%s3,'')) as other,s,%d as credit from ledmark_provodki where %s and d>=%s and d<=%s",
            other, other, other, other, credit, card_side(choice, name), L.sql_date(choice.from),
            L.sql_date(choice.to))
    end
    return "select cast(d as char(10)) as d_text,prim,other,s,credit from (" .. side("deb", 0) .. " union all "
        .. side("kred", 1) .. ") t order by d,id,npp,credit"
end

-- A posting's date as the statement gives its text ("2025-03-05", or
-- "05.03.2025" in a session that writes dates so) as {y, m, d}.
local function posting_date(text)
    local y, m, d = text:match("^(%d%d%d%d)-(%d%d)-(%d%d)")
    if y then
        return {y = tonumber(y), m = tonumber(m), d = tonumber(d)}
    end
    return L.date(text:sub(1, 10)) or {y = 0, m = 1, d = 1}
end

-- The card's figures: {opening (debit less credit before the period), count
-- (the postings of both sides), the postings in the order of dates,
-- documents and lines as lists of their `count` positions: dates (each
-- {y, m, d, text}; a date met again is the same table, made once), prims
-- (the contents, nil for none), others (the other side's accounts), amounts
-- (numbers) beside the amounts' texts as read (texts), credit_side (true at
-- the position of each credit); debit and credit (the period's turnovers),
-- closing}. A card reads thousands of postings: their values are taken
-- straight from the statement's list of values, with no table per posting.
function L.card_figures(choice)
    -- The two sides' sums before the period come in one statement.
    local function before(side)
        return string.format("(select coalesce(sum(s),0) from ledmark_provodki where %s and d<%s)",
            card_side(choice, side), L.sql_date(choice.from))
    end
    local sums = L.row("select " .. before("deb") .. " as deb, " .. before("kred") .. " as kred") or {}
    local opening = L.number(sums.deb, 0) - L.number(sums.kred, 0)
    local dates, prims, others, amounts, texts, credit_side, made = {}, {}, {}, {}, {}, {}, {}
    local debit, credit, n = 0, 0, 0
    -- The columns of L.card_postings_sql: d, prim, other, s, credit.
    for _, d, prim, other, s, on_credit in db.values(L.card_postings_sql(choice)) do
        local text = d or ""
        local date = made[text]
        if not date then
            date = posting_date(text)
            date.text = L.date_text(date)
            made[text] = date
        end
        local amount = tonumber(s) or 0
        n = n + 1
        dates[n], prims[n], others[n], amounts[n], texts[n] = date, prim, other, amount, s
        if on_credit == "1" then
            credit = credit + amount
            credit_side[n] = true
        else
            debit = debit + amount
        end
    end
    return {opening = opening, count = n, dates = dates, prims = prims, others = others, amounts = amounts,
        texts = texts, credit_side = credit_side, debit = debit, credit = credit, closing = opening + debit - credit}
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

-- An account as the card prints it.
local function printable_account(code)
    if code == "" then
        return ""
    end
    return L.printable_account(code)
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
    local n = #page
    local function close_month()
        if month then
            n = n + 1
            page[n] = "<tr><td colspan=\"3\"><i>Обороты за " .. month_names[month.m] .. " " .. month.y
                .. "</i></td>" .. money_cells(month_debit, month_credit) .. "</tr>"
        end
    end
    -- A card lists thousands of postings over few dates, contents and
    -- accounts: each text is made once, and a line that follows one of the
    -- same date, content, account and side takes its beginning as it is (a
    -- new month begins with a new date). A posting's amount stands on its
    -- side as read (a zero as "-"), the other side shows "-"; an amount's
    -- text is checked once (a card's amounts repeat: half of a year's
    -- postings of a person are amounts met before).
    local contents, accounts, shown = {}, {}, {}
    local dates, prims, others, amounts, texts, credit_side = card.dates, card.prims, card.others, card.amounts,
        card.texts, card.credit_side
    local last_date, last_prim, last_other, last_credit, head, tail
    local money_text = L.money_text
    for k = 1, card.count do
        local date, prim, other, on_credit = dates[k], prims[k], others[k], credit_side[k]
        if date ~= last_date or prim ~= last_prim or other ~= last_other or on_credit ~= last_credit then
            if date ~= last_date and (not month or month.m ~= date.m or month.y ~= date.y) then
                close_month()
                month, month_debit, month_credit = {y = date.y, m = date.m}, 0, 0
            end
            prim, other = prim or "", other or ""
            local content = contents[prim] or remember(contents, prim, L.html(prim))
            local account = accounts[other] or remember(accounts, other, L.html(printable_account(other)))
            head = "<tr><td nowrap>" .. date.text .. "</td><td>" .. content .. "</td><td nowrap>" .. account
                .. (on_credit and "</td><td align=\"right\" nowrap>-</td><td align=\"right\" nowrap>"
                    or "</td><td align=\"right\" nowrap>")
            tail = on_credit and "</td></tr>" or "</td><td align=\"right\" nowrap>-</td></tr>"
            last_date, last_prim, last_other, last_credit = date, prims[k], others[k], on_credit
        end
        local amount = amounts[k]
        if on_credit then
            month_credit = month_credit + amount
        else
            month_debit = month_debit + amount
        end
        n = n + 1
        local text = texts[k]
        page[n] = head .. (amount == 0 and "-" or shown[text] or remember(shown, text, money_text(amount, text)))
            .. tail
    end
    close_month()
    page[#page + 1] = "<tr><td colspan=\"3\"><b>Итого обороты за период</b></td>"
        .. money_cells(card.debit, card.credit) .. "</tr>"
    page[#page + 1] = "<tr><td colspan=\"3\"><b>Остаток на " .. L.date_text(choice.to) .. "</b></td>"
        .. balance_cells(card.closing) .. "</tr></table>"
    if card.count == 0 then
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
