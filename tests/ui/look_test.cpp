// The program's face on the real windows: every label and button set in "Comic Sans MS" where it
// is installed, else in PT Sans; the labels at the forms' size, none shrunk to fit where the face
// is narrower; the admitted-values labels with their range on a line of its own.

#include "app/begin.h"
#include "app/look.h"
#include "app/windows.h"
#include "paint/image_surface.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace zorvel
{
namespace
{

bool comicInstalled()
{
    return QFontDatabase::hasFamily(QStringLiteral("Comic Sans MS"));
}

QString expectedFace()
{
    return comicInstalled() ? QStringLiteral("Comic Sans MS") : QStringLiteral("PT Sans");
}

QString windowName(WindowId id)
{
    return plotterWindow(id).objectName();
}

} // namespace

class LookTest : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { setUpApplicationLook(); }

    void cleanupTestCase() { destroyAllWindows(); }

    void everyLabelAndButtonIsInTheProgramsFace()
    {
        const QString face = expectedFace();
        QList<QWidget *> texts;
        for (QPushButton *button : mainMenu().findChildren<QPushButton *>()) {
            texts << button;
        }
        for (WindowId id : kAllWindows) {
            for (QLabel *label : plotterWindow(id).findChildren<QLabel *>()) {
                texts << label;
            }
            for (QPushButton *button : plotterWindow(id).findChildren<QPushButton *>()) {
                texts << button;
            }
        }
        QVERIFY(texts.size() > 7 * 4);
        for (QWidget *text : texts) {
            QCOMPARE(QFontInfo(text->font()).family(), face);
        }
        // The pictures' labels are in the fallback face wherever they are drawn.
        QCOMPARE(QFontInfo(defaultLabelFont()).family(), QStringLiteral("PT Sans"));
    }

    // In the fallback face every label shows whole at the forms' 11.25 points: the coefficient
    // names ("b =" beside "k =") all at one size, and an admitted-values label's range on one line.
    void labelsKeepTheFormsSizeAndTheirRangesWhole()
    {
        if (comicInstalled()) {
            QSKIP("the sizes are those of the fallback face; Comic Sans MS is installed here");
        }
        int ranges = 0;
        for (WindowId id : kAllWindows) {
            for (QLabel *label : plotterWindow(id).findChildren<QLabel *>()) {
                if (findControl(formOf(id), label->objectName().toStdString()) == nullptr) {
                    continue; // not the form's: the reading notes, sized to their text
                }
                const QString where = windowName(id) + QLatin1Char('.') + label->objectName();
                QVERIFY2(qFuzzyCompare(label->font().pointSizeF(), 11.25), qPrintable(where));
                const QStringList lines = label->text().split(QLatin1Char('\n'));
                if (lines.size() > 1) {
                    ++ranges;
                    const QFontMetrics metrics(label->font());
                    QVERIFY2(metrics.horizontalAdvance(lines.last()) <= label->width(),
                             qPrintable(where + QStringLiteral(": ") + lines.last()));
                }
            }
        }
        // The constant, linear and exponential windows' admitted-values labels.
        QCOMPARE(ranges, 3);
    }

    void fittedFontShrinksOnlyWhatDoesNotShow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<bool>("shrunk");
        // A line a little taller than its box: clipped below its glyphs, blank pixels only.
        QTest::newRow("no descender") << QStringLiteral("n  =") << QSize(33, 17) << false;
        QTest::newRow("a descender cut off") << QStringLiteral("y  =") << QSize(33, 17) << true;
        QTest::newRow("too wide") << QStringLiteral("промежуткам") << QSize(40, 25) << true;
        QTest::newRow("two lines where one fits")
            << QStringLiteral("k = b =") << QSize(25, 25) << true;
        QTest::newRow("fits as it is") << QStringLiteral("k =") << QSize(25, 25) << false;
    }

    void fittedFontShrinksOnlyWhatDoesNotShow()
    {
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(bool, shrunk);
        const QFont font = comicFont(11.25);
        const QFont fitted = fittedFont(font, text, box);
        QCOMPARE(fitted.pointSizeF() < font.pointSizeF(), shrunk);
        if (shrunk) {
            const QRect needed = QFontMetrics(fitted).boundingRect(
                QRect(QPoint(0, 0), box), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
            QVERIFY(needed.width() <= box.width() || fitted.pointSizeF() <= 7.0);
        }
    }

    void laidOutTextBreaksAtARunOfBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a run of blanks") << QStringLiteral("для                  -38 <= b <= 39")
                                         << QStringLiteral("для\n-38 <= b <= 39");
        QTest::newRow("three blanks")
            << QStringLiteral("(0 ; 1) ,   (1 ; 80]") << QStringLiteral("(0 ; 1) ,\n(1 ; 80]");
        QTest::newRow("two blanks stay")
            << QStringLiteral("число  а ,") << QStringLiteral("число  а ,");
        QTest::newRow("a name label") << QStringLiteral("  b  =") << QStringLiteral("  b  =");
    }

    void laidOutTextBreaksAtARunOfBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(laidOutText(text), shown);
    }
};

} // namespace zorvel

QTEST_MAIN(zorvel::LookTest)
#include "look_test.moc"
