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
    QString okText; // the caption of its OK button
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
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            m_seen.push_back(
                {box->windowTitle(), box->text(), static_cast<int>(box->buttons().size()),
                 ok != nullptr ? ok->text() : QString(), box->icon() == QMessageBox::NoIcon});
            if (ok != nullptr) {
                ok->click();
            }
        });
        m_timer.start();
    }

    const std::vector<SeenMessage> &seen() const { return m_seen; }

private:
    QTimer m_timer;
    std::vector<SeenMessage> m_seen;
};

} // namespace zorvel::test
