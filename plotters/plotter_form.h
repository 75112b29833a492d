#pragma once

// A plotter window's form as data: title, client size, every control with its rectangle in
// twips, the number rule of its entry fields and its focus order, and the window's words for the
// functions it plots (spoken and in school notation). The shell builds the real window from this
// and nothing else, so the form can be read and tested without a window system.

#include "numbers/locale_facts.h"
#include "plotters/properties/function_properties.h"
#include "surface/plot_surface.h"

#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zorvel
{

enum class ControlKind { Surface, Label, Entry, BuildButton, ReturnButton };

// Numbered system colours of the window system, following the user's scheme.
enum class SystemColour { ActiveTitleText = 9, SelectedText = 14, ButtonText = 18 };

enum class NumberRule { ParseVal, ParseSingle };

struct ControlSpec {
    std::string_view name; // "Command1", "Text2", ...
    ControlKind kind;
    std::string_view text; // what the control shows; empty for the surface and the entry fields
    int leftTwips;
    int topTwips;
    int widthTwips;
    int heightTwips;
    // For a build button: its buttonIndex, the function it plots (0 for the only one; 0, 1, 2
    // for sine, cosine, tangent).
    int buttonIndex = 0;
};

// One entry field and the coefficient it holds, in the order the press reads them.
struct EntryField {
    std::string_view textBox;     // "Text1"
    std::string_view coefficient; // "b", as the label beside the box names it
    std::string_view label;       // "Label1", the label that names the box
};

// The function a build button plots for the values read, in school notation ("y = x² − 2x − 3"):
// `values` holds one value per entry field, in the form's field order. Nothing where the values
// make no function of the window's kind (a = 0 in the quadratic window, which refuses it).
using SchoolNotationFor = std::optional<std::string> (*)(int buttonIndex,
                                                         std::span<const float> values,
                                                         const LocaleFacts &locale);

// What the function a build button plots means for the values read: its properties, key points
// and table of values (function_properties.h), with the key points of a periodic function listed
// in `span`. Nothing where the values make no function of the window's kind.
using PropertiesOf = std::optional<FunctionProperties> (*)(int buttonIndex,
                                                           std::span<const float> values,
                                                           const LocaleFacts &locale, KeySpan span);

// The ordinate of the curve a build button plots, at the abscissa `x`, for the values read: the
// function's value in double precision by the window's own formula, the very expression its curve
// run evaluates, before any rounding to single precision; nothing where that value is not a
// finite number (a logarithm at x <= 0, a fractional power of a negative x, x^n at 0 for n < 0).
// It says nothing of the view: a value far beyond the picture is still a value.
using CurveValueOf = std::optional<double> (*)(int buttonIndex, std::span<const float> values,
                                               double x);

// `y` where it is a finite number, else nothing: the last step of every CurveValueOf.
inline std::optional<double> finiteValue(double y)
{
    return std::isfinite(y) ? std::optional<double>(y) : std::nullopt;
}

struct PlotterForm {
    std::string_view className; // "Constanta"
    std::string_view title;     // in the window's title bar
    int clientWidthTwips;
    int clientHeightTwips;
    SystemColour surfaceBack;
    NumberRule rule;
    std::span<const EntryField> fields;
    std::span<const ControlSpec> controls;
    std::span<const std::string_view> focusOrder; // control names, in tab order
    // The function each build button plots, in words a screen reader reads well, by buttonIndex.
    std::span<const std::string_view> spokenFormulas;
    // The same functions in school notation, as the caption under a printed picture writes them
    // where the values read make no function ("y = ax² + bx + c"), by buttonIndex.
    std::span<const std::string_view> schoolNotations;
    // The same for the values read.
    SchoolNotationFor schoolNotationFor;
    PropertiesOf propertiesOf;
    CurveValueOf curveValueOf;
};

constexpr int pixelsOf(int twips)
{
    return twips / kTwipsPerPixel;
}

// The control of the given name; the form always has its surface and its buttons.
const ControlSpec *findControl(const PlotterForm &form, std::string_view name);

// The buttonIndex of the form's build button `name` ("Command3"), if the form has that button.
std::optional<int> buildButtonIndex(const PlotterForm &form, std::string_view name);

// The surface control of the form.
const ControlSpec &surfaceControl(const PlotterForm &form);

// The window's title as a screen reader says it: its words without the formula typed in signs
// ("y = a*x^2 + b*x + c", which follows two blanks where the title has it), then every function
// the window plots, in words ("График квадратичной функции y = ax в квадрате + bx + c").
std::string spokenTitle(const PlotterForm &form);

// The name a screen reader gives the build button `buttonIndex`: what it does and the function
// it plots, in words ("Строить график y = sin(kx)").
std::string buildButtonName(const PlotterForm &form, int buttonIndex);

// Width and height of the surface's drawing area in pixels (inside its border).
int drawingWidthPixels(const PlotterForm &form);
int drawingHeightPixels(const PlotterForm &form);

} // namespace zorvel
