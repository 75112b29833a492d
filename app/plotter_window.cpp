#include "app/plotter_window.h"

#include "app/look.h"
#include "app/message_box.h"
#include "app/surface_widget.h"
#include "app/system_locale.h"
#include "numbers/number_rules.h"
#include "surface/label_text.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>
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

// Hands a press's operations on to the window's surface and notes what the press did to the
// picture: whether it cleared it, the last coordinate window and whether it drew, and how many
// curve points it set after the clearing.
class PressWatch final : public PlotSurface
{
public:
    explicit PressWatch(PlotSurface &surface) : m_surface(surface) {}

    void Cls() override
    {
        m_surface.Cls();
        m_cleared = true;
        m_drew = false;
        m_points = 0;
    }

    void Scale(float x1, float y1, float x2, float y2) override
    {
        m_surface.Scale(x1, y1, x2, y2);
        m_window = {x1, y1, x2, y2};
    }

    void Line(float x1, float y1, float x2, float y2) override
    {
        m_surface.Line(x1, y1, x2, y2);
        m_drew = true;
    }

    void PSet(float x, float y, ColourValue colour) override
    {
        m_surface.PSet(x, y, colour);
        m_drew = true;
        ++m_points;
    }

    void Print(std::string_view text) override
    {
        m_surface.Print(text);
        m_drew = true;
    }

    struct Window {
        float x1, y1, x2, y2;
    };

    bool cleared() const { return m_cleared; }

    bool drew() const { return m_drew; }

    long points() const { return m_points; }

    const std::optional<Window> &window() const { return m_window; }

private:
    PlotSurface &m_surface;
    bool m_cleared = false;
    bool m_drew = false;
    long m_points = 0;
    std::optional<Window> m_window;
};

// The function a build button plots, in words a screen reader reads well.
struct FunctionWords {
    std::string_view className;
    int build;
    std::string_view formula;
};

constexpr FunctionWords kFunctionWords[] = {
    {"Constanta", 0, "y = b"},
    {"Linia", 0, "y = kx + b"},
    {"Stepen", 0, "y = x в степени n"},
    {"Kvadrat", 0, "y = ax в квадрате + bx + c"},
    {"Pokazatel", 0, "y = a в степени x"},
    {"Logarifm", 0, "y = логарифм x по основанию a"},
    {"Trigonometr", 0, "y = sin(kx)"},
    {"Trigonometr", 1, "y = cos(kx)"},
    {"Trigonometr", 2, "y = tg(kx)"},
};

QString formulaOf(const PlotterForm &form, int build)
{
    for (const FunctionWords &words : kFunctionWords) {
        if (words.className == form.className && words.build == build) {
            return qtText(words.formula);
        }
    }
    return qtText(form.caption);
}

// A number as the tick labels write it, without their sign column and trailing blank.
QString spoken(float value, const LocaleFacts &locale)
{
    return qtText(labelOf(value, locale.decimalSeparator)).trimmed();
}

const QString kEmptySurface = QStringLiteral("Поле графика пусто.");

// The words for a picture that a press has just drawn after clearing the surface.
QString pictureWords(const PlotterForm &form, int build, std::span<const std::string> texts,
                     const LocaleFacts &locale, const PressWatch &watch)
{
    if (!watch.drew()) {
        return kEmptySurface;
    }
    // The values the press read: every box was readable, or it would not have cleared.
    QStringList values;
    for (std::size_t i = 0; i < form.fields.size(); ++i) {
        const std::string_view text = i < texts.size() ? std::string_view(texts[i]) : "";
        const float value = form.rule == NumberRule::ParseVal
                                ? static_cast<float>(parseVal(text))
                                : parseSingle(text, locale).value_or(0.0f);
        values << qtText(form.fields[i].coefficient) + QStringLiteral(" = ") +
                      spoken(value, locale);
    }
    QString words = watch.points() > 0 ? QStringLiteral("График функции ")
                                       : QStringLiteral("Только оси координат, без графика: ");
    words += formulaOf(form, build) + QStringLiteral(", где ") + values.join(QStringLiteral(", ")) +
             QStringLiteral(".");
    if (const std::optional<PressWatch::Window> &w = watch.window()) {
        words += QStringLiteral(" По оси x от ") + spoken(std::min(w->x1, w->x2), locale) +
                 QStringLiteral(" до ") + spoken(std::max(w->x1, w->x2), locale) +
                 QStringLiteral(", по оси y от ") + spoken(std::min(w->y1, w->y2), locale) +
                 QStringLiteral(" до ") + spoken(std::max(w->y1, w->y2), locale) +
                 QStringLiteral(".");
    }
    return words;
}

// The label on the row of an entry field and left of it: the name of its coefficient.
const ControlForm *labelBeside(const PlotterForm &form, const ControlForm &entry)
{
    const ControlForm *nearest = nullptr;
    for (const ControlForm &control : form.controls) {
        const bool sameRow = control.topTwips < entry.topTwips + entry.heightTwips &&
                             entry.topTwips < control.topTwips + control.heightTwips;
        if (control.kind == ControlKind::Label && sameRow && control.leftTwips < entry.leftTwips &&
            (nearest == nullptr || control.leftTwips > nearest->leftTwips)) {
            nearest = &control;
        }
    }
    return nearest;
}

// "  b  =" names its box "b".
QString coefficientName(const QString &caption)
{
    QString name = caption.simplified();
    if (name.endsWith(QLatin1Char('='))) {
        name.chop(1);
    }
    return name.trimmed();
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

    // Each entry field is named by the label beside it; the labels that state the admitted
    // values describe every field.
    QStringList notes;
    std::vector<const ControlForm *> besides;
    for (const EntryField &field : f.fields) {
        besides.push_back(labelBeside(f, *findControl(f, field.textBox)));
    }
    for (const ControlForm &control : f.controls) {
        if (control.kind == ControlKind::Label &&
            std::find(besides.begin(), besides.end(), &control) == besides.end()) {
            notes << qtText(control.caption).simplified();
        }
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        QLineEdit *edit = m_fields[i];
        if (const ControlForm *beside = besides[i]) {
            auto *label = findChild<QLabel *>(qtText(beside->name));
            label->setBuddy(edit);
            edit->setAccessibleName(coefficientName(label->text()));
        } else {
            edit->setAccessibleName(qtText(f.fields[i].coefficient));
        }
        edit->setAccessibleDescription(notes.join(QLatin1Char(' ')));
    }
    m_shown = kEmptySurface;
    m_surface->setAccessibleDescription(m_shown);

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
    const LocaleFacts locale = systemLocaleFacts();
    WindowMessages messages(*this, *m_surface);
    PressWatch watch(m_surface->surface());
    const PressResult result = pressAndTell(*m_rules, build, texts, locale, watch, messages);
    m_surface->update();
    if (watch.cleared()) {
        m_shown = pictureWords(form(), build, texts, locale, watch);
    }
    QString description = m_shown;
    if (result.message) {
        description += QStringLiteral(" Сообщение: «") +
                       qtText(messageText(*result.message, locale)) + QStringLiteral("»");
    }
    m_surface->setAccessibleDescription(description);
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
