// The back sets. Every back is a white card with a thin dark edge and a coloured panel inset from it, as the
// program's own backs are; the set decides what fills the panel, the index (the weekday, or 1..10) its
// colours and motif. Painters work in pixels of the panel with `u`, a hundredth of its width, as the unit, so
// the small, the wide and the narrow back show the same design.

#include "back_sets.h"

#include "decks.h"
#include "image_tools.h"
#include "presentation/artwork/artwork_names.h"
#include "render.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <optional>

namespace packbuilder {

namespace packs = vexlar::packs;

namespace {

constexpr double kPi = 3.14159265358979;

struct Scheme {
    QColor field, ink, accent;
};

// Seven weekday colourings shared by several sets: navy, crimson, forest, purple, black, brown, teal.
const Scheme kWeekSchemes[] = {
    {QColor(22, 36, 96), QColor(210, 176, 84), QColor(160, 190, 240)},
    {QColor(128, 16, 32), QColor(226, 186, 90), QColor(250, 220, 200)},
    {QColor(20, 84, 48), QColor(214, 190, 110), QColor(190, 230, 190)},
    {QColor(70, 26, 96), QColor(220, 180, 100), QColor(220, 200, 240)},
    {QColor(26, 26, 30), QColor(200, 168, 90), QColor(200, 200, 200)},
    {QColor(96, 52, 22), QColor(232, 196, 120), QColor(240, 220, 190)},
    {QColor(10, 90, 100), QColor(226, 206, 140), QColor(200, 240, 240)},
};

const Scheme& weekScheme(int index) {
    return kWeekSchemes[(index - 1) % 7];
}

QPainterPath unitPath(const QPainterPath& path, const QRectF& box) { // a unit-square path laid into `box`
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    return t.map(path);
}

// ---------------------------------------------------------------------------------------------------------
// Shapes

QPainterPath fleurDeLis() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.cubicTo(0.64, 0.16, 0.63, 0.42, 0.5, 0.62);
    p.cubicTo(0.37, 0.42, 0.36, 0.16, 0.5, 0.0);
    QPainterPath left;
    left.moveTo(0.47, 0.6);
    left.cubicTo(0.34, 0.34, 0.02, 0.3, 0.04, 0.52);
    left.cubicTo(0.06, 0.64, 0.18, 0.64, 0.22, 0.55);
    left.cubicTo(0.2, 0.68, 0.34, 0.72, 0.47, 0.66);
    left.closeSubpath();
    QTransform flip(-1, 0, 0, 1, 1, 0);
    QPainterPath band;
    band.addRoundedRect(QRectF(0.28, 0.6, 0.44, 0.08), 0.03, 0.03);
    QPainterPath foot;
    foot.moveTo(0.44, 0.68);
    foot.cubicTo(0.4, 0.82, 0.3, 0.9, 0.26, 0.98);
    foot.lineTo(0.5, 0.86);
    foot.lineTo(0.74, 0.98);
    foot.cubicTo(0.7, 0.9, 0.6, 0.82, 0.56, 0.68);
    foot.closeSubpath();
    return p.united(left).united(flip.map(left)).united(band).united(foot);
}

QPainterPath quatrefoil() {
    QPainterPath p;
    for (const QPointF c : {QPointF(0.5, 0.25), QPointF(0.75, 0.5), QPointF(0.5, 0.75), QPointF(0.25, 0.5)}) {
        QPainterPath lobe;
        lobe.addEllipse(c, 0.25, 0.25);
        p = p.united(lobe);
    }
    QPainterPath centre;
    centre.addRect(QRectF(0.25, 0.25, 0.5, 0.5));
    return p.united(centre);
}

QPainterPath crossShape(int kind) {
    QPainterPath p;
    switch (kind % 7) {
    case 0: // Greek cross
        p.addRect(QRectF(0.36, 0.0, 0.28, 1.0));
        p.addRect(QRectF(0.0, 0.36, 1.0, 0.28));
        break;
    case 1: { // Maltese cross: four arrowhead arms
        for (int i = 0; i < 4; ++i) {
            QTransform t;
            t.translate(0.5, 0.5);
            t.rotate(90 * i);
            QPolygonF arm{{0, 0}, {-0.3, -0.5}, {0, -0.38}, {0.3, -0.5}};
            p.addPolygon(t.map(arm));
            p.closeSubpath();
        }
        break;
    }
    case 2: { // saltire
        QTransform t;
        t.translate(0.5, 0.5);
        t.rotate(45);
        QPainterPath bar;
        bar.addRect(QRectF(-0.12, -0.66, 0.24, 1.32));
        p.addPath(t.map(bar));
        t.rotate(90);
        p.addPath(t.map(bar));
        break;
    }
    case 3: { // Celtic cross: a ring round the crossing
        p.addRect(QRectF(0.4, 0.0, 0.2, 1.0));
        p.addRect(QRectF(0.1, 0.3, 0.8, 0.2));
        QPainterPath ring;
        ring.addEllipse(QPointF(0.5, 0.4), 0.24, 0.24);
        QPainterPath hole;
        hole.addEllipse(QPointF(0.5, 0.4), 0.17, 0.17);
        p.addPath(ring.subtracted(hole));
        break;
    }
    case 4: { // cross pattée: arms widening outwards
        for (int i = 0; i < 4; ++i) {
            QTransform t;
            t.translate(0.5, 0.5);
            t.rotate(90 * i);
            QPainterPath arm;
            arm.moveTo(-0.08, 0);
            arm.lineTo(-0.22, -0.5);
            arm.quadTo(0, -0.44, 0.22, -0.5);
            arm.lineTo(0.08, 0);
            arm.closeSubpath();
            p.addPath(t.map(arm));
        }
        break;
    }
    case 5: // Jerusalem cross: a cross potent with four small crosses
        p.addRect(QRectF(0.4, 0.08, 0.2, 0.84));
        p.addRect(QRectF(0.08, 0.4, 0.84, 0.2));
        p.addRect(QRectF(0.3, 0.04, 0.4, 0.08));
        p.addRect(QRectF(0.3, 0.88, 0.4, 0.08));
        p.addRect(QRectF(0.04, 0.3, 0.08, 0.4));
        p.addRect(QRectF(0.88, 0.3, 0.08, 0.4));
        for (const QPointF c : {QPointF(0.2, 0.2), QPointF(0.8, 0.2), QPointF(0.2, 0.8), QPointF(0.8, 0.8)}) {
            p.addRect(QRectF(c.x() - 0.03, c.y() - 0.09, 0.06, 0.18));
            p.addRect(QRectF(c.x() - 0.09, c.y() - 0.03, 0.18, 0.06));
        }
        break;
    default: // cross crosslet: every arm crossed again
        p.addRect(QRectF(0.42, 0.0, 0.16, 1.0));
        p.addRect(QRectF(0.0, 0.42, 1.0, 0.16));
        p.addRect(QRectF(0.3, 0.12, 0.4, 0.12));
        p.addRect(QRectF(0.3, 0.76, 0.4, 0.12));
        p.addRect(QRectF(0.12, 0.3, 0.12, 0.4));
        p.addRect(QRectF(0.76, 0.3, 0.12, 0.4));
        break;
    }
    p.setFillRule(Qt::WindingFill);
    return p.simplified();
}

// ---------------------------------------------------------------------------------------------------------
// Sets 1..7 and 12: patterns

void medieval1(QPainter& p, const QRectF& r, double u, int index) { // fleurs-de-lis in a gold lattice
    const Scheme& s = weekScheme(index);
    p.fillRect(r, s.field);
    const double step = 20 * u;
    p.setPen(QPen(scaled(s.ink, 0.8), 0.8 * u));
    for (double d = -r.height(); d < r.width() + r.height(); d += step) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d + r.height(), r.bottom()));
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d - r.height(), r.bottom()));
    }
    const QPainterPath lis = fleurDeLis();
    for (double y = r.top(); y < r.bottom() + step; y += step)
        for (double x = r.left() - step / 2; x < r.right() + step; x += step) {
            const QPointF c(x + step / 2, y);
            p.fillPath(unitPath(lis, QRectF(c.x() - 5.5 * u, c.y() - 6 * u, 11 * u, 12 * u)), s.ink);
        }
}

