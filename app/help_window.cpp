#include "app/help_window.h"

#include "app/look.h"
#include "app/message_box.h"
#include "app/plotter_window.h"
#include "app/zoom.h"
#include "paint/qt_text.h"
#include "plotters/menu_form.h"
#include "plotters/registry.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace zorvel
{
namespace
{

// A heading's anchor as the guide's own links write it: lower case, blanks as hyphens, other
// signs but hyphens and underscores left out.
QString anchorOf(const QString &heading)
{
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
    static QPointer<HelpWindow> window;
    return window;
}

} // namespace

GuideBrowser::GuideBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // The arrow keys move a text cursor through the guide, as a screen reader reads it, and
    // the view follows it; links are still followed with the mouse and with Tab and Enter.
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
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
            // The cursor at the heading, the heading at the top of the view.
            m_browser->setTextCursor(QTextCursor(block));
            const QRectF place = document->documentLayout()->blockBoundingRect(block);
            m_browser->verticalScrollBar()->setValue(static_cast<int>(place.top()));
            return;
        }
    }
}

void HelpWindow::followLink(const QUrl &link)
{
    if (!link.hasFragment() || !link.path().isEmpty()) {
        return; // the guide links nothing else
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
    QPointer<HelpWindow> &window = theHelpWindow();
    if (window.isNull()) {
        window = new HelpWindow();
    }
    return *window;
}

HelpWindow *existingHelpWindow()
{
    return theHelpWindow().data();
}

void openHelp(const QWidget &from)
{
    const auto *plotter = qobject_cast<const PlotterWindow *>(from.window());
    helpWindow().showSection(qtText(plotter != nullptr ? unitOf(plotter->windowId()).guideHeading
                                                       : menuForm().guideHeading));
}

} // namespace zorvel
