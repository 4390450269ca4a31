// CDoplView ("DoplView", dialog 378): one standing allowance of a position
// row, on a pay sheet under a pay code: a percentage (and, in projects that
// keep it, a percentage of the salary) or a sum, valid from one date to
// another. The document's kind chooses the table (0 paymar_dopl, 1
// paymar_doplz, whose allowances are sums only); another kind is told and
// nothing is read or written. Any change of the four keys shows the stored
// allowance; the list button shows the kind's allowances, and a row chosen
// there is loaded here.
#pragma once
#include "CMyFormView1.h"
#include "dlgkit.h"

namespace npaymar {

class CDoplView : public CMyFormView1 {
    DECLARE_DYNCREATE(CDoplView)
public:
    CDoplView();
    ~CDoplView() override;

    void OnInitialUpdate() override;
    // The base's name fill of the key, then the stored allowance.
    void OnChangeTn() override;
    void OnChangeNpp() override;
    void OnChangeNv() override;
    void OnChangeVou() override;

    // The kind of the document (-1 without one).
    int Kind() const;
    // Shows the allowance of the four keys, or empty fields.
    void Reload();
    // The save of command 1 and the delete of 32790: TRUE when written.
    // Checks and writes the form's record; `ask` asks first. TRUE when written.
    BOOL Save(BOOL ask = TRUE);
    // The save of "&Записать" and of the closing; nonzero when written.
    int Write(int ask) override;
    BOOL SavesInput() const override { return TRUE; }
    BOOL Delete();

    CderivedEdit m_edits[9];

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSaveCommand();
    afx_msg void OnDeleteCommand();
    afx_msg void OnListCommand();
    // A row chosen in a configuration list: its cells joined by "~".
    afx_msg LRESULT OnAllowanceChosen(WPARAM, LPARAM text);

private:
    bool KnownKind() const;

    DECLARE_MESSAGE_MAP()
};

} // namespace npaymar
