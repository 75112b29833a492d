#include "locale/system_locale.h"

#include "numbers/locale_table.h"

#include <QString>

namespace zorvel
{

LocaleFacts localeFactsOf(const QLocale &locale)
{
    // The core's table, which every front end reads, has a row for every locale Qt knows; Qt's
    // own data answers only for one it might come to know after the table was made.
    if (locale.language() == QLocale::C) {
        return pointLocale();
    }
    if (std::optional<LocaleFacts> facts = localeFactsNamed(locale.name().toStdString())) {
        return *facts;
    }
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

LocaleFacts systemLocaleFacts()
{
    return localeFactsOf(QLocale());
}

} // namespace zorvel
