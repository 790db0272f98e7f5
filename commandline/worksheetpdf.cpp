/*
 * Lays out a worksheet as blocks measured in millimetres, spreads them over A4 pages and paints
 * them into a PDF held in memory. SheetPainter first builds the whole list of blocks, measuring
 * text with the painter that later draws it, then assigns pages, and only then paints, because
 * each footer states the total number of pages. Layout works in millimetres and painting in device
 * units, with mm() as the bridge. The file is written only after the PDF bytes are complete, so a
 * graph that cannot be made leaves nothing half written.
 */
#include "worksheetpdf.h"

#include "fonts.h"
#include "exercisegraph.h"
#include "picturefile.h"
#include "qtsurface.h"

#include "session.h"

#include <QBuffer>
#include <QFont>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace parabola::ui {

namespace {

using worksheet::Exercise;
using worksheet::ExerciseKind;

// Device units: ten to the point, fine enough for hairlines and small type.
constexpr int resolution = 720;
// Millimetres to device units: mm(25.4) is 720, and the 20 mm side margin comes to about 567.
double mm(double millimetres) { return millimetres * resolution / 25.4; }

// With the margins below, blocks may fill 18 mm to 275 mm from the top, 257 mm a page, across a
// width of 170 mm.
constexpr double pageWidth = 210, pageHeight = 297;  // A4 portrait, mm
constexpr double sideMargin = 20, topMargin = 18, bottomMargin = 22;
constexpr double numberIndent = 9;  // the exercise's text right of its number

// The graph window's picture of a graph exercise, at a size whose labels
// print at about 8 points.
constexpr int graphWidth = worksheet::exerciseGraphSize.width, graphHeight = worksheet::exerciseGraphSize.height;
// Beside the picture 170 - 9 - 84 - 8 = 69 mm remain for the prompts and their lines.
constexpr double graphPrintWidth = 84;  // mm

const QColor ruleColor(150, 150, 150);
const QColor quietColor(90, 90, 90);

QFont textFont(double points, Weight weight = Weight::Regular)
{
    // Sizes are in points, which Qt scales by the resolution of the device painted on, so a font
    // measured on the PDF's painter is drawn at the same size.
    QFont font(installedFamily(arialFace));
    font.setPointSizeF(points);
    font.setBold(weight == Weight::Bold);
    return font;
}

// fromStdString reads the bytes as UTF-8, which the Czech letters and the "⇒" sought in
// answerBlock depend on.
QString qt(const std::string& text) { return QString::fromStdString(text); }

QString sheetNumber(const worksheet::Worksheet& sheet) { return QStringLiteral("Pracovní list č. %1").arg(sheet.seed); }

// The picture in vectors, its curve exact (as the print draws it), scaled
// from its logical pixels into the place.
void paintGraph(QPainter& painter, const session::Model& picture, const QRectF& place)
{
    // The save and restore keep the scale and the clip from reaching the blocks painted later.
    painter.save();
    painter.translate(place.topLeft());
    painter.scale(place.width() / graphWidth, place.height() / graphHeight);
    // Set after the scaling, so the rectangle is in the picture's logical pixels; it keeps the
    // drawing from running over the prompts beside it.
    painter.setClipRect(QRectF(0, 0, graphWidth, graphHeight));
    PainterSurface surface(painter, graphWidth, graphHeight);
    session::draw(picture, surface);
    painter.restore();
}

// Hashes made while it lives are seeded alike in every process (Qt keeps the
// seed a hash was made with); the random seed is back afterwards.
class DeterministicHashes {
public:
    // The seed is global to the process, so hashes made by other code in this time get the fixed
    // seed too.
    DeterministicHashes() { QHashSeed::setDeterministicGlobalSeed(); }
    ~DeterministicHashes() { QHashSeed::resetRandomGlobalSeed(); }
    // A copy's destructor would bring the random seed back while the first object still needs the
    // fixed one.
    DeterministicHashes(const DeterministicHashes&) = delete;
    DeterministicHashes& operator=(const DeterministicHashes&) = delete;
};

// One piece of a page that is not split: a heading, an exercise, an answer.
struct Block {
    // The space the block takes in the layout, its trailing gap included; paint gets a box of
    // exactly this height.
    double height = 0;  // mm
    // Page breaking then asks for room for this block and the following one together, so a heading
    // is not left alone at the foot of a page.
    bool keepWithNext = false;
    // Called only after the complete list is built, so what it captures must still be valid then;
    // locals are captured by value.
    std::function<void(QPainter&, QRectF)> paint;  // the block's box in device units
    bool startsPage = false;
};

// Holds references to the painter and the sheet, so both must outlive it. The painter must already
// be active on the PDF, since measuring uses its metrics, and newPage must be set before paint()
// is called.
class SheetPainter {
public:
    SheetPainter(QPainter& painter, const worksheet::Worksheet& sheet) : painter_(painter), sheet_(sheet) {}