void medieval2(QPainter& p, const QRectF& r, double u, int index) { // Gothic tracery of quatrefoils
    const Scheme& s = weekScheme(index + 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, scaled(s.field, 1.15));
    g.setColorAt(1, scaled(s.field, 0.8));
    p.fillRect(r, g);
    const double step = 25 * u;
    const QPainterPath foil = quatrefoil();
    for (double y = r.top() + (std::fmod(r.height(), step)) / 2 - step / 2; y < r.bottom() + step; y += step)
        for (double x = r.left(); x < r.right() + step; x += step) {
            const QRectF box(x - 11 * u, y - 11 * u, 22 * u, 22 * u);
            const QPainterPath path = unitPath(foil, box);
            p.setPen(QPen(s.ink, 1.4 * u));
            p.setBrush(scaled(s.field, 0.7));
            p.drawPath(path);
            p.setPen(QPen(s.accent, 0.6 * u));
            p.setBrush(Qt::NoBrush);
            p.drawPath(unitPath(foil, box.adjusted(4 * u, 4 * u, -4 * u, -4 * u)));
            p.setBrush(s.ink);
            p.setPen(Qt::NoPen);
            p.drawEllipse(box.center(), 1.6 * u, 1.6 * u);
            p.drawEllipse(QPointF(x + step / 2, y + step / 2), 2.2 * u, 2.2 * u);
        }
}

void carpet(QPainter& p, const QRectF& r, double u,
            int index) { // a knotted carpet: field, medallion, borders
    static const Scheme schemes[] = {
        {QColor(150, 24, 30), QColor(24, 30, 80), QColor(236, 214, 170)},
        {QColor(24, 36, 90), QColor(160, 30, 36), QColor(236, 214, 170)},
        {QColor(120, 70, 30), QColor(30, 80, 70), QColor(240, 220, 180)},
        {QColor(30, 90, 80), QColor(150, 40, 40), QColor(236, 220, 180)},
        {QColor(170, 60, 30), QColor(40, 30, 30), QColor(240, 200, 130)},
        {QColor(90, 30, 70), QColor(30, 60, 90), QColor(230, 210, 190)},
        {QColor(60, 60, 110), QColor(190, 120, 40), QColor(240, 230, 200)},
    };
    const Scheme& s = schemes[(index - 1) % 7];
    p.fillRect(r, s.ink);
    const QRectF field = r.adjusted(9 * u, 9 * u, -9 * u, -9 * u);
    // Border: a light guard stripe, then a chain of small lozenges.
    p.setPen(QPen(s.accent, 1.2 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(2.5 * u, 2.5 * u, -2.5 * u, -2.5 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(s.field);
    for (double x = r.left() + 6 * u; x < r.right() - 4 * u; x += 6 * u)
        for (const double y : {r.top() + 6 * u, r.bottom() - 6 * u})
            p.drawPolygon(QPolygonF{{x, y - 2 * u}, {x + 2 * u, y}, {x, y + 2 * u}, {x - 2 * u, y}});
    for (double y = r.top() + 12 * u; y < r.bottom() - 8 * u; y += 6 * u)
        for (const double x : {r.left() + 6 * u, r.right() - 6 * u})
            p.drawPolygon(QPolygonF{{x, y - 2 * u}, {x + 2 * u, y}, {x, y + 2 * u}, {x - 2 * u, y}});
    p.fillRect(field, s.field);
    // Small flowers strewn over the field.
    p.setBrush(scaled(s.field, 1.35));
    for (double y = field.top() + 6 * u; y < field.bottom(); y += 12 * u)
        for (double x = field.left() + 6 * u; x < field.right(); x += 12 * u) {
            p.drawEllipse(QPointF(x, y), 1.2 * u, 1.2 * u);
            for (int i = 0; i < 4; ++i)
                p.drawEllipse(
                    QPointF(x + std::cos(i * kPi / 2) * 2.4 * u, y + std::sin(i * kPi / 2) * 2.4 * u),
                    0.9 * u, 0.9 * u);
        }
    // The medallion: stacked lozenges with a star at the heart, and quarter medallions in the corners.
    const QPointF c = field.center();
    const auto lozenge = [&](QPointF at, double rx, double ry, const QColor& colour) {
        p.setBrush(colour);
        p.drawPolygon(QPolygonF{
            {at.x(), at.y() - ry}, {at.x() + rx, at.y()}, {at.x(), at.y() + ry}, {at.x() - rx, at.y()}});
    };
    p.setPen(QPen(s.accent, 0.6 * u));
    lozenge(c, 36 * u, field.height() * 0.36, s.ink);
    lozenge(c, 28 * u, field.height() * 0.28, s.accent);
    lozenge(c, 20 * u, field.height() * 0.2, s.field);
    lozenge(c, 11 * u, field.height() * 0.11, s.ink);
    for (const QPointF corner : {field.topLeft(), field.topRight(), field.bottomLeft(), field.bottomRight()})
        lozenge(corner, 16 * u, 20 * u, s.ink);
    p.setPen(Qt::NoPen);
    p.setBrush(s.accent);
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(45 * i);
        p.drawPolygon(t.map(QPolygonF{{0, 0}, {-1.6 * u, -3 * u}, {0, -7 * u}, {1.6 * u, -3 * u}}));
    }
}

void crosses(QPainter& p, const QRectF& r, double u, int index) { // one kind of cross a weekday
    const Scheme& s = weekScheme(index + 1);
    QRadialGradient g(r.center(), r.height() * 0.7);
    g.setColorAt(0, scaled(s.field, 1.3));
    g.setColorAt(1, scaled(s.field, 0.8));
    p.fillRect(r, g);
    const QPainterPath cross = crossShape(index - 1);
    const double step = 16 * u;
    QColor small = s.ink;
    small.setAlpha(90);
    for (double y = r.top(); y < r.bottom() + step; y += step)
        for (double x = r.left(); x < r.right() + step; x += step) {
            const double offset = (int(std::lround((y - r.top()) / step)) % 2) ? step / 2 : 0;
            p.fillPath(unitPath(cross, QRectF(x + offset - 4 * u, y - 4 * u, 8 * u, 8 * u)), small);
        }
    const double big = 56 * u;
    const QRectF box(r.center().x() - big / 2, r.center().y() - big / 2, big, big);
    p.setPen(Qt::NoPen);
    p.setBrush(scaled(s.field, 0.65));
    p.drawEllipse(r.center(), big * 0.62, big * 0.62);
    p.setPen(QPen(s.ink, 1.2 * u));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), big * 0.62, big * 0.62);
    const QPainterPath path = unitPath(cross, box);
    QLinearGradient gold(box.topLeft(), box.bottomRight());
    gold.setColorAt(0, scaled(s.ink, 1.3));
    gold.setColorAt(1, scaled(s.ink, 0.7));
    p.fillPath(path, gold);
    p.setPen(QPen(scaled(s.ink, 0.5), 0.6 * u));
    p.drawPath(path);
}

void chess(QPainter& p, const QRectF& r, double u, int index) { // a board, a piece in a medallion
    static const char16_t pieces[] = {u'\u265A', u'\u265B', u'\u265C', u'\u265D',
                                      u'\u265E', u'\u265F', u'\u265E'};
    static const std::pair<QColor, QColor> boards[] = {
        {QColor(240, 217, 181), QColor(181, 136, 99)},  {QColor(238, 238, 210), QColor(118, 150, 86)},
        {QColor(222, 227, 230), QColor(140, 162, 173)}, {QColor(250, 230, 230), QColor(170, 60, 60)},
        {QColor(235, 235, 235), QColor(40, 40, 40)},    {QColor(244, 226, 190), QColor(120, 80, 160)},
        {QColor(230, 240, 250), QColor(40, 80, 150)},
    };
    const auto& [light, dark] = boards[(index - 1) % 7];
    const double cell = r.width() / 8;
    for (int row = 0; row * cell < r.height(); ++row)
        for (int col = 0; col < 8; ++col)
            p.fillRect(QRectF(r.left() + col * cell, r.top() + row * cell, cell + 0.5, cell + 0.5),
                       (row + col) % 2 ? dark : light);
    const QPointF c = r.center();
    const double radius = 30 * u;
    p.setPen(QPen(scaled(dark, 0.6), 2 * u));
    p.setBrush(light);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(dark, 0.8 * u));
    p.drawEllipse(c, radius - 3 * u, radius - 3 * u);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    QPainterPath piece;
    piece.addText(0, 0, font, QString(QChar(pieces[(index - 1) % 7])));
    const QRectF b = piece.boundingRect();
    const double scale = radius * 1.25 / b.height();
    QTransform t;
    t.translate(c.x(), c.y());
    if (index == 7)
        t.scale(-scale, scale); // Sunday's knight looks the other way
    else
        t.scale(scale, scale);
    t.translate(-b.center().x(), -b.center().y());
    p.fillPath(t.map(piece), scaled(dark, 0.5));
}

