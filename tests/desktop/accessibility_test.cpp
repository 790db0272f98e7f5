// The three windows as assistive technology and the keyboard reach them:
// the accessibility tree of each window read through Qt's interfaces, the
// steppers as value controls, the picture's description, the points table's
// cells, and the shortcuts pressed as keys, each compared with the click it
// stands for.
#include "windows_harness.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHeaderView>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace parabola;
using namespace parabola::ui;
using Arrow = Stepper::Arrow;

namespace {

// What the graph window's view is: the four steppers, the viewport, the
// redraws so far, the armed X field and the focus.
struct View {
    int positions[4];
    long double xmin, xmax, ymin, ymax;
    int redraws;
    bool armed;
    QWidget* focus;
    QString field;

    bool operator==(const View&) const = default;
};

void PrintTo(const View& view, std::ostream* out);

class AccessibilityTest : public WindowsTest {
protected:
    void SetUp() override
    {
        QAccessible::setActive(true);
        WindowsTest::SetUp();
    }
    void TearDown() override { QAccessible::setActive(false); }

    void openGraph(const char* a, const char* b, const char* c)
    {
        WindowsTest::openGraph(Group::Coefficients, QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c));
    }

    static QAccessibleInterface* of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

    // Every element below a window, depth first, as a screen reader walks it.
    static std::vector<QAccessibleInterface*> tree(QWidget* window)
    {
        std::vector<QAccessibleInterface*> found;
        const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            for (int index = 0; index < node->childCount(); ++index) {
                QAccessibleInterface* child = node->child(index);
                if (child == nullptr)
                    continue;
                found.push_back(child);
                walk(child);
            }
        };
        walk(of(window));
        return found;
    }

    // The names a screen reader reads among the window's labels.
    static QStringList spokenLabels(QWidget* window)
    {
        QStringList names;
        for (QAccessibleInterface* node : tree(window))
            if (node->role() == QAccessible::StaticText && !node->state().invisible)
                names << node->text(QAccessible::Name);
        return names;
    }

    View view() const
    {
        const graph::Viewport& port = graf->view();
        return {{graf->yScaleStepper->position(), graf->xScaleStepper->position(), graf->yShiftStepper->position(),
                 graf->xShiftStepper->position()},
                port.xmin.value(),
                port.xmax.value(),
                port.ymin.value(),
                port.ymax.value(),
                redraws,
                armed(),
                graf->focusWidget(),
                graf->xField->text()};
    }

    // Back to the view of a fresh showing: "Uprav souř." and the focus where
    // the showing puts it.
    void resetView()
    {
        QTest::mouseClick(graf->resetViewButton, Qt::LeftButton);
        graf->enterPointButton->setFocus();
        program.driver().session().pointerOverBack();
    }
};

}  // namespace

// --- The accessibility trees --------------------------------------------------------

