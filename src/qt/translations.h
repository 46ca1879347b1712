#pragma once
// Qt's own texts (the buttons and labels of its dialogs) in Italian.
#include <QTranslator>

namespace quenlor::qt {

// Loads Qt's Italian translations into `translator`; false when the
// translations are not installed.
bool loadQtTranslations(QTranslator& translator);

}  // namespace quenlor::qt
