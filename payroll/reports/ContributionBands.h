// The two pages of the contribution returns by income band, over the
// per-person contributions of the ticked months (paymar_per, band sov_tp 0,
// 1 or 2): "Перечислить СТР,НАК", the pension's insurance part (codes 16
// and 123) and accumulative part (17 and 124) per age group, and "Расчет
// строк 0300-0400", the tax base, tax and head count per fund. Nothing is
// computed beyond adding up; the rates are printed text.
//
// A band is read whole or not at all: a band whose reads failed (the layer
// reports the failure; any other error is told under the form's name) is
// neither printed nor added, and the page says under its table which band
// was not read. Amounts print with two decimals, head counts as counted.
#pragma once
#include "afx.h"

namespace npaymar {

class PayrollPage;

enum class BandPage {
    InsuranceParts, // "Перечислить СТР,НАК"
    Lines0300,      // "Расчет строк 0300-0400"
};

// The page's title, which is also its window's.
const char* BandPageTitle(BandPage which);

// Starts the page in a new temporary file and writes it whole for `year`
// over the months that `months` selects ("and (paymar_NUz.ms=1 or
// paymar_NUz.ms=3)": the table's prefix is dropped), named `monthNames`
// ("январь, март") in the title. FALSE when the file could not be made or
// written (said so): then nothing is to be shown.
BOOL WriteBandPage(PayrollPage& page, BandPage which, long year, const CString& months, const CString& monthNames);

// The page written and shown across the sheet (`direct`: printed at once);
// nothing is shown when it could not be written.
void ShowBandPage(BandPage which, long year, const CString& months, const CString& monthNames, int direct);

} // namespace npaymar
