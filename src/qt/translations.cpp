#include "qt/translations.h"

#include <QLibraryInfo>
#include <QLocale>

namespace quenlor::qt {

bool loadQtTranslations(QTranslator& translator) {
    return translator.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                           QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace quenlor::qt
