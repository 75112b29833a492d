/*
 * Builds and refills a window that shows a curve's properties as a list above a table of its
 * values. The constructor makes the widgets once, then runs showProperties with nothing and
 * setZoom with the owner's zoom, so the window starts empty and at a definite size. From then on
 * the two calls are independent: one replaces texts and cells, the other fonts and window size.
 * Cell sizes depend on both text and font, so each of them refits a filled table.
 */
#include "app/properties_window.h"

#include "app/zoom.h"
#include "paint/qt_text.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zorvel
{
namespace
{

// The window's size at 1 ×: with its frame it fits a 1024 × 600 screen beside a plotter window's
// height.
constexpr int kWidthPixels = 460;
constexpr int kHeightPixels = 480;

} // namespace

// Without Qt::Window a widget with a parent would be laid inside it. The owner's title and spoken
// name are copied here once, so they must be set before this runs.
PropertiesWindow::PropertiesWindow(QWidget &owner) : QWidget(&owner, Qt::Window)
{
    setObjectName(QStringLiteral("Properties"));
    setWindowTitle(QStringLiteral("Свойства функции — ") + owner.windowTitle());
    // The owner's title shows the formula in signs; its spoken name says it in words.
    setAccessibleName(QStringLiteral("Свойства функции: ") + owner.accessibleName());

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("PropertiesHeading"));
    m_heading->setWordWrap(true);
    m_heading->setTextFormat(Qt::PlainText);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("PropertiesList"));
    m_list->setAccessibleName(QStringLiteral("Свойства"));
    m_list->setWordWrap(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *tableHeading = new QLabel(QStringLiteral("Таблица значений"), this);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("ValueTable"));
    m_table->setAccessibleName(QStringLiteral("Таблица значений"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setVisible(false);
    tableHeading->setBuddy(m_table);

    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget, unlike a QDialog, does not react to Escape by itself.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_list, 3);
    layout->addWidget(tableHeading);
    layout->addWidget(m_table, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Needs the heading, list and table made above, since it writes to all three.
    showProperties(std::nullopt);
    setZoom(zoomOf(&owner));
    m_list->setFocus();
}

void PropertiesWindow::showProperties(const std::optional<FunctionProperties> &properties)
{
    m_list->clear();
    // clear() drops items and header labels but keeps the row and column counts, so the empty case
    // below sets both to zero.
    m_table->clear();
    if (!properties) {
        m_heading->setText(qtText(kNoPropertiesWords));
        m_table->setRowCount(0);
        m_table->setColumnCount(0);
        return;
    }
    m_heading->setText(qtText(properties->notation));
    for (const PropertyLine &line : properties->lines) {
        m_list->addItem(qtText(line.name + ": " + line.value));
    }
    m_table->setRowCount(2);
    // The table lies on its side: five points give two rows and five columns, x above y.
    m_table->setColumnCount(static_cast<int>(properties->table.size()));
    // Set after the rows exist: labels for rows not there yet are dropped.
    m_table->setVerticalHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    for (int column = 0; column < m_table->columnCount(); ++column) {
        const TableColumn &cell = properties->table[static_cast<std::size_t>(column)];
        m_table->setItem(0, column, new QTableWidgetItem(qtText(cell.xText)));
        m_table->setItem(1, column, new QTableWidgetItem(qtText(cell.yText)));
    }
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();
}

void PropertiesWindow::setZoom(double zoom)
{
    markZoom(*this, zoom);
    // Each font starts from the application's font for that widget, not from its current one, so
    // steps do not multiply: 10 pt at 1.5 gives 15, and then at 2 gives 20, not 30.
    for (QWidget *widget : findChildren<QWidget *>()) {
        QFont font = QApplication::font(widget);
        font.setPointSizeF(font.pointSizeF() * zoom);
        widget->setFont(font);
    }
    m_table->resizeColumnsToContents();
    m_table->resizeRowsToContents();
    // The list and the table scroll, so the window may stop at the screen's free area.
    resize(boundedByScreen(
        *this, QSize(zoomedPixels(kWidthPixels, zoom), zoomedPixels(kHeightPixels, zoom))));
}

QString PropertiesWindow::heading() const
{
    return m_heading->text();
}

} // namespace zorvel