void argyle(QPainter& p, const QRectF& r, double u, int index) { // lozenges with crossing stitched lines
    static const Scheme schemes[] = {
        {QColor(30, 60, 120), QColor(200, 40, 50), QColor(240, 240, 240)},
        {QColor(120, 20, 40), QColor(230, 190, 90), QColor(250, 240, 230)},
        {QColor(30, 90, 60), QColor(60, 40, 30), QColor(240, 230, 200)},
        {QColor(80, 40, 110), QColor(40, 160, 170), QColor(240, 240, 250)},
        {QColor(40, 40, 44), QColor(200, 30, 40), QColor(220, 220, 220)},
        {QColor(150, 90, 30), QColor(40, 60, 100), QColor(250, 240, 220)},
        {QColor(20, 110, 130), QColor(240, 150, 40), QColor(240, 250, 250)},
    };
    const Scheme& s = schemes[(index - 1) % 7];
    p.fillRect(r, s.field);
    const double w = r.width() / (index % 2 ? 3 : 4), h = w * 1.45;
    p.setPen(Qt::NoPen);
    for (int row = -1; row * h / 2 < r.height() + h; ++row)
        for (int col = -1; col * w < r.width() + w; ++col) {
            const QPointF c(r.left() + col * w + (row % 2 ? w / 2 : 0), r.top() + row * h / 2);
            p.setBrush(row % 2 ? scaled(s.field, 0.72) : s.ink);
            p.drawPolygon(QPolygonF{{c.x(), c.y() - h / 2},
                                    {c.x() + w / 2, c.y()},
                                    {c.x(), c.y() + h / 2},
                                    {c.x() - w / 2, c.y()}});
        }
    QPen stitch(s.accent, 0.8 * u, Qt::DashLine);
    p.setPen(stitch);
    for (double d = -2 * r.height(); d < r.width() + 2 * r.height(); d += w) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d + r.height() * w / h, r.bottom()));
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d - r.height() * w / h, r.bottom()));
    }
}

void knightly(QPainter& p, const QRectF& r, double u, int index) { // a shield before crossed swords
    const Scheme& s = weekScheme(index + 4);
    p.fillRect(r, s.field);
    p.setPen(Qt::NoPen);
    QColor star = s.ink;
    star.setAlpha(80);
    p.setBrush(star);
    for (double y = r.top() + 5 * u; y < r.bottom(); y += 12 * u)
        for (double x = r.left() + 5 * u + (int((y - r.top()) / (12 * u)) % 2) * 6 * u; x < r.right();
             x += 12 * u)
            p.drawEllipse(QPointF(x, y), 1.1 * u, 1.1 * u);
    const QPointF c = r.center();
    // Crossed swords.
    for (int side = -1; side <= 1; side += 2) {
        p.save();
        p.translate(c);
        p.rotate(side * 38);
        QPainterPath sword;
        sword.moveTo(0, -62 * u);
        sword.lineTo(3 * u, -56 * u);
        sword.lineTo(3 * u, 30 * u);
        sword.lineTo(-3 * u, 30 * u);
        sword.lineTo(-3 * u, -56 * u);
        sword.closeSubpath();
        p.fillPath(sword, QColor(214, 220, 230));
        p.setPen(QPen(QColor(90, 100, 110), 0.6 * u));
        p.drawPath(sword);
        p.fillRect(QRectF(-13 * u, 30 * u, 26 * u, 4 * u), s.ink);
        p.fillRect(QRectF(-2.5 * u, 34 * u, 5 * u, 14 * u), QColor(90, 50, 30));
        p.setBrush(s.ink);
        p.drawEllipse(QPointF(0, 50 * u), 4 * u, 4 * u);
        p.restore();
    }
    // The shield and its division, a different one each day.
    const QRectF sh(c.x() - 24 * u, c.y() - 30 * u, 48 * u, 58 * u);
    QPainterPath shield;
    shield.moveTo(sh.topLeft());
    shield.lineTo(sh.topRight());
    shield.lineTo(sh.right(), sh.top() + sh.height() * 0.45);
    shield.quadTo(sh.right(), sh.bottom() - sh.height() * 0.12, sh.center().x(), sh.bottom());
    shield.quadTo(sh.left(), sh.bottom() - sh.height() * 0.12, sh.left(), sh.top() + sh.height() * 0.45);
    shield.closeSubpath();
    static const QColor tinctures[] = {QColor(190, 20, 30), QColor(20, 50, 150), QColor(20, 120, 50),
                                       QColor(30, 30, 30), QColor(110, 30, 120)};
    const QColor tincture = tinctures[(index - 1) % 5];
    const QColor metal = index % 2 ? QColor(232, 196, 80) : QColor(236, 236, 240);
    p.fillPath(shield, metal);
    p.save();
    p.setClipPath(shield);
    QPainterPath charge;
    switch ((index - 1) % 7) {
    case 0: // per pale
        charge.addRect(QRectF(sh.center().x(), sh.top(), sh.width() / 2, sh.height()));
        break;
    case 1: // a chevron
        charge.moveTo(sh.left(), sh.bottom() - 8 * u);
        charge.lineTo(sh.center().x(), sh.top() + 14 * u);
        charge.lineTo(sh.right(), sh.bottom() - 8 * u);
        charge.lineTo(sh.right(), sh.bottom() + 6 * u);
        charge.lineTo(sh.center().x(), sh.top() + 28 * u);
        charge.lineTo(sh.left(), sh.bottom() + 6 * u);
        charge.closeSubpath();
        break;
    case 2: // a bend
        charge.moveTo(sh.left(), sh.top());
        charge.lineTo(sh.left() + 14 * u, sh.top());
        charge.lineTo(sh.right(), sh.bottom() - 14 * u);
        charge.lineTo(sh.right(), sh.bottom() + 4 * u);
        charge.closeSubpath();
        break;
    case 3: // a cross
        charge.addRect(QRectF(sh.center().x() - 6 * u, sh.top(), 12 * u, sh.height()));
        charge.addRect(QRectF(sh.left(), sh.top() + 18 * u, sh.width(), 12 * u));
        break;
    case 4: // quarterly
        charge.addRect(QRectF(sh.center().x(), sh.top(), sh.width() / 2, 27 * u));
        charge.addRect(QRectF(sh.left(), sh.top() + 27 * u, sh.width() / 2, sh.height()));
        break;
    case 5: // per fess with three roundels
        charge.addRect(QRectF(sh.left(), sh.top() + 27 * u, sh.width(), sh.height()));
        break;
    default: // a saltire
        charge = unitPath(crossShape(2), sh.adjusted(-6 * u, 0, 6 * u, 0));
        break;
    }
    charge.setFillRule(Qt::WindingFill);
    p.fillPath(charge, tincture);
    if ((index - 1) % 7 == 5) {
        p.setBrush(metal);
        p.setPen(Qt::NoPen);
        for (const double x : {-12.0, 0.0, 12.0})
            p.drawEllipse(QPointF(sh.center().x() + x * u, sh.top() + 13 * u), 4.5 * u, 4.5 * u);
    }
    p.restore();
    p.setPen(QPen(s.ink, 2 * u));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shield);
}

