#include "graphpicture.h"

#include "controls.h"
#include "qtsurface.h"

#include "svgsurface.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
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

// The texts of a picture that leaves the window as vectors (SVG, print): the
// caption and the discriminant panel's values, without the window's controls
// (the panel's check box) and without the program's name.
constexpr std::array<OverlayLabel, 8> pictureTexts = {
    OverlayLabel::CaptionLead,      OverlayLabel::CaptionExponent, OverlayLabel::CaptionTail,
    OverlayLabel::PanelName,        OverlayLabel::PanelValue,      OverlayLabel::PanelRadicalSign,
    OverlayLabel::PanelRadicalName, OverlayLabel::PanelRoot};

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

namespace {

// A label as the window shows it: opaque in the window's white, hiding the
// picture beneath.
void paintLabel(QPainter& painter, const OverlayText& shown)
{
    const OverlayLabelStyle& style = overlayLabelStyle(shown.label);
    painter.fillRect(shown.box, white);
    if (shown.text.isEmpty())
        return;
    painter.setFont(style.font);
    painter.setPen(style.color);
    painter.drawText(shown.box, labelAlignment | Qt::TextForceLeftToRight, shown.text);
}

}  // namespace

QImage graphPicture(const QImage& image, const session::GraphWindowState& graph, const OverlayHistory& history)
{
    QImage picture = image.copy();
    QPainter painter(&picture);
    const auto paintShown = [&](OverlayLabel label) { paintLabel(painter, overlayText(graph, label, &history)); };
    for (int index = 0; index < labelsBeforeTheBox; ++index)
        paintShown(captionThenPanel[static_cast<std::size_t>(index)]);

    painter.save();
    painter.fillRect(discriminantBoxGeometry, white);
    painter.translate(discriminantBoxGeometry.topLeft());
    painter.setFont(discriminantBoxFont());
    const QStyleOptionButton option = discriminantBoxOption(graph.isChecked(session::Box::Discriminant));
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &option, &painter, nullptr);
    painter.restore();

    for (std::size_t index = labelsBeforeTheBox; index < captionThenPanel.size(); ++index)
        paintShown(captionThenPanel[index]);
    return picture;
}

std::string graphPictureSvg(const session::Session& session)
{
    const session::GraphWindowState& graph = session.state().graph;
    graph::SvgSurface svg(imageWidth, imageHeight, surfaceTextMetrics());
    session::draw(session.model(), svg);
    // The texts without the window's controls; only labels with a text: an
    // empty one has nothing worth a vector.
    for (const OverlayLabel label : pictureTexts) {
        const OverlayText shown = overlayText(graph, label);
        if (shown.text.isEmpty())
            continue;
        const OverlayLabelStyle& style = overlayLabelStyle(label);
        svg.setBrushColor(graph::colors::white);
        svg.fillRect(shown.box.left(), shown.box.top(), shown.box.right() + 1, shown.box.bottom() + 1);
        svg.overlayText({shown.box.left(), shown.box.top()}, shown.text.toStdString(), svgStyle(style.font, style.color));
    }
    return svg.svg();
}

bool printGraphPicture(QPagedPaintDevice& printer, const session::Session& session)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // As wide as the printable area, or as high where that is the narrower
    // bound, in the picture's proportions, from the top of the page.
    const QRect page = painter.viewport();
    const double scale = std::min(page.width() / double(imageWidth), page.height() / double(imageHeight));
    painter.translate(page.left() + (page.width() - imageWidth * scale) / 2, page.top());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(0, 0, imageWidth, imageHeight));
    PainterSurface surface(painter, imageWidth, imageHeight);
    session::draw(session.model(), surface);
    const session::GraphWindowState& graph = session.state().graph;
    for (const OverlayLabel label : pictureTexts) {
        const OverlayText shown = overlayText(graph, label);
        if (!shown.text.isEmpty())
            paintLabel(painter, shown);
    }
    return painter.end();
}

}  // namespace parabola::ui