TEST_F(AccessibilityTest, EveryControlOfEachWindowHasItsOwnName)
{
    openGraph("1", "-5", "6");
    click(graf->tableBox);
    ASSERT_TRUE(table->isShowing());

    static const QSet<QAccessible::Role> interactive = {QAccessible::EditableText, QAccessible::PushButton,
                                                        QAccessible::CheckBox,     QAccessible::SpinBox,
                                                        QAccessible::Graphic,      QAccessible::Table};
    for (QWidget* window : {static_cast<QWidget*>(form), static_cast<QWidget*>(graf), static_cast<QWidget*>(table)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        QSet<QObject*> reached;
        QSet<QString> names;
        for (QAccessibleInterface* node : tree(window)) {
            if (!interactive.contains(node->role()))
                continue;
            const QString name = node->text(QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty()) << node->object()->objectName().toStdString();
            EXPECT_FALSE(names.contains(name)) << "twice: " << name.toStdString();
            names.insert(name);
            reached.insert(node->object());
        }
        // Every control the window itself holds is among them.
        for (QObject* child : window->children()) {
            const bool control = qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractButton*>(child)
                                 || qobject_cast<Stepper*>(child) || qobject_cast<QTableWidget*>(child)
                                 || child == graf->pictureView;
            if (control) {
                EXPECT_TRUE(reached.contains(child)) << "not reached: " << child->objectName().toStdString();
            }
        }
    }
    // The three "hodnoty" boxes say whose values they show.
    EXPECT_EQ(of(graf->intersectionValuesBox)->text(QAccessible::Name), QStringLiteral("hodnoty průsečíků"));
    EXPECT_EQ(of(graf->vertexValuesBox)->text(QAccessible::Name), QStringLiteral("hodnoty vrcholu"));
    EXPECT_EQ(of(graf->pointValuesBox)->text(QAccessible::Name), QStringLiteral("hodnoty bodů"));
}

TEST_F(AccessibilityTest, ResultsReadAsPhrasesAndTheirPiecesAreSilent)
{
    compute(Group::Coefficients, "1", "-5", "6");
    QStringList spoken = spokenLabels(form);
    for (const char* phrase : {"x vrcholu 2,5", "y vrcholu minus 0,25", "D rovná se 1, odmocnina z D rovná se 1",
                               "x₁ rovná se 3", "x₂ rovná se 2", "x na druhou minus 5 x plus 6 rovná se 0"})
        EXPECT_TRUE(spoken.contains(QString::fromUtf8(phrase))) << phrase << " in " << spoken.join(" | ").toStdString();
    // The subscripts, the raised 2 and the "=" are no labels of their own.
    for (const char* piece : {"x", "v", "=", "1", "2", "y"})
        EXPECT_FALSE(spoken.contains(QString::fromUtf8(piece))) << piece;
    // The visible labels stay as they were.
    EXPECT_EQ(form->vertexXLabel->text(), QStringLiteral("2,5"));
    EXPECT_EQ(form->vertexXSubscriptLabel->text(), QStringLiteral("v"));

    // A new result, new phrases; a root that is not real says so.
    compute(Group::Coefficients, "1", "0", "1");
    spoken = spokenLabels(form);
    for (const char* phrase :
         {"x vrcholu 0", "y vrcholu 1", "D menší než 0", "x₁ není v R", "x na druhou plus 0 x plus 1 rovná se 0"})
        EXPECT_TRUE(spoken.contains(QString::fromUtf8(phrase))) << phrase << " in " << spoken.join(" | ").toStdString();

    openGraph("-1", "2", "3");
    click(graf->discriminantBox);
    spoken = spokenLabels(graf);
    for (const char* phrase :
         {"y rovná se minus x na druhou plus 2 x plus 3", "D rovná se 16, odmocnina z D rovná se 4"})
        EXPECT_TRUE(spoken.contains(QString::fromUtf8(phrase))) << phrase << " in " << spoken.join(" | ").toStdString();
    EXPECT_FALSE(spoken.contains(QStringLiteral("X:")));
}

// --- The steppers as value controls -------------------------------------------------

TEST_F(AccessibilityTest, SteppersAreValueControlsWhoseActionsStepAsTheArrowsDo)
{
    openGraph("1", "-5", "6");
    struct Case {
        Stepper* stepper;
        const char* name;
        int minimum;
    };
    const Case cases[] = {{graf->xScaleStepper, "Velikost souřadnic X", -19},
                          {graf->yScaleStepper, "Velikost souřadnic Y", -19},
                          {graf->xShiftStepper, "Počátek souřadnic X", -100},
                          {graf->yShiftStepper, "Počátek souřadnic Y", -100}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        QAccessibleInterface* node = of(test.stepper);
        ASSERT_NE(node->valueInterface(), nullptr);
        ASSERT_NE(node->actionInterface(), nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), QString::fromUtf8(test.name));
        EXPECT_EQ(node->valueInterface()->minimumValue().toInt(), test.minimum);
        EXPECT_EQ(node->valueInterface()->maximumValue().toInt(), 100);
        EXPECT_EQ(node->childCount(), 0) << "the arrows are actions, not elements";

        // Up by the action, then the same by the arrow from the same view.
        resetView();
        int start = redraws;
        node->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        View byAction = view();
        byAction.redraws -= start;
        EXPECT_EQ(node->valueInterface()->currentValue().toInt(), 1);
        resetView();
        start = redraws;
        clickArrow(test.stepper, Arrow::Up);
        View byClick = view();
        byClick.redraws -= start;
        EXPECT_EQ(byAction, byClick);

        node->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        EXPECT_EQ(test.stepper->position(), 0);

        // A value set moves there with one redraw; at a bound nothing happens.
        int before = redraws;
        node->valueInterface()->setCurrentValue(100);
        EXPECT_EQ(test.stepper->position(), 100);
        EXPECT_EQ(redraws, before + 1);
        before = redraws;
        node->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        EXPECT_EQ(test.stepper->position(), 100);
        EXPECT_EQ(redraws, before) << "a step at the bound does not redraw";
    }
}

