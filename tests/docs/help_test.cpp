// Both programs' --help, in each of its languages, and the user's guide name every option the
// programs take and every command of the picture's context menu with its key. The options are
// taken from the programs' own sources and confirmed by the real parsers; the commands are the
// real surface widget's actions; the help texts come from running the built programs. And the
// guide as the help window gives it to a screen reader: its headings as headings and its links as
// links, read from docs/guide.md itself, and the keys and actions that move through them.

#include "app/accessible_roles.h"
#include "app/help_window.h"
#include "app/surface_widget.h"
#include "command_line/render_options.h"
#include "plotters/registry.h"
#include "process/process_run.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>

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

// The headings and the links to sections of the guide's source, outside its blocks of code, in
// its order, as the tree of a screen reader names them: "heading: Семь окон", "link: Семь окон".
QStringList partsOfTheGuide()
{
    const QRegularExpression heading(QStringLiteral("^#+ (.*)$"));
    const QRegularExpression link(QStringLiteral(R"re((?<!!)\[([^\]]*)\]\(#[^)]*\))re"));
    QStringList parts;
    // A link may be broken across the lines of its paragraph: each paragraph is read whole.
    QString paragraph;
    const auto readParagraph = [&] {
        for (const QRegularExpressionMatch &match : link.globalMatch(paragraph)) {
            parts << QStringLiteral("link: ") + match.captured(1);
        }
        paragraph.clear();
    };
    bool code = false;
    for (const QString &line : guide().split(u'\n')) {
        if (line.startsWith(QStringLiteral("```"))) {
            readParagraph();
            code = !code;
            continue;
        }
        if (code) {
            continue;
        }
        if (const QRegularExpressionMatch match = heading.match(line); match.hasMatch()) {
            readParagraph();
            parts << QStringLiteral("heading: ") + match.captured(1).trimmed();
            continue;
        }
        if (line.trimmed().isEmpty()) {
            readParagraph();
            continue;
        }
        paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + line.trimmed();
    }
    readParagraph();
    return parts;
}

QString named(const QAccessibleInterface *face)
{
    if (face == nullptr) {
        return QStringLiteral("nothing");
    }
    QString role;
    switch (face->role()) {
    case QAccessible::Heading:
        role = QStringLiteral("heading");
        break;
    case QAccessible::Link:
        role = QStringLiteral("link");
        break;
    default:
        role = QString::number(face->role());
    }
    return role + QStringLiteral(": ") + face->text(QAccessible::Name);
}

// The part of the guide so named ("link: сообщения"), as a screen reader finds it.
QAccessibleInterface *partNamed(QAccessibleInterface *guide, const QString &name)
{
    for (int i = 0; i < guide->childCount(); ++i) {
        if (named(guide->child(i)) == name) {
            return guide->child(i);
        }
    }
    return nullptr;
}

class HelpTest : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { installAccessibleRoles(); }

    // Each case opens the guide afresh.
    void init() { delete existingHelpWindow(); }

    void cleanup() { delete existingHelpWindow(); }

    // Every heading of the guide a heading and every link a link, by its words, in order; those
    // in view are where the guide shows them, the others off the screen.
    void headingsAndLinksAreParts();
    // A link's press action leads to its section, as Enter and a click do.
    void aLinksActionFollowsIt_data();
    void aLinksActionFollowsIt();
    // Tab and Shift+Tab put the keyboard on the next and the previous link after the cursor (the
    // link is the guide's focused part; the X test hears it take the focus), Enter follows it;
    // H and Shift+H go from heading to heading.
    void keysMoveThroughTheGuide_data();
    void keysMoveThroughTheGuide();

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