// Russian folk painting: Khokhloma, Gzhel, cross-stitch, Zhostovo, Gorodets.
void curl(QPainter& p, QPointF at, double size, double angle, const QColor& colour, double u) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(size * 0.6, -size * 0.1, size * 0.9, -size * 0.6, size * 0.5, -size * 0.8);
    path.cubicTo(size * 0.3, -size * 0.9, size * 0.15, -size * 0.6, size * 0.35, -size * 0.5);
    p.setPen(QPen(colour, 1.4 * u, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void berry(QPainter& p, QPointF at, double r, const QColor& colour) {
    QRadialGradient g(at - QPointF(r * 0.3, r * 0.3), r * 1.2);
    g.setColorAt(0, scaled(colour, 1.6));
    g.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, r, r);
}

void flowerHead(QPainter& p, QPointF c, double r, int petals, const QColor& petal, const QColor& heart,
                double petalWidth = 0.45) {
    p.setPen(QPen(scaled(petal, 0.6), std::max(0.4, r * 0.05)));
    p.setBrush(petal);
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.translate(c);
        p.rotate(360.0 * i / petals);
        p.drawEllipse(QRectF(-r * petalWidth / 2, -r, r * petalWidth, r));
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(heart);
    p.drawEllipse(c, r * 0.3, r * 0.3);
}

void leaf(QPainter& p, QPointF from, double length, double angle, const QColor& colour) {
    p.save();
    p.translate(from);
    p.rotate(angle);
    QPainterPath l;
    l.moveTo(0, 0);
    l.quadTo(length * 0.5, -length * 0.3, length, 0);
    l.quadTo(length * 0.5, length * 0.3, 0, 0);
    p.fillPath(l, colour);
    p.restore();
}

void russianFolk(QPainter& p, const QRectF& r, double u, int index) {
    const QPointF c = r.center();
    switch ((index - 1) % 7) {
    case 0:   // Khokhloma: gold curls, red berries on black
    case 6: { // and gold on red
        const QColor field = index == 7 ? QColor(170, 20, 20) : QColor(16, 12, 10);
        const QColor gold(226, 176, 50), red = index == 7 ? QColor(20, 10, 10) : QColor(200, 24, 20);
        p.fillRect(r, field);
        QPainterPath stem;
        stem.moveTo(c.x(), r.bottom());
        stem.cubicTo(c.x() - 30 * u, c.y() + 30 * u, c.x() + 30 * u, c.y() - 10 * u, c.x(), r.top());
        p.setPen(QPen(gold, 2.2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stem);
        for (int i = 1; i < 12; ++i) {
            const QPointF at = stem.pointAtPercent(i / 12.0);
            const double side = i % 2 ? 1 : -1;
            curl(p, at, 22 * u, side > 0 ? -20 : 200, gold, u);
            leaf(p, at, 16 * u, side > 0 ? 20 : 160, gold);
            if (i % 3 == 0)
                for (int b = 0; b < 3; ++b)
                    berry(p, at + QPointF(side * (12 + b * 5) * u, (b - 1) * 5 * u), 3.4 * u, red);
        }
        break;
    }
    case 1:   // Gzhel: cobalt flowers on white
    case 3: { // Zhostovo: a bouquet on black
        const bool gzhel = (index - 1) % 7 == 1;
        p.fillRect(r, gzhel ? QColor(250, 250, 255) : QColor(14, 14, 18));
        const QColor blue(26, 60, 170);
        if (gzhel) {
            p.setPen(QPen(blue, 1.5 * u));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(4 * u, 4 * u, -4 * u, -4 * u));
            p.drawRect(r.adjusted(7 * u, 7 * u, -7 * u, -7 * u));
        }
        const QColor roses[] = {gzhel ? blue : QColor(220, 40, 50),
                                gzhel ? QColor(60, 100, 210) : QColor(250, 200, 60),
                                gzhel ? QColor(20, 40, 130) : QColor(240, 240, 240)};
        const QColor green = gzhel ? QColor(40, 80, 190) : QColor(40, 130, 60);
        const QPointF spots[] = {{0, -22},   {-20, 6},  {20, 6},   {0, 28},
                                 {-14, -40}, {16, -42}, {-22, 36}, {22, 38}};
        for (int i = 0; i < 8; ++i) {
            const QPointF at = c + spots[i] * u;
            leaf(p, at, 18 * u, 30 + i * 47, green);
            leaf(p, at, 15 * u, 200 + i * 31, green);
        }
        for (int i = 0; i < 8; ++i) {
            const QPointF at = c + spots[i] * u;
            const double rr = (i < 4 ? 11 : 7) * u;
            p.setPen(Qt::NoPen);
            p.setBrush(roses[i % 3]);
            p.drawEllipse(at, rr, rr);
            p.setPen(QPen(gzhel ? QColor(250, 250, 255) : scaled(roses[i % 3], 1.5), 1 * u));
            p.setBrush(Qt::NoBrush);
            for (int k = 1; k < 3; ++k)
                p.drawArc(QRectF(at.x() - rr * k / 3, at.y() - rr * k / 3, rr * 2 * k / 3, rr * 2 * k / 3),
                          20 * 16, 140 * 16);
        }
        break;
    }
    case 2:   // cross-stitch: red rhombs on linen
    case 5: { // and red and black
        p.fillRect(r, QColor(246, 240, 226));
        const double st = 3 * u;
        const QColor red(190, 20, 24), black(30, 24, 24);
        const bool twoColour = (index - 1) % 7 == 5;
        const int cols = int(r.width() / st), rows = int(r.height() / st);
        p.setPen(Qt::NoPen);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x) {
                const int mx = std::abs(x - cols / 2), my = std::abs(y - rows / 2);
                const int period = 12;
                const int a = std::abs((x % period) - period / 2) + std::abs((y % period) - period / 2);
                const bool motif = a == 4 || a == 1 || (a == 0);
                const bool band = (y % 24 == 0 || y % 24 == 2) && x % 2 == 0;
                const bool centre = mx + my == 7 || mx + my == 9 || (mx < 2 && my < 2);
                if (!(motif || band || centre))
                    continue;
                p.setBrush(twoColour && (centre || a == 0) ? black : red);
                const QRectF cell(r.left() + x * st, r.top() + y * st, st, st);
                QPainterPath x1;
                x1.moveTo(cell.topLeft());
                x1.lineTo(cell.bottomRight());
                x1.moveTo(cell.topRight());
                x1.lineTo(cell.bottomLeft());
                QPainterPathStroker stroker;
                stroker.setWidth(st * 0.35);
                p.drawPath(stroker.createStroke(x1));
            }
        break;
    }
    default: { // Gorodets: bold flowers on warm wood
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(232, 184, 90));
        g.setColorAt(1, QColor(206, 150, 60));
        p.fillRect(r, g);
        p.setPen(QPen(QColor(120, 70, 30, 90), 0.5 * u));
        for (double y = r.top(); y < r.bottom(); y += 3 * u)
            p.drawLine(QPointF(r.left(), y + std::sin(y) * u), QPointF(r.right(), y + std::cos(y) * u));
        const QPointF spots[] = {{0, 0}, {-22, -30}, {22, -30}, {-22, 30}, {22, 30}};
        for (int i = 0; i < 5; ++i) {
            const QPointF at = c + spots[i] * u;
            leaf(p, at, 20 * u, 40 + i * 70, QColor(40, 100, 50));
            leaf(p, at, 18 * u, 150 + i * 70, QColor(40, 100, 50));
        }
        for (int i = 0; i < 5; ++i) {
            const QPointF at = c + spots[i] * u;
            const double rr = (i == 0 ? 17 : 10) * u;
            flowerHead(p, at, rr, 8, i % 2 ? QColor(40, 70, 160) : QColor(200, 30, 40), QColor(250, 240, 220),
                       0.7);
        }
        break;
    }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Sets 8..10: pictures

void sky(QPainter& p, const QRectF& r, const QColor& top, const QColor& horizon) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, horizon);
    p.fillRect(r, g);
}

QPainterPath hills(const QRectF& r, double baseY, double amplitude, double waves, double phase) {
    QPainterPath path;
    path.moveTo(r.left(), r.bottom());
    for (int i = 0; i <= 60; ++i) {
        const double x = r.left() + r.width() * i / 60;
        path.lineTo(x, baseY - amplitude * (0.5 + 0.5 * std::sin(i / 60.0 * waves * 2 * kPi + phase)));
    }
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}

