/*
 * Looks for Qt's base catalogue in Qt's own translations folder and gives the caller ownership of
 * the installed translator.
 */
#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace zorvel
{

std::unique_ptr<QTranslator> installQtTranslation(const QLocale &locale)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString catalogue = QStringLiteral("qtbase");
    auto translator = std::make_unique<QTranslator>();
    // For ru_RU the names tried include qtbase_ru_RU.qm, then qtbase_ru.qm; the second load runs
    // only when the first finds nothing.
    if (!translator->load(locale, catalogue, QStringLiteral("_"), folder) &&
        !translator->load(QLocale(QLocale::Russian, QLocale::Russia), catalogue,
                          QStringLiteral("_"), folder)) {
        return nullptr;
    }
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace zorvel
