// The worksheet's texts from the native generator, the one the command
// line's PDF is made from: for each COUNT:SEED argument the sheet's tasks and
// answers as JSON, for the browser test to compare with the page's sheet
// (web/tests/sheet.test.mjs):
//   parabola_sheet_texts 12:42 40:18446744073709551615
#include "worksheet.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Writes a JSON string: quotes and backslashes get a backslash in front, control characters become
// a four-digit hexadecimal escape. The cast to unsigned char keeps UTF-8 bytes from 0x80 up from
// comparing as negative, so they pass unchanged.
void printString(std::string_view text)
{
    std::putchar('"');
    for (const char character : text) {
        if (character == '"' || character == '\\')
            std::putchar('\\');
        if (static_cast<unsigned char>(character) < 0x20)
            std::printf("\\u%04x", static_cast<unsigned>(character));
        else
            std::putchar(character);
    }
    std::putchar('"');
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace parabola::worksheet;
    std::printf("[");
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const std::size_t colon = argument.find(':');
        // A missing colon ends the run with status 2, while a count that the generator refuses
        // becomes an error member of its own object and the next argument follows.
        if (colon == std::string::npos) {
            std::fprintf(stderr, "parabola_sheet_texts: %s is not COUNT:SEED\n", argv[index]);
            return 2;
        }
        const int count = std::atoi(argument.substr(0, colon).c_str());
        const std::string seed = argument.substr(colon + 1);
        std::printf("%s{\"count\":%d,\"seed\":", index > 1 ? "," : "", count);
        // The seed goes out as a string, just as typed: a JavaScript number holds every whole
        // number exactly only up to 2^53, far below 18446744073709551615.
        printString(seed);
        try {
            // The sheet is generated before the exercises member is opened, so that a refusal can
            // still add its error member right after the seed.
            const Worksheet sheet = generateWorksheet(count, std::strtoull(seed.c_str(), nullptr, 10));
            std::printf(",\"exercises\":[");
            for (std::size_t item = 0; item < sheet.exercises.size(); ++item) {
                std::printf("%s{\"task\":", item > 0 ? "," : "");
                printString(sheet.exercises[item].task);
                std::printf(",\"answer\":");
                printString(sheet.exercises[item].answer);
                std::printf("}");
            }
            std::printf("]}");
        } catch (const std::invalid_argument& refused) {
            std::printf(",\"error\":");
            printString(refused.what());
            std::printf("}");
        }
    }
    std::printf("]\n");
    return 0;
}
