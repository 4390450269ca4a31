// The month's indirect piece-rate input of a department (PieceRate.h).
// CKosSdDnView ("KosSdDnView", 436, code 4 fixed): each position's rates with
// the days worked at each, an empty entry row per position of the code, a new
// entry row for an employee once every row of his has a rate and days, and
// the department's volume of labour units of the sheet. CKosSdYetView
// ("KosSdYetView", 391, code 3 fixed): the department's three volumes of
// units of the sheet. "&Печать" shows the month's page of the form.
#pragma once
#include "MonthlyInputView.h"

namespace npaymar {

class CKosSdDnView : public CMonthlyInputView {
    DECLARE_DYNCREATE(CKosSdDnView)
public:
    CKosSdDnView();
    ~CKosSdDnView() override;

    void OnInitialUpdate() override;
    // A sheet change reloads the volume alone; the department and the code
    // reload the grid and the volume.
    void OnChangeNv() override;

    void Load() override;
    void LoadVolume();
    // Checks, asks (the form always does) and writes the grid's rates and
    // the volume; true when written.
    bool Save(bool ask = true);
    int Write(int ask) override { return Save(ask != 0) ? 1 : 0; }

    CderivedEdit m_volume;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The rows of the department and code; the volume of the department and
    // code (checked, `codes` empty when they are not) on the typed sheet.
    void ShowRates(const CString& prd, const CString& kou);
    void ShowVolume(const std::vector<CString>& codes);
    // A change posts the entry row's check instead of marking the document.
    void OnCellChanged(short col, short row, CString* text) override;

    afx_msg void OnSaveCommand();
    afx_msg void OnPrintCommand();
    // Message 1034 (column, row): a new entry row after the employee's last
    // row once each of his rows has a rate and days.
    afx_msg LRESULT OnEntryRow(WPARAM col, LPARAM row);

    DECLARE_MESSAGE_MAP()
};

class CKosSdYetView : public CMonthlyInputView {
    DECLARE_DYNCREATE(CKosSdYetView)
public:
    CKosSdYetView();
    ~CKosSdYetView() override;

    void OnInitialUpdate() override;

    void Load() override;
    // Checks, asks when `ask` and writes the volumes; true when written.
    bool Save(bool ask = true);
    int Write(int ask) override { return Save(ask != 0) ? 1 : 0; }

protected:
    afx_msg void OnSaveCommand();
    afx_msg void OnPrintCommand();

    DECLARE_MESSAGE_MAP()
};

} // namespace npaymar
