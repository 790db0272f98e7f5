// What the windows tell assistive technology beyond what Qt finds in their
// widgets: labels that are only pieces of a phrase another label speaks
// whole, widgets seen in a role of their own (the picture), and the Czech
// phrases a formula is read as in place of the symbols the labels show.
#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QWidget;

namespace parabola::ui {

// A label that only makes up a phrase with others (a subscript, the raised 2,
// an "="), while another label carries the whole phrase as its name. To
// assistive technology it has no name, no value and is not showing, so that a
// screen reader skips it instead of reading "x", "1", "=" one by one.
void silenceFragment(QWidget& label);

// A widget that assistive technology sees in the given role.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

// The widget's description is what `describe` returns when assistive
// technology reads it: nothing is built while no one listens.
// descriptionChanged tells a listening screen reader to read it again.
void setDescriptionSource(QWidget& widget, std::function<QString()> describe);
void descriptionChanged(QWidget& widget);

// While one lives, a change of a label's text and of its name makes one
// event that a screen reader announces, not one for each: the names that
// changed are announced once each when it ends, and the silenced fragments
// (silenceFragment) announce nothing. Other events pass at once.
class OneAnnouncementPerChange {
public:
    OneAnnouncementPerChange();
    ~OneAnnouncementPerChange();
    OneAnnouncementPerChange(const OneAnnouncementPerChange&) = delete;
    OneAnnouncementPerChange& operator=(const OneAnnouncementPerChange&) = delete;

private:
    bool listening_ = false;
};

}  // namespace parabola::ui
