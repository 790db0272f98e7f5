// The points table window while it refreshes: every redraw of the graph
// window fills it from the point store and brings it to the front, and that
// must touch only what changed.
#include "checkbox.h"
#include "graphwindow.h"
#include "stepper.h"
#include "tablewindow.h"
#include "windows_harness.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace parabola::ui;

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

class TableWindowTest : public WindowsTest {
protected:
    // The graph of x² − 5x + 6 with the table showing the points 1, 2 and 3.
    void SetUp() override
    {
        WindowsTest::SetUp();
        openGraph(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
        click(graf->tableBox);
        ASSERT_TRUE(table->isShowing());
        arm();
        for (const char* x : {"1", "2", "3"})
            typeThenEnter(x);
        QApplication::processEvents();
        ASSERT_EQ(table->cell(1, 3), QStringLiteral("0"));
    }

    // The cells the grid's model reported changed, as (row, column).
    std::vector<std::pair<int, int>> changedCells;
    int headerChanges = 0;

    void watchModel()
    {
        QAbstractItemModel* model = table->pointsGrid->model();
        QObject::connect(model, &QAbstractItemModel::dataChanged, table,
                         [this](const QModelIndex& from, const QModelIndex& to) {
                             for (int row = from.row(); row <= to.row(); ++row)
                                 for (int column = from.column(); column <= to.column(); ++column)
                                     changedCells.emplace_back(row, column);
                         });
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, table, [this] { ++headerChanges; });
    }
};

// A redraw that leaves the points as they are writes no cell and no header;
// a new point writes its own row only, and the items already there stay.
TEST_F(TableWindowTest, RefreshWritesOnlyTheCellsThatChanged)
{
    QTableWidget* grid = table->pointsGrid;
    const QTableWidgetItem* firstCell = grid->item(0, 0);
    const QTableWidgetItem* header = grid->horizontalHeaderItem(0);
    watchModel();

    const int before = redraws;
    clickArrow(graf->xScaleStepper, Stepper::Arrow::Up);
    QTest::mouseClick(graf->resetViewButton, Qt::LeftButton);
    ASSERT_EQ(redraws, before + 2);
    EXPECT_EQ(changedCells, (std::vector<std::pair<int, int>>{}));

    arm();
    typeThenEnter("4");
    EXPECT_EQ(table->gridRowCount(), 5);
    EXPECT_EQ(table->cell(0, 4), QStringLiteral("4"));
    EXPECT_EQ(table->cell(1, 4), QStringLiteral("2"));
    for (const auto& [row, column] : changedCells)
        EXPECT_EQ(row, 3) << "column " << column;
    EXPECT_FALSE(changedCells.empty());

    EXPECT_EQ(headerChanges, 0);
    EXPECT_EQ(grid->item(0, 0), firstCell);
    EXPECT_EQ(grid->horizontalHeaderItem(0), header);
    EXPECT_EQ(errors.messages, QStringList());
}

// The table looks the same active or not, so the activations of a redraw
// started in the graph window (that window, then the table) repaint none of
// it; the table ends active, looking as it did.
TEST_F(TableWindowTest, ActivationsOfARefreshRepaintNothing)
{
    QTableWidget* grid = table->pointsGrid;
    table->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(table));
    QApplication::processEvents();
    const QImage active = table->grab().toImage();

    graf->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(graf));
    QApplication::processEvents();
    EXPECT_EQ(table->grab().toImage(), active) << "inactive, the table looks as it did active";

    const PaintCounter cells(grid->viewport());
    const PaintCounter header(grid->horizontalHeader()->viewport());
    const int before = redraws;
    clickArrow(graf->xScaleStepper, Stepper::Arrow::Up);
    ASSERT_EQ(redraws, before + 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(table));
    QApplication::processEvents();
    EXPECT_EQ(cells.count, 0);
    EXPECT_EQ(header.count, 0);
    EXPECT_EQ(table->grab().toImage(), active);
    EXPECT_EQ(errors.messages, QStringList());
}

}  // namespace
