#include "app/accessible_roles.h"

#include "app/announcer.h"
#include "app/begin.h"
#include "app/help_window.h"
#include "app/plotter_window.h"
#include "app/surface_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace zorvel
{
namespace
{

// One heading or link of the guide, a child of the guide's text: a heading by its words, a link by
// its words that a screen reader can follow (as Enter does) or put the keyboard on (as Tab does).
// It has no object of its own; the guide's text keeps it while it is the part at its index.
class GuidePartFace final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    GuidePartFace(GuideBrowser *browser, int index) : m_browser(browser), m_index(index) {}

    bool isValid() const override
    {
        return !m_browser.isNull() && m_index < m_browser->parts().size();
    }

    QObject *object() const override { return nullptr; }

    QWindow *window() const override
    {
        return m_browser.isNull() ? nullptr : m_browser->window()->windowHandle();
    }

    QAccessibleInterface *parent() const override
    {
        return m_browser.isNull() ? nullptr : QAccessible::queryAccessibleInterface(m_browser);
    }

    QAccessibleInterface *child(int) const override { return nullptr; }

    int childCount() const override { return 0; }

    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text which) const override
    {
        if (!isValid() || which != QAccessible::Name) {
            return QString();
        }
        return part().text;
    }

    void setText(QAccessible::Text, const QString &) override {}

    // Where it stands on the screen; a part scrolled out of the view is off the screen.
    QRect rect() const override
    {
        if (!isValid()) {
            return QRect();
        }
        const QWidget *viewport = m_browser->viewport();
        const QRect place = m_browser->placeOf(part());
        return QRect(viewport->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::Role role() const override
    {
        if (!isValid()) {
            return QAccessible::NoRole;
        }
        return part().kind == GuidePart::Kind::Heading ? QAccessible::Heading : QAccessible::Link;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        const QRect shown(m_browser->viewport()->mapToGlobal(QPoint(0, 0)),
                          m_browser->viewport()->size());
        state.invisible = !m_browser->isVisible();
        state.offscreen = !rect().intersects(shown);
        if (part().kind == GuidePart::Kind::Link) {
            state.focusable = true;
            state.focused = m_browser->hasFocus() && m_browser->linkAtCursor() == m_index;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && isValid() &&
            part().kind == GuidePart::Kind::Link) {
            return static_cast<QAccessibleActionInterface *>(this);
        }
        return nullptr;
    }

    // A link's actions: to follow it, and to put the keyboard on it.
    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::pressAction(),
                QAccessibleActionInterface::setFocusAction()};
    }

    void doAction(const QString &action) override
    {
        if (!isValid()) {
            return;
        }
        if (action == QAccessibleActionInterface::pressAction()) {
            m_browser->followLink(m_index);
        } else if (action == QAccessibleActionInterface::setFocusAction()) {
            m_browser->focusLink(m_index);
        }
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == QAccessibleActionInterface::pressAction()) {
            return {QStringLiteral("Return")};
        }
        return {};
    }

private:
    const GuidePart &part() const { return m_browser->parts()[m_index]; }

    QPointer<GuideBrowser> m_browser;
    int m_index;
};

