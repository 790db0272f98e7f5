// A model's text from outside (a link, a file): read whole or refused, never
// a crash. A model read from it writes a text that reads back as the same
// model, draws, and goes on by the user's actions like any other.
#include "modeltext.h"
#include "session.h"

#include "recordingsurface.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

using namespace parabola;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void drawOnce(const session::Model& model)
{
    testsupport::RecordingSurface surface(model.pictureSize);
    session::draw(model, surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<session::Model> model =
        session::readModelText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!model)
        return 0;
    const std::optional<session::Model> again = session::readModelText(session::modelText(*model));
    require(again && *again == *model);
    drawOnce(*model);
    for (const session::Action& action :
         {session::Action{session::act::MoveStepper{graph::Zoom::XScale, 1}},
          session::Action{session::act::EnterPoint{}}, session::Action{session::act::ComputeFromCoefficients{}},
          session::Action{session::act::DrawGraph{}}})
        session::update(*model, action);
    drawOnce(*model);
    return 0;
}
