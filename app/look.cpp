#include "app/look.h"

#include <QApplication>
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
