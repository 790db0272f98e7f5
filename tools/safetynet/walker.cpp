// safetynet_walker: a seeded walk through Parabola's three windows that
// prints, after every action, what a user sees as one hash. Two builds that
// print the same lines for a seed behave the same for those actions.
//
//   safetynet_walker --seed S --actions N [--dump]
//   safetynet_walker --compare-pictures A.png B.png
//
// Each line is "<index> <action> <hash>"; line 0 is the state after start.
// With --dump the canonical text that is hashed follows each line instead,
// so that two dumps can be compared with diff. --compare-pictures says how
// many pixels of two pictures differ, and where.
//
// The walker knows the program only by its start (Program, Application), the
// stepper's public interface and the object names of the windows and their
// controls; everything else is Qt. So it builds against any revision whose
// windows keep those names, however they are made inside.
#include "application.h"
#include "numbertext.h"
#include "program.h"
#include "stepper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyleHints>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <random>
#include <string>
#include <vector>

using parabola::ui::Stepper;

namespace {

// --- What is compared ----------------------------------------------------------

struct WindowControls {
    const char* window;
    QStringList controls;
};

// The three windows in a fixed order, each with the controls whose state counts.
const std::vector<WindowControls>& comparedWindows()
{
    static const std::vector<WindowControls> windows = {
        {"mainWindow",
         {"rootX1Field",
          "rootX2Field",
          "rootAField",
          "aField",
          "bField",
          "cField",
          "computeFromRootsButton",
          "drawGraphButton",
          "endButton",
          "computeFromCoefficientsButton",
          "titleLabel",
          "programNameLabel",
          "programSubtitleLabel",
          "rootX1LetterLabel",
          "rootX2LetterLabel",
          "rootALetterLabel",
          "discriminantRelationLabel",
          "discriminantValueLabel",
          "equationExponentLabel",
          "equationCoefficientLabel",
          "radicalSignLabel",
          "radicalTextLabel",
          "equationTailLabel",
          "rootX1SubscriptLabel",
          "rootX1EqualsLabel",
          "rootX2EqualsLabel",
          "rootX2SubscriptLabel",
          "rootAEqualsLabel",
          "vertexXLabel",
          "vertexXLetterLabel",
          "vertexXSubscriptLabel",
          "vertexXEqualsLabel",
          "vertexYLetterLabel",
          "vertexYSubscriptLabel",
          "vertexYEqualsLabel",
          "vertexYLabel",
          "vertexHeadingLabel",
          "aCaptionLabel",
          "bCaptionLabel",
          "cCaptionLabel",
          "root1Label",
          "root2Label",
          "root1LetterLabel",
          "root1SubscriptLabel",
          "root1EqualsLabel",
          "root2LetterLabel",
          "root2EqualsLabel",
          "root2SubscriptLabel",
          "discriminantHeadingLabel"}},
        {"graphWindow",
         {"intersectionsBox",
          "vertexBox",
          "intersectionValuesBox",
          "vertexValuesBox",
          "curveBox",
          "pointMarkersBox",
          "pointValuesBox",
          "tableBox",
          "discriminantBox",
          "backButton",
          "enterPointButton",
          "deletePointsButton",
          "resetViewButton",
          "xField",
          "xCaptionLabel",
          "pictureView",
          "yScaleStepper",
          "xScaleStepper",
          "yShiftStepper",
          "xShiftStepper",
          "programNameLabel",
          "scaleHeadingLabel",
          "captionLeadLabel",
          "newPointYLabel",
          "yCaptionLabel",
          "originHeadingLabel",
          "xScaleCaptionLabel",
          "xShiftCaptionLabel",
          "yScaleCaptionLabel",
          "yShiftCaptionLabel",
          "captionExponentLabel",
          "captionTailLabel",
          "panelNameLabel",
          "panelValueLabel",
          "panelRadicalSignLabel",
          "panelRootLabel",
          "panelRadicalNameLabel"}},
        {"tableWindow", {"pointsGrid"}},
    };
    return windows;
}

QWidget* window(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String(name))
            return widget;
    return nullptr;
}

template <typename Widget = QWidget>
Widget* control(const char* windowName, const char* name)
{
    QWidget* top = window(windowName);
    return top ? top->findChild<Widget*>(QLatin1String(name)) : nullptr;
}

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The name a user-facing state line gives a widget: its own object name, or its
// class inside the nearest named ancestor.
QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("-");
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    const QWidget* named = widget->parentWidget();
    while (named && named->objectName().isEmpty())
        named = named->parentWidget();
    return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" in ") + nameOf(named);
}

