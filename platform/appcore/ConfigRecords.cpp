/*
 * Writes each configuration record through CConfigWriter and reads it back through CConfigReader.
 * Values follow one another with nothing to tell them apart, so each ReadRecord must read the same
 * fields in the same order and of the same kind as its WriteRecord writes them; changing one side
 * alone shifts every later value. Lists go through WriteRecords and ReadRecords as a count
 * followed by the items, so nested records such as a workplace's toolbars and menus recurse
 * through these overloads. Two CArmRecord look-ups close the file.
 */
#include "ConfigRecords.h"

#include "CConfigReader.h"
#include "CConfigWriter.h"

namespace appcore {

void WriteRecord(CConfigWriter& w, const CSprField& r)
{
    w.Text(r.m_strName);
    w.Text(r.m_strCaption);
    w.Int(r.m_nWidth);
    w.Bool(r.m_bListed);
}

void ReadRecord(CConfigReader& r, CSprField& out)
{
    // CText reads what Text wrote into a CString; fields held as std::string (a command's picture,
    // a script's text) are read with Text instead.
    out.m_strName = r.CText();
    out.m_strCaption = r.CText();
    out.m_nWidth = r.Int();
    out.m_bListed = r.Bool();
}

void WriteRecord(CConfigWriter& w, const CMunuItem& r)
{
    // Caption comes before name here, unlike CSprField and CToolbarItem; ReadRecord keeps this
    // order.
    w.Text(r.m_strCaption);
    w.Text(r.m_strName);
    w.Int(r.m_nId);
}

void ReadRecord(CConfigReader& r, CMunuItem& out)
{
    out.m_strCaption = r.CText();
    out.m_strName = r.CText();
    out.m_nId = r.Int();
}

void WriteRecord(CConfigWriter& w, const CToolbarItem& r)
{
    w.Text(r.m_strName);
    w.Int(r.m_nId);
}

void ReadRecord(CConfigReader& r, CToolbarItem& out)
{
    out.m_strName = r.CText();
    out.m_nId = r.Int();
}

void WriteRecord(CConfigWriter& w, const CArmRecord& r)
{
    w.Text(r.m_strId);
    w.Text(r.m_strCaption);
    w.Int(r.m_nIcon);
    w.Int(r.m_nPeriodMode);
    w.Bool(r.m_bAllowSprAdd);
    // The layout is the toolbar count followed by each toolbar's item list, then the top menu
    // list, then the menu-list count followed by a number and an item list for each.
    w.Dword(static_cast<uint32_t>(r.m_toolbars.size()));
    for (const auto& toolbar : r.m_toolbars)
        WriteRecords(w, toolbar);
    WriteRecords(w, r.m_topMenu);
    w.Dword(static_cast<uint32_t>(r.m_menuLists.size()));
    // The map is walked in key order, so the lists go out by ascending number.
    for (const auto& [number, list] : r.m_menuLists) {
        w.Int(number);
        WriteRecords(w, list);
    }
}

void ReadRecord(CConfigReader& r, CArmRecord& out)
{
    out.m_strId = r.CText();
    out.m_strCaption = r.CText();
    out.m_nIcon = r.Int();
    out.m_nPeriodMode = r.Int();
    out.m_bAllowSprAdd = r.Bool();
    // assign replaces whatever out held with the counted number of empty toolbars, each then
    // filled in place.
    out.m_toolbars.assign(r.Count(kConfigCountLimit), {});
    for (auto& toolbar : out.m_toolbars)
        ReadRecords(r, toolbar);
    ReadRecords(r, out.m_topMenu);
    // Cleared first, so that lists left in out from before do not survive the read.
    out.m_menuLists.clear();
    uint32_t lists = r.Count(kConfigCountLimit);
    for (uint32_t i = 0; i < lists; ++i) {
        int number = r.Int();
        // Only 1 to 0x7FFF fit a positive short key; 0, a negative number or 40000 throws before
        // the cast.
        if (number < 1 || number > 0x7FFF)
            throw ConfigFormatError("неверный номер списка меню");
        // A number met twice reads into the same list, and the assign in ReadRecords makes the
        // later list replace the earlier one.
        ReadRecords(r, out.m_menuLists[static_cast<short>(number)]);
    }
}

void WriteRecord(CConfigWriter& w, const CCommandRecord& r)
{
    w.Int(r.m_nId);
    w.Text(r.m_strName);
    w.Text(r.m_strToolTip);
    w.Int(r.m_nWindowId);
    w.Text(r.m_strRun);
    w.Text(r.m_picture);
}

void ReadRecord(CConfigReader& r, CCommandRecord& out)
{
    out.m_nId = r.Int();
    out.m_strName = r.CText();
    out.m_strToolTip = r.CText();
    out.m_nWindowId = r.Int();
    out.m_strRun = r.CText();
    // The picture is read with Text into a std::string of bytes, not into a CString.
    out.m_picture = r.Text();
}

void WriteRecord(CConfigWriter& w, const CSprRecord& r)
{
    w.Int(r.m_nId);
    // The seven strings go out in one fixed order (table, name, caption, picker, key column, name
    // column, select), and ReadRecord walks the same list.
    for (const CString* text : {&r.m_strTable, &r.m_strName, &r.m_strCaption, &r.m_strPicker, &r.m_strFieldId,
                                &r.m_strFieldName, &r.m_strSelect})
        w.Text(*text);
    WriteRecords(w, r.m_fields);
}

void ReadRecord(CConfigReader& r, CSprRecord& out)
{
    out.m_nId = r.Int();
    for (CString* text : {&out.m_strTable, &out.m_strName, &out.m_strCaption, &out.m_strPicker, &out.m_strFieldId,
                          &out.m_strFieldName, &out.m_strSelect})
        *text = r.CText();
    ReadRecords(r, out.m_fields);
}

void WriteRecord(CConfigWriter& w, const CDocKindRecord& r)
{
    w.Int(r.m_nId);
    // The six strings keep the same order in ReadRecord below.
    for (const CString* text : {&r.m_strTitle, &r.m_strTable, &r.m_strCounterpart, &r.m_strExtra, &r.m_strDocument,
                               &r.m_strName})
        w.Text(*text);
}

void ReadRecord(CConfigReader& r, CDocKindRecord& out)
{
    out.m_nId = r.Int();
    for (CString* text : {&out.m_strTitle, &out.m_strTable, &out.m_strCounterpart, &out.m_strExtra, &out.m_strDocument,
                         &out.m_strName})
        *text = r.CText();
}

void WriteRecord(CConfigWriter& w, const CFormRecord& r)
{
    w.Text(r.m_strName);
    w.Text(r.m_strTitle);
    w.Text(r.m_strKind);
    w.Int(r.m_nWidth);
    w.Int(r.m_nHeight);
}

void ReadRecord(CConfigReader& r, CFormRecord& out)
{
    out.m_strName = r.CText();
    out.m_strTitle = r.CText();
    out.m_strKind = r.CText();
    out.m_nWidth = r.Int();
    out.m_nHeight = r.Int();
}

void WriteRecord(CConfigWriter& w, const CScriptRecord& r)
{
    w.Text(r.m_strContext);
    w.Text(r.m_strName);
    w.Text(r.m_strText);
}

void ReadRecord(CConfigReader& r, CScriptRecord& out)
{
    out.m_strContext = r.CText();
    out.m_strName = r.CText();
    out.m_strText = r.Text();
}

void WriteRecord(CConfigWriter& w, const CModuleRecord& r)
{
    w.Text(r.m_strName);
    w.Bool(r.m_bOptional);
}

void ReadRecord(CConfigReader& r, CModuleRecord& out)
{
    out.m_strName = r.CText();
    out.m_bOptional = r.Bool();
}

} // namespace appcore

const std::vector<CToolbarItem>& CArmRecord::GetToolbar(int n) const
{
    static const std::vector<CToolbarItem> none;
    // Any n out of range, whether negative or equal to the count, gets a reference to a static
    // empty list, so the reference returned is always valid.
    return n >= 0 && n < int(m_toolbars.size()) ? m_toolbars[size_t(n)] : none;
}

const std::vector<CMunuItem>* CArmRecord::GetMenuList(short number) const
{
    auto it = m_menuLists.find(number);
    // The pointer points into the map and stays valid until that list is erased or the map is
    // cleared or reassigned.
    return it == m_menuLists.end() ? nullptr : &it->second;
}
