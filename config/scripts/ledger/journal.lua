-- The query of the postings journal and of the registers: the postings of a
-- period with the document that wrote each of them.

local L = Ledger

-- Documents whose postings the journal shows: the header table, the document
-- name of the form that opens it (docId), its kind for opening (DocType), its
-- kind number (doc_id), its title and the expression of its counterpart (icn);
-- `where` (optional) picks the kind's rows of a table that two kinds share.
-- Document issues add their kinds here; a kind whose table does not exist yet
-- is left out.
Ledger.document_kinds = {
    {table = "ledmark_oper_by_hand", docId = "<вручную>", docType = 0, id = 1, title = "prim", icn = "prim"},
    {table = "ledmark_rko", docId = "Расх.орд", docType = 0, id = 2, title = "'Расходный кассовый ордер'", icn = "fio"},
    {table = "ledmark_pko", docId = "Прих.орд.", docType = 0, id = 3, title = "'Приходный кассовый ордер'", icn = "fio"},
    {table = "ledmark_avans_otch", docId = "Аванс.отчет", docType = 0, id = 4, title = "'Авансовый отчет'", icn = "icn"},
    {table = "ledmark_bank_spis", docId = "Банк спис.", docType = 0, id = 5, title = "'Банковская выписка (списание)'", icn = "icn"},
    {table = "ledmark_bank_postup0", docId = "Финансир.", docType = 0, id = 6, title = "'Финансирование'", icn = "icn",
     where = "deb is null"},
    {table = "ledmark_bank_postup", docId = "Банк поступ.", docType = 0, id = 7,
     title = "'Банковская выписка (поступление)'", icn = "icn"},
    {table = "ledmark_bank_postup0", docId = "Банк поступ.", docType = 1, id = 8,
     title = "'Банковская выписка (поступление, второй счет)'", icn = "icn", where = "deb is not null"},
    {table = "ledmark_sch_fak_poluch", docId = "сч.фак.получ.", docType = 0, id = 10, title = "'Счет-фактура полученный'", icn = "icn"},
    {table = "ledmark_rod_nuch", docId = "нач.род.платы", docType = 0, id = 11,
     title = "'Начисление родительской платы'", icn = "icn"},
    {table = "ledmark_rod_plata", docId = "нач.ост.род.платы", docType = 0, id = 12,
     title = "'Начальные остатки по родительской плате'", icn = "icn"},
    {table = "ledmark_rod_post", docId = "пост.род.платы", docType = 0, id = 13,
     title = "'Поступление родительской платы'", icn = "icn"},
    {table = "paymar_sch_fak", docId = "сч.фак.выд.", docType = 0, id = 9, title = "'Счет-фактура выданный'", icn = "icn"},
    {table = "ledmark_budg_assig", docId = "Бюдж.ассигн.", docType = 0, id = 14, title = "icn", icn = "prim"},
    {table = "ledmark_budg_obyaz", docId = "Бюдж.обяз-во", docType = 0, id = 15, title = "icn",
     icn = "(select name from spr_dogovora where spr_dogovora.id=ledmark_budg_obyaz.dogovor)"},
    {table = "ledmark_budg_zayavka", docId = "Бюдж.заявка", docType = 0, id = 16, title = "'Бюджетная заявка'", icn = "icn"},
    {table = "ledmark_mat_prix", docId = "пост.мат.", docType = 0, id = 60, title = "'Поступление материалов'", icn = "prim"},
    {table = "ledmark_mat_prix_0", docId = "нач.ост.МЗ", docType = 1, id = 61, title = "'Ввод начальных остатков МЗ'",
     icn = "prim"},
    {table = "ledmark_mat_spis", docId = "спис.мат.", docType = 0, id = 62, title = "'Списание материалов'", icn = "prim"},
    {table = "ledmark_os_spis", docId = "Спис.ОС", docType = 0, id = 64, title = "'Списание основных средств'",
     icn = "prim"},
    {table = "ledmark_os_nakl", docId = "Накладная по ОС", docType = 0, id = 67, title = "'Накладная по ОС'", icn = "icn"},
    {table = "ledmark_mat_nakl", docId = "Накладная по МЗ", docType = 1, id = 68, title = "'Накладная по МЗ'", icn = "icn"},
    {table = "ledmark_os_pokup", docId = "Поступл.ОС", docType = 0, id = 63, title = "'Поступление основных средств'",
     icn = "icn"},
    {table = "ledmark_menu_treb", docId = "МенюТреб.", docType = 0, id = 69, title = "'Меню-требование'", icn = "icn"},
    {table = "ledmark_mat_mol_to_mol", docId = "Внтр.пер.МЗ", docType = 0, id = 65,
     title = "'Внутреннее перемещение МЗ'", icn = "icn"},
    {table = "ledmark_os_mol_to_mol", docId = "Внтр.пер.ОС", docType = 0, id = 66,
     title = "'Внутреннее перемещение ОС'", icn = "icn"},
}

