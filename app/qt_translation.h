#pragma once

// Qt's own texts (the context menu of an entry field, the buttons of Qt's dialogs) in the session's
// language: Qt's catalogue for the first of the locale's languages that Qt has one for, else the
// Russian one, the language of the program's own texts.

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace zorvel
{

// Loads and installs the catalogue on the application; null when no catalogue could be read.
// The catalogue stays installed while the translator lives.
std::unique_ptr<QTranslator> installQtTranslation(const QLocale &locale);

} // namespace zorvel