void HelpTest::headingsAndLinksAreParts()
{
    const QStringList expected = partsOfTheGuide();
    QVERIFY(expected.contains(QStringLiteral("heading: Как устроено окно графика")));
    QVERIFY(expected.contains(QStringLiteral("link: «Свойства функции»")));
    HelpWindow &help = helpWindow();
    help.showSection(QStringLiteral("Как устроено окно графика"));
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QAccessibleInterface *guide = QAccessible::queryAccessibleInterface(&help.browser());
    QStringList parts;
    for (int i = 0; i < guide->childCount(); ++i) {
        QAccessibleInterface *part = guide->child(i);
        QCOMPARE(part->parent(), guide);
        QCOMPARE(guide->indexOfChild(part), i);
        parts << named(part);
    }
    QCOMPARE(parts, expected);

    // The section at the top of the view is there on the screen, and found at its place; the
    // title at the guide's top and the last section are scrolled out of it.
    const QWidget *viewport = help.browser().viewport();
    const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    QAccessibleInterface *section =
        partNamed(guide, QStringLiteral("heading: Как устроено окно графика"));
    QVERIFY(!section->state().offscreen);
    QVERIFY2(shown.contains(section->rect().topLeft()) &&
                 section->rect().top() < shown.top() + shown.height() / 8,
             qPrintable(QStringLiteral("the heading at %1, %2")
                            .arg(section->rect().x())
                            .arg(section->rect().y())));
    QCOMPARE(guide->childAt(section->rect().center().x(), section->rect().center().y()), section);
    for (const QString &away : {QStringLiteral("heading: Зорвель: руководство пользователя"),
                                QStringLiteral("heading: Зорвель одним файлом: для учителя")}) {
        QVERIFY2(partNamed(guide, away)->state().offscreen, qPrintable(away));
    }
    // The section's own link, in view, stands on its words: on the lines of its first and last
    // characters, no more than two here.
    QAccessibleInterface *link = partNamed(guide, QStringLiteral("link: что означают сообщения"));
    QVERIFY(!link->state().offscreen);
    QVERIFY(link->state().focusable);
    QVERIFY(shown.contains(link->rect()));
    const QTextCursor words = help.browser().document()->find(
        QStringLiteral("что означают сообщения"), help.browser().textCursor(),
        QTextDocument::FindCaseSensitively);
    QVERIFY(!words.isNull());
    for (const int at : {words.selectionStart(), words.selectionEnd()}) {
        QTextCursor character(help.browser().document());
        character.setPosition(at);
        const QRect place = help.browser().cursorRect(character);
        QVERIFY(link->rect().contains(viewport->mapToGlobal(place.center())));
    }
    QVERIFY(link->rect().height() <= 2 * help.browser().fontMetrics().lineSpacing() + 2);
}

void HelpTest::aLinksActionFollowsIt_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("heading");
    QTest::newRow("the contents") << QStringLiteral("Семь окон") << QStringLiteral("Семь окон");
    QTest::newRow("within a paragraph")
        << QStringLiteral("последний раздел")
        << QStringLiteral("Рисунки для рабочих листов: zorvel-render");
    QTest::newRow("in quotes") << QStringLiteral("«График на слух»")
                               << QStringLiteral("График на слух: для учеников с экранным "
                                                 "диктором и их учителей");
}

void HelpTest::aLinksActionFollowsIt()
{
    QFETCH(QString, link);
    QFETCH(QString, heading);
    HelpWindow &help = helpWindow();
    help.showSection(QStringLiteral("Запуск и главное меню"));
    QAccessibleInterface *guide = QAccessible::queryAccessibleInterface(&help.browser());
    QAccessibleInterface *part = partNamed(guide, QStringLiteral("link: ") + link);
    QVERIFY(part != nullptr);
    QAccessibleActionInterface *actions = part->actionInterface();
    QVERIFY(actions != nullptr);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(help.browser().textCursor().block().text(), heading);
    // Its focus action puts the keyboard on it, as Tab would: Enter then follows it too.
    help.showSection(QStringLiteral("Запуск и главное меню"));
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(help.browser().textCursor().selectedText(), link);
    QTest::keyClick(&help.browser(), Qt::Key_Return);
    QCOMPARE(help.browser().textCursor().block().text(), heading);
}

