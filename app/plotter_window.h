#pragma once

// The common frame of the seven plotter windows, built from a window's form data: its caption,
// client size, every control in place, colours, fonts and focus order. A build button reads the
// entry fields, runs the window's rules on the surface and shows their message; "Вернуться"
// hides the window with its texts and fields; the close box discards it.
//
// For screen readers every entry field is named after the label beside it, and the surface
// describes after each press what it shows: the function with the values read, the window's x and
// y ranges, or that it is empty, and the message the press ended with.

#include "plotters/plotter_rules.h"
#include "plotters/press.h"

#include <QString>
#include <QWidget>

#include <memory>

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

    // One press of the build button with the given build index.
    void build(int build);

    // Hides the window, keeping its texts and fields.
    void returnToMenu();

private:
    std::unique_ptr<PlotterRules> m_rules;
    SurfaceWidget *m_surface = nullptr;
    std::vector<QLineEdit *> m_fields; // in the form's field order
    // What the picture on the surface shows, in words; a press that does not clear the surface
    // leaves it as it was.
    QString m_shown;
};

} // namespace zorvel
