// The graph picture leaving the program from the graph window: the clipboard,
// PNG and SVG files, the printer, and the picture's menu.
#include "application.h"
#include "checkbox.h"
#include "graphpicture.h"
#include "picturefile.h"
#include "print/printdialog.h"
#include "windows_harness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

using namespace parabola::ui;

namespace {

class PictureTest : public WindowsTest {
protected:
    // y = x² - 5x + 6 with the curve, the intersections with their values,
    // and the discriminant panel.
    void SetUp() override
    {
        WindowsTest::SetUp();
        openGraph(Group::Coefficients, "1", "-5", "6");
        for (CheckBox* box :
             {graf->curveBox, graf->intersectionsBox, graf->intersectionValuesBox, graf->discriminantBox})
            click(box);
        ASSERT_TRUE(graf->intersectionValuesBox->isChecked());
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

// The picture is the image with the caption and the panel over it, pixel for
// pixel what the window shows above its controls.
TEST_F(PictureTest, CopyPutsWhatTheWindowShowsOnTheClipboard)
{
    const QImage picture = graf->picture();
    ASSERT_EQ(picture.size(), QSize(1002, 641));
    const QImage shown = graf->grab(QRect(0, 0, 1002, 640)).toImage().convertToFormat(picture.format());
    EXPECT_EQ(picture.copy(0, 0, 1002, 640), shown);
    EXPECT_NE(picture, graf->surface().image()) << "the caption and the panel lie over the image";

    QApplication::clipboard()->clear();
    QTest::keyClick(graf, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(picture.format()), picture);
    EXPECT_EQ(errors.messages, QStringList());
}

TEST_F(PictureTest, CtrlCInTheXFieldCopiesItsText)
{
    arm();
    QTest::keyClicks(graf->xField, QStringLiteral("2,5"));
    graf->xField->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(graf->xField, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2,5"));
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

TEST_F(PictureTest, SavesPngPixelsAndSvgVectors)
{
    ASSERT_TRUE(graf->savePictureTo(path("graf.png")));
    EXPECT_EQ(QImage(path("graf.png")).convertToFormat(QImage::Format_RGB32),
              graf->picture().convertToFormat(QImage::Format_RGB32));

    ASSERT_TRUE(graf->savePictureTo(path("graf.SVG")));
    QFile file(path("graf.SVG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QStringList texts;
    int paths = 0, circles = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("text"))
            texts.append(reader.readElementText());
        else if (reader.isStartElement() && reader.name() == QLatin1String("path"))
            ++paths;
        else if (reader.isStartElement() && reader.name() == QLatin1String("circle"))
            ++circles;
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_GE(paths, 1) << "the curve";
    EXPECT_EQ(circles, 3) << "the intersections at 2, 3 and 6";
    for (const char* text : {"2", "3", "6", "D =", "1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(texts.contains(graf->captionLeadLabel->text())) << "the caption";
    EXPECT_TRUE(texts.contains(graf->panelValueLabel->text())) << "the discriminant's value";
    EXPECT_EQ(errors.messages, QStringList());
}

// The vector picture has the picture's texts but not the window's controls:
// neither the discriminant panel's check box (its glyph, its caption) nor the
// program's name, which the pixel picture keeps.
TEST_F(PictureTest, SvgLeavesOutTheCheckBoxAndTheProgramName)
{
    const QString svg = QString::fromStdString(graf->pictureSvg());
    QXmlStreamReader reader(svg);
    QStringList texts;
    QList<QPointF> starts;  // of boxes and paths
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("text")) {
            texts.append(reader.readElementText());
        } else if (reader.name() == QLatin1String("rect")) {
            starts.append({attributes.value("x").toDouble(), attributes.value("y").toDouble()});
        } else if (reader.name() == QLatin1String("path")) {
            const QStringList words = attributes.value("d").toString().mid(1).split(QLatin1Char(' '));
            starts.append({words.value(0).toDouble(), words.value(1).toDouble()});
        }
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("Diskr.:")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Parabola 1.0")));
    for (const QPointF start : starts)
        EXPECT_FALSE(QRectF(discriminantBoxGeometry).contains(start)) << start.x() << ", " << start.y();
    for (const QLabel* label : {graf->captionLeadLabel, graf->captionTailLabel, graf->panelNameLabel,
                                graf->panelValueLabel, graf->panelRootLabel})
        EXPECT_TRUE(texts.contains(label->text())) << label->objectName().toStdString();

    const QImage picture = graf->picture();
    const QRect box = discriminantBoxGeometry;
    bool tickShows = false;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            tickShows = tickShows || picture.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(tickShows) << "the pixel picture keeps the check box";
}

// A file that cannot be written is reported with its name and the reason,
// and nothing is left behind or changed.
TEST_F(PictureTest, UnwritableTargetIsReportedAndLeavesNothing)
{
    struct Case {
        QString target;
        const char* reason;
    };
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.png")));
    const Case cases[] = {{path("missing/graf.png"), "složka neexistuje"},
                          {path("folder.png"), "je to složka"},
                          {path("graf.bmp"), "jen jako PNG nebo SVG"}};
    for (const Case& example : cases) {
        errors.messages.clear();
        EXPECT_FALSE(graf->savePictureTo(example.target));
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages[0].contains(QDir::toNativeSeparators(example.target)))
            << errors.messages[0].toStdString();
        EXPECT_TRUE(errors.messages[0].contains(QString::fromUtf8(example.reason))) << errors.messages[0].toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("folder.png")});
}

// Runs a command, its standard output as text; fails the test when it fails.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.errorString().toStdString() << " "
                      << process.readAllStandardError().toStdString()
                      << " (tools/setup.sh installs poppler-utils, which has it)";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The box of everything on a page rendered to pixels that is not white.
QRect inkBox(const QImage& page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(line[x]) < 250)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

struct PageCase {
    const char* name;
    QPageLayout::Orientation orientation;
};

class PrintedPage : public PictureTest, public ::testing::WithParamInterface<PageCase> {};

// One A4 page: the picture as wide as the printable area between 10 mm margins,
// in its proportions, from the top; its texts once (the caption says the
// equation), without the check box's caption and the program's name.
TEST_P(PrintedPage, FillsThePrintableWidthInProportion)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("graf.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(GetParam().orientation);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    ASSERT_TRUE(graf->printPictureOn(printer));
    EXPECT_EQ(errors.messages, QStringList());

    // 1 pixel = 1/4 mm.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("101.6"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
         path("graf.pdf"), path("page")});
    const QImage page = QImage(path("page.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    EXPECT_NEAR(page.width(), paper.width() * 4, 2);
    EXPECT_NEAR(page.height(), paper.height() * 4, 2);

    // The axes run across the whole picture, so the ink shows its box.
    const QRect ink = inkBox(page);
    const double printable = (paper.width() - 20) * 4;
    EXPECT_NEAR(ink.left(), 40, 2);
    EXPECT_NEAR(ink.top(), 40, 2);
    EXPECT_NEAR(ink.width(), printable, 3);
    EXPECT_NEAR(ink.height(), printable * 641 / 1002, 3);

    const QString text = run(QStringLiteral("pdftotext"), {path("graf.pdf"), QStringLiteral("-")});
    // pdftotext joins words by their places, and the caption may stand in
    // any corner, beside any axis number: its lead once, whatever the spaces.
    QString squeezed = text;
    squeezed.remove(QLatin1Char(' '));
    EXPECT_EQ(squeezed.count(QStringLiteral("y=x")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("D ="))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Diskr"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Parabola"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(A4, PrintedPage,
                         ::testing::Values(PageCase{"portrait", QPageLayout::Portrait},
                                           PageCase{"landscape", QPageLayout::Landscape}),
                         [](const ::testing::TestParamInfo<PageCase>& page) { return std::string(page.param.name); });

TEST_F(PictureTest, RightClickOnThePictureOffersItsThreeActions)
{
    QStringList offered;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                offered.append(action->text());
            menu->close();
        }
    });
    const QPoint inside(500, 300);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, graf->mapToGlobal(inside));
    QApplication::sendEvent(graf->pictureView, &event);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Kopírovat obrázek"), QStringLiteral("Uložit obrázek…"),
                                    QStringLiteral("Tisk…")}));
}

