-- Posting rules: open dates, document numbers, the test of a posting and the
-- statement that writes it into ledmark_provodki.

local L = Ledger

-- The library functions the rules call for every value of every posting,
-- found once instead of among the globals each time.
local type, tostring, math_type = type, tostring, math.type

-- What the rules work out once for all postings of a document tested or
-- formed in one call (GL_TestProvodki, GL_InsertProvodki0): its date and
-- whether it is open, the accounts of each pair the postings name, whether a
-- KBK and a branch exist, the literals of codes and values. Nothing is
-- written while such a call runs, so none of it changes meanwhile. nil
-- outside such a call.
local document = nil

-- All of it is made of reads and of the values themselves: inside the host's
-- read cache it is kept as long as the reads are (db.read_generation), so the
-- calls of one save's checks and statements, a row's test at a time too,
-- work it out once.
local read_kept = {generation = 0, values = {}}

local function kept_values()
    local generation = db.read_generation()
    if generation == 0 then
        return document
    end
    if read_kept.generation ~= generation then
        read_kept = {generation = generation, values = {}}
    end
    return read_kept.values
end

-- Where a document's call keeps its values: fixed as the call begins, since
-- the host's read cache neither begins nor ends while a call runs. nil
-- outside such a call.
local document_values = nil

-- How a kept value says it was made as nil, and how a list of values made
-- together is told from one value that is itself a table.
local MADE_NIL, MADE_MANY = {}, {}

-- Keeps what make(...) gave: most makers give one value, kept as it is; a
-- nil or several values are kept in a mark of their own.
local function keep_made(...)
    local count = select("#", ...)
    if count == 1 then
        local value = ...
        if value == nil then
            return MADE_NIL
        end
        return value
    end
    local many = table.pack(...)
    many[MADE_MANY] = true
    return many
end

-- A key of for_document made of its parts, joined by a character no value
-- holds: values that hold the joiner cannot make two different sets one key.
local function key_of(...)
    return table.concat({...}, "\0")
end

-- What make(...) gives, made once per key within the document's call or the
-- read cache; made afresh outside both.
local function for_document(key, make, ...)
    local values = document_values or kept_values()
    if not values then
        return make(...)
    end
    local kept = values[key]
    if kept == nil then
        kept = keep_made(make(...))
        values[key] = kept
    end
    if kept == MADE_NIL then
        return nil
    end
    if type(kept) == "table" and kept[MADE_MANY] then
        return table.unpack(kept, 1, kept.n)
    end
    return kept
end

-- The text of a whole number as a key's part: the keys of a document's
-- postings name the same date, KBK and branch again and again, and the
-- text of each is made once. Other numbers are written as tostring does.
local number_texts, number_texts_kept = {}, 0

local function number_text(number)
    if math_type(number) ~= "integer" then
        return tostring(number)
    end
    local text = number_texts[number]
    if not text then
        if number_texts_kept >= 4096 then
            number_texts, number_texts_kept = {}, 0
        end
        text = tostring(number)
        number_texts[number] = text
        number_texts_kept = number_texts_kept + 1
    end
    return text
end

-- Runs `body` as the rules' work on one document; an error ends the
-- document's call as it ended the posting's.
local function as_one_document(body)
    local outer, outer_values = document, document_values
    document = outer or {}
    document_values = kept_values()
    local ok, result = pcall(body)
    document, document_values = outer, outer_values
    if not ok then
        error(result, 0)
    end
    return result
end

-- The actuality date (database constant "system_actual_date"): postings dated on
-- or before it may no longer be written or changed. nil when none is set.
function L.actual_date()
    return L.date(db.constant("system_actual_date"))
end

-- nil when documents of `date` may be written, else the reason.
local function date_fault(date)
    local actual = L.actual_date()
    if actual and L.date_key(date) <= L.date_key(actual) then
        return string.format("Период по %s закрыт: проводки с датой %s изменять нельзя",
            L.date_text(actual), L.date_text(date))
    end
    return nil
end

function L.closed_date_fault(date)
    return for_document("closed|" .. number_text(L.date_key(date)), date_fault, date)
end

-- The date of a posting as L.date reads it, read once per document.
local function posting_date(date_text)
    return for_document("date|" .. L.text(date_text), L.date, date_text)
end

-- The literal of a posting's date in a statement, made once per document.
local function date_literal(date)
    return for_document("sql_date|" .. number_text(L.date_key(date)), L.sql_date, date)
end

-- The postings of a document carry the date of the document, one after
-- another: what the rules make of a date (the date read, or nil when it does
-- not read; its period's fault or nil; its literal, made when first asked)
-- is kept for the last date text asked, beside what is kept for the
-- document or the read cache, and taken again without making a key while
-- both stay the same.
local last_date = {values = nil, text = nil, date = nil, fault = nil, literal = nil}

local function date_facts(date_text)
    local values = document_values or kept_values()
    if values and last_date.values == values and last_date.text == date_text then
        return last_date.date, last_date.fault
    end
    local date = posting_date(date_text)
    local fault = date and L.closed_date_fault(date) or nil
    if values then
        last_date = {values = values, text = date_text, date = date, fault = fault, literal = nil}
    end
    return date, fault
end

-- The literal of the date date_facts gave last for `date_text`.
local function date_literal_of(date_text, date)
    if last_date.date ~= date or last_date.text ~= date_text then
        return date_literal(date)
    end
    local literal = last_date.literal
    if not literal then
        literal = date_literal(date)
        last_date.literal = literal
    end
    return literal
end

-- 1 when a stored document of that date may still be changed.
function GL_Verify_Date0(date_text)
    local date = L.date(date_text)
    if not date then
        return L.refuse(0, "Неверная дата: " .. L.text(date_text))
    end
    local fault = L.closed_date_fault(date)
    if fault then
        return L.refuse(0, fault)
    end
    return 1
end

-- 1 when documents may be written on that date: after the actuality date and,
-- with `mode` non-zero, inside the user's working year.
function GL_Verify_Date(date_text, mode)
    if GL_Verify_Date0(date_text) == 0 then
        return 0
    end
    local date = L.date(date_text)
    local year = L.working_year()
    if (L.integer(mode) or 0) ~= 0 and year ~= 0 and date.y ~= year then
        return L.refuse(0, string.format("Дата %s не входит в рабочий год %d", L.date_text(date), year))
    end
    return 1
end

-- The next number of a document table: one more than the highest number of its
-- documents dated in the user's working year (numbers that are not whole numbers
-- count by their leading digits). Both modes number through the year, so the
-- closing and the manual operations of one table never repeat a number.
function GL_NextNumber(table_name, mode)
    local highest = db.string(GL_HighestNumberQuery(table_name))
    return tostring((L.integer(highest) or 0) + 1)
end

