#include "app/look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QStringList>
#include <QStyleFactory>
#include <QWidget>

namespace zorvel
{

QFont comicFont(double pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

QFont fittedFont(const QFont &font, const QString &text, QSize size)
{
    constexpr double kSmallestPoints = 7.0;
    constexpr double kStepPoints = 0.25;
    QFont fitted = font;
    while (fitted.pointSizeF() > kSmallestPoints) {
        const QRect needed = QFontMetrics(fitted).boundingRect(
            QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        if (needed.width() <= size.width() && needed.height() <= size.height()) {
            break;
        }
        fitted.setPointSizeF(fitted.pointSizeF() - kStepPoints);
    }
    return fitted;
}

void setBackColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void setButtonColour(QWidget &button, const QColor &colour)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, colour);
    button.setPalette(palette);
}

void setUpApplicationLook()
{
    // The native styles of some desktops draw every button in the theme's colour; Fusion draws
    // it in the palette's.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
}

} // namespace zorvel