// --- The picture ---------------------------------------------------------------

TEST_F(AccessibilityTest, ThePictureDescribesWhatItShowsAfterEveryRedraw)
{
    openGraph("1", "-5", "6");
    QAccessibleInterface* picture = of(graf->pictureView);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Graf"));
    const QString first = picture->text(QAccessible::Description);
    for (const char* part : {"y rovná se x na druhou minus 5 x plus 6", "Vrchol: x 2,5, y minus 0,25",
                             "Průsečíky s osou x: 2 a 3", "Průsečík s osou y: 6", "Zadané body: 0"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(part))) << part << " in " << first.toStdString();
    // The visible range is the viewport's.
    QString xmin = QString::fromStdString(program.session().numbers().format(graf->view().xmin.value()));
    EXPECT_TRUE(first.contains("x od " + xmin.replace('-', "minus "))) << first.toStdString();

    clickArrow(graf->xScaleStepper, Arrow::Up);
    const QString zoomed = picture->text(QAccessible::Description);
    EXPECT_NE(zoomed, first) << "the visible range changed";

    arm();
    typeThenEnter("4");
    EXPECT_TRUE(picture->text(QAccessible::Description).contains(QStringLiteral("Zadané body: 1")));

    // A parabola that touches the x axis, and one that does not reach it.
    clickBack();
    openGraph("1", "-2", "1");
    EXPECT_TRUE(picture->text(QAccessible::Description).contains(QStringLiteral("Průsečík s osou x: 1")));
    clickBack();
    openGraph("1", "0", "1");
    EXPECT_TRUE(picture->text(QAccessible::Description).contains(QStringLiteral("Osu x neprotíná")));
}

// --- The points table ------------------------------------------------------------

TEST_F(AccessibilityTest, TableCellsCarryTheirWholeTextAndTheirColumnHeader)
{
    openGraph("1", "-5", "6");
    click(graf->tableBox);
    ASSERT_TRUE(table->isShowing());
    arm();
    typeThenEnter("0,333333333333");
    const QString whole = table->cell(0, 1);
    ASSERT_EQ(whole, QStringLiteral("0,333333333333"));
    ASSERT_GT(table->pointsGrid->fontMetrics().horizontalAdvance(whole), table->pointsGrid->columnWidth(0))
        << "the cell cuts the value";

    EXPECT_EQ(table->pointsGrid->item(0, 0)->toolTip(), whole);
    QAccessibleTableInterface* grid = of(table->pointsGrid)->tableInterface();
    ASSERT_NE(grid, nullptr);
    for (int column : {0, 1}) {
        QAccessibleInterface* cell = grid->cellAt(0, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text(QAccessible::Name), table->cell(column, 1));
        EXPECT_EQ(cell->text(QAccessible::Description), table->cell(column, 1));
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
        // Qt makes these header cells afresh and keeps none of them; handing
        // them to its cache frees them with it.
        for (QAccessibleInterface* header : headers)
            QAccessible::registerAccessibleInterface(header);
        ASSERT_EQ(headers.size(), 1);
        EXPECT_EQ(headers.front()->text(QAccessible::Name), column == 0 ? QStringLiteral("x") : QStringLiteral("y"));
    }
}

// --- Shortcuts -----------------------------------------------------------------

