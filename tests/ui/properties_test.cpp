// «Свойства функции» beside a plotter window, offscreen: opened from the picture's menu and by its
// key, what it shows after a press (the list of properties and the table of values, found by the
// names a screen reader reads), how it follows the later presses of its window, and its size at
// the window's zoom.

#include "app/properties_window.h"
#include "app/surface_widget.h"
#include "app/windows.h"
#include "app/zoom.h"
#include "paint/qt_text.h"
#include "tests/support/ui/controls.h"
#include "tests/support/ui/program.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

namespace zorvel
{
namespace
{

PlotterWindow &shownWindow(WindowId id)
{
    PlotterWindow &window = plotterWindow(id);
    window.open();
    QApplication::setActiveWindow(&window);
    return window;
}

// The window's properties window as the key Ctrl+I opens it, found among the window's children
// by its name.
PropertiesWindow *openedByKey(PlotterWindow &window)
{
    QTest::keyClick(&window, Qt::Key_I, Qt::ControlModifier);
    return window.findChild<PropertiesWindow *>(QStringLiteral("Properties"));
}

// The accessible child of `widget` with this name and role, as a screen reader looks it up.
QAccessibleInterface *accessibleChild(QWidget &widget, const QString &name, QAccessible::Role role)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&widget);
    for (int i = 0; face != nullptr && i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        if (child != nullptr && child->text(QAccessible::Name) == name && child->role() == role) {
            return child;
        }
    }
    return nullptr;
}

QStringList listLines(PropertiesWindow &properties)
{
    QStringList lines;
    for (int i = 0; i < properties.list().count(); ++i) {
        lines << properties.list().item(i)->text();
    }
    return lines;
}

QStringList tableRow(PropertiesWindow &properties, int row)
{
    QStringList cells;
    QTableWidget &table = properties.table();
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem *item = table.item(row, column);
        cells << (item != nullptr ? item->text() : QString());
    }
    return cells;
}

QStringList cells(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

} // namespace

