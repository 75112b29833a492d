#pragma once

// `Picture1` of a plotter window: a sunken frame around the off-screen image surface. The widget
// only shows the image; the picture lives in the image, so covering, hiding and repaints never
// lose it. Ctrl+C anywhere in the window but an entry field, and "Копировать график" in the
// surface's context menu, put the picture on the clipboard at the image's device resolution.
// With the keyboard focus, its border is drawn as the focus mark.
//
// The same picture is kept as its operations too, so that it can go on paper: "Сохранить
// график…" (Ctrl+S) writes it to a PNG, SVG or PDF file, whole or not at all, and "Печать…"
// (Ctrl+P) prints it after a preview, with its caption line under it. A surface that shows
// nothing offers none of the three, and their keys do nothing. "Справка" (F1) opens the guide at
// the window's section whatever the picture shows, and «Свойства функции…» (Ctrl+I) asks for
// the window of what the picture's function is, whatever the picture shows.
//
// The curve can be read point by point and heard. With the focus, ← and → move a point along the
// curve a pixel column at a time, Shift+← and Shift+→ a unit of x, Home and End to the view's
// edges, Page Up and Page Down to the previous and next key point; the mouse over the picture
// puts it at its column, gone as the mouse leaves unless it was clicked there. The point stands in
// the picture as a small ring with its coordinates beside it, drawn over the image and never into
// it (the picture, its record and everything copied, saved or printed stay the press's), and its
// words are told to the window to announce; Esc hides it. «Озвучить график» (Ctrl+L) plays the
// curve as sound, «Настройка звука…» (Ctrl+Shift+L) sets how, and each step of the point sounds its
// own short tone where the session asks for it. «Отметить точки» (Ctrl+M) marks the vertex, the
// zeros and the point on the y axis after each press, in the image and on paper alike; a new press
// hides the point and stops the sound.

#include "paint/image_surface.h"
#include "paint/paper.h"
#include "plotters/curve_walk.h"
#include "plotters/plotter_form.h"
#include "plotters/press.h"
#include "surface/picture_record.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QPrinter;
class QTimer;

namespace zorvel
{

class SoundPlayer;

class SurfaceWidget final : public QFrame
{
    Q_OBJECT

public:
    SurfaceWidget(const PlotterForm &form, QWidget *parent);
    ~SurfaceWidget() override;

    // The picture at this step of the window's zoom, drawn again from its record; the border and
    // the context menu go with it.
    void setZoom(double zoom);

    // The surface a press draws on: the image on screen and the record of its picture.
    PlotSurface &drawingSurface();

    // After a change of the desktop's palette: the picture drawn again from its record in the
    // new palette's colours (pictureColours()), where they differ.
    void followPalette();

    ImageSurface &surface() { return *m_surface; }

    const ImageSurface &surface() const { return *m_surface; }

    // After a press: whether the picture shows anything and the caption of the picture shown, as
    // the window's session tells them; the menu is brought up to date.
    void pressed(bool showsPicture, const QString &caption);

    bool pictureEmpty() const { return !m_showsPicture; }

    // After a press of `buttonIndex` that `report` tells of: the curve it drew is the one the
    // point walks and the sound plays (one that did not clear the picture leaves them as they
    // were), and its key points are marked where «Отметить точки» is on. The point is hidden
    // and the sound stopped.
    void followPress(const PressReport &report, int buttonIndex);

    // Whether the picture shows a curve to walk and to hear.
    bool walkable() const { return m_walk.has_value(); }

    // The walking point, where it is shown.
    const std::optional<WalkPoint> &walkPoint() const { return m_point; }

    // Takes a step of the point (from the left edge where none is shown yet, from the right one
    // for ←, Shift+← and Page Up) and announces where it stands; a step with nowhere to go says
    // so and leaves the point.
    void walk(WalkStep step);

    // Hides the point and stops the sound; false where there was neither.
    bool hidePoint();

    // «Озвучить график»: the curve's sound on the audio output, or a message where it cannot be
    // played; a picture with no curve says so under the picture.
    void playCurve();

    // Whether «Отметить точки» is on.
    bool marksShown() const;

    // The picture as the surface shows it, border included, on the clipboard as an image.
    void copyPicture();

    // The picture as it goes on paper: drawn again from its record, with its caption.
    PaperPicture paperPicture() const;

    // Asks for a file name and writes the picture there: offered a name made from the caption,
    // in the folder last saved to in the session (else the pictures folder, else the home).
    void savePictureAs();

    // Writes the picture to `path` as PNG, SVG or PDF by the name's suffix (the PDF an A4 page as
    // printed), whole or not at all; a failed write says so in a message box and leaves the
    // previous file as it was.
    bool savePicture(const QString &path);

    // The preview of the page, with «Вписать в страницу» among its tools (as last set in the
    // session), then the print dialog and the page on the printer chosen.
    void printWithPreview();

    // The picture at the top of the printer's page, its caption under it: at its true size, or as
    // large as the page allows when `fitPage`. A printer that writes a PDF file writes it whole or
    // not at all, as a saved picture is written; false, said in a message box, when it could not.
    bool printPicture(QPrinter &printer, bool fitPage = false);

signals:
    // «Свойства функции…» was chosen, from the menu or by its key.
    void propertiesAsked();

    // A command of the menu was carried out: a short sentence that says so («График скопирован
    // в буфер обмена.»), for the window to show under the picture and to announce.
    void commandDone(const QString &words);

    // The context menu popped up, offering these commands: a screen reader is told of a popup
    // menu only as its first item takes the focus, not that a menu opened.
    void menuOpened(const QStringList &commands);

    // The walking point's words, or why it did not move, to be announced without moving the
    // focus.
    void pointTold(const QString &words);

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The image made anew at `scale` device pixels a pixel, the record replayed onto it.
    void remakeImage(int scale);
    // The key points' marks on the image, where they are on and the last press drew a curve.
    void drawMarks(PlotSurface &surface) const;
    void showMarks(bool on);
    // The point shown where it now stands, announced, and its tone played where asked.
    void showPoint(const WalkPoint &point, bool announce, bool tone);
    // The column of the drawing area under a pixel of the widget.
    int columnAt(const QPoint &place) const;
    // The point and its label over the image.
    void paintPoint(QPainter &painter) const;

    SystemColour m_backColour = SystemColour::ActiveTitleText;
    int m_widthPixels = 0; // the drawing area at 1 ×
    int m_heightPixels = 0;
    double m_zoom = 1.0;
    QColor m_back;
    QColor m_fore;
    std::unique_ptr<ImageSurface> m_surface;
    PictureRecord m_record;
    std::unique_ptr<PlotSurface> m_drawing; // hands each operation to both
    QString m_caption;
    bool m_showsPicture = false;
    QAction *m_copy = nullptr;
    QAction *m_save = nullptr;
    QAction *m_print = nullptr;
    QAction *m_marks = nullptr;
    const PlotterForm *m_form = nullptr;
    // The last clearing press's report, for its marks.
    std::optional<PressReport> m_markedPress;
    std::optional<CurveWalk> m_walk;
    std::optional<WalkPoint> m_point;
    bool m_pointHovered = false;    // put where the mouse rests, gone as it leaves
    bool m_clickedOver = false;     // clicked since the mouse came over the picture
    QTimer *m_hoverTimer = nullptr; // announces the hovered point once the mouse rests
    SoundPlayer *m_player = nullptr;
    // Whether the page last painted for printing went where it was sent.
    std::optional<bool> m_printed;
};

} // namespace zorvel
