// What the application object sets up for every window: Qt's own texts in
// the user's language.
#include "application.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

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

}  // namespace
