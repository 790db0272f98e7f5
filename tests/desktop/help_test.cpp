// F1 opens the guide from every window of the program.
#include "help.h"
#include "windows_harness.h"

#include <QAccessible>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using namespace parabola::ui;

class HelpTest : public WindowsTest {
protected:
    void expectGuideAfterF1(QWidget* window, const char* section)
    {
        program.help->close();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_F1);
        EXPECT_TRUE(program.help->isVisible()) << window->objectName().toStdString();
        EXPECT_EQ(program.help->windowTitle(), QStringLiteral("Nápověda"));
        // Open at the window's own section: its heading at the top of the view.
        const QTextBlock top = program.help->cursorForPosition(QPoint(4, 4)).block();
        EXPECT_EQ(top.text(), QString::fromUtf8(section));
        EXPECT_GT(top.blockFormat().headingLevel(), 0) << section;
    }
};

TEST_F(HelpTest, F1InEveryWindowShowsTheCzechGuide)
{
    expectGuideAfterF1(form, "Hlavní okno");
    openGraph(Group::Coefficients, "1", "-5", "6");
    expectGuideAfterF1(graf, "Okno grafu");
    click(graf->tableBox);
    ASSERT_TRUE(table->isShowing());
    expectGuideAfterF1(table, "Okno bodů");

    // The guide itself, rendered from its Markdown: its sections and the
    // keys it lists.
    const QString text = program.help->document()->toPlainText();
    for (const char* part : {"Nápověda: Parabola", "Hlavní okno", "Okno grafu", "Okno bodů", "Čísla v programu",
                             "není v R", "Klávesy", "Ctrl+Shift+plus", "Alt+B"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(text.contains(QLatin1String("| ---"))) << "tables are rendered, not shown as source";
    EXPECT_EQ(errors.messages, QStringList());
}

TEST_F(HelpTest, EscapeClosesTheGuide)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_F1);
    ASSERT_TRUE(program.help->isVisible());
    QTest::keyClick(program.help.get(), Qt::Key_Escape);
    EXPECT_FALSE(program.help->isVisible());
}

// A screen reader reads the guide's tables cell by cell, with line breaks
// between them and no characters of the private-use area (Qt's marks for
// where a table and its cells begin and end); positions stay the document's.
TEST_F(HelpTest, TheGuidesTablesReadCleanly)
{
    program.openHelp(GuideSection::GraphWindow);
    QAccessibleInterface* guide = QAccessible::queryAccessibleInterface(program.help.get());
    ASSERT_NE(guide, nullptr);
    QAccessibleTextInterface* text = guide->textInterface();
    ASSERT_NE(text, nullptr);
    const QString raw = program.help->document()->toRawText();
    ASSERT_TRUE(raw.contains(QChar(0xFDD0))) << "the guide has a table";
    ASSERT_EQ(text->characterCount(), raw.size());
    const QString read = text->text(0, text->characterCount());
    for (const QChar character : read)
        EXPECT_FALSE(character.category() == QChar::Other_PrivateUse || character == QChar::ParagraphSeparator)
            << "U+" << QString::number(character.unicode(), 16).toStdString();
    EXPECT_EQ(guide->text(QAccessible::Value), read);
    // A cell of the keys' table, where the document has it.
    const qsizetype keys = raw.indexOf(QStringLiteral("Ctrl+Shift+plus"));
    ASSERT_GE(keys, 0);
    EXPECT_EQ(text->text(static_cast<int>(keys), static_cast<int>(keys) + 15), QStringLiteral("Ctrl+Shift+plus"));
    text->setCursorPosition(static_cast<int>(keys));
    EXPECT_EQ(program.help->textCursor().position(), keys);
}

}  // namespace
