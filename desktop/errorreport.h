// The error report: shows a message in the toolkit's standard error box (or
// hands it to a reporter that tests and the command line put in its place).
// What raises an error and when it is reported is the program core's
// business (session.h); this only shows it.
#pragma once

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

}  // namespace parabola::ui