void place(QPainter& p, const QRectF& r, double u, int index) {
    const QPointF c = r.center();
    const double w = r.width(), h = r.height();
    switch (index) {
    case 1: { // mountains under a low sun
        sky(p, r, QColor(90, 150, 220), QColor(250, 200, 150));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 236, 170));
        p.drawEllipse(QPointF(r.left() + w * 0.7, r.top() + h * 0.3), 10 * u, 10 * u);
        QPainterPath peaks;
        peaks.moveTo(r.left(), r.top() + h * 0.75);
        peaks.lineTo(r.left() + w * 0.25, r.top() + h * 0.38);
        peaks.lineTo(r.left() + w * 0.42, r.top() + h * 0.55);
        peaks.lineTo(r.left() + w * 0.62, r.top() + h * 0.3);
        peaks.lineTo(r.right(), r.top() + h * 0.7);
        peaks.lineTo(r.right(), r.bottom());
        peaks.lineTo(r.left(), r.bottom());
        peaks.closeSubpath();
        p.fillPath(peaks, QColor(80, 90, 120));
        QPainterPath snow;
        snow.moveTo(r.left() + w * 0.62, r.top() + h * 0.3);
        snow.lineTo(r.left() + w * 0.7, r.top() + h * 0.38);
        snow.lineTo(r.left() + w * 0.64, r.top() + h * 0.37);
        snow.lineTo(r.left() + w * 0.58, r.top() + h * 0.4);
        snow.lineTo(r.left() + w * 0.55, r.top() + h * 0.37);
        snow.closeSubpath();
        p.fillPath(snow, QColor(250, 250, 255));
        p.fillPath(hills(r, r.top() + h * 0.82, h * 0.1, 1.5, 1), QColor(50, 110, 60));
        p.fillPath(hills(r, r.top() + h * 0.92, h * 0.06, 2.5, 0), QColor(30, 80, 40));
        break;
    }
    case 2: { // a sailing boat at sunset
        sky(p, QRectF(r.left(), r.top(), w, h * 0.62), QColor(60, 40, 110), QColor(250, 150, 80));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 120));
        p.drawEllipse(QPointF(c.x(), r.top() + h * 0.6), 14 * u, 14 * u);
        QLinearGradient sea(r.left(), r.top() + h * 0.62, r.left(), r.bottom());
        sea.setColorAt(0, QColor(60, 70, 140));
        sea.setColorAt(1, QColor(20, 30, 70));
        p.fillRect(QRectF(r.left(), r.top() + h * 0.62, w, h * 0.38), sea);
        p.setPen(QPen(QColor(255, 200, 120, 160), 1 * u));
        for (int i = 0; i < 8; ++i) {
            const double y = r.top() + h * (0.65 + i * 0.04);
            p.drawLine(QPointF(c.x() - (14 - i) * u, y), QPointF(c.x() + (14 - i) * u, y));
        }
        QPainterPath hull;
        hull.moveTo(c.x() - 22 * u, r.top() + h * 0.7);
        hull.lineTo(c.x() + 22 * u, r.top() + h * 0.7);
        hull.lineTo(c.x() + 15 * u, r.top() + h * 0.75);
        hull.lineTo(c.x() - 15 * u, r.top() + h * 0.75);
        hull.closeSubpath();
        p.fillPath(hull, QColor(30, 20, 30));
        QPainterPath sail;
        sail.moveTo(c.x() - 2 * u, r.top() + h * 0.3);
        sail.lineTo(c.x() - 2 * u, r.top() + h * 0.68);
        sail.lineTo(c.x() - 20 * u, r.top() + h * 0.68);
        sail.closeSubpath();
        sail.moveTo(c.x() + 1 * u, r.top() + h * 0.34);
        sail.lineTo(c.x() + 1 * u, r.top() + h * 0.68);
        sail.lineTo(c.x() + 16 * u, r.top() + h * 0.68);
        sail.closeSubpath();
        p.fillPath(sail, QColor(40, 30, 40));
        break;
    }
    case 3: { // a city at night under the moon
        sky(p, r, QColor(10, 16, 50), QColor(50, 60, 120));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 210));
        p.drawEllipse(QPointF(r.left() + w * 0.72, r.top() + h * 0.2), 9 * u, 9 * u);
        p.setBrush(QColor(10, 16, 50));
        p.drawEllipse(QPointF(r.left() + w * 0.76, r.top() + h * 0.18), 8 * u, 8 * u);
        p.setBrush(QColor(255, 255, 255, 180));
        for (int i = 0; i < 30; ++i)
            p.drawEllipse(QPointF(r.left() + hashNoise(i, 1, 5) * w, r.top() + hashNoise(i, 2, 5) * h * 0.5),
                          0.5 * u, 0.5 * u);
        for (int layer = 0; layer < 2; ++layer) {
            const QColor building = layer ? QColor(16, 18, 30) : QColor(36, 40, 70);
            double x = r.left() - 4 * u;
            int n = 0;
            while (x < r.right()) {
                const double bw = (8 + hashNoise(n, layer, 9) * 12) * u;
                const double bh =
                    h * (layer ? 0.2 + hashNoise(n, 3, 9) * 0.25 : 0.35 + hashNoise(n, 4, 9) * 0.25);
                const QRectF b(x, r.bottom() - bh, bw, bh);
                p.fillRect(b, building);
                if (layer)
                    for (double wy = b.top() + 3 * u; wy < b.bottom() - 3 * u; wy += 4 * u)
                        for (double wx = b.left() + 2 * u; wx < b.right() - 2 * u; wx += 3.5 * u)
                            if (hashNoise(int(wx), int(wy), 3) > 0.55)
                                p.fillRect(QRectF(wx, wy, 1.6 * u, 2 * u), QColor(250, 220, 120));
                x += bw + (layer ? 1 : 3) * u;
                ++n;
            }
        }
        break;
    }
    case 4: { // pine forest by a lake
        sky(p, r, QColor(150, 200, 240), QColor(230, 240, 250));
        p.fillPath(hills(r, r.top() + h * 0.5, h * 0.08, 1.2, 2), QColor(120, 150, 180));
        p.fillRect(QRectF(r.left(), r.top() + h * 0.62, w, h * 0.38), QColor(70, 130, 170));
        const auto pine = [&](QPointF base, double height, const QColor& colour) {
            QPainterPath tree;
            for (int tier = 0; tier < 3; ++tier) {
                const double top = base.y() - height * (1 - tier * 0.25);
                const double half = height * (0.18 + tier * 0.08);
                tree.moveTo(base.x(), top);
                tree.lineTo(base.x() + half, top + height * 0.4);
                tree.lineTo(base.x() - half, top + height * 0.4);
                tree.closeSubpath();
            }
            tree.setFillRule(Qt::WindingFill);
            p.fillPath(tree, colour);
            p.fillRect(
                QRectF(base.x() - height * 0.03, base.y() - height * 0.12, height * 0.06, height * 0.12),
                QColor(70, 40, 20));
        };
        for (int i = 0; i < 9; ++i)
            pine(QPointF(r.left() + (i + 0.3) * w / 8.5, r.top() + h * 0.63),
                 (26 + hashNoise(i, 0, 2) * 16) * u, QColor(30, 80 + i % 3 * 12, 50));
        p.setPen(QPen(QColor(255, 255, 255, 120), 0.8 * u));
        for (int i = 0; i < 6; ++i)
            p.drawLine(QPointF(r.left() + (10 + i * 13) * u, r.top() + h * (0.7 + i * 0.04)),
                       QPointF(r.left() + (22 + i * 13) * u, r.top() + h * (0.7 + i * 0.04)));
        break;
    }
    case 5: { // a lighthouse on the rocks
        sky(p, r, QColor(40, 90, 160), QColor(180, 210, 240));
        p.fillRect(QRectF(r.left(), r.top() + h * 0.7, w, h * 0.3), QColor(30, 70, 130));
        QPainterPath rock;
        rock.moveTo(r.left() + w * 0.2, r.bottom());
        rock.cubicTo(r.left() + w * 0.25, r.top() + h * 0.7, r.left() + w * 0.75, r.top() + h * 0.66,
                     r.left() + w * 0.85, r.bottom());
        rock.closeSubpath();
        p.fillPath(rock, QColor(80, 70, 60));
        QPainterPath tower;
        tower.moveTo(c.x() - 9 * u, r.top() + h * 0.72);
        tower.lineTo(c.x() - 5 * u, r.top() + h * 0.3);
        tower.lineTo(c.x() + 5 * u, r.top() + h * 0.3);
        tower.lineTo(c.x() + 9 * u, r.top() + h * 0.72);
        tower.closeSubpath();
        p.fillPath(tower, QColor(245, 245, 245));
        p.save();
        p.setClipPath(tower);
        for (int i = 0; i < 3; ++i)
            p.fillRect(QRectF(r.left(), r.top() + h * (0.36 + i * 0.12), w, h * 0.06), QColor(200, 30, 30));
        p.restore();
        p.fillRect(QRectF(c.x() - 7 * u, r.top() + h * 0.25, 14 * u, h * 0.05), QColor(40, 40, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 150, 120));
        p.drawPolygon(QPolygonF{
            {c.x(), r.top() + h * 0.24}, {r.left(), r.top() + h * 0.14}, {r.left(), r.top() + h * 0.28}});
        p.setBrush(QColor(255, 240, 150));
        p.drawEllipse(QPointF(c.x(), r.top() + h * 0.22), 4 * u, 4 * u);
        p.fillRect(QRectF(c.x() - 6 * u, r.top() + h * 0.2, 12 * u, 1.2 * u), QColor(40, 40, 40));
        break;
    }
    case 6: { // a windmill among fields
        sky(p, r, QColor(120, 180, 240), QColor(230, 240, 250));
        for (int i = 0; i < 5; ++i) {
            const QColor field = i % 2 ? QColor(220, 190, 70) : QColor(110, 170, 70);
            p.fillPath(hills(r, r.top() + h * (0.6 + i * 0.08), h * 0.04, 1 + i * 0.3, i), field);
        }
        const QPointF hub(c.x(), r.top() + h * 0.36);
        QPainterPath mill;
        mill.moveTo(hub.x() - 10 * u, r.top() + h * 0.68);
        mill.lineTo(hub.x() - 6 * u, hub.y());
        mill.lineTo(hub.x() + 6 * u, hub.y());
        mill.lineTo(hub.x() + 10 * u, r.top() + h * 0.68);
        mill.closeSubpath();
        p.fillPath(mill, QColor(240, 236, 220));
        p.fillRect(QRectF(hub.x() - 2.5 * u, r.top() + h * 0.6, 5 * u, h * 0.08), QColor(120, 70, 40));
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.translate(hub);
            p.rotate(20 + i * 90);
            p.fillRect(QRectF(-1 * u, -32 * u, 2 * u, 32 * u), QColor(90, 60, 40));
            p.fillRect(QRectF(1 * u, -30 * u, 7 * u, 22 * u), QColor(250, 250, 250, 220));
            p.restore();
        }
        p.setBrush(QColor(90, 60, 40));
        p.setPen(Qt::NoPen);
        p.drawEllipse(hub, 2.5 * u, 2.5 * u);
        break;
    }
    case 7: { // a castle on a hill
        sky(p, r, QColor(200, 120, 150), QColor(250, 220, 180));
        p.fillPath(hills(r, r.top() + h * 0.72, h * 0.12, 0.8, 1.2), QColor(60, 90, 60));
        const QColor stone(70, 60, 80);
        const double base = r.top() + h * 0.66;
        p.fillRect(QRectF(c.x() - 24 * u, base - 22 * u, 48 * u, 22 * u), stone);
        for (const double x : {-28.0, 20.0})
            p.fillRect(QRectF(c.x() + x * u, base - 36 * u, 8 * u, 36 * u), stone);
        p.fillRect(QRectF(c.x() - 6 * u, base - 48 * u, 12 * u, 48 * u), stone);
        p.setPen(Qt::NoPen);
        p.setBrush(stone);
        for (const double x : {-24.0, 24.0})
            p.drawPolygon(QPolygonF{{c.x() + (x - 6) * u, base - 36 * u},
                                    {c.x() + x * u, base - 46 * u},
                                    {c.x() + (x + 6) * u, base - 36 * u}});
        p.drawPolygon(QPolygonF{
            {c.x() - 8 * u, base - 48 * u}, {c.x(), base - 62 * u}, {c.x() + 8 * u, base - 48 * u}});
        for (double x = -24; x < 24; x += 6)
            p.fillRect(QRectF(c.x() + x * u, base - 25 * u, 3 * u, 3 * u), stone);
        p.fillRect(QRectF(c.x() - 0.5 * u, base - 70 * u, 1 * u, 9 * u), QColor(40, 30, 30));
        p.fillRect(QRectF(c.x() + 0.5 * u, base - 70 * u, 7 * u, 4 * u), QColor(200, 30, 40));
        p.fillRect(QRectF(c.x() - 3 * u, base - 10 * u, 6 * u, 10 * u), QColor(30, 20, 20));
        break;
    }
    case 8: { // an island with palms
        sky(p, r, QColor(40, 160, 230), QColor(200, 240, 250));
        p.fillRect(QRectF(r.left(), r.top() + h * 0.6, w, h * 0.4), QColor(20, 150, 180));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 220, 160));
        p.drawEllipse(QPointF(c.x(), r.top() + h * 0.66), 34 * u, 8 * u);
        p.setBrush(QColor(255, 250, 200));
        p.drawEllipse(QPointF(r.left() + w * 0.2, r.top() + h * 0.18), 8 * u, 8 * u);
        for (int palm = 0; palm < 2; ++palm) {
            const QPointF foot(c.x() + (palm ? 10 : -8) * u, r.top() + h * 0.65);
            const QPointF top = foot + QPointF((palm ? 14 : -10) * u, -h * (palm ? 0.32 : 0.26));
            QPainterPath trunk;
            trunk.moveTo(foot);
            trunk.quadTo(foot + QPointF(0, -h * 0.15), top);
            p.setPen(QPen(QColor(120, 80, 40), 3 * u, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(trunk);
            for (int i = 0; i < 6; ++i)
                leaf(p, top, 18 * u, i * 60 + 10 + palm * 25, QColor(30, 120 + i * 8, 50));
        }
        break;
    }
    default: { // a stone bridge over a river
        sky(p, r, QColor(110, 170, 220), QColor(220, 235, 245));
        p.fillPath(hills(r, r.top() + h * 0.55, h * 0.08, 1.8, 0.3), QColor(80, 140, 80));
        p.fillRect(QRectF(r.left(), r.top() + h * 0.62, w, h * 0.38), QColor(60, 120, 90));
        QLinearGradient river(r.left(), r.top() + h * 0.64, r.left(), r.bottom());
        river.setColorAt(0, QColor(100, 160, 210));
        river.setColorAt(1, QColor(40, 90, 150));
        QPainterPath water;
        water.moveTo(c.x() - 8 * u, r.top() + h * 0.62);
        water.lineTo(c.x() + 8 * u, r.top() + h * 0.62);
        water.lineTo(r.right(), r.bottom());
        water.lineTo(r.left(), r.bottom());
        water.closeSubpath();
        p.fillPath(water, river);
        QPainterPath bridge;
        const double top = r.top() + h * 0.62, deck = 8 * u;
        bridge.addRect(QRectF(r.left(), top - deck, w, deck * 2.2));
        for (int i = 0; i < 3; ++i) {
            QPainterPath arch;
            arch.addEllipse(QPointF(r.left() + w * (0.2 + i * 0.3), top + deck * 1.4), w * 0.12, deck * 1.5);
            bridge = bridge.subtracted(arch);
        }
        p.fillPath(bridge, QColor(150, 130, 110));
        p.setPen(QPen(QColor(90, 80, 70), 0.6 * u));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bridge);
        break;
    }
    }
}