void HelpTest::keysMoveThroughTheGuide_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");   // the link the keyboard then stands on, or nothing
    QTest::addColumn<QString>("heading"); // the text of the block the cursor is then in
    const QString quadratic = QStringLiteral("Квадратичная функция: y = ax² + bx + c");
    const QString messages = QStringLiteral("Что означают сообщения");
    QTest::newRow("Tab: the next link after the cursor, not the guide's first")
        << QStringLiteral("Линейная функция: y = kx + b") << QStringLiteral("Tab")
        << QStringLiteral("link: сообщения") << QString();
    QTest::newRow("Tab, Enter") << QStringLiteral("Линейная функция: y = kx + b")
                                << QStringLiteral("Tab, Return") << QString() << messages;
    QTest::newRow("Tab, Tab") << QStringLiteral("Линейная функция: y = kx + b")
                              << QStringLiteral("Tab, Tab")
                              << QStringLiteral("link: «График на слух»") << QString();
    QTest::newRow("Shift+Tab: the link before the cursor")
        << QStringLiteral("Свойства функции") << QStringLiteral("Shift+Tab")
        << QStringLiteral("link: сообщения") << QString();
    QTest::newRow("H: the next heading")
        << QStringLiteral("Семь окон") << QStringLiteral("H") << QString()
        << QStringLiteral("Постоянная функция: y = b");
    QTest::newRow("H in the Russian layout")
        << QStringLiteral("Семь окон") << QStringLiteral("р") << QString()
        << QStringLiteral("Постоянная функция: y = b");
    QTest::newRow("H, H") << QStringLiteral("Семь окон") << QStringLiteral("H, H") << QString()
                          << QStringLiteral("Линейная функция: y = kx + b");
    QTest::newRow("Shift+H at a heading: the one before")
        << QStringLiteral("Семь окон") << QStringLiteral("Shift+H") << QString()
        << QStringLiteral("Как записывать числа");
    QTest::newRow("Shift+H inside a section: its own heading")
        << quadratic << QStringLiteral("Down, Down, Shift+H") << QString() << quadratic;
    QTest::newRow("H at the last heading stays")
        << QStringLiteral("Зорвель одним файлом: для учителя") << QStringLiteral("H") << QString()
        << QStringLiteral("Зорвель одним файлом: для учителя");
    QTest::newRow("Shift+H at the title stays")
        << QStringLiteral("Зорвель: руководство пользователя") << QStringLiteral("Shift+H")
        << QString() << QStringLiteral("Зорвель: руководство пользователя");
    QTest::newRow("Ctrl+H is no heading key")
        << QStringLiteral("Семь окон") << QStringLiteral("Ctrl+H") << QString()
        << QStringLiteral("Семь окон");
}

void HelpTest::keysMoveThroughTheGuide()
{
    QFETCH(QString, section);
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(QString, heading);
    HelpWindow &help = helpWindow();
    help.showSection(section);
    QApplication::setActiveWindow(&help);
    QVERIFY(QTest::qWaitForWindowActive(&help));
    GuideBrowser &browser = *help.findChild<GuideBrowser *>();
    browser.setFocus();
    if (keys == QStringLiteral("р")) {
        // The H key in the Russian layout: a Cyrillic letter, no key of a shortcut's.
        QTest::sendKeyEvent(QTest::Click, &browser, Qt::Key(0x0420), keys, Qt::NoModifier);
    } else {
        QTest::keySequence(&browser, QKeySequence(keys));
    }
    QAccessibleInterface *guide = QAccessible::queryAccessibleInterface(&browser);
    if (focus.isEmpty()) {
        QCOMPARE(named(guide->focusChild()), QStringLiteral("nothing"));
        QCOMPARE(browser.textCursor().block().text(), heading);
        // The heading is at the top of the view.
        if (keys.contains(u'H') || keys == QStringLiteral("р")) {
            QVERIFY(browser.cursorRect().top() < browser.viewport()->height() / 8);
        }
        return;
    }
    QVERIFY(browser.hasFocus());
    QCOMPARE(named(guide->focusChild()), focus);
    QVERIFY(guide->focusChild()->state().focused);
    // It is in view.
    QVERIFY(!guide->focusChild()->state().offscreen);
}

} // namespace
} // namespace zorvel

QTEST_MAIN(zorvel::HelpTest)
#include "help_test.moc"