-- The query of the highest number GL_NextNumber counts from, among the
-- documents dated in `year` (the working year when none is given): a save
-- that checks its proposed number asks it of the year of its own date.
function GL_HighestNumberQuery(table_name, year)
    local name = L.identifier(table_name)
    if not name then
        error("Неверное имя таблицы документов: " .. L.text(table_name))
    end
    local where = ""
    year = L.integer(year) or 0
    if year == 0 then
        year = L.working_year()
    end
    if year ~= 0 then
        where = string.format(" where d>=%s and d<=%s",
            L.sql_date({y = year, m = 1, d = 1}), L.sql_date({y = year, m = 12, d = 31}))
    end
    return string.format("select max(%s) as str from %s%s", L.leading_number("number"), name, where)
end

-- The accounts of a posting as checked codes and chart rows. Returns the codes
-- (nil for an absent side) and their rows, or a result code and the reason.
local function posting_accounts(debit, credit)
    local codes = {}
    for index, text in ipairs({L.text(debit), L.text(credit)}) do
        if text ~= "" then
            codes[index] = L.account_code(text)
            if not codes[index] or codes[index]:sub(1, 1) == "0" then
                return nil, index == 1 and 2 or 6, "Нет такого счета по " .. (index == 1 and "дебету: " or "кредиту: ") .. text
            end
        end
    end
    if not codes[1] and not codes[2] then
        return nil, 2, "Укажите счет дебета или кредита"
    end
    local rows = L.posting_accounts(codes[1], codes[2])
    for index = 1, 2 do
        local code = codes[index]
        if code and not rows[code] then
            return nil, index == 1 and 2 or 6, "Нет такого счета по " .. (index == 1 and "дебету: " or "кредиту: ") .. code
        end
        if code and rows[code].tp ~= 3 and rows[code].tp ~= index then
            return nil, index == 1 and 2 or 6, string.format("Счет %s не используется по %s", code,
                index == 1 and "дебету" or "кредиту")
        end
    end
    return {codes[1], codes[2]}, {codes[1] and rows[codes[1]], codes[2] and rows[codes[2]]}
end

-- The posting rules for the accounts a posting names: an account the chart has
-- is kept on the side it stands on. nil, or the field at fault and the reason.
local function side_fault(debit, credit)
    local codes = {}
    for index, text in ipairs({L.text(debit), L.text(credit)}) do
        local code = text ~= "" and L.account_code(text)
        codes[index] = code and code:sub(1, 1) ~= "0" and code or nil
    end
    if not codes[1] and not codes[2] then
        return nil
    end
    local rows = L.posting_accounts(codes[1], codes[2])
    for index = 1, 2 do
        local row = codes[index] and rows[codes[index]]
        if row and row.tp ~= 3 and row.tp ~= index then
            return index == 1 and 2 or 6, string.format("Счет %s не используется по %s", codes[index],
                index == 1 and "дебету" or "кредиту")
        end
    end
    return nil
end

-- The branches the KBK of this id serves, as its list of branch ids ("" for
-- every branch), nil when there is no such KBK; and whether the branch of this
-- id exists (asked once per document).
local function kbk_branches(id)
    local row = L.row(string.format("select coalesce(fil_id,'') as fil from spr_kbk where id=%d", id))
    return row and L.text(row.fil) or nil
end

local function branch_count(id)
    return db.count(string.format("select count(*) as cnt from spr_fil where id=%d", id)) > 0
end

local function kbk_of(id)
    return for_document("kbk|" .. number_text(id), kbk_branches, id)
end

-- Whether a list of branch ids ("1,2"; "" for every branch) holds branch `fil`.
local function serves_branch(list, fil)
    if list == "" then
        return true
    end
    for item in (list .. ","):gmatch("([^,]*),") do
        if L.integer(L.text(item)) == fil then
            return true
        end
    end
    return false
end

-- A document's postings name one branch, as a rule: its answer is kept for
-- the last branch asked as date_facts keeps the last date's.
local last_branch = {values = nil, id = nil, exists = nil}

local function branch_exists(id)
    local values = document_values or kept_values()
    if values and last_branch.values == values and last_branch.id == id then
        return last_branch.exists
    end
    local exists = for_document("fil|" .. number_text(id), branch_count, id)
    if values then
        last_branch = {values = values, id = id, exists = exists}
    end
    return exists
end

-- The accounts of a posting as posting_accounts gives them, worked out once
-- per pair of the document.
local function document_accounts(debit, credit)
    return for_document(key_of("accounts", L.text(debit), L.text(credit)), posting_accounts, debit, credit)
end

-- The test of a posting's KBK and branch: nil, or the field at fault (12
-- debit KBK, 13 credit KBK, 14 branch) and the reason.
local function kbk_branch_fault(kbk_deb, kbk_kred, branch)
    local served = {}
    for side = 1, 2 do
        local kbk = kbk_kred
        if side == 1 then
            kbk = kbk_deb
        end
        if L.text(kbk) ~= "" then
            local id = L.integer(kbk)
            served[side] = id and kbk_of(id)
            if not served[side] then
                return 11 + side, string.format("Нет такого КБК по %s: %s", side == 1 and "дебету" or "кредиту", L.text(kbk))
            end
        end
    end
    local fil = L.integer(branch)
    if not fil or not branch_exists(fil) then
        return 14, "Нет такого филиала: " .. L.text(branch)
    end
    -- A KBK serves the branches its book lists: another branch's KBK on a
    -- posting would put the branch's money under a code it does not have.
    for side = 1, 2 do
        if served[side] and not serves_branch(served[side], fil) then
            return 11 + side, string.format("КБК %s по %s не относится к филиалу %d",
                L.text(side == 1 and kbk_deb or kbk_kred), side == 1 and "дебету" or "кредиту", fil)
        end
    end
    return nil
end

-- What the rules find of a posting's date text, accounts, KBK and branch,
-- whatever its analytic values, amount, quantity and note (a frame), and of
-- its analytic values in that frame (a shape): the test's verdicts on them
-- and what its statement takes from them. A document's postings name a few
-- such sets over and over, and a save tests its postings and then makes
-- their statements: one shape serves both, so each set's accounts, values
-- and verdicts are worked out once for the test and the statements of a
-- document's call, or of a read cache. The postings of a purchase name one
-- set of values per asset on a few pairs of accounts: what the sides, the
-- KBK and the branch give is worked out once per frame, and each shape
-- works out only its own values. Each part is worked out when the test or
-- the statement first comes to it, in its order, so a posting refused early
-- reads nothing the later parts would read. The frame's parts of the test:
-- `sides`, `kbk_branch`, `checks` (frame_checks); of the statement: `formed`
-- once `before`, `codes`, `rows`, `given`, `kbk`, `fil`, `tail`, `after` and
-- `side_texts` are set (statement_parts). The shape's: `accounts`, `missing`
-- and `middle`.
local function posting_frame(date_text, debit, credit, kbk_deb, kbk_kred, branch)
    return {date_text = date_text, debit = debit, credit = credit, kbk_deb = kbk_deb, kbk_kred = kbk_kred,
        branch = branch}
end

local function posting_shape(frame, d1, d2, d3, k1, k2, k3)
    return {frame = frame, d1 = d1, d2 = d2, d3 = d3, k1 = k1, k2 = k2, k3 = k3}