void animal(QPainter& p, const QRectF& r, double u, int index) {
    static const std::pair<QColor, QColor> grounds[] = {
        {QColor(250, 230, 180), QColor(200, 120, 40)}, {QColor(200, 230, 250), QColor(30, 90, 160)},
        {QColor(220, 240, 210), QColor(50, 120, 60)},  {QColor(250, 220, 230), QColor(170, 50, 90)},
        {QColor(230, 220, 250), QColor(80, 50, 140)},  {QColor(240, 240, 230), QColor(90, 80, 60)},
        {QColor(250, 240, 200), QColor(160, 110, 30)}, {QColor(210, 240, 240), QColor(20, 110, 120)},
        {QColor(240, 230, 220), QColor(60, 50, 50)},
    };
    const auto& [light, dark] = grounds[(index - 1) % 9];
    p.fillRect(r, dark);
    p.setPen(Qt::NoPen);
    QColor dot = light;
    dot.setAlpha(50);
    p.setBrush(dot);
    for (double y = r.top(); y < r.bottom() + 8 * u; y += 8 * u)
        for (double x = r.left(); x < r.right() + 8 * u; x += 8 * u)
            p.drawEllipse(QPointF(x + (int((y - r.top()) / (8 * u)) % 2) * 4 * u, y), 1.2 * u, 1.2 * u);
    const QPointF c = r.center();
    const double m = 38 * u;
    p.setBrush(light);
    p.setPen(QPen(scaled(light, 0.7), 1.5 * u));
    p.drawEllipse(c, m, m);
    QPainterPath a;
    const auto ell = [&](double x, double y, double rx, double ry) {
        QPainterPath e;
        e.addEllipse(QPointF(c.x() + x * m, c.y() + y * m), rx * m, ry * m);
        a = a.united(e);
    };
    const auto poly = [&](std::initializer_list<QPointF> pts) {
        QPolygonF polygon;
        for (const QPointF& q : pts)
            polygon << QPointF(c.x() + q.x() * m, c.y() + q.y() * m);
        QPainterPath path;
        path.addPolygon(polygon);
        path.closeSubpath();
        a = a.united(path);
    };
    switch ((index - 1) % 9) {
    case 0: // a sitting cat
        ell(0, 0.3, 0.42, 0.45);
        ell(0, -0.32, 0.28, 0.25);
        poly({{-0.26, -0.4}, {-0.22, -0.72}, {-0.06, -0.5}});
        poly({{0.26, -0.4}, {0.22, -0.72}, {0.06, -0.5}});
        ell(0.5, 0.62, 0.22, 0.07);
        break;
    case 1: // a fish
        ell(-0.1, 0, 0.5, 0.28);
        poly({{0.3, 0}, {0.72, -0.32}, {0.62, 0}, {0.72, 0.32}});
        poly({{-0.15, -0.25}, {0.05, -0.5}, {0.15, -0.22}});
        break;
    case 2: // a swallow in flight
        ell(0, 0, 0.32, 0.12);
        poly({{-0.1, -0.05}, {-0.6, -0.55}, {-0.3, -0.05}});
        poly({{0.1, -0.05}, {0.6, -0.55}, {0.3, -0.05}});
        poly({{0.25, 0.02}, {0.7, 0.25}, {0.5, 0.05}, {0.72, 0.0}});
        ell(-0.34, -0.04, 0.1, 0.09);
        break;
    case 3: // a butterfly
        ell(-0.3, -0.25, 0.3, 0.24);
        ell(0.3, -0.25, 0.3, 0.24);
        ell(-0.22, 0.22, 0.2, 0.18);
        ell(0.22, 0.22, 0.2, 0.18);
        ell(0, 0, 0.05, 0.42);
        break;
    case 4: // an owl
        ell(0, 0.12, 0.4, 0.55);
        poly({{-0.36, -0.3}, {-0.32, -0.62}, {-0.14, -0.4}});
        poly({{0.36, -0.3}, {0.32, -0.62}, {0.14, -0.4}});
        break;
    case 5: // a rabbit
        ell(0, 0.3, 0.38, 0.38);
        ell(-0.1, -0.2, 0.22, 0.2);
        ell(-0.2, -0.55, 0.07, 0.28);
        ell(-0.02, -0.58, 0.07, 0.28);
        ell(0.36, 0.42, 0.1, 0.1);
        break;
    case 6: // a snail
        ell(0.1, -0.05, 0.42, 0.42);
        poly({{-0.62, 0.4}, {0.6, 0.4}, {0.6, 0.5}, {-0.7, 0.5}});
        ell(-0.55, 0.3, 0.12, 0.16);
        poly({{-0.58, 0.18}, {-0.66, -0.1}, {-0.62, 0.18}});
        break;
    case 7: // a turtle
        ell(0, 0, 0.5, 0.36);
        ell(-0.6, -0.05, 0.14, 0.11);
        ell(-0.32, 0.36, 0.1, 0.12);
        ell(0.32, 0.36, 0.1, 0.12);
        poly({{0.48, 0.05}, {0.68, 0.16}, {0.46, 0.16}});
        break;
    default: // a swan
        ell(0.1, 0.3, 0.5, 0.24);
        poly({{0.3, 0.2}, {0.62, -0.05}, {0.52, 0.3}});
        {
            QPainterPath neck;
            neck.moveTo(c.x() - 0.3 * m, c.y() + 0.2 * m);
            neck.cubicTo(c.x() - 0.55 * m, c.y() - 0.2 * m, c.x() - 0.1 * m, c.y() - 0.4 * m, c.x() - 0.3 * m,
                         c.y() - 0.6 * m);
            QPainterPathStroker stroker;
            stroker.setWidth(0.13 * m);
            stroker.setCapStyle(Qt::RoundCap);
            a = a.united(stroker.createStroke(neck));
        }
        poly({{-0.34, -0.64}, {-0.52, -0.54}, {-0.3, -0.54}});
        break;
    }
    p.fillPath(a, dark);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    switch ((index - 1) % 9) { // eyes and markings in the ground colour
    case 0:
        p.drawEllipse(QPointF(c.x() - 0.1 * m, c.y() - 0.34 * m), 0.05 * m, 0.05 * m);
        p.drawEllipse(QPointF(c.x() + 0.1 * m, c.y() - 0.34 * m), 0.05 * m, 0.05 * m);
        break;
    case 1:
        p.drawEllipse(QPointF(c.x() - 0.42 * m, c.y() - 0.05 * m), 0.05 * m, 0.05 * m);
        break;
    case 3:
        for (const QPointF s : {QPointF(-0.3, -0.25), QPointF(0.3, -0.25)})
            p.drawEllipse(QPointF(c.x() + s.x() * m, c.y() + s.y() * m), 0.1 * m, 0.1 * m);
        break;
    case 4:
        for (const double x : {-0.15, 0.15}) {
            p.setBrush(light);
            p.drawEllipse(QPointF(c.x() + x * m, c.y() - 0.18 * m), 0.12 * m, 0.12 * m);
            p.setBrush(dark);
            p.drawEllipse(QPointF(c.x() + x * m, c.y() - 0.18 * m), 0.05 * m, 0.05 * m);
        }
        break;
    case 6:
        p.setPen(QPen(light, 0.06 * m));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(c.x() + 0.1 * m, c.y() - 0.05 * m), 0.26 * m, 0.26 * m);
        p.drawEllipse(QPointF(c.x() + 0.1 * m, c.y() - 0.05 * m), 0.1 * m, 0.1 * m);
        break;
    case 7:
        p.setPen(QPen(light, 0.04 * m));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF{{c.x() - 0.2 * m, c.y() - 0.12 * m},
                                {c.x() + 0.2 * m, c.y() - 0.12 * m},
                                {c.x() + 0.3 * m, c.y() + 0.05 * m},
                                {c.x() - 0.3 * m, c.y() + 0.05 * m}});
        break;
    default:
        break;
    }
}

