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

#include "paint/image_surface.h"
#include "paint/paper.h"
#include "plotters/plotter_form.h"
#include "surface/picture_record.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QPrinter;

namespace zorvel
{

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

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The image made anew at `scale` device pixels a pixel, the record replayed onto it.
    void remakeImage(int scale);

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
    // Whether the page last painted for printing went where it was sent.
    std::optional<bool> m_printed;
};

} // namespace zorvel
