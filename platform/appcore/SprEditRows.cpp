/*
 * Turns a configured reference book into an editor layout and into the SQL the editor runs.
 * SprEditLayoutFor finds the book by its table and keeps its plain columns. It then fills in from
 * the server's catalog each column's kind, default, length and comment, the table's check
 * constraints, and whether it has dt_del. SprEditValue turns one cell into a literal by its
 * column. The two row checks, the insert and the update all go through it, and the statements take
 * their names from the layout.
 */
#include "SprEditRows.h"

#include "CDataArchive.h"
#include "ConfigGlobals.h"
#include "ndbcore.h"

#include <QDate>
#include <QRegularExpression>

namespace appcore {

namespace {

// The single gate for every table, key and column name that is pasted into SQL text unquoted.
bool Plain(const CString& name)
{
    return IsSqlIdentifier(name.ToQString());
}

CString KeyCondition(const SprEditLayout& layout, const CString& key)
{
    // The key goes through NullStr like a text cell, so the condition reads " where id=" followed
    // by the key's literal.
    return " where " + layout.key + "=" + NullStr(key);
}

// The lengths and words of the columns, every column's name and type and
// the check constraints of the table, as the server's catalog describes them
// (MariaDB's and PostgreSQL's); a server that gives none leaves the rules to
// its answer at the write.
void ReadRules(SprEditLayout& layout)
{
    // Cleared first so that reading the rules again never doubles them; a column the catalog does
    // not name keeps a maxLength of 0 and no rule.
    layout.tableColumns.clear();
    layout.checks.clear();
    for (const TableColumnRule& rule : TableColumnRulesOf(layout.table)) {
        layout.tableColumns.push_back(rule);
        for (SprEditColumn& column : layout.columns)
            if (column.name.CompareNoCase(rule.name) == 0) {
                column.maxLength = rule.maxLength;
                column.rule = rule.comment;
            }
    }
    for (const TableCheck& check : TableChecksOf(layout.table))
        layout.checks.push_back({check.name, check.clause});
}

// Whether the condition names the column (as `name` or as a word of its own).
bool ClauseNames(const CString& clause, const CString& column)
{
    // A name counts only between non-identifier characters or the clause's ends: for the column
    // qty, "qty > 0" and "(QTY>0)" match, while "max_qty > 0" does not. The escape keeps any regex
    // characters in the name literal.
    const QRegularExpression word(QStringLiteral("(^|[^A-Za-z0-9_])") +
                                      QRegularExpression::escape(column.ToQString()) +
                                      QStringLiteral("($|[^A-Za-z0-9_])"),
                                  QRegularExpression::CaseInsensitiveOption);
    return word.match(clause.ToQString()).hasMatch();
}

CString Caption(const SprEditColumn& column)
{
    return column.caption.IsEmpty() ? column.name : column.caption;
}

} // namespace

bool SprEditLayoutFor(const CString& table, SprEditLayout& layout)
{
    for (const CSprRecord& spr : GetDataArchive()->GetSprs()) {
        // The first book whose table matches (case aside) decides: a book that fails the name
        // checks below returns false without trying later ones.
        if (spr.m_strTable.IsEmpty() || spr.m_strTable.CompareNoCase(table) != 0)
            continue;
        layout = SprEditLayout();
        layout.table = spr.m_strTable;
        layout.key = spr.m_strFieldId.IsEmpty() ? CString("id") : spr.m_strFieldId;
        // The book's caption is the words its menu item shows; its name
        // serves where it has none.
        layout.title = spr.m_strCaption.IsEmpty() ? spr.m_strName : spr.m_strCaption;
        // A field that is not a plain name is dropped silently, while a name that fails below
        // refuses the whole book.
        for (const CSprField& field : spr.m_fields)
            if (Plain(field.m_strName) && field.m_strName.CompareNoCase(layout.key) != 0)
                layout.columns.push_back({field.m_strName, field.m_strCaption, field.m_nWidth});
        // Every layout has at least one edited column, so a select, update or insert always names
        // something after the key.
        if (layout.columns.empty())
            layout.columns.push_back({spr.m_strFieldName.IsEmpty() ? CString("name") : spr.m_strFieldName,
                                      CString("Наименование"), 300});
        if (!Plain(layout.table) || !Plain(layout.key))
            return false;
        for (const SprEditColumn& column : layout.columns)
            if (!Plain(column.name))
                return false;
        layout.keepsDeleted = false;
        ReadRules(layout);
        // The column kinds come from the catalog; a configured field the table lacks stays Text
        // and nullable.
        for (const TableColumnInfo& info : TableColumnsOf(layout.table)) {
            if (info.name.CompareNoCase("dt_del") == 0)
                layout.keepsDeleted = true;
            for (SprEditColumn& column : layout.columns)
                if (column.name.CompareNoCase(info.name) == 0) {
                    column.kind = info.kind;
                    // Only a NOT NULL column with a default writes DEFAULT for an empty cell; a
                    // nullable one writes NULL even when it has a default.
                    column.defaulted = !info.nullable && info.hasDefault;
                }
        }
        return true;
    }
    return false;
}

bool SprEditValue(const SprEditColumn& column, const CString& text, CString& literal, CString& problem)
{
    // Only the emptiness test and numbers and dates use the trimmed text; a text cell keeps its
    // own blanks, so "  " writes NULL or DEFAULT while " ab " is written with its blanks.
    const CString value = CString(text).Trim();
    if (value.IsEmpty()) {
        literal = column.defaulted ? CString("DEFAULT") : CString("NULL");
        return true;
    }
    switch (column.kind) {
    case ColumnKind::Number: {
        QString number;
        if (!NormalizeNumberText(value.ToQString(), number)) {
            problem = "Неверное число: «" + value + "»";
            // The literal is left as NULL on failure, so a caller that ignores the result writes
            // NULL for the bad number.
            literal = "NULL";
            return false;
        }
        literal = CString(number);
        return true;
    }
    case ColumnKind::Date:
        literal = ChangeDateUS0(value, 0);
        // ChangeDateUS0 answers "NULL" for text it cannot read as a date; this is the only failure
        // test here.
        if (literal == "NULL") {
            problem = "Неверная дата: «" + value + "» (нужна дата вида ДД.ММ.ГГГГ)";
            return false;
        }
        return true;
    case ColumnKind::Text:
        break;
    }
    literal = NullStr(text);
    return true;
}

int SprEditRowProblem(const SprEditLayout& layout, const std::vector<CString>& values, CString& problem)
{
    CString literal;
    // The scan stops at the shorter of columns and values; on failure `problem` holds
    // SprEditValue's words and the index is the cell's.
    for (size_t i = 0; i < layout.columns.size() && i < values.size(); ++i)
        if (!SprEditValue(layout.columns[i], values[i], literal, problem))
            return int(i);
    return -1;
}

int SprEditRuleProblem(const SprEditLayout& layout, const std::vector<CString>& values, CString& problem)
{
    for (size_t i = 0; i < layout.columns.size() && i < values.size(); ++i) {
        const SprEditColumn& column = layout.columns[i];
        const CString value = CString(values[i]).Trim();
        // The limit counts the untrimmed text in QString units, while the message quotes it
        // trimmed: with maxLength 10, a 12-letter name is refused here.
        if (column.kind == ColumnKind::Text && column.maxLength > 0
            && CString(values[i]).ToQString().size() > column.maxLength) {
            problem = "«" + Caption(column) + "»: не длиннее " + FormatText("%d", column.maxLength) +
                      " знаков, введено «" + value + "»" + (column.rule.IsEmpty() ? CString() : "\n" + column.rule);
            return int(i);
        }
    }
    if (layout.checks.empty())
        return -1;
    // The row as a table of one row with the table's columns, each value of
    // its column's type: the server evaluates each condition as it would at
    // the write. A condition that is unknown (NULL) passes, as it does there.
    std::vector<std::pair<TableColumnRule, CString>> row;
    // Every column of the table, in catalog order, is NULL unless an edited column supplies it.
    // The key and any unedited columns stay NULL. A cell that fails conversion leaves the NULL its
    // conversion set, and DEFAULT, which a select cannot hold, becomes NULL as well.
    for (const TableColumnRule& tableColumn : layout.tableColumns) {
        CString literal = "NULL", unused;
        for (size_t i = 0; i < layout.columns.size() && i < values.size(); ++i)
            if (layout.columns[i].name.CompareNoCase(tableColumn.name) == 0
                && SprEditValue(layout.columns[i], values[i], literal, unused) && literal == "DEFAULT")
                literal = "NULL";
        row.emplace_back(tableColumn, literal);
    }
    CString tests;
    // One result column a check, named c0, c1 and so on, so that each answer is read by its
    // position in the order of layout.checks.
    for (size_t c = 0; c < layout.checks.size(); ++c)
        tests += (c ? CString(",") : CString()) + CheckKeptSql(layout.checks[c].clause) + " as c" +
                 FormatText("%d", int(c));
    std::vector<bool> kept;
    const long read = ForEachRow("select " + tests + " from (" + TableRowSelect(row) + ") q", [&](_RecordsetPtr& rs) {
        for (size_t c = 0; c < layout.checks.size(); ++c)
            kept.push_back(rs->GetCollect(long(c)).toInt64() != 0);
    });
    if (read < 0 || kept.size() != layout.checks.size())
        return -1;  // the server could not say: it answers at the write
    for (size_t c = 0; c < kept.size(); ++c) {
        if (kept[c])
            continue;
        // The failure is laid on the first edited column the clause names: a check price >= 0 on
        // the column price at index 2 with "-5" returns 2.
        for (size_t i = 0; i < layout.columns.size() && i < values.size(); ++i) {
            const SprEditColumn& column = layout.columns[i];
            if (!ClauseNames(layout.checks[c].clause, column.name))
                continue;
            problem = "«" + Caption(column) + "»: значение «" + CString(values[i]).Trim() + "» не подходит";
            problem += column.rule.IsEmpty() ? " (правило " + layout.checks[c].name + ")" : CString(": ") + column.rule;
            return int(i);
        }
        problem = "Запись не подходит под правило " + layout.checks[c].name + " таблицы " + layout.table;
        // No edited column is named by the failed check, so the row as a whole is blamed, at the
        // index of its first column.
        return 0;
    }
    return -1;
}

CString SprEditSelect(const SprEditLayout& layout)
{
    // The key comes first, so each row's field 0 is its key and the columns follow in layout
    // order, for example "select id,name from t where dt_del is null order by id".
    CString sql = "select " + layout.key;
    for (const SprEditColumn& column : layout.columns)
        sql += "," + column.name;
    sql += " from " + layout.table;
    if (layout.keepsDeleted)
        sql += " where dt_del is null";
    return sql + " order by " + layout.key;
}

CString SprEditInsert(const SprEditLayout& layout, const CString& key, const std::vector<CString>& values)
{
    CString names, literals;
    // With an empty key the key column is left out, so the first cell takes no leading comma and
    // the server numbers the row; with "7" the names start "id,".
    if (!key.IsEmpty()) {
        names = layout.key;
        literals = NullStr(key);
    }
    CString literal, problem;
    for (size_t i = 0; i < layout.columns.size() && i < values.size(); ++i) {
        // Conversion failures are not checked here: a refused number or date is written as NULL,
        // so the row is meant to pass SprEditRowProblem first.
        SprEditValue(layout.columns[i], values[i], literal, problem);
        names += (names.IsEmpty() ? "" : ",") + layout.columns[i].name;
        literals += (literals.IsEmpty() ? "" : ",") + literal;
    }
    return "insert into " + layout.table + " (" + names + ") values (" + literals + ")";
}

CString SprEditUpdate(const SprEditLayout& layout, const CString& key, const std::vector<CString>& values)
{
    CString assignments, literal, problem;
    for (size_t i = 0; i < layout.columns.size() && i < values.size(); ++i) {
        SprEditValue(layout.columns[i], values[i], literal, problem);
        assignments += (i ? "," : "") + layout.columns[i].name + "=" + literal;
    }
    return "update " + layout.table + " set " + assignments + KeyCondition(layout, key);
}

CString SprEditDelete(const SprEditLayout& layout, const CString& key)
{
    if (!layout.keepsDeleted)
        return "delete from " + layout.table + KeyCondition(layout, key);
    // A soft delete stamps today's local date as a literal of the current dialect; the row then
    // drops out of SprEditSelect's listing.
    const QDate today = QDate::currentDate();
    return "update " + layout.table + " set dt_del=" +
           CString(SqlDateLiteral(today.year(), today.month(), today.day(), CurrentDialect())) +
           KeyCondition(layout, key);
}

} // namespace appcore
