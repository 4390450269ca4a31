// Saving a page as PDF while the user may watch and cancel: the sheets are
// written on a worker thread into a hidden file beside the chosen one, which
// takes the chosen name only once it is whole. A save that takes longer than
// a second shows the long-work window ("Сохранение в PDF"); "Отмена" gives the
// user the program back at once, and the half-written file is removed as soon
// as the worker is done with it: a cancelled save leaves no file, and a file
// that stood under the name before stays as it was.
#pragma once

#include <QString>

class QTextDocument;

namespace appcore {

enum class PdfSaveResult { Written, Failed, Cancelled };

PdfSaveResult WritePdfShowingProgress(const QTextDocument& page, const QString& path, bool landscape,
                                      const QString& title);

// Waits for the workers of cancelled saves (the program's end, tests).
void WaitForCancelledPdfSaves();

} // namespace appcore
