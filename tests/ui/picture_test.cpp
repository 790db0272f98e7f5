// The graph picture leaving the program from the graph window: the clipboard,
// PNG and SVG files, the printer, and the picture's menu.
#include "application.h"
#include "checkbox.h"
#include "picturefile.h"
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
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

using namespace parabola::ui;

namespace {

// Each test starts with a fresh graph window showing the same parabola and an empty temporary
// folder, which QTemporaryDir deletes together with its contents when the test ends.
class PictureTest : public WindowsTest {
protected:
    // y = x² - 5x + 6 with the curve, the intersections with their values,
    // and the discriminant panel.
    void SetUp() override
    {
        // The base must build the windows first, because openGraph and the check boxes work on
        // them.
        WindowsTest::SetUp();
        openGraph(Group::Coefficients, "1", "-5", "6");
        for (CheckBox* box : {graf->CheckBox5, graf->CheckBox1, graf->CheckBox3, graf->CheckBox9})
            click(box);
        // If the clicks had no effect, the tests would compare pictures without the intersections;
        // the assertion stops the test here instead.
        ASSERT_TRUE(graf->CheckBox3->isChecked());
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
};

// The picture is the image with the caption and the panel over it, pixel for
// pixel what the window shows above its controls.
TEST_F(PictureTest, CopyPutsWhatTheWindowShowsOnTheClipboard)
{
    // The picture has 641 rows, but the comparison covers 640 of them, since the window's own grab
    // is taken for rows 0 to 639. The grab is converted first because QImage equality also needs
    // equal formats.
    const QImage picture = graf->picture();
    ASSERT_EQ(picture.size(), QSize(1002, 641));
    const QImage shown = graf->grab(QRect(0, 0, 1002, 640)).toImage().convertToFormat(picture.format());
    EXPECT_EQ(picture.copy(0, 0, 1002, 640), shown);
    EXPECT_NE(picture, graf->surface().image()) << "the caption and the panel lie over the image";

    // Clearing first makes sure that an image found afterwards came from this key press and not
    // from an earlier test.
    QApplication::clipboard()->clear();
    QTest::keyClick(graf, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(picture.format()), picture);
    EXPECT_EQ(errors.messages, QStringList());
}

// The same shortcut has two meanings: with the focus in the edit field it must reach the field's
// own copy and not the window's picture copy.
TEST_F(PictureTest, CtrlCInTheXFieldCopiesItsText)
{
    arm();
    QTest::keyClicks(graf->LabeledEdit1, QStringLiteral("2,5"));
    // A line edit copies its selection, so without selecting the text Ctrl+C would leave the
    // clipboard empty.
    graf->LabeledEdit1->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(graf->LabeledEdit1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2,5"));
    // The null image shows that the window did not handle the key as well.
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());
}

TEST_F(PictureTest, SavesPngPixelsAndSvgVectors)
{
    ASSERT_TRUE(graf->savePictureTo(path("graf.png")));
    // Both sides are brought to RGB32 because a loaded PNG may come back in another pixel format,
    // which would make equal pixels compare as different.
    EXPECT_EQ(QImage(path("graf.png")).convertToFormat(QImage::Format_RGB32),
              graf->picture().convertToFormat(QImage::Format_RGB32));

    // The capital extension checks that the format is chosen without regard to case.
    ASSERT_TRUE(graf->savePictureTo(path("graf.SVG")));
    QFile file(path("graf.SVG"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    QStringList texts;
    int paths = 0, circles = 0;
    // The SVG is read as XML rather than compared as text, so the test does not depend on the
    // order of attributes or on spacing. A parse error also ends this loop, which is why hasError
    // is asserted before the counts are used.
    while (!reader.atEnd()) {
        reader.readNext();
        // readElementText moves the reader on to the closing tag, so a text element is counted
        // once, and it raises an error if the element has child elements.
        if (reader.isStartElement() && reader.name() == QLatin1String("text"))
            texts.append(reader.readElementText());
        else if (reader.isStartElement() && reader.name() == QLatin1String("path"))
            ++paths;
        else if (reader.isStartElement() && reader.name() == QLatin1String("circle"))
            ++circles;
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // A lower bound is enough here, as the number of path elements depends on how the drawing is
    // split up.
    EXPECT_GE(paths, 1) << "the curve";
    // x² − 5x + 6 is zero at 2 and 3 and crosses the y axis at 6, which makes three marked points.
    EXPECT_EQ(circles, 3) << "the intersections at 2, 3 and 6";
    for (const char* text : {"2", "3", "6", "Diskr.:", "D =", "1", "Parabola 1.0"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(texts.contains(graf->Label3->text())) << "the caption";
    EXPECT_EQ(errors.messages, QStringList());
}

// A file that cannot be written is reported with its name and the reason,
// and nothing is left behind or changed.
TEST_F(PictureTest, UnwritableTargetIsReportedAndLeavesNothing)
{
    struct Case {
        QString target;
        const char* reason;
    };
    // The folder bears a picture's name, so the extension is acceptable and the refusal must come
    // from what the target is.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.png")));
    const Case cases[] = {{path("missing/graf.png"), "složka neexistuje"},
                          {path("folder.png"), "je to složka"},
                          {path("graf.bmp"), "jen jako PNG nebo SVG"}};
    for (const Case& example : cases) {
        // Reports pile up in the recorder, so it is emptied for each case; otherwise the count of
        // one and the index 0 below would refer to the previous case.
        errors.messages.clear();
        EXPECT_FALSE(graf->savePictureTo(example.target));
        ASSERT_EQ(errors.messages.size(), 1);
        EXPECT_TRUE(errors.messages[0].contains(QDir::toNativeSeparators(example.target)))
            << errors.messages[0].toStdString();
        EXPECT_TRUE(errors.messages[0].contains(QString::fromUtf8(example.reason))) << errors.messages[0].toStdString();
    }
    // The folder made above must be the sole entry: neither a partly written file nor the missing
    // parent folder may have been created.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("folder.png")});
}

TEST_F(PictureTest, PrintsOnePdfPageWithTheEquation)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("graf.pdf"));
    ASSERT_TRUE(graf->printPictureOn(printer));
    QFile file(path("graf.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The character after "/Page" is part of the pattern because the page tree's "/Type /Pages"
    // would otherwise be counted too. The three variants cover the possible separators.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    EXPECT_EQ(graf->captionText(), QString::fromUtf8("y = x² - 5 x + 6"));
}

TEST_F(PictureTest, RightClickOnThePictureOffersItsThreeActions)
{
    QStringList offered;
    // The timer has to be set before the event is sent: the menu runs its own event loop inside
    // sendEvent, and the callback fires there, reads the actions and closes the menu. Without it
    // the test would hang on the open menu.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                offered.append(action->text());
            menu->close();
        }
    });
    const QPoint inside(500, 300);
    // The event carries the point in both local and global coordinates, as a real right click
    // would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, graf->mapToGlobal(inside));
    QApplication::sendEvent(graf->Image1, &event);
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
    // As with the menu, the callback runs inside the modal dialog's loop. It must end with reject,
    // or the key press below would never return; rejecting also means that no file is saved.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            title = dialog->windowTitle();
            // The texts are collected with the mnemonic "&" removed, since Qt marks shortcut
            // letters with it and "&Uložit" would not match "Uložit".
            for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                texts.append(button->text().remove(QLatin1Char('&')));
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts.append(label->text().remove(QLatin1Char('&')));
            dialog->reject();
        }
    });
    QTest::keyClick(graf, Qt::Key_S, Qt::ControlModifier);
    // The translation belongs to the whole application, so it is taken back before the
    // expectations and later tests see Qt's own English again.
    installQtTranslation(QLocale::c());
    EXPECT_EQ(title, QStringLiteral("Uložit obrázek"));
    for (const char* text : {"Uložit", "Zrušit", "Název souboru:", "Soubory typu:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " in " << texts.join(", ").toStdString();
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
    // Making a device node needs privileges, so for an ordinary user the call fails and the test
    // goes on with the system's device, which such a user cannot replace.
    if (::mknod(QFile::encodeName(path("null")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        nullDevice = path("null");
    ASSERT_TRUE(QFile::link(nullDevice, path("null.png")));
    // A pipe is a hard case for a writer that merely tries: opening one for writing blocks until
    // somebody reads, so the refusal has to come before the open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.svg")).constData(), 0644), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.png")));
    // QDir::System is needed for the pipe and the device to be listed at all; without it their
    // disappearance would go unnoticed.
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
        // writeWhole returns nothing on success and a failure otherwise, so the presence of a
        // value is asserted before its kind and message are read.
        const std::optional<WriteFailure> failure = writeWhole(example.target, QByteArrayLiteral("picture"));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, WriteFailure::Kind::NotRegularFile);
        EXPECT_TRUE(failure->message.contains(QDir::toNativeSeparators(example.target)))
            << failure->message.toStdString();
        EXPECT_TRUE(failure->message.contains(QString::fromUtf8(example.reason))) << failure->message.toStdString();
    }
    // Gives the file type bits, or 0 when the name does not exist. stat follows links, so it tells
    // about the target and not the link.
    const auto kindOf = [](const QString& name) {
        struct stat status {};
        return ::stat(QFile::encodeName(name).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
    };
    // Equal names alone would not show that a device was swapped for a regular file, hence the
    // checks of the link's target and of the two types as well.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System), entries);
    EXPECT_EQ(QFileInfo(path("null.png")).symLinkTarget(), nullDevice);
    EXPECT_EQ(kindOf(nullDevice), static_cast<mode_t>(S_IFCHR));
    EXPECT_EQ(kindOf(path("pipe.svg")), static_cast<mode_t>(S_IFIFO));

    QFile old(path("old.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    ASSERT_TRUE(QFile::link(path("old.png"), path("link.png")));
    // The write goes through the link: old.png must hold the new bytes while link.png stays a
    // link. Replacing the link itself would leave "old" in the target.
    const std::optional<WriteFailure> written = writeWhole(path("link.png"), QByteArrayLiteral("new"));
    EXPECT_FALSE(written.has_value()) << written->message.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArrayLiteral("new"));
    EXPECT_TRUE(QFileInfo(path("link.png")).isSymLink());
}

TEST(PictureName, FromTheEquation)
{
    // The leading "y =" and the blanks are dropped and "²" becomes a plain 2, while the signs and
    // the decimal comma are kept, so "-0,5 x²" turns into "-0,5x2".
    EXPECT_EQ(pictureBaseName(QString::fromUtf8("y = x² - 5 x + 6")), QStringLiteral("parabola_x2-5x+6"));
    EXPECT_EQ(pictureBaseName(QString::fromUtf8("y = -0,5 x² + 1E-8")), QStringLiteral("parabola_-0,5x2+1E-8"));
}

}  // namespace
