#pragma once

// Where the core's locale facts come from: Qt's locale data, for the system's locale or a named
// one.

#include "numbers/locale_facts.h"

#include <QLocale>

namespace zorvel
{

LocaleFacts localeFactsOf(const QLocale &locale);

// The locale the program reads numbers and writes labels in: the system's, unless the program
// set another default.
LocaleFacts systemLocaleFacts();

} // namespace zorvel