    // Returns false when a graph exercise has no picture. That is found while the blocks are being
    // collected, before paintPages draws anything.
    bool paint()
    {
        std::vector<Block> blocks;
        blocks.push_back(header());
        // An empty optional differs from any kind, so the first exercise gets a heading. After
        // that a heading comes only where the kind changes, so exercises of one kind share it only
        // when they stand next to each other.
        std::optional<ExerciseKind> section;
        for (std::size_t index = 0; index < sheet_.exercises.size(); ++index) {
            const Exercise& exercise = sheet_.exercises[index];
            if (exercise.kind != section) {
                section = exercise.kind;
                blocks.push_back(heading(worksheet::sectionHeading(exercise.kind), 12.5));
            }
            std::optional<Block> block = exerciseBlock(static_cast<int>(index) + 1, exercise);
            if (!block)
                return false;
            blocks.push_back(std::move(*block));
        }
        Block answers = heading(worksheet::answersTitle, 16, sheetNumber(sheet_));
        // The answers begin a new page even when the last exercise leaves room, so they can be
        // handed out separately.
        answers.startsPage = true;
        blocks.push_back(std::move(answers));
        // Without the reset, a sheet with a single kind of exercise would get no section heading
        // among its answers.
        section.reset();
        for (std::size_t index = 0; index < sheet_.exercises.size(); ++index) {
            const Exercise& exercise = sheet_.exercises[index];
            if (exercise.kind != section) {
                section = exercise.kind;
                blocks.push_back(heading(worksheet::sectionHeading(exercise.kind), 11));
            }
            // Numbered from the same index as the exercise, so answer 5 belongs to exercise 5.
            blocks.push_back(answerBlock(static_cast<int>(index) + 1, exercise));
        }
        paintPages(blocks);
        return true;
    }

    // Moves the output to the next page; paintPages calls it between pages, and an empty
    // std::function would throw there.
    std::function<bool()> newPage;

private:
    // Takes and returns millimetres, though the painter measures in device units: a bound 360
    // units high gives 12.7. The width must be the one the text is later drawn at, or it may wrap
    // into more lines than were reserved. The painter is left with this font.
    double textHeight(const QFont& font, double width, const QString& text)
    {
        painter_.setFont(font);
        const QRectF bound = painter_.boundingRect(QRectF(0, 0, mm(width), mm(1000)), Qt::TextWordWrap, text);
        return bound.height() * 25.4 / resolution;
    }

    bool fitsOneLine(const QFont& font, double width, const QString& text)
    {
        painter_.setFont(font);
        return painter_.fontMetrics().horizontalAdvance(text) <= mm(width);
    }

    static double contentWidth() { return pageWidth - 2 * sideMargin; }

    // Coordinates are in device units. The pen stays grey afterwards, so callers set their own
    // colour again before drawing text.
    void rule(double left, double right, double y)
    {
        painter_.setPen(QPen(ruleColor, mm(0.2)));
        painter_.drawLine(QPointF(left, y), QPointF(right, y));
    }

