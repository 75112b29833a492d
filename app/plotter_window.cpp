#include "app/plotter_window.h"

#include "app/announcer.h"
#include "app/look.h"
#include "app/message_box.h"
#include "app/properties_window.h"
#include "app/surface_widget.h"
#include "app/zoom.h"
#include "locale/system_locale.h"
#include "paint/qt_text.h"
#include "plotters/box_description.h"
#include "plotters/number_hint.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

namespace zorvel
{
namespace
{

constexpr double kPlotterFontPoints = 11.25;
constexpr double kNoteFontPoints = 9.75;

QRect pixelRect(const ControlSpec &control)
{
    return {pixelsOf(control.leftTwips), pixelsOf(control.topTwips), pixelsOf(control.widthTwips),
            pixelsOf(control.heightTwips)};
}

// The strip of the form under the picture, as wide as the picture, where what a command did is
// said for a few seconds.
QRect commandNoteRect(const PlotterForm &form)
{
    const ControlSpec &surface = surfaceControl(form);
    const int topTwips = surface.topTwips + surface.heightTwips;
    return {pixelsOf(surface.leftTwips), pixelsOf(topTwips), pixelsOf(surface.widthTwips),
            pixelsOf(form.clientHeightTwips - topTwips)};
}

// How long a command's note stays under the picture.
constexpr int kCommandNoteMilliseconds = 4000;

// The free part of the form under the controls beside the picture, where the notes on the boxes
// stand: from the picture's right edge to the window's, below the lowest control there, with a
// margin of 120 twips all round.
QRect noteRect(const PlotterForm &form)
{
    constexpr int kMarginTwips = 120;
    const ControlSpec &surface = surfaceControl(form);
    const int leftTwips = surface.leftTwips + surface.widthTwips + kMarginTwips;
    int topTwips = 0;
    for (const ControlSpec &control : form.controls) {
        if (control.kind != ControlKind::Surface) {
            topTwips = std::max(topTwips, control.topTwips + control.heightTwips);
        }
    }
    topTwips += kMarginTwips;
    return {pixelsOf(leftTwips), pixelsOf(topTwips),
            pixelsOf(form.clientWidthTwips - kMarginTwips - leftTwips),
            pixelsOf(form.clientHeightTwips - kMarginTwips - topTwips)};
}

// Told once in the session, after the first press that draws a curve: how the curve is read by
// the keys and heard.
constexpr auto kWalkHint =
    "Точку графика можно вести стрелками влево и вправо, когда фокус на графике; "
    "клавиши Ctrl+L дают услышать график.";

bool &walkHintTold()
{
    static bool told = false;
    return told;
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

PlotterWindow::PlotterWindow(WindowId window) : m_session(window)
{
    const PlotterForm &f = form();
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(qtText(f.className));
    setWindowTitle(qtText(f.title));
    // The title shows the formula in signs, which a screen reader reads letter by letter.
    setAccessibleName(qtText(spokenTitle(f)));
    setBackColour(*this, kWindowBack);

    for (const ControlSpec &control : f.controls) {
        QWidget *widget = nullptr;
        switch (control.kind) {
        case ControlKind::Surface:
            m_surface = new SurfaceWidget(f, this);
            widget = m_surface;
            break;
        case ControlKind::Label: {
            auto *label = new QLabel(laidOutText(qtText(control.text)), this);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
            auto *button = new QPushButton(qtText(control.text), this);
            button->setAutoDefault(false);
            button->setDefault(false);
            setButtonColour(*button, kPlotterButtonBack);
            if (control.kind == ControlKind::BuildButton) {
                const int buttonIndex = control.buttonIndex;
                button->setAccessibleName(qtText(buildButtonName(f, buttonIndex)));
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
        m_controls.emplace_back(widget, &control);
    }

    // The notes on the boxes the last press did not read whole: shown only while there are any.
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("ReadingNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_note->setFocusPolicy(Qt::NoFocus);
    m_note->hide();
    m_announcer = new Announcer(this);
    m_commandNote = new QLabel(this);
    m_commandNote->setObjectName(QStringLiteral("CommandNote"));
    m_commandNote->setTextFormat(Qt::PlainText);
    m_commandNote->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_commandNote->setFocusPolicy(Qt::NoFocus);
    m_commandNote->hide();
    m_commandNoteTimer = new QTimer(this);
    m_commandNoteTimer->setSingleShot(true);
    m_commandNoteTimer->setInterval(kCommandNoteMilliseconds);
    connect(m_commandNoteTimer, &QTimer::timeout, m_commandNote, &QWidget::hide);

    for (const EntryField &field : f.fields) {
        m_fields.push_back(findChild<QLineEdit *>(qtText(field.textBox)));
    }

    // Each entry field is named after its coefficient and is its label's buddy. Empty, it shows
    // an example in the notation its rule reads; its tooltip says how to write a fraction there,
    // and its description says it too, with the labels that state the admitted values.
    const LocaleFacts locale = systemLocaleFacts();
    const NumberHint hint = numberHint(f.rule, locale);
    const QString description = qtText(boxDescription(f, locale));
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        QLineEdit *edit = m_fields[i];
        findChild<QLabel *>(qtText(f.fields[i].label))->setBuddy(edit);
        edit->setAccessibleName(qtText(f.fields[i].coefficient));
        edit->setAccessibleDescription(description);
        edit->setPlaceholderText(qtText(hint.example));
        edit->setToolTip(qtText(hint.advice));
        edit->installEventFilter(this);
        setReadableHint(*edit);
    }
    m_surface->setAccessibleDescription(qtText(m_session.description()));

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
    const QSize pixelsAtOne(pixelsOf(f.clientWidthTwips), pixelsOf(f.clientHeightTwips));
    // At the session's zoom, or the largest step below it at which the window fits its screen.
    setZoom(fittingZoom(*this, pixelsAtOne, sessionZoom()));
    addZoomKeys(
        *this, pixelsAtOne, [this](double zoom) { setZoom(zoom); },
        [this](const QString &words) { showCommandNote(words); });
    connect(m_surface, &SurfaceWidget::propertiesAsked, this, &PlotterWindow::openProperties);
    connect(m_surface, &SurfaceWidget::commandDone, this, &PlotterWindow::showCommandNote);
    connect(m_surface, &SurfaceWidget::pointTold, m_announcer, &Announcer::announce);
    connect(m_surface, &SurfaceWidget::menuOpened, this, [this](const QStringList &commands) {
        m_announcer->announce(QStringLiteral("Меню графика: ") +
                              commands.join(QStringLiteral(", ")) + QLatin1Char('.'));
    });
    m_surface->setFocus();
}

PlotterWindow::~PlotterWindow() = default;

double PlotterWindow::zoom() const
{
    return zoomOf(this);
}

void PlotterWindow::setZoom(double zoom)
{
    markZoom(*this, zoom);
    const PlotterForm &f = form();
    const QFont font = comicFont(kPlotterFontPoints * zoom);
    QFont entryFont = QApplication::font("QLineEdit");
    entryFont.setPointSizeF(entryFont.pointSizeF() * zoom);
    for (const auto &[widget, control] : m_controls) {
        const QRect place = zoomedRect(pixelRect(*control), zoom);
        widget->setGeometry(place);
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            label->setFont(fittedFont(font, label->text(), place.size()));
        } else if (qobject_cast<QPushButton *>(widget) != nullptr) {
            widget->setFont(font);
        } else if (qobject_cast<QLineEdit *>(widget) != nullptr) {
            widget->setFont(entryFont);
        }
    }
    m_surface->setZoom(zoom);
    m_note->setGeometry(zoomedRect(noteRect(f), zoom));
    fitNote();
    m_commandNote->setGeometry(zoomedRect(commandNoteRect(f), zoom));
    m_commandNote->setFont(fittedFont(comicFont(kNoteFontPoints * zoom), m_commandNote->text(),
                                      m_commandNote->size()));
    resize(zoomedPixels(pixelsOf(f.clientWidthTwips), zoom),
           zoomedPixels(pixelsOf(f.clientHeightTwips), zoom));
    if (m_properties != nullptr) {
        m_properties->setZoom(zoom);
    }
}

void PlotterWindow::showCommandNote(const QString &words)
{
    m_commandNote->setText(words);
    m_commandNote->setFont(
        fittedFont(comicFont(kNoteFontPoints * zoom()), words, m_commandNote->size()));
    m_commandNote->show();
    m_commandNoteTimer->start();
    m_announcer->announce(words);
}

void PlotterWindow::openProperties()
{
    if (m_properties == nullptr) {
        m_properties = new PropertiesWindow(*this);
        m_properties->showProperties(m_session.properties());
    }
    showInFront(*m_properties);
}

bool PlotterWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The first time a box takes the focus, Qt tells screen readers of its text cursor before
    // the focus, and they say nothing of the box; its name and description are announced then,
    // once, so that the first Tab into every box is spoken as later visits are.
    if (event->type() == QEvent::FocusIn) {
        const auto box = std::find(m_fields.begin(), m_fields.end(), watched);
        if (box != m_fields.end() && !m_spokenFields.contains(*box)) {
            m_spokenFields.insert(*box);
            m_announcer->announce((*box)->accessibleName() + QStringLiteral(": ") +
                                  (*box)->accessibleDescription());
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool PlotterWindow::event(QEvent *event)
{
    // The desktop's palette changed: the picture goes on in the new palette's colours.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        m_surface->followPalette();
        for (QLineEdit *box : m_fields) {
            setReadableHint(*box);
        }
    }
    return QWidget::event(event);
}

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
    showInFront(*this);
}

void PlotterWindow::press(int buttonIndex)
{
    m_commandNote->hide();
    m_commandNoteTimer->stop();
    std::vector<std::string> texts;
    for (const QLineEdit *field : m_fields) {
        texts.push_back(utf8Text(field->text()));
    }
    const PressReport report =
        m_session.press(buttonIndex, texts, systemLocaleFacts(), m_surface->drawingSurface());
    m_surface->pressed(m_session.showsPicture(), qtText(m_session.caption()));
    m_surface->followPress(report, buttonIndex);
    // The picture is brought up to date first, so that a message shown over it is seen over it.
    m_surface->update();
    m_surface->setAccessibleDescription(qtText(m_session.description()));
    showReadingNotes(m_session.readingNotes());
    if (m_properties != nullptr) {
        m_properties->showProperties(m_session.properties());
    }
    // Spoken wherever the focus is. A message box that follows is spoken as it opens, so its
    // message is not said in the announcement before it too.
    QStringList spoken{qtText(m_session.descriptionWithoutMessage())};
    if (m_surface->walkable() && !walkHintTold()) {
        walkHintTold() = true;
        spoken << QString::fromUtf8(kWalkHint);
    }
    m_announcer->announce(spoken.join(QLatin1Char(' ')));
    if (!report.messageText.empty()) {
        showMessage(this, qtText(report.messageText));
    }
    if (report.unreadField) {
        QLineEdit *field = m_fields[static_cast<std::size_t>(*report.unreadField)];
        field->setFocus();
        field->selectAll();
    }
}

void PlotterWindow::showReadingNotes(const std::vector<std::string> &notes)
{
    QStringList lines;
    for (const std::string &note : notes) {
        lines << qtText(note);
    }
    m_note->setText(lines.join(QLatin1Char('\n')));
    fitNote();
    m_note->setVisible(!m_note->text().isEmpty());
}

void PlotterWindow::fitNote()
{
    m_note->setFont(
        fittedFont(comicFont(kNoteFontPoints * zoom()), m_note->text(), m_note->size()));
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
