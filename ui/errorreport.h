// The error report and the running of the program's handlers. Takes the
// exceptions that leave a handler and shows them in the toolkit's standard
// error box (or hands them to a reporter that tests put in its place); knows
// nothing of the windows that raised them.
//
// Every handler bound to a control's event runs through `runHandler`. An
// exception that leaves the outermost running handler is reported and the
// program goes on with the next event. A handler that runs nested inside
// another one, because that one changed a control from code (a click, a check
// mark), must end the outer handler as well; the exception may not travel
// through the toolkit's frames on its way, as Qt Widgets is built without
// exception support and would skip its own clean-up. So the nested handler
// parks the exception, and the change made from code (`clickFromCode`,
// `setCheckedFromCode`) throws it again in the outer handler.
#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>

namespace parabola::ui {

// Shows one error message to the user.
using ErrorReporter = std::function<void(const QString& message)>;

// The text the error box shows: the message, with a full stop appended when
// its last character has a higher code than the full stop.
QString errorBoxText(const QString& message);

// Puts a reporter in place of the error box; an empty one restores the box.
// Returns the reporter that was in place.
ErrorReporter setErrorReporter(ErrorReporter reporter);

// Reports an error: through the reporter, or in the error box with the
// application's name as caption, an error icon and one OK button.
void reportError(const QString& message);
void reportException(const std::exception_ptr& error);

// Runs a handler of the program; see above.
void runHandler(const std::function<void()>& handler);

// Runs a handler whose errors are reported right where it runs, whatever runs
// around it: the show handler of a window (a window appears even when its show
// handler fails).
void runReportingHandler(const std::function<void()>& handler);

// Changes made from code inside a handler, which run the control's own
// handler nested inside the running one: an error there ends the running
// handler too. Inside a handler these are the only ways to click a button or
// set a check mark; a plain click() or setChecked() there is a fault to fix.
void clickFromCode(QAbstractButton& button);
void setCheckedFromCode(QAbstractButton& box, bool checked);

// Runs steps that must all happen, such as those of leaving a window: an
// error in one step does not stop the later ones. `finish` throws the first
// error, so that it is reported once, however many steps met it.
class AllSteps {
public:
    void run(const std::function<void()>& step);
    void finish();

private:
    std::exception_ptr first_;
};

// Binds a control's signal to a handler of the program.
template <typename Sender, typename Signal>
void bindHandler(Sender* sender, Signal signal, std::function<void()> handler)
{
    QObject::connect(sender, signal, sender, [handler = std::move(handler)] { runHandler(handler); });
}

}  // namespace parabola::ui