// The pixels of a window as it paints itself now.
QString pictureHash(QWidget* top)
{
    // In the grab's own format: the same Qt gives the same format on both sides.
    const QImage image = top->grab().toImage();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    return QStringLiteral("%1x%2 %3").arg(image.width()).arg(image.height()).arg(hash.result().toHex().left(16));
}

QString controlState(QWidget* top, QWidget* widget)
{
    if (!widget)
        return QStringLiteral("missing");
    QString line = QStringLiteral("%1 %2 %3")
                       .arg(widget->isVisibleTo(top) ? "shown" : "hidden", widget->isEnabled() ? "enabled" : "disabled",
                            rectText(widget->geometry()));
    if (const auto* label = qobject_cast<QLabel*>(widget))
        line += QLatin1Char(' ') + quoted(label->text());
    if (const auto* edit = qobject_cast<QLineEdit*>(widget))
        line += QStringLiteral(" %1 cursor %2").arg(quoted(edit->text())).arg(edit->cursorPosition());
    if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
        line += QLatin1Char(' ') + quoted(button->text());
        if (button->isCheckable())
            line += button->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
    }
    if (const auto* stepper = qobject_cast<Stepper*>(widget))
        line += QStringLiteral(" position %1 of %2..%3")
                    .arg(stepper->position())
                    .arg(stepper->minimum())
                    .arg(stepper->maximum());
    if (const auto* table = qobject_cast<QTableWidget*>(widget)) {
        line +=
            QStringLiteral(" %1 rows, scrolled to %2").arg(table->rowCount()).arg(table->verticalScrollBar()->value());
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* header = table->horizontalHeaderItem(column);
            line += QStringLiteral("\n    header %1 %2").arg(column).arg(quoted(header ? header->text() : QString()));
        }
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                cells.append(quoted(item ? item->text() : QString()));
            }
            line += QStringLiteral("\n    row %1 %2").arg(row).arg(cells.join(QLatin1Char(' ')));
        }
    }
    return line;
}

// Everything the user sees, as text: the windows, the shown ones with their
// controls and pictures, where the keyboard goes, and the error boxes since
// the last action.
QString stateText(const QStringList& errors)
{
    QString text;
    for (const WindowControls& compared : comparedWindows()) {
        QWidget* top = window(compared.window);
        if (!top) {
            text += QStringLiteral("%1 missing\n").arg(compared.window);
            continue;
        }
        text += QStringLiteral("%1 %2 %3 %4\n")
                    .arg(compared.window, top->isVisible() ? "visible" : "hidden", rectText(top->geometry()),
                         quoted(top->windowTitle()));
        // What a hidden window holds is seen only when it shows again.
        if (!top->isVisible())
            continue;
        text += QStringLiteral("  picture %1\n").arg(pictureHash(top));
        for (const QString& name : compared.controls)
            text += QStringLiteral("  %1 %2\n").arg(name, controlState(top, top->findChild<QWidget*>(name)));
    }
    text += QStringLiteral("active window %1\n").arg(nameOf(QApplication::activeWindow()));
    text += QStringLiteral("focus %1\n").arg(nameOf(QApplication::focusWidget()));
    for (const QString& error : errors)
        text += QStringLiteral("error box %1\n").arg(quoted(error));
    return text;
}

// --- Error boxes ----------------------------------------------------------------------

// Closes every modal box as soon as its own event loop runs, and keeps its
// text: the action that opened it then goes on as after a click on OK.
class BoxCloser : public QObject {
public:
    QStringList texts;

    // A box still open (one shown some other way than by its own loop); a
    // few at most, as one that refuses to close would hold the walk here.
    void closeOpenBoxes()
    {
        for (int box = 0; box < 10 && QApplication::activeModalWidget(); ++box)
            close(QApplication::activeModalWidget());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && widget->isModal())
                QTimer::singleShot(0, widget, [this, widget] { close(widget); });
        }
        return false;
    }

