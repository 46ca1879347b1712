#pragma once
// Lines of text on printed pages.
#include <QFont>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QPrinter;

namespace quenlor::qt {

// The items of a print job as printed lines: each item is followed by a line
// end, and its own line breaks (CR LF, lone CR or LF) start new lines.
QStringList printedLines(const std::vector<std::string>& items);

// Prints the lines from the top of the first page, wrapping those wider than
// the page and starting a new page when one is full. `copies` are printed
// here when the printer cannot make them itself. False with `error` set
// when the printer cannot be used.
bool printText(QPrinter& printer, const QFont& font, const QStringList& lines, int copies,
               QString& error);

}  // namespace quenlor::qt
