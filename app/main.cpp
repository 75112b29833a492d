// Zorvel: start-up. The main menu is created and shown; everything else starts from a click.

#include "app/accessible_roles.h"
#include "app/begin.h"
#include "app/look.h"
#include "app/qt_translation.h"
#include "app/windows.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QLocale>
#include <QMetaObject>

#include <cstdlib>
#include <memory>

namespace
{

// The program's icon in every size rendered at build time, for the windows' title bars; the
// desktop's menu takes the installed one named by the application id.
QIcon windowIcon()
{
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons/hicolor"));
    for (const QString &size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        icon.addFile(
            sizes.filePath(size + QStringLiteral("/apps/") + QStringLiteral(ZORVEL_APP_ID ".png")));
    }
    return icon;
}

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
    // Ties the windows to the desktop entry of the same name, and so to its icon and menu item.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORVEL_APP_ID));
    QApplication::setWindowIcon(windowIcon());
    zorvel::setUpApplicationLook();
    zorvel::installAccessibleRoles();
    // The session's locale: the program sets no other default.
    const std::unique_ptr<QTranslator> qtTexts = zorvel::installQtTranslation(QLocale());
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
