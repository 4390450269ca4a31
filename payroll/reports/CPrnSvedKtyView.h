// CPrnSvedKtyView ("PrnSvedKtyView", template 418 on the departments-and-
// categories form, dialog 419): the month's additional pay shared by the
// participation coefficient, a page per ticked department and category. The
// department's fund of the category (paymar_kty1, sheet 3, group 27) is
// shared in proportion to each position's reduced pay (its net of group 27
// on sheet 3, paymar_nu, times its coefficient, paymar_kty); the
// deprivation percentage is then taken off each share. A pair whose fund or
// weighted pay reads 0 gives no page; the form closes after the run.
#pragma once
#include "CSelectPrdKatView.h"

namespace npaymar {

class __attribute__((visibility("default"))) CPrnSvedKtyView : public CSelectPrdKatView {
    DECLARE_DYNCREATE(CPrnSvedKtyView)
public:
    CPrnSvedKtyView();
    ~CPrnSvedKtyView() override;
    void BuildReport(int direct) override;
};

class PayrollPage;
struct SummaryKey;
class SummaryWalk;

// The page of one department and category of a printing (`walk`), written
// into `page`, which it starts; FALSE, and nothing started, when the fund or the weighted pay
// reads 0 or could not be read (the layer reports that), or a write failed.
BOOL WriteKtyPage(SummaryWalk& walk, PayrollPage& page, const SummaryKey& department,
                  const SummaryKey& category);

// The deprivation of an additional pay: the percentage `l` (a text as
// stored) of it, rounded; 0 when `l` reads as no number or as 0.
double Deprivation(const CString& l, double additional);

} // namespace npaymar
