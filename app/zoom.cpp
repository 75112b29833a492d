/*
 * Turns key presses into zoom steps and scales pixel measures by them. Two values are kept: the
 * session's zoom, a static that starts at the first step, and each window's own, a dynamic
 * property on the top-level window. A key press steps from the window's mark, stores the result as
 * the session's and then hands it to the callback.
 */
#include "app/zoom.h"

#include <QAction>
#include <QKeySequence>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace zorvel
{
namespace
{

constexpr const char *kZoomProperty = "zorvelZoom";

double &theSessionZoom()
{
    static double zoom = kZoomSteps[0];
    return zoom;
}

// The step `direction` steps away from `zoom` (which is one), within the steps.
double stepFrom(double zoom, int direction)
{
    // Exact comparison of doubles works here because every step, such as 1.25 or 1.75, is exact in
    // binary. A zoom that is no step counts as the first.
    const auto *at = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), zoom);
    const auto index = at == std::end(kZoomSteps) ? 0 : at - std::begin(kZoomSteps);
    const auto last = static_cast<std::ptrdiff_t>(std::size(kZoomSteps)) - 1;
    // The index is signed so that 0 - 1 gives -1 and is clamped to 0; at 3.0, 6 + 1 is clamped
    // back to 6.
    return kZoomSteps[std::clamp<std::ptrdiff_t>(index + direction, 0, last)];
}

void addKey(QWidget &window, const QList<QKeySequence> &keys, std::function<void()> act)
{
    auto *action = new QAction(&window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, std::move(act));
    // The shortcut works only once the action is added to a widget; being its parent is not
    // enough.
    window.addAction(action);
}

} // namespace

std::optional<double> zoomStepOf(std::string_view text)
{
    std::string written(text);
    // std::from_chars reads only a point, whatever the locale, so "1,5" becomes "1.5" first.
    std::replace(written.begin(), written.end(), ',', '.');
    double value = 0;
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), value);
    // The whole text must be the number: "2x" stops early and empty text is an error, so both give
    // nothing.
    if (error != std::errc() || end != written.data() + written.size()) {
        return std::nullopt;
    }
    if (std::find(std::begin(kZoomSteps), std::end(kZoomSteps), value) == std::end(kZoomSteps)) {
        return std::nullopt;
    }
    return value;
}

double sessionZoom()
{
    return theSessionZoom();
}

void setSessionZoom(double zoom)
{
    theSessionZoom() = zoom;
}

int zoomedPixels(int pixels, double zoom)
{
    return static_cast<int>(std::lround(pixels * zoom));
}

QRect zoomedRect(const QRect &pixels, double zoom)
{
    const int left = zoomedPixels(pixels.left(), zoom);
    const int top = zoomedPixels(pixels.top(), zoom);
    // The size is the distance between rounded edges. At 1.25, left 2 and width 2 give edges 3 and
    // 5, so width 2; rounding the width alone would give 3 and overlap a neighbour starting at 5.
    return {left, top, zoomedPixels(pixels.left() + pixels.width(), zoom) - left,
            zoomedPixels(pixels.top() + pixels.height(), zoom) - top};
}

void markZoom(QWidget &window, double zoom)
{
    window.setProperty(kZoomProperty, zoom);
}

double zoomOf(const QWidget *widget)
{
    const QVariant zoom =
        widget != nullptr ? widget->window()->property(kZoomProperty) : QVariant();
    return zoom.isValid() ? zoom.toDouble() : kZoomSteps[0];
}

void addZoomKeys(QWidget &window, std::function<void(double)> apply)
{
    // The reference stays valid because the actions are the window's children and die with it.
    const auto current = [&window] { return zoomOf(&window); };
    const auto to = [apply](double zoom) {
        // Nothing here marks the window, so the next press steps on from the new zoom only if
        // `apply` calls markZoom.
        setSessionZoom(zoom);
        apply(zoom);
    };
    // Ctrl+= is Ctrl+«+» without Shift on most keyboards; the keypad's keys count too.
    addKey(window,
           {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal),
            QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)},
           [current, to] { to(stepFrom(current(), 1)); });
    addKey(window,
           {QKeySequence(QKeySequence::ZoomOut),
            QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)},
           [current, to] { to(stepFrom(current(), -1)); });
    addKey(window, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [to] { to(kZoomSteps[0]); });
}

} // namespace zorvel
