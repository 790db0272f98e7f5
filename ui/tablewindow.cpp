#include "tablewindow.h"

#include "controls.h"
#include "program.h"

#include <QHeaderView>

namespace parabola::ui {

namespace {

constexpr int rowHeight = 30;
constexpr int columnWidth = 64;

}  // namespace

TForm3::TForm3(Program& program) : program_(program), cellTexts_(program.numbers)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Body"));
    setFrame(881, 123, 155, 483, TitleButtons::MinimiseOnly);
    setFont(fontOf(sansSerifFace, 11));
    setBackground(qcolors::white);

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

    setShowHandler([this] { FormShow(); });
}

void TForm3::FormShow()
{
    const graph::PointStore& store = program_.points;
    const int count = store.pointcount;
    // An empty store shows one empty row under the header.
    StringGrid1->setRowCount(count == 0 ? 1 : count);
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    const auto setCell = [this](int row, int column, const QString& text) {
        QTableWidgetItem* item = StringGrid1->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            StringGrid1->setItem(row, column, item);
        }
        item->setText(text);
        // The 64-pixel cells cut long values with "…": the whole text on hover
        // and for assistive technology.
        item->setToolTip(text);
        item->setData(Qt::AccessibleDescriptionRole, text);
    };
    if (count == 0) {
        setCell(0, 0, QString());
        setCell(0, 1, QString());
    }
    for (int row = 1; row <= count; ++row) {
        const graph::StoredPoint& point = store.slot(row);
        setCell(row - 1, 0, QString::fromStdString(cellTexts_.format(point.x)));
        setCell(row - 1, 1, QString::fromStdString(cellTexts_.format(point.y)));
    }
}

QString TForm3::cell(int column, int row) const
{
    if (row == 0)
        return StringGrid1->horizontalHeaderItem(column) ? StringGrid1->horizontalHeaderItem(column)->text()
                                                         : QString();
    const QTableWidgetItem* item = StringGrid1->item(row - 1, column);
    return item ? item->text() : QString();
}

}  // namespace parabola::ui
