#pragma once

// The look shared by the program's windows: colours, fonts and the application-wide style, so
// that buttons are drawn in their own background colour on every desktop and the control with
// the keyboard focus is plainly marked.

#include "plotters/look_colours.h"

#include <QColor>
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

// The text on the forms' fixed back colours (the windows' yellow, the buttons' pink and peach):
// the default scheme's text and button text, whatever the desktop's palette, since a palette's
// own text colour is chosen against its own backgrounds, not these (19:1 and more against them).
inline constexpr ColourValue kTextOnFixedBack = rgbColour(0, 0, 0);

// A colour of the picture taken with the one it stands on, from the same palette.
struct PictureColours {
    QColor back;
    QColor fore;
};

// The contrast of two colours as the accessibility guidelines measure it, from 1 to 21.
double contrastRatio(const QColor &first, const QColor &second);

// The picture's back colour and the colour of its axes and labels in the session's palette: the
// system colours the form names (its back colour, the button text), where they read at 7:1 or
// more, as in the default scheme; else the palette's own pair for a document (its base and text
// colours), so that a dark palette gives a dark picture with light axes, never light on light.
PictureColours pictureColours(SystemColour back);

// The example an empty box shows (its placeholder), in a colour of the session's palette between
// the box's base and its text that reads at 4.5:1 or more on the base: Qt's own, half the text's
// colour, reads at about 4:1. Called again when the palette changes.
void setReadableHint(QWidget &box);

// A system colour in the session's palette, as the form names it.
QColor systemColour(SystemColour colour);

// "Comic Sans MS" where it is installed, else the program's fallback face (fallbackFamilies()).
QFont comicFont(double pointSize);

// The font, as comicFont(pointSize) or smaller, at which `text` wrapped in a box of `size`
// pixels fits it: a fallback face is often wider than the one the forms were laid out for.
QFont fittedFont(const QFont &font, const QString &text, QSize size);

// A label's text as the label shows it. The forms were laid out in a wider face, and a run of
// blanks in a label's text pushed what follows it (a range such as "-38 <= b <= 39") onto a line of
// its own; the run becomes a line break, so that the range is not split in a narrower face.
QString laidOutText(const QString &text);

// Sets the colour a widget fills its background with (Window role, auto-filled), and the text on
// it to kTextOnFixedBack.
void setBackColour(QWidget &widget, ColourValue colour);

// A push button drawn in its own background colour, its caption in kTextOnFixedBack.
void setButtonColour(QWidget &button, ColourValue colour);

// A window shown in front and given the focus: brought back first where it was minimised.
void showInFront(QWidget &window);

// The focus mark along the inside of `rect`, kFocusMarkPixels wide at 1 ×, wider at a zoom.
void drawFocusMark(QPainter &painter, const QRect &rect, double zoom = 1.0);

// Once, before the first window: the style under which the colours above are honoured and
// every push button with the focus carries the focus mark.
void setUpApplicationLook();

} // namespace zorvel
