#include "graphpicture.h"

#include "controls.h"
#include "qtsurface.h"

#include "svgsurface.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <array>

namespace parabola::ui {

namespace {

using namespace qcolors;

constexpr int imageWidth = 1002;
constexpr int imageHeight = 641;
const QString programName = QStringLiteral("Parabola 1.0");
const QString discriminantBoxText = QStringLiteral("Diskr.:");

// A label's alignment, as the program's labels have it (controls.h).
constexpr int labelAlignment = Qt::AlignLeft | Qt::AlignTop;

QString qtext(const std::string& utf8) { return QString::fromStdString(utf8); }

// The check box as the style paints it, in its own coordinates: enabled, in
// a window that is not the active one, without focus or hover.
QStyleOptionButton discriminantBoxOption(bool checked)
{
    QStyleOptionButton option;
    option.rect = QRect(QPoint(0, 0), discriminantBoxGeometry.size());
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    option.direction = Qt::LeftToRight;
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, white);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, discriminantBoxColor());
    palette.setCurrentColorGroup(QPalette::Inactive);
    option.palette = palette;
    option.fontMetrics = QFontMetrics(discriminantBoxFont());
    option.text = discriminantBoxText;
    return option;
}

// A window text as the SVG surface lays it over the picture.
graph::OverlayStyle svgStyle(const QFont& font, const QColor& color)
{
    QString family = QStringLiteral("'%1'").arg(font.family());
    for (const QString& substitute : QFont::substitutes(font.family()))
        family += QStringLiteral(", '%1'").arg(substitute);
    family += QStringLiteral(", sans-serif");
    return {family.toStdString(), QFontInfo(font).pixelSize(), QFontMetrics(font).ascent(),
            graph::Color{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                         static_cast<std::uint8_t>(color.blue())},
            font.bold() ? graph::FontStyle::Bold : graph::FontStyle::Regular};
}

constexpr std::array<OverlayLabel, overlayLabelCount> captionThenPanel = {
    OverlayLabel::CaptionLead,      OverlayLabel::CaptionExponent,  OverlayLabel::CaptionTail,
    OverlayLabel::PanelName,        OverlayLabel::PanelValue,       OverlayLabel::PanelRadicalSign,
    OverlayLabel::PanelRadicalName, OverlayLabel::PanelRoot,        OverlayLabel::ProgramName};
// The check box is painted after the caption, before the panel's labels.
constexpr int labelsBeforeTheBox = 3;

}  // namespace

const OverlayLabelStyle& overlayLabelStyle(OverlayLabel label)
{
    static const std::array<OverlayLabelStyle, overlayLabelCount> styles = [] {
        const QFont equation = fontOf(equationFace, 32);
        const QFont panel = fontOf(sansSerifFace, 16, Weight::Bold);
        return std::array<OverlayLabelStyle, overlayLabelCount>{{
            {"Label3", {16, 16}, equation, maroon},
            {"Label11", {40, 8}, fontOf(sansSerifFace, 23), maroon},
            {"Label12", {80, 16}, equation, maroon},
            {"Label13", {102, 616}, panel, teal},
            {"Label14", {136, 616}, panel, teal},
            {"Label15", {211, 616}, fontOf(symbolFace, 19, Weight::Bold), teal},
            {"Label17", {224, 616}, panel, teal},
            {"Label16", {264, 616}, panel, teal},
            {"Label1", {880, 624}, fontOf(arialFace, 13, Weight::Bold), maroon},
        }};
    }();
    return styles[static_cast<std::size_t>(label)];
}

QFont discriminantBoxFont() { return fontOf(sansSerifFace, 16, Weight::Bold); }
QColor discriminantBoxColor() { return teal; }

void OverlayHistory::note(const session::GraphWindowState& graph)
{
    for (std::size_t index = 0; index < shown_.size(); ++index) {
        if (!shown_[index] && !overlayText(graph, static_cast<OverlayLabel>(index)).text.isEmpty())
            shown_[index] = true;
    }
}

OverlayText overlayText(const session::GraphWindowState& graph, OverlayLabel label, const OverlayHistory* history)
{
    const OverlayLabelStyle& style = overlayLabelStyle(label);
    QPoint place = style.place;
    QString text;
    switch (label) {
    case OverlayLabel::CaptionLead: text = qtext(graph.caption.lead); break;
    case OverlayLabel::CaptionExponent:
        text = qtext(graph.caption.exponent);
        place.setX(graph.caption.places.exponentLeft);
        break;
    case OverlayLabel::CaptionTail:
        text = qtext(graph.caption.tail);
        place.setX(graph.caption.places.tailLeft);
        break;
    case OverlayLabel::PanelName: text = qtext(graph.panel.name); break;
    case OverlayLabel::PanelValue: text = qtext(graph.panel.value); break;
    case OverlayLabel::PanelRadicalSign: text = qtext(graph.panel.radicalSign); break;
    case OverlayLabel::PanelRadicalName: text = qtext(graph.panel.radicalName); break;
    case OverlayLabel::PanelRoot: text = qtext(graph.panel.root); break;
    case OverlayLabel::ProgramName: text = programName; break;
    }
    const QFontMetrics metrics(style.font);
    if (text.isEmpty() && history && !history->hasShownText(label))
        return {label, text, QRect(place, QSize(metrics.averageCharWidth(), metrics.lineSpacing()))};
    // As large as its text, as a label sizes itself: the text's bounding box
    // with the label's alignment.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 2000, 2000), labelAlignment, text);
    return {label, text, QRect(place, bounds.size())};
}