    Block header()
    {
        Block block;
        // The line of fields has its baseline at 17 mm, which leaves 7 mm clear above the first
        // section.
        block.height = 24;
        block.paint = [this](QPainter& painter, QRectF box) {
            painter.setPen(Qt::black);
            painter.setFont(textFont(18, Weight::Bold));
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(worksheet::worksheetTitle));
            painter.setPen(quietColor);
            painter.setFont(textFont(9));
            painter.drawText(box, Qt::AlignRight | Qt::AlignTop, sheetNumber(sheet_));
            // The student's name, class and date on one line of fields.
            painter.setPen(Qt::black);
            painter.setFont(textFont(11));
            const double baseline = box.top() + mm(17);
            const struct {
                const char* caption;
                // The last field ends at 170, the full width between the side margins.
                double from, to;  // mm from the left margin
            } fields[] = {{"Jméno:", 0, 85}, {"Třída:", 92, 122}, {"Datum:", 129, 170}};
            for (const auto& field : fields) {
                const double left = box.left() + mm(field.from);
                // Needed in each round, because rule() left the grey pen from the field before.
                painter.setPen(Qt::black);
                painter.drawText(QPointF(left, baseline), QString::fromUtf8(field.caption));
                const double captionWidth = painter.fontMetrics().horizontalAdvance(QString::fromUtf8(field.caption));
                rule(left + captionWidth + mm(2), box.left() + mm(field.to), baseline + mm(0.8));
            }
        };
        return block;
    }

