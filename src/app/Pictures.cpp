/*
 * Draws all the program's pictures in code: a game's badge as a rounded tile in the colour and
 * letters gameFacts gives, command symbols on a grid of sixteenths of the side scaled to any
 * pixmap size, and the program's own round emblem. Menu and button icons hand a drawing lambda to
 * drawnOnFirstUse, while gamePicture and programPicture paint a new pixmap on each call.
 */
#include "app/Pictures.h"

#include "app/DrawnOnFirstUseIcon.h"
#include "data/GameTable.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace vellicor {

namespace {

// The transparent start leaves everything outside the drawn shapes see-through.
QPixmap blank(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A game's badge: a tile in the game's colour with its letters.
QPixmap badge(GameKind game, int size) {
    const GameFacts& facts = gameFacts(game);
    const QColor colour = QColor::fromRgb(facts.badgeColour);
    const QString letters = QString::fromLatin1(facts.badgeLetters);
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At 32 pixels m is 2: the tile is inset 2 pixels, 28 wide, with a 6-pixel corner radius and a
    // 2-pixel darker border.
    const qreal m = size / 16.0;
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(150), m));
    p.drawRoundedRect(QRectF(m, m, size - 2 * m, size - 2 * m), 3 * m, 3 * m);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Letters take 45 percent of the side, truncated: 14 pixels at 32, 7 at 16.
    font.setPixelSize(static_cast<int>(size * 0.45));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, letters);
    return pixmap;
}

// Draws one symbol on a square of side s.
void drawSymbol(QPainter& p, int picture, qreal s) {
    // At s = 24, u is 1.5, so the point (8u, 8u) lands on the centre pixel (12, 12).
    const qreal u = s / 16.0;
    QPen pen(QColor(0x30, 0x30, 0x30), 1.6 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    switch (picture) {
    case mpFavourites: {
        QPolygonF star;
        // Ten points 36 degrees apart, starting straight up at -90 degrees; even ones lie on
        // radius 7u and odd ones on 3u, giving five tips around (8u, 8.5u).
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 == 0 ? 7.0 : 3.0) * u;
            const qreal a = (i * 36.0 - 90.0) * 3.14159265 / 180.0;
            star << QPointF(8 * u + r * std::cos(a), 8.5 * u + r * std::sin(a));
        }
        p.setBrush(QColor(0xf2, 0xc0, 0x1e));
        p.drawPolygon(star);
        break;
    }
    case mpChangeExecutable:
        p.setBrush(QColor(0xe8, 0xe8, 0xf4));
        p.drawRect(QRectF(2 * u, 3 * u, 12 * u, 10 * u));
        p.drawLine(QPointF(2 * u, 6 * u), QPointF(14 * u, 6 * u));
        p.drawLine(QPointF(6 * u, 9.5 * u), QPointF(11 * u, 9.5 * u));
        p.drawLine(QPointF(9 * u, 8 * u), QPointF(11 * u, 9.5 * u));
        break;
    case mpAdd:
        // pen is a local copy, so changing its colour and width needs setPen again, and the next
        // call starts from the grey default.
        pen.setColor(QColor(0x1e, 0x8c, 0x2e));
        pen.setWidthF(2.4 * u);
        p.setPen(pen);
        p.drawLine(QPointF(8 * u, 3 * u), QPointF(8 * u, 13 * u));
        p.drawLine(QPointF(3 * u, 8 * u), QPointF(13 * u, 8 * u));
        break;
    case mpChange:
        p.setBrush(QColor(0xf0, 0xa0, 0x30));
        p.drawPolygon(QPolygonF{QPointF(3 * u, 13 * u), QPointF(4 * u, 10 * u),
                                QPointF(11 * u, 3 * u), QPointF(13 * u, 5 * u),
                                QPointF(6 * u, 12 * u)});
        break;
    case mpDelete:
        pen.setColor(QColor(0xc0, 0x20, 0x20));
        pen.setWidthF(2.4 * u);
        p.setPen(pen);
        p.drawLine(QPointF(4 * u, 4 * u), QPointF(12 * u, 12 * u));
        p.drawLine(QPointF(12 * u, 4 * u), QPointF(4 * u, 12 * u));
        break;
    case mpTest:
        p.setBrush(QColor(0xf5, 0xd0, 0x20));
        p.drawPolygon(QPolygonF{QPointF(9 * u, 1 * u), QPointF(3 * u, 9 * u), QPointF(8 * u, 9 * u),
                                QPointF(6 * u, 15 * u), QPointF(13 * u, 6 * u),
                                QPointF(8 * u, 6 * u)});
        break;
    case mpExport:
    case mpImport: {
        p.setBrush(QColor(0xf4, 0xf4, 0xf4));
        p.drawRect(QRectF(2 * u, 2 * u, 8 * u, 12 * u));
        pen.setColor(QColor(0x20, 0x60, 0xc0));
        p.setPen(pen);
        // The page spans x from 2u to 10u; export draws the arrow from 7u out to a tip at 15u
        // pointing right, import from 15u in to a tip at 7u pointing left, and the two head
        // strokes go 3u back from the tip.
        const bool out = picture == mpExport;
        const qreal tip = out ? 15 * u : 7 * u;
        const qreal tail = out ? 7 * u : 15 * u;
        p.drawLine(QPointF(tail, 8 * u), QPointF(tip, 8 * u));
        const qreal back = out ? tip - 3 * u : tip + 3 * u;
        p.drawLine(QPointF(tip, 8 * u), QPointF(back, 5 * u));
        p.drawLine(QPointF(tip, 8 * u), QPointF(back, 11 * u));
        break;
    }
    case mpCopy:
        p.setBrush(QColor(0xe0, 0xe8, 0xf8));
        p.drawRect(QRectF(2 * u, 2 * u, 8 * u, 9 * u));
        p.drawRect(QRectF(6 * u, 5 * u, 8 * u, 9 * u));
        break;
    case mpSettings: {
        p.setBrush(QColor(0x90, 0x90, 0x98));
        QPainterPath gear;
        gear.addEllipse(QPointF(8 * u, 8 * u), 5 * u, 5 * u);
        p.drawPath(gear);
        // Eight teeth 45 degrees apart, drawn as radial strokes from the rim at 5u out to 7u.
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * 45.0 * 3.14159265 / 180.0;
            p.drawLine(QPointF(8 * u + 5 * u * std::cos(a), 8 * u + 5 * u * std::sin(a)),
                       QPointF(8 * u + 7 * u * std::cos(a), 8 * u + 7 * u * std::sin(a)));
        }
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8 * u, 8 * u), 2 * u, 2 * u);
        break;
    }
    case mpInformation:
        p.setBrush(QColor(0x30, 0x70, 0xd0));
        // The disc has no outline; the white round-capped pen then turns drawPoint into the dot of
        // an "i".
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(1.5 * u, 1.5 * u, 13 * u, 13 * u));
        p.setPen(QPen(Qt::white, 2 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(QPointF(8 * u, 4.8 * u));
        p.drawLine(QPointF(8 * u, 7.5 * u), QPointF(8 * u, 11.5 * u));
        break;
    // An unknown picture leaves the pixmap blank.
    default:
        break;
    }
}

