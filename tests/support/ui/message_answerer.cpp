/*
 * Polls for an active modal message box on a short timer, records what it shows and then closes
 * it. The timer needs a running event loop, which a modal box provides while the code that opened
 * it waits.
 */
#include "tests/support/ui/message_answerer.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace zorvel::test
{

MessageAnswerer::MessageAnswerer()
{
    m_timer.setInterval(2);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
    m_timer.start();
}

MessageAnswerer::MessageAnswerer(std::mt19937 &random) : MessageAnswerer()
{
    // The timer is already started, but it cannot fire before control returns to an event loop, so
    // the first answer sees this generator.
    m_random = &random;
}

void MessageAnswerer::answer()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // A box still open at the next tick is not recorded twice.
    if (box == nullptr || box == m_answered) {
        return;
    }
    m_answered = box;
    const QAbstractButton *ok = box->button(QMessageBox::Ok);
    m_seen.push_back({box->windowTitle(), box->text(), static_cast<int>(box->buttons().size()),
                      ok != nullptr ? ok->text() : QString(), box->icon() == QMessageBox::NoIcon});
    // Answering may delete the box, so it is looked at afterwards only through this guarded
    // pointer.
    const QPointer<QMessageBox> alive(box);
    const int way = m_random == nullptr ? 0 : std::uniform_int_distribution<int>(0, 3)(*m_random);
    QString how;
    switch (way) {
    case 0:
        how = QStringLiteral("OK");
        box->button(QMessageBox::Ok)->click();
        break;
    case 1:
        how = QStringLiteral("Enter");
        QTest::keyClick(box, Qt::Key_Return);
        break;
    case 2:
        how = QStringLiteral("Esc");
        QTest::keyClick(box, Qt::Key_Escape);
        break;
    default:
        how = QStringLiteral("close box");
        box->close();
        break;
    }
    if (!alive.isNull() && alive->isVisible()) {
        m_stuck = how;
        alive->button(QMessageBox::Ok)->click();
    }
}

} // namespace zorvel::test
