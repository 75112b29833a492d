// A whole session of zorvel, for its peak memory: the program starts as zorvel does, then every
// button of the main menu is clicked, so that all seven plotter windows are open, and in each the
// heaviest press is typed and its build button clicked. The process ends once every window has
// been painted with its picture, without tearing anything down (the exit status is 1 if a window
// or a control was missing).

#include "app/begin.h"
#include "app/look.h"
#include "app/windows.h"
#include "bench/heavy_presses.h"
#include "surface/qt_text.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

namespace
{

// Every window shown so far gets its expose and its paint.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    using namespace zorvel;

    QApplication application(argc, argv);
    setUpApplicationLook();
    begin().show();
    settle();

    // A press that ends in a message box is answered as a pupil would, so the session goes on.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
    answer.start(10);

    for (QPushButton *button : begin().findChildren<QPushButton *>()) {
        button->click();
    }
    settle();

    bool complete = true;
    for (WindowId id : kAllWindows) {
        PlotterWindow *window = existingPlotterWindow(id);
        if (window == nullptr || !window->isVisible()) {
            complete = false;
            continue;
        }
        // The first heavy press listed for the window.
        for (const bench::HeavyPress &press : bench::kHeavyPresses) {
            if (press.id != id) {
                continue;
            }
            for (std::size_t i = 0; i < window->form().fields.size(); ++i) {
                auto *field =
                    window->findChild<QLineEdit *>(qtText(window->form().fields[i].textBox));
                if (field == nullptr) {
                    complete = false;
                    continue;
                }
                field->setText(qtText(press.texts[i]));
            }
            auto *build = window->findChild<QPushButton *>(qtText(press.button));
            if (build == nullptr) {
                complete = false;
            } else {
                build->click();
            }
            break;
        }
    }
    settle();
    std::_Exit(complete ? 0 : 1);
}
