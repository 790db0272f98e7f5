#include "help.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>

// The guide is a resource of this static library: the linker would drop its
// registration unless something refers to it. (Outside any namespace, as the
// macro requires.)
static void loadGuideResource() { Q_INIT_RESOURCE(help); }

namespace parabola::ui {

HelpWindow::HelpWindow()
{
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
        QFile guide(QStringLiteral(":/navod.md"));
        if (guide.open(QIODevice::ReadOnly | QIODevice::Text))
            setMarkdown(QString::fromUtf8(guide.readAll()));
    }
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
    static const char* const headings[] = {"Hlavní okno", "Okno grafu", "Okno bodů"};
    const QString heading = QString::fromUtf8(headings[static_cast<int>(section)]);
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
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
    if (!visible)
        frame_.measure(*this);
    QTextBrowser::setVisible(visible);
}

void installHelpKey(QWidget& window, std::function<void()> openHelp)
{
    auto* key = new QShortcut(QKeySequence::HelpContents, &window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window, std::move(openHelp));
}

}  // namespace parabola::ui