-- The tables of the document kinds that this database has, as {[table] = true}.
local function present_document_tables()
    local quoted = {}
    for _, kind in ipairs(Ledger.document_kinds) do
        quoted[#quoted + 1] = L.sql_text(kind.table)
    end
    local found = {}
    for row in db.rows("select lower(table_name) as name from information_schema.tables "
        .. "where " .. L.own_tables() .. " and lower(table_name) in (" .. table.concat(quoted, ",") .. ")") do
        found[L.text(row.name)] = true
    end
    return found
end

-- The names of stored documents ("Накладная по МЗ № 1") whatever kind wrote
-- them, read in one query: {[id] = name} for the ids of `ids` (a list of whole
-- numbers) that a kind holds. The kinds' tables are looked up once per call.
function L.documents_named(ids)
    local named = {}
    if #ids == 0 then
        return named
    end
    local present = present_document_tables()
    local list = table.concat(ids, ",")
    local parts = {}
    for _, kind in ipairs(Ledger.document_kinds) do
        if present[kind.table] then
            parts[#parts + 1] = string.format(
                "select id,%s as title,%s as num from %s where id in (%s)%s",
                kind.title, L.as_text("number"), kind.table, list, kind.where and (" and (" .. kind.where .. ")") or "")
        end
    end
    if #parts == 0 then
        return named
    end
    -- The first kind that holds an id names it (none when its title is empty).
    local seen = {}
    for _, row in ipairs(L.rows(table.concat(parts, " union all "))) do
        local id = L.integer(row.id)
        if id and not seen[id] then
            seen[id] = true
            if L.text(row.title) ~= "" then
                named[id] = L.text(row.title) .. " № " .. L.text(row.num)
            end
        end
    end
    return named
end

-- The names the kinds give the documents of `ids` ("234,235"), for the
-- printouts built outside the scripts: one line "id=name" per id that a kind
-- holds, a name kept on its line.
function L.document_names(ids)
    local keys = {}
    for id in string.gmatch(L.text(ids), "%d+") do
        keys[#keys + 1] = math.tointeger(tonumber(id))
    end
    local named = L.documents_named(keys)
    local lines = {}
    for _, id in ipairs(keys) do
        if named[id] then
            lines[#lines + 1] = id .. "=" .. named[id]:gsub("[\r\n]+", " ")
        end
    end
    return table.concat(lines, "\n")
end

-- The index of each present kind's table that begins with id, where the server
-- names it (MariaDB): {[table] = index name}.
local function id_indexes(present)
    local indexes = {}
    if db.driver() ~= 1 then
        return indexes
    end
    local quoted = {}
    for name in pairs(present) do
        quoted[#quoted + 1] = L.sql_text(name)
    end
    if #quoted == 0 then
        return indexes
    end
    for row in db.rows("select lower(table_name) as name,index_name from information_schema.statistics "
        .. "where " .. L.own_tables() .. " and seq_in_index=1 and lower(column_name)='id' and lower(table_name) in ("
        .. table.concat(quoted, ",") .. ") order by index_name") do
        local name = L.text(row.name)
        indexes[name] = indexes[name] or L.text(row.index_name)
    end
    return indexes
end

-- Each posting's document is looked up kind by kind through the kind's index on
-- id, so a screen of the journal reads its own postings' documents only, at the
-- same cost over any number of documents (a union of all documents joined to
-- the postings is made whole for every screen). Each kind is a derived table of
-- its own columns under names of its own (k<N>_...), so a clause naming the
-- postings' columns bare (fil_id, d, s) meets no document column of the same
-- name. The first kind holding the posting's id gives the document's columns:
-- each kind's table carries its place in the list (k<N>_p), the first place
-- found picks the kind's column by elt() and the kind's constants by one simple
-- case, and the key of a header (real_id) is never null. The statement is sent
-- for every screen, and the server and the driver read the whole of its text
-- each time: a kind costs it one join and a name per column, not a "when" per
-- column. The documents' dates (d0, d1) are joined only for a clause that names
-- them. Gives the joins without and with the dates and, per document column,
-- its expression.
local function make_documents_joined()
    local present = present_document_tables()
    local indexes = id_indexes(present)
    local joins, dated = {}, {}
    local columns = {p = {}, r = {}, n = {}, t = {}, c = {}, d0 = {}, d1 = {}}
    local doc_id, doc_ids, doc_type, second = {}, {}, {}, {}
    for n, kind in ipairs(Ledger.document_kinds) do
        if present[kind.table] then
            local a = "k" .. n
            local place = #columns.p + 1
            local hint = indexes[kind.table] and (" force index (" .. indexes[kind.table] .. ")") or ""
            local head = string.format("left join (select id %s_id,%d %s_p,real_id %s_r,%s %s_n,"
                .. "%s %s_t,%s %s_c", a, place, a, a, L.as_text("number"), a, kind.title, a, kind.icn, a)
            local tail = string.format(" from %s%s where id>0%s) %s on %s_id=ledmark_provodki.id", kind.table, hint,
                kind.where and (" and (" .. kind.where .. ")") or "", a, a)
            joins[#joins + 1] = head .. tail
            dated[#dated + 1] = head .. string.format(",d0 %s_d0,d1 %s_d1", a, a) .. tail
            for column in pairs(columns) do
                columns[column][#columns[column] + 1] = a .. "_" .. column
            end
            doc_id[#doc_id + 1] = " when " .. place .. " then " .. kind.id
            doc_ids[#doc_ids + 1] = L.sql_text(kind.docId)
            if kind.docType ~= 0 then
                doc_type[#doc_type + 1] = " when " .. place .. " then " .. kind.docType
            end
        end
    end
    local expressions = {}
    if #columns.p == 0 then
        for _, column in ipairs({"doc_name", "number", "icn", "doc_id", "real_id", "docId", "DocType", "d0", "d1"}) do
            expressions[column] = "null"
        end
        return "", "", expressions
    end
    local place = "coalesce(" .. table.concat(columns.p, ",") .. ")"
    local function dated_column(list)
        local cases = {}
        for i, name in ipairs(list) do
            cases[#cases + 1] = " when " .. i .. " then " .. name
        end
        return "case " .. place .. table.concat(cases) .. " end"
    end
    -- elt() is MariaDB's alone; the other servers pick by a case.
    local driver = L.integer(db.driver())
    local function pick(list)
        if driver ~= 1 and driver ~= 4 then
            return dated_column(list)
        end
        return "elt(" .. place .. "," .. table.concat(list, ",") .. ")"
    end
    expressions.doc_name = pick(columns.t)
    expressions.number = pick(columns.n)
    expressions.icn = pick(columns.c)
    expressions.docId = pick(doc_ids)
    expressions.real_id = "coalesce(" .. table.concat(columns.r, ",") .. ")"
    expressions.doc_id = "case " .. place .. table.concat(doc_id) .. " end"
    -- Kinds opened as their second form (DocType 1) are named; any other kind found is 0.
    expressions.DocType = "case " .. place .. table.concat(doc_type) .. " when " .. place .. " then 0 end"
    expressions.d0 = dated_column(columns.d0)
    expressions.d1 = dated_column(columns.d1)
    return table.concat(joins, " "), table.concat(dated, " "), expressions
end

-- What `make` gives from the schema, which a session does not change, packed:
-- made once per server kind and database and kept in `kept`, instead of asking
-- the server's catalogue for every screen; the database is named by the
-- session's settings, so a screen sends its query alone. On PostgreSQL the
-- catalogue's view of the tables costs a few milliseconds a question, and
-- every screen asked it twice.
local function once_per_database(kept, make)
    local database = L.text(db.driver()) .. ":" .. L.text(db.database())
    local made = kept[database]
    if not made then
        made = table.pack(make())
        kept[database] = made
    end
    return made
end

local joined_by_database = {}

-- The joins without and with the documents' dates and the expressions.
local function documents_joined()
    local made = once_per_database(joined_by_database, make_documents_joined)
    return made[1], made[2], made[3]
end

-- The documents of the postings whose ids stand for "{keys}", read kind by kind
-- by id: each kind's place in the list (p, the first place holding an id
-- names its document) and the document's columns as the journal names them.
-- A screen of the journal reads its postings alone by their key and then this
-- for their ids (GL_SqlProvodkiPostings): the server plans one plain read of a
-- few ids per kind instead of the postings joined to every kind's table.
-- The ids are written once, outside the kinds: the server hands the condition
-- to every kind's read, where written in each kind it parsed the same 64 ids
-- 26 times. A page of a rare account holds ids apart from each other, one
-- value each; MariaDB would take two index dives per value and kind to
-- estimate rows that the index on id finds anyway, so it is told to trust the
-- index's statistics for them (the settings go as StatementSettings.h tells).
local function make_documents_lookup()
    local present = present_document_tables()
    local parts = {}
    for _, kind in ipairs(Ledger.document_kinds) do
        if present[kind.table] then
            parts[#parts + 1] = string.format("select id,%d as p,real_id,%s as doc_name,"
                .. "%s as number,%s as icn,%d as doc_id,%s as docId,"
                .. "%d as DocType from %s%s",
                #parts + 1, L.as_text(kind.title, 1000), L.as_text("number"), L.as_text(kind.icn, 1000), kind.id, L.sql_text(kind.docId), kind.docType, kind.table,
                kind.where and (" where (" .. kind.where .. ")") or "")
        end
    end
    if #parts == 0 then
        return ""
    end
    local settings = db.driver() == 1 and "set statement eq_range_index_dive_limit=1 for " or ""
    return settings .. "select * from (" .. table.concat(parts, " union all ") .. ") documents where id>0 and {keys}"
end

local lookup_by_database = {}

-- The lookup of the documents, made once per database.
function GL_SqlProvodkiDocuments()
    return once_per_database(lookup_by_database, make_documents_lookup)[1]
end

-- The where clause of the journal's query: the condition given (empty, or a
-- text beginning "where ") within the period, and whether it names the
-- documents' dates (d0, d1), with those replaced by the documents' columns.
local function journal_where(first, last, condition, docs)
    local where = L.text(condition)
    if where ~= "" then
        local body = where:match("^[Ww][Hh][Ee][Rr][Ee]%s+(.*)$")
        if not body then
            error("GL_SqlProvodki: условие должно начинаться с where")
        end
        where = "where (" .. body .. ") and "
    else
        where = "where "
    end
    local named0, named1
    where, named0 = where:gsub("%f[%w_.]d0%f[^%w_]", docs.d0)
    where, named1 = where:gsub("%f[%w_.]d1%f[^%w_]", docs.d1)
    where = where .. string.format("ledmark_provodki.d>=%s and ledmark_provodki.d<=%s", first, last)
    return where, named0 + named1 > 0
end

-- The journal's select list, the documents' columns given by `docs`.
local function journal_select(docs)
    local function concat(columns)
        return "concat(ledmark_provodki." .. table.concat(columns, ",ledmark_provodki.") .. ")"
    end
    return "select ledmark_provodki.fil_id,ledmark_provodki.d," .. docs.doc_name .. " as doc_name,"
        .. docs.number .. " as number,ledmark_provodki.npp,"
        .. "ledmark_provodki.kbk_deb," .. concat({"deb0", "deb1", "deb2", "deb3"}) .. " as dbt,"
        .. "ledmark_provodki.deb_sb1,ledmark_provodki.deb_sb2,ledmark_provodki.deb_sb3,ledmark_provodki.kbk_kred,"
        .. concat({"kred0", "kred1", "kred2", "kred3"}) .. " as krdt,"
        .. "ledmark_provodki.kred_sb1,ledmark_provodki.kred_sb2,ledmark_provodki.kred_sb3,"
        .. "ledmark_provodki.kol,ledmark_provodki.s,ledmark_provodki.prim as so,ledmark_provodki.prim,"
        -- A counterpart kept in a TEXT column (an invoice's, a receipt's note) would make
        -- the whole column unbounded and the journal read row by row; no printed cell
        -- shows more than its first thousand characters.
        .. L.as_text(docs.icn, 1000) .. " as icn," .. docs.doc_id .. " as doc_id," .. docs.real_id .. " as real_id,"
        .. docs.docId .. " as docId," .. docs.DocType .. " as DocType,ledmark_provodki.id "
end

local journal_order = " order by ledmark_provodki.d,ledmark_provodki.id,ledmark_provodki.npp"

local function checked_period(from, to)
    local first, last = L.checked_date_literal(from), L.checked_date_literal(to)
    if not first or not last then
        error("GL_SqlProvodki: неверный период " .. L.text(from) .. " - " .. L.text(to))
    end
    return first, last
end

-- The postings from `from` to `to` (SQL date literals) that satisfy `condition`
-- (empty, or a text beginning "where "), with their documents, in the order of
-- dates, documents and lines. The condition may name ledmark_provodki's columns,
-- d0 and d1 of the documents and the account expressions of the postings.
function GL_SqlProvodki(from, to, condition, flag)
    local first, last = checked_period(from, to)
    local joins, dated, docs = documents_joined()
    local where, dates = journal_where(first, last, condition, docs)
    if dates then
        joins = dated
    end
    return journal_select(docs) .. "from ledmark_provodki " .. joins .. " " .. where .. journal_order
end

-- The postings of GL_SqlProvodki alone, in its columns and order, the
-- documents' columns null: what a screen reads by the key before it reads the
-- documents of its postings (GL_SqlProvodkiDocuments). "" for a condition
-- naming the documents' dates, which only the whole query can read.
function GL_SqlProvodkiPostings(from, to, condition)
    local first, last = checked_period(from, to)
    local placeholders = {
        doc_name = L.as_text("null", 1000), number = L.as_text("null", 1000), icn = "null",
        doc_id = L.as_integer("null"), real_id = L.as_integer("null"), docId = L.as_text("null", 1000),
        DocType = L.as_integer("null"), d0 = "d0", d1 = "d1",
    }
    local where, dates = journal_where(first, last, condition, placeholders)
    if dates then
        return ""
    end
    return journal_select(placeholders) .. "from ledmark_provodki " .. where .. journal_order
end
