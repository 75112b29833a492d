/*
 * Tells Qt's accessibility layer which role to give the program's own widgets, by way of one
 * factory function that tests an object's type and wraps it in a matching interface.
 */
#include "app/accessible_roles.h"

#include "app/announcer.h"
#include "app/begin.h"
#include "app/help_window.h"
#include "app/plotter_window.h"
#include "app/surface_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zorvel
{
namespace
{

QAccessibleInterface *accessibleOf(const QString &, QObject *object)
{
    if (auto *surface = qobject_cast<SurfaceWidget *>(object)) {
        // The caller of the factory owns the new interface; Qt keeps and deletes it.
        return new QAccessibleWidget(surface, QAccessible::Graphic);
    }
    if (auto *announcer = qobject_cast<Announcer *>(object)) {
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    }
    if (auto *line = qobject_cast<AnnouncedLine *>(object)) {
        return new QAccessibleWidget(line, QAccessible::StaticText);
    }
    if (qobject_cast<Begin *>(object) != nullptr || qobject_cast<HelpWindow *>(object) != nullptr ||
        qobject_cast<PlotterWindow *>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    }
    // Null leaves the object to Qt's other factories, so ordinary widgets keep their usual roles.
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    // The static's initialiser runs once, however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    (void)installed;
}

} // namespace zorvel
