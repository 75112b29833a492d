#pragma once

// «Справка»: the user's guide, shown by the program itself from the copy compiled into it (its
// text and its pictures), opened at the section of the window it was asked from; the guide's own
// links between its sections work in it. «О программе» there tells the version, the licence and
// where the browser edition is found.

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace zorvel
{

class HelpWindow final : public QWidget
{
    Q_OBJECT

public:
    HelpWindow();

    QTextBrowser &browser() { return *m_browser; }

    // Brings the guide to the front, its text at the session's zoom, with the heading of this
    // text at the top of its view.
    void showSection(const QString &heading);

    // The words of «О программе».
    static QString aboutText();

private:
    // A link of the guide to one of its sections ("#как-записывать-числа").
    void followLink(const QUrl &link);

    QTextBrowser *m_browser = nullptr;
};

// The help window, created at the first call; destroyAllWindows() discards it.
HelpWindow &helpWindow();
HelpWindow *existingHelpWindow();

// The guide opened at the section of the window `from` belongs to: a plotter window's section, as
// its unit names it, or else the main menu's.
void openHelp(const QWidget &from);

} // namespace zorvel
