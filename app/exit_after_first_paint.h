#pragma once

// The desktop program's one hook for runs without a user (the start benchmark, the start test,
// the package test): with ZORVEL_EXIT_AFTER_FIRST_PAINT set in the environment, the process ends
// as soon as the watched window has been painted for the first time, without tearing anything
// down, so that the whole process time is the time to the first picture. Without the variable
// nothing is installed. Qt Core only, so that the benchmarks' floor program shares it without the
// program's widgets.

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QtGlobal>

#include <cstdlib>

namespace zorvel
{

class ExitAfterFirstPaint final : public QObject
{
public:
    // Watches `window` when the variable is set; keep this object for the whole event loop.
    explicit ExitAfterFirstPaint(QObject &window)
    {
        if (qEnvironmentVariableIsSet("ZORVEL_EXIT_AFTER_FIRST_PAINT")) {
            window.installEventFilter(this);
        }
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Queued: the window's children paint, and the picture is flushed, before it runs.
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace zorvel
