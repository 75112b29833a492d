#pragma once

// Answers every message box of the program as a user reading it would, remembering what each one
// showed, for the tests that drive the real windows: with the OK button, or in a random one of
// the four ways a user has.

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <random>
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

class MessageAnswerer
{
public:
    // Every box is answered with its OK button.
    MessageAnswerer();

    // Every box is answered with the OK button, Enter, Esc or its close box, chosen by `random`
    // (which must outlive the answerer).
    explicit MessageAnswerer(std::mt19937 &random);

    MessageAnswerer(const MessageAnswerer &) = delete;
    MessageAnswerer &operator=(const MessageAnswerer &) = delete;

    const std::vector<SeenMessage> &seen() const { return m_seen; }

    // A box that did not close when it was answered: the way it was answered, else empty.
    const QString &stuck() const { return m_stuck; }

private:
    void answer();

    std::mt19937 *m_random = nullptr;
    QTimer m_timer;
    QPointer<QMessageBox> m_answered;
    std::vector<SeenMessage> m_seen;
    QString m_stuck;
};

} // namespace zorvel::test
