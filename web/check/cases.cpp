// Seeded cases through the session, as a person types them: both groups with
// good, bad and extreme numbers, and for every tenth case the graph with
// points. Prints every text the windows show, one line a case, so that two
// builds (native x87 and WebAssembly) can be compared byte for byte:
// parabola_cases [count]
#include "recordingsurface.h"
#include "session.h"
#include "spoken.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using namespace parabola;
using session::Field;

// Texts at the edges: zero, signs, the ends of the 80-bit range, the
// notation switches, and texts that are no number.
const char* const edgeTexts[] = {
    "0",      "-0",       "1",         "-1",        "2,5",          "0,001",     "1E-4",     "1E-5",
    "1E15",   "1E16",     "1E19",      "-1E19",     "1E2465",       "1E-2465",   "1E4932",   "1E-4951",
    "1,18E4932", "3,65E-4951", "99999999999999999999", "0,1", "1E300", "-1E-300", "", "abc",
    "1,2,3",  "1E",       "-",         ",5",        "5,",           " 1",        "1e3",      "123456789012345678",
};

// Draws a number as a person might type it: one time in three a text from edgeTexts, otherwise an
// optional minus, digits, perhaps a decimal comma and perhaps an exponent. Leading zeros are
// possible, so 007 can come out.
std::string randomNumber(std::mt19937& random)
{
    if (random() % 3 == 0)
        return edgeTexts[random() % std::size(edgeTexts)];
    std::string text;
    if (random() % 2)
        text += '-';
    // Mostly the short numbers of a lesson, sometimes all 18 digits.
    const unsigned digits = 1 + random() % (random() % 3 ? 3 : 18);
    for (unsigned index = 0; index < digits; ++index)
        text += static_cast<char>('0' + random() % 10);
    // The comma falls only between two digits: for -123 the position is 3 or 2, giving -12,3 or
    // -1,23. The digits > 1 test also keeps the divisor of the remainder from being zero.
    if (random() % 2 && digits > 1)
        text.insert(text.size() - 1 - random() % (digits - 1), ",");
    // The remainder, 0 to 80, becomes an int before 40 is taken off, since an unsigned difference
    // would wrap below zero; 5 gives E-35.
    if (random() % 4 == 0)
        text += "E" + std::to_string(static_cast<int>(random() % 81) - 40);
    return text;
}

// The brackets keep an empty text or a leading blank visible in the output.
void print(const char* name, const std::string& text)
{
    std::printf(" %s=[%s]", name, text.c_str());
}

// Effects of other kinds are passed over and leave no trace in the output.
void printReports(const session::Effects& effects)
{
    for (const session::Effect& effect : effects) {
        if (effect.kind == session::Effect::Kind::Report)
            print("report", effect.message);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // An argument that atoi cannot read counts as 0, so no case runs.
    const int count = argc > 1 ? std::atoi(argv[1]) : 1200;
    std::mt19937 random(20261217);
    // One session serves all the cases, so state left by one can reach the next; to repeat a late
    // case, run the ones before it too.
    session::Session session(NumberText(","));
    session.start();
    for (int index = 0; index < count; ++index) {
        const bool fromRoots = index % 2 == 0;
        const Field first = fromRoots ? Field::RootX1 : Field::A;
        std::printf("%d %s", index, fromRoots ? "roots" : "coefficients");
        for (int field = 0; field < 3; ++field) {
            const std::string text = randomNumber(random);
            // Relies on the three fields of a group having consecutive values in Field, starting
            // from RootX1 or A.
            session.typeField(static_cast<Field>(static_cast<int>(first) + field), text);
            print("in", text);
        }
        printReports(fromRoots ? session.computeFromRoots() : session.computeFromCoefficients());
        const session::MainWindowState& main = session.state().main;
        // The fields of both groups are in this list, so the texts of the group not typed in this
        // case are printed as well.
        for (const std::string& field : main.fields)
            print("field", field);
        print("D", main.relation + main.discriminantValue);
        print("root", main.radicalSign + main.radicalText);
        print("vertex", main.vertexX + ";" + main.vertexY);
        print("x", main.root1 + ";" + main.root2);
        print("equation", main.coefficient + "^" + main.exponent + main.tail);
        // Cases 1, 11, 21 and so on; these are odd, so the graph is drawn only after a computation
        // from coefficients.
        if (index % 10 == 1 && main.drawGraphEnabled) {
            printReports(session.drawGraph());
            for (const session::Box box : {session::Box::Curve, session::Box::Intersections, session::Box::Vertex,
                                           session::Box::Discriminant, session::Box::IntersectionValues,
                                           session::Box::VertexValues, session::Box::PointValues})
                printReports(session.setBox(box, true));
            for (int point = 0; point < 3; ++point) {
                const std::string x = randomNumber(random);
                session.typeX(x);
                printReports(session.enterPoint());
                print("point", x + ";" + session.state().graph.newPointY);
            }
            // The stepper goes to a position from -19 to 20 here and from -100 to 99 below.
            printReports(session.moveStepper(graph::Zoom::XScale, static_cast<int>(random() % 40) - 19));
            printReports(session.moveStepper(graph::Zoom::YShift, static_cast<int>(random() % 200) - 100));
            const session::GraphWindowState& graph = session.state().graph;
            print("caption", session::captionText(graph.caption));
            print("panel", session::spokenPanel(graph.panel));
            print("picture", session::pictureDescription(session));
            for (const auto& row : session.state().table.rows)
                print("row", row[0] + ";" + row[1]);
            printReports(session.clickBack());
        }
        std::printf("\n");
    }
}
