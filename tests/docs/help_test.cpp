// Both programs' --help, in each of its languages, and the user's guide name every option the
// programs take and every command of the picture's context menu with its key. The options are
// taken from the programs' own sources and confirmed by the real parsers; the commands are the
// real surface widget's actions; the help texts come from running the built programs.

#include "app/surface_widget.h"
#include "command_line/render_options.h"
#include "plotters/registry.h"
#include "process/process_run.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>

#include <string>
#include <vector>

namespace zorvel
{
namespace
{

QString contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

// Every string literal of the sources that is an option ("-h", "--window"), outside raw string
// literals (the usage texts) and comments.
QStringList optionLiteralsIn(const QStringList &paths)
{
    const QRegularExpression rawString(QStringLiteral(R"re(R"\((.|\n)*?\)")re"));
    const QRegularExpression comment(QStringLiteral(R"re(//[^\n]*)re"));
    const QRegularExpression literal(QStringLiteral(R"re("(--?[a-z][a-z0-9-]*)")re"));
    QStringList options;
    for (const QString &path : paths) {
        QString source = contentsOf(path);
        source.remove(rawString).remove(comment);
        for (const QRegularExpressionMatch &match : literal.globalMatch(source)) {
            if (!options.contains(match.captured(1))) {
                options.append(match.captured(1));
            }
        }
    }
    return options;
}

QStringList zorvelOptions()
{
    return optionLiteralsIn({QStringLiteral(ZORVEL_SOURCE_DIR "/app/main.cpp")});
}

QStringList renderOptions()
{
    const QDir folder(QStringLiteral(ZORVEL_SOURCE_DIR "/command_line"));
    QStringList paths;
    for (const QString &name : folder.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
        paths.append(folder.filePath(name));
    }
    // The options of the output kinds stand in the output table.
    paths.append(QStringLiteral(ZORVEL_SOURCE_DIR "/surface/output_kind.h"));
    return optionLiteralsIn(paths);
}

// What a program does with these arguments, given half a minute: one that has not ended by then
// is killed.
ProcessRun run(const QString &program, const QStringList &arguments)
{
    std::vector<std::string> all{program.toStdString()};
    for (const QString &argument : arguments) {
        all.push_back(argument.toStdString());
    }
    ProcessPlace place;
    place.secondsLimit = 30;
    return runProcess(all, place);
}

// The Russian half of a --help (up to the line "Usage: ") or the English one.
QString helpHalf(const QString &program, bool english)
{
    const QString help = QString::fromStdString(run(program, {QStringLiteral("--help")}).out);
    const qsizetype split = help.indexOf(QStringLiteral("\nUsage: "));
    if (split < 0) {
        return english ? QString() : help;
    }
    return english ? help.mid(split + 1) : help.left(split);
}

QString guide()
{
    return contentsOf(QStringLiteral(ZORVEL_GUIDE));
}

// The option as a word of its own: "--text1" is not found in "--text12", nor "-h" in "-height".
bool namesOption(const QString &text, const QString &option)
{
    const QRegularExpression word(QStringLiteral("(?<![\\w-])") +
                                  QRegularExpression::escape(option) +
                                  QStringLiteral("(?![\\w-])"));
    return text.contains(word);
}

class HelpTest : public QObject
{
    Q_OBJECT

private slots:
    // The option lists read from the sources are the parsers' options, and not empty.
    void optionsAreTheParsers();
    void namesEveryOption_data();
    void namesEveryOption();
    void namesEveryMenuCommand_data();
    void namesEveryMenuCommand();
};

void HelpTest::optionsAreTheParsers()
{
    const QStringList zorvel = zorvelOptions();
    QVERIFY2(zorvel.contains(QStringLiteral("--help")), qPrintable(zorvel.join(u' ')));
    for (const QString &option : zorvel) {
        // Each is answered before any window is opened: the process ends by itself and says
        // something, where an option left to Qt would start the program.
        const ProcessRun answer = run(QStringLiteral(ZORVEL_PROGRAM), {option});
        QVERIFY2(answer.ran && !answer.timedOut, qPrintable(option));
        // An option that takes a value, given none, is refused there with one line naming it.
        if (answer.status == 2) {
            QVERIFY2(
                QString::fromStdString(answer.err).startsWith(QStringLiteral("zorvel: ") + option),
                answer.err.c_str());
            QVERIFY(answer.out.empty());
            continue;
        }
        QCOMPARE(answer.status, 0);
        QVERIFY2(!answer.out.empty(), qPrintable(option));
    }

    const QStringList render = renderOptions();
    QVERIFY2(render.contains(QStringLiteral("--window")), qPrintable(render.join(u' ')));
    const std::string unknown = "--no-such-option";
    const std::string refusal = parseRenderCall({unknown}).error;
    QVERIFY(!refusal.empty());
    for (const QString &option : render) {
        // The parser's refusal of an unknown option, with this name in place of the unknown one.
        std::string asUnknown = refusal;
        asUnknown.replace(asUnknown.find(unknown), unknown.size(), option.toStdString());
        QVERIFY2(parseRenderCall({option.toStdString()}).error != asUnknown, qPrintable(option));
    }
}

void HelpTest::namesEveryOption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("options");
    const QString zorvel = QStringLiteral(ZORVEL_PROGRAM);
    const QString render = QStringLiteral(ZORVEL_RENDER);
    QTest::newRow("zorvel --help, Russian") << helpHalf(zorvel, false) << zorvelOptions();
    QTest::newRow("zorvel --help, English") << helpHalf(zorvel, true) << zorvelOptions();
    QTest::newRow("zorvel-render --help, Russian") << helpHalf(render, false) << renderOptions();
    QTest::newRow("zorvel-render --help, English") << helpHalf(render, true) << renderOptions();
    QTest::newRow("the guide, zorvel") << guide() << zorvelOptions();
    QTest::newRow("the guide, zorvel-render") << guide() << renderOptions();
}

void HelpTest::namesEveryOption()
{
    QFETCH(QString, text);
    QFETCH(QStringList, options);
    QVERIFY(!text.isEmpty());
    QStringList unnamed;
    for (const QString &option : options) {
        if (!namesOption(text, option)) {
            unnamed.append(option);
        }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("not named: ") + unnamed.join(u' ')));
}

