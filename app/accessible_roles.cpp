#include "app/accessible_roles.h"

#include "app/announcer.h"
#include "app/begin.h"
#include "app/help_window.h"
#include "app/plotter_window.h"
#include "app/surface_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace zorvel
{
namespace
{

// The guide as a text a screen reader reads: read-only, many lines, with a text cursor that the
// arrow keys move (Qt tells screen readers of each move). Qt would give a browser the role of a
// label, which screen readers read as one name and do not navigate.
class GuideText final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit GuideText(GuideBrowser *browser)
        : QAccessibleWidget(browser, QAccessible::EditableText), m_browser(browser)
    {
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

    GuideBrowser *m_browser;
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
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    (void)installed;
}

} // namespace zorvel
