#include "qt/print_text.h"

#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include "qt/qt_text.h"

namespace quenlor::qt {

QStringList printedLines(const std::vector<std::string>& items) {
    QStringList lines;
    for (const auto& item : items) lines << toQtLines(item).split(QLatin1Char('\n'));
    return lines;
}

bool printText(QPrinter& printer, const QFont& font, const QStringList& lines, int copies,
               QString& error) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        error =
            printer.outputFileName().isEmpty()
                ? QStringLiteral("la stampante non risponde")
                : QString::fromUtf8("il file non può essere scritto: ") + printer.outputFileName();
        return false;
    }
    painter.setFont(font);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0, 0, page.width(), page.height());
    const qreal spacing = QFontMetricsF(font, &printer).lineSpacing();
    const int runs = printer.supportsMultipleCopies() ? 1 : std::max(1, copies);

    qreal y = 0;
    bool first = true;
    auto nextLine = [&] {
        if (!first && y + spacing > area.height()) {
            printer.newPage();
            y = 0;
        }
        first = false;
    };
    for (int run = 0; run < runs; ++run) {
        if (run > 0) {
            printer.newPage();
            y = 0;
            first = true;
        }
        for (const QString& line : lines) {
            QTextLayout layout(line, font, &printer);
            layout.setCacheEnabled(true);
            layout.beginLayout();
            std::vector<QTextLine> parts;
            for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
                part.setLineWidth(area.width());
                parts.push_back(part);
            }
            layout.endLayout();
            if (parts.empty()) {  // an empty line still takes its place
                nextLine();
                y += spacing;
                continue;
            }
            for (QTextLine& part : parts) {
                nextLine();
                part.draw(&painter,
                          QPointF(area.left() - part.position().x(), area.top() + y - part.y()));
                y += spacing;
            }
        }
    }
    painter.end();
    return true;
}

}  // namespace quenlor::qt
