// The window in which the program asks for a file or a folder ("Сохранить в
// PDF", a text file's save, a photograph, a folder for the bank's files). It is
// Qt's own file dialog on every desktop, so that it speaks the interface's
// language whatever the machine's locale: its captions come from Qt's Russian
// captions (AfxQtCaptions.h), its list's dates and sizes are written here in
// the interface's locale (Qt writes them in the machine's).
#pragma once
#include <QString>

class QFileDialog;
class QWidget;

enum class AfxFileAsk { Save, Open, Folder };

// The dialog made and not yet shown; the caller owns it.
QFileDialog* AfxMakeFileDialog(AfxFileAsk ask, QWidget* owner, const QString& caption, const QString& start,
                               const QString& filter = QString());
// The dialog shown modally: the chosen path, or "" when the user cancels.
QString AfxAskFile(AfxFileAsk ask, QWidget* owner, const QString& caption, const QString& start,
                   const QString& filter = QString());
