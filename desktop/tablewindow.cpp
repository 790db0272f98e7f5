#include "tablewindow.h"

#include "controls.h"

#include <QEvent>
#include <QHeaderView>
#include <QUtf8StringView>

#include <type_traits>

namespace parabola::ui {

namespace {

constexpr int rowHeight = 30;
constexpr int columnWidth = 64;

// An item view repaints its whole viewport each time its window is activated
// or deactivated, for the colours of a selection and of the current item.
// The grid shows neither (no selection, no focus), its header highlights no
// section, and with the same colours in the active and the inactive palette
// their pixels stay as they are: the change goes on to the viewport as to any
// other widget, without the repaint. While the table shows, every redraw
// started by a click in the graph window activates that window and then the
// table.
template <typename View>
class SameWhenInactive : public View {
public:
    using View::View;

protected:
    bool viewportEvent(QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) && looksTheSame())
            return QAbstractScrollArea::viewportEvent(event);
        return View::viewportEvent(event);
    }

private:
    bool looksTheSame() const
    {
        bool highlights = false;
        if constexpr (std::is_base_of_v<QHeaderView, View>)
            highlights = this->highlightSections();
        else
            highlights = this->selectionMode() != QAbstractItemView::NoSelection;
        return !highlights && this->focusPolicy() == Qt::NoFocus
               && this->palette().isEqual(QPalette::Active, QPalette::Inactive);
    }
};

}  // namespace

PointsTableWindow::PointsTableWindow(Driver& driver) : driver_(driver)
{
    setObjectName(QStringLiteral("tableWindow"));
    setWindowTitle(QStringLiteral("Body"));
    setFrame(881, 123, 155, 483, TitleButtons::MinimiseOnly);
    setFont(fontOf(sansSerifFace, 11));
    setBackground(qcolors::white);

    pointsGrid = new SameWhenInactive<QTableWidget>(1, 2, this);
    auto* header = new SameWhenInactive<QHeaderView>(Qt::Horizontal, pointsGrid);
    pointsGrid->setHorizontalHeader(header);
    pointsGrid->setObjectName(QStringLiteral("pointsGrid"));
    pointsGrid->setAccessibleName(QStringLiteral("Tabulka bodů"));
    pointsGrid->setGeometry(0, 0, 153, 489);
    const QFont cells = fontOf(sansSerifFace, 16, Weight::Bold);
    pointsGrid->setFont(cells);
    setTextColor(*pointsGrid, qcolors::navy);
    pointsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pointsGrid->setSelectionMode(QAbstractItemView::NoSelection);
    pointsGrid->setFocusPolicy(Qt::NoFocus);
    pointsGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pointsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pointsGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    pointsGrid->verticalHeader()->hide();
    pointsGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pointsGrid->verticalHeader()->setDefaultSectionSize(rowHeight);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultSectionSize(columnWidth);
    header->setFixedHeight(rowHeight);
    header->setFont(cells);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    setTextColor(*header, qcolors::navy);

    pointsGrid->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    // Closed by Alt+F4, as it has no close button.
    setCloseRequest(
        [this] { driver_.run([](session::Session& session) { return session.closeTableWindow(); }); });
}

void PointsTableWindow::render(const session::Session& session)
{
    const std::vector<std::array<std::string, 2>>& rows = session.state().table.rows;
    const int count = static_cast<int>(rows.size());
    if (pointsGrid->rowCount() != count)
        pointsGrid->setRowCount(count);
    // Only a cell whose text differs from the row's is written (and so
    // repainted); every redraw while the table shows comes here.
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < 2; ++column) {
            const std::string& cellText = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            const QUtf8StringView wanted(cellText.data(), static_cast<qsizetype>(cellText.size()));
            QTableWidgetItem* item = pointsGrid->item(row, column);
            if (item ? QAnyStringView::equal(item->text(), wanted) : cellText.empty())
                continue;
            if (!item) {
                item = new QTableWidgetItem;
                pointsGrid->setItem(row, column, item);
            }
            const QString text = wanted.toString();
            item->setText(text);
            // The 64-pixel cells cut long values with "…": the whole text on
            // hover and for assistive technology.
            item->setToolTip(text);
            item->setData(Qt::AccessibleDescriptionRole, text);
        }
    }
}

QString PointsTableWindow::cell(int column, int row) const
{
    if (row == 0)
        return pointsGrid->horizontalHeaderItem(column) ? pointsGrid->horizontalHeaderItem(column)->text() : QString();
    const QTableWidgetItem* item = pointsGrid->item(row - 1, column);
    return item ? item->text() : QString();
}

}  // namespace parabola::ui
