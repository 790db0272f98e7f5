/*
 * Maps an exact, case-sensitive format name to a renderer format, and writes an equation's working
 * in that format to the given stream.
 */
#include "workingcommand.h"

namespace parabola::ui {

std::optional<working::Format> workingFormatNamed(const QString& name)
{
    if (name == QStringLiteral("text"))
        return working::Format::Text;
    if (name == QStringLiteral("latex"))
        return working::Format::Latex;
    if (name == QStringLiteral("mathml"))
        return working::Format::Mathml;
    return std::nullopt;
}

int printWorking(working::Group group, const std::array<std::string, 3>& fields, const NumberText& numbers,
                 working::Inequality inequality, working::Format format, std::ostream& out)
{
    out << working::render(working::work(group, fields, numbers, inequality), format);
    // Flushed here, so the buffered text is handed on before the status returns.
    out.flush();
    return 0;
}

}  // namespace parabola::ui
