// What the window tests share: a recorder in place of the error box, and
// readable QStrings in failure messages.
#pragma once

#include "errorreport.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Records every error report instead of showing the modal box.
class ErrorRecorder {
public:
    ErrorRecorder()
        : previous_(parabola::ui::setErrorReporter([this](const QString& message) { messages.append(message); }))
    {
    }
    ~ErrorRecorder() { parabola::ui::setErrorReporter(previous_); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    QStringList messages;

private:
    parabola::ui::ErrorReporter previous_;
};
