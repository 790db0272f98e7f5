// What the three windows show and hold, as plain data: the fields, labels,
// check boxes and steppers, the points table's rows, which windows are shown,
// which is active and where the keyboard focus is. The session (session.h)
// writes it; a front end renders it and forwards user events back. Texts are
// UTF-8, exactly as the windows show them.
#pragma once

#include "engine.h"  // the overlays and the zoom steppers (graph controls)
#include "placement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace parabola::session {

enum class Window { Main, Graph, Table };
inline constexpr std::size_t windowCount = 3;

// The main window's six edit fields: the roots group, then the coefficients group.
enum class Field { RootX1, RootX2, RootA, A, B, C };
inline constexpr std::size_t fieldCount = 6;

// The graph window's check boxes, in the order of their numbers 1 to 9.
enum class Box {
    Intersections,       // "Průsečíky s osami"
    Vertex,              // "Vrchol"
    IntersectionValues,  // "hodnoty" under the intersections; enabled while they are on
    VertexValues,        // "hodnoty" under the vertex; enabled while it is on
    Curve,               // "Křivka"
    PointMarkers,        // "Body"
    PointValues,         // "hodnoty" of the points
    Table,               // "tabulka": the points table window
    Discriminant,        // "Diskr.:": the discriminant panel
};
inline constexpr std::size_t boxCount = 9;

// The controls whose focus the program's rules look at or move.
enum class Control {
    None,
    RootX1Field,
    ComputeFromRoots,
    ComputeFromCoefficients,
    DrawGraph,  // "Kresli graf"
    End,        // "Konec"
    XField,     // the graph window's X field
    EnterPoint, // "Zadej bod:"
    Other,
};

struct MainWindowState {
    std::array<std::string, fieldCount> fields;
    bool drawGraphEnabled = false;
    // The discriminant: "D =" or "D < ", its value (or "0"), the radical sign
    // and "D = " with the value of its square root.
    std::string relation, discriminantValue, radicalSign, radicalText = " ";
    // The vertex: its "x v =" and "y v =" captions appear with the first result.
    bool vertexXCaption = false, vertexYCaption = false;
    std::string vertexX, vertexY;
    std::string root1 = " ", root2 = " ";
    // The typeset equation: coefficient text, the raised 2, the tail; the
    // left positions of the 2 and of the tail.
    std::string coefficient, exponent = " ", tail;
    Places equationPlaces{96, 104};

    std::string& field(Field which) { return fields[static_cast<std::size_t>(which)]; }
    const std::string& field(Field which) const { return fields[static_cast<std::size_t>(which)]; }

    friend bool operator==(const MainWindowState&, const MainWindowState&) = default;
};

struct Caption {
    std::string lead, exponent, tail;  // "y = 2 x", "2", " + 4 x + 5"
    Places places{40, 80};             // left of the raised 2 and of the tail

    friend bool operator==(const Caption&, const Caption&) = default;
};

struct DiscriminantPanel {
    // "D =", the value of D, the radical sign, "D = " and the value of its root.
    std::string name, value, radicalSign, radicalName, root;

    friend bool operator==(const DiscriminantPanel&, const DiscriminantPanel&) = default;
};

struct GraphWindowState {
    std::array<bool, boxCount> checked{};
    std::array<bool, boxCount> enabled{true, true, true, true, true, true, true, true, true};
    // In the order of graph::Zoom: x scale, y scale, x shift, y shift.
    std::array<std::int16_t, graph::zoomCount> positions{};
    std::string xField;
    std::string newPointY = " ";  // the y of the point entered last
    // While armed, "Zpět" and Enter enter the X field's value as a point.
    bool pointEntryArmed = false;
    Caption caption;
    DiscriminantPanel panel;
    // Runs of the redraw pipeline so far, also those that stopped at a fault.
    std::uint64_t redraws = 0;

    bool isChecked(Box box) const { return checked[static_cast<std::size_t>(box)]; }
    bool isEnabled(Box box) const { return enabled[static_cast<std::size_t>(box)]; }
    std::int16_t position(graph::Zoom zoom) const { return positions[static_cast<std::size_t>(zoom)]; }

    friend bool operator==(const GraphWindowState&, const GraphWindowState&) = default;
};

struct TableWindowState {
    // Cell texts below the header "x", "y": one row per stored point, or one
    // empty row when there is none.
    std::vector<std::array<std::string, 2>> rows{{}};

    friend bool operator==(const TableWindowState&, const TableWindowState&) = default;
};

struct State {
    MainWindowState main;
    GraphWindowState graph;
    TableWindowState table;
    std::array<bool, windowCount> shown{};
    Window active = Window::Main;
    // The control of each window that has (or last had) the focus.
    std::array<Control, windowCount> focus{};

    bool isShown(Window window) const { return shown[static_cast<std::size_t>(window)]; }

    friend bool operator==(const State&, const State&) = default;
};

// The steppers' ranges: a scale stays above zero down to -19.
inline constexpr std::int16_t stepperMinimum(graph::Zoom zoom)
{
    return zoom == graph::Zoom::XScale || zoom == graph::Zoom::YScale ? -19 : -100;
}
inline constexpr std::int16_t stepperMaximum = 100;

}  // namespace parabola::session
