// CSvodOtchView: the export of the prepared reporting forms for the higher
// body ("svod_otch", template and dialog 658). The form files of the source
// folder are listed and checked; the export hands the checked ones, the
// target folder, the report date, the reporting code and type to the report
// file of the print route ("ExportSvod.extr", or its 128n edition), which
// copies them and writes the manifest. A listed file can be opened or
// deleted. The folders and the code of the last successful export are
// offered at the next opening (profile section "ledmark").
#pragma once
#include "CCellwork.h"
#include "CderivedFormview.h"
#include "dlgkit.h"

namespace nledmark {

class CSvodOtchView : public CderivedFormview {
    DECLARE_DYNCREATE(CSvodOtchView)
public:
    CSvodOtchView();
    void OnInitialUpdate() override;

    static constexpr const char* kSection = "ledmark";
    static constexpr const char* kSourceKey = "ExportSvod";
    static constexpr const char* kTargetKey = "FileDest";
    static constexpr const char* kCodeKey = "KodFile";

    int Route() const;
    // The source folder typed, without its trailing separators.
    CString SourceFolder() const;
    // Lists the form files of the source folder again; row `current` (from
    // 0) becomes current, the last row when the list is shorter.
    void ListFiles(long current = -1);
    // The export's call of the form's choice.
    CString ExportCall();
    // The checks, then the call sent to the route's report file.
    void Export();
    void DeleteCurrent();
    void OpenCurrent();

    CderivedEdit m_editSource; // 1168
    CderivedEdit m_editTarget; // 1172
    CderivedEdit m_editCode;   // 1156
    CderivedComboBox m_comboType; // 1167
    COleDateTime m_date;       // 1010
    int m_bShow = 0;           // 1079
    CCellwork m_grid;          // 10051

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PickFolder(UINT editId, const char* title);
    // The current row of the list, the first when none is.
    long CurrentRow();

    afx_msg void OnOK();
    afx_msg void OnSourcePick();
    afx_msg void OnTargetPick();
    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    afx_msg void OnDelete();
    afx_msg void OnOpen();
    afx_msg void OnGridDblClick();
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

} // namespace nledmark
