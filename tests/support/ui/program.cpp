/*
 * Sets up the application for the UI tests and walks the plotter windows by id, to delete them, to
 * make table rows or to find their menu buttons. Rows carry the id as an int, so a test casts it
 * back to WindowId.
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
    // Set before the menu is made, because a default QLocale takes this value when it is
    // constructed.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    setUpApplicationLook();
    installAccessibleRoles();
    mainMenu().show();
}

void discardPlotterWindows()
{
    for (WindowId id : kAllWindows) {
        // Deleting a null pointer does nothing, so an id without a window needs no check.
        delete existingPlotterWindow(id);
    }
}

void addWindowRows()
{
    for (WindowId id : kAllWindows) {
        QTest::newRow(std::string(formOf(id).className).c_str()) << static_cast<int>(id);
    }
}

const char *menuButtonOf(WindowId id)
{
    switch (id) {
    case WindowId::Constanta:
        return "Command1";
    case WindowId::Linia:
        return "Command4";
    case WindowId::Stepen:
        return "Command5";
    case WindowId::Kvadrat:
        return "Command6";
    case WindowId::Pokazatel:
        return "Command7";
    case WindowId::Logarifm:
        return "Command8";
    case WindowId::Trigonometr:
        return "Command2";
    }
    return "";
}

std::vector<const ControlSpec *> controlsOf(const PlotterForm &form, ControlKind kind)
{
    std::vector<const ControlSpec *> found;
    for (const ControlSpec &control : form.controls) {
        if (control.kind == kind) {
            // Points into the form's own controls, so the form must outlive the result.
            found.push_back(&control);
        }
    }
    return found;
}

} // namespace zorvel::test
