// Zorvel: start-up. The main menu is created and shown; everything else starts from a click.
// The command line has --help and --version; Qt takes the rest.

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

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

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

// What `zorvel --help` prints (in Russian, then in English); the manual pages are made from it.
constexpr std::string_view kUsage =
    R"(Использование: zorvel [ПАРАМЕТР Qt]...
Зорвель — учебная программа, которая строит графики элементарных функций школьного
курса алгебры: постоянной, линейной, степенной, квадратичной, показательной,
логарифмической и тригонометрических. В главном меню выбирается семейство функций;
в его окне вводятся коэффициенты и нажимается кнопка «Строить»: окно проводит оси
с пронумерованными делениями и строит график или объясняет в сообщении, почему
не может этого сделать. Ctrl+C копирует график в буфер обмена. Программа не читает
и не пишет ни файлов, ни настроек; её окна и сообщения на русском языке.

  -h, --help        показать эту справку
      --version     показать версию программы

Прочие параметры принимает Qt, например -platform ИМЯ или -display ДИСПЛЕЙ.
Рисунки для рабочих листов рисует команда zorvel-render.

Usage: zorvel [QT OPTION]...
Zorvel is a teaching program that draws the graphs of the elementary functions of
a school algebra course: constant, linear, power, quadratic, exponential,
logarithmic and trigonometric. Pick a family of functions in the main menu, type
the coefficients into its window and press the build button «Строить»: the window
draws the axes with numbered ticks and plots the graph, or says in a message why it
will not. Ctrl+C copies the graph to the clipboard. The program reads and writes no
file and no setting; its windows and messages are in Russian.

  -h, --help        show this help
      --version     show the program's version

Other options are Qt's, such as -platform NAME or -display DISPLAY.
The zorvel-render command draws pictures for worksheets.
)";

// --help and --version are answered before any window system is asked for; every other
// argument is left to Qt.
std::optional<int> answerCommandLine(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        }
        if (argument == "--version") {
            std::puts("zorvel " ZORVEL_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> status = answerCommandLine(argc, argv)) {
        return *status;
    }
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
