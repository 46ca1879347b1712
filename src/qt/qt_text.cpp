#include "qt/qt_text.h"

#include "text/cp1252.h"

namespace quenlor::qt {

QString toQt(const std::string& cp1252) {
    return QString::fromStdString(text::toUtf8(cp1252));
}

std::string fromQt(const QString& s) {
    return text::fromUtf8(s.toStdString());
}

QString toQtLines(const std::string& cp1252) {
    std::string flat;
    flat.reserve(cp1252.size());
    for (size_t i = 0; i < cp1252.size(); ++i) {
        char ch = cp1252[i];
        if (ch == '\r') {
            flat += '\n';
            if (i + 1 < cp1252.size() && cp1252[i + 1] == '\n') ++i;
        } else {
            flat += ch;
        }
    }
    return toQt(flat);
}

std::string fromQtLines(const QString& s) {
    std::string flat = fromQt(s);
    std::string out;
    out.reserve(flat.size() + flat.size() / 16);
    for (char ch : flat) {
        if (ch == '\n')
            out += "\r\n";
        else
            out += ch;
    }
    return out;
}

int shownPosition(const std::string& cp1252, int position) {
    int shown = 0;
    const int end = std::min<int>(position, static_cast<int>(cp1252.size()));
    for (int i = 0; i < end; ++i) {
        if (cp1252[i] == '\r' && i + 1 < static_cast<int>(cp1252.size()) && cp1252[i + 1] == '\n') {
            ++i;  // the pair is one break on screen
            if (i >= end) break;
        }
        ++shown;
    }
    return shown;
}

QString literalCaption(const std::string& cp1252) {
    QString s = toQt(cp1252);
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return s;
}

int characterCode(QChar c) {
    if (c.isSurrogate()) return '?';
    return static_cast<unsigned char>(text::fromUnicode(c.unicode()));
}

QString characterOf(int code) {
    return QString(QChar(static_cast<char16_t>(text::toUnicode(static_cast<unsigned char>(code)))));
}

QStringList nameFilters(const std::string& filter) {
    const QStringList parts = toQt(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description often repeats the pattern in parentheses already.
        if (description.endsWith(QLatin1Char(')'))) {
            int open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0) description = description.left(open).trimmed();
        }
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (pattern.isEmpty() || patterns.contains(pattern)) continue;
            patterns << pattern;
            const QString upper = pattern.toUpper();
            if (upper != pattern && !patterns.contains(upper)) patterns << upper;
        }
        if (patterns.isEmpty()) continue;
        if (description.isEmpty())
            out << patterns.join(QLatin1Char(' '));
        else
            out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return out;
}

}  // namespace quenlor::qt
