// Zorvel: start-up. The main menu is created and shown; everything else starts from a click.
// The command line has -h, --help, --version and --zoom; Qt takes its own options, and any other
// argument is refused with exit status 2, so that a mistyped option is never passed over.

#include "app/accessible_roles.h"
#include "app/begin.h"
#include "app/exit_after_first_paint.h"
#include "app/look.h"
#include "app/message_box.h"
#include "app/qt_translation.h"
#include "app/windows.h"
#include "app/zoom.h"
#include "command_line/tool_words.h"
#include "files/output_file.h"
#include "files/standard_streams.h"
#include "paint/painter_surface.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// The program's icon in the sizes compiled in, those a window manager draws a window with; the
// desktop's menu and the larger sizes take the installed one named by the application id.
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
    R"(Использование: zorvel [--zoom N] [ПАРАМЕТР Qt]...
Зорвель — учебная программа, которая строит графики элементарных функций школьного
курса алгебры: постоянной, линейной, степенной, квадратичной, показательной,
логарифмической и тригонометрических. В главном меню выбирается семейство функций;
в его окне вводятся коэффициенты и нажимается кнопка «Строить»: окно проводит оси
с пронумерованными делениями и строит график или объясняет в сообщении, почему
не может этого сделать.

В контекстном меню графика (правая кнопка мыши или клавиша меню) восемь команд, у каждой
своя клавиша в окне графика: «Копировать график» (Ctrl+C) кладёт график в буфер
обмена, «Сохранить график…» (Ctrl+S) записывает его в файл PNG, SVG или PDF,
выбранный в диалоге, «Печать…» (Ctrl+P) показывает страницу с графиком и подписью
под ним и печатает её. Пустой график не копируется, не сохраняется и не печатается.
«Свойства функции…» (Ctrl+I) открывает рядом окно со свойствами построенной функции
и таблицей её значений; оно следует за каждым нажатием «Строить». «Отметить точки»
(Ctrl+M) отмечает на рисунке вершину, нули и точку на оси y с их координатами после
каждого построения, пока команда включена. «Озвучить график» (Ctrl+L) проигрывает
график звуком: высота тона следует за y, звук идёт из левого уха в правое; без
устройства вывода звука команда говорит об этом в сообщении. «Настройка звука…»
(Ctrl+Shift+L) задаёт, за сколько секунд звучит рисунок, громкость, тон на каждом шаге
точки и стук у каждого целого x. «Справка» (F1)
открывает руководство пользователя в окне программы на разделе того окна, из
которого её вызвали; клавиша F1 действует и в главном меню. Кнопка «О программе» в окне справки показывает версию, лицензию
и где найти версию для браузера. Файлы программа пишет только по команде
«Сохранить график…» и при печати в файл, своих настроек не хранит; её окна
и сообщения на русском языке.

Когда поле графика выбрано, стрелки ← и → ведут по графику точку на столбец пикселей,
Shift+← и Shift+→ на единицу по x, Home и End ставят её на края рисунка, Page Up и
Page Down — на предыдущую и следующую особую точку (вершину, нуль, точку на оси y);
координаты точки видны рядом с ней и говорятся программе экранного чтения, Esc прячет
точку и останавливает звук. Точку показывает и указатель мыши над графиком.

Клавиши Ctrl+«+» и Ctrl+«−» увеличивают и уменьшают окно целиком — поля, надписи,
кнопки, график и его меню — шагами 1,25, 1,5, 1,75, 2, 2,5 и 3 раза, Ctrl+0
возвращает обычный размер; выбранный размер действует до конца работы программы
и для окон, открытых позже. Шаг, на котором окно не поместится на экране,
не делается, а окно открывается в самом крупном размере, который помещается.

  -h, --help        показать эту справку
      --version     показать версию программы
      --zoom N      открывать окна сразу в N раз крупнее (N: 1, 1.25, 1.5, 1.75,
                    2, 2.5 или 3); пункт меню «Зорвель (крупно)» запускает
                    программу с --zoom 2

Прочие параметры принимает Qt, например -platform ИМЯ или -display ДИСПЛЕЙ; с любым
другим параметром программа не запускается и завершается с кодом 2.
Рисунки и листы для уроков без окон рисует команда zorvel-render.

Usage: zorvel [--zoom N] [QT OPTION]...
Zorvel is a teaching program that draws the graphs of the elementary functions of
a school algebra course: constant, linear, power, quadratic, exponential,
logarithmic and trigonometric. Pick a family of functions in the main menu, type
the coefficients into its window and press the build button «Строить»: the window
draws the axes with numbered ticks and plots the graph, or says in a message why it
will not.

The graph's context menu (the right mouse button or the menu key) has eight
commands, each with its key in the plotter window: «Копировать график» (Ctrl+C)
puts the graph on the clipboard, «Сохранить график…» (Ctrl+S) writes it to a PNG,
SVG or PDF file chosen in a dialog, and «Печать…» (Ctrl+P) shows a page with the
graph and a caption under it and prints it. An empty graph is not copied, saved
or printed. «Свойства функции…» (Ctrl+I) opens a window beside it with the
properties of the function drawn and a table of its values, which follows every
press of the build button. «Отметить точки» (Ctrl+M) marks the vertex, the zeros
and the point on the y axis with their coordinates after each press while it is on.
«Озвучить график» (Ctrl+L) plays the graph as sound: the pitch follows y and the
sound moves from the left ear to the right one; with no audio output it says so in a
message. «Настройка звука…» (Ctrl+Shift+L) sets how many seconds the picture lasts,
the volume, a tone at each step of the point and a tick at each whole x. «Справка» (F1) opens the user's guide in a window of
the program at the section of the window it was called from; F1 works in the main
menu too. The «О программе» button there shows the version, the licence and where
the browser edition is found. The program writes a file only when told to save
one or to print to a file, and keeps no settings of its own; its windows and
messages are in Russian.

