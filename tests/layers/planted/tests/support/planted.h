// A Qt-free test helper that reaches into the desktop's test helpers and into Qt: both refused.
#include "tests/support/ui/controls.h"

#include <QWidget>
