// Drawing from the command line: the equation, the graph window's check
// boxes, points and steppers given as options, the picture written to a file,
// and no window on any screen. The options become the program core's
// actions, in the order a person would click (the computation, "Kresli
// graf", the check boxes, the points, the steppers), and the picture is the
// model drawn, so the file holds exactly the picture the window would show.
//
// Exit status: 0 when the file is written (or for --help and --version), 1
// when the computation, the drawing or the writing fails, 2 for a command
// that cannot be run as given. Every message is one Czech line on the error
// stream.
#pragma once

#include <QStringList>

#include <ostream>

namespace parabola::ui {

inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

// Whether the program was started to draw from the command line rather than
// to open its windows: any argument at all asks for the command line.
bool wantsCommandLine(int argc);

// Runs the command; a QApplication must exist (the offscreen platform will
// do). `arguments` starts with the program's name.
int runCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err);

// Runs the command given as the program's own arguments, as bytes. An
// argument that is not text in the file name encoding (UTF-8) is refused as a
// command that cannot be run: Qt holds a file name as text, and writing under
// the text's name would write another file than the one asked for.
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace parabola::ui