With the graph selected, ← and → move a point along the curve a pixel column at a
time, Shift+← and Shift+→ a unit of x, Home and End to the picture's edges, Page Up
and Page Down to the previous and next key point (the vertex, a zero, the point on
the y axis); the point's coordinates stand beside it and are told to a screen
reader, and Esc hides it and stops the sound. The mouse over the graph shows the
point too.

Ctrl+«+» and Ctrl+«−» enlarge and reduce a whole window (its boxes, texts,
buttons, graph and menu) in steps of 1.25, 1.5, 1.75, 2, 2.5 and 3 times, and
Ctrl+0 brings back the usual size; the size chosen holds until the program ends,
for windows opened later too. A step at which a window would not fit the screen
is not taken, and a window opens at the largest size that fits.

  -h, --help        show this help
      --version     show the program's version
      --zoom N      open the windows N times larger at once (N: 1, 1.25, 1.5,
                    1.75, 2, 2.5 or 3); the menu item «Зорвель (крупно)» starts
                    the program with --zoom 2

Other options are Qt's, such as -platform NAME or -display DISPLAY; with any other
argument the program does not start and exits with status 2.
The zorvel-render command draws pictures and worksheets without a window.
)";

// The text of `word` in the session's language, Russian or English, as the program says it on
// standard error.
std::string words(zorvel::ToolWord word, std::initializer_list<std::string_view> parts = {})
{
    const zorvel::Language language = zorvel::sessionLanguage(
        std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return zorvel::wordsOf(language, word, parts);
}

// One line on standard error, after the program's name.
void sayOnStandardError(const std::string &text)
{
    const std::string line = "zorvel: " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// An argument that neither the program nor Qt took: said on standard error, exit status 2.
int refuseArgument(std::string_view argument)
{
    sayOnStandardError(words(zorvel::ToolWord::DesktopUnknownOption, {argument}));
    return 2;
}

// --help and --version are answered before any window system is asked for, and a --zoom that
// names no step is refused there; --zoom N (or --zoom=N) sets the session's first zoom and is
// taken out of `arguments`; every other argument is left to Qt.
std::optional<int> answerCommandLine(std::vector<char *> &arguments)
{
    std::vector<char *> left;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (i == 0) {
            left.push_back(arguments[i]);
            continue;
        }
        if (argument == "-h" || argument == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        }
        if (argument == "--version") {
            std::puts("zorvel " ZORVEL_VERSION);
            return 0;
        }
        std::optional<std::string_view> zoom;
        if (argument == "--zoom") {
            zoom = i + 1 < arguments.size() ? std::string_view(arguments[++i]) : "";
        } else if (argument.starts_with("--zoom=")) {
            zoom = argument.substr(std::string_view("--zoom=").size());
        }
        if (!zoom) {
            left.push_back(arguments[i]);
            continue;
        }
        const std::optional<double> step = zorvel::zoomStepOf(*zoom);
        if (!step) {
            sayOnStandardError(words(zorvel::ToolWord::DesktopZoomStep, {*zoom}));
            return 2;
        }
        zorvel::setSessionZoom(*step);
    }
    left.push_back(nullptr);
    arguments = std::move(left);
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    // Before any file is opened: a picture saved later must not take the place of standard error,
    // where Qt writes its warnings.
    if (!zorvel::holdClosedStandardStreams()) {
        return EXIT_FAILURE;
    }
    // A picture being saved when the program is ended leaves no temporary file behind.
    zorvel::removeTemporariesOnInterrupt();
    std::vector<char *> arguments(argv, argv + argc);
    if (const std::optional<int> status = answerCommandLine(arguments)) {
        return *status;
    }
    int left = static_cast<int>(arguments.size()) - 1;
    QApplication application(left, arguments.data());
    // Qt has taken out what it understood; what is left was meant as an option and is none.
    if (left > 1) {
        return refuseArgument(arguments[1]);
    }
    // Ties the windows to the desktop entry of the same name, and so to its icon and menu item.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORVEL_APP_ID));
    QApplication::setWindowIcon(windowIcon());
    zorvel::setUpApplicationLook();
    zorvel::installAccessibleRoles();
    // The session's locale: the program sets no other default.
    const std::unique_ptr<QTranslator> qtTexts = zorvel::installQtTranslation(QLocale());
    const zorvel::ExitAfterFirstPaint exitAfterFirstPaint(zorvel::mainMenu());
    zorvel::mainMenu().show();
    // Without a face for the labels every number of every picture would be an empty box: the
    // pupil is told so over the menu, and standard error says it for whoever started the program,
    // in the session's language.
    if (!zorvel::labelFontHasFace()) {
        sayOnStandardError(words(zorvel::ToolWord::Note) + words(zorvel::ToolWord::NoLabelFont));
        QTimer::singleShot(0, &zorvel::mainMenu(), [] {
            zorvel::showMessage(&zorvel::mainMenu(),
                                QStringLiteral("Не найден шрифт для подписей: числа на графиках "
                                               "будут пустыми квадратами. Установите шрифты "
                                               "(пакет fonts-paratype)."));
        });
    }
    const int status = QApplication::exec();
    zorvel::destroyAllWindows();
    return status;
}
