/*
 * Shows the session's point rows in a read-only grid of two columns, x and y. The constructor
 * fixes the layout once; afterwards render() copies the rows from the session state into the grid,
 * touching just the cells whose text differs. Nothing flows back from the grid: a request to close
 * the window goes through the driver to the session, which decides what happens. cell() reads back
 * the displayed text, counting the header as row 0.
 */
#include "tablewindow.h"

#include "controls.h"

#include <QHeaderView>

namespace parabola::ui {

namespace {

constexpr int rowHeight = 30;
// Two columns take 128 of the grid's 153 pixels, which leaves space at the right for the vertical
// scroll bar.
constexpr int columnWidth = 64;

}  // namespace

PointsTableWindow::PointsTableWindow(Driver& driver) : driver_(driver)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Body"));
    setFrame(881, 123, 155, 483, TitleButtons::MinimiseOnly);
    setFont(fontOf(sansSerifFace, 11));
    setBackground(qcolors::white);

    // The window is the grid's parent and so deletes it. The single starting row stays blank until
    // render() sets the real count.
    StringGrid1 = new QTableWidget(1, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Tabulka bodů"));
    StringGrid1->setGeometry(0, 0, 153, 489);
    const QFont cells = fontOf(sansSerifFace, 16, Weight::Bold);
    StringGrid1->setFont(cells);
    setTextColor(*StringGrid1, qcolors::navy);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    StringGrid1->verticalHeader()->hide();
    // Fixed sections keep the user from dragging rows to another height, and rows added later take
    // the default size set next.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView* header = StringGrid1->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultSectionSize(columnWidth);
    header->setFixedHeight(rowHeight);
    header->setFont(cells);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    setTextColor(*header, qcolors::navy);

    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    // Closed by Alt+F4, as it has no close button.
    setCloseRequest(
        [this] { driver_.run([](session::Session& session) { return session.closeTableWindow(); }); });
}

void PointsTableWindow::render(const session::Session& session)
{
    const std::vector<std::array<std::string, 2>>& rows = session.state().table.rows;
    const int count = static_cast<int>(rows.size());
    // Shrinking deletes the items of the dropped rows, while the rows that remain keep theirs, so
    // the comparison below still works on them.
    if (StringGrid1->rowCount() != count)
        StringGrid1->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QString text = QString::fromStdString(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
            QTableWidgetItem* item = StringGrid1->item(row, column);
            if (item && item->text() == text)
                continue;
            if (!item) {
                // An empty value gets no item, and cell() reports such a cell as an empty string.
                // A cell that already has an item goes on to setText, so its old text and tooltip
                // are cleared.
                if (text.isEmpty())
                    continue;
                item = new QTableWidgetItem;
                StringGrid1->setItem(row, column, item);
            }
            item->setText(text);
            // The 64-pixel cells cut long values with "…": the whole text on
            // hover and for assistive technology.
            item->setToolTip(text);
            item->setData(Qt::AccessibleDescriptionRole, text);
        }
    }
}

// Takes the column first, whereas the grid takes the row first. Data rows start at 1: cell(1, 3)
// reads the y value of the third point, grid item (2, 1). A cell without an item yields an empty
// string.
QString PointsTableWindow::cell(int column, int row) const
{
    if (row == 0)
        return StringGrid1->horizontalHeaderItem(column) ? StringGrid1->horizontalHeaderItem(column)->text()
                                                         : QString();
    const QTableWidgetItem* item = StringGrid1->item(row - 1, column);
    return item ? item->text() : QString();
}

}  // namespace parabola::ui
