#include "errorreport.h"

#include <QApplication>
#include <QMessageBox>

#include <stdexcept>
#include <utility>

namespace parabola::ui {

namespace {

ErrorReporter& currentReporter()
{
    static ErrorReporter reporter;
    return reporter;
}

// How many of the program's handlers are running, one inside the other.
int handlerDepth = 0;

// The error of a nested handler, waiting for the change from code in the
// handler around it.
std::exception_ptr parkedError;

void showErrorBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

QString messageOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return QString::fromUtf8(exception.what());
    } catch (...) {
        return QStringLiteral("Neznámá chyba");
    }
}

}  // namespace

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

ErrorReporter setErrorReporter(ErrorReporter reporter) { return std::exchange(currentReporter(), std::move(reporter)); }

void reportError(const QString& message)
{
    // The box runs an event loop of its own; what the user does there starts
    // new outermost handlers, not nested ones.
    const int depth = std::exchange(handlerDepth, 0);
    const QString text = errorBoxText(message);
    if (currentReporter())
        currentReporter()(text);
    else
        showErrorBox(text);
    handlerDepth = depth;
}

void reportException(const std::exception_ptr& error) { reportError(messageOf(error)); }

// Runs a handler one level deeper and returns what it raised.
static std::exception_ptr runNested(const std::function<void()>& handler)
{
    ++handlerDepth;
    std::exception_ptr error;
    try {
        handler();
    } catch (...) {
        error = std::current_exception();
    }
    --handlerDepth;
    return error;
}

void runHandler(const std::function<void()>& handler)
{
    std::exception_ptr error = runNested(handler);
    if (handlerDepth > 0) {
        if (error && !parkedError)
            parkedError = error;
        return;
    }
    // A nested error that no change from code took up is reported all the same.
    if (!error)
        error = std::exchange(parkedError, nullptr);
    parkedError = nullptr;
    if (error)
        reportException(error);
}

void runReportingHandler(const std::function<void()>& handler)
{
    const std::exception_ptr outerParked = std::exchange(parkedError, nullptr);
    std::exception_ptr error = runNested(handler);
    if (!error)
        error = parkedError;
    parkedError = outerParked;
    if (error)
        reportException(error);
}

namespace {

// Makes a change that may run other handlers nested inside the running one.
void fromCode(const std::function<void()>& change)
{
    change();
    if (parkedError)
        std::rethrow_exception(std::exchange(parkedError, nullptr));
}

}  // namespace

void clickFromCode(QAbstractButton& button)
{
    fromCode([&button] { button.click(); });
}

void setCheckedFromCode(QAbstractButton& box, bool checked)
{
    fromCode([&box, checked] { box.setChecked(checked); });
}

void AllSteps::run(const std::function<void()>& step)
{
    try {
        step();
    } catch (...) {
        if (!first_)
            first_ = std::current_exception();
    }
}

void AllSteps::finish()
{
    if (first_)
        std::rethrow_exception(std::exchange(first_, nullptr));
}

}  // namespace parabola::ui
