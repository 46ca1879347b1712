#include "qt/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quenlor::qt {
namespace {

using Draw = void (*)(QPainter&);

void drawExpand(QPainter& p) {
    p.setPen(QPen(QColor(0x2a, 0x5d, 0x8a), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRect(QRectF(5, 5, 22, 22));
    p.drawLine(QPointF(10, 22), QPointF(22, 10));
    p.drawPolyline(QPolygonF({QPointF(15, 10), QPointF(22, 10), QPointF(22, 17)}));
}

void drawPrinter(QPainter& p) {
    p.setPen(QPen(QColor(0x44, 0x44, 0x44), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));  // paper going in
    p.setBrush(QColor(0x7a, 0x86, 0x93));
    p.drawRoundedRect(QRectF(3, 11, 26, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 10));  // the printed sheet
    p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
    p.drawLine(QPointF(11, 23), QPointF(21, 23));
    p.drawLine(QPointF(11, 26), QPointF(19, 26));
}

void drawEraser(QPainter& p) {
    p.translate(16, 16);
    p.rotate(-40);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.5));
    p.setBrush(QColor(0xe0, 0x6c, 0x75));
    p.drawRoundedRect(QRectF(-4, -7, 16, 14), 2, 2);
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    p.drawRoundedRect(QRectF(-13, -7, 10, 14), 2, 2);
}

// The sides a picture is made at, so that it grows with the buttons of a
// large window (an icon is never drawn larger than its largest pixmap).
constexpr int kSides[] = {16, 24, 32, 48, 64, 96, 128, 192, 256};

// The drawings are made on a square of 32.
QIcon drawn(Draw draw) {
    QIcon icon;
    for (int side : kSides) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(side / 32.0, side / 32.0);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A theme's picture at every side, scaled up where the theme has none so large.
QIcon everySide(const QIcon& themed) {
    QIcon icon;
    for (int side : kSides) {
        QPixmap pixmap = themed.pixmap(QSize(side, side));
        if (pixmap.width() < side)
            pixmap = pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace

QIcon buttonPicture(const std::string& control) {
    struct Picture {
        const char* control;
        const char* theme;
        Draw draw;
    };
    static const Picture pictures[] = {
        {"Espandi", "view-fullscreen", drawExpand},
        {"Stampa", "document-print", drawPrinter},
        {"Cancella", "edit-clear", drawEraser},
    };
    for (const auto& p : pictures)
        if (control == p.control) {
            const QIcon themed = QIcon::fromTheme(QString::fromLatin1(p.theme));
            return themed.isNull() ? drawn(p.draw) : everySide(themed);
        }
    return {};
}

}  // namespace quenlor::qt