TEST_F(AccessibilityTest, GraphShortcutsDoWhatTheirClicksDo)
{
    openGraph("1", "-5", "6");
    struct Case {
        const char* name;
        QKeyCombination key;
        std::function<void()> click;
    };
    const auto arrow = [this](Stepper* GraphWindow::*stepper, Arrow which) {
        return [this, stepper, which] { clickArrow(graf->*stepper, which); };
    };
    const Case cases[] = {
        {"Ctrl+plus", Qt::CTRL | Qt::Key_Plus, arrow(&GraphWindow::xScaleStepper, Arrow::Up)},
        {"Ctrl+minus", Qt::CTRL | Qt::Key_Minus, arrow(&GraphWindow::xScaleStepper, Arrow::Down)},
        {"Ctrl+Shift+plus", Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, arrow(&GraphWindow::yScaleStepper, Arrow::Up)},
        {"Ctrl+Shift+minus", Qt::CTRL | Qt::SHIFT | Qt::Key_Minus, arrow(&GraphWindow::yScaleStepper, Arrow::Down)},
        {"Ctrl+Right", Qt::CTRL | Qt::Key_Right, arrow(&GraphWindow::xShiftStepper, Arrow::Up)},
        {"Ctrl+Left", Qt::CTRL | Qt::Key_Left, arrow(&GraphWindow::xShiftStepper, Arrow::Down)},
        {"Ctrl+Up", Qt::CTRL | Qt::Key_Up, arrow(&GraphWindow::yShiftStepper, Arrow::Up)},
        {"Ctrl+Down", Qt::CTRL | Qt::Key_Down, arrow(&GraphWindow::yShiftStepper, Arrow::Down)},
        {"Alt+B", Qt::ALT | Qt::Key_B, [this] { arm(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Twice from the same view: a typed X and a shifted view first, so that
        // arming and stepping have something to change.
        const auto prepare = [this] {
            resetView();
            clickArrow(graf->xShiftStepper, Arrow::Up);
            graf->xField->setText(QStringLiteral("7"));
        };
        prepare();
        int start = redraws;
        test.click();
        View clicked = view();
        clicked.redraws -= start;
        prepare();
        start = redraws;
        key(test.key.key(), test.key.keyboardModifiers());
        View pressed = view();
        pressed.redraws -= start;
        EXPECT_EQ(pressed, clicked);
    }

    // "Uprav souř." after the steppers moved, by its click and by Ctrl+0.
    const auto moved = [this] {
        for (Stepper* stepper : {graf->yScaleStepper, graf->xScaleStepper, graf->yShiftStepper, graf->xShiftStepper})
            clickArrow(stepper, Arrow::Down);
        return redraws;
    };
    int before = moved();
    QTest::mouseClick(graf->resetViewButton, Qt::LeftButton);
    View clicked = view();
    EXPECT_EQ(clicked.redraws, before + 1);
    before = moved();
    key(Qt::Key_0, Qt::ControlModifier);
    View pressed = view();
    EXPECT_EQ(pressed.redraws, before + 1);
    // The click also gave the button the focus; the keys leave it where it was.
    clicked.redraws = pressed.redraws;
    clicked.focus = pressed.focus;
    EXPECT_EQ(pressed, clicked);

    // At a bound a key does nothing, as the arrow does nothing.
    graf->xScaleStepper->setPosition(100);
    before = redraws;
    key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(graf->xScaleStepper->position(), 100);
    EXPECT_EQ(redraws, before);

    // The picture's own shortcuts stay.
    EXPECT_EQ(graf->copyAction->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(graf->saveAction->shortcut(), QKeySequence(QKeySequence::Save));
    EXPECT_EQ(graf->printAction->shortcut(), QKeySequence(QKeySequence::Print));
}

TEST_F(AccessibilityTest, AltBThenTypedXEntersThePointAsAfterAClick)
{
    openGraph("1", "-5", "6");
    key(Qt::Key_B, Qt::AltModifier);
    typeThenEnter("4");
    EXPECT_EQ(graf->points().pointcount, 1);
    EXPECT_EQ(graf->newPointYLabel->text(), QStringLiteral("2"));
    EXPECT_EQ(of(graf->newPointYLabel)->text(QAccessible::Name), QStringLiteral("y nového bodu 2"));
    EXPECT_TRUE(graf->isShowing()) << "Enter entered the point instead of leaving";

    // From inside the field, which would take Alt+B for itself: it is cleared
    // and armed as by a click into it.
    QTest::keyClicks(graf->xField, QStringLiteral("1"));
    key(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(graf->xField->text(), QString());
    EXPECT_EQ(graf->newPointYLabel->text(), QString());
    typeThenEnter("1");
    EXPECT_EQ(graf->points().pointcount, 2);
}

TEST_F(AccessibilityTest, MainWindowAccessKeysClickTheirButtons)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Nothing computed yet: "Kresli graf" is disabled, and so is its key.
    QTest::keyClick(form->rootX1Field, Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(form->isShowing());
    EXPECT_FALSE(graf->isShowing());

    const auto results = [this] {
        QStringList texts = fieldTexts();
        for (QLabel* label : {form->vertexXLabel, form->vertexYLabel, form->discriminantValueLabel, form->root1Label,
                              form->root2Label, form->equationTailLabel})
            texts << label->text();
        texts << form->focusWidget()->objectName() << (form->drawGraphButton->isEnabled() ? "enabled" : "disabled");
        return texts;
    };
    struct Case {
        Qt::Key letter;
        QLineEdit* MainWindow::*fields[3];
        Group group, other;
    };
    const Case cases[] = {{Qt::Key_V,
                           {&MainWindow::rootX1Field, &MainWindow::rootX2Field, &MainWindow::rootAField},
                           Group::Roots,
                           Group::Coefficients},
                          {Qt::Key_P,
                           {&MainWindow::aField, &MainWindow::bField, &MainWindow::cField},
                           Group::Coefficients,
                           Group::Roots}};
    for (const Case& test : cases) {
        SCOPED_TRACE(QKeySequence(test.letter).toString().toStdString());
        compute(test.group, "2", "3", "-1");
        const QStringList clicked = results();
        compute(test.other, "1", "5", "-4");  // other results in between
        ASSERT_NE(results(), clicked);
        type(form->*test.fields[0], "2");
        type(form->*test.fields[1], "3");
        type(form->*test.fields[2], "-1");
        QTest::keyClick(form->focusWidget(), test.letter, Qt::AltModifier);
        EXPECT_EQ(results(), clicked);
    }

    QTest::keyClick(form->focusWidget(), Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(graf->isShowing());
    EXPECT_FALSE(form->isShowing());
    EXPECT_TRUE(errors.messages.isEmpty()) << errors.messages.join(' ').toStdString();
}

namespace {

void PrintTo(const View& view, std::ostream* out)
{
    *out << "positions " << view.positions[0] << ' ' << view.positions[1] << ' ' << view.positions[2] << ' '
         << view.positions[3] << ", x " << static_cast<double>(view.xmin) << ".." << static_cast<double>(view.xmax)
         << ", y " << static_cast<double>(view.ymin) << ".." << static_cast<double>(view.ymax) << ", redraws "
         << view.redraws << ", armed " << view.armed << ", focus "
         << (view.focus ? view.focus->objectName().toStdString() : "none") << ", field \"" << view.field.toStdString()
         << '"';
}

}  // namespace

// --- What a screen reader is told ----------------------------------------------------

namespace {

// The objects whose name changed, as a screen reader hears of them.
QStringList* heardNames = nullptr;
void recordNameChanges(QAccessibleEvent* event)
{
    if (heardNames != nullptr && event->type() == QAccessible::NameChanged && event->object() != nullptr)
        heardNames->append(event->object()->objectName());
}

}  // namespace

// One announcement for each result that changed: not one for each piece of
// the phrase ("D", "=", "1", "√D", ...) and one more for its name. Needs the
// accessibility bus, which only the desktop has (tools/wm_test.sh starts one).
TEST_F(AccessibilityTest, EachChangedResultIsAnnouncedOnce)
{
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 3000))
        GTEST_SKIP() << "no accessibility bus listens";
    QStringList heard;
    heardNames = &heard;
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&recordNameChanges);
    const auto heardDuring = [&heard](const std::function<void()>& action) {
        heard.clear();
        action();
        QStringList sorted = heard;
        sorted.sort();
        return sorted;
    };

    type(form->aField, QStringLiteral("1"));
    type(form->bField, QStringLiteral("-5"));
    type(form->cField, QStringLiteral("6"));
    EXPECT_EQ(heardDuring([this] { QTest::mouseClick(form->computeFromCoefficientsButton, Qt::LeftButton); }),
              QStringList({"discriminantRelationLabel", "equationCoefficientLabel", "root1Label", "root2Label",
                           "vertexXLabel", "vertexYLabel"}));
    // Only what changed: the discriminant and the vertex's y stay.
    type(form->bField, QStringLiteral("-3"));
    type(form->cField, QStringLiteral("2"));
    EXPECT_EQ(heardDuring([this] { QTest::mouseClick(form->computeFromCoefficientsButton, Qt::LeftButton); }),
              QStringList({"equationCoefficientLabel", "root1Label", "root2Label", "vertexXLabel"}));
    drawGraph();
    EXPECT_EQ(heardDuring([this] { click(graf->discriminantBox); }), QStringList({"panelNameLabel"}));

    QAccessible::installUpdateHandler(previous);
    heardNames = nullptr;
}
