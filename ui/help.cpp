#include "help.h"

#include <QFile>
#include <QShortcut>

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

void HelpWindow::open()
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
