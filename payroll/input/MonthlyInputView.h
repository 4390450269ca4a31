// CMonthlyInputView: the form base of the month's input of a department's
// positions chosen by codes in a band above the grid (department, pay sheet,
// pay code, and a category where the form has one): the codes read for a
// load (silently, each typed, a whole number and in its book) or checked
// before a save (in order, each refusal said with the field focused), the
// grid laid out below the band, the key and name columns never edited, a
// change marking the document modified, and a typed figure rewritten with
// its decimals.
#pragma once
#include "CMyFormView1.h"
#include "PositionRecords.h"
#include "dlgkit.h"
#include "gridbase.h"

#include <functional>
#include <vector>

namespace npaymar {

// A code field of the band: its id, its book, and the refusals of an empty
// and an unknown code.
struct CodeField {
    int id;
    const char* table;
    const char* none;
    const char* unknown;
};

// Department, pay sheet and pay code, with the usual refusals.
const std::vector<CodeField>& DepartmentSheetCode();

// A typed figure as a cell shows it once typed: with `decimals` decimals
// ("," read as the point), empty when it reads as zero; a text that is no
// number is left as typed (a save refuses it).
CString FormattedFigure(const CString& typed, int decimals);

class CMonthlyInputView : public CMyFormView1 {
    DECLARE_DYNAMIC(CMonthlyInputView)
public:
    ~CMonthlyInputView() override;

    // A change of a code of the band: its name shown, then the form's load.
    void OnChangePrd() override;
    void OnChangeNv() override;
    void OnChangeVou() override;
    void OnChangeKat() override;
    // The form's rows (or fields) for the codes of the band.
    virtual void Load() {}
    // Each form writes its input by Write; closing asks about it first.
    BOOL SavesInput() const override { return TRUE; }

    CCellwork m_grid;
    CderivedEdit m_prd;
    CderivedEdit m_nv;
    CderivedEdit m_vou;

protected:
    // `band`: the height above the grid, in pixels.
    CMonthlyInputView(UINT nIDTemplate, int band);
    void DoDataExchange(CDataExchange* pDX) override;

    // The codes of the fields, each typed, a whole number and in its book;
    // false (nothing said) when one is not. `also`, when given, is one more
    // value of the form's own (a select of one row and column) read by the
    // same statement into `alsoRead`: a load then sends one read fewer.
    bool TypedCodes(const std::vector<CodeField>& fields, std::vector<CString>& codes, const CString& also = CString(),
                    CString* alsoRead = nullptr) const;
    // The same checked in order before a save: false at the first refused,
    // said with the field focused (its text selected when not in its book).
    bool CheckedCodes(const std::vector<CodeField>& fields, std::vector<CString>& codes);
    // A field that may only be read: the code fixed, its chooser off.
    void FixCode(int field, int button, const char* code);
    // A load's start: the grid emptied and closed, the codes of `fields`
    // typed and in their books (false when one is not, the grid left so);
    // `also` and `alsoRead` as TypedCodes has them.
    bool BeginLoad(const std::vector<CodeField>& fields, std::vector<CString>& codes, const CString& also = CString(),
                   CString* alsoRead = nullptr);
    // The rows of `sql` shown, each made by `row` from its columns' texts.
    using ColumnText = std::function<CString(const char*)>;
    void ShowQuery(const CString& sql, const std::function<std::vector<CString>(const ColumnText&)>& row);
    // The grid's rows as records with the figures of `figures` (key in
    // column 0); false at a refused cell, said and made current, or when
    // the last load was cut short.
    bool ReadRecords(const std::vector<FigureColumn>& figures, std::vector<PositionRecord>& records);
    // The end of a save: when `saved`, the document unmodified and the focus
    // back on the department; 1 then, else 0.
    int EndSave(BOOL saved);
    // The rows of a load, the grid opened when they were read whole (a failed
    // read leaves it closed), the cell (3, 0) current.
    void ShowRows(const std::vector<std::vector<CString>>& rows, bool read);
    // The grid emptied and closed before a load.
    void ClearRows();
    void SetModified(bool modified);
    // "Записать изменения ? " answered Yes.
    static bool AskSave();
    // The printed form of the working month's input (a report of the
    // configuration), for every department.
    static void PrintForm(const char* name);

    // The columns a typed figure is rewritten in, with their decimals.
    std::vector<std::pair<long, int>> m_formatted;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    // The key, name and position columns are never edited.
    virtual void OnEditStart(short col, short row, CString* text, short* cancel);
    virtual void OnEditEnd(short col, short row, short key, CString* text);
    virtual void OnCellChanged(short col, short row, CString* text);

    int m_band;
    // The grid holds every row of its last load: a grid cut short by a
    // failed read is never saved, as its rows would replace the whole.
    bool m_readWhole = false;

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

} // namespace npaymar
