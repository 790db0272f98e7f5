// The points table window `Form3`: for now its frame only (caption, place,
// size, fixed border with a minimise button and no close button). It shows
// and closes through Form; its FormShow is bound with setShowHandler.
#pragma once

#include "form.h"

namespace parabola::ui {

struct Program;

class TForm3 : public Form {
public:
    explicit TForm3(Program& program);

private:
    Program& program_;
};

}  // namespace parabola::ui
