#include "app/help_window.h"

#include "app/look.h"
#include "app/message_box.h"
#include "app/plotter_window.h"
#include "app/zoom.h"
#include "paint/qt_text.h"
#include "plotters/menu_form.h"
#include "plotters/registry.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace zorvel
{
namespace
{

// A heading's anchor as the guide's own links write it: lower case, blanks as hyphens, other
// signs but hyphens and underscores left out.
QString anchorOf(const QString &heading)
{
    // For example, "Линейная функция: y = kx + b" gives "линейная-функция-y--kx--b": the colon,
    // "=" and "+" vanish, but the blanks on both sides of a sign stay as two hyphens.
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_') {
            anchor += c;
        } else if (c == u' ') {
            anchor += u'-';
        }
    }
    return anchor;
}

QPointer<HelpWindow> &theHelpWindow()
{
    // A QPointer turns null by itself when the window is destroyed, so the next helpWindow() makes
    // a new one instead of returning a dangling reference.
    static QPointer<HelpWindow> window;
    return window;
}

// The cursor at the start of the block, the block at the top of the browser's view.
void showAtTop(QTextBrowser &browser, const QTextBlock &block)
{
    browser.setTextCursor(QTextCursor(block));
    const QRectF place = browser.document()->documentLayout()->blockBoundingRect(block);
    browser.verticalScrollBar()->setValue(static_cast<int>(place.top()));
}

// H and Shift+H, in the Latin and in the Russian layout (where the key writes «р»).
bool isHeadingKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers others =
        event.modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier;
    if (others != Qt::NoModifier) {
        return false;
    }
    const QString written = event.text().toLower();
    return event.key() == Qt::Key_H || written == QStringLiteral("h") ||
           written == QStringLiteral("р");
}

} // namespace

GuideBrowser::GuideBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // The arrow keys move a text cursor through the guide, as a screen reader reads it, and
    // the view follows it; links are still followed with the mouse and with Tab and Enter.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        m_partsRead = false;
        ++m_generation;
    });
}

const QList<GuidePart> &GuideBrowser::parts() const
{
    if (m_partsRead) {
        return m_parts;
    }
    m_parts.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) {
            m_parts.append({GuidePart::Kind::Heading, block.text(), QString(), block.position(),
                            block.position() + block.length() - 1});
            continue;
        }
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const QTextCharFormat format = piece.charFormat();
            if (!format.isAnchor() || format.anchorHref().isEmpty()) {
                continue;
            }
            // The words of one link may come in several pieces («…» apart from the rest).
            GuidePart *last = m_parts.isEmpty() ? nullptr : &m_parts.last();
            if (last != nullptr && last->kind == GuidePart::Kind::Link &&
                last->target == format.anchorHref() && last->end == piece.position()) {
                last->text += piece.text();
                last->end += piece.length();
            } else {
                m_parts.append({GuidePart::Kind::Link, piece.text(), format.anchorHref(),
                                piece.position(), piece.position() + piece.length()});
            }
        }
    }
    m_partsRead = true;
    return m_parts;
}

QRect GuideBrowser::placeOf(const GuidePart &part) const
{
    const QTextBlock block = document()->findBlock(part.start);
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const QPointF shift(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const QRectF blockPlace = layout->blockBoundingRect(block);
    if (part.kind == GuidePart::Kind::Heading || block.layout() == nullptr) {
        return blockPlace.translated(shift).toAlignedRect();
    }
    // The link's words, from its first character to its last, line by line.
    const QTextLayout &lines = *block.layout();
    const int first = part.start - block.position();
    const int last = part.end - block.position();
    QRectF place;
    for (int i = 0; i < lines.lineCount(); ++i) {
        const QTextLine line = lines.lineAt(i);
        const int from = std::max(first, line.textStart());
        const int to = std::min(last, line.textStart() + line.textLength());
        if (from >= to) {
            continue;
        }
        const qreal left = line.cursorToX(from);
        const qreal right = line.cursorToX(to);
        place |= QRectF(std::min(left, right), line.y(), std::abs(right - left), line.height());
    }
    return place.translated(blockPlace.topLeft() + shift).toAlignedRect();
}

int GuideBrowser::linkAtCursor() const
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        return -1;
    }
    const QList<GuidePart> &all = parts();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].kind == GuidePart::Kind::Link && all[i].start == cursor.selectionStart() &&
            all[i].end == cursor.selectionEnd()) {
            return i;
        }
    }
    return -1;
}

void GuideBrowser::focusLink(int index)
{
    const QList<GuidePart> &all = parts();
    if (index < 0 || index >= all.size() || all[index].kind != GuidePart::Kind::Link) {
        return;
    }
    // Tab's own way to a link: from just before it, the next link is this one.
    QTextCursor cursor(document());
    cursor.setPosition(all[index].start);
    setTextCursor(cursor);
    setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(true);
}

void GuideBrowser::followLink(int index)
{
    const QList<GuidePart> &all = parts();
    if (index >= 0 && index < all.size() && all[index].kind == GuidePart::Kind::Link) {
        emit anchorClicked(source().resolved(QUrl(all[index].target)));
    }
}

