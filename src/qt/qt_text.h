#pragma once
// Text at the edge between the control model (Windows-1252 bytes, CR LF line
// ends) and Qt (UTF-16, '\n' line ends).
#include <QString>
#include <QStringList>
#include <string>

namespace quenlor::qt {

QString toQt(const std::string& cp1252);
// Characters without a Windows-1252 code become '?'.
std::string fromQt(const QString& s);

// Multi-line boxes: CR LF and a lone CR or LF show as one line break; a
// break typed by the user is stored as CR LF.
QString toQtLines(const std::string& cp1252);
std::string fromQtLines(const QString& s);
// Position in the shown text of a position in the stored text (CR LF is one
// character on screen).
int shownPosition(const std::string& cp1252, int position);

// Menus, buttons, check boxes and group boxes read '&' as a mnemonic mark.
QString literalCaption(const std::string& cp1252);

// The Windows-1252 code of a typed character, '?' (63) when it has none.
int characterCode(QChar c);
QString characterOf(int code);

// A filter string of the form "description|pattern|description|pattern..."
// (patterns separated by ';') as Qt name filters. Patterns match upper-case
// file names too, since the files may come from a case-blind file system.
QStringList nameFilters(const std::string& filter);

}  // namespace quenlor::qt
