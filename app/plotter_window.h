#pragma once

// The common frame of the seven plotter windows, built from a window's form data: its caption,
// client size, every control in place, colours, fonts and focus order. A build button reads the
// entry fields, presses, and shows the picture and the message that the press reports;
// "Вернуться" hides the window with its texts and fields; the close box discards it.
//
// For screen readers every entry field is named after its coefficient, and the surface carries
// the description the press reports: what the picture shows and the message the press ended with.

#include "plotters/plotter_rules.h"
#include "plotters/press.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;
class QPushButton;

namespace zorvel
{

class SurfaceWidget;

class PlotterWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PlotterWindow(std::unique_ptr<PlotterRules> rules);
    ~PlotterWindow() override;

    const PlotterForm &form() const { return m_rules->form(); }

    SurfaceWidget &surfaceWidget() { return *m_surface; }

    // Shows the window; one already shown stays as it is and comes to the front.
    void open();

    // One press of the build button with the given buttonIndex: the boxes are read, the press
    // carried out on the surface, its picture and its message shown.
    void press(int buttonIndex);

    // Hides the window, keeping its texts, its fields, its place and its size for the next open().
    void returnToMenu();

private:
    std::unique_ptr<PlotterRules> m_rules;
    SurfaceWidget *m_surface = nullptr;
    std::vector<QLineEdit *> m_fields; // in the form's field order
    // What the picture on the surface shows, in words, as the last press that cleared it told.
    QString m_pictureWords;
    // Where "Вернуться" found the window (its client area on the screen), until it is shown again.
    std::optional<QRect> m_placeWhenHidden;
};

} // namespace zorvel
