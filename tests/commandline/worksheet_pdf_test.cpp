// The worksheet's PDF read back by poppler (pdftotext, pdfinfo, pdftoppm):
// the texts a teacher prints, the pages as pixels, the bytes of two runs.
#include "worksheetpdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace parabola::ui {
namespace {

using worksheet::Exercise;
using worksheet::ExerciseKind;
using worksheet::Worksheet;

// The standard output of a poppler tool, which the test setup installs
// (tools/setup.sh: poppler-utils).
QString poppler(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString() << " is missing: tools/setup.sh installs poppler-utils";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pageCount(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(poppler("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Every page as text, pages split at the form feed.
QStringList pageTexts(const QString& pdf)
{
    QStringList pages = poppler("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(QChar('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// pdftotext keeps the layout's runs of blanks; the tests compare words.
QString words(const QString& text) { return text.simplified(); }

// The text without blanks: pdftotext guesses the blanks around a sign drawn
// from a fallback font ("x∈∅" for "x ∈ ∅").
QString withoutBlanks(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

class WorksheetPdfTest : public ::testing::Test {
protected:
    QString write(const Worksheet& sheet, const QString& name)
    {
        const QString path = folder.filePath(name);
        QString error;
        EXPECT_TRUE(writeWorksheetPdf(sheet, path, &error)) << error.toStdString();
        return path;
    }

    QTemporaryDir folder;
};

// The sheet as printed: the title, every task under its number, a footer
// that counts the pages, and after the tasks the model's answers with the
// working of the equations and inequalities to solve.
TEST_F(WorksheetPdfTest, PagesHoldEveryTaskThenEveryAnswer)
{
    for (const int count : {worksheet::minimumExercises, 17, worksheet::maximumExercises}) {
        SCOPED_TRACE("count " + std::to_string(count));
        const Worksheet sheet = worksheet::generateWorksheet(count, 2026);
        const QString pdf = write(sheet, QStringLiteral("list%1.pdf").arg(count));
        const int pages = pageCount(pdf);
        const QStringList texts = pageTexts(pdf);
        ASSERT_EQ(texts.size(), pages);
        ASSERT_GE(pages, 2);
        EXPECT_TRUE(texts.front().contains(QString::fromUtf8(worksheet::worksheetTitle)));
        EXPECT_TRUE(texts.front().contains(QStringLiteral("Jméno:")));
        int answersPage = -1;
        for (int page = 0; page < pages; ++page) {
            EXPECT_TRUE(texts[page].contains(QStringLiteral("strana %1 / %2").arg(page + 1).arg(pages)))
                << texts[page].toStdString();
            if (answersPage < 0 && texts[page].contains(QString::fromUtf8(worksheet::answersTitle)))
                answersPage = page;
        }
        ASSERT_GT(answersPage, 0);
        QString tasks, answers;
        for (int page = 0; page < pages; ++page)
            (page < answersPage ? tasks : answers) += texts[page];
        tasks = words(tasks);
        const QString compactAnswers = withoutBlanks(answers);
        int graphs = 0;
        for (std::size_t index = 0; index < sheet.exercises.size(); ++index) {
            const Exercise& exercise = sheet.exercises[index];
            const QString number = QStringLiteral("%1.").arg(index + 1);
            EXPECT_TRUE(tasks.contains(number + QChar(' ') + QString::fromStdString(exercise.task))) << exercise.task;
            graphs += exercise.kind == ExerciseKind::ReadGraph;
            // The answer stands beside what was given; a graph's answer
            // leads with its function, which goes in the column of the given.
            QString answer = QString::fromStdString(exercise.answer);
            if (exercise.kind == ExerciseKind::ReadGraph)
                answer = answer.mid(answer.indexOf(QStringLiteral(": ")) + 2);
            EXPECT_TRUE(compactAnswers.contains(withoutBlanks(answer))) << exercise.answer;
            // An equation or an inequality to solve: its working, each step
            // as the working writes it on one line.
            for (const working::Step& step : exercise.working) {
                const std::string line = working::plainText(step.formula);
                EXPECT_TRUE(compactAnswers.contains(withoutBlanks(QString::fromStdString(line)))) << line;
            }
        }
        // Each graph asks for its three readings.
        EXPECT_EQ(tasks.count(QStringLiteral("Vrchol: V = [")), graphs);
        EXPECT_EQ(tasks.count(QStringLiteral("Průsečík s osou y:")), graphs);
    }
}

// The pages as a printer gets them: ink on every page, the graphs' blue
// curves on the pages of graphs, and nothing in the margins, where a block
// that did not fit would run.
TEST_F(WorksheetPdfTest, RenderedPagesHaveInkInsideTheMarginsOnly)
{
    const Worksheet sheet = worksheet::generateWorksheet(worksheet::maximumExercises, 7);
    const QString pdf = write(sheet, QStringLiteral("list.pdf"));
    constexpr int dpi = 50;
    poppler("pdftoppm", {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                         folder.filePath(QStringLiteral("page"))});
    const QStringList images = QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(images.size(), pageCount(pdf));
    const auto pixels = [&](double millimetres) { return static_cast<int>(std::lround(millimetres * dpi / 25.4)); };
    int pagesWithCurves = 0;
    for (const QString& name : images) {
        SCOPED_TRACE(name.toStdString());
        const QImage page = QImage(folder.filePath(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_NEAR(page.width(), 210.0 * dpi / 25.4, 1);  // A4 portrait
        int ink = 0, blue = 0, outside = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                const bool dark = qGray(pixel) < 160;
                ink += dark;
                blue += qBlue(pixel) > 180 && qRed(pixel) < 90 && qGreen(pixel) < 90;
                // The content lies within 20 mm of the sides and between 18
                // mm from the top and 22 mm from the bottom, the footer
                // below it from 14 mm.
                const bool inContent =
                    x >= pixels(20) - 1 && x <= pixels(190) + 1
                    && ((y >= pixels(18) - 1 && y <= pixels(275) + 1) || (y >= pixels(283) - 1 && y <= pixels(289)));
                outside += dark && !inContent;
            }
        }
        EXPECT_GT(ink, page.width() * page.height() / 400) << "a blank page";
        EXPECT_EQ(outside, 0) << "ink in the margins";
        pagesWithCurves += blue > 100;
    }
    const int graphs =
        static_cast<int>(std::count_if(sheet.exercises.begin(), sheet.exercises.end(),
                                       [](const Exercise& e) { return e.kind == ExerciseKind::ReadGraph; }));
    // Three graphs fit on a page.
    EXPECT_GE(pagesWithCurves, (graphs + 2) / 3);
    // The graphs are vectors: the list of images has its two lines of heading
    // and nothing under them.
    EXPECT_EQ(poppler("pdfimages", {QStringLiteral("-list"), pdf}).trimmed().count(QChar('\n')), 1);
}

// The same sheet gives the same bytes but for the line of the creation date,
// which QPdfWriter sets to the moment of writing; another sheet other bytes.
TEST_F(WorksheetPdfTest, TheSameSheetGivesTheSameBytesButTheDate)
{
    const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9Z+\\-']*\\)"));
    const auto withoutDate = [&](const Worksheet& sheet) {
        QString text = QString::fromLatin1(worksheetPdf(sheet));
        EXPECT_EQ(text.count(date), 1);
        return text.remove(date);
    };
    const Worksheet sheet = worksheet::generateWorksheet(12, 99);
    const QString first = withoutDate(sheet);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(withoutDate(worksheet::generateWorksheet(12, 99)), first);
    EXPECT_NE(withoutDate(worksheet::generateWorksheet(12, 100)), first);
}

TEST_F(WorksheetPdfTest, AFileThatCannotBeWrittenIsReportedAndNotLeftHalf)
{
    const QString path = folder.filePath(QStringLiteral("chybí/list.pdf"));
    QString error;
    EXPECT_FALSE(writeWorksheetPdf(worksheet::generateWorksheet(3, 1), path, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Pracovní list nelze uložit do souboru")) && error.contains("list.pdf"))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace parabola::ui
