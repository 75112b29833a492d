#pragma once

// Answers every message box of the program as a user reading it would (OK), remembering what
// each one showed, for the tests that drive the real windows.

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <vector>

namespace zorvel::test
{

struct SeenMessage {
    QString title;
    QString text;
    int buttons = -1;
    bool iconless = false;
};

class MessageWatcher
{
public:
    MessageWatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            m_seen.push_back({box->windowTitle(), box->text(),
                              static_cast<int>(box->buttons().size()),
                              box->icon() == QMessageBox::NoIcon});
            box->button(QMessageBox::Ok)->click();
        });
        m_timer.start();
    }

    const std::vector<SeenMessage> &seen() const { return m_seen; }

private:
    QTimer m_timer;
    std::vector<SeenMessage> m_seen;
};

} // namespace zorvel::test
