#pragma once

// «Справка»: the user's guide, shown by the program itself from the copy compiled into it (its
// text and its pictures), opened at the section of the window it was asked from; the guide's own
// links between its sections work in it. «О программе» there tells the version, the licence and
// where the browser edition is found.

#include <QString>
#include <QTextBrowser>
#include <QWidget>

namespace zorvel
{

// The guide's text: a browser of its own kind, so that screen readers are given it as a text to
// read line by line with its cursor (accessible_roles.cpp), not as one label.
class GuideBrowser final : public QTextBrowser
{
    Q_OBJECT

public:
    explicit GuideBrowser(QWidget *parent);
};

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