// Under a Czech locale the save dialog is Czech throughout: its own buttons and
// labels come from Qt's translation, the title and the formats from the program.
TEST_F(PictureTest, SaveDialogSpeaksCzech)
{
    ASSERT_TRUE(installQtTranslation(QLocale(QLocale::Czech, QLocale::CzechRepublic)));
    QStringList texts;
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                texts.append(button->text().remove(QLatin1Char('&')));
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts.append(label->text().remove(QLatin1Char('&')));
            dialog->reject();
        }
    });
    QTest::keyClick(graf, Qt::Key_S, Qt::ControlModifier);
    installQtTranslation(QLocale::c());
    EXPECT_EQ(title, QStringLiteral("Uložit obrázek"));
    for (const char* text : {"Uložit", "Zrušit", "Název souboru:", "Soubory typu:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join(", ").toStdString();
}

// Printing needs Qt's print support, which the program loads with the print
// dialog's module at the first print, not at start-up: the dialog comes up,
// in the program's title, and a cancelled dialog prints nothing.
TEST_F(PictureTest, ThePrintDialogComesFromItsModuleWhenFirstAskedFor)
{
    QProcess loader;
    loader.setProcessEnvironment([] {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
        return environment;
    }());
    loader.start(QStringLiteral(PARABOLA_BINARY), {});
    ASSERT_TRUE(loader.waitForFinished(10000));
    const QString loaded = QString::fromLocal8Bit(loader.readAllStandardOutput());
    ASSERT_TRUE(loaded.contains(QLatin1String("libQt6Widgets"))) << loaded.toStdString();
    EXPECT_FALSE(loaded.contains(QLatin1String("PrintSupport"))) << loaded.toStdString();

    QString failure;
    const PrintThroughDialog print = loadPrintDialog(&failure, QStringLiteral(PARABOLA_PRINT_MODULE_PATH));
    ASSERT_NE(print, nullptr) << failure.toStdString();
    QString title;
    QTimer::singleShot(0, [&] {
        if (QDialog* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            dialog->reject();
        }
    });
    bool printed = false;
    EXPECT_TRUE(print(graf, QStringLiteral("Tisk"), [&printed](QPagedPaintDevice&) { return printed = true; }));
    EXPECT_EQ(title, QStringLiteral("Tisk"));
    EXPECT_FALSE(printed);
}

// A target that exists and is not a regular file, also behind a link, is
// refused before anything is written: saving would put a regular file in the
// place of a device, a pipe or a folder. A link to a regular file is written
// through, the link kept.
TEST(PictureFile, RefusesWhatIsNotARegularFile)
{
    QTemporaryDir folder;
    const auto path = [&](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    // The null device is our own where we may make one (as root): should the
    // refusal ever fail, the system's /dev/null is not what gets replaced.
    QString nullDevice = QStringLiteral("/dev/null");
    if (::mknod(QFile::encodeName(path("null")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        nullDevice = path("null");
    ASSERT_TRUE(QFile::link(nullDevice, path("null.png")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.svg")).constData(), 0644), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.png")));
    const QStringList entries = QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);

    struct Case {
        QString target;
        const char* reason;
    };
    const Case cases[] = {{path("null.png"), "není to obyčejný soubor"},
                          {nullDevice, "není to obyčejný soubor"},
                          {path("pipe.svg"), "není to obyčejný soubor"},
                          {path("folder.png"), "je to složka"}};
    for (const Case& example : cases) {
        SCOPED_TRACE(example.target.toStdString());
        const std::optional<WriteFailure> failure = writeWhole(example.target, QByteArrayLiteral("picture"));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, WriteFailure::Kind::NotRegularFile);
        EXPECT_TRUE(failure->message.contains(QDir::toNativeSeparators(example.target)))
            << failure->message.toStdString();
        EXPECT_TRUE(failure->message.contains(QString::fromUtf8(example.reason))) << failure->message.toStdString();
    }
    const auto kindOf = [](const QString& name) {
        struct stat status {};
        return ::stat(QFile::encodeName(name).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    };
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System), entries);
    EXPECT_EQ(QFileInfo(path("null.png")).symLinkTarget(), nullDevice);
    EXPECT_EQ(kindOf(nullDevice), static_cast<mode_t>(S_IFCHR));
    EXPECT_EQ(kindOf(path("pipe.svg")), static_cast<mode_t>(S_IFIFO));

    QFile old(path("old.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    ASSERT_TRUE(QFile::link(path("old.png"), path("link.png")));
    const std::optional<WriteFailure> written = writeWhole(path("link.png"), QByteArrayLiteral("new"));
    EXPECT_FALSE(written.has_value()) << written->message.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArrayLiteral("new"));
    EXPECT_TRUE(QFileInfo(path("link.png")).isSymLink());
}

TEST(PictureName, FromTheEquation)
{
    EXPECT_EQ(pictureBaseName(QString::fromUtf8("y = x² - 5 x + 6")), QStringLiteral("parabola_x2-5x+6"));
    EXPECT_EQ(pictureBaseName(QString::fromUtf8("y = -0,5 x² + 1E-8")), QStringLiteral("parabola_-0,5x2+1E-8"));
}

}  // namespace
