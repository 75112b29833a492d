// Prints the number conventions of every locale Qt knows as the rows of the core's locale table
// (numbers/locale_table_rows.inc): a row per locale name ("de_CH") and one per language ("de",
// for the language's own default territory), sorted by name, each with its decimal and group
// separators. scripts/locale-table runs it and writes the file.

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <cctype>
#include <cstdio>
#include <map>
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

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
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