    // The text is kept as a bare pointer until the pages are painted, so it must point to storage
    // that lasts that long, such as a string constant. The aside is held by value.
    Block heading(const char* text, double points, const QString& aside = {})
    {
        Block block;
        block.keepWithNext = true;
        // The type size in millimetres with 1.3 for line spacing, plus 2 mm above and 3 mm below:
        // 12.5 points give 4.41 * 1.3 + 5, about 10.7 mm.
        block.height = points * 25.4 / 72 * 1.3 + 5;
        block.paint = [text, points, aside](QPainter& painter, QRectF box) {
            painter.setPen(Qt::black);
            painter.setFont(textFont(points, Weight::Bold));
            const QRectF line(box.left(), box.top() + mm(2), box.width(), box.height() - mm(2));
            painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(text));
            if (!aside.isEmpty()) {
                painter.setPen(quietColor);
                painter.setFont(textFont(9));
                painter.drawText(line, Qt::AlignRight | Qt::AlignTop, aside);
            }
        };
        return block;
    }

    // The number, then the text wrapped beside it.
    static void paintNumberedText(QPainter& painter, QRectF box, int number, const QString& text, double points)
    {
        // Leaves the painter with a black pen and the regular font of this size, which answerBlock
        // uses for the text it draws next.
        painter.setPen(Qt::black);
        painter.setFont(textFont(points, Weight::Bold));
        painter.drawText(QRectF(box.left(), box.top(), mm(numberIndent), box.height()), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("%1.").arg(number));
        painter.setFont(textFont(points));
        painter.drawText(QRectF(box.left() + mm(numberIndent), box.top(), box.width() - mm(numberIndent), box.height()),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    }

    // Gives nothing only for a graph exercise without a picture. The task is measured at 161 mm,
    // the width paintNumberedText leaves beside the number.
    std::optional<Block> exerciseBlock(int number, const Exercise& exercise)
    {
        const QString task = qt(exercise.task);
        const double taskHeight = textHeight(textFont(11), contentWidth() - numberIndent, task);
        Block block;
        switch (exercise.kind) {
        case ExerciseKind::EquationFromRoots:
            // One line for the equation.
            block.height = taskHeight + 16;
            block.paint = [this, number, task, taskHeight](QPainter& painter, QRectF box) {
                paintNumberedText(painter, box, number, task, 11);
                rule(box.left() + mm(numberIndent), box.right(), box.top() + mm(taskHeight + 11));
            };
            break;
        case ExerciseKind::SolveEquation:
            // Room for the discriminant and the two roots.
            block.height = taskHeight + 34;
            block.paint = [this, number, task, taskHeight](QPainter& painter, QRectF box) {
                paintNumberedText(painter, box, number, task, 11);
                for (int line = 1; line <= 3; ++line)
                    rule(box.left() + mm(numberIndent), box.right(), box.top() + mm(taskHeight + 2 + 8.5 * line));
            };
            break;
        case ExerciseKind::SolveInequality:
            // Room for the roots and the solution set.
            block.height = taskHeight + 25.5;
            block.paint = [this, number, task, taskHeight](QPainter& painter, QRectF box) {
                paintNumberedText(painter, box, number, task, 11);
                for (int line = 1; line <= 2; ++line)
                    rule(box.left() + mm(numberIndent), box.right(), box.top() + mm(taskHeight + 2 + 8.5 * line));
            };
            break;
        case ExerciseKind::ReadGraph: {
            // Made while the blocks are collected, so that failure is known before painting; the
            // closure keeps its own copy.
            std::optional<session::Model> picture = worksheet::exerciseGraph(exercise.equation);
            if (!picture)
                return std::nullopt;
            // Keeps the picture's proportions, so paintGraph scales both axes alike and the
            // parabola is not distorted.
            const double pictureHeight = graphPrintWidth * graphHeight / graphWidth;
            // 3 mm between the task and the picture, 7 mm after it.
            block.height = taskHeight + 3 + pictureHeight + 7;
            block.paint = [this, number, task, taskHeight, picture, pictureHeight](QPainter& painter, QRectF box) {
                paintNumberedText(painter, box, number, task, 11);
                const QRectF place(box.left() + mm(numberIndent), box.top() + mm(taskHeight + 3), mm(graphPrintWidth),
                                   mm(pictureHeight));
                paintGraph(painter, *picture, place);
                painter.setPen(QPen(ruleColor, mm(0.25)));
                painter.drawRect(place);
                // What to read, with lines to write it on.
                const double left = place.right() + mm(8);
                const struct {
                    const char* caption;
                    double offset;  // mm below the picture's top
                } prompts[] = {{"Vrchol: V = [", 8}, {"Průsečíky s osou x:", 24}, {"Průsečík s osou y:", 46}};
                painter.setFont(textFont(11));
                for (const auto& prompt : prompts) {
                    const double baseline = place.top() + mm(prompt.offset);
                    painter.setPen(Qt::black);
                    painter.drawText(QPointF(left, baseline), QString::fromUtf8(prompt.caption));
                    // Recognises the vertex prompt by its offset, so the 8 here and the 8 in the
                    // table must change together. Comparing doubles is exact here, as both are the
                    // same small whole number.
                    if (prompt.offset == 8) {
                        // V = [ ___ ; ___ ]
                        const double start =
                            left + painter.fontMetrics().horizontalAdvance(QString::fromUtf8(prompt.caption));
                        // Splits the width after the caption between two coordinates, 8 mm being
                        // set aside for the signs and gaps. If the caption ended 126 mm from the
                        // left margin, a field would be 18 mm: lines from 127 to 144 and from 147
                        // to 167, ";" at 145 and "]" at 168.
                        const double field = (box.right() - start - mm(8)) / 2;
                        rule(start + mm(1), start + field, baseline + mm(0.8));
                        painter.setPen(Qt::black);
                        painter.drawText(QPointF(start + field + mm(1), baseline), QStringLiteral(";"));
                        rule(start + field + mm(3), box.right() - mm(3), baseline + mm(0.8));
                        painter.setPen(Qt::black);
                        painter.drawText(QPointF(box.right() - mm(2), baseline), QStringLiteral("]"));
                    } else {
                        // Writing room under the caption; the lines come 33 and 55 mm below the
                        // picture's top.
                        rule(left, box.right(), baseline + mm(9));
                    }
                }
            };
            break;
        }
        }
        return block;
    }

    // What the exercise gave, in grey, and its answer beside it; for an
    // equation or an inequality to solve the working's steps (as the working
    // writes them on one line) above the answer.
    Block answerBlock(int number, const Exercise& exercise)
    {
        const QString given = qt(worksheet::givenText(exercise));
        QString answer = qt(exercise.answer);
        // A graph's answer leads with the function drawn, which the given is.
        if (exercise.kind == ExerciseKind::ReadGraph)
            answer = answer.mid(given.size() + 2);
        const double givenWidth = 50;
        // 170 - 9 - 50 = 111 mm, the same width the closure finds again from its box.
        const double answerWidth = contentWidth() - numberIndent - givenWidth;
        // A step too wide for the column breaks before its "⇒", so that the
        // roots stand together on a line of their own.
        QStringList lines;
        for (const working::Step& step : exercise.working) {
            const QString line = qt(working::plainText(step.formula));
            const qsizetype conclusion = line.indexOf(QStringLiteral(" ⇒ "));
            // Position 0 is excluded too, as breaking there would leave an empty first line.
            if (conclusion > 0 && !fitsOneLine(textFont(10), answerWidth, line)) {
                lines.push_back(line.left(conclusion));
                // Starts after the blank that indexOf found, so the two-space indent replaces it:
                // "D = 1 ⇒ x = 2" becomes "D = 1" and "  ⇒ x = 2".
                lines.push_back(QStringLiteral("  ") + line.mid(conclusion + 1));
            } else {
                lines.push_back(line);
            }
        }
        // Each step a paragraph of its own, wrapped at its blanks, the answer
        // under them in bold.
        std::vector<double> lineHeights;
        double linesHeight = 0;
        for (const QString& line : lines) {
            lineHeights.push_back(textHeight(textFont(10), answerWidth, line));
            // The 0.6 mm between steps is added again when painting; the two must agree or the
            // answer drifts out of its box.
            linesHeight += lineHeights.back() + 0.6;
        }
        // Bold only where steps stand above the answer. The weight is chosen before measuring,
        // since bold type is wider and may wrap sooner.
        const Weight answerWeight = lines.isEmpty() ? Weight::Regular : Weight::Bold;
        // The two columns stand side by side, so the taller one decides. The given is measured at
        // 48 mm, leaving a 2 mm gap before the answer.
        const double height = std::max(textHeight(textFont(10.5), givenWidth - 2, given),
                                       linesHeight + textHeight(textFont(10.5, answerWeight), answerWidth, answer));
        Block block;
        block.height = height + (lines.isEmpty() ? 2.2 : 3.5);
        block.paint = [number, given, answer, givenWidth, lines, lineHeights, answerWeight](QPainter& painter,
                                                                                            QRectF box) {
            // The empty text draws just the number, but it also sets the regular 10.5-point font
            // in which the given is drawn below.
            paintNumberedText(painter, box, number, QString(), 10.5);
            const double left = box.left() + mm(numberIndent);
            painter.setPen(quietColor);
            painter.drawText(QRectF(left, box.top(), mm(givenWidth - 2), box.height()),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, given);
            const double answerLeft = left + mm(givenWidth);
            const double columnWidth = box.right() - answerLeft;
            double top = box.top();
            painter.setPen(Qt::black);
            painter.setFont(textFont(10));
            for (qsizetype index = 0; index < lines.size(); ++index) {
                painter.drawText(QRectF(answerLeft, top, columnWidth, mm(lineHeights[static_cast<std::size_t>(index)])),
                                 Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, lines[index]);
                top += mm(lineHeights[static_cast<std::size_t>(index)] + 0.6);
            }
            painter.setFont(textFont(10.5, answerWeight));
            painter.drawText(QRectF(answerLeft, top, columnWidth, box.bottom() - top),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, answer);
        };
        return block;
    }

    // Drawn 283 mm from the top, 8 mm below the limit for blocks, so it cannot meet them unless
    // one overruns the page. Page numbers here count from 1.
    void footer(int page, int pages)
    {
        painter_.setPen(quietColor);
        painter_.setFont(textFont(9));
        const QRectF line(mm(sideMargin), mm(pageHeight - bottomMargin + 8), mm(contentWidth()), mm(6));
        painter_.drawText(line, Qt::AlignLeft | Qt::AlignTop, sheetNumber(sheet_));
        painter_.drawText(line, Qt::AlignRight | Qt::AlignTop, QStringLiteral("strana %1 / %2").arg(page).arg(pages));
    }

    void paintPages(const std::vector<Block>& blocks)
    {
        // First the pages: a block that does not fit starts the next one, and
        // a heading goes with the block after it.
        const double bottom = pageHeight - bottomMargin;
        std::vector<int> pageOf(blocks.size());
        std::vector<double> topOf(blocks.size());
        int page = 0;
        double top = topMargin;
        for (std::size_t index = 0; index < blocks.size(); ++index) {
            double needed = blocks[index].height;
            // A heading of 10.7 mm before a block of 40 mm asks for 50.7 mm; at 230 mm that passes
            // 275, and both go to the next page.
            if (blocks[index].keepWithNext && index + 1 < blocks.size())
                needed += blocks[index + 1].height;
            // The check against topMargin keeps a block higher than a whole page where it is when
            // it already stands at the top, since moving it would only leave an empty page.
            if (blocks[index].startsPage || (top + needed > bottom && top > topMargin)) {
                ++page;
                top = topMargin;
            }
            pageOf[index] = page;
            topOf[index] = top;
            top += blocks[index].height;
        }
        const int pages = page + 1;
        for (std::size_t index = 0; index < blocks.size(); ++index) {
            // The page number rises by at most one from block to block, so one newPage() is
            // enough. The footer must come first, while the finished page is still the current
            // one.
            if (index > 0 && pageOf[index] != pageOf[index - 1]) {
                footer(pageOf[index - 1] + 1, pages);
                newPage();
            }
            const QRectF box(mm(sideMargin), mm(topOf[index]), mm(contentWidth()), mm(blocks[index].height));
            blocks[index].paint(painter_, box);
        }
        // The loop writes a footer only when leaving a page, so the last page gets its own here.
        footer(pages, pages);
    }

    QPainter& painter_;
    const worksheet::Worksheet& sheet_;
};

}  // namespace

