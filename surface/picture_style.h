#pragma once

// How a picture is drawn, on the screen and on paper alike: as the window shows it, pixel for
// pixel, or for a black-and-white printer (a wide dark curve, black axes, large labels).

namespace zorvel
{

enum class PictureStyle { Window, Print };

} // namespace zorvel