private:
    void close(QWidget* box)
    {
        if (!box->isVisible())
            return;
        QString text = box->windowTitle() + QStringLiteral(": ");
        if (auto* message = qobject_cast<QMessageBox*>(box))
            text += QStringLiteral("%1 (icon %2, buttons %3)")
                        .arg(message->text())
                        .arg(message->icon())
                        .arg(message->standardButtons().toInt(), 0, 16);
        else
            for (const QLabel* label : box->findChildren<QLabel*>())
                text += label->text() + QLatin1Char(' ');
        texts.append(text);
        if (auto* dialog = qobject_cast<QDialog*>(box))
            dialog->done(QDialog::Accepted);
        else
            box->close();
    }
};

// --- The walk -------------------------------------------------------------------------

const char* const fieldTexts[] = {"1",    "-1",   "2",         "-2",    "3",      "-5",      "6",     "0",
                                  "",     "abc",  "0,5",       "-0,5",  "2,25",   "0,001",   "1E300", "-1E300",
                                  "1E18", "-1E8", "148323970", "1E-20", "1E4900", "-1E4000", "1E16",  "9,99",
                                  "100",  ",",    "1.5",       "1E",    "-0",     "4E-4951", "1E9",   " 2"};

const char* const pointTexts[] = {"0", "abc", "", "1E300", "1E4000", "-1E18", "0,001", "148323970", "1E-20", "-0"};

const char* const checkBoxes[] = {"intersectionsBox", "vertexBox", "intersectionValuesBox",
                                  "vertexValuesBox",  "curveBox",  "pointMarkersBox",
                                  "pointValuesBox",   "tableBox",  "discriminantBox"};
const char* const steppers[] = {"yScaleStepper", "xScaleStepper", "yShiftStepper", "xShiftStepper"};
const char* const mainFields[] = {"rootX1Field", "rootX2Field", "rootAField", "aField", "bField", "cField"};

class Walker : public QObject {
public:
    Walker(std::uint64_t seed, int actions, bool dump) : random_(seed), total_(actions), dump_(dump)
    {
        qApp->installEventFilter(&boxes_);
    }

    void start()
    {
        QTimer::singleShot(0, this, [this] { waitForWindows(); });
    }

private:
    struct Candidate {
        int weight;
        std::function<QString()> act;  // does the action, its parameters drawn, and says what it did
    };

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    bool chance(int percent) { return below(100) < percent; }
    template <std::size_t N>
    const char* pick(const char* const (&items)[N])
    {
        return items[below(static_cast<int>(N))];
    }

    // The graph, table and help windows come a moment after the main window.
    void waitForWindows()
    {
        if (!window("graphWindow") || !window("tableWindow")) {
            QTimer::singleShot(0, this, [this] { waitForWindows(); });
            return;
        }
        (void)QTest::qWaitForWindowActive(window("mainWindow"), 1000);
        report(0, QStringLiteral("start"));
        if (total_ == 0)
            QCoreApplication::exit(0);
        else
            QTimer::singleShot(0, this, [this] { turn(); });
    }

    void turn()
    {
        ++index_;
        std::vector<Candidate> list = candidates();
        int total = 0;
        for (const Candidate& candidate : list)
            total += candidate.weight;
        int roll = below(total);
        std::size_t chosen = 0;
        while (roll >= list[chosen].weight)
            roll -= list[chosen++].weight;
        const QString description = list[chosen].act();
        report(index_, description);
        if (index_ >= total_) {
            QCoreApplication::exit(0);
            return;
        }
        QTimer::singleShot(0, this, [this] { turn(); });
    }

