// Zorvel: start-up. The main menu is created and shown; everything else starts from a click.

#include "app/begin.h"
#include "app/look.h"
#include "app/windows.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>

#include <cstdlib>
#include <memory>

namespace
{

// For measuring the start: with ZORVEL_EXIT_AFTER_FIRST_PAINT set in the environment, the process
// ends as soon as the main menu has been painted for the first time, without tearing anything
// down, so that the whole process time is the time to the first picture. Without the variable
// nothing is installed.
class ExitAfterFirstPaint final : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Queued: the menu's children paint, and the picture is flushed, before it runs.
            QMetaObject::invokeMethod(
                this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    zorvel::setUpApplicationLook();
    std::unique_ptr<ExitAfterFirstPaint> exitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("ZORVEL_EXIT_AFTER_FIRST_PAINT")) {
        exitAfterFirstPaint = std::make_unique<ExitAfterFirstPaint>();
        zorvel::begin().installEventFilter(exitAfterFirstPaint.get());
    }
    zorvel::begin().show();
    const int status = QApplication::exec();
    zorvel::destroyAllWindows();
    return status;
}
