#pragma once

// `Picture1` of a plotter window: a sunken frame around the off-screen image surface. The widget
// only shows the image; the picture lives in the image, so covering, hiding and repaints never
// lose it. Ctrl+C anywhere in the window but an entry field, and "Копировать график" in the
// surface's context menu, put the picture on the clipboard at the image's device resolution.
// With the keyboard focus, its border is drawn as the focus mark.

#include "plotters/plotter_form.h"
#include "surface/image_surface.h"

#include <QFrame>

#include <memory>

namespace zorvel
{

class SurfaceWidget final : public QFrame
{
    Q_OBJECT

public:
    SurfaceWidget(const PlotterForm &form, QWidget *parent);

    ImageSurface &surface() { return *m_surface; }

    const ImageSurface &surface() const { return *m_surface; }

    // The picture as the surface shows it, border included, on the clipboard as an image.
    void copyPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    std::unique_ptr<ImageSurface> m_surface;
};

// A system colour in the user's colour scheme.
QColor systemColour(SystemColour colour);

} // namespace zorvel
