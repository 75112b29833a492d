#pragma once

// The program's message box: the text, one OK button, no icon, the program's title. Modal: it
// returns once the user has dismissed it.

#include <QString>

class QWidget;

namespace zorvel
{

// The program's title, in the main menu's title bar and in every message box.
QString programTitle();

void showMessage(QWidget *parent, const QString &text);

// A question in the same kind of box, with «Да» and «Нет» («Нет» the default, as Esc and the
// close box answer): true when the user answered «Да».
bool askYesOrNo(QWidget *parent, const QString &text);

} // namespace zorvel
