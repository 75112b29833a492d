#pragma once

// A window's controls as a user reaches them, by their names: the picture, the entry fields and
// the build buttons.

#include "app/surface_widget.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace zorvel::test
{

// The window's picture, "Picture1".
SurfaceWidget *surfaceOf(QWidget &window);

// One press as the user makes it: the texts typed into Text1, Text2 …, the button clicked, and
// any message box it shows dismissed.
void press(QWidget &window, const QStringList &texts,
           const QString &button = QStringLiteral("Command1"));

} // namespace zorvel::test
