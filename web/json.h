// JSON written by hand for the page's core modules (binding.cpp, sheet.cpp):
// strings escaped, objects written member by member into one growing text.
// The core's answers are a few flat objects and lists, so no library.
// Internal to the file that includes it, as if written there: the page's
// module stays as small as when the binding had these to itself.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace parabola::web {
namespace {

void appendString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char character : text) {
        switch (character) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(character) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(character));
                out += escape;
            } else {
                out += character;
            }
        }
    }
    out += '"';
}

// A JSON object written member by member.
class Object {
public:
    explicit Object(std::string& out) : out_(out) { out_ += '{'; }
    ~Object() { out_ += '}'; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string& key(const char* name)
    {
        if (!first_)
            out_ += ',';
        first_ = false;
        appendString(out_, name);
        out_ += ':';
        return out_;
    }
    void text(const char* name, std::string_view value) { appendString(key(name), value); }
    void flag(const char* name, bool value) { key(name) += value ? "true" : "false"; }
    void number(const char* name, long long value) { key(name) += std::to_string(value); }
    template <typename List, typename Each>
    void list(const char* name, const List& items, Each each)
    {
        std::string& out = key(name);
        out += '[';
        bool firstItem = true;
        for (const auto& item : items) {
            if (!firstItem)
                out += ',';
            firstItem = false;
            each(out, item);
        }
        out += ']';
    }

private:
    std::string& out_;
    bool first_ = true;
};

}  // namespace
}  // namespace parabola::web
