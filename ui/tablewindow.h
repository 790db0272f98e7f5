// The points table window `Form3`: a two-column grid of the points that the
// program's point store holds, with a header row "x", "y" that stays on
// top when the rows scroll. Its show handler rebuilds the grid from the store;
// the graph window refreshes it by closing and showing it again.
#pragma once

#include "form.h"

#include "numbertext.h"

#include <QTableWidget>

namespace parabola::ui {

struct Program;

class TForm3 : public Form {
public:
    explicit TForm3(Program& program);

    // The grid; its horizontal header is the fixed header row, so the grid's
    // row count is rowCount() + 1.
    QTableWidget* StringGrid1;

    void FormShow();

    // The text of a cell, counting the header as row 0.
    QString cell(int column, int row) const;
    int gridRowCount() const { return StringGrid1->rowCount() + 1; }

private:
    Program& program_;
    // The grid is filled again after every redraw, mostly with the same values.
    RecentNumberTexts cellTexts_;
};

}  // namespace parabola::ui