QImage graphPicture(const QImage& image, const session::GraphWindowState& graph, const OverlayHistory& history)
{
    QImage picture = image.copy();
    QPainter painter(&picture);
    const auto paintLabel = [&](OverlayLabel label) {
        const OverlayText shown = overlayText(graph, label, &history);
        const OverlayLabelStyle& style = overlayLabelStyle(label);
        // Opaque in the window's white, hiding the picture beneath.
        painter.fillRect(shown.box, white);
        if (shown.text.isEmpty())
            return;
        painter.setFont(style.font);
        painter.setPen(style.color);
        painter.drawText(shown.box, labelAlignment | Qt::TextForceLeftToRight, shown.text);
    };
    for (int index = 0; index < labelsBeforeTheBox; ++index)
        paintLabel(captionThenPanel[static_cast<std::size_t>(index)]);

    painter.save();
    painter.fillRect(discriminantBoxGeometry, white);
    painter.translate(discriminantBoxGeometry.topLeft());
    painter.setFont(discriminantBoxFont());
    const QStyleOptionButton option = discriminantBoxOption(graph.isChecked(session::Box::Discriminant));
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &option, &painter, nullptr);
    painter.restore();

    for (std::size_t index = labelsBeforeTheBox; index < captionThenPanel.size(); ++index)
        paintLabel(captionThenPanel[index]);
    return picture;
}

std::string graphPictureSvg(session::Session& session)
{
    const session::GraphWindowState& graph = session.state().graph;
    graph::SvgSurface svg(imageWidth, imageHeight, surfaceTextMetrics());
    session.engine().redrawOn(svg);
    // Only labels with a text: an empty one has nothing worth a vector.
    const auto drawLabel = [&](OverlayLabel label) {
        const OverlayText shown = overlayText(graph, label);
        if (shown.text.isEmpty())
            return;
        const OverlayLabelStyle& style = overlayLabelStyle(label);
        svg.setBrushColor(graph::colors::white);
        svg.fillRect(shown.box.left(), shown.box.top(), shown.box.right() + 1, shown.box.bottom() + 1);
        svg.overlayText({shown.box.left(), shown.box.top()}, shown.text.toStdString(), svgStyle(style.font, style.color));
    };
    for (int index = 0; index < labelsBeforeTheBox; ++index)
        drawLabel(captionThenPanel[static_cast<std::size_t>(index)]);

    // The box with its tick, then the caption.
    const QStyleOptionButton option = discriminantBoxOption(graph.isChecked(session::Box::Discriminant));
    const QPoint at = discriminantBoxGeometry.topLeft();
    const QRect indicator = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option).translated(at);
    const QRect text = QApplication::style()->subElementRect(QStyle::SE_CheckBoxContents, &option).translated(at);
    svg.setPenColor(graph::colors::black);
    svg.setPenWidth(1);
    svg.setPenStyle(graph::PenStyle::Solid);
    svg.setBrushColor(graph::colors::white);
    svg.fillRect(indicator.left(), indicator.top(), indicator.right() + 1, indicator.bottom() + 1);
    svg.moveTo(indicator.left(), indicator.top());
    svg.lineTo(indicator.right(), indicator.top());
    svg.lineTo(indicator.right(), indicator.bottom());
    svg.lineTo(indicator.left(), indicator.bottom());
    svg.lineTo(indicator.left(), indicator.top());
    if (graph.isChecked(session::Box::Discriminant)) {
        const QPoint center = indicator.center();
        svg.moveTo(center.x() - 3, center.y());
        svg.lineTo(center.x() - 1, center.y() + 2);
        svg.lineTo(center.x() + 4, center.y() - 3);
    }
    const QFont boxFont = discriminantBoxFont();
    const int top = text.top() + (text.height() - QFontMetrics(boxFont).height()) / 2;
    svg.overlayText({text.left() + 2, top}, discriminantBoxText.toStdString(), svgStyle(boxFont, discriminantBoxColor()));

    for (std::size_t index = labelsBeforeTheBox; index < captionThenPanel.size(); ++index)
        drawLabel(captionThenPanel[index]);
    return svg.svg();
}

}  // namespace parabola::ui
