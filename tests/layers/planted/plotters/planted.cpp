// A Qt-free layer that includes the Qt half of the drawing: the include check must refuse both.
#include "paint/paper.h"

#include <QString>
