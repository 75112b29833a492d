#pragma once

// The roles screen readers are given for the program's own widgets: the main menu, every plotter
// window and the guide are windows, named by their titles; the picture of a plotter window is an
// image. Qt would call the first a client area and the picture a frame. What a window announces
// after a press is a notification holding one label.

namespace zorvel
{

// Once, before the first window is asked about; later calls change nothing.
void installAccessibleRoles();

} // namespace zorvel
