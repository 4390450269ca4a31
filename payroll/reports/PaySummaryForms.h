// The month's pay summary sheets of work done, on the department and
// pay-sheet selection form (dialog 312): a page per ticked department and
// sheet (PaySummary.h), after which the form closes; with no department or no
// sheet ticked the form says "Выберите подразделение" or "Выберите
// ведомость" and stays open.
//   CPrnSvedKsStView ("PrnSvedKsSt", 422): indirect piece rate from the rate,
//     the department's units (paymar_kossd1, code 4) shared over its
//     rate-days of every sheet (paymar_kossd);
//   CPrnSvedKsYetView ("PrnSvedKsYetView", 423): indirect piece rate from
//     units, each worker given the department's three unit figures
//     (paymar_kossdyet, code 3) in the share of planned days worked;
//   CPrnSvedPovrView ("PrnSvedPovrView", 424): time-based pay, the sheet's
//     salary in proportion to days worked (paymar_trv_dol, code 2);
//   CPrnSvedSdView ("PrnSvedSdView", 421): piece rate from each worker's own
//     units (paymar_sd_yet, code 1); department 3 pays its first units as
//     orthopaedic work.
// A divisor of 0 (no rate-days, no planned days in the calendar) shares out
// nothing and the page names what is missing.
#pragma once
#include "CSelectPrdNvView.h"

namespace npaymar {

class PayrollPage;
struct SummaryKey;
class SummaryWalk;

class __attribute__((visibility("default"))) CPaySummaryView : public CSelectPrdNvView {
    DECLARE_DYNAMIC(CPaySummaryView)
public:
    ~CPaySummaryView() override;
    // Names the sheet's table to the base, which lists its departments and sheets.
    void OnInitialUpdate() override;
    void BuildReport(int direct) override;

protected:
    CPaySummaryView();
    // The sheet's source table, window title ("... %s, %s"), the class named
    // when an error escapes a page, and its page of one department and sheet.
    virtual const char* Table() const = 0;
    virtual const char* TitleFormat() const = 0;
    virtual const char* ErrorSource() const = 0;
    virtual BOOL WritePage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department,
                           const SummaryKey& sheet) = 0;
};

#define NPAYMAR_PAY_SUMMARY_VIEW(name)                                                             \
    class __attribute__((visibility("default"))) name : public CPaySummaryView {                   \
        DECLARE_DYNCREATE(name)                                                                    \
    public:                                                                                        \
        name();                                                                                    \
        ~name() override;                                                                          \
                                                                                                   \
    protected:                                                                                     \
        const char* Table() const override;                                                        \
        const char* TitleFormat() const override;                                                  \
        const char* ErrorSource() const override;                                                  \
        BOOL WritePage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department,        \
                       const SummaryKey& sheet) override;                                          \
    };

NPAYMAR_PAY_SUMMARY_VIEW(CPrnSvedKsStView)
NPAYMAR_PAY_SUMMARY_VIEW(CPrnSvedKsYetView)
NPAYMAR_PAY_SUMMARY_VIEW(CPrnSvedPovrView)
NPAYMAR_PAY_SUMMARY_VIEW(CPrnSvedSdView)

#undef NPAYMAR_PAY_SUMMARY_VIEW

// The page of each sheet for one department and sheet of a printing (`walk`),
// written into `page`, which it starts; FALSE when a write failed.
BOOL WriteKsStPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department, const SummaryKey& sheet);
BOOL WriteKsYetPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department, const SummaryKey& sheet);
BOOL WritePovrPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department, const SummaryKey& sheet);
BOOL WriteSdPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department, const SummaryKey& sheet);

} // namespace npaymar
