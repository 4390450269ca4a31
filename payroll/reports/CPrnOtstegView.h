// CPrnOtstegView ("PrnOtstegView", template 435 on the months-and-sheets form,
// dialog 401): "Сколько отстегнуть", how much of each contribution is to be
// transferred for the ticked months of the working year: one page per ticked
// pay sheet, or one page over all of them with "&Суммировать в один отчет"
// (1168, shown here). The form closes after its pages.
#pragma once
#include "CSelectMonthNV.h"

namespace npaymar {

class __attribute__((visibility("default"))) CPrnOtstegView : public CSelectMonthNV {
    DECLARE_DYNCREATE(CPrnOtstegView)
public:
    CPrnOtstegView();
    ~CPrnOtstegView() override;
    void OnInitialUpdate() override;
    void BuildReport(int direct) override;
    // One page over every ticked sheet.
    void ShowSummedReport();
    // The contribution table (ContributionTable.h) of the conditions.
    CString BuildContributionTable(const char* monthCond, const char* sheetCond);

private:
    // Shows the page of the sheets named `sheets` under those conditions.
    void ShowPage(const CString& sheets, const CString& monthCond, const CString& sheetCond);
};

} // namespace npaymar
