#pragma once

// Where the core's locale facts come from on the desktop: the system's locale as Qt names it,
// looked up in the core's one table of locales (numbers/locale_table.h names one by its name).

#include "numbers/locale_facts.h"

#include <QLocale>

namespace zorvel
{

LocaleFacts localeFactsOf(const QLocale &locale);

// The locale the program reads numbers and writes labels in: the system's, unless the program
// set another default.
LocaleFacts systemLocaleFacts();

} // namespace zorvel