void flower(QPainter& p, const QRectF& r, double u, int index) {
    static const QColor grounds[] = {QColor(60, 110, 170),  QColor(30, 80, 50),    QColor(250, 240, 220),
                                     QColor(90, 40, 70),    QColor(240, 230, 200), QColor(40, 40, 60),
                                     QColor(200, 230, 240), QColor(120, 60, 30),   QColor(236, 226, 246)};
    const QColor ground = grounds[(index - 1) % 9];
    QRadialGradient g(r.center(), r.height() * 0.7);
    g.setColorAt(0, scaled(ground, 1.2));
    g.setColorAt(1, scaled(ground, 0.85));
    p.fillRect(r, g);
    const QPointF c = r.center();
    const QColor stemGreen(50, 120, 50);
    const auto stem = [&](QPointF top, double bend) {
        QPainterPath s;
        s.moveTo(top);
        s.quadTo(top + QPointF(bend * u, r.height() * 0.25), QPointF(top.x(), r.bottom()));
        p.setPen(QPen(stemGreen, 2 * u, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(s);
        leaf(p, s.pointAtPercent(0.5), 18 * u, -30, stemGreen);
        leaf(p, s.pointAtPercent(0.65), 16 * u, 210, stemGreen);
    };
    switch ((index - 1) % 9) {
    case 0: // daisies
        for (const QPointF at : {QPointF(0, -15), QPointF(-22, 22), QPointF(22, 26)}) {
            stem(c + at * u, at.x() / 2);
        }
        for (const QPointF at : {QPointF(0, -15), QPointF(-22, 22), QPointF(22, 26)})
            flowerHead(p, c + at * u, (at.y() < 0 ? 18 : 13) * u, 16, QColor(255, 255, 255),
                       QColor(250, 200, 30), 0.3);
        break;
    case 1: // a sunflower
        stem(c + QPointF(0, -5) * u, 10);
        flowerHead(p, c + QPointF(0, -5) * u, 30 * u, 22, QColor(250, 200, 20), QColor(110, 60, 20), 0.32);
        p.setBrush(QColor(90, 50, 20));
        p.drawEllipse(c + QPointF(0, -5) * u, 13 * u, 13 * u);
        break;
    case 2: // poppies
        for (const QPointF at : {QPointF(-14, -12), QPointF(16, 10)}) {
            stem(c + at * u, -at.x() / 2);
            flowerHead(p, c + at * u, 20 * u, 5, QColor(220, 30, 30), QColor(30, 20, 20), 1.0);
        }
        break;
    case 3: { // a rose
        stem(c + QPointF(0, -8) * u, 8);
        const QPointF at = c + QPointF(0, -8) * u;
        for (int ring = 4; ring >= 1; --ring) {
            p.setPen(QPen(QColor(120, 0, 30), 0.8 * u));
            p.setBrush(ring % 2 ? QColor(210, 30, 60) : QColor(180, 20, 50));
            for (int i = 0; i < 5; ++i) {
                p.save();
                p.translate(at);
                p.rotate(i * 72 + ring * 30);
                p.drawEllipse(QRectF(-ring * 3.6 * u, -ring * 5.5 * u, ring * 7.2 * u, ring * 6 * u));
                p.restore();
            }
        }
        break;
    }
    case 4: // tulips
        for (int i = 0; i < 3; ++i) {
            const QPointF top = c + QPointF((i - 1) * 22, (i == 1 ? -22 : -6)) * u;
            stem(top, (i - 1) * -8);
            QPainterPath cup;
            cup.moveTo(top + QPointF(-10, -12) * u);
            cup.lineTo(top + QPointF(-4, -6) * u);
            cup.lineTo(top + QPointF(0, -14) * u);
            cup.lineTo(top + QPointF(4, -6) * u);
            cup.lineTo(top + QPointF(10, -12) * u);
            cup.cubicTo(top + QPointF(12, 4) * u, top + QPointF(-12, 4) * u, top + QPointF(-10, -12) * u);
            p.fillPath(cup, i == 1 ? QColor(230, 60, 90) : QColor(250, 180, 30));
        }
        break;
    case 5: // lavender
        for (int i = 0; i < 7; ++i) {
            const double x = c.x() + (i - 3) * 9 * u;
            const double top = r.top() + r.height() * (0.18 + hashNoise(i, 0, 4) * 0.12);
            p.setPen(QPen(QColor(90, 140, 80), 1.2 * u));
            p.drawLine(QPointF(x, top), QPointF(c.x() + (i - 3) * 2 * u, r.bottom()));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(150, 110, 210));
            for (int k = 0; k < 9; ++k)
                for (const int side : {-1, 1})
                    p.drawEllipse(QPointF(x + side * 1.6 * u, top + k * 3.4 * u), 1.6 * u, 2.2 * u);
        }
        break;
    case 6: // forget-me-nots
        for (int i = 0; i < 14; ++i) {
            const QPointF at(c.x() + (hashNoise(i, 1, 7) - 0.5) * 70 * u,
                             c.y() + (hashNoise(i, 2, 7) - 0.5) * 100 * u);
            leaf(p, at, 10 * u, i * 40, QColor(70, 140, 80));
            flowerHead(p, at, 7 * u, 5, QColor(100, 150, 240), QColor(250, 220, 60), 0.9);
        }
        break;
    case 7: // cornflowers
        for (const QPointF at : {QPointF(-16, -20), QPointF(18, -4), QPointF(-6, 26)}) {
            stem(c + at * u, at.x() / 3);
            flowerHead(p, c + at * u, 16 * u, 10, QColor(50, 90, 220), QColor(40, 30, 120), 0.45);
            flowerHead(p, c + at * u, 9 * u, 8, QColor(80, 120, 240), QColor(40, 30, 120), 0.5);
        }
        break;
    default: // chamomile meadow, small and many
        for (int i = 0; i < 22; ++i) {
            const QPointF at(r.left() + hashNoise(i, 3, 11) * r.width(),
                             r.top() + hashNoise(i, 4, 11) * r.height());
            flowerHead(p, at, 8 * u, 12, QColor(255, 255, 255), QColor(240, 190, 30), 0.35);
        }
        break;
    }
}

// Guilloche rosette and marbled paper, the two "other" backs drawn here.
void guilloche(QPainter& p, const QRectF& r, double u) {
    p.fillRect(r, QColor(18, 58, 70));
    const QPointF c = r.center();
    p.setBrush(Qt::NoBrush);
    const struct {
        double rx, ry;
        QColor colour;
    } layers[] = {
        {40, 14, QColor(150, 214, 204)}, {28, 10, QColor(232, 200, 120)}, {16, 6, QColor(250, 240, 210)}};
    for (const auto& layer : layers) {
        p.setPen(QPen(layer.colour, 0.45 * u));
        for (int i = 0; i < 36; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 5.0);
            p.drawEllipse(QPointF(0, 0), layer.rx * u, layer.ry * u);
            p.restore();
        }
    }
    p.setPen(QPen(QColor(232, 200, 120), 1.2 * u));
    p.drawEllipse(c, 44 * u, 44 * u);
    p.setPen(QPen(QColor(150, 214, 204), 0.5 * u));
    for (double y = r.top() + 4 * u; y < r.bottom(); y += 3 * u) {
        QPainterPath wave;
        wave.moveTo(r.left(), y);
        for (double x = r.left(); x <= r.right(); x += 2 * u)
            wave.lineTo(x, y + std::sin((x - r.left()) / (6 * u) + y / (9 * u)) * 1.2 * u);
        if (std::abs(y - c.y()) > 46 * u)
            p.drawPath(wave);
    }
}

