#pragma once

// «Свойства функции»: beside a plotter window, what its last press drew means — the function's
// properties as a list and its table of values as a table, both read by a screen reader as such.
// It follows its plotter window: each press that draws a curve shows that curve's properties, any
// other press says there are none to show. It goes with the window's zoom, never larger than the
// screen's free area.

#include "plotters/properties/function_properties.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QListWidget;
class QTableWidget;

namespace zorvel
{

class PropertiesWindow final : public QWidget
{
    Q_OBJECT

public:
    // A window of its own with `owner` as its parent, so that it is discarded with it.
    explicit PropertiesWindow(QWidget &owner);

    // The properties of the last press, or none where it drew no curve.
    void showProperties(const std::optional<FunctionProperties> &properties);

    // Its texts and its size at this step of the zoom.
    void setZoom(double zoom);

    QListWidget &list() { return *m_list; }

    QTableWidget &table() { return *m_table; }

    // The text above the list: the function's notation, or why there is nothing to show.
    QString heading() const;

private:
    QLabel *m_heading = nullptr;
    QListWidget *m_list = nullptr;
    QTableWidget *m_table = nullptr;
};

} // namespace zorvel
