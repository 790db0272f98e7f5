// A seeded random walk through the three windows: a few thousand actions,
// each one a user could take at that moment (visible, enabled controls of the
// shown windows; keys to the focused widget of the active window), driven from
// inside the running event loop and followed by the checks that hold after
// any action. The seed and the last actions are printed on failure.
//
// For exploration: PARABOLA_RANDOM_SEED and PARABOLA_RANDOM_ACTIONS change
// the seed and the length, PARABOLA_RANDOM_FAULTS=n goes on until the n-th
// fault instead of stopping at the first, PARABOLA_RANDOM_TRACE=1 prints
// each action before it runs (for a crash, which prints nothing of ours).
#include "checkbox.h"
#include "graphwindow.h"
#include "mainwindow.h"
#include "program.h"
#include "stepper.h"
#include "tablewindow.h"
#include "windows_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace parabola;
using namespace parabola::ui;

namespace {

constexpr std::uint64_t defaultSeed = 20240611;
constexpr std::uint64_t defaultActions = 8000;
// Generous: a hang, not a performance target (the sanitizer build is slow).
constexpr qint64 actionLimitMs = 10000;
// Far beyond the limit: the run is stuck, and only an abort can still tell which action did it.
constexpr auto watchdogLimit = std::chrono::seconds(120);
constexpr std::size_t historyLength = 60;
constexpr qsizetype pasteAbove = 100;
// What the loop returns when the run itself ends it; the program ends with 0.
constexpr int runFinished = 77;

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback)
{
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? value : fallback;
}

std::string utf8(const QString& text) { return text.toStdString(); }

// A text for the log: long texts shortened, so a 10,000-character one stays readable.
QString quoted(const QString& text)
{
    if (text.size() <= 60)
        return '"' + text + '"';
    return QStringLiteral("\"%1…%2\" (%3 characters)").arg(text.left(24), text.right(12)).arg(text.size());
}

// Whether QCoreApplication::exit has been called and the loop is about to
// return: a fresh loop refuses to start then. Otherwise it runs once.
bool exitRequested()
{
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    return probe.exec() == -1;
}

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool chance(double probability) { return std::uniform_real_distribution<double>(0, 1)(engine_) < probability; }
    double upTo(double bound) { return std::uniform_real_distribution<double>(0, bound)(engine_); }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N])
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

private:
    std::mt19937_64 engine_;
};

QString digits(Dice& dice, int count, bool leadingNonZero)
{
    QString text;
    for (int index = 0; index < count; ++index)
        text +=
            QChar(static_cast<char16_t>(u'0' + (index == 0 && leadingNonZero ? dice.between(1, 9) : dice.below(10))));
    return text;
}

// Numbers of every magnitude with the comma and exponents, the texts that
// once broke things, garbage, empty, and now and then 10,000 characters.
QString randomText(Dice& dice)
{
    static const char* const landmarks[] = {"0",         "-0",      "1",
                                            "-1",        "2",       "0,5",
                                            "-0,5",      "1E18",    "-1E8",
                                            "148323970", "1E16",    "-1E16",
                                            "1E19",      "9,9",     "99,9",
                                            "100",       "-100",    "1E300",
                                            "-1E300",    "1E308",   "1E-8",
                                            "1E-308",    "1E4900",  "1E4932",
                                            "-1E4932",   "1E-4950", "1,18973149535723E4932",
                                            "3,4E38",    "1E-20",   "9223372036854775808",
                                            "-9,2E18",   "1E9",     "-1E9",
                                            "0,000001",  "4E-4951", "1E4931"};
    static const char* const garbage[] = {
        "abc",  "1,2,3", "--1", "1E",  "E5",    ",",  "1.5", "+-3", " 2", "2 ",    "1e5", "x",       "ž",    "√",
        "0x10", "1E+",   "Inf", "NaN", "1E5,5", ",5", "5,",  "-",   "+",  "1 000", "١٢",  "1E99999", "0,,1", "e"};
    const double roll = dice.upTo(100);
    if (roll < 0.4) {
        // Far beyond the field's width and the 80-bit range.
        const int kind = dice.below(3);
        if (kind == 0)
            return QString(10000, QChar('9'));
        if (kind == 1)
            return QStringLiteral("0,") + QString(9998, QChar('0'));
        return digits(dice, 10000, true);
    }
    if (roll < 25)
        return QString::fromUtf8(dice.pick(landmarks));
    if (roll < 32)
        return QString::fromUtf8(dice.pick(garbage));
    if (roll < 36)
        return QString();
    QString number = dice.chance(0.3) ? QStringLiteral("-") : QString();
    number += digits(dice, dice.chance(0.7) ? dice.between(1, 3) : dice.between(4, 25), true);
    if (dice.chance(0.4))
        number += ',' + digits(dice, dice.between(1, 12), false);
    if (dice.chance(0.35)) {
        static const int exponentBounds[][2] = {{0, 9}, {10, 40}, {290, 320}, {4900, 4960}, {0, 6000}};
        const auto& bounds = dice.pick(exponentBounds);
        number += QStringLiteral("E") + (dice.chance(0.4) ? QStringLiteral("-") : QString())
                  + QString::number(dice.between(bounds[0], bounds[1]));
    }
    return number;
}

