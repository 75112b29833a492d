#pragma once

// «Справка»: the user's guide, shown by the program itself from the copy compiled into it (its
// text and its pictures), opened at the section of the window it was asked from; the guide's own
// links between its sections work in it. «О программе» there tells the version, the licence and
// where the browser edition is found.

#include <QList>
#include <QRect>
#include <QString>
#include <QTextBrowser>
#include <QWidget>

namespace zorvel
{

// A heading or a link of the guide, where it stands in the guide's text: what a screen reader is
// given as the guide's headings and links.
struct GuidePart {
    enum class Kind { Heading, Link };

    Kind kind = Kind::Heading;
    QString text;   // the heading's or the link's words, as the guide shows them
    QString target; // a link's address ("#как-записывать-числа")
    int start = 0;  // its first character in the guide's text
    int end = 0;    // the character after its last
};

// The guide's text: a browser of its own kind, so that screen readers are given it as a text to
// read line by line with its cursor, its headings as headings and its links as links
// (accessible_roles.cpp), not as one label. Tab goes from link to link and Enter follows one; H
// moves the cursor to the next heading, Shift+H to the one before.
class GuideBrowser final : public QTextBrowser
{
    Q_OBJECT

public:
    explicit GuideBrowser(QWidget *parent);

    // The guide's headings and links in the order of its text.
    const QList<GuidePart> &parts() const;

    // Grows by one whenever the text changes, and with it its parts.
    int partsGeneration() const { return m_generation; }

    // The part's place in the viewport, in the viewport's coordinates: the heading's block, the
    // lines the link's words stand on.
    QRect placeOf(const GuidePart &part) const;

    // The link the keyboard stands on (Tab's), as an index into parts(), or -1.
    int linkAtCursor() const;

    // What Tab does, for the link at this index of parts(): the cursor on it, the link in view.
    void focusLink(int index);

    // What Enter and a click do on the link at this index of parts().
    void followLink(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The cursor at the start of the next heading after it (or the previous one before it), that
    // heading at the top of the view; at the last (or the first) it stays.
    void moveToHeading(bool forward);

    // Tells a screen reader which link the keyboard now stands on.
    void announceLinkAtCursor();

    mutable QList<GuidePart> m_parts;
    mutable bool m_partsRead = false;
    int m_generation = 0;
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
