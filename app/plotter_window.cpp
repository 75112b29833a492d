#include "app/plotter_window.h"

#include "app/look.h"
#include "app/message_box.h"
#include "app/surface_widget.h"
#include "app/system_locale.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace zorvel
{
namespace
{

constexpr double kPlotterFontPoints = 11.25;

QRect pixelRect(const ControlForm &control)
{
    return {pixelsOf(control.leftTwips), pixelsOf(control.topTwips), pixelsOf(control.widthTwips),
            pixelsOf(control.heightTwips)};
}

QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The message box of a press: the picture is brought up to date first, so a message shown over
// a picture is seen over it.
class WindowMessages final : public MessageSink
{
public:
    WindowMessages(QWidget &window, QWidget &surface) : m_window(window), m_surface(surface) {}

    void showMessage(std::string_view text) override
    {
        m_surface.update();
        zorvel::showMessage(&m_window, qtText(text));
    }

private:
    QWidget &m_window;
    QWidget &m_surface;
};

bool anyWindowShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            return true;
        }
    }
    return false;
}

} // namespace

PlotterWindow::PlotterWindow(std::unique_ptr<PlotterRules> rules) : m_rules(std::move(rules))
{
    const PlotterForm &f = form();
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(qtText(f.className));
    setWindowTitle(qtText(f.caption));
    resize(pixelsOf(f.clientWidthTwips), pixelsOf(f.clientHeightTwips));
    setBackColour(*this, kWindowBack);

    const QFont font = comicFont(kPlotterFontPoints);
    for (const ControlForm &control : f.controls) {
        QWidget *widget = nullptr;
        switch (control.kind) {
        case ControlKind::Surface:
            m_surface = new SurfaceWidget(f, this);
            widget = m_surface;
            break;
        case ControlKind::Label: {
            auto *label = new QLabel(qtText(control.caption), this);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setFont(fittedFont(font, label->text(), pixelRect(control).size()));
            setBackColour(*label, kWindowBack);
            widget = label;
            break;
        }
        case ControlKind::Entry: {
            auto *edit = new QLineEdit(this);
            widget = edit;
            break;
        }
        case ControlKind::BuildButton:
        case ControlKind::ReturnButton: {
            auto *button = new QPushButton(qtText(control.caption), this);
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setFont(font);
            setButtonColour(*button, kPlotterButtonBack);
            if (control.kind == ControlKind::BuildButton) {
                const int index = control.build;
                connect(button, &QPushButton::clicked, this, [this, index] { build(index); });
            } else {
                connect(button, &QPushButton::clicked, this, &PlotterWindow::returnToMenu);
            }
            widget = button;
            break;
        }
        }
        widget->setObjectName(qtText(control.name));
        widget->setGeometry(pixelRect(control));
    }

    for (const EntryField &field : f.fields) {
        m_fields.push_back(findChild<QLineEdit *>(qtText(field.textBox)));
    }

    // Only the controls of the focus order take the focus, in that order.
    for (QWidget *child : findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(child) != nullptr) {
            child->setFocusPolicy(Qt::NoFocus);
        }
    }
    QWidget *previous = nullptr;
    for (std::string_view name : f.focusOrder) {
        QWidget *next = findChild<QWidget *>(qtText(name));
        if (previous != nullptr && next != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    }
    m_surface->setFocus();
}

PlotterWindow::~PlotterWindow() = default;

void PlotterWindow::open()
{
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void PlotterWindow::build(int build)
{
    std::vector<std::string> texts;
    for (const QLineEdit *field : m_fields) {
        texts.push_back(field->text().toStdString());
    }
    WindowMessages messages(*this, *m_surface);
    const PressResult result =
        pressAndTell(*m_rules, build, texts, systemLocaleFacts(), m_surface->surface(), messages);
    m_surface->update();
    if (result.unreadField) {
        QLineEdit *field = m_fields[static_cast<std::size_t>(*result.unreadField)];
        field->setFocus();
        field->selectAll();
    }
}

void PlotterWindow::returnToMenu()
{
    hide();
    // With the main menu closed, a hidden last window would leave the program running unseen.
    if (!anyWindowShown()) {
        QApplication::quit();
    }
}

} // namespace zorvel
