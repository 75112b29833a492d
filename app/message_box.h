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

} // namespace zorvel