end

-- A part of a shape: false for "no fault", else {field, reason}.
local function fault_part(field, text)
    if field then
        return {field, text}
    end
    return false
end

-- The test of a posting of `shape` as GL_TestProvodka makes it once its date
-- has passed: 0, or the refusal of `refuse`.
local function shape_tested(refuse, shape, amount, quantity)
    local frame = shape.frame
    local sides = frame.sides
    if sides == nil then
        sides = fault_part(for_document(key_of("sides", L.text(frame.debit), L.text(frame.credit)), side_fault,
            frame.debit, frame.credit))
        frame.sides = sides
    end
    if sides then
        return refuse(sides[1], sides[2])
    end
    if L.number(quantity, 0) == nil then
        return refuse(10, "Количество не число: " .. L.text(quantity))
    end
    if L.number(amount, 0) == nil then
        return refuse(11, "Сумма не число: " .. L.text(amount))
    end
    local kbk_branch = frame.kbk_branch
    if kbk_branch == nil then
        kbk_branch = fault_part(kbk_branch_fault(frame.kbk_deb, frame.kbk_kred, frame.branch))
        frame.kbk_branch = kbk_branch
    end
    if kbk_branch then
        return refuse(kbk_branch[1], kbk_branch[2])
    end
    return 0
end

-- The test of a posting against the posting rules: the date and its period, the
-- side an account is kept on, numbers for amount and quantity, the KBK and the
-- branch. Sides left empty, accounts the chart does not have and analytic values
-- are the document's own checks, each with its message in its order (a document
-- without such checks of its own asks TestPostingAccounts below). 0 when the
-- posting may be written; otherwise the field at fault, and the user is told
-- why: 1 date, 2 debit account, 6 credit account, 10 quantity, 11 amount,
-- 12 debit KBK, 13 credit KBK, 14 branch.
local function test_posting(date_text, debit, d1, d2, d3, credit, k1, k2, k3, amount, quantity, mode, kbk_deb, kbk_kred, branch)
    local refuse = L.refusal(mode)
    local date, fault = date_facts(date_text)
    if not date then
        return refuse(1, "Неверная дата проводки: " .. L.text(date_text))
    end
    if fault then
        return refuse(1, fault)
    end
    return shape_tested(refuse, posting_shape(posting_frame(date_text, debit, credit, kbk_deb, kbk_kred, branch), d1,
        d2, d3, k1, k2, k3), amount, quantity)
end
GL_TestProvodka = test_posting

-- The names of a shape's analytic values, by side and dimension.
local SHAPE_VALUES = {{"d1", "d2", "d3"}, {"k1", "k2", "k3"}}

-- What TestPostingAccounts tests of the postings of a frame, in its order:
-- the accounts' fault ({field, text}) when the accounts themselves are at
-- fault, else the dimensions that have a reference book, each with the
-- verdicts on the values found so far (a value's text, then its fault or
-- false). A dimension without a book takes any value.
local function frame_checks(frame)
    local codes, rows, text = document_accounts(frame.debit, frame.credit)
    if not codes then
        return {fault = {rows, text}}
    end
    local checks = {}
    for side = 1, 2 do
        if codes[side] then
            for k = 1, 3 do
                if L.book(rows[side].sb[k]) then
                    checks[#checks + 1] = {field = (side - 1) * 4 + k + 2, value = SHAPE_VALUES[side][k],
                        code = codes[side], row = rows[side], k = k,
                        side_name = side == 1 and "счета дебета" or "счета кредита", verdicts = {}}
                end
            end
        end
    end
    return checks
end

-- The field at fault and the reason, or nil, of the accounts and analytic
-- values of a posting of `shape` that TestPostingAccounts tests: each value
-- is looked up in its book once per frame, however many shapes name it.
local function shape_accounts_fault(shape)
    local frame = shape.frame
    local checks = frame.checks
    if not checks then
        checks = frame_checks(frame)
        frame.checks = checks
    end
    if checks.fault then
        return checks.fault[1], checks.fault[2]
    end
    for i = 1, #checks do
        local check = checks[i]
        local value = shape[check.value]
        local text = L.text(value)
        local fault = check.verdicts[text]
        if fault == nil then
            fault = L.analytic_fault(check.code, check.row, check.k, value, check.side_name) or false
            check.verdicts[text] = fault
        end
        if fault then
            return check.field, fault
        end
    end
    return nil
end

-- The field at fault and the reason, or nil, for TestPostingAccounts.
local function accounts_fault(debit, d1, d2, d3, credit, k1, k2, k3)
    return shape_accounts_fault(posting_shape(posting_frame(nil, debit, credit), d1, d2, d3, k1, k2, k3))
end

-- The field at fault and the reason, or nil, of the accounts and analytic
-- values TestPostingAccounts tests.
local function posting_accounts_fault(debit, d1, d2, d3, credit, k1, k2, k3)
    -- A document's postings name the same accounts and values again and
    -- again: each set of them is tested once per document.
    return for_document(key_of("posting accounts", L.text(debit), L.text(d1), L.text(d2), L.text(d3), L.text(credit),
        L.text(k1), L.text(k2), L.text(k3)), accounts_fault, debit, d1, d2, d3, credit, k1, k2, k3)
end

-- The accounts of a posting and their analytic values, for a document that has
-- no checks of its own for them and tests its postings before its question:
-- at least one account, accounts of the chart, and every analytic value an
-- account requires given and found in its reference book. 0 when sound;
-- otherwise the field at fault (2 debit account, 3..5 debit analytic values
-- 1..3, 6 credit account, 7..9 credit analytic values), and the user is told why.
local function test_posting_accounts(debit, d1, d2, d3, credit, k1, k2, k3, mode)
    local refuse = L.refusal(mode)
    local field, text = posting_accounts_fault(debit, d1, d2, d3, credit, k1, k2, k3)
    if field then
        return refuse(field, text)
    end
    return 0
end
TestPostingAccounts = test_posting_accounts

-- TestPostingAccounts of a posting of `shape`.
local function shape_accounts_tested(refuse, shape)
    local accounts = shape.accounts
    if accounts == nil then
        accounts = fault_part(shape_accounts_fault(shape))
        shape.accounts = accounts
    end
    if accounts then
        return refuse(accounts[1], accounts[2])
    end
    return 0
end

-- The literals of the four parts of an account's code.
local function quoted_parts(code)
    local quoted = {}
    for _, part in ipairs({L.parts(code)}) do
        quoted[#quoted + 1] = "'" .. part .. "'"
    end
    return quoted
end

local NO_SIDE = "null,null,null,null,null,null,null"

-- One side of a frame's statement: the literals of the four parts of the
-- code and of the analytic values of the account's dimensions (others are
-- not kept). The side's whole text when it takes none of the posting's
-- values (no account, or an account without dimensions); else the parts'
-- literals joined and the dimensions, for shape_side_text.
local function side_text_parts(code, row)
    if not code then
        return NO_SIDE
    end
    local parts = for_document("parts|" .. code, quoted_parts, code)
    local head = parts[1] .. "," .. parts[2] .. "," .. parts[3] .. "," .. parts[4]
    local sb = row.sb
    if sb[1] == 0 and sb[2] == 0 and sb[3] == 0 then
        return head .. ",null,null,null"
    end
    return {head = head, sb = sb}
