#pragma once

// The number conventions of every locale, as one table that every front end reads: the desktop
// and the render tool (which name locales as the system does), the page and the browser build's
// trace runner (which name them as browsers do), so that the same text reads the same number in
// each. The rows come from Qt's locale data (scripts/locale-table makes them); no front end asks
// its own platform for separators.

#include "numbers/locale_facts.h"

#include <optional>
#include <string>
#include <string_view>

namespace zorvel
{

// A locale name in the table's form: "ru_RU" from "ru_RU.UTF-8", "ru-RU", "ru_RU@euro",
// "ru_Cyrl_RU"; "C" for C and POSIX (with a code set or modifier too).
std::string tableLocaleName(std::string_view name);

// The facts of the locale named, by its language and territory, else by its language alone
// (its own default territory); nothing for a name the table does not know (a misspelt or empty
// name, "xx_YY"), which a front end refuses or, where the user cannot choose, takes for C.
std::optional<LocaleFacts> localeFactsNamed(std::string_view name);

// The sentence a front end that takes C's conventions for a locale name the table does not know
// shows beside what it read, naming the name as given (UTF-8); a whole sentence, with its full
// stop, as the reading notes are.
std::string unknownLocaleNote(std::string_view name);

} // namespace zorvel
