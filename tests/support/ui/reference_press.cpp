#include "tests/support/ui/reference_press.h"

#include "app/look.h"
#include "app/surface_widget.h"
#include "app/system_locale.h"
#include "surface/forwarding_surface.h"

#include <memory>
#include <span>

namespace zorvel::test
{
namespace
{

// Passes every operation on to an image surface and remembers whether the press cleared it.
class ClearWatch final : public ForwardingSurface
{
public:
    using ForwardingSurface::ForwardingSurface;

    void Cls() override
    {
        m_cleared = true;
        ForwardingSurface::Cls();
    }

    void Line(float x1, float y1, float x2, float y2) override
    {
        m_drew = true;
        ForwardingSurface::Line(x1, y1, x2, y2);
    }

    void PSet(float x, float y, ColourValue colour) override
    {
        m_drew = true;
        ForwardingSurface::PSet(x, y, colour);
    }

    void PSetRun(std::span<const CurvePoint> points, ColourValue colour) override
    {
        m_drew = m_drew || !points.empty();
        ForwardingSurface::PSetRun(points, colour);
    }

    bool cleared() const { return m_cleared; }

    bool drew() const { return m_drew; }

private:
    bool m_cleared = false;
    bool m_drew = false;
};

} // namespace

ImageSurface freshSurface(const PlotterForm &form, int scale)
{
    return ImageSurface(drawingWidthPixels(form), drawingHeightPixels(form),
                        systemColour(form.surfaceBack), systemColour(SystemColour::ButtonText),
                        defaultLabelFont(), scale);
}

Reference referencePress(WindowId id, int buttonIndex, const std::vector<std::string> &texts,
                         int scale)
{
    const PlotterForm &form = formOf(id);
    ImageSurface image = freshSurface(form, scale);
    ClearWatch watch(image);
    const std::unique_ptr<PlotterRules> rules = makeRules(id);
    Reference reference;
    reference.result = press(*rules, buttonIndex, texts, systemLocaleFacts(), watch);
    reference.cleared = watch.cleared();
    reference.drew = watch.drew();
    reference.image = image.image();
    return reference;
}

} // namespace zorvel::test
