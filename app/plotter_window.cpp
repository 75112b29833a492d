#include "app/plotter_window.h"

#include "app/look.h"
#include "app/message_box.h"
#include "app/surface_widget.h"
#include "app/system_locale.h"
#include "plotters/number_hint.h"
#include "plotters/picture_caption.h"
#include "surface/qt_text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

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
            auto *label = new QLabel(laidOutCaption(qtText(control.caption)), this);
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
                const int buttonIndex = control.buttonIndex;
                connect(button, &QPushButton::clicked, this,
                        [this, buttonIndex] { press(buttonIndex); });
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

    // Each entry field is named after its coefficient and is its label's buddy. Empty, it shows
    // an example in the notation its rule reads; its tooltip and its description say how to
    // write a fraction there, and the labels that name no field, which state the admitted
    // values, describe every field as well.
    QStringList notes;
    for (const ControlForm &control : f.controls) {
        const auto namesField = [&](const EntryField &field) {
            return field.label == control.name;
        };
        if (control.kind == ControlKind::Label &&
            std::none_of(f.fields.begin(), f.fields.end(), namesField)) {
            notes << qtText(control.caption).simplified();
        }
    }
    const NumberHint hint = numberHint(f.rule, systemLocaleFacts());
    notes.prepend(qtText(hint.advice));
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        QLineEdit *edit = m_fields[i];
        findChild<QLabel *>(qtText(f.fields[i].label))->setBuddy(edit);
        edit->setAccessibleName(qtText(f.fields[i].coefficient));
        edit->setAccessibleDescription(notes.join(QLatin1Char(' ')));
        edit->setPlaceholderText(qtText(hint.example));
        edit->setToolTip(qtText(hint.advice));
    }
    m_pictureWords = qtText(kEmptyPictureWords);
    m_surface->setAccessibleDescription(m_pictureWords);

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
    // A window shown again with no place of its own set is put wherever the window manager puts
    // new windows. Set on the native window, the place counts as the program's own even where it
    // is the place the window already has, which the widget would skip as no change.
    if (m_placeWhenHidden) {
        if (QWindow *native = windowHandle()) {
            native->setGeometry(*m_placeWhenHidden);
        } else {
            setGeometry(*m_placeWhenHidden);
        }
        m_placeWhenHidden.reset();
    }
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

void PlotterWindow::press(int buttonIndex)
{
    std::vector<std::string> texts;
    for (const QLineEdit *field : m_fields) {
        texts.push_back(utf8Text(field->text()));
    }
    const PressReport report = zorvel::press(*m_rules, buttonIndex, texts, systemLocaleFacts(),
                                             m_surface->drawingSurface());
    m_surface->pressed(report.cleared, qtText(pictureCaption(form(), buttonIndex, texts)));
    // The picture is brought up to date first, so that a message shown over it is seen over it.
    m_surface->update();
    if (report.pictureWords) {
        m_pictureWords = qtText(*report.pictureWords);
    }
    m_surface->setAccessibleDescription(qtText(pressDescription(utf8Text(m_pictureWords), report)));
    if (!report.messageText.empty()) {
        showMessage(this, qtText(report.messageText));
    }
    if (report.unreadField) {
        QLineEdit *field = m_fields[static_cast<std::size_t>(*report.unreadField)];
        field->setFocus();
        field->selectAll();
    }
}

void PlotterWindow::returnToMenu()
{
    // A maximized window is shown maximized again; its place and size are those it goes back to.
    if (isVisible()) {
        m_placeWhenHidden = normalGeometry();
    }
    hide();
    // With the main menu closed, a hidden last window would leave the program running unseen.
    if (!anyWindowShown()) {
        QApplication::quit();
    }
}

} // namespace zorvel