void HelpTest::namesEveryMenuCommand_data()
{
    QTest::addColumn<QString>("text");
    const QString zorvel = QStringLiteral(ZORVEL_PROGRAM);
    QTest::newRow("zorvel --help, Russian") << helpHalf(zorvel, false);
    QTest::newRow("zorvel --help, English") << helpHalf(zorvel, true);
    QTest::newRow("the guide") << guide();
}

void HelpTest::namesEveryMenuCommand()
{
    QFETCH(QString, text);
    QVERIFY(!text.isEmpty());
    text = text.simplified(); // a name may be broken across lines
    // Every window's picture has the same commands; each is named as the menu shows it, with the
    // key that gives it: «Копировать график» (Ctrl+C).
    for (WindowId id : kAllWindows) {
        SurfaceWidget surface(formOf(id), nullptr);
        const QList<QAction *> commands = surface.actions();
        QVERIFY(!commands.isEmpty());
        for (const QAction *command : commands) {
            QVERIFY2(!command->shortcut().isEmpty(), qPrintable(command->text()));
            const QString named = QStringLiteral("«") + QString(command->text()).remove(u'&') +
                                  QStringLiteral("» (") +
                                  command->shortcut().toString(QKeySequence::PortableText) +
                                  QStringLiteral(")");
            QVERIFY2(text.contains(named), qPrintable(QStringLiteral("not named: ") + named));
        }
    }
}

} // namespace
} // namespace zorvel

QTEST_MAIN(zorvel::HelpTest)
#include "help_test.moc"
