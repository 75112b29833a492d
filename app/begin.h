#pragma once

// The main menu: one button for each plotter window of the registry, each opening it; F1 opens
// the guide, and the zoom's keys enlarge and reduce it as they do a plotter window.

#include <QWidget>

#include <utility>
#include <vector>

class QPushButton;

namespace zorvel
{

class Announcer;
struct MenuButton;

class Begin final : public QWidget
{
    Q_OBJECT

public:
    Begin();

    // The menu at this step of the zoom (zoom.h).
    void setZoom(double zoom);

    double zoom() const;

private:
    Announcer *m_announcer = nullptr;
    std::vector<std::pair<QPushButton *, const MenuButton *>> m_buttons;
};

} // namespace zorvel