class PropertiesTest final : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { test::startProgram(); }

    void cleanupTestCase() { destroyAllWindows(); }

    void cleanup()
    {
        test::discardPlotterWindows();
        setSessionZoom(1.0);
    }

    // Opened after a press, it shows that press's parabola; the next press updates it in place,
    // and a refusal leaves the words that there is nothing to show.
    void followsThePressesOfItsWindow()
    {
        PlotterWindow &window = shownWindow(WindowId::Kvadrat);
        test::press(window, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")});
        PropertiesWindow *properties = openedByKey(window);
        QVERIFY(properties != nullptr);
        QVERIFY(properties->isVisible());
        QCOMPARE(properties->heading(), QStringLiteral("y = x² − 2x − 3"));
        const QStringList lines = listLines(*properties);
        QVERIFY2(lines.contains(QStringLiteral("Вершина: (1; −4)")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("Нули функции: x = −1, x = 3")));
        QCOMPARE(properties->table().rowCount(), 2);
        QCOMPARE(tableRow(*properties, 0), cells({"−2", "−1", "0", "1", "2", "3", "4"}));
        QCOMPARE(tableRow(*properties, 1), cells({"5", "0", "−3", "−4", "−3", "0", "5"}));

        test::press(window, {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0")});
        QCOMPARE(openedByKey(window), properties); // one window, brought to the front
        QCOMPARE(properties->heading(), QStringLiteral("y = 2x²"));
        QVERIFY(listLines(*properties).contains(QStringLiteral("Вершина: (0; 0)")));
        QVERIFY(!listLines(*properties).contains(QStringLiteral("Вершина: (1; −4)")));
        QCOMPARE(tableRow(*properties, 1), cells({"18", "8", "2", "0", "2", "8", "18"}));

        test::press(window, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")});
        QCOMPARE(properties->heading(), qtText(kNoPropertiesWords));
        QCOMPARE(properties->list().count(), 0);
        QCOMPARE(properties->table().columnCount(), 0);
    }

    // Before any press, and in another window after the first window's press, there is nothing
    // to show: each plotter window has its own.
    void eachWindowHasItsOwn()
    {
        PlotterWindow &quadratic = shownWindow(WindowId::Kvadrat);
        test::press(quadratic, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")});
        PlotterWindow &linear = shownWindow(WindowId::Linia);
        PropertiesWindow *properties = openedByKey(linear);
        QVERIFY(properties != nullptr);
        QCOMPARE(properties->heading(), qtText(kNoPropertiesWords));
        QCOMPARE(quadratic.propertiesWindow(), nullptr);
        QVERIFY(properties->windowTitle().endsWith(linear.windowTitle()));
    }

    // «Свойства функции…» in the picture's menu is offered over an empty picture too, and
    // choosing it opens the window.
    void thePicturesMenuOpensIt()
    {
        PlotterWindow &window = shownWindow(WindowId::Linia);
        auto *action =
            test::surfaceOf(window)->findChild<QAction *>(QStringLiteral("propertiesAction"));
        QVERIFY(action != nullptr);
        QVERIFY(test::surfaceOf(window)->actions().contains(action));
        QVERIFY(action->isVisible());
        QCOMPARE(action->text(), QStringLiteral("Свойства функции…"));
        test::press(window, {QStringLiteral("0,5"), QStringLiteral("3")});
        action->trigger();
        PropertiesWindow *properties = window.propertiesWindow();
        QVERIFY(properties != nullptr);
        QVERIFY(properties->isVisible());
        QCOMPARE(properties->heading(), QStringLiteral("y = 0,5x + 3"));
    }

    // A screen reader finds the properties as a list and the values as a table, by their names.
    void readByAScreenReaderAsAListAndATable()
    {
        PlotterWindow &window = shownWindow(WindowId::Kvadrat);
        test::press(window, {QStringLiteral("1"), QStringLiteral("-2"), QStringLiteral("-3")});
        PropertiesWindow *properties = openedByKey(window);
        QVERIFY(properties != nullptr);
        QAccessibleInterface *list =
            accessibleChild(*properties, QStringLiteral("Свойства"), QAccessible::List);
        QVERIFY(list != nullptr);
        QVERIFY(list->childCount() > 0);
        QAccessibleInterface *table =
            accessibleChild(*properties, QStringLiteral("Таблица значений"), QAccessible::Table);
        QVERIFY(table != nullptr);
        QAccessibleTableInterface *cellsOf = table->tableInterface();
        QVERIFY(cellsOf != nullptr);
        QCOMPARE(cellsOf->rowCount(), 2);
        QCOMPARE(cellsOf->columnCount(), 7);
        QAccessibleInterface *vertexY = cellsOf->cellAt(1, 3);
        QVERIFY(vertexY != nullptr);
        QCOMPARE(vertexY->text(QAccessible::Name), QStringLiteral("−4"));
        // Each row is named by its header, x or y.
        QCOMPARE(cellsOf->rowDescription(0), QStringLiteral("x"));
        QCOMPARE(cellsOf->rowDescription(1), QStringLiteral("y"));
    }

    // The window's zoom keys enlarge it with its plotter window, and at the largest step it still
    // fits the screen's free area.
    void goesWithTheZoomAndFitsTheScreen()
    {
        PlotterWindow &window = shownWindow(WindowId::Kvadrat);
        PropertiesWindow *properties = openedByKey(window);
        QVERIFY(properties != nullptr);
        const qreal points = properties->list().font().pointSizeF();
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(zoomOf(properties), 1.25);
        QCOMPARE(properties->list().font().pointSizeF(), points * 1.25);
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
        }
        QCOMPARE(zoomOf(properties), 3.0);
        QCOMPARE(properties->list().font().pointSizeF(), points * 3.0);
        const QRect free = properties->screen()->availableGeometry();
        QVERIFY(properties->width() < free.width());
        QVERIFY(properties->height() < free.height());

        // Opened at a zoom, it opens at it.
        test::discardPlotterWindows();
        PlotterWindow &again = shownWindow(WindowId::Kvadrat);
        PropertiesWindow *reopened = openedByKey(again);
        QVERIFY(reopened != nullptr);
        QCOMPARE(zoomOf(reopened), 3.0);
    }
};

} // namespace zorvel

QTEST_MAIN(zorvel::PropertiesTest)
#include "properties_test.moc"
