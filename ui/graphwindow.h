// The graph window `graf`: for now its frame only (caption, place, size,
// fixed border, white background). It shows and closes through Form; its
// FormShow and FormClose are bound with setShowHandler and setCloseHandler.
#pragma once

#include "form.h"

namespace parabola::ui {

struct Program;

class Tgraf : public Form {
public:
    explicit Tgraf(Program& program);

private:
    Program& program_;
};

}  // namespace parabola::ui
