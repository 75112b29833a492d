/*
 * Finds a window's controls by object name and plays one press on them, from filling the fields to
 * clicking the button.
 */
#include "tests/support/ui/controls.h"

#include "tests/support/ui/message_answerer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace zorvel::test
{

SurfaceWidget *surfaceOf(QWidget &window)
{
    return window.findChild<SurfaceWidget *>(QStringLiteral("Picture1"));
}

void press(QWidget &window, const QStringList &texts, const QString &button)
{
    for (int i = 0; i < texts.size(); ++i) {
        window.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i + 1))->setText(texts[i]);
    }
    // Made before the click, since a modal box can keep mouseClick from returning until it is
    // answered.
    MessageAnswerer dismisser;
    QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
}

} // namespace zorvel::test
