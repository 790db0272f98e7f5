// The points table window: a two-column grid of the points that the
// program's point store holds, with a header row "x", "y" that stays on top
// when the rows scroll. A view of the program core: it shows the table's
// rows as the session last filled them.
#pragma once

#include "driver.h"
#include "form.h"

#include <QTableWidget>

namespace parabola::ui {

class PointsTableWindow : public Form, public WindowView {
public:
    explicit PointsTableWindow(Driver& driver);

    // The grid; its horizontal header is the fixed header row, so the grid's
    // row count is rowCount() + 1.
    QTableWidget* pointsGrid;

    Form& form() override { return *this; }
    void render(const session::Session& session) override;
    void focus(session::Control) override {}
    session::Control controlOf(const QWidget*) const override { return session::Control::Other; }

    // The text of a cell, counting the header as row 0.
    QString cell(int column, int row) const;
    int gridRowCount() const { return pointsGrid->rowCount() + 1; }

private:
    Driver& driver_;
};

}  // namespace parabola::ui
