// The graph window's controls as the graph engine sees them. The engine reads
// the check boxes CheckBox1 to CheckBox7, the four stepper positions and the
// X field, and writes the enabled state of CheckBox3 and CheckBox4, clears the
// X field and writes Label4. The graph window implements `GraphControls` over
// its widgets; `ControlValues` is a plain implementation for tests, benchmarks
// and any caller without widgets. Setting an enabled state or a text here
// runs no handler.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace parabola::graph {

enum class CheckBox { CheckBox1 = 1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7 };
enum class UpDown { UpDown1 = 1, UpDown2, UpDown3, UpDown4 };

class GraphControls {
public:
    virtual ~GraphControls() = default;

    virtual bool isChecked(CheckBox box) const = 0;
    // Only ever called for CheckBox3 and CheckBox4; the checked state stays.
    virtual void setEnabled(CheckBox box, bool enabled) = 0;
    // UpDown2 scales x, UpDown1 scales y, UpDown4 shifts x, UpDown3 shifts y.
    virtual std::int16_t position(UpDown stepper) const = 0;
    virtual std::string xFieldText() const = 0;
    virtual void clearXField() = 0;
    virtual void setLabel4Text(const std::string& text) = 0;
};

class ControlValues : public GraphControls {
public:
    bool isChecked(CheckBox box) const override { return checked[index(box)]; }
    void setEnabled(CheckBox box, bool state) override { enabled[index(box)] = state; }
    std::int16_t position(UpDown stepper) const override { return positions[index(stepper)]; }
    std::string xFieldText() const override { return xField; }
    void clearXField() override { xField.clear(); }
    void setLabel4Text(const std::string& text) override { label4 = text; }

    void check(CheckBox box, bool state = true) { checked[index(box)] = state; }
    bool isEnabled(CheckBox box) const { return enabled[index(box)]; }
    void setPosition(UpDown stepper, std::int16_t value) { positions[index(stepper)] = value; }

    // Indexed by the control's number; element 0 is unused.
    std::array<bool, 8> checked{};
    std::array<bool, 8> enabled{true, true, true, true, true, true, true, true};
    std::array<std::int16_t, 5> positions{};
    std::string xField;
    std::string label4 = " ";

private:
    template <typename Number>
    static std::size_t index(Number number) { return static_cast<std::size_t>(number); }
};

}  // namespace parabola::graph
