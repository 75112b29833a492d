#include "app/accessible_roles.h"

#include "app/begin.h"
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
        return new QAccessibleWidget(surface, QAccessible::Graphic);
    }
    if (qobject_cast<Begin *>(object) != nullptr ||
        qobject_cast<PlotterWindow *>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    (void)installed;
}

} // namespace zorvel
