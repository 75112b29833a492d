// Prints the number conventions of every locale Qt knows as the rows of the core's locale table
// (numbers/locale_table_rows.inc): a row per locale name ("de_CH") and one per language ("de",
// for the language's own default territory), sorted by name, each with its decimal and group
// separators. With "languages" it prints instead the other codes Qt reads a language by (the
// old "no" for "nb", "in" for "id", the three-letter "rus" for "ru"), each with the code the rows
// use (numbers/locale_table_languages.inc); with "scripts", the script codes Qt knows
// (numbers/locale_table_scripts.inc), which it reads only as written ("Latn", not "latn").
// scripts/locale-table runs it and writes the files.

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace
{

// A separator as a C++ string literal of UTF-8 bytes.
std::string literalOf(const QString &text)
{
    std::string literal = "\"";
    bool afterEscape = false;
    for (const char c : text.toStdString()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            // A hexadecimal digit right after an escape would join it: the literal is split.
            if (afterEscape && std::isxdigit(byte)) {
                literal += "\"\"";
            }
            literal += c;
            afterEscape = false;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            literal += escaped;
            afterEscape = true;
        }
    }
    return literal + "\"";
}

} // namespace

// The language code the rows use for a locale named `code` alone, as Qt reads the name; "" for
// none.
std::string languageNamed(const std::string &code)
{
    const QLocale locale(QString::fromLatin1(code.c_str()));
    return locale.language() == QLocale::C
               ? std::string()
               : QLocale::languageToCode(locale.language()).toStdString();
}

// Every code of two or three letters that Qt reads as a language other than by the code it names
// it with, sorted. (A territory part Qt does not know, "RUS" say, it reads as the language's own
// default territory, as the table does.)
void printLanguageAliases()
{
    std::map<std::string, std::string> aliases;
    const std::string letters = "abcdefghijklmnopqrstuvwxyz";
    const std::string thirds = std::string(1, '\0') + letters; // none, or a third letter
    for (const char first : letters) {
        for (const char second : letters) {
            for (const char third : thirds) {
                std::string code{first, second};
                if (third != '\0') {
                    code += third;
                }
                const std::string named = languageNamed(code);
                if (!named.empty() && named != code) {
                    aliases.emplace(code, named);
                }
            }
        }
    }
    std::printf("// Made by scripts/locale-table from Qt's locale data; not edited by hand.\n");
    std::printf("// clang-format off\n");
    for (const auto &[code, named] : aliases) {
        std::printf("{\"%s\", \"%s\"},\n", code.c_str(), named.c_str());
    }
    std::printf("// clang-format on\n");
}

// Every script code Qt knows, sorted.
void printScripts()
{
    std::set<std::string> codes;
    for (int script = QLocale::AnyScript + 1; script <= QLocale::LastScript; ++script) {
        const std::string code =
            QLocale::scriptToCode(static_cast<QLocale::Script>(script)).toStdString();
        if (code.size() == 4) {
            codes.insert(code);
        }
    }
    std::printf("// Made by scripts/locale-table from Qt's locale data; not edited by hand.\n");
    std::printf("// clang-format off\n");
    for (const std::string &code : codes) {
        std::printf("\"%s\",\n", code.c_str());
    }
    std::printf("// clang-format on\n");
}

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const std::string asked = argc > 1 ? argv[1] : "";
    if (asked == "languages") {
        printLanguageAliases();
        return 0;
    }
    if (asked == "scripts") {
        printScripts();
        return 0;
    }
    std::map<std::string, std::pair<std::string, std::string>> rows;
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        if (locale.language() == QLocale::C) {
            continue;
        }
        const std::string name = locale.name().toStdString();
        const auto row =
            std::make_pair(literalOf(locale.decimalPoint()), literalOf(locale.groupSeparator()));
        rows.emplace(name, row);
        const QLocale ownDefault(locale.language());
        rows.emplace(name.substr(0, name.find('_')),
                     std::make_pair(literalOf(ownDefault.decimalPoint()),
                                    literalOf(ownDefault.groupSeparator())));
    }
    std::printf("// Made by scripts/locale-table from Qt's locale data; not edited by hand.\n");
    std::printf("// clang-format off\n");
    for (const auto &[name, row] : rows) {
        std::printf("{\"%s\", %s, %s},\n", name.c_str(), row.first.c_str(), row.second.c_str());
    }
    std::printf("// clang-format on\n");
    return 0;
}
