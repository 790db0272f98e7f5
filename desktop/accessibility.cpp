#include "accessibility.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace parabola::ui {

namespace {

constexpr char fragmentProperty[] = "parabolaFragment";
constexpr char roleProperty[] = "parabolaAccessibleRole";
constexpr char describedProperty[] = "parabolaDescribed";

// The function that tells a widget's description, a child of the widget.
class DescriptionSource : public QObject {
public:
    DescriptionSource(QWidget& widget, std::function<QString()> describe)
        : QObject(&widget), describe_(std::move(describe))
    {
    }
    QString describe() const { return describe_(); }

private:
    std::function<QString()> describe_;
};

// A widget whose description is asked for each time it is read.
class DescribedWidget : public QAccessibleWidget {
public:
    DescribedWidget(QWidget* widget, QAccessible::Role role, const DescriptionSource& source)
        : QAccessibleWidget(widget, role), source_(source)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Description ? source_.describe() : QAccessibleWidget::text(kind);
    }

private:
    const DescriptionSource& source_;
};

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
    if (widget->property(fragmentProperty).toBool())
        return new SilentFragment(widget);
    const QVariant role = widget->property(roleProperty);
    const auto roleOf = [&role] {
        return role.isValid() ? static_cast<QAccessible::Role>(role.toInt()) : QAccessible::Client;
    };
    if (widget->property(describedProperty).toBool()) {
        if (const auto* source = widget->findChild<DescriptionSource*>(QString(), Qt::FindDirectChildrenOnly))
            return new DescribedWidget(widget, roleOf(), *source);
    }
    if (role.isValid())
        return new QAccessibleWidget(widget, roleOf());
    return nullptr;
}

// Marks a widget for the factory above. Qt keeps the first interface it made
// for an object, and a label that got its text while assistive technology was
// listening has one already: that one goes, the next query asks the factory.
void mark(QWidget& widget, const char* property, const QVariant& value)
{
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

void setDescriptionSource(QWidget& widget, std::function<QString()> describe)
{
    new DescriptionSource(widget, std::move(describe));
    mark(widget, describedProperty, true);
}

void descriptionChanged(QWidget& widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

namespace {

// The events held back by the innermost OneAnnouncementPerChange.
struct HeldNames {
    QAccessible::UpdateHandler previous = nullptr;
    QList<QPointer<QObject>> objects;
};
HeldNames* held = nullptr;

void pass(QAccessibleEvent* event)
{
    // Through whatever handled events before, Qt's own bridge when none.
    QAccessible::UpdateHandler mine = QAccessible::installUpdateHandler(held->previous);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(mine);
}

void holdNames(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (object != nullptr && object->property(fragmentProperty).toBool())
        return;
    if (event->type() != QAccessible::NameChanged || object == nullptr) {
        pass(event);
        return;
    }
    if (!held->objects.contains(object))
        held->objects.append(object);
}

}  // namespace

OneAnnouncementPerChange::OneAnnouncementPerChange()
{
    // Nothing is sent while no one listens; nested scopes leave it to the outer.
    if (!QAccessible::isActive() || held != nullptr)
        return;
    listening_ = true;
    held = new HeldNames;
    held->previous = QAccessible::installUpdateHandler(&holdNames);
}

OneAnnouncementPerChange::~OneAnnouncementPerChange()
{
    if (!listening_)
        return;
    QAccessible::installUpdateHandler(held->previous);
    const QList<QPointer<QObject>> objects = std::move(held->objects);
    delete held;
    held = nullptr;
    for (const QPointer<QObject>& object : objects) {
        if (object) {
            QAccessibleEvent event(object, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

}  // namespace parabola::ui
