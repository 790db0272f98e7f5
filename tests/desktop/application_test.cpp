// What the application object sets up for every window: Qt's own texts in
// the user's language.
#include "application.h"
#include "pictures.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList contextMenuTexts()
{
    QLineEdit edit(QStringLiteral("abc"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts.append(action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
    }
    return texts;
}

TEST(QtTranslation, EditFieldMenuSpeaksTheLocalesLanguage)
{
    using parabola::ui::installQtTranslation;
    ASSERT_TRUE(installQtTranslation(QLocale(QLocale::Czech, QLocale::CzechRepublic)));
    const QStringList czech = contextMenuTexts();
    for (const char* text : {"Zpět", "Znovu", "Vyjmout", "Kopírovat", "Vložit", "Smazat", "Vybrat vše"})
        EXPECT_TRUE(czech.contains(QString::fromUtf8(text))) << text << " in " << czech.join(", ").toStdString();

    // A locale Qt has no translation for leaves Qt's own English.
    EXPECT_FALSE(installQtTranslation(QLocale::c()));
    EXPECT_TRUE(contextMenuTexts().contains(QStringLiteral("Copy"))) << contextMenuTexts().join(", ").toStdString();
}

// The desktop's icon theme takes the program's icon from the same drawing:
// the vector icon holds its shapes, and every size of the pixel icon shows
// the curve and the roots.
TEST(ProgramIcon, VectorsAndEverySizeShowTheDrawing)
{
    QXmlStreamReader svg(QByteArray::fromStdString(parabola::ui::programIconSvg()));
    QStringList elements;
    while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement)
            elements.append(svg.name().toString());
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(elements, (QStringList{"svg", "rect", "line", "line", "polyline", "circle", "circle", "rect"}));

    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage icon = parabola::ui::programIconImage(size);
        EXPECT_EQ(icon.size(), QSize(size, size));
        int blue = 0, red = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor colour = icon.pixelColor(x, y);
                blue += colour.blue() > 200 && colour.red() < 80 ? 1 : 0;
                red += colour.red() > 200 && colour.blue() < 80 && colour.green() < 80 ? 1 : 0;
            }
        }
        EXPECT_GT(blue, size) << size;
        EXPECT_GT(red, 0) << size;
    }
}

}  // namespace
