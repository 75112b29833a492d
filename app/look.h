#pragma once

// The look shared by the program's windows: colours, fonts and the application-wide style, so
// that buttons are drawn in their own background colour on every desktop and the control with
// the keyboard focus is plainly marked.

#include "plotters/look_colours.h"

#include <QFont>
#include <QSize>
#include <QString>

class QPainter;
class QRect;
class QWidget;

namespace zorvel
{

// The colours are the core's (plotters/look_colours.h); the focus mark's width is the desktop's.
inline constexpr int kFocusMarkPixels = 2;

// "Comic Sans MS" where it is installed, else the program's fallback face (fallbackFamilies()).
QFont comicFont(double pointSize);

// The font, as comicFont(pointSize) or smaller, at which `text` wrapped in a box of `size`
// pixels fits it: a fallback face is often wider than the one the forms were laid out for.
QFont fittedFont(const QFont &font, const QString &text, QSize size);

// A label's text as the label shows it. The forms were laid out in a wider face, and a run of
// blanks in a label's text pushed what follows it (a range such as "-38 <= b <= 39") onto a line of
// its own; the run becomes a line break, so that the range is not split in a narrower face.
QString laidOutText(const QString &text);

// Sets the colour a widget fills its background with (Window role, auto-filled).
void setBackColour(QWidget &widget, ColourValue colour);

// A push button drawn in its own background colour.
void setButtonColour(QWidget &button, ColourValue colour);

// A window shown in front and given the focus: brought back first where it was minimised.
void showInFront(QWidget &window);

// The focus mark along the inside of `rect`, kFocusMarkPixels wide at 1 ×, wider at a zoom.
void drawFocusMark(QPainter &painter, const QRect &rect, double zoom = 1.0);

// Once, before the first window: the style under which the colours above are honoured and
// every push button with the focus carries the focus mark.
void setUpApplicationLook();

} // namespace zorvel
