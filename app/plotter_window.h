#pragma once

// The common frame of the plotter windows, built from a window's form data: its title,
// client size, every control in place, colours, fonts and focus order. A build button reads the
// entry fields, presses, and shows the picture and the message that the press reports;
// "Вернуться" hides the window with its texts and fields; the close box discards it.
//
// For screen readers every entry field is named after its coefficient, and the surface carries
// the description the press reports: what the picture shows and the message the press ended with.
// Under the controls beside the picture, a note says how each box that the last press did not
// read whole was read, until the next press; and the picture's new sentence is announced to
// screen readers without moving the focus. «Свойства функции…» in the picture's menu (Ctrl+I)
// shows what the last press's curve means in a window of its own that follows the presses.
// Copying, saving, printing and each step of the zoom are said in a line under the picture. The
// first time each box takes the focus, its name and description are announced; so is each place
// of the picture's walking point, and the first press of the session that draws a curve tells
// that it can be walked by the arrows and heard.

#include "plotters/plotter_session.h"

#include <QRect>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace zorvel
{

class Announcer;
class PropertiesWindow;
class SurfaceWidget;

class PlotterWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PlotterWindow(WindowId window);
    ~PlotterWindow() override;

    WindowId windowId() const { return m_session.window(); }

    const PlotterForm &form() const { return m_session.form(); }

    SurfaceWidget &surfaceWidget() { return *m_surface; }

    // Shows the window; one already shown stays as it is and comes to the front.
    void open();

    // One press of the build button with the given buttonIndex: the boxes are read, the press
    // carried out on the surface, its picture and its message shown.
    void press(int buttonIndex);

    // The window at this step of the zoom (zoom.h): its form, texts and picture, the picture
    // drawn again from its record at the new size.
    void setZoom(double zoom);

    double zoom() const;

    // Shows the window of the function's properties, made at the first call and following
    // each press from then on; it opens with the last press's.
    void openProperties();

    // The properties window if it was opened, else null.
    PropertiesWindow *propertiesWindow() const { return m_properties; }

    // A short sentence on what a command did, shown under the picture and announced: gone after
    // a few seconds, or at the next press or command.
    void showCommandNote(const QString &words);

    // Hides the window, keeping its texts, its fields, its place and its size for the next open().
    void returnToMenu();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showReadingNotes(const std::vector<std::string> &notes);
    void fitNote();

    PlotterSession m_session;
    SurfaceWidget *m_surface = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_commandNote = nullptr; // under the picture
    QTimer *m_commandNoteTimer = nullptr;
    Announcer *m_announcer = nullptr;
    PropertiesWindow *m_properties = nullptr; // a child: discarded with the window
    std::vector<QLineEdit *> m_fields;        // in the form's field order
    QSet<const QObject *> m_spokenFields;     // the boxes whose first focus was announced
    // Every control of the form with its place there.
    std::vector<std::pair<QWidget *, const ControlSpec *>> m_controls;
    // Where "Вернуться" found the window (its client area on the screen), until it is shown again.
    std::optional<QRect> m_placeWhenHidden;
};

} // namespace zorvel
