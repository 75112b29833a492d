/*
 * Sets the program up for UI tests, clears its plotter windows between rows, and turns the window
 * registry into test rows and control lookups. The helpers that cover all windows walk
 * kAllWindows.
 */
#include "tests/support/ui/program.h"

#include "app/accessible_roles.h"
#include "app/begin.h"
#include "app/look.h"
#include "app/windows.h"

#include <QLocale>
#include <QTest>

#include <string>

namespace zorvel::test
{

void startProgram()
{
    // Set first, because a default-constructed QLocale takes the default in force when it is made.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    setUpApplicationLook();
    installAccessibleRoles();
    mainMenu().show();
}

void discardPlotterWindows()
{
    for (WindowId id : kAllWindows) {
        delete existingPlotterWindow(id);
    }
}

void addWindowRows()
{
    // The caller must have added the int column already, as QTest needs it before rows.
    for (WindowId id : kAllWindows) {
        QTest::newRow(std::string(formOf(id).className).c_str()) << static_cast<int>(id);
    }
}

const char *menuButtonOf(WindowId id)
{
    // The unit's control name is a literal: its text ends where the literal does.
    return unitOf(id).menuButton.name.data();
}

std::vector<const ControlSpec *> controlsOf(const PlotterForm &form, ControlKind kind)
{
    std::vector<const ControlSpec *> found;
    for (const ControlSpec &control : form.controls) {
        if (control.kind == kind) {
            found.push_back(&control);
        }
    }
    return found;
}

} // namespace zorvel::test
