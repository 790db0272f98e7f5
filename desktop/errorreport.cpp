/*
 * Turns a message or a caught exception into the final text and delivers it in one place. Both
 * entry points meet in reportError, which punctuates the text first, so a replacement reporter
 * receives the same wording as the box.
 */
#include "errorreport.h"

#include "session.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace parabola::ui {

namespace {

ErrorReporter& currentReporter()
{
    // Starts empty, so errors go to the box until a reporter is set.
    static ErrorReporter reporter;
    return reporter;
}

void showErrorBox(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Blocks until the box is closed, while a nested event loop keeps handling events.
    box.exec();
}

QString messageOf(const std::exception_ptr& error)
{
    try {
        // Rethrowing is how the stored exception's type is recovered; the pointer must not be
        // null.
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
    return QString::fromStdString(session::errorBoxText(message.toStdString()));
}

ErrorReporter setErrorReporter(ErrorReporter reporter) { return std::exchange(currentReporter(), std::move(reporter)); }

void reportError(const QString& message)
{
    const QString text = errorBoxText(message);
    if (currentReporter())
        currentReporter()(text);
    else
        showErrorBox(text);
}

void reportException(const std::exception_ptr& error) { reportError(messageOf(error)); }

}  // namespace parabola::ui