    // Lets the events the action posted (activation, focus, deferred
    // deletes) arrive, then prints the state.
    void report(int index, const QString& description)
    {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        boxes_.closeOpenBoxes();
        const QString state = stateText(boxes_.texts);
        boxes_.texts.clear();
        std::string line = std::to_string(index) + ' ' + description.toStdString() + ' ';
        if (dump_)
            line += '\n' + state.toStdString();
        else
            line += QCryptographicHash::hash(state.toUtf8(), QCryptographicHash::Sha1).toHex().left(16).toStdString()
                    + '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }

    // What a user could do now, in a fixed order of fixed names.
    std::vector<Candidate> candidates()
    {
        std::vector<Candidate> list;
        const auto shown = [](const char* name) { return window(name) && window(name)->isVisible(); };
        const auto enabled = [](const char* windowName, const char* name) {
            QWidget* widget = control(windowName, name);
            return widget && widget->isVisible() && widget->isEnabled();
        };
        if (shown("mainWindow")) {
            for (const char* field : mainFields)
                list.push_back({3, [this, field] { return typeInto(field); }});
            for (const char* button : {"computeFromRootsButton", "computeFromCoefficientsButton", "drawGraphButton"})
                if (enabled("mainWindow", button))
                    list.push_back({4, [this, button] { return click("mainWindow", button); }});
        }
        if (shown("graphWindow")) {
            for (const char* box : checkBoxes)
                if (enabled("graphWindow", box))
                    list.push_back({2, [this, box] { return clickCheckBox(box); }});
            for (const char* stepper : steppers)
                for (const bool up : {false, true})
                    list.push_back({1, [this, stepper, up] { return clickArrow(stepper, up); }});
            for (const char* button : {"resetViewButton", "enterPointButton", "deletePointsButton"})
                if (enabled("graphWindow", button))
                    list.push_back({2, [this, button] { return click("graphWindow", button); }});
            if (enabled("graphWindow", "xField")) {
                list.push_back({7, [this] { return enterPoint(); }});
                list.push_back({1, [this] { return enterPoints(); }});
            }
            list.push_back({1, [this] { return pointerOverBack(); }});
            list.push_back({2, [this] { return clickBack(); }});
            list.push_back({1, [] {
                                window("graphWindow")->close();
                                return QStringLiteral("close graphWindow by its frame");
                            }});
            if (QApplication::activeWindow() == window("graphWindow"))
                list.push_back({2, [this] { return pressEnter(); }});
        }
        if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
            list.push_back({1, [this] { return pressTab(); }});
        return list;
    }

    // A click on a window brings it to the front, as the window manager does.
    static void bringToFront(QWidget* top)
    {
        if (QApplication::activeWindow() == top)
            return;
        top->activateWindow();
        (void)QTest::qWaitForWindowActive(top, 1000);
    }

    static void mouseClick(QWidget* widget, QPoint point)
    {
        bringToFront(widget->window());
        QTest::mouseMove(widget, point);
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    }

    QString click(const char* windowName, const char* name)
    {
        QWidget* button = control(windowName, name);
        mouseClick(button, button->rect().center());
        return QStringLiteral("click %1 %2").arg(name, quoted(qobject_cast<QAbstractButton*>(button)->text()));
    }

    QString clickCheckBox(const char* name)
    {
        // On the box itself.
        mouseClick(control("graphWindow", name), QPoint(6, 8));
        return QStringLiteral("click %1").arg(name);
    }

    // A run of clicks on one arrow: single clicks mostly, now and then enough
    // to reach the end of the range.
    QString clickArrow(const char* name, bool up)
    {
        static const int runs[] = {1, 1, 1, 1, 1, 1, 1, 2, 3, 10, 40, 130};
        const int clicks = runs[below(static_cast<int>(std::size(runs)))];
        auto* stepper = control<Stepper>("graphWindow", name);
        // Horizontal: the left half steps down, the right half up. Vertical:
        // the upper half up, the lower half down.
        const QPoint point = stepper->width() > stepper->height()
                                 ? QPoint(stepper->width() * (up ? 3 : 1) / 4, stepper->height() / 2)
                                 : QPoint(stepper->width() / 2, stepper->height() * (up ? 1 : 3) / 4);
        for (int click = 0; click < clicks && stepper->isVisible(); ++click)
            mouseClick(stepper, point);
        return QStringLiteral("click %1 %2 arrow %3 times").arg(name, up ? "up" : "down").arg(clicks);
    }

    // A click into a field of the main window, all its text selected and
    // replaced by what is typed.
    QString typeInto(const char* name)
    {
        const QString text = chance(60) ? QString::fromLatin1(pick(fieldTexts)) : randomNumber();
        auto* edit = control<QLineEdit>("mainWindow", name);
        mouseClick(edit, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        return QStringLiteral("type %1 into %2").arg(quoted(text), name);
    }

    QString randomNumber()
    {
        QString text = QString::number(below(41) - 20);
        if (chance(40))
            text += QLatin1Char(',') + QString::number(below(100));
        return text;
    }

    QString pointText()
    {
        if (chance(15))
            return QString::fromLatin1(pick(pointTexts));
        return QString::number((below(1001) - 500) / 4.0).replace(QLatin1Char('.'), QLatin1Char(','));
    }

    // Keys go to the window's focused control.
    static void key(QWidget* top, Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(top->focusWidget() ? top->focusWidget() : top, pressed, modifiers);
    }

    // A press in the X field arms it for a point; the x typed, mostly with
    // Enter after it (otherwise "Zadej bod:" or "Zpět" may enter it later).
    QString enterPoint()
    {
        const QString text = pointText();
        const bool enter = chance(75);
        auto* edit = control<QLineEdit>("graphWindow", "xField");
        mouseClick(edit, edit->rect().center());
        QTest::keyClicks(edit, text);
        if (enter && window("graphWindow")->isVisible())
            key(window("graphWindow"), Qt::Key_Return);
        return QStringLiteral("click xField, type %1%2").arg(quoted(text), enter ? ", Enter" : "");
    }

    // Many points one after another, enough to fill the store now and then.
    QString enterPoints()
    {
        const int count = 5 + below(41);
        QStringList texts;
        for (int point = 0; point < count; ++point)
            texts.append(pointText());
        auto* edit = control<QLineEdit>("graphWindow", "xField");
        for (const QString& text : texts) {
            if (!edit->isVisible() || !edit->isEnabled())
                break;
            mouseClick(edit, edit->rect().center());
            QTest::keyClicks(edit, text);
            key(window("graphWindow"), Qt::Key_Return);
        }
        return QStringLiteral("enter %1 points: %2").arg(count).arg(texts.join(QLatin1Char(' ')));
    }

    QString pointerOverBack()
    {
        QTest::mouseMove(control("graphWindow", "backButton"));
        return QStringLiteral("pointer over backButton");
    }

    QString clickBack()
    {
        QWidget* back = control("graphWindow", "backButton");
        mouseClick(back, back->rect().center());
        return QStringLiteral("click backButton %1").arg(quoted(qobject_cast<QAbstractButton*>(back)->text()));
    }

    QString pressEnter()
    {
        key(window("graphWindow"), Qt::Key_Return);
        return QStringLiteral("key Enter to graphWindow");
    }

    QString pressTab()
    {
        QWidget* active = QApplication::activeWindow();
        const bool back = chance(30);
        key(active, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return QStringLiteral("key %1 to %2").arg(back ? "Shift+Tab" : "Tab", nameOf(active));
    }

    std::mt19937_64 random_;
    const int total_;
    const bool dump_;
    int index_ = 0;
    BoxCloser boxes_;
};

// The offscreen platform says at every showing that it cannot raise a window
// or pass on its size hints; other messages pass.
void withoutRaiseNotices(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support ")))
        std::cerr << message.toStdString() << std::endl;
}

int usage()
{
    std::cerr << "usage: safetynet_walker --seed S --actions N [--dump]\n"
                 "       safetynet_walker --compare-pictures A.png B.png\n";
    return 2;
}

int comparePictures(const char* firstPath, const char* secondPath)
{
    const QImage first = QImage(QString::fromLocal8Bit(firstPath)).convertToFormat(QImage::Format_ARGB32);
    const QImage second = QImage(QString::fromLocal8Bit(secondPath)).convertToFormat(QImage::Format_ARGB32);
    if (first.size() != second.size()) {
        std::cout << "sizes " << first.width() << 'x' << first.height() << " and " << second.width() << 'x'
                  << second.height() << '\n';
        return 1;
    }
    int count = 0;
    QRect where;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y)) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
    if (count == 0)
        std::cout << "the same pixels\n";
    else
        std::cout << count << " pixels differ, within " << rectText(where).toStdString() << '\n';
    return count == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // Every grab allocates megabytes; glibc would give them back to the
    // system each time and fault them in anew, which doubles the walk's time.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    if (argc == 4 && std::string(argv[1]) == "--compare-pictures")
        return comparePictures(argv[2], argv[3]);
    std::uint64_t seed = 1;
    int actions = 3000;
    bool dump = false;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--dump")
            dump = true;
        else if (argument == "--seed" && index + 1 < argc)
            seed = std::strtoull(argv[++index], nullptr, 10);
        else if (argument == "--actions" && index + 1 < argc)
            actions = std::atoi(argv[++index]);
        else
            return usage();
    }
    qInstallMessageHandler(withoutRaiseNotices);
    // The walker's own arguments are no business of the program's.
    int programArgc = 1;
    parabola::ui::Application application(programArgc, argv);
    // A blinking cursor would make the pictures depend on the clock.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    parabola::ui::Program program{parabola::NumberText(",")};
    Walker walker(seed, actions, dump);
    walker.start();
    return program.run();
}
