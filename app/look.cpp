#include "app/look.h"

#include "app/zoom.h"
#include "paint/image_surface.h"
#include "paint/painter_surface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStringList>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace zorvel
{
namespace
{

// Fusion, with the focus mark on a push button that has the focus, however it got it: Fusion's
// own hint is a faint outline, shown only after a key moved the focus.
class ProgramStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus) != 0) {
            painter->save();
            drawFocusMark(*painter, option->rect, zoomOf(widget));
            painter->restore();
        }
    }
};

} // namespace

QFont comicFont(double pointSize)
{
    // No Latin-only comic face in between: its digits beside another face's Cyrillic.
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Comic Sans MS")} + fallbackFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

namespace
{

// Whether `text`, wrapped at the box's width, shows whole in a box of `size`. A single line may
// hang below the box by the part of its descent that no glyph of it reaches: the label clips
// only blank pixels there.
bool fitsBox(const QFont &font, const QString &text, QSize size)
{
    const QFontMetrics metrics(font);
    const QRect needed = metrics.boundingRect(
        QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    if (needed.width() > size.width()) {
        return false;
    }
    if (needed.height() <= size.height()) {
        return true;
    }
    if (2 * needed.height() > 3 * metrics.lineSpacing()) {
        return false; // more than one line
    }
    return metrics.ascent() + metrics.tightBoundingRect(text).bottom() < size.height();
}

} // namespace

QFont fittedFont(const QFont &font, const QString &text, QSize size)
{
    constexpr double kSmallestPoints = 7.0;
    constexpr double kStepPoints = 0.25;
    QFont fitted = font;
    while (fitted.pointSizeF() > kSmallestPoints && !fitsBox(fitted, text, size)) {
        fitted.setPointSizeF(fitted.pointSizeF() - kStepPoints);
    }
    return fitted;
}

QString laidOutText(const QString &text)
{
    static const QRegularExpression kLineHint(QStringLiteral(" {3,}"));
    QString shown = text;
    return shown.replace(kLineHint, QStringLiteral("\n"));
}

void setBackColour(QWidget &widget, ColourValue colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colourOf(colour));
    palette.setColor(QPalette::WindowText, colourOf(kTextOnFixedBack));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void setButtonColour(QWidget &button, ColourValue colour)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, colourOf(colour));
    palette.setColor(QPalette::ButtonText, colourOf(kTextOnFixedBack));
    button.setPalette(palette);
}

namespace
{

// A colour's relative luminance: each part linearised from sRGB, then weighted.
double luminance(const QColor &colour)
{
    const auto linear = [](double part) {
        return part <= 0.04045 ? part / 12.92 : std::pow((part + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// What a high-contrast reading asks of every text.
constexpr double kHighContrast = 7.0;

QColor systemColourIn(const QPalette &palette, SystemColour colour)
{
    switch (colour) {
    case SystemColour::ActiveTitleText:
        // Qt's palette has no role for the text of active title bars; it is white in the
        // default scheme, as the highlighted text is.
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColour::SelectedText:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case SystemColour::ButtonText:
        return palette.color(QPalette::Active, QPalette::ButtonText);
    }
    return QColor(Qt::white);
}

} // namespace

double contrastRatio(const QColor &first, const QColor &second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor systemColour(SystemColour colour)
{
    return systemColourIn(QApplication::palette(), colour);
}

void setReadableHint(QWidget &box)
{
    constexpr double kReadable = 4.5;
    const QPalette session = QApplication::palette();
    const QColor base = session.color(QPalette::Active, QPalette::Base);
    const QColor text = session.color(QPalette::Active, QPalette::Text);
    // `colour` laid over the base with `alpha` of it.
    const auto over = [&base](const QColor &colour, double alpha) {
        return QColor::fromRgbF(
            static_cast<float>(colour.redF() * alpha + base.redF() * (1 - alpha)),
            static_cast<float>(colour.greenF() * alpha + base.greenF() * (1 - alpha)),
            static_cast<float>(colour.blueF() * alpha + base.blueF() * (1 - alpha)));
    };
    const QColor own = session.color(QPalette::Active, QPalette::PlaceholderText);
    QColor hint = over(own, own.alphaF());
    for (int percent = 50; contrastRatio(hint, base) < kReadable && percent <= 100; percent += 5) {
        hint = over(text, percent / 100.0);
    }
    QPalette palette = box.palette();
    palette.setColor(QPalette::PlaceholderText, hint);
    box.setPalette(palette);
}

PictureColours pictureColours(SystemColour back)
{
    const QPalette palette = QApplication::palette();
    const PictureColours named{systemColourIn(palette, back),
                               systemColourIn(palette, SystemColour::ButtonText)};
    if (contrastRatio(named.back, named.fore) >= kHighContrast) {
        return named;
    }
    const PictureColours document{palette.color(QPalette::Active, QPalette::Base),
                                  palette.color(QPalette::Active, QPalette::Text)};
    if (contrastRatio(document.back, document.fore) >= kHighContrast) {
        return document;
    }
    // A palette that pairs neither well: the default scheme's picture, black on white.
    return {colourOf(defaultSchemeColour(back)),
            colourOf(defaultSchemeColour(SystemColour::ButtonText))};
}

void showInFront(QWidget &window)
{
    if (window.isMinimized()) {
        window.showNormal();
    } else {
        window.show();
    }
    window.raise();
    window.activateWindow();
}

void drawFocusMark(QPainter &painter, const QRect &rect, double zoom)
{
    const int w =
        std::min(zoomedPixels(kFocusMarkPixels, zoom), std::min(rect.width(), rect.height()) / 2);
    const QColor mark = colourOf(kFocusMark);
    painter.fillRect(rect.left(), rect.top(), rect.width(), w, mark);
    painter.fillRect(rect.left(), rect.bottom() - w + 1, rect.width(), w, mark);
    painter.fillRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w, mark);
    painter.fillRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w, mark);
}

void setUpApplicationLook()
{
    // The native styles of some desktops draw every button in the theme's colour; Fusion draws
    // it in the palette's. Without Fusion the proxy stands over the platform's own style.
    QApplication::setStyle(new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

} // namespace zorvel
