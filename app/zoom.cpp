/*
 * Turns key presses into a new zoom step and keeps that zoom in two places: one value for the
 * whole session and a dynamic property on each top-level window. A key press reads the window's
 * own mark, picks the neighbouring step, checks the scaled client size against the screen, and
 * then stores the session value before calling the caller's `apply`. Nothing here resizes or marks
 * a window by itself, so `apply` has to do both.
 */
#include "app/zoom.h"

#include <QAction>
#include <QKeySequence>
#include <QLocale>
#include <QScreen>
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

// What a window manager's title bar and border may take, before a window shows its own.
constexpr int kFrameAllowancePixels = 40;

double &theSessionZoom()
{
    static double zoom = kZoomSteps[0];
    return zoom;
}

// The step `direction` steps away from `zoom` (which is one), within the steps.
double stepFrom(double zoom, int direction)
{
    // Exact comparison of doubles works because every step is a binary fraction and zooms are
    // taken from the table itself.
    const auto *at = std::find(std::begin(kZoomSteps), std::end(kZoomSteps), zoom);
    const auto index = at == std::end(kZoomSteps) ? 0 : at - std::begin(kZoomSteps);
    const auto last = static_cast<std::ptrdiff_t>(std::size(kZoomSteps)) - 1;
    // Clamping makes a move past either end return the same step: from 3.0, index 6 + 1 is held at
    // 6. The key handler recognises the end of the range by this equality.
    return kZoomSteps[std::clamp<std::ptrdiff_t>(index + direction, 0, last)];
}

void addKey(QWidget &window, const QList<QKeySequence> &keys, std::function<void()> act)
{
    auto *action = new QAction(&window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // The window is both the action's parent and the connection's context, so `act`, which may
    // hold a reference to the window, is not called after the window is gone.
    QObject::connect(action, &QAction::triggered, &window, std::move(act));
    window.addAction(action);
}

QSize zoomedSize(QSize pixels, double zoom)
{
    return {zoomedPixels(pixels.width(), zoom), zoomedPixels(pixels.height(), zoom)};
}

} // namespace

std::optional<double> zoomStepOf(std::string_view text)
{
    std::string written(text);
    // `from_chars` accepts only a point, whatever the locale, so "1,5" must become "1.5" first.
    std::replace(written.begin(), written.end(), ',', '.');
    double value = 0;
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), value);
    // The whole text must be consumed: "1.5x" stops before its end and is refused, as is empty
    // text.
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
    // The width is the rounded right edge less the rounded left. At 1.5 ×, left 1 and width 1 give
    // edges 2 and 3, so width 1; rounding the width alone would give 2 and overlap a neighbour
    // starting at 3.
    return {left, top, zoomedPixels(pixels.left() + pixels.width(), zoom) - left,
            zoomedPixels(pixels.top() + pixels.height(), zoom) - top};
}

void markZoom(QWidget &window, double zoom)
{
    window.setProperty(kZoomProperty, zoom);
}

double zoomOf(const QWidget *widget)
{
    // The mark is looked up on the top-level window, so a nested control gets the same zoom as its
    // window.
    const QVariant zoom =
        widget != nullptr ? widget->window()->property(kZoomProperty) : QVariant();
    return zoom.isValid() ? zoom.toDouble() : kZoomSteps[0];
}

bool fitsScreen(const QWidget &window, QSize clientPixels)
{
    const QScreen *screen = window.screen();
    if (screen == nullptr) {
        return true;
    }
    // The window's own frame where the window manager has put one round it, else room for one.
    QSize frame(kFrameAllowancePixels, kFrameAllowancePixels);
    if (window.isVisible() && window.frameGeometry().size() != window.size()) {
        frame = window.frameGeometry().size() - window.size();
    }
    const QSize free = screen->availableGeometry().size();
    return clientPixels.width() + frame.width() <= free.width() &&
           clientPixels.height() + frame.height() <= free.height();
}

QSize boundedByScreen(const QWidget &window, QSize wanted)
{
    const QScreen *screen = window.screen();
    if (screen == nullptr) {
        return wanted;
    }
    const QSize frame(kFrameAllowancePixels, kFrameAllowancePixels);
    return wanted.boundedTo(screen->availableGeometry().size() - frame);
}

double fittingZoom(const QWidget &window, QSize pixelsAtOne, double wanted)
{
    // Going from the largest step down makes the first match the answer: with 2.0 wanted, 3.0 and
    // 2.5 are passed over before any screen check.
    for (auto step = std::rbegin(kZoomSteps); step != std::rend(kZoomSteps); ++step) {
        if (*step <= wanted && fitsScreen(window, zoomedSize(pixelsAtOne, *step))) {
            return *step;
        }
    }
    return kZoomSteps[0];
}

void addZoomKeys(QWidget &window, QSize pixelsAtOne, std::function<void(double)> apply,
                 std::function<void(const QString &)> tell)
{
    const auto go = [&window, pixelsAtOne, apply, tell](int direction) {
        const double from = zoomOf(&window);
        const double to = direction == 0 ? kZoomSteps[0] : stepFrom(from, direction);
        if (direction != 0 && to == from) {
            const QString largest = QLocale().toString(std::rbegin(kZoomSteps)[0]);
            tell(direction > 0
                     ? QStringLiteral("Крупнее нельзя: окно уже в %1 раза крупнее.").arg(largest)
                     : QStringLiteral("Мельче нельзя: окно уже в обычном размере."));
            return;
        }
        // Only growth is checked, so a window already too large for its screen can still be made
        // smaller.
        if (to > from && !fitsScreen(window, zoomedSize(pixelsAtOne, to))) {
            tell(QStringLiteral("Крупнее нельзя: окно не поместится на экране."));
            return;
        }
        setSessionZoom(to);
        apply(to);
        tell(QStringLiteral("Размер окна: %1 ×.").arg(QLocale().toString(to)));
    };
    // Ctrl+= is Ctrl+«+» without Shift on most keyboards; the keypad's keys count too.
    addKey(window,
           {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal),
            QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)},
           [go] { go(1); });
    addKey(window,
           {QKeySequence(QKeySequence::ZoomOut),
            QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)},
           [go] { go(-1); });
    addKey(window, {QKeySequence(Qt::CTRL | Qt::Key_0)}, [go] { go(0); });
}

} // namespace zorvel