end

-- The literal of an analytic value in a statement, made once per document.
local function value_literal(value)
    return for_document("literal|" .. L.text(value), L.sql_text_or_null, value)
end

-- The literal of a posting's note, quoted as it comes: the lines of a
-- document mostly carry notes of their own (a line's number, a name), and
-- keeping each one for the document cost more than quoting it again. Only
-- the last one is kept for the document's call: the lines of a document
-- whose note its header makes (a cash order's) carry the same note, which
-- is then quoted once, and a comparison costs nothing beside a quotation.
local function note_literal(note)
    local doc = document
    if doc and note ~= nil and doc.note == note then
        return doc.note_literal
    end
    local literal = L.sql_text_or_null(note)
    if doc then
        doc.note, doc.note_literal = note, literal
    end
    return literal
end

-- One side of the statement of a posting of `shape`: its frame's side
-- (side_text_parts) with the shape's values named by `values`.
local function shape_side_text(parts, values, shape)
    if type(parts) == "string" then
        return parts
    end
    local sb = parts.sb
    return parts.head
        .. "," .. (sb[1] ~= 0 and value_literal(shape[values[1]]) or "null")
        .. "," .. (sb[2] ~= 0 and value_literal(shape[values[2]]) or "null")
        .. "," .. (sb[3] ~= 0 and value_literal(shape[values[3]]) or "null")
end

-- What the statements made so far for one document take from each stock
-- balance: a document's postings are made one after another before any of
-- them is written, so a second line of the same item must see the first one's
-- quantity gone. A document's first line (npp 1) starts afresh.
local taken_by_statements = {id = nil, taken = {}}

local function taken_so_far(id, npp, key)
    if npp == 1 or taken_by_statements.id ~= id then
        taken_by_statements.id, taken_by_statements.taken = id, {}
    end
    return taken_by_statements.taken[key] or 0
end

-- A credit with a quantity of an account that keeps quantities takes stock: it
-- may take no more than the balance of the same analytic values (the analytic
-- account as a whole, every KOSGU code; the branch; the KBK when one is given)
-- holds at the end of the posting's date, nor more than is left after the
-- later postings. nil when the stock is there; otherwise the reason, which
-- names the account, its values and the balance. `statements` tells that the
-- caller collects statements of one document before writing any of them.
local function stock_fault(id, npp, statements, date, code, row, v1, v2, v3, count, kbk, fil)
    if not row or not row.kol or not count or count <= 0 then
        return nil
    end
    local values = {v1, v2, v3}
    local source, synthetic, analytic = L.parts(code)
    local whole = source .. synthetic .. analytic .. "000"
    local terms, kept = {}, {}
    for _, side in ipairs({"deb", "kred"}) do
        local where = L.side_match(side, whole) .. string.format(" and fil_id=%d", fil)
        for k = 1, 3 do
            if row.sb[k] ~= 0 then
                where = where .. string.format(" and %s_sb%d=%s", side, k, L.sql_text(L.text(values[k])))
            end
        end
        if kbk ~= "null" then
            where = where .. string.format(" and kbk_%s=%s", side, kbk)
        end
        terms[side] = where
    end
    for k = 1, 3 do
        if row.sb[k] ~= 0 then
            kept[#kept + 1] = L.text(values[k])
        end
    end
    local key = key_of(whole, table.concat(kept, "\0"), fil, kbk)
    local before = statements and taken_so_far(id, npp, key) or 0
    local figures = L.row(string.format(
        "select coalesce(sum(case when d<=%s then q end),0) as at_date,coalesce(sum(q),0) as total from ("
        .. "select d,kol as q from ledmark_provodki where %s and kol is not null"
        .. " union all select d,-kol from ledmark_provodki where %s and kol is not null) m",
        L.sql_date(date), terms.deb, terms.kred))
    if not figures then
        return "остаток счета " .. code .. " не прочитан"
    end
    local left = math.min(tonumber(figures.at_date) or 0, tonumber(figures.total) or 0) - before
    if count > left + 1e-9 then
        local names = {}
        for k = 1, 3 do
            local book = row.sb[k] ~= 0 and L.book(row.sb[k])
            local value = L.text(values[k])
            if book and value ~= "" then
                local name = L.book_name(book, value)
                names[#names + 1] = name ~= "" and name or value
            end
        end
        local what = #names > 0 and " (" .. table.concat(names, ", ") .. ")" or ""
        return string.format("по счету %s%s\nна балансе осталось %s, списывается %s", code, what,
            L.quantity(left > 0 and left or 0), L.quantity(count))
    end
    if statements then
        taken_by_statements.taken[key] = before + count
    end
    return nil
end

local INSERT_HEAD = "insert into ledmark_provodki (id,npp,d,deb0,deb1,deb2,deb3,deb_sb1,deb_sb2,deb_sb3,kbk_deb,"
    .. "kred0,kred1,kred2,kred3,kred_sb1,kred_sb2,kred_sb3,kbk_kred,kol,s,prim,fil_id) values ("

-- The text of the statement of a posting of document `id` (a whole number)
-- up to its line number: the same for all postings of a document, made once
-- per document's call.
local function statement_head(id)
    return INSERT_HEAD .. number_text(id) .. ","
end

-- What the statement of a posting of `frame` takes from its accounts, its
-- KBK and its branch, worked out into the frame when its first statement is
-- made. `before` is the reason a posting of it is refused before its amount
-- and quantity are read, `after` the reason after them; `given` lists the
-- analytic values its accounts' dimensions require, each with the reason
-- when it is not given.
local function statement_parts(frame)
    frame.formed = true
    local codes, rows, text = document_accounts(frame.debit, frame.credit)
    if not codes then
        frame.before = text
        return
    end
    local given = {}
    for side = 1, 2 do
        local code = codes[side]
        if code then
            local sb = rows[side].sb
            for k = 1, 3 do
                if sb[k] ~= 0 then
                    given[#given + 1] = {value = SHAPE_VALUES[side][k], reason = string.format(
                        "Не указано субконто%d счета %s %s", k, side == 1 and "дебета" or "кредита", code)}
                end
            end
        end
    end
    frame.codes, frame.rows, frame.given = codes, rows, given
    local kbk = {}
    for side = 1, 2 do
        local value = frame.kbk_kred
        if side == 1 then
            value = frame.kbk_deb
        end
        if L.text(value) == "" then
            kbk[side] = "null"
        else
            local id = L.integer(value)
            if not id then
                frame.after = "Неверный КБК проводки: " .. L.text(value)
                return
            end
            kbk[side] = number_text(id)
        end
    end
    local fil = L.integer(frame.branch)
    if not fil then
        frame.after = "Неверный филиал проводки: " .. L.text(frame.branch)
        return
    end
    frame.kbk, frame.fil, frame.tail = kbk, fil, "," .. number_text(fil) .. ")"
    -- Only a credit of an account that keeps quantities takes stock.
    frame.takes_stock = codes[2] ~= nil and rows[2].kol
    frame.side_texts = {side_text_parts(codes[1], rows[1]), side_text_parts(codes[2], rows[2])}
end

-- The first analytic value of `shape` its frame requires and it does not
-- give, as the reason its posting is refused; nil when all are given.
local function value_missing(frame, shape)
    local given = frame.given
    for i = 1, #given do
        local value = L.text(shape[given[i].value])
        if value == "" or value == "<...>" then
            return given[i].reason
        end
    end
    return nil
end

-- The statement that writes posting `npp` of document `id` (both checked) of
-- `shape` on `date` (its date read and open), or nil and the reason it may
-- not be written. Checks what keeps the postings sound: accounts of the
-- chart, the analytic values their dimensions require, numbers for amount,
-- quantity, KBK and branch, the stock a credit takes. `literal`, when given,
-- is the note's literal as note_literal would make it (the host made it);
-- `head`, when given, the statement's text up to its line number
-- (statement_head of `id`).
local function shaped_statement(statements, id, npp, shape, date, amount, quantity, note, literal, head)
    local frame = shape.frame
    if not frame.formed then
        statement_parts(frame)
    end
    if frame.before then
        return nil, frame.before
    end
    local missing = shape.missing
    if missing == nil then
        missing = value_missing(frame, shape) or false
        shape.missing = missing
    end
    if missing then
        return nil, missing
    end
    -- A quantity left empty reads as false, one that is no number as nil:
    -- the quantity's text is not asked for again to tell the two apart.
    local sum, count = L.number(amount, 0), L.number(quantity, false)
    if sum == nil or count == nil then
        return nil, "Сумма и количество проводки должны быть числами"
    end
    if frame.after then
        return nil, frame.after
    end
    if frame.takes_stock then
        local stock = stock_fault(id, npp, statements, date, frame.codes[2], frame.rows[2], shape.k1, shape.k2,
            shape.k3, count, frame.kbk[2], frame.fil)
        if stock then
            return nil, stock
        end
    end
    local middle = shape.middle
    if not middle then
        local side_texts = frame.side_texts
        middle = date_literal_of(frame.date_text, date) .. ","
            .. shape_side_text(side_texts[1], SHAPE_VALUES[1], shape) .. "," .. frame.kbk[1] .. ","
            .. shape_side_text(side_texts[2], SHAPE_VALUES[2], shape) .. "," .. frame.kbk[2] .. ","
        shape.middle = middle
    end
    -- Joined in one concatenation rather than formatted: a document's
    -- postings are made by the hundred, and each value is already the text
    -- it is written as (id, npp and fil are whole numbers). The amount is
    -- never nil here, so it goes to the host's writing of amounts as
    -- L.money hands it over, without a call of L.money's own per posting.
    return (head or statement_head(id)) .. (number_texts[npp] or number_text(npp)) .. "," .. middle
        .. (count and L.quantity(count) or "null") .. "," .. app.money(sum) .. "," .. (literal or note_literal(note))
        .. frame.tail
end

-- The reason a posting of document `id` on `date_text` may not be written
-- whatever its accounts and values, or nil with the id and the date read.
local function document_fault(id, date_text)
    id = L.integer(id)
    if not id or id <= 0 then
        return "Проводка без номера документа или строки не записывается"
    end
    local date, fault = date_facts(date_text)
    if not date then
        return "Неверная дата проводки: " .. L.text(date_text)
    end
    if fault then
        return fault
    end
    return nil, id, date
end

-- The statement that writes one posting, or nil and the reason it may not be
-- written. Checks what keeps the postings sound: a document id and line number,
-- an open date, accounts of the chart, the analytic values their dimensions
-- require, numbers for amount, quantity, KBK and branch.
local function posting_statement(statements, id, npp, date_text, debit, d1, d2, d3, credit, k1, k2, k3,
                                 amount, quantity, note, kbk_deb, kbk_kred, branch)
    local line = L.integer(npp)
    if not line or line <= 0 then
        return nil, "Проводка без номера документа или строки не записывается"
    end
    local fault, checked, date = document_fault(id, date_text)
    if fault then
        return nil, fault
    end
    return shaped_statement(statements, checked, line, posting_shape(posting_frame(date_text, debit, credit, kbk_deb,
        kbk_kred, branch), d1, d2, d3, k1, k2, k3), date, amount, quantity, note)
end

-- The line of the last posting refused by statement_refused, for
-- GL_InsertProvodkiList to give back with its refusal.
local refused_line = nil

-- The refusal of the statement of line `npp`: the user is told why, "" is
-- given back.
local function statement_refused(npp, reason)
    -- The line's number beside the account: in a document of many lines
    -- the bookkeeper sees at once which one to mend.
    local line = L.integer(npp)
    refused_line = line
    local where = line and line > 0 and string.format(" (строка %d)", line) or ""
    return L.refuse("", "Проводка не записана" .. where .. ": " .. reason)
end

-- The statement of one posting, or nil and the reason it may not be written,
-- for a caller that names in its refusal what the posting stands for;
-- `statements` as for stock_fault.
function L.posting_statement(statements, id, npp, ...)
    return posting_statement(statements, id, npp, ...)
end

-- The statement of one posting, or "" when it may not be written (the user is
-- told why); `statements` as for stock_fault.
function L.posting_statement_or_refusal(statements, id, npp, ...)
    local statement, reason = posting_statement(statements, id, npp, ...)
    if not statement then
        return statement_refused(npp, reason)
    end
    return statement
end

-- The statement that writes one posting, for the caller's batch; "" when the
-- posting may not be written (the user is told why).
local function insert_statement(id, npp, ...)
    return L.posting_statement_or_refusal(true, id, npp, ...)
end
GL_InsertProvodka0 = insert_statement


-- Writes one posting: 1 when written, 0 when refused or the statement failed.
function GL_InsertProvodka(id, npp, ...)
    -- Each posting is written before the next is made: the balance read for
    -- the next one holds it already.
    local statement = L.posting_statement_or_refusal(false, id, npp, ...)
    if statement == "" then
        return 0
    end
    return db.execute(statement) and 1 or 0
end

-- A document's postings handed to the rules in one call: after the call's own
-- arguments, the values of each posting one after another, `width` of them,
-- in one list: the host hands them as one (GL_TestProvodkiKept,
-- GL_InsertProvodkiList), a script's call of values one after another
-- (GL_TestProvodki, GL_InsertProvodki0) has them packed into one
-- (table.pack) by the function it calls. Gives that list and the number of
-- postings; posting n (from 0) has its values from n * width + 1 on. An
-- argument list that is not whole postings, or no list, is an error of the
-- caller. The values are never passed on through `...`: each pass of a
-- hundred postings' 1,300 values copies them onto the interpreter's stack,
-- which grew for each copy (the collector shrinks it again between saves,
-- so every save grew it anew); handed as one list they are not on the stack
-- at all.
local function postings_of(width, function_name, values)
    if type(values) ~= "table" then
        error(string.format("%s: значения проводок ожидались одним списком, а пришло значение типа %s",
            function_name, type(values)))
    end
    local count = values.n or #values
    if count % width ~= 0 then
        error(string.format("%s: %d значений не делятся на проводки по %d", function_name, count, width))
    end
    return values, count // width
end

-- The shapes of a document's postings (posting_shape) found by
-- their values: the eight values of a posting's sides after `b` and the
-- three from `c` on, joined into one key by "\0" ("\0\0" between the two
-- runs). A value that does not join (none the host passes) gives no key, and
-- its posting is worked out alone. The key is one concatenation: made for
-- every posting twice in a save, it is neither built in a buffer nor joined
-- from two texts.
local function joined_key(v, b, c)
    return v[b + 1] .. "\0" .. v[b + 2] .. "\0" .. v[b + 3] .. "\0" .. v[b + 4] .. "\0" .. v[b + 5] .. "\0"
        .. v[b + 6] .. "\0" .. v[b + 7] .. "\0" .. v[b + 8] .. "\0\0" .. v[c] .. "\0" .. v[c + 1] .. "\0" .. v[c + 2]
end

-- The table of shapes kept under `name` for the document's call or the read
-- cache (for_document).
local function new_table()
    return {}
end

-- The shapes of the postings of documents, by their date's text and then
-- by joined_key: the test's call and the statements' call for one
-- document's postings, as a save makes them in one read cache, find the
-- same shapes.
local SHAPES = {}

-- The shapes of the postings dated `date_text`.
local function shapes_of_date(date_text)
    local by_date = for_document(SHAPES, new_table)
    local shapes = by_date[date_text]
    if not shapes then
        shapes = {}
        by_date[date_text] = shapes
    end
    return shapes
end

-- The frames of the shapes of a date, kept in its table of shapes under a
-- key no shape's text can be.
local FRAMES = {}

-- The shapes the last test of postings of a date found, in its postings'
-- order, kept in the date's table of shapes under a key no shape's text can
-- be: a save's statements' call names the same postings in the same order
-- and takes each one's shape from there once its values are seen to be the
-- shape's, without joining its key a second time.
local ORDER = {}

-- Whether the posting whose sides' values follow `b` in `v` and whose KBK and
-- branch are the three from `c` on has the values of `shape`.
local function has_shape(shape, v, b, c)
    local frame = shape.frame
    return v[b + 2] == shape.d1 and v[b + 6] == shape.k1 and v[b + 3] == shape.d2 and v[b + 7] == shape.k2
        and v[b + 1] == frame.debit and v[b + 5] == frame.credit and v[b + 4] == shape.d3 and v[b + 8] == shape.k3
        and v[c] == frame.kbk_deb and v[c + 1] == frame.kbk_kred and v[c + 2] == frame.branch
end

-- The shape of the posting whose sides' values follow `b` in `v` and whose
-- KBK and branch are the three from `c` on, found among `shapes` or made;
-- a new shape takes the frame of its accounts, KBK and branch when one is
-- kept (its key, made of values that joined into the shape's key, joins).
local function shape_of(shapes, date_text, v, b, c)
    -- The key joined here rather than by a function of its own: a test
    -- makes one for every posting, each with a call the fewer.
    local joined, key = pcall(joined_key, v, b, c)
    if not joined then
        key = nil
    end
    local shape = key and shapes[key]
    if not shape then
        local frame
        if key then
            local frames = shapes[FRAMES]
            if not frames then
                frames = {}
                shapes[FRAMES] = frames
            end
            local frame_key = v[b + 1] .. "\0" .. v[b + 5] .. "\0" .. v[c] .. "\0" .. v[c + 1] .. "\0" .. v[c + 2]
            frame = frames[frame_key]
            if not frame then
                frame = posting_frame(date_text, v[b + 1], v[b + 5], v[c], v[c + 1], v[c + 2])
                frames[frame_key] = frame
            end
        else
            frame = posting_frame(date_text, v[b + 1], v[b + 5], v[c], v[c + 1], v[c + 2])
        end
        shape = posting_shape(frame, v[b + 2], v[b + 3], v[b + 4], v[b + 6], v[b + 7], v[b + 8])
        if key then
            shapes[key] = shape
        end
    end
    return shape
end

-- The test of a whole document's postings in one call, each as
-- GL_TestProvodka tests it and, with `accounts` non-zero, then as
-- TestPostingAccounts does; what they work out of the date, the accounts, the
-- KBK and the branch is worked out once for the document. After the date,
-- the mode and `accounts`, 13 values per posting: the debit account and its
-- three analytic values, the credit account and its three, amount, quantity,
-- the debit and credit KBK and the branch. The answer is the postings' codes
-- in their order, separated by blanks (0 for a posting that may be written).
-- With `mode` non-zero the test stops at the first posting refused, whose
-- code ends the answer, and the user is told why; with 0 every posting is
-- tested and nobody is told. A configuration that puts other functions in
-- place of GL_TestProvodka or TestPostingAccounts has its postings tested
-- one by one through them.
-- The postings a test handed over under a token (GL_TestProvodkiKept), kept
-- with what the read cache keeps under a key no other value has: their
-- values, their date and the shapes found for them in their order.
local TESTED = {}

-- The shapes of a save's postings as the host hands them (GL_TestProvodkiShaped,
-- GL_InsertProvodkiShaped): each set of the values a shape is made of once, 11
-- values a set (the debit account and its three analytic values, the credit
-- account and its three, the debit and credit KBK and the branch), and each
-- posting naming its set by its number ("1" for the first). A document's
-- hundred postings name a few sets: each set's values pass and its key is
-- joined once, not once per posting. `found` keeps the shape of each number
-- named so far.
local SHAPE_WIDTH = 11

-- Where set `number` starts among the sets `s` (its first value at the
-- offset + 1); an error naming `function_name` for a number of no set. The
-- host writes the number in digits: read as it is, not through L.integer's
-- caches, where each of a receipt's hundred sets would be new.
local function set_offset(function_name, s, number)
    local n = tonumber(number)
    if math_type(n) ~= "integer" or n < 1 or n * SHAPE_WIDTH > (s.n or #s) then
        error(string.format("%s: нет набора значений проводки номер %s", function_name, L.text(number)))
    end
    return (n - 1) * SHAPE_WIDTH
end

local function numbered_shape(found, shapes, date_text, s, number, function_name)
    local shape = found[number]
    if shape then
        return shape
    end
    local b = set_offset(function_name, s, number)
    shape = shape_of(shapes, date_text, s, b, b + 9)
    found[number] = shape
    return shape
end

-- The values of postings handed by their sets' numbers (`p`, `width` values
-- a posting: the number, amount, quantity and, with width 4, the note) as
-- the values one after another of GL_TestProvodki (13 a posting) or
-- GL_InsertProvodki0 (14), for a configuration's own function.
local function values_of_numbered(function_name, s, p, postings, width)
    local v, n = {}, 0
    for i = 0, postings - 1 do
        local b = i * width
        local sb = set_offset(function_name, s, p[b + 1])
        for k = 1, 8 do
            v[n + k] = s[sb + k]
        end
        n = n + 8
        for k = 2, width do
            n = n + 1
            v[n] = p[b + k]
        end
        for k = 9, 11 do
            n = n + 1
            v[n] = s[sb + k]
        end
    end
    v.n = n
    return v
end

-- `s`, when given, holds the postings' sets (SHAPE_WIDTH values each) and `v`
-- three values a posting: its set's number, amount and quantity.
local function tested_postings(token, date_text, mode, accounts, v, postings, s)
    local tell = (L.integer(mode) or 1) ~= 0
    local with_accounts = (L.integer(accounts) or 0) ~= 0
    if GL_TestProvodka ~= test_posting or TestPostingAccounts ~= test_posting_accounts then
        if s then
            v, s = values_of_numbered("GL_TestProvodkiShaped", s, v, postings, 3), nil
        end
        return as_one_document(function()
            local codes = {}
            for n = 0, postings - 1 do
                local b = n * 13
                local code = L.integer(GL_TestProvodka(date_text, v[b + 1], v[b + 2], v[b + 3], v[b + 4], v[b + 5],
                    v[b + 6], v[b + 7], v[b + 8], v[b + 9], v[b + 10], mode, v[b + 11], v[b + 12], v[b + 13])) or -1
                if code == 0 and with_accounts then
                    code = L.integer(TestPostingAccounts(v[b + 1], v[b + 2], v[b + 3], v[b + 4], v[b + 5], v[b + 6],
                        v[b + 7], v[b + 8], mode)) or -1
                end
                codes[#codes + 1] = code == 0 and "0" or tostring(code)
                if code ~= 0 and tell then
                    break
                end
            end
            return table.concat(codes, " ")
        end)
    end
    return as_one_document(function()
        local refuse = L.refusal(mode)
        -- The date is the document's: read and tested once.
        local date, fault = date_facts(date_text)
        local date_refusal = not date and "Неверная дата проводки: " .. L.text(date_text) or fault
        local shapes = not date_refusal and shapes_of_date(date_text)
        local order = {}
        if shapes then
            shapes[ORDER] = order
        end
        local width, found = 13, nil
        if s then
            width, found = 3, {}
        end
        if token ~= nil then
            document_values[TESTED] = {token = token, date_text = date_text, values = v, postings = postings,
                order = order, width = width, shapes = s, found = found}
        end
        local codes = {}
        -- The lines of many documents repeat the shape of the line before
        -- (an order's every line its header's side, its own account and
        -- KBK): its values compared are found at once, where the shape's key
        -- would be joined and looked up again. Once a posting's shape is not
        -- its predecessor's, the document's lines vary and are not compared
        -- any more.
        local last, varied = nil, false
        for n = 0, postings - 1 do
            local b = n * width
            local code
            if date_refusal then
                code = refuse(1, date_refusal)
            elseif s then
                local shape = numbered_shape(found, shapes, date_text, s, v[b + 1], "GL_TestProvodkiShaped")
                order[n + 1] = shape
                code = shape_tested(refuse, shape, v[b + 2], v[b + 3])
                if code == 0 and with_accounts then
                    code = shape_accounts_tested(refuse, shape)
                end
            else
                local shape = last
                if not (shape and has_shape(shape, v, b, b + 11)) then
                    varied = varied or shape ~= nil
                    shape = shape_of(shapes, date_text, v, b, b + 11)
                    last = not varied and shape or nil
                end
                order[n + 1] = shape
                code = shape_tested(refuse, shape, v[b + 9], v[b + 10])
                if code == 0 and with_accounts then
                    code = shape_accounts_tested(refuse, shape)
                end
            end
            codes[#codes + 1] = code == 0 and "0" or number_text(code)
            if code ~= 0 and tell then
                break
            end
        end
        return table.concat(codes, " ")
    end)
end

function GL_TestProvodki(date_text, mode, accounts, ...)
    local v, postings = postings_of(13, "GL_TestProvodki", table.pack(...))
    return tested_postings(nil, date_text, mode, accounts, v, postings)
end

-- GL_TestProvodki whose postings' values the rules keep under `token` (a
-- whole number the caller gives, new for each test) for as long as the read
-- cache keeps its reads: a save that tests its postings and then, their
-- values unchanged, asks for their statements hands those values over once
-- (GL_InsertProvodkiTested). A configuration that puts another function in
-- place of GL_TestProvodki has it asked, and nothing is kept.
local GL_TestProvodki_of_rules = GL_TestProvodki

-- The values come as one list (postings_of).
function GL_TestProvodkiKept(token, date_text, mode, accounts, values)
    local v, postings = postings_of(13, "GL_TestProvodkiKept", values)
    if GL_TestProvodki ~= GL_TestProvodki_of_rules then
        return GL_TestProvodki(date_text, mode, accounts, table.unpack(v, 1, postings * 13))
    end
    return tested_postings(token, date_text, mode, accounts, v, postings)
end

-- GL_TestProvodkiKept of postings handed by their sets (numbered_shape): the
-- sets as one list (`shapes`, SHAPE_WIDTH values each), then the postings as
-- one list of three values each, its set's number, amount and quantity. The
-- verdicts, what is kept and what a configuration's own GL_TestProvodki is
-- handed as GL_TestProvodkiKept's.
function GL_TestProvodkiShaped(token, date_text, mode, accounts, shapes, values)
    local s = postings_of(SHAPE_WIDTH, "GL_TestProvodkiShaped", shapes)
    local v, postings = postings_of(3, "GL_TestProvodkiShaped", values)
    if GL_TestProvodki ~= GL_TestProvodki_of_rules then
        return GL_TestProvodki(date_text, mode, accounts,
            table.unpack(values_of_numbered("GL_TestProvodkiShaped", s, v, postings, 3), 1, postings * 13))
    end
    return tested_postings(token, date_text, mode, accounts, v, postings, s)
end

-- The statements of `postings` postings of document `id` on `date_text`
-- whose values are in `v`, `width` of them a posting: the posting's sides,
-- amount and quantity, then (width 14) its note, then its KBK and branch. A
-- list of 13 (the values a test was handed) takes the notes from `notes`,
-- their literals from `literals` where one is not "", and `tested`, the
-- shapes that test found in the postings' order, as they are. Inside the
-- rules' document call; the answer as document_statements gives it.
-- With `s` (the sets of numbered_shape, `found` their shapes found so far)
-- the postings in `v` name their sets: width 3 (a test's: number, amount,
-- quantity) or 4 (with the note).
local function shaped_statements(id, date_text, v, postings, width, notes, tested, literals, s, found)
    -- The id and the date are the document's: checked once.
    local fault, checked, date = document_fault(id, date_text)
    if fault then
        -- The first posting is refused, and with it the document.
        return postings > 0 and statement_refused(1, fault) or ""
    end
    local shapes = shapes_of_date(date_text)
    local order = tested or shapes[ORDER] or {}
    local statements = {}
    local head = statement_head(checked)
    -- Where a posting's amount is among its values (its quantity and note
    -- follow).
    local amount_at = s and 2 or 9
    for npp = 1, postings do
        local b = (npp - 1) * width
        local shape = order[npp]
        if s then
            if not (shape and tested) then
                shape = numbered_shape(found, shapes, date_text, s, v[b + 1], "GL_InsertProvodkiShaped")
            end
        elseif not (shape and (tested or has_shape(shape, v, b, b + width - 2))) then
            shape = shape_of(shapes, date_text, v, b, b + width - 2)
        end
        local note, literal
        if notes then
            note, literal = notes[npp], literals[npp]
            if literal == "" then
                literal = nil
            end
        else
            note = v[b + amount_at + 2]
        end
        local statement, reason = shaped_statement(true, checked, npp, shape, date, v[b + amount_at],
            v[b + amount_at + 1], note, literal, head)
        if not statement then
            return statement_refused(npp, reason)
        end
        statements[npp] = statement
    end
    return statements
end

-- The statements of a whole document's postings in one call, each made as
-- GL_InsertProvodka0 makes the statement of line `npp`, numbered from 1 in
-- the order given. After the document id and the date, 14 values per
-- posting: the debit account and its three analytic values, the credit
-- account and its three, amount, quantity, note, the debit and credit KBK and
-- the branch. The answer is the list of the statements in the postings'
-- order, or "" when a posting may not be written (the user is told why, and
-- which line it is). A configuration that puts another function in place of
-- GL_InsertProvodka0 has each statement made through it. `function_name`
-- names the call in the error of an argument list that is not whole postings;
-- `values` are the postings' values packed by it (postings_of).
local function document_statements(function_name, id, date_text, values)
    local v, postings = postings_of(14, function_name, values)
    if GL_InsertProvodka0 ~= insert_statement then
        return as_one_document(function()
            local statements = {}
            for npp = 1, postings do
                local b = (npp - 1) * 14
                local statement = GL_InsertProvodka0(id, npp, date_text, v[b + 1], v[b + 2], v[b + 3], v[b + 4],
                    v[b + 5], v[b + 6], v[b + 7], v[b + 8], v[b + 9], v[b + 10], v[b + 11], v[b + 12], v[b + 13],
                    v[b + 14], 0)
                if type(statement) == "number" then
                    statement = tostring(statement)
                elseif type(statement) ~= "string" then
                    error(string.format("GL_InsertProvodka0 (строка %d) вернула значение типа %s", npp, type(statement)))
                end
                if statement == "" then
                    return ""
                end
                statements[npp] = statement
            end
            return statements
        end)
    end
    return as_one_document(function()
        return shaped_statements(id, date_text, v, postings, 14, nil, nil)
    end)
end

-- The statements of a document's postings as a list, or a refusal: a list
-- whose first statement is empty, followed by the number of the posting
-- refused when it is known, so that the form puts the cursor on its line.
-- The values come as one list (postings_of).
function GL_InsertProvodkiList(id, date_text, values)
    refused_line = nil
    local statements = document_statements("GL_InsertProvodkiList", id, date_text, values)
    if statements == "" and refused_line and refused_line > 0 then
        return {"", number_text(refused_line)}
    end
    return statements
end

-- GL_InsertProvodkiList of postings handed by their sets (numbered_shape):
-- after the id and the date, the sets as one list (SHAPE_WIDTH values each),
-- then the postings as one list of four values each, its set's number,
-- amount, quantity and note. The statements and refusals, and what a
-- configuration's own GL_InsertProvodka0 is handed, as GL_InsertProvodkiList's.
function GL_InsertProvodkiShaped(id, date_text, shapes, values)
    refused_line = nil
    local s = postings_of(SHAPE_WIDTH, "GL_InsertProvodkiShaped", shapes)
    local v, postings = postings_of(4, "GL_InsertProvodkiShaped", values)
    local statements
    if GL_InsertProvodka0 ~= insert_statement then
        statements = document_statements("GL_InsertProvodkiShaped", id, date_text,
            values_of_numbered("GL_InsertProvodkiShaped", s, v, postings, 4))
    else
        statements = as_one_document(function()
            return shaped_statements(id, date_text, v, postings, 4, nil, nil, nil, s, {})
        end)
    end
    if statements == "" and refused_line and refused_line > 0 then
        return {"", number_text(refused_line)}
    end
    return statements
end

-- GL_InsertProvodkiList for postings whose values (but their notes) a test
-- was handed under `token` (GL_TestProvodkiKept) within the read cache that
-- still keeps them, unchanged since: after the id and the date, the notes of
-- the postings as one list, and the list of their literals: a note the host
-- wrote between quotes as db.str would (no blank at either end, nothing to
-- escape) comes as its literal, and as "" among the notes; any other note
-- comes as it is, its literal "", and is quoted here. An empty list when the
-- rules keep no such postings, for the date and as many postings, or a
-- configuration makes the statements through another function: the caller
-- then hands over the values.
function GL_InsertProvodkiTested(token, id, date_text, notes, literals)
    refused_line = nil
    local _, postings = postings_of(1, "GL_InsertProvodkiTested", notes)
    local _, quoted = postings_of(1, "GL_InsertProvodkiTested", literals)
    if quoted ~= postings then
        error(string.format("GL_InsertProvodkiTested: %d примечаний, а их литералов %d", postings, quoted))
    end
    local values = document_values or kept_values()
    local kept = values and values[TESTED]
    if GL_InsertProvodka0 ~= insert_statement or not kept or kept.token ~= token or kept.date_text ~= date_text
        or kept.postings ~= postings then
        return {}
    end
    local statements = as_one_document(function()
        return shaped_statements(id, date_text, kept.values, postings, kept.width, notes, kept.order, literals,
            kept.shapes, kept.found)
    end)
    if statements == "" and refused_line and refused_line > 0 then
        return {"", number_text(refused_line)}
    end
    return statements
end

-- The statements of GL_InsertProvodkiList as one text, for a caller that
-- takes a text (a log, a configuration's own script): each statement
-- preceded by its length in bytes and ":", so that any text of a note
-- passes; "" when a posting may not be written (the user is told why).
function GL_InsertProvodki0(id, date_text, ...)
    local statements = document_statements("GL_InsertProvodki0", id, date_text, table.pack(...))
    if type(statements) ~= "table" then
        return statements
    end
    local parts = {}
    for npp = 1, #statements do
        local statement = statements[npp]
        parts[npp] = number_text(#statement) .. ":" .. statement
    end
    return table.concat(parts)
end
