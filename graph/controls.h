// What the graph engine reads besides the equation, in the graph's own words:
// which overlays are on and the four zoom and shift positions; and what it
// sets: whether the two value overlays can be switched, as they follow the
// overlay they label. A front end implements `GraphControls` over its own
// controls (the graph window over its check boxes and steppers);
// `ControlValues` is a plain implementation for tests, benchmarks and any
// caller without widgets. Setting availability runs no handler.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace parabola::graph {

enum class Overlay {
    Curve,
    Intersections,       // markers where the curve meets the axes
    IntersectionValues,  // their values; available while Intersections is on
    Vertex,
    VertexValues,  // its values and guides; available while Vertex is on
    PointMarkers,  // the user's points
    PointValues,   // their values and guides
};
inline constexpr std::size_t overlayCount = 7;

// The scales pivot about the origin of the automatic range; a shift moves
// the view by half a tick step of the redraw before.
enum class Zoom { XScale, YScale, XShift, YShift };
inline constexpr std::size_t zoomCount = 4;

class GraphControls {
public:
    virtual ~GraphControls() = default;

    virtual bool isOn(Overlay overlay) const = 0;
    // Only ever called for the two value overlays; whether they are on stays.
    virtual void setAvailable(Overlay values, bool available) = 0;
    // Scales from -19 to 100, shifts from -100 to 100.
    virtual std::int16_t position(Zoom zoom) const = 0;
};

class ControlValues : public GraphControls {
public:
    bool isOn(Overlay overlay) const override { return on_[index(overlay)]; }
    void setAvailable(Overlay overlay, bool available) override { available_[index(overlay)] = available; }
    std::int16_t position(Zoom zoom) const override { return positions_[index(zoom)]; }

    void turn(Overlay overlay, bool on = true) { on_[index(overlay)] = on; }
    bool isAvailable(Overlay overlay) const { return available_[index(overlay)]; }
    void setPosition(Zoom zoom, std::int16_t position) { positions_[index(zoom)] = position; }

    friend bool operator==(const ControlValues& lhs, const ControlValues& rhs)
    {
        return lhs.on_ == rhs.on_ && lhs.available_ == rhs.available_ && lhs.positions_ == rhs.positions_;
    }

private:
    template <typename Enum>
    static std::size_t index(Enum value)
    {
        return static_cast<std::size_t>(value);
    }

    std::array<bool, overlayCount> on_{};
    std::array<bool, overlayCount> available_{true, true, true, true, true, true, true};
    std::array<std::int16_t, zoomCount> positions_{};
};

}  // namespace parabola::graph
