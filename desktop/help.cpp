/*
 * Shows the user's guide in a text browser window and gives that window a text interface of its
 * own for screen readers. The constructor registers a factory through which Qt obtains an
 * AccessibleGuide for the window. Opening fills the document if it is still empty, fits a hidden
 * window to the screen, shows it and only then scrolls to a heading. Offsets in the accessible
 * interface are positions in the document's raw text, so its cursor, selection and text calls
 * agree with each other. Hiding records the window frame that the next opening works with.
 */
#include "help.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>

#include <algorithm>

// The guide is a resource of this static library: the linker would drop its
// registration unless something refers to it. (Outside any namespace, as the
// macro requires.)
static void loadGuideResource() { Q_INIT_RESOURCE(help); }

namespace parabola::ui {

namespace {

// The guide as a screen reader reads it: its text as the document holds it,
// position for position, but with the marks where a table, a cell or a
// paragraph begins or ends read as line breaks, not as characters of the
// private-use area that Qt's text edits pass on.
class AccessibleGuide : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleGuide(HelpWindow* guide) : QAccessibleWidget(guide, QAccessible::EditableText) {}

    // The text interface is a second base class that QAccessibleWidget knows nothing of, so a
    // request for it is answered here. The static_cast is needed: that base lies at another
    // address inside the object, and a void pointer cannot be corrected afterwards.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? readable() : QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor cursor = guide()->textCursor();
        *start = index == 0 && cursor.hasSelection() ? cursor.selectionStart() : 0;
        *end = index == 0 && cursor.hasSelection() ? cursor.selectionEnd() : 0;
    }
    int selectionCount() const override { return guide()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    // clearSelection() drops the anchor and leaves the cursor where it is. textCursor() returns a
    // copy, so the change takes effect only when the copy is set back.
    void removeSelection(int) override
    {
        QTextCursor cursor = guide()->textCursor();
        cursor.clearSelection();
        guide()->setTextCursor(cursor);
    }
    // The first setPosition() places anchor and cursor together, the second moves the cursor
    // alone. A start beyond the end therefore selects the same text with the cursor at its front.
    void setSelection(int, int start, int end) override
    {
        QTextCursor cursor = guide()->textCursor();
        cursor.setPosition(clamped(start));
        cursor.setPosition(clamped(end), QTextCursor::KeepAnchor);
        guide()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return guide()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = guide()->textCursor();
        cursor.setPosition(clamped(position));
        guide()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override
    {
        const QString whole = readable();
        // The start is clamped first because it is the lower bound for the end. In a text of 10
        // characters, 4 to 20 gives the last 6, and 7 to 3 gives an empty string.
        start = std::clamp(start, 0, static_cast<int>(whole.size()));
        end = std::clamp(end, start, static_cast<int>(whole.size()));
        return whole.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(guide()->document()->toRawText().size()); }
    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(guide()->document());
        cursor.setPosition(clamped(offset));
        const QRect rect = guide()->cursorRect(cursor);
        return QRect(guide()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return guide()->cursorForPosition(guide()->viewport()->mapFromGlobal(point)).position();
    }
    // Scrolling works by moving the cursor to the start, which also drops a selection; the end is
    // not used.
    void scrollToSubstring(int start, int) override
    {
        setCursorPosition(start);
        guide()->ensureCursorVisible();
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = offset;
        *end = offset;
        return {};
    }

private:
    HelpWindow* guide() const { return static_cast<HelpWindow*>(widget()); }
    int clamped(int position) const { return std::clamp(position, 0, characterCount()); }

    // Each mark is replaced by exactly one character. Dropping one or writing two would shift
    // every later offset against the cursor positions and characterCount().
    QString readable() const
    {
        QString text = guide()->document()->toRawText();
        for (QChar& character : text) {
            switch (character.unicode()) {
            case 0xFDD0:  // a table (or another frame) begins
            case 0xFDD1:  // it ends
            case 0xFDD2:  // the next cell (in a table built by hand)
            case QChar::ParagraphSeparator:
            case QChar::LineSeparator:
                character = u'\n';
                break;
            case QChar::Nbsp:
                character = u' ';
                break;
            default:
                break;
            }
        }
        return text;
    }
};

// A null answer for other objects leaves them to Qt's other factories.
QAccessibleInterface* accessibleGuide(const QString&, QObject* object)
{
    if (auto* guide = qobject_cast<HelpWindow*>(object))
        return new AccessibleGuide(guide);
    return nullptr;
}

}  // namespace

HelpWindow::HelpWindow()
{
    // A function's static is initialised once, so the factory is installed once however many
    // windows are made.
    static const bool accessible = [] {
        QAccessible::installFactory(&accessibleGuide);
        return true;
    }();
    (void)accessible;
    loadGuideResource();
    setObjectName(QStringLiteral("Napoveda"));
    setWindowTitle(QStringLiteral("Nápověda"));
    setAccessibleName(QStringLiteral("Nápověda"));
    setOpenExternalLinks(true);
    resize(720, 640);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void HelpWindow::open(GuideSection section)
{
    // The guide is read and laid out at its first opening, not at start-up.
    if (document()->isEmpty()) {
        // An empty document is the sign that nothing has been read yet. If the resource cannot be
        // opened, the window still appears, and the next opening tries again.
        QFile guide(QStringLiteral(":/navod.md"));
        if (guide.open(QIODevice::ReadOnly | QIODevice::Text))
            setMarkdown(QString::fromUtf8(guide.readAll()));
    }
    // A visible window keeps its size and place. For a hidden one, an area of 1024 by 600 and
    // margins of 8, 31, 8 and 8 (left, top, right, bottom) leave 1008 by 561, so 720 by 640
    // becomes 720 by 561.
    if (!isVisible()) {
        if (const std::optional<QRect> area = screenAreaFor(frame_.frameOf(*this, size()))) {
            resize(size().boundedTo(area->size().shrunkBy(frame_.frame())));
            frame_.moveInto(*this, size(), *area);
        }
    }
    show();
    raise();
    activateWindow();
    scrollTo(section);
}

void HelpWindow::scrollTo(GuideSection section)
{
    // The headings of docs/navod.md.
    static const char* const headings[] = {"Hlavní okno", "Okno grafu", "Okno bodů", "Okno postupu"};
    // The section's number is the index, so the headings must stand in the order of GuideSection:
    // PointsWindow is 2 and finds "Okno bodů". A new section needs its heading at the same place.
    const QString heading = QString::fromUtf8(headings[static_cast<int>(section)]);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // The heading level keeps a paragraph with the same words from matching. Without a match
        // the view stays where it is.
        if (block.text() == heading && block.blockFormat().headingLevel() > 0) {
            // The layout is complete once the window is shown.
            const qreal top = document()->documentLayout()->blockBoundingRect(block).top();
            verticalScrollBar()->setValue(static_cast<int>(top));
            return;
        }
    }
}

void HelpWindow::setVisible(bool visible)
{
    // The frame is measured before the base class takes the window off the screen.
    if (!visible)
        frame_.measure(*this);
    QTextBrowser::setVisible(visible);
}

void installHelpKey(QWidget& window, std::function<void()> openHelp)
{
    // The shortcut belongs to the window and goes with it. A second one for the same key in the
    // same window would make the key ambiguous, and neither would emit activated().
    auto* key = new QShortcut(QKeySequence::HelpContents, &window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window, std::move(openHelp));
}

}  // namespace parabola::ui
