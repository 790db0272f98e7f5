// The picture's fonts as the browser draws them, for the page's core modules
// (binding.cpp, sheet.cpp): text widths come from the page's canvas
// (Module.measureText), heights from the face the families fall back to.
// Include it in one source file of a module: EM_JS defines its function,
// and the rest is internal to that file, as if written there.
#pragma once

#include "svgsurface.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <string>

// The width of a text in a CSS font, as the page's canvas measures it; where
// the page gives no measure (node), an average character width.
EM_JS(int, pb_measure_text, (const char* font, int pixelSize, const char* text), {
    const measure = Module["measureText"];
    const string = UTF8ToString(text);
    if (measure)
        return measure(UTF8ToString(font), string) | 0;
    return Math.round(string.length * pixelSize * 0.55);
});

namespace parabola::web {
namespace {

struct WebFont {
    std::string family;
    int pixelSize;
    bool bold;
    std::string css() const { return (bold ? "bold " : "") + std::to_string(pixelSize) + "px " + family; }
    // Liberation Sans, the face the families fall back to here: ascent 0.905
    // and descent 0.212 of the size.
    int height() const { return static_cast<int>(std::lround(pixelSize * 1.117)); }
    int ascent() const { return static_cast<int>(std::lround(pixelSize * 0.905)); }
    int width(const std::string& text) const { return pb_measure_text(css().c_str(), pixelSize, text.c_str()); }
};

WebFont surfaceFont(const graph::Font& font)
{
    return {graph::svgFontFamily, graph::fontPixelSize(font.size), font.style == graph::FontStyle::Bold};
}

graph::TextMetrics browserMetrics()
{
    return {[](const graph::Font& font, const std::string& text) {
                const WebFont web = surfaceFont(font);
                return graph::Size{web.width(text), web.height()};
            },
            [](const graph::Font& font) { return surfaceFont(font).ascent(); }};
}

}  // namespace
}  // namespace parabola::web
