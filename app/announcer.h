#pragma once

// What a screen reader is told after each press of a plotter window, wherever the keyboard focus
// is: a notification holding one line, the sentence of the picture and its notes and message.
// Each announce() hides it and shows it again with the new sentence, and screen readers speak a
// notification as it is shown. It draws nothing and takes no focus: the sighted see the picture,
// the note and the message box themselves.

#include <QWidget>

namespace zorvel
{

// The one line inside the notification, read as its text.
class AnnouncedLine final : public QWidget
{
    Q_OBJECT

public:
    explicit AnnouncedLine(QWidget *parent);
};

class Announcer final : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &sentence);

    QString sentence() const;

private:
    AnnouncedLine *m_line = nullptr;
};

} // namespace zorvel
