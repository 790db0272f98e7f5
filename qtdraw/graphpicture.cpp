/*
 * Composes the graph picture in two ways from one label layout. graphPicture paints opaque labels
 * and a style-drawn check box over a copy of the finished image, measuring each label through
 * overlayText. graphPictureSvg and printGraphPicture instead draw the model again as vectors,
 * collect the boxes of the texts that drawing made, and only then let the layout place labels
 * around them. The pixel path also needs an OverlayHistory kept up to date by its caller, because
 * the box of an empty label depends on what it showed before.
 */
#include "graphpicture.h"

#include "fonts.h"
#include "qcolors.h"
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
#include <vector>

namespace parabola::ui {

namespace {

using namespace qcolors;

constexpr int imageWidth = graph::windowPictureSize.width;
constexpr int imageHeight = graph::windowPictureSize.height;
const QString discriminantBoxText = QString::fromUtf8(session::discriminantBoxText);

// A label's alignment, as the program's labels have it (controls.h).
constexpr int labelAlignment = Qt::AlignLeft | Qt::AlignTop;

QString qtext(const std::string& utf8) { return QString::fromStdString(utf8); }

// The check box as the style paints it, in its own coordinates: enabled, in
// a window that is not the active one, without focus or hover.
QStyleOptionButton discriminantBoxOption(bool checked)
{
    QStyleOptionButton option;
    // At the origin, because graphPicture moves the painter to the box's corner before the style
    // draws it.
    option.rect = QRect(QPoint(0, 0), discriminantBoxGeometry.size());
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    option.direction = Qt::LeftToRight;
    // A copy, so the colours set below do not reach the application's own palette.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, white);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, discriminantBoxColor());
    // The style takes its colours from the palette's current group, so this is what makes the box
    // look like one in an inactive window.
    palette.setCurrentColorGroup(QPalette::Inactive);
    option.palette = palette;
    // Must be the font graphPicture sets on the painter, or the style would lay the text out by
    // the wrong measures.
    option.fontMetrics = QFontMetrics(discriminantBoxFont());
    option.text = discriminantBoxText;
    return option;
}

// A window text as the SVG surface lays it over the picture.
graph::OverlayStyle svgStyle(const QFont& font, const QColor& color)
{
    // Builds a CSS font list: the font's own family, its Qt substitutes, then a generic face for a
    // viewer that has none of them. Liberation Sans without substitutes gives 'Liberation Sans',
    // sans-serif.
    QString family = QStringLiteral("'%1'").arg(font.family());
    for (const QString& substitute : QFont::substitutes(font.family()))
        family += QStringLiteral(", '%1'").arg(substitute);
    family += QStringLiteral(", sans-serif");
    // QFontInfo tells the size of the font Qt really matched, which can differ from the size asked
    // for. The colour channels lie in 0..255, so the casts lose nothing.
    return {family.toStdString(), QFontInfo(font).pixelSize(), QFontMetrics(font).ascent(),
            graph::Color{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                         static_cast<std::uint8_t>(color.blue())},
            font.bold() ? graph::FontStyle::Bold : graph::FontStyle::Regular};
}


const QString& faceOf(session::LabelFace face)
{
    switch (face) {
    case session::LabelFace::Equation: return equationFace;
    case session::LabelFace::SansSerif: return sansSerifFace;
    case session::LabelFace::Symbol: return symbolFace;
    case session::LabelFace::Arial: return arialFace;
    }
    // Reached only by a value outside the enumeration's cases above. The returned references are
    // to the constants of fonts.h, so they stay valid.
    return sansSerifFace;
}

QFont fontOf(session::LabelFace face, int characterHeight, graph::FontStyle style)
{
    return ui::fontOf(faceOf(face), characterHeight, style == graph::FontStyle::Bold ? Weight::Bold : Weight::Regular);
}

QColor colorOf(graph::Color color) { return QColor(color.red, color.green, color.blue); }

// The label's object name in the graph window.
const char* objectNameOf(OverlayLabel label)
{
    switch (label) {
    case OverlayLabel::CaptionLead: return "captionLeadLabel";
    case OverlayLabel::CaptionExponent: return "captionExponentLabel";
    case OverlayLabel::CaptionTail: return "captionTailLabel";
    case OverlayLabel::PanelName: return "panelNameLabel";
    case OverlayLabel::PanelValue: return "panelValueLabel";
    case OverlayLabel::PanelRadicalSign: return "panelRadicalSignLabel";
    case OverlayLabel::PanelRadicalName: return "panelRadicalNameLabel";
    case OverlayLabel::PanelRoot: return "panelRootLabel";
    case OverlayLabel::ProgramName: return "programNameLabel";
    }
    return "";
}

}  // namespace

const OverlayLabelStyle& overlayLabelStyle(OverlayLabel label)
{
    // Built once, on the first call, so the references handed out stay valid for the rest of the
    // run. The slots are indexed by the label's enum value and not by its position in
    // pictureLabels, so the values must stay within 0..overlayLabelCount - 1.
    static const std::array<OverlayLabelStyle, overlayLabelCount> styles = [] {
        std::array<OverlayLabelStyle, overlayLabelCount> all;
        for (const OverlayLabel each : session::pictureLabels) {
            const session::PictureLabelStyle& layout = session::pictureLabelStyle(each);
            all[static_cast<std::size_t>(each)] = {objectNameOf(each),
                                                    QPoint(layout.place.x, layout.place.y),
                                                    fontOf(layout.face, layout.characterHeight, layout.style),
                                                    colorOf(layout.color)};
        }
        return all;
    }();
    return styles[static_cast<std::size_t>(label)];
}

QFont discriminantBoxFont()
{
    constexpr session::DiscriminantBoxLayout box = session::discriminantBoxLayout;
    return fontOf(box.face, box.characterHeight, box.style);
}
QColor discriminantBoxColor() { return colorOf(session::discriminantBoxLayout.color); }

void OverlayHistory::note(const session::GraphWindowState& graph)
{
    // A flag once set is never cleared, and a flagged label is not measured again. The text is
    // asked for without a history because only its emptiness matters here, not its box.
    for (std::size_t index = 0; index < shown_.size(); ++index) {
        if (!shown_[index] && !overlayText(graph, static_cast<OverlayLabel>(index)).text.isEmpty())
            shown_[index] = true;
    }
}

OverlayText overlayText(const session::GraphWindowState& graph, OverlayLabel label, const OverlayHistory* history)
{
    const OverlayLabelStyle& style = overlayLabelStyle(label);
    const graph::Point layoutPlace = session::pictureLabelPlace(graph, label);
    const QPoint place(layoutPlace.x, layoutPlace.y);
    const QString text = qtext(session::pictureLabelText(graph, label));
    const QFontMetrics metrics(style.font);
    // Without a history an empty text takes the measured path below, like a label that has shown
    // text before.
    if (text.isEmpty() && history && !history->hasShownText(label))
        return {label, text, QRect(place, QSize(metrics.averageCharWidth(), metrics.lineSpacing()))};
    // As large as its text, as a label sizes itself: the text's bounding box
    // with the label's alignment.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, 2000, 2000), labelAlignment, text);
    // The measuring rectangle is larger than the whole picture, so it does not limit the text.
    // Only the size of the result is kept, since the position comes from the layout.
    return {label, text, QRect(place, bounds.size())};
}

namespace {

// A label as the window shows it: opaque in the window's white, hiding the
// picture beneath.
void paintLabel(QPainter& painter, const OverlayText& shown)
{
    const OverlayLabelStyle& style = overlayLabelStyle(shown.label);
    // Filled before the test for an empty text, because an emptied label still hides what lies
    // under its box.
    painter.fillRect(shown.box, white);
    if (shown.text.isEmpty())
        return;
    painter.setFont(style.font);
    painter.setPen(style.color);
    painter.drawText(shown.box, labelAlignment | Qt::TextForceLeftToRight, shown.text);
}

// The texts of a vector picture of the window's size where the layout puts
// them, measured in the window's fonts as its labels size themselves.
std::vector<session::VectorLabel> vectorLabelsOf(const session::GraphWindowState& graph,
                                                 const std::vector<graph::Rect>& taken)
{
    // The layout asks back for the size of each text at a height it passes separately from the
    // style. Whoever paints the label must use that same height, label.characterHeight, or the
    // text would not fit its box.
    return session::vectorLabels(
        graph, graph::windowPictureSize, taken,
        [](const session::PictureLabelStyle& style, int characterHeight, const std::string& text) {
            const QRect bounds = QFontMetrics(fontOf(style.face, characterHeight, style.style))
                                     .boundingRect(QRect(0, 0, 2000, 2000), labelAlignment, qtext(text));
            return graph::Size{bounds.width(), bounds.height()};
        });
}

}  // namespace

QImage graphPicture(const QImage& image, const session::GraphWindowState& graph, const OverlayHistory& history)
{
    // The labels are painted on a copy, so the caller's image stays as it was.
    QImage picture = image.copy();
    QPainter painter(&picture);
    const auto paintShown = [&](OverlayLabel label) { paintLabel(painter, overlayText(graph, label, &history)); };
    // The check box is painted after the caption, before the panel's labels.
    for (int index = 0; index < session::labelsBeforeDiscriminantBox; ++index)
        paintShown(session::pictureLabels[static_cast<std::size_t>(index)]);

    // Saved and restored so that the shifted origin and the check box's font do not carry over to
    // the labels painted next. The white fill comes before the shift because its rectangle is in
    // picture coordinates.
    painter.save();
    painter.fillRect(discriminantBoxGeometry, white);
    painter.translate(discriminantBoxGeometry.topLeft());
    painter.setFont(discriminantBoxFont());
    const QStyleOptionButton option = discriminantBoxOption(graph.isChecked(session::Box::Discriminant));
    QApplication::style()->drawControl(QStyle::CE_CheckBox, &option, &painter, nullptr);
    painter.restore();

    // Starts where the first loop stopped, so each label is painted exactly once.
    for (std::size_t index = session::labelsBeforeDiscriminantBox; index < session::pictureLabels.size(); ++index)
        paintShown(session::pictureLabels[index]);
    return picture;
}

std::string graphPictureSvg(const session::Session& session)
{
    graph::SvgSurface svg(imageWidth, imageHeight, surfaceTextMetrics());
    // Must come before textBoxes() is read below, since the boxes arise from this drawing. They
    // are read once, before the first overlay is added, so the labels avoid the engine's texts and
    // not each other's.
    session::draw(session.model(), svg);
    for (const session::VectorLabel& label : vectorLabelsOf(session.state().graph, svg.textBoxes())) {
        const session::PictureLabelStyle& style = session::pictureLabelStyle(label.label);
        // The white box covers the curve and axes behind the label, so it has to precede the text.
        svg.setBrushColor(graph::colors::white);
        svg.fillRect(label.box.left, label.box.top, label.box.right(), label.box.bottom());
        svg.overlayText({label.box.left, label.box.top}, label.text,
                        svgStyle(fontOf(style.face, label.characterHeight, style.style), colorOf(style.color)));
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
    // For a 1002 x 641 picture on a page of 3006 x 1282 the two ratios are 3 and 2. The smaller
    // one wins, the picture becomes 2004 wide, and the shift below centres it with 501 free on
    // either side.
    const double scale = std::min(page.width() / double(imageWidth), page.height() / double(imageHeight));
    // Shifted before scaling, so the offset is in the page's own pixels. The clip below is set
    // after scaling and is therefore in picture units.
    painter.translate(page.left() + (page.width() - imageWidth * scale) / 2, page.top());
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(0, 0, imageWidth, imageHeight));
    PainterSurface surface(painter, imageWidth, imageHeight);
    session::draw(session.model(), surface);
    // The engine's texts, which the labels keep clear of, as the SVG has them.
    graph::SvgSurface vectors(imageWidth, imageHeight, surfaceTextMetrics());
    // Only the text boxes of this second drawing are used, not its SVG. It has the same model and
    // size as the printed one, so the boxes fit the scaled painter's coordinates.
    session::draw(session.model(), vectors);
    for (const session::VectorLabel& label : vectorLabelsOf(session.state().graph, vectors.textBoxes())) {
        const session::PictureLabelStyle& style = session::pictureLabelStyle(label.label);
        const QRect box(label.box.left, label.box.top, label.box.width, label.box.height);
        painter.fillRect(box, white);
        painter.setFont(fontOf(style.face, label.characterHeight, style.style));
        painter.setPen(colorOf(style.color));
        painter.drawText(box, labelAlignment | Qt::TextForceLeftToRight, qtext(label.text));
    }
    // Ends the page before returning and passes on whether that worked.
    return painter.end();
}

}  // namespace parabola::ui