// Aborts the run when one action lasts far beyond any bound: a hang ends no
// action, so the check after it would never come.
class Watchdog {
public:
    Watchdog() : thread_([this] { watch(); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void begin(std::string what)
    {
        std::lock_guard lock(mutex_);
        what_ = std::move(what);
        since_ = std::chrono::steady_clock::now();
        busy_ = true;
    }
    void end()
    {
        std::lock_guard lock(mutex_);
        busy_ = false;
    }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            wake_.wait_for(lock, std::chrono::seconds(1));
            if (busy_ && std::chrono::steady_clock::now() - since_ > watchdogLimit) {
                std::fprintf(stderr, "An action has run for over %lld s, aborting.\n%s\n",
                             static_cast<long long>(watchdogLimit.count()), what_.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool busy_ = false;
    std::chrono::steady_clock::time_point since_;
    std::string what_;
    std::thread thread_;
};

enum class Kind {
    Other,
    KonecClick,  // a mouse click on "Konec"
    MainClose,
    FocusKey,  // Tab or Shift+Tab: the user moves the focus
    AltKey,
};

// One action, its random parameters drawn: what the log shows and what it does.
struct Action {
    Action() = default;
    Action(QString text, QWidget* target, Kind actionKind = Kind::Other)
        : description(std::move(text)), window(target), kind(actionKind)
    {
    }

    QString description;
    QWidget* window = nullptr;  // the window it is aimed at
    Kind kind = Kind::Other;
    QChar altLetter;  // Kind::AltKey
    std::function<void()> run;
};

struct Candidate {
    double weight;
    std::function<Action()> prepare;
};

// The figures of a run.
struct Figures {
    std::uint64_t actions = 0;
    int programEnds = 0;
    int pointEntries = 0;
    int fullStore = 0;   // actions after which the store held 40 points
    int tableShown = 0;  // actions after which the table showed
    int faults = 0;
};

// Plays the user: chooses, performs and checks one action per turn of the
// event loop.
class RandomUser : public QObject {
public:
    RandomUser(Program& program, ErrorRecorder& errors, std::uint64_t seed, std::uint64_t actions)
        : program_(program), errors_(errors), form_(program.mainWindow.get()), graf_(program.graphWindow.get()),
          table_(program.tableWindow.get()), dice_(seed), seed_(seed), total_(actions),
          faultLimit_(std::max(1, qEnvironmentVariableIntValue("PARABOLA_RANDOM_FAULTS"))),
          trace_(qEnvironmentVariableIntValue("PARABOLA_RANDOM_TRACE") != 0)
    {
        next_.setSingleShot(true);
        next_.setInterval(0);
        connect(&next_, &QTimer::timeout, this, [this] { turn(); });
        observe();
    }

    // Schedules the first action of a loop; the loop runs them one by one.
    void start() { next_.start(); }
    // The loop has returned: nothing of ours may wait for the next one.
    void stop() { next_.stop(); }

    bool done() const { return stopped_ || figures_.actions >= total_; }
    const Figures& figures() const { return figures_; }

    // The loop returned without the run ending it: the program ended. Only
    // "Konec" and the main window's close end it.
    void checkProgramEnd(int code)
    {
        ++figures_.programEnds;
        if (code != 0)
            fault(QStringLiteral("the program ended with code %1").arg(code));
        if (!endAllowed_)
            fault(last_.window == form_ && konecClicked_
                      ? QStringLiteral("the program ended by a key on \"Konec\", which the program, not the user, "
                                       "had given the focus")
                      : QStringLiteral("the program ended after an action that is neither \"Konec\" nor the main "
                                       "window's close"));
    }

    // Starts the program again: its windows go, the main window shows anew.
    void restartProgram()
    {
        log(QStringLiteral("-- the program starts again"));
        program_.start();
    }

private:
    // Signals and events the checks need, beyond what the windows expose.
    void observe()
    {
        connect(form_->endButton, &QAbstractButton::clicked, this, [this] { konecClicked_ = true; });
        connect(graf_->deletePointsButton, &QAbstractButton::clicked, this, [this] { storeEmptied_ = true; });
        graf_->installEventFilter(this);
        table_->installEventFilter(this);

        // A point entry, seen from both sides of its handler: the field's text
        // and the store before, the store after. It is judged once the whole
        // event is handled, as an error of a nested handler is reported only
        // by the outermost one.
        connect(graf_->enterPointButton, &QAbstractButton::pressed, this, [this] {
            judgePointEntry();
            entry_ = Entry{Entry::Pressed, graf_->xField->text(), graf_->points(), {}, errors_.messages.size()};
        });
        connect(graf_->enterPointButton, &QAbstractButton::clicked, this, [this] {
            if (entry_.state != Entry::Pressed)
                return;
            entry_.state = Entry::Clicked;
            entry_.after = graf_->points();
            ++figures_.pointEntries;
            pointEntered_ = true;
        });

        for (Stepper* stepper :
             {graf_->yScaleStepper, graf_->xScaleStepper, graf_->yShiftStepper, graf_->xShiftStepper})
            connect(stepper, &Stepper::clicked, this, [this] { onStep(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Showing the graph window empties its store, and so does leaving it.
        if (watched == graf_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            storeEmptied_ = true;
        if (watched == table_ && event->type() == QEvent::Hide)
            tableHidden_ = true;
        return QObject::eventFilter(watched, event);
    }

    void judgePointEntry()
    {
        if (entry_.state != Entry::Clicked)
            return;
        entry_.state = Entry::None;
        if (errors_.messages.size() != entry_.errors)
            return;  // a fault may end the entry anywhere
        const graph::PointStore& before = entry_.before;
        const graph::PointStore& after = entry_.after;
        const std::optional<parabola::Ext> x = program_.session().numbers().parse(utf8(entry_.text));
        bool known = false;
        for (int number = 1; number <= before.pointcount; ++number)
            known = known || (x && before.slot(number).x == *x);
        const bool stored = x && !known && before.pointcount < graph::PointStore::capacity;
        const int expected = before.pointcount + (stored ? 1 : 0);
        if (after.pointcount != expected)
            fault(QStringLiteral("the point entry of X %1 left %2 points, not %3")
                      .arg(quoted(entry_.text))
                      .arg(after.pointcount)
                      .arg(expected));
        for (int number = 1; number <= std::min(before.pointcount, after.pointcount); ++number)
            if (after.slot(number).x != before.slot(number).x || after.slot(number).y != before.slot(number).y)
                fault(QStringLiteral("the point entry of X %1 changed stored point %2")
                          .arg(quoted(entry_.text))
                          .arg(number));
        if (stored && after.pointcount == expected && after.slot(expected).x != *x)
            fault(QStringLiteral("the point entry of X %1 stored another x").arg(quoted(entry_.text)));
    }

    // A stepper steps on the press, with the mouse button still down: when
    // its redraw faults, the error box comes up and takes the release. The
    // recorder stands in for the box, so a stand-in modal window takes it
    // here. From then on the stepper may not step by itself.
    void onStep()
    {
        if (!pressingArrow_)
            return;
        if (boxTookRelease_) {
            fault(QStringLiteral("the stepper stepped again after its redraw faulted and the error box took the "
                                 "mouse release"));
            pressingArrow_ = false;  // once per press
            return;
        }
        if (errors_.messages.size() > errorsBeforeStep_) {
            QWidget box;
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            QTest::mouseRelease(&box, Qt::LeftButton);
            box.hide();
            boxTookRelease_ = true;
        }
        errorsBeforeStep_ = errors_.messages.size();
    }

    // --- Choosing -------------------------------------------------------------

    std::vector<Candidate> candidates()
    {
        std::vector<Candidate> list;
        const auto add = [&list](double weight, std::function<Action()> prepare) {
            list.push_back({weight, std::move(prepare)});
        };
        if (form_->isVisible()) {
            for (QPushButton* button :
                 {form_->computeFromRootsButton, form_->computeFromCoefficientsButton, form_->drawGraphButton})
                if (button->isEnabled())
                    add(3, [this, button] { return click(form_, button); });
            add(0.06, [this] { return click(form_, form_->endButton); });
            for (QLineEdit* edit : {form_->rootX1Field, form_->rootX2Field, form_->rootAField, form_->aField,
                                    form_->bField, form_->cField})
                add(2.5, [this, edit] { return type(form_, edit, false); });
            add(0.06, [this] { return closeMainWindow(); });
        }
        if (graf_->isVisible()) {
            for (CheckBox* box : {graf_->intersectionsBox, graf_->vertexBox, graf_->intersectionValuesBox,
                                  graf_->vertexValuesBox, graf_->curveBox, graf_->pointMarkersBox,
                                  graf_->pointValuesBox, graf_->tableBox, graf_->discriminantBox})
                if (box->isEnabled())
                    add(1.2, [this, box] { return clickBox(box); });
            add(2, [this] { return click(graf_, graf_->enterPointButton); });
            add(7, [this] { return type(graf_, graf_->xField, dice_.chance(0.6)); });
            add(0.25, [this] { return pointSeries(); });
            add(0.7, [this] { return click(graf_, graf_->deletePointsButton); });
            add(1, [this] { return click(graf_, graf_->resetViewButton); });
            add(0.8, [this] { return click(graf_, graf_->backButton); });
            add(0.4, [this] { return closeGraphWindow(); });
            for (Stepper* stepper :
                 {graf_->yScaleStepper, graf_->xScaleStepper, graf_->yShiftStepper, graf_->xShiftStepper})
                for (Stepper::Arrow arrow : {Stepper::Arrow::Down, Stepper::Arrow::Up}) {
                    add(0.6, [this, stepper, arrow] { return clickArrow(stepper, arrow); });
                    add(0.02, [this, stepper, arrow] { return holdArrow(stepper, arrow); });
                }
        }
        if (table_->isVisible()) {
            add(0.4, [this] { return clickTable(); });
            add(0.4, [this] { return scrollTable(); });
        }
        if (QWidget* active = activeWindow())
            add(active == graf_ ? 8 : 5, [this, active] { return key(active); });
        return list;
    }

    // The active window, when it is one of the program's shown windows.
    QWidget* activeWindow() const
    {
        QWidget* active = QApplication::activeWindow();
        for (QWidget* window :
             {static_cast<QWidget*>(form_), static_cast<QWidget*>(graf_), static_cast<QWidget*>(table_)})
            if (active == window && window->isVisible())
                return window;
        return nullptr;
    }

    Action choose()
    {
        const std::vector<Candidate> list = candidates();
        double total = 0;
        for (const Candidate& candidate : list)
            total += candidate.weight;
        double roll = dice_.upTo(total);
        for (const Candidate& candidate : list) {
            if (roll < candidate.weight)
                return candidate.prepare();
            roll -= candidate.weight;
        }
        return list.back().prepare();
    }

    // --- Actions ----------------------------------------------------------------

    static QString nameOf(const QWidget* widget)
    {
        QString name = widget->objectName();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            name += QStringLiteral(" \"%1\"").arg(button->text());
        return name;
    }

    // A click on a window activates it, as the window manager does.
    static void bringToFront(QWidget* window)
    {
        if (QApplication::activeWindow() == window)
            return;
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window, 1000);
    }

    // The pointer travels to the control, then clicks.
    static void mouseClick(QWidget* window, QWidget* target, QPoint point)
    {
        bringToFront(window);
        QTest::mouseMove(target, point);
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
    }

    Action click(QWidget* window, QPushButton* button)
    {
        Action action{QStringLiteral("click %1").arg(nameOf(button)), window,
                      button == form_->endButton ? Kind::KonecClick : Kind::Other};
        action.run = [window, button] { mouseClick(window, button, button->rect().center()); };
        return action;
    }

    Action clickBox(CheckBox* box)
    {
        // Mostly on the box, sometimes anywhere on the control.
        const QPoint point =
            dice_.chance(0.7) ? QPoint(6, 8) : QPoint(dice_.below(box->width()), dice_.below(box->height()));
        Action action{QStringLiteral("click %1 at (%2, %3)").arg(nameOf(box)).arg(point.x()).arg(point.y()), graf_};
        action.run = [this, box, point] { mouseClick(graf_, box, point); };
        return action;
    }

    // A click into the field, mostly selecting what is there (Ctrl+A), the
    // text typed key by key, and for the X field often Enter after it.
    Action type(QWidget* window, QLineEdit* edit, bool enter)
    {
        const bool selectAll = dice_.chance(0.7);
        const QString text = randomText(dice_);
        const QPoint point(dice_.between(2, edit->width() - 3), dice_.between(2, edit->height() - 3));
        Action action{QStringLiteral("click %1%2, %3 %4%5")
                          .arg(edit->objectName(), selectAll ? QStringLiteral(", Ctrl+A") : QString(),
                               text.size() > pasteAbove ? QStringLiteral("paste") : QStringLiteral("type"),
                               quoted(text), enter ? QStringLiteral(", Enter") : QString()),
                      window};
        action.run = [this, window, edit, point, selectAll, text, enter] {
            mouseClick(window, edit, point);
            if (selectAll)
                if (QWidget* focused = focusTarget())
                    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
            if (QWidget* focused = focusTarget())
                typeText(focused, text);
            if (enter)
                if (QWidget* focused = focusTarget())
                    QTest::keyClick(focused, Qt::Key_Return);
        };
        return action;
    }

    // A series of points typed into the armed field one after another, enough
    // to fill the store now and then.
    Action pointSeries()
    {
        const int count = dice_.between(5, 45);
        QStringList texts;
        for (int index = 0; index < count; ++index)
            texts.append(dice_.chance(0.85) ? QString::number(dice_.between(-500, 500) / 4.0).replace('.', ',')
                                            : randomText(dice_));
        Action action{QStringLiteral("click xField, then %1 points, each typed and Enter: %2")
                          .arg(count)
                          .arg(texts.join(' ').left(300)),
                      graf_};
        action.run = [this, texts] {
            mouseClick(graf_, graf_->xField, graf_->xField->rect().center());
            for (const QString& text : texts) {
                QWidget* focused = focusTarget();
                if (!focused || !graf_->isVisible())
                    return;
                typeText(focused, text);
                if ((focused = focusTarget()) != nullptr)
                    QTest::keyClick(focused, Qt::Key_Return);
            }
        };
        return action;
    }

    static QPoint arrowPoint(const Stepper* stepper, Stepper::Arrow arrow)
    {
        // Left and lower halves step down, right and upper halves up.
        const bool down = arrow == Stepper::Arrow::Down;
        return stepper->orientation() == Qt::Horizontal
                   ? QPoint(stepper->width() * (down ? 1 : 3) / 4, stepper->height() / 2)
                   : QPoint(stepper->width() / 2, stepper->height() * (down ? 3 : 1) / 4);
    }

    static QString arrowName(Stepper::Arrow arrow)
    {
        return arrow == Stepper::Arrow::Down ? QStringLiteral("down") : QStringLiteral("up");
    }

    // One click, or a run of clicks on the same arrow, as one zooms or moves
    // the picture: the positions drift far from 0 now and then.
    Action clickArrow(Stepper* stepper, Stepper::Arrow arrow)
    {
        const int clicks = dice_.chance(0.3) ? dice_.between(2, 30) : 1;
        Action action{QStringLiteral("click %1 %2 arrow%3")
                          .arg(stepper->objectName(), arrowName(arrow),
                               clicks > 1 ? QStringLiteral(" %1 times").arg(clicks) : QString()),
                      graf_};
        action.run = [this, stepper, arrow, clicks] {
            for (int click = 0; click < clicks && graf_->isVisible(); ++click)
                pressArrow(stepper, arrow, 0);
        };
        return action;
    }

    // Press, hold with the loop running (the arrow repeats), release.
    Action holdArrow(Stepper* stepper, Stepper::Arrow arrow)
    {
        const int holdMs = dice_.between(200, 700);
        Action action{
            QStringLiteral("hold %1 %2 arrow for %3 ms").arg(stepper->objectName(), arrowName(arrow)).arg(holdMs),
            graf_};
        action.run = [this, stepper, arrow, holdMs] { pressArrow(stepper, arrow, holdMs); };
        return action;
    }

    void pressArrow(Stepper* stepper, Stepper::Arrow arrow, int holdMs)
    {
        const QPoint point = arrowPoint(stepper, arrow);
        bringToFront(graf_);
        QTest::mouseMove(stepper, point);
        pressingArrow_ = true;
        boxTookRelease_ = false;
        errorsBeforeStep_ = errors_.messages.size();
        QTest::mousePress(stepper, Qt::LeftButton, {}, point);
        if (holdMs > 0)
            QTest::qWait(holdMs);
        if (!boxTookRelease_)
            QTest::mouseRelease(stepper, Qt::LeftButton, {}, point);
        pressingArrow_ = false;
    }

    Action closeMainWindow()
    {
        Action action{QStringLiteral("close the main window (frame)"), form_, Kind::MainClose};
        action.run = [this] { form_->close(); };
        return action;
    }

    Action closeGraphWindow()
    {
        Action action{QStringLiteral("close the graph window (frame)"), graf_};
        action.run = [this] { graf_->close(); };
        return action;
    }

    Action clickTable()
    {
        QWidget* grid = table_->pointsGrid->viewport();
        const QPoint point(dice_.below(grid->width()), dice_.below(grid->height()));
        Action action{QStringLiteral("click the table at (%1, %2)").arg(point.x()).arg(point.y()), table_};
        action.run = [this, grid, point] { mouseClick(table_, grid, point); };
        return action;
    }

    Action scrollTable()
    {
        const int notches = dice_.chance(0.5) ? -dice_.between(1, 5) : dice_.between(1, 5);
        Action action{QStringLiteral("wheel on the table, %1 notches").arg(notches), table_};
        action.run = [this, notches] {
            QWidget* grid = table_->pointsGrid->viewport();
            const QPoint point = grid->rect().center();
            QWheelEvent wheel(point, grid->mapToGlobal(point), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            QApplication::sendEvent(grid, &wheel);
        };
        return action;
    }

    // Where keys go: the focused widget of the active window.
    QWidget* focusTarget() const
    {
        QWidget* active = activeWindow();
        if (!active)
            return nullptr;
        return active->focusWidget() ? active->focusWidget() : active;
    }

    Action key(QWidget* window)
    {
        struct Key {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* text;
            double weight;
        };
        // "letter" and "digit" stand for one drawn at random.
        static const Key keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier, "\r", 6},
                                   {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", 1},
                                   {"Space", Qt::Key_Space, Qt::NoModifier, " ", 2},
                                   {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", 2.5},
                                   {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", 1},
                                   {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", 1},
                                   {"Alt+Z", Qt::Key_Z, Qt::AltModifier, "z", 1},
                                   {"Alt+V", Qt::Key_V, Qt::AltModifier, "v", 0.6},
                                   {"Alt+K", Qt::Key_K, Qt::AltModifier, "k", 0.6},
                                   {"Alt+letter", Qt::Key_A, Qt::AltModifier, "a", 0.8},
                                   {"digit", Qt::Key_0, Qt::NoModifier, "0", 2},
                                   {"comma", Qt::Key_Comma, Qt::NoModifier, ",", 0.4},
                                   {"minus", Qt::Key_Minus, Qt::NoModifier, "-", 0.4},
                                   {"E", Qt::Key_E, Qt::ShiftModifier, "E", 0.3},
                                   {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", 0.6}};
        double total = 0;
        for (const Key& key : keys)
            total += key.weight;
        double roll = dice_.upTo(total);
        const Key* chosen = &keys[0];
        for (const Key& key : keys) {
            chosen = &key;
            if (roll < key.weight)
                break;
            roll -= key.weight;
        }
        Qt::Key pressed = chosen->key;
        QString name = QString::fromUtf8(chosen->name);
        QString text = QString::fromLatin1(chosen->text);
        if (name == QStringLiteral("Alt+letter")) {
            const int letter = dice_.below(26);
            pressed = static_cast<Qt::Key>(Qt::Key_A + letter);
            text = QChar(static_cast<char16_t>(u'a' + letter));
            name = QStringLiteral("Alt+") + text.toUpper();
        } else if (name == QStringLiteral("digit")) {
            const int digit = dice_.below(10);
            pressed = static_cast<Qt::Key>(Qt::Key_0 + digit);
            text = QChar(static_cast<char16_t>(u'0' + digit));
            name = text;
        }
        Action action{QStringLiteral("key %1").arg(name), window};
        if (chosen->modifiers == Qt::AltModifier) {
            action.kind = Kind::AltKey;
            action.altLetter = text.at(0);
        } else if (pressed == Qt::Key_Tab || pressed == Qt::Key_Backtab) {
            action.kind = Kind::FocusKey;
        }
        const Qt::KeyboardModifiers modifiers = chosen->modifiers;
        action.run = [this, pressed, modifiers, text, name] {
            QWidget* focused = focusTarget();
            if (!focused)
                return;
            log(QStringLiteral("   (%1 to %2)").arg(name, nameOf(focused)));
            QTest::sendKeyEvent(QTest::Click, focused, pressed, text, modifiers);
        };
        return action;
    }

    // Types a text key by key; unlike QTest::keyClicks, also the characters
    // beyond Latin-1. A long text comes in by Ctrl+V, as no one types it (and
    // typing it takes the field seconds per thousand keys).
    static void typeText(QWidget* widget, const QString& text)
    {
        if (text.size() > pasteAbove) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            return;
        }
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(character.toUpper().unicode()),
                                QString(character), Qt::NoModifier);
    }

    // --- Running and checking ------------------------------------------------------

    struct Before {
        int pointcount = 0;
        bool tableShown = false;
        qsizetype errors = 0;
        QPointer<QLineEdit> edit;  // the focused field and what typing a letter would make of it
        QString typedText;
    };

    void turn()
    {
        const Action action = choose();
        ++figures_.actions;
        log(QStringLiteral("#%1 %2: %3").arg(figures_.actions).arg(action.window->objectName(), action.description));
        if (trace_)
            std::cerr << utf8(history_.back()) << std::endl;

        const Before before = snapshot(action);
        konecClicked_ = storeEmptied_ = tableHidden_ = pointEntered_ = false;
        watchdog_.begin("seed " + std::to_string(seed_) + "\n" + utf8(historyText()));
        QElapsedTimer clock;
        clock.start();
        const bool konecFocusedByUser = konecFocusedByUser_;
        action.run();
        // A mnemonic presses its button visibly and clicks it 100 ms later.
        if (action.kind == Kind::AltKey)
            (void)QTest::qWaitFor([this] { return !anyButtonDown(); }, 2000);
        const bool ended = exitRequested();
        const qint64 elapsed = clock.elapsed();
        watchdog_.end();
        last_ = action;
        // "Konec" by keyboard counts when the user has put the focus there:
        // by Tab, or by a click on it (whose focus the next start finds).
        const bool userPlacesFocus = action.kind == Kind::FocusKey || action.kind == Kind::KonecClick;
        endAllowed_ =
            action.kind == Kind::MainClose
            || (action.window == form_ && konecClicked_ && (action.kind == Kind::KonecClick || konecFocusedByUser));
        if (form_->focusWidget() != form_->endButton)
            konecFocusedByUser_ = false;
        else if (!konecFocusedByUser)
            konecFocusedByUser_ = action.window == form_ && userPlacesFocus;
        if (trace_)
            std::cerr << "   " << elapsed << " ms" << std::endl;

        check(action, before, elapsed, ended);
        if (ended)
            return;  // the loop returns; the end is checked there
        if (stopped_ || figures_.actions >= total_) {
            QCoreApplication::exit(runFinished);
            return;
        }
        next_.start();
    }

    bool anyButtonDown() const
    {
        for (const QWidget* window : {static_cast<QWidget*>(form_), static_cast<QWidget*>(graf_)})
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (button->isDown())
                    return true;
        return false;
    }

    Before snapshot(const Action& action) const
    {
        Before before;
        before.pointcount = graf_->points().pointcount;
        before.tableShown = table_->isVisible();
        before.errors = errors_.messages.size();
        if (action.kind == Kind::AltKey) {
            if (auto* edit = qobject_cast<QLineEdit*>(focusTarget())) {
                before.edit = edit;
                QString text = edit->text();
                int at = edit->cursorPosition();
                if (edit->hasSelectedText()) {
                    at = edit->selectionStart();
                    text.remove(at, edit->selectedText().size());
                }
                before.typedText = text.insert(at, action.altLetter);
            }
        }
        return before;
    }

    void check(const Action& action, const Before& before, qint64 elapsed, bool ended)
    {
        judgePointEntry();
        if (elapsed > actionLimitMs)
            fault(QStringLiteral("the action took %1 ms").arg(elapsed));

        const int count = graf_->points().pointcount;
        if (count < 0 || count > graph::PointStore::capacity)
            fault(QStringLiteral("the store holds %1 points").arg(count));
        if (count < before.pointcount && !storeEmptied_)
            fault(QStringLiteral("the store went from %1 to %2 points without \"Smaž body\" or a new showing")
                      .arg(before.pointcount)
                      .arg(count));

        const bool main = form_->isVisible(), graph = graf_->isVisible(), table = table_->isVisible();
        figures_.fullStore += count == graph::PointStore::capacity ? 1 : 0;
        figures_.tableShown += table ? 1 : 0;
        if (main && graph)
            fault(QStringLiteral("the main window and the graph window are both visible"));
        if (!main && !graph && !ended)
            fault(QStringLiteral("neither the main window nor the graph window is visible"));
        if (table && !graph)
            fault(QStringLiteral("the table is visible without the graph window"));
        if (before.tableShown && table && tableHidden_)
            fault(QStringLiteral("the table, shown before and after, was hidden in between (it flickers)"));

        for (qsizetype index = before.errors; index < errors_.messages.size(); ++index) {
            static const QStringList faults = {QStringLiteral("Dělení nulou."),
                                               QStringLiteral("Neplatná operace s reálným číslem."),
                                               QStringLiteral("Přetečení reálného čísla.")};
            if (!faults.contains(errors_.messages[index]))
                fault(QStringLiteral("an error that is no arithmetic fault: %1").arg(quoted(errors_.messages[index])));
        }

        if (before.edit && before.edit->text() == before.typedText)
            fault(QStringLiteral("%1 typed its letter into %2").arg(action.description, before.edit->objectName()));

        // After a point entry the X field keeps the keyboard, ready for the next.
        if (pointEntered_ && graph && errors_.messages.size() == before.errors) {
            (void)QTest::qWaitFor([this] { return graf_->isActiveWindow(); }, 1000);
            if (!graf_->isActiveWindow() || graf_->focusWidget() != graf_->xField)
                fault(QStringLiteral("after a point entry the keys go to %1, not the X field")
                          .arg(QApplication::focusWidget() ? nameOf(QApplication::focusWidget())
                                                           : QStringLiteral("no widget")));
        }
    }

    void fault(const QString& what)
    {
        ++figures_.faults;
        ADD_FAILURE() << "seed " << seed_ << ", action " << figures_.actions << ": " << utf8(what)
                      << "\nThe last actions:\n"
                      << utf8(historyText());
        if (figures_.faults >= faultLimit_)
            stopped_ = true;
    }

    void log(const QString& line)
    {
        history_.push_back(line);
        if (history_.size() > historyLength)
            history_.pop_front();
    }

    QString historyText() const
    {
        QString text;
        for (const QString& line : history_)
            text += line + '\n';
        return text;
    }

    Program& program_;
    ErrorRecorder& errors_;
    MainWindow* form_;
    GraphWindow* graf_;
    PointsTableWindow* table_;
    Dice dice_;
    const std::uint64_t seed_;
    const std::uint64_t total_;
    const int faultLimit_;
    const bool trace_;
    QTimer next_;
    Watchdog watchdog_;
    std::deque<QString> history_;
    Figures figures_;
    bool stopped_ = false;
    Action last_;

    // What the observers saw during the current action.
    bool konecClicked_ = false;
    bool konecFocusedByUser_ = false;
    bool endAllowed_ = false;
    bool storeEmptied_ = false;
    bool tableHidden_ = false;
    bool pointEntered_ = false;
    struct Entry {
        enum State { None, Pressed, Clicked } state = None;
        QString text;
        graph::PointStore before, after;
        qsizetype errors = 0;
    } entry_;
    bool pressingArrow_ = false;
    bool boxTookRelease_ = false;
    qsizetype errorsBeforeStep_ = 0;
};

QtMessageHandler previousMessageHandler = nullptr;

// Every showing raises its window, which the offscreen platform cannot do and
// says so thousands of times; the other messages pass.
void withoutRaiseNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()"))
        return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
    else
        std::cerr << utf8(message) << std::endl;
}

TEST(RandomEvents, SeededActionsOverTheThreeWindows)
{
    previousMessageHandler = qInstallMessageHandler(withoutRaiseNotices);
    const std::uint64_t seed = environmentNumber("PARABOLA_RANDOM_SEED", defaultSeed);
    const std::uint64_t actions = environmentNumber("PARABOLA_RANDOM_ACTIONS", defaultActions);
    ErrorRecorder errors;
    Program program{NumberText(",")};
    program.createWindows();
    RandomUser user(program, errors, seed, actions);

    QElapsedTimer clock;
    clock.start();
    program.start();
    while (!user.done()) {
        user.start();
        const int code = QApplication::exec();
        user.stop();
        if (code == runFinished)
            break;
        user.checkProgramEnd(code);
        if (!user.done())
            user.restartProgram();
    }

    const Figures& figures = user.figures();
    std::cout << "seed " << seed << ": " << figures.actions << " actions in " << clock.elapsed() << " ms, "
              << errors.messages.size() << " errors recorded, " << figures.programEnds << " program ends, "
              << figures.pointEntries << " point entries; after " << figures.fullStore
              << " actions the store was full, after " << figures.tableShown << " the table showed" << std::endl;
    if (figures.faults == 0) {
        EXPECT_EQ(figures.actions, actions) << "the run stopped early";
    }
    qInstallMessageHandler(previousMessageHandler);
}

}  // namespace
