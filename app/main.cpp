// Zorvel: start-up. The main menu is created and shown; everything else starts from a click.

#include "app/accessible_roles.h"
#include "app/begin.h"
#include "app/exit_after_first_paint.h"
#include "app/look.h"
#include "app/qt_translation.h"
#include "app/windows.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>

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
    const zorvel::ExitAfterFirstPaint exitAfterFirstPaint(zorvel::begin());
    zorvel::begin().show();
    const int status = QApplication::exec();
    zorvel::destroyAllWindows();
    return status;
}
