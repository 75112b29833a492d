#pragma once

// The main menu: seven buttons, each opening one plotter window.

#include <QWidget>

namespace zorvel
{

class Begin final : public QWidget
{
    Q_OBJECT

public:
    Begin();
};

} // namespace zorvel