void GuideBrowser::keyPressEvent(QKeyEvent *event)
{
    if (isHeadingKey(*event)) {
        moveToHeading(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

bool GuideBrowser::focusNextPrevChild(bool next)
{
    // The browser's own Tab starts from the guide's first link (Shift+Tab from its last) unless
    // the keyboard stands on one; the reader's is the first after the cursor (before it), where
    // the reading stands. A selection of one character beside the cursor starts it there.
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        const int here = cursor.position();
        const int beside = next ? here - 1 : here + 1;
        if (beside >= 0 && beside < document()->characterCount()) {
            cursor.setPosition(beside);
            cursor.setPosition(here, QTextCursor::KeepAnchor);
            setTextCursor(cursor);
        }
    }
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    if (moved) {
        announceLinkAtCursor();
    }
    return moved;
}

void GuideBrowser::moveToHeading(bool forward)
{
    const int here = textCursor().block().position();
    const QList<GuidePart> &all = parts();
    const GuidePart *wanted = nullptr;
    for (const GuidePart &part : all) {
        if (part.kind != GuidePart::Kind::Heading) {
            continue;
        }
        if (forward && part.start > here) {
            wanted = &part;
            break;
        }
        if (!forward && part.start < here) {
            wanted = &part;
        }
    }
    if (wanted != nullptr) {
        showAtTop(*this, document()->findBlock(wanted->start));
    }
}

void GuideBrowser::announceLinkAtCursor()
{
    const int link = linkAtCursor();
    if (link < 0) {
        return;
    }
    QAccessibleInterface *guide = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface *face = guide != nullptr ? guide->child(link) : nullptr;
    if (face != nullptr) {
        QAccessibleEvent focused(face, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Справка — ") + programTitle());
    // With its frame it fits a 1024 × 600 screen; never larger than the screen's free area.
    resize(boundedByScreen(*this, QSize(720, 520)));

    m_browser = new GuideBrowser(this);
    m_browser->setObjectName(QStringLiteral("Guide"));
    m_browser->setAccessibleName(QStringLiteral("Руководство пользователя"));
    m_browser->setOpenLinks(false);
    m_browser->setSearchPaths({QStringLiteral(":/guide")});
    m_browser->setSource(QUrl(QStringLiteral("qrc:/guide/guide.md")),
                         QTextDocument::MarkdownResource);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

    auto *about = new QPushButton(QStringLiteral("О программе"), this);
    about->setObjectName(QStringLiteral("About"));
    about->setAutoDefault(false);
    connect(about, &QPushButton::clicked, this, [this] { showMessage(this, aboutText()); });
    auto *close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("Close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes the guide as it closes a dialog.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(about);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addLayout(buttons);
    m_browser->setFocus();
}

void HelpWindow::showSection(const QString &heading)
{
    // The guide's text at the session's zoom, as large as the window it was asked from.
    QFont font = QApplication::font("QTextBrowser");
    font.setPointSizeF(font.pointSizeF() * sessionZoom());
    m_browser->setFont(font);
    showInFront(*this);
    QTextDocument *document = m_browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && block.text() == heading) {
            showAtTop(*m_browser, block);
            return;
        }
    }
}

void HelpWindow::followLink(const QUrl &link)
{
    // A link of the guide to its own section ("#…"), which the browser hands on as the address
    // of the guide with that section ("qrc:/guide/guide.md#…"); the guide links nothing else.
    const QUrl page = link.adjusted(QUrl::RemoveFragment);
    if (!link.hasFragment() || !(page.isEmpty() || page == m_browser->source())) {
        return;
    }
    const QString wanted = link.fragment(QUrl::FullyDecoded);
    QTextDocument *document = m_browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0 && anchorOf(block.text()) == wanted) {
            showSection(block.text());
            return;
        }
    }
}

QString HelpWindow::aboutText()
{
    return QStringLiteral("Зорвель, версия " ZORVEL_VERSION "\n\n"
                          "Учебная программа: графики элементарных функций школьного курса "
                          "алгебры.\n\n"
                          "Лицензия: GNU General Public License версии 3 или более поздней. "
                          "Программа распространяется без каких-либо гарантий; текст лицензии — "
                          "в файле /usr/share/doc/zorvel/copyright.\n\n"
                          "Версия для браузера — веб-страница с теми же окнами и правилами, "
                          "которая работает и без сети: её собирает из исходных текстов "
                          "программы команда scripts/web, а папку build-web/site можно выложить "
                          "на любой веб-сервер. Сайт программы: " ZORVEL_HOMEPAGE);
}

HelpWindow &helpWindow()
{
    // A reference to the shared pointer, so the assignment below is seen by existingHelpWindow()
    // too.
    QPointer<HelpWindow> &window = theHelpWindow();
    if (window.isNull()) {
        window = new HelpWindow();
    }
    return *window;
}

HelpWindow *existingHelpWindow()
{
    // Null when the guide has not been opened or is already destroyed; asking does not create it.
    return theHelpWindow().data();
}

void openHelp(const QWidget &from)
{
    const auto *plotter = qobject_cast<const PlotterWindow *>(from.window());
    helpWindow().showSection(qtText(plotter != nullptr ? unitOf(plotter->windowId()).guideHeading
                                                       : menuForm().guideHeading));
}

} // namespace zorvel
