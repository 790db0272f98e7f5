/*
 * Shapes what assistive technology is told about the widgets, and turns formulas into Czech words
 * that can be read aloud. Marking a widget stores a dynamic property on it; the factory reads that
 * property when Qt asks for an interface and picks a silent one or one with a given role. The
 * spoken-text functions are separate: they only build strings and touch no widget.
 */
#include "accessibility.h"

#include <QAccessibleWidget>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace parabola::ui {

namespace {

constexpr char fragmentProperty[] = "parabolaFragment";
constexpr char roleProperty[] = "parabolaAccessibleRole";

// Reports empty text and an invisible state to assistive technology, while the widget itself stays
// painted as before.
class SilentFragment : public QAccessibleWidget {
public:
    explicit SilentFragment(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
};

QAccessibleInterface* accessibleWidget(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    // Tested before the role, so a widget carrying both marks stays silent.
    if (widget->property(fragmentProperty).toBool())
        return new SilentFragment(widget);
    if (const QVariant role = widget->property(roleProperty); role.isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    // An unmarked widget is declined here, which lets Qt go on to its other factories.
    return nullptr;
}

// Marks a widget for the factory above. Qt keeps the first interface it made
// for an object, and a label that got its text while assistive technology was
// listening has one already: that one goes, the next query asks the factory.
void mark(QWidget& widget, const char* property, const QVariant& value)
{
    // The static initialiser runs once, at the first mark, so the factory is installed before any
    // marked widget needs it.
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleWidget);
        return true;
    }();
    (void)installed;
    widget.setProperty(property, value);
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace

void silenceFragment(QWidget& label) { mark(label, fragmentProperty, true); }

void setAccessibleRole(QWidget& widget, QAccessible::Role role) { mark(widget, roleProperty, static_cast<int>(role)); }

QString spokenFormula(const QString& text)
{
    QString spaced = text;
    // The padding spaces make each symbol's words separate tokens: "x² - 5" becomes "x na druhou
    // minus 5".
    spaced.replace(QChar(0x00B2), QStringLiteral(" na druhou "));
    spaced.replace(QChar(0x221A), QStringLiteral(" odmocnina z "));
    QStringList words;
    for (const QString& token : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("="))
            words << QStringLiteral("rovná se");
        else if (token == QLatin1String("<"))
            words << QStringLiteral("menší než");
        else if (token == QLatin1String("+"))
            words << QStringLiteral("plus");
        else if (token == QLatin1String("-"))
            words << QStringLiteral("minus");
        else if (token.startsWith(QLatin1Char('-')))
            words << QStringLiteral("minus") << token.mid(1);
        else
            words << token;
    }
    return words.join(QLatin1Char(' '));
}

QString spokenValue(const QString& caption, const QString& value)
{
    // A blank value yields an empty string, so the caption is not spoken alone.
    if (value.trimmed().isEmpty())
        return {};
    return caption + QLatin1Char(' ') + spokenFormula(value);
}

}  // namespace parabola::ui
