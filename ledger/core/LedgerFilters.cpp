/*
 * Checks typed comma-separated id lists part by part before building SQL text: CheckedIdList
 * rejoins digit-only parts, KbkListIds reads whole numbers, and KbkListCondition makes those ids
 * an or-condition on one KBK side.
 */
#include "LedgerFilters.h"

#include "SqlText.h"
#include "gridbase.h"
#include "ledmark.h"

#include <QStringList>

namespace nledmark {

BOOL CheckedIdList(const CString& text, CString& ids)
{
    ids.Empty();
    const int parts = Length(text, ",");
    for (int i = 1; i <= parts; ++i) {
        CString part = GetPart(text, ",", i);
        part.Trim();
        if (part.IsEmpty())
            continue;
        // A part with any non-digit, a sign included, or more than nine digits fails the list; "
        // 1, 3,,5" gives "1,3,5".
        if (!IsDigitsOnly(part) || part.GetLength() > 9)
            return FALSE;
        ids += (ids.IsEmpty() ? CString() : CString(",")) + part;
    }
    return TRUE;
}

bool IsWholeNumber(const CString& text)
{
    const QString digits = text.ToQString().trimmed();
    bool ok = false;
    digits.toLong(&ok);
    // "-5" passes; "+5", "" and "1.5" fail.
    return ok && !digits.startsWith('+');
}

bool KbkListIds(const CString& list, std::vector<long>& ids, CString* bad)
{
    ids.clear();
    for (const QString& raw : list.ToQString().split(',')) {
        const QString part = raw.trimmed();
        if (part.isEmpty())
            continue;
        if (!IsWholeNumber(CString(part))) {
            if (bad)
                *bad = CString(part);
            ids.clear();
            return false;
        }
        ids.push_back(part.toLong());
    }
    return true;
}

bool KbkListCondition(const CString& list, const char* side, CString& condition, CString* bad)
{
    condition.Empty();
    std::vector<long> ids;
    if (!KbkListIds(list, ids, bad))
        return false;
    for (const long id : ids) {
        // For side "kred" and list "7" this gives " and (kbk_kred=7)".
        condition += condition.IsEmpty() ? " and (" : " or ";
        condition += FormatText("kbk_%s=%ld", side, id);
    }
    if (!condition.IsEmpty())
        condition += ")";
    return true;
}

} // namespace nledmark
