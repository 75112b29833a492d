// The program's command line as a terminal meets it: an argument that is no option of the
// program's or of Qt's is refused with exit status 2 and one line naming it, and a zoom that is
// no step is refused the same way, each in the session's language.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace zorvel
{

class StartTest final : public QObject
{
    Q_OBJECT

private slots:

    void argumentsThatAreNoOptionAreRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("said");
        QTest::newRow("unknown option, Russian")
            << QStringList{QStringLiteral("--bogus")} << QStringLiteral("ru_RU.UTF-8")
            << QStringLiteral("zorvel: неизвестный параметр «--bogus»; параметры перечисляет "
                              "zorvel --help\n");
        QTest::newRow("unknown option, English")
            << QStringList{QStringLiteral("--bogus")} << QStringLiteral("C.UTF-8")
            << QStringLiteral(
                   "zorvel: unknown option '--bogus'; zorvel --help lists the options\n");
        QTest::newRow("a word after Qt's own option")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                           QStringLiteral("lesson")}
            << QStringLiteral("C.UTF-8")
            << QStringLiteral("zorvel: unknown option 'lesson'; zorvel --help lists the options\n");
        QTest::newRow("zoom of no step, Russian")
            << QStringList{QStringLiteral("--zoom"), QStringLiteral("5")}
            << QStringLiteral("ru_RU.UTF-8")
            << QStringLiteral(
                   "zorvel: --zoom принимает 1, 1.25, 1.5, 1.75, 2, 2.5 или 3, а не «5»\n");
        QTest::newRow("zoom of no step, English")
            << QStringList{QStringLiteral("--zoom=0")} << QStringLiteral("en_GB.UTF-8")
            << QStringLiteral("zorvel: --zoom takes 1, 1.25, 1.5, 1.75, 2, 2.5 or 3, not '0'\n");
    }

    void argumentsThatAreNoOptionAreRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, language);
        QFETCH(QString, said);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), language);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ZORVEL_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 2);
        // Qt may note its own matters (a runtime folder) before the program's line.
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(errors.endsWith(said), qPrintable(errors));
        QVERIFY(program.readAllStandardOutput().isEmpty());
    }
};

} // namespace zorvel

QTEST_GUILESS_MAIN(zorvel::StartTest)
#include "start_test.moc"
