// A whole session of zorvel, for its peak memory: the program starts as zorvel does, then every
// button of the main menu is clicked, so that every plotter window is open, and in each the
// heaviest press is typed and its build button clicked. The process ends once every window has
// been painted with its picture, without tearing anything down (the exit status is 1 if a window
// or a control was missing).
//     zorvel_bench_session --steps   the same, one window at a time, each step's resident and peak
//                                    memory printed as it ends (for the README's account of it)

#include "app/begin.h"
#include "app/look.h"
#include "app/windows.h"
#include "paint/qt_text.h"
#include "plotters/registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace
{

// The process's resident memory now and at its peak, in KiB, from /proc/self/status.
void printMemory(const char *step)
{
    std::ifstream status("/proc/self/status");
    long residentKib = 0;
    long peakKib = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            residentKib = std::atol(line.c_str() + 6);
        } else if (line.starts_with("VmHWM:")) {
            peakKib = std::atol(line.c_str() + 6);
        }
    }
    std::printf("%s\t%ld\t%ld\n", step, residentKib, peakKib);
    std::fflush(stdout);
}

// Every window shown so far gets its expose and its paint.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// Types the window's first heavy press into its boxes and clicks its build button; whether every
// control was there.
bool buildHeaviest(zorvel::PlotterWindow &window, zorvel::WindowId id)
{
    using namespace zorvel;
    const std::span<const HeavyPress> heaviest = unitOf(id).heaviestPresses;
    if (heaviest.empty()) {
        return true;
    }
    const TypedPress &press = heaviest.front().press;
    bool complete = true;
    for (std::size_t i = 0; i < window.form().fields.size(); ++i) {
        auto *field = window.findChild<QLineEdit *>(qtText(window.form().fields[i].textBox));
        if (field == nullptr) {
            complete = false;
            continue;
        }
        field->setText(i < press.texts.size() ? qtText(press.texts[i]) : QString());
    }
    auto *build = window.findChild<QPushButton *>(qtText(press.button));
    if (build == nullptr) {
        return false;
    }
    build->click();
    return complete;
}

} // namespace

int main(int argc, char **argv)
{
    using namespace zorvel;

    const bool steps = argc > 1 && std::strcmp(argv[argc - 1], "--steps") == 0;
    QApplication application(argc, argv);
    if (steps) {
        printMemory("the application");
    }
    setUpApplicationLook();
    mainMenu().show();
    settle();
    if (steps) {
        printMemory("the main menu shown");
    }

    // A press that ends in a message box is answered as a pupil would, so the session goes on.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    answer.start(10);

    bool complete = true;
    if (steps) {
        for (WindowId id : kAllWindows) {
            PlotterWindow &window = plotterWindow(id);
            window.open();
            settle();
            const std::string name(window.form().className);
            printMemory((name + " opened").c_str());
            complete = buildHeaviest(window, id) && complete;
            settle();
            printMemory((name + " built").c_str());
        }
        std::_Exit(complete ? 0 : 1);
    }

    for (QPushButton *button : mainMenu().findChildren<QPushButton *>()) {
        button->click();
    }
    settle();

    for (WindowId id : kAllWindows) {
        PlotterWindow *window = existingPlotterWindow(id);
        if (window == nullptr || !window->isVisible()) {
            complete = false;
            continue;
        }
        complete = buildHeaviest(*window, id) && complete;
    }
    settle();
    std::_Exit(complete ? 0 : 1);
}