// The guide as a text a screen reader reads: read-only, many lines, with a text cursor that the
// arrow keys move (Qt tells screen readers of each move). Qt would give a browser the role of a
// label, which screen readers read as one name and do not navigate. Its children are its
// headings and links, in the order of the text.
class GuideText final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit GuideText(GuideBrowser *browser)
        : QAccessibleWidget(browser, QAccessible::EditableText), m_browser(browser)
    {
    }

    ~GuideText() override { forgetParts(); }

    GuideText(const GuideText &) = delete;
    GuideText &operator=(const GuideText &) = delete;

    int childCount() const override { return static_cast<int>(m_browser->parts().size()); }

    QAccessibleInterface *child(int index) const override
    {
        readParts();
        if (index < 0 || index >= static_cast<int>(m_faces.size())) {
            return nullptr;
        }
        if (m_faces[index] == 0) {
            m_faces[index] =
                QAccessible::registerAccessibleInterface(new GuidePartFace(m_browser, index));
        }
        return QAccessible::accessibleInterface(m_faces[index]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        readParts();
        for (int i = 0; i < static_cast<int>(m_faces.size()); ++i) {
            if (m_faces[i] != 0 && QAccessible::accessibleInterface(m_faces[i]) == child) {
                return i;
            }
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface *part = child(i);
            if (part != nullptr && part->rect().contains(x, y)) {
                return part;
            }
        }
        return nullptr;
    }

    // The link the keyboard stands on, else none: the text itself has the focus.
    QAccessibleInterface *focusChild() const override
    {
        const int link = m_browser->linkAtCursor();
        return link >= 0 && m_browser->hasFocus() ? child(link) : nullptr;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        state.editable = false;
        return state;
    }

    QString text(QAccessible::Text which) const override
    {
        // Its value is the whole text; its name stays the widget's own.
        if (which == QAccessible::Value) {
            return text(0, characterCount());
        }
        return QAccessibleWidget::text(which);
    }

    // The text interface, in the positions of the guide's document.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const QTextCursor cursor = m_browser->textCursor();
        *startOffset = 0;
        *endOffset = 0;
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }

    int selectionCount() const override { return m_browser->textCursor().hasSelection() ? 1 : 0; }

    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int) override
    {
        QTextCursor cursor = m_browser->textCursor();
        cursor.clearSelection();
        m_browser->setTextCursor(cursor);
    }

    void setSelection(int, int startOffset, int endOffset) override
    {
        QTextCursor cursor = m_browser->textCursor();
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        m_browser->setTextCursor(cursor);
    }

    int cursorPosition() const override { return m_browser->textCursor().position(); }

    void setCursorPosition(int position) override
    {
        QTextCursor cursor = m_browser->textCursor();
        cursor.setPosition(clamped(position));
        m_browser->setTextCursor(cursor);
    }

    QString text(int startOffset, int endOffset) const override
    {
        QTextCursor cursor(m_browser->document());
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        // Paragraphs end in a line feed, as a screen reader splits lines.
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }

    int characterCount() const override { return m_browser->document()->characterCount() - 1; }

    QRect characterRect(int offset) const override
    {
        QTextCursor cursor(m_browser->document());
        cursor.setPosition(clamped(offset));
        const QRect place = m_browser->cursorRect(cursor);
        return QRect(m_browser->viewport()->mapToGlobal(place.topLeft()), place.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint inside = m_browser->viewport()->mapFromGlobal(point);
        return m_browser->cursorForPosition(inside).position();
    }

    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor cursor(m_browser->document());
        cursor.setPosition(clamped(startIndex));
        m_browser->setTextCursor(cursor);
        m_browser->ensureCursorVisible();
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return QString();
    }

private:
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The children's faces follow the guide's parts: when its text changes, the old ones go.
    void readParts() const
    {
        if (m_generation != m_browser->partsGeneration()) {
            forgetParts();
            m_generation = m_browser->partsGeneration();
        }
        m_faces.resize(m_browser->parts().size(), 0);
    }

    void forgetParts() const
    {
        for (const QAccessible::Id face : m_faces) {
            if (face != 0) {
                QAccessible::deleteAccessibleInterface(face);
            }
        }
        m_faces.clear();
    }

    GuideBrowser *m_browser;
    mutable std::vector<QAccessible::Id> m_faces;
    mutable int m_generation = -1;
};

QAccessibleInterface *accessibleOf(const QString &, QObject *object)
{
    if (auto *guide = qobject_cast<GuideBrowser *>(object)) {
        return new GuideText(guide);
    }
    if (auto *surface = qobject_cast<SurfaceWidget *>(object)) {
        return new QAccessibleWidget(surface, QAccessible::Graphic);
    }
    if (auto *announcer = qobject_cast<Announcer *>(object)) {
        return new QAccessibleWidget(announcer, QAccessible::Notification);
    }
    if (auto *line = qobject_cast<AnnouncedLine *>(object)) {
        return new QAccessibleWidget(line, QAccessible::StaticText);
    }
    if (qobject_cast<Begin *>(object) != nullptr || qobject_cast<HelpWindow *>(object) != nullptr ||
        qobject_cast<PlotterWindow *>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    // The static's initialiser runs once, however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    (void)installed;
}

} // namespace zorvel