// Empty as well when a graph exercise has no picture, so callers must take empty bytes as failure.
QByteArray worksheetPdf(const worksheet::Worksheet& sheet)
{
    installFontSubstitutions();
    // QPdfWriter keeps its font subsets in a QHash and writes them in its
    // order, which follows the process's random hash seed: the regular and
    // the bold subset (and their tags) would swap from run to run.
    const DeterministicHashes sameOrder;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Parabola"));
        writer.setTitle(QString::fromUtf8(worksheet::worksheetTitle));
        // Must be the same constant mm() uses, or every length on the page would change its scale.
        writer.setResolution(resolution);
        // No margins here: the layout's coordinates start at the paper's corner and already
        // contain them.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        painter.setRenderHint(QPainter::Antialiasing);
        SheetPainter pages(painter, sheet);
        pages.newPage = [&writer] { return writer.newPage(); };
        const bool painted = pages.paint();
        // Ended before the result is looked at, so the document is closed on failure too.
        painter.end();
        if (!painted)
            return {};
    }
    return bytes;
}

bool writeWorksheetPdf(const worksheet::Worksheet& sheet, const QString& path, QString* error)
{
    // The drawing is finished in memory before the path is touched, so a drawing failure leaves an
    // existing file as it was.
    const QByteArray bytes = worksheetPdf(sheet);
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("Pracovní list „%1“ nelze vykreslit.").arg(path);
        return false;
    }
    if (const std::optional<WriteFailure> failure = writeWhole(path, bytes, FileContent::Worksheet)) {
        if (error)
            *error = failure->message;
        return false;
    }
    return true;
}

}  // namespace parabola::ui
