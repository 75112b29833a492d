// A Qt Gui layer that includes widgets, by each of the names Qt gives a header: the include check
// must refuse the three of them, and take Qt Gui's and Qt Core's own headers.
#include <QCheckBox>
#include <QPainter>
#include <QString>
#include <QtWidgets/QTextBrowser>
#include <qprintdialog.h>
