#include "qt/view_font.h"

#include <QApplication>
#include <QFontDatabase>

#include "qt/qt_text.h"

namespace quenlor::qt {
namespace {

QString family(const shell::FontSpec& fontSpec, bool fixedPitch) {
    const QString wanted = toQt(fontSpec.name);
    if (!wanted.isEmpty() && QFontDatabase::families().contains(wanted, Qt::CaseInsensitive))
        return wanted;
    if (fixedPitch || wanted.contains(QLatin1String("courier"), Qt::CaseInsensitive))
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return QApplication::font().family();
}

QFont base(const shell::FontSpec& fontSpec, bool fixedPitch) {
    QFont f(family(fontSpec, fixedPitch));
    f.setStyleHint(fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    f.setBold(fontSpec.bold);
    f.setItalic(fontSpec.italic);
    return f;
}

}  // namespace

QFont pointFont(const shell::FontSpec& fontSpec, bool fixedPitch) {
    QFont f = base(fontSpec, fixedPitch);
    f.setPointSizeF(fontSpec.size > 0 ? fontSpec.size : 10);
    return f;
}

QFont screenFont(const shell::FontSpec& fontSpec, bool fixedPitch, double scale, int floorPixels) {
    QFont f = base(fontSpec, fixedPitch);
    const double points = fontSpec.size > 0 ? fontSpec.size : 10;
    // The window was laid out for 96 dots per inch.
    f.setPixelSize(std::max(floorPixels, static_cast<int>(points * 96.0 / 72.0 * scale + 0.5)));
    return f;
}

}  // namespace quenlor::qt
