// The model as a compact text, for links, fixtures and snapshots: one line
// for each value that differs from a fresh model's, its path then its value
// ("windows.main.fields.3 \"1,5\"", "view.xmax 7.25", "lastRedraw? 1").
// Numbers are written so that they read back to the same bits, so a model
// read back equals the one written. Knows no windows.
#pragma once

#include "model.h"

#include <optional>
#include <string>
#include <string_view>

namespace parabola::session {

std::string modelText(const Model& model);

// The model of such a text; nothing when a line names no value of the model
// or its value cannot be read.
std::optional<Model> readModelText(std::string_view text);

}  // namespace parabola::session
