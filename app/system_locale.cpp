/*
 * Reads the two separators from a QLocale as UTF-8 text; QLocale() is Qt's default locale.
 */
#include "app/system_locale.h"

namespace zorvel
{

LocaleFacts localeFactsOf(const QLocale &locale)
{
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

LocaleFacts systemLocaleFacts()
{
    return localeFactsOf(QLocale());
}

} // namespace zorvel