void marbled(QPainter& p, const QRectF& r, double u) {
    QImage image(r.size().toSize(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double n = fractalNoise(x / u, y / u, 30, 4, 77);
            const double v = std::sin((x / u) * 0.15 + n * 12);
            const QColor a(150, 40, 40), b(240, 220, 190), cc(40, 60, 110);
            const QColor col = v > 0.3 ? mix(b, a, (v - 0.3) / 0.7) : mix(cc, b, (v + 1) / 1.3);
            image.setPixel(x, y, col.rgb());
        }
    p.drawImage(r.topLeft(), image);
}

// ---------------------------------------------------------------------------------------------------------

// The KDE decks' own backs that fill "Other" (and one each of "Animals", "Flowers", "Places").
std::optional<Source> deckBack(int backSet, int index) {
    if (backSet == 8 && index == 10)
        return Source::Penguins;
    if (backSet == 9 && index == 10)
        return Source::Dondorf;
    if (backSet == 10 && index == 10)
        return Source::Egyptians;
    if (backSet == 11) {
        static const Source others[] = {Source::JollyRoyal,  Source::NicuWhite,  Source::Oxygen,
                                        Source::Paris,       Source::OxygenAir,  Source::NicuOrnamental,
                                        Source::OxygenWhite, Source::XSkatFrench};
        if (index <= 8)
            return others[index - 1];
    }
    return std::nullopt;
}

void paintPanel(QPainter& p, int backSet, int index, const QRectF& r) {
    const double u = r.width() / 100;
    switch (backSet) {
    case 1:
        return medieval1(p, r, u, index);
    case 2:
        return medieval2(p, r, u, index);
    case 3:
        return carpet(p, r, u, index);
    case 4:
        return crosses(p, r, u, index);
    case 5:
        return chess(p, r, u, index);
    case 6:
        return argyle(p, r, u, index);
    case 7:
        return knightly(p, r, u, index);
    case 8:
        return animal(p, r, u, index);
    case 9:
        return flower(p, r, u, index);
    case 10:
        return place(p, r, u, index);
    case 11:
        return index == 9 ? guilloche(p, r, u) : marbled(p, r, u);
    default:
        return russianFolk(p, r, u, index);
    }
}

} // namespace

QImage paintSetBack(int backSet, int index, QSize size, SourceDecks& sources) {
    if (backSet == 0) {
        QSvgRenderer* standard = sources.renderer(Source::Standard);
        return standard ? cardart::paintBack(index, *standard, size) : QImage();
    }
    if (const std::optional<Source> source = deckBack(backSet, index))
        return sources.card(*source, QStringLiteral("back"), size);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    const double radius = std::max(2.5, w * 0.055);
    const QRectF card(0.5, 0.5, w - 1, h - 1);
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, radius, radius);
    const double inset = std::max(3.0, w * 0.056);
    const QRectF panel(inset, inset, w - 2 * inset, h - 2 * inset);
    QPainterPath panelPath;
    panelPath.addRoundedRect(panel, radius * 0.5, radius * 0.5);
    p.save();
    p.setClipPath(panelPath);
    paintPanel(p, backSet, index, panel);
    p.restore();
    p.setPen(QPen(QColor(40, 40, 40), std::max(0.6, w / 200)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(panelPath);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool writeBackSets(PackWriter& writer, const std::vector<int>& sets, SourceDecks& sources,
                   std::vector<Labelled>* sheet) {
    bool ok = true;
    const QSize slot(vexlar::artwork::kSmallFaceSize.width() + 2,
                     vexlar::artwork::kSmallFaceSize.height() + 2);
    const QSize wide = largeFaceSize(true);
    const QSize narrow = largeFaceSize(false);
    for (const int set : sets) {
        const int count = packs::backSetInfo(set).backs;
        for (int index = 1; index <= count; ++index) {
            if (set == 0) { // only the narrow large size: the program has the others
                ok &= writer.addPng(packs::backName(index, 0, packs::BackSize::LargeNarrow),
                                    paintSetBack(0, index, narrow, sources));
                continue;
            }
            const QImage large = paintSetBack(set, index, wide, sources);
            ok &= writer.addPng(packs::backName(index, set, packs::BackSize::Small),
                                cardart::smallInside(paintSetBack(set, index, slot, sources)));
            ok &= writer.addPng(packs::backName(index, set, packs::BackSize::LargeWide), large);
            ok &= writer.addPng(packs::backName(index, set, packs::BackSize::LargeNarrow),
                                paintSetBack(set, index, narrow, sources));
            if (sheet)
                sheet->push_back({packs::backName(index, set, packs::BackSize::LargeWide), large});
        }
    }
    return ok && sources.ok();
}

} // namespace packbuilder
