#pragma once

// Where the core's locale facts come from on the desktop: the system's locale as Qt names it, or a
// named one, looked up in the core's one table of locales.

#include "numbers/locale_facts.h"

#include <QLocale>

#include <optional>
#include <string_view>

namespace zorvel
{

LocaleFacts localeFactsOf(const QLocale &locale);

// The facts of the locale named `name` as the system names locales ("ru_RU", "de_DE.UTF-8",
// "de-CH", "C", "POSIX"), from the core's table, or nothing when the table knows no such locale:
// a misspelt or empty name would otherwise read numbers as C does, without a word.
std::optional<LocaleFacts> namedLocaleFacts(std::string_view name);

// The locale the program reads numbers and writes labels in: the system's, unless the program
// set another default.
LocaleFacts systemLocaleFacts();

} // namespace zorvel
