// Check lists as a clerk meets them: every grid of the resource scripts that
// declares check marks shows its boxes, ticks a row by a click on its box and
// by Space, whatever the order of its options. Judged on the painted grid.
#include "CellworkLayout.h"
#include "CellworkModel.h"
#include "CellworkView.h"
#include "GuiDriver.h"

#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The options part of every Cellwork control of the resource scripts whose
// options ask for check marks.
QStringList checkListOptionsOfTheResources()
{
    const QString root = QString::fromLocal8Bit(qgetenv("VORNAL_ROOT"));
    static const QRegularExpression control(
        QStringLiteral(R"re(CONTROL\s+"((?:[^"]|"")*)"\s*,\s*\w+\s*,\s*"Cellwork")re"));
    QSet<QString> seen;
    QStringList found;
    QDirIterator files(root, {QStringLiteral("*.rc")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/build")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = control.globalMatch(text); m.hasNext();) {
            const QString options = m.next().captured(1).section(QLatin1Char('|'), 0, 0).simplified();
            const QStringList items = options.split(QLatin1Char(','), Qt::SkipEmptyParts);
            bool checks = false;
            for (const QString& item : items)
                checks = checks || item.trimmed() == QLatin1String("check");
            if (checks && !seen.contains(options)) {
                seen.insert(options);
                found << options;
            }
        }
    }
    return found;
}

// The same options in the reverse order: the marks must not depend on it.
QString reversed(const QString& options)
{
    QStringList items = options.split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::reverse(items.begin(), items.end());
    return items.join(QLatin1Char(','));
}

struct CheckList {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    gridbase::CellworkView* grid = nullptr;

    explicit CheckList(const QString& options)
    {
        window->resize(300, 200);
        auto* layout = new QVBoxLayout(window.get());
        grid = new gridbase::CellworkView(window.get());
        layout->addWidget(grid);
        gridbase::ApplyCellworkLayout(grid, options + QStringLiteral(" | Код, 30, right, readonly | Ведомость, 150, readonly"), 1);
        grid->setRowCount(3);
        for (int r = 0; r < 3; ++r) {
            grid->setCellText(0, r, QString::number(r + 1), false);
            grid->setCellText(1, r, QStringLiteral("Ведомость %1").arg(r + 1), false);
        }
        afxtest::showActive(window.get());
        grid->setFocus();
    }
    QHeaderView* header() const { return grid->verticalHeader(); }
    bool checked(int row) const { return grid->cells()->row(row).checked; }
    // Row `row` of the strip left of the cells, as painted.
    QImage strip(int row) const
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        const QRect area(0, cell.top() + grid->viewport()->y(), grid->viewport()->x(), cell.height());
        return grid->grab(area).toImage();
    }
};

} // namespace

TEST(CheckListTest, EveryCheckListShowsItsBoxesAndTicksByClickAndSpace)
{
    const QStringList declared = checkListOptionsOfTheResources();
    ASSERT_FALSE(declared.isEmpty()) << "no check list found under VORNAL_ROOT";
    QStringList cases;
    for (const QString& options : declared)
        cases << options << reversed(options);
    for (const QString& options : cases) {
        SCOPED_TRACE(options.toStdString());
        CheckList list(options);
        ASSERT_TRUE(list.header()->isVisible()) << "the strip where the boxes are drawn is hidden";
        ASSERT_GE(list.grid->viewport()->x(), 13) << "the strip is narrower than a box";

        const QImage unticked = list.strip(1);
        list.grid->setChecked(1, true);
        EXPECT_NE(list.strip(1), unticked) << "a tick cannot be seen";
        list.grid->setChecked(1, false);

        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {},
                          QPoint(8, list.header()->sectionViewportPosition(0) + list.header()->sectionSize(0) / 2));
        EXPECT_TRUE(list.checked(0)) << "a click on the box does not tick";

        list.grid->setCurCell(1, 2);
        afxtest::pressKey(list.grid, Qt::Key_Space);
        EXPECT_TRUE(list.checked(2)) << "Space does not tick the current row";
        EXPECT_FALSE(list.checked(1));
    }
}
