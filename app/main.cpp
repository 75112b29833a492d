// Zorvel: start-up. The main menu is created and shown; everything else starts from a click.

#include "app/begin.h"
#include "app/look.h"
#include "app/windows.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    zorvel::setUpApplicationLook();
    zorvel::begin().show();
    const int status = QApplication::exec();
    zorvel::destroyAllWindows();
    return status;
}