QPixmap symbol(int picture, int size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawSymbol(p, picture, size);
    return pixmap;
}

} // namespace

QIcon menuIcon(int picture) {
    // Menus use only the 16-pixel drawing.
    return drawnOnFirstUse([picture] { return QIcon(symbol(picture, 16)); });
}

QIcon buttonIcon(int picture) {
    return drawnOnFirstUse([picture] {
        // Both sizes go in one icon; QIcon picks the closer one, so ordinary buttons get the
        // 24-pixel drawing and the game button the 32-pixel one.
        QIcon icon(symbol(picture, 24));
        icon.addPixmap(symbol(picture, 32));
        return icon;
    });
}

QIcon gameMenuIcon(GameKind game) {
    return drawnOnFirstUse([game] { return QIcon(badge(game, 16)); });
}

QPixmap gamePicture(GameKind game) {
    return badge(game, 32);
}

QPixmap programPicture(int size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 32, as the tray icon uses, u is 0.5 and the disc runs from 2 to 30 pixels.
    const qreal u = size / 64.0;
    QLinearGradient sky(0, 0, 0, size);
    sky.setColorAt(0, QColor(0x3a, 0x7b, 0xd5));
    sky.setColorAt(1, QColor(0x1b, 0x3f, 0x7a));
    p.setBrush(sky);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(4 * u, 4 * u, 56 * u, 56 * u));
    p.setPen(QPen(QColor(0xe8, 0xf0, 0xff), 3 * u));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(14 * u, 14 * u, 36 * u, 36 * u));
    p.drawLine(QPointF(32 * u, 8 * u), QPointF(32 * u, 56 * u));
    p.drawLine(QPointF(8 * u, 32 * u), QPointF(56 * u, 32 * u));
    p.setBrush(QColor(0xf2, 0xc0, 0x1e));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(32 * u, 32 * u), 6 * u, 6 * u);
    return pixmap;
}

} // namespace vellicor
