#include "dlg/AfxFileDialog.h"

#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeView>
#include <algorithm>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// The columns of Qt's file list: name, size, kind, date modified.
constexpr int kSizeColumn = 1;
constexpr int kKindColumn = 2;
constexpr int kDateColumn = 3;

// The list's size and date columns as the interface writes numbers and dates
// ("14.12.2026 02:52", "12,06 кБ"); the rest of the list as Qt gives it.
class InterfaceLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kSizeColumn && !files->isDir(source))
            return QLocale().formattedDataSize(files->size(source), 2, QLocale::DataSizeTraditionalFormat);
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

};

} // namespace

QFileDialog* AfxMakeFileDialog(AfxFileAsk ask, QWidget* owner, const QString& caption, const QString& start,
                               const QString& filter)
{
    auto* dialog = new QFileDialog(owner, caption, start, filter);
    // A desktop's own dialog would speak the machine's language and bypass the list below.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    switch (ask) {
    case AfxFileAsk::Save:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case AfxFileAsk::Open:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case AfxFileAsk::Folder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    dialog->setProxyModel(new InterfaceLocaleColumns(dialog));
    // Wide enough that a date, a size and a kind such as "Документ PDF" are read whole.
    if (auto* list = dialog->findChild<QTreeView*>()) {
        const QFontMetrics metrics(list->font());
        const int margin = 2 * metrics.averageCharWidth() + 8;
        list->header()->resizeSection(kSizeColumn, metrics.horizontalAdvance(QStringLiteral("999,99 МБ")) + margin);
        list->header()->resizeSection(kKindColumn, metrics.horizontalAdvance(QStringLiteral("Документ PDF")) + margin);
        list->header()->resizeSection(kDateColumn, metrics.horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + margin);
    }
    dialog->resize(std::max(dialog->width(), 760), std::max(dialog->height(), 440));
    // The places on the left ("Компьютер", the home folder) named whole.
    if (auto* places = dialog->findChild<QSplitter*>()) {
        const int left = QFontMetrics(places->font()).horizontalAdvance(QStringLiteral("Компьютер")) + 48;
        places->setSizes({left, std::max(dialog->width() - left, left)});
    }
    return dialog;
}

QString AfxAskFile(AfxFileAsk ask, QWidget* owner, const QString& caption, const QString& start, const QString& filter)
{
    QFileDialog* dialog = AfxMakeFileDialog(ask, owner, caption, start, filter);
    const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    const QString path = chosen ? dialog->selectedFiles().constFirst() : QString();
    delete dialog;
    return path;
}
