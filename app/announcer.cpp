#include "app/announcer.h"

namespace zorvel
{

AnnouncedLine::AnnouncedLine(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnnouncedLine"));
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
}

Announcer::Announcer(QWidget *parent) : QWidget(parent), m_line(new AnnouncedLine(this))
{
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    // One pixel in the window's corner, which it leaves as the window paints it.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::announce(const QString &sentence)
{
    hide();
    setAccessibleName(sentence);
    m_line->setAccessibleName(sentence);
    show();
}

QString Announcer::sentence() const
{
    return m_line->accessibleName();
}

} // namespace zorvel
