// The suit signs, each drawn in a unit square (x and y from 0 to 1, y down) as one or more filled layers.

#include "suits.h"

#include "image_tools.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <vector>

namespace packbuilder {

namespace {

const QColor kGold(224, 176, 48);
const QColor kDarkGold(150, 104, 20);

struct Layer {
    QPainterPath path;
    QColor colour;
    bool outlined = true;
};

QPainterPath mirrored(const QPainterPath& half) { // the left half's outline closed with its mirror image
    QTransform flip(-1, 0, 0, 1, 1, 0);
    return half.united(flip.map(half));
}

QPainterPath classicHeart() {
    QPainterPath p;
    p.moveTo(0.5, 1.0);
    p.cubicTo(0.35, 0.82, 0.0, 0.6, 0.0, 0.32);
    p.cubicTo(0.0, 0.12, 0.14, 0.02, 0.28, 0.02);
    p.cubicTo(0.40, 0.02, 0.47, 0.1, 0.5, 0.2);
    p.cubicTo(0.53, 0.1, 0.60, 0.02, 0.72, 0.02);
    p.cubicTo(0.86, 0.02, 1.0, 0.12, 1.0, 0.32);
    p.cubicTo(1.0, 0.6, 0.65, 0.82, 0.5, 1.0);
    p.closeSubpath();
    return p;
}

QPainterPath classicDiamond() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.quadTo(0.66, 0.28, 0.88, 0.5);
    p.quadTo(0.66, 0.72, 0.5, 1.0);
    p.quadTo(0.34, 0.72, 0.12, 0.5);
    p.quadTo(0.34, 0.28, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath classicSpade() {
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.cubicTo(0.62, 0.2, 1.0, 0.36, 1.0, 0.6);
    p.cubicTo(1.0, 0.78, 0.86, 0.86, 0.73, 0.86);
    p.cubicTo(0.63, 0.86, 0.56, 0.8, 0.53, 0.74);
    p.quadTo(0.56, 0.92, 0.7, 1.0);
    p.lineTo(0.3, 1.0);
    p.quadTo(0.44, 0.92, 0.47, 0.74);
    p.cubicTo(0.44, 0.8, 0.37, 0.86, 0.27, 0.86);
    p.cubicTo(0.14, 0.86, 0.0, 0.78, 0.0, 0.6);
    p.cubicTo(0.0, 0.36, 0.38, 0.2, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath classicClub() {
    QPainterPath p;
    p.addEllipse(QPointF(0.5, 0.26), 0.245, 0.245);
    p.addEllipse(QPointF(0.245, 0.6), 0.245, 0.245);
    p.addEllipse(QPointF(0.755, 0.6), 0.245, 0.245);
    p.addEllipse(QPointF(0.5, 0.52), 0.14, 0.14);
    QPainterPath stem;
    stem.moveTo(0.46, 0.55);
    stem.quadTo(0.44, 0.9, 0.3, 1.0);
    stem.lineTo(0.7, 1.0);
    stem.quadTo(0.56, 0.9, 0.54, 0.55);
    stem.closeSubpath();
    p.setFillRule(Qt::WindingFill);
    return p.simplified().united(stem);
}

QPainterPath frenchShape(int suit) {
    switch (suit) {
    case 1:
        return classicHeart();
    case 2:
        return classicDiamond();
    case 3:
        return classicClub();
    default:
        return classicSpade();
    }
}

std::vector<Layer> germanSign(int suit, const QColor& colour) {
    std::vector<Layer> layers;
    switch (suit) {
    case 1: { // a rounder heart with a light inner heart
        QPainterPath half;
        half.moveTo(0.5, 0.98);
        half.cubicTo(0.2, 0.78, 0.0, 0.55, 0.02, 0.3);
        half.cubicTo(0.04, 0.1, 0.2, 0.02, 0.32, 0.03);
        half.cubicTo(0.42, 0.04, 0.48, 0.12, 0.5, 0.2);
        half.lineTo(0.5, 0.98);
        half.closeSubpath();
        const QPainterPath heart = mirrored(half);
        layers.push_back({heart, colour});
        QTransform inner;
        inner.translate(0.5, 0.46);
        inner.scale(0.45, 0.45);
        inner.translate(-0.5, -0.5);
        layers.push_back({inner.map(heart), scaled(colour, 1.35), false});
        break;
    }
    case 2: { // a hawk bell: round body, red band, slit with a sound hole, loop on top
        QPainterPath body;
        body.addEllipse(QRectF(0.08, 0.14, 0.84, 0.84));
        QPainterPath loop;
        loop.addEllipse(QRectF(0.41, 0.0, 0.18, 0.18));
        QPainterPath hole;
        hole.addEllipse(QRectF(0.41, 0.36, 0.18, 0.18));
        layers.push_back({loop.subtracted(hole.translated(0, -0.32)), kDarkGold});
        layers.push_back({body, colour});
        QPainterPath band;
        band.addRect(QRectF(0.0, 0.5, 1.0, 0.12));
        layers.push_back({band.intersected(body), QColor(196, 30, 24), false});
        QPainterPath slit;
        slit.addRoundedRect(QRectF(0.2, 0.76, 0.6, 0.05), 0.02, 0.02);
        slit.addEllipse(QPointF(0.5, 0.785), 0.075, 0.075);
        layers.push_back({slit, QColor(60, 30, 10), false});
        break;
    }
    case 3: { // an acorn: brown nut in a hatched yellow cup on a short stalk
        QPainterPath nut;
        nut.addEllipse(QRectF(0.27, 0.0, 0.46, 0.7));
        QPainterPath cup;
        cup.moveTo(0.16, 0.5);
        cup.cubicTo(0.16, 0.78, 0.34, 0.88, 0.5, 0.88);
        cup.cubicTo(0.66, 0.88, 0.84, 0.78, 0.84, 0.5);
        cup.cubicTo(0.7, 0.44, 0.3, 0.44, 0.16, 0.5);
        cup.closeSubpath();
        QPainterPath stalk;
        stalk.addRoundedRect(QRectF(0.45, 0.84, 0.1, 0.16), 0.03, 0.03);
        layers.push_back({stalk, QColor(90, 56, 20)});
        layers.push_back({nut, colour});
        layers.push_back({cup, kGold});
        QPainterPath hatch;
        for (int i = 0; i < 5; ++i) {
            const double x = 0.22 + i * 0.14;
            hatch.moveTo(x, 0.5);
            hatch.lineTo(x + 0.08, 0.82);
            hatch.moveTo(x + 0.1, 0.5);
            hatch.lineTo(x + 0.02, 0.82);
        }
        QPainterPathStroker stroker;
        stroker.setWidth(0.025);
        layers.push_back({stroker.createStroke(hatch).intersected(cup), kDarkGold, false});
        break;
    }
    default: { // a leaf with its stalk and veins
        QPainterPath leaf;
        leaf.moveTo(0.5, 0.0);
        leaf.cubicTo(0.75, 0.15, 0.98, 0.4, 0.9, 0.62);
        leaf.cubicTo(0.84, 0.78, 0.62, 0.82, 0.54, 0.8);
        leaf.lineTo(0.56, 1.0);
        leaf.lineTo(0.44, 1.0);
        leaf.lineTo(0.46, 0.8);
        leaf.cubicTo(0.38, 0.82, 0.16, 0.78, 0.1, 0.62);
        leaf.cubicTo(0.02, 0.4, 0.25, 0.15, 0.5, 0.0);
        leaf.closeSubpath();
        layers.push_back({leaf, colour});
        QPainterPath veins;
        veins.moveTo(0.5, 0.1);
        veins.lineTo(0.5, 0.8);
        for (int i = 0; i < 4; ++i) {
            const double y = 0.28 + i * 0.13;
            veins.moveTo(0.5, y + 0.08);
            veins.lineTo(0.26 + i * 0.01, y - 0.02);
            veins.moveTo(0.5, y + 0.08);
            veins.lineTo(0.74 - i * 0.01, y - 0.02);
        }
        QPainterPathStroker stroker;
        stroker.setWidth(0.03);
        layers.push_back({stroker.createStroke(veins).intersected(leaf), scaled(colour, 1.45), false});
        break;
    }
    }
    return layers;
}

std::vector<Layer> spanishSign(int suit, const QColor& colour) {
    std::vector<Layer> layers;
    switch (suit) {
    case 1: { // a cup: a deep bowl on a short stem and a broad foot, gold rim
        QPainterPath cup;
        cup.moveTo(0.08, 0.06);
        cup.lineTo(0.92, 0.06);
        cup.cubicTo(0.92, 0.48, 0.74, 0.62, 0.58, 0.64);
        cup.lineTo(0.58, 0.76);
        cup.cubicTo(0.66, 0.8, 0.86, 0.84, 0.88, 0.96);
        cup.lineTo(0.12, 0.96);
        cup.cubicTo(0.14, 0.84, 0.34, 0.8, 0.42, 0.76);
        cup.lineTo(0.42, 0.64);
        cup.cubicTo(0.26, 0.62, 0.08, 0.48, 0.08, 0.06);
        cup.closeSubpath();
        layers.push_back({cup, colour});
        QPainterPath rim;
        rim.addRoundedRect(QRectF(0.04, 0.0, 0.92, 0.12), 0.05, 0.05);
        QPainterPath knot;
        knot.addEllipse(QRectF(0.36, 0.66, 0.28, 0.1));
        QPainterPath foot;
        foot.addRoundedRect(QRectF(0.1, 0.9, 0.8, 0.1), 0.04, 0.04);
        layers.push_back({rim.united(knot).united(foot), kGold});
        break;
    }
    case 2: { // a coin: gold disc, a ring inside and a rose in the middle
        QPainterPath disc;
        disc.addEllipse(QRectF(0.02, 0.02, 0.96, 0.96));
        layers.push_back({disc, colour});
        QPainterPath ring;
        ring.addEllipse(QRectF(0.16, 0.16, 0.68, 0.68));
        QPainterPath inner;
        inner.addEllipse(QRectF(0.22, 0.22, 0.56, 0.56));
        layers.push_back({ring.subtracted(inner), scaled(colour, 0.7), false});
        QPainterPath rose;
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            t.translate(0.5, 0.5);
            t.rotate(i * 45);
            QPainterPath petal;
            petal.addEllipse(QRectF(-0.05, -0.2, 0.1, 0.2));
            rose.addPath(t.map(petal));
        }
        rose.setFillRule(Qt::WindingFill);
        layers.push_back({rose.simplified(), QColor(196, 40, 30), false});
        break;
    }
    case 3: { // a knotted club, thick at the top
        QPainterPath club;
        club.moveTo(0.4, 1.0);
        club.lineTo(0.6, 1.0);
        club.lineTo(0.74, 0.18);
        club.cubicTo(0.76, -0.04, 0.24, -0.04, 0.26, 0.18);
        club.closeSubpath();
        for (const auto& [x, y, r] : {std::tuple{0.24, 0.34, 0.1}, std::tuple{0.77, 0.5, 0.095},
                                      std::tuple{0.3, 0.66, 0.085}, std::tuple{0.67, 0.8, 0.075}}) {
            QPainterPath knot;
            knot.addEllipse(QPointF(x, y), r, r);
            club = club.united(knot);
        }
        layers.push_back({club, colour});
        QPainterPath grain;
        grain.moveTo(0.47, 0.12);
        grain.lineTo(0.5, 0.95);
        grain.moveTo(0.56, 0.2);
        grain.lineTo(0.55, 0.7);
        QPainterPathStroker stroker;
        stroker.setWidth(0.04);
        layers.push_back({stroker.createStroke(grain), scaled(colour, 1.4), false});
        break;
    }
    default: { // a sword, point up, with a gold guard and pommel
        QPainterPath blade;
        blade.moveTo(0.5, 0.0);
        blade.lineTo(0.62, 0.12);
        blade.lineTo(0.6, 0.68);
        blade.lineTo(0.4, 0.68);
        blade.lineTo(0.38, 0.12);
        blade.closeSubpath();
        layers.push_back({blade, colour});
        QPainterPath fuller;
        fuller.addRect(QRectF(0.48, 0.14, 0.04, 0.5));
        layers.push_back({fuller, scaled(colour, 1.5), false});
        QPainterPath hilt;
        hilt.addRoundedRect(QRectF(0.1, 0.66, 0.8, 0.09), 0.045, 0.045);
        hilt.addRect(QRectF(0.43, 0.75, 0.14, 0.16));
        hilt.addEllipse(QPointF(0.5, 0.93), 0.075, 0.075);
        hilt.setFillRule(Qt::WindingFill);
        layers.push_back({hilt.simplified(), kGold});
        break;
    }
    }
    return layers;
}

std::vector<Layer> layersFor(const SuitLook& look, int suit) {
    const QColor colour = look.colours[std::size_t(suit - 1)];
    switch (look.shapes) {
    case SuitShapes::German:
        return germanSign(suit, colour);
    case SuitShapes::Spanish:
        return spanishSign(suit, colour);
    case SuitShapes::Slender: {
        QTransform t;
        t.translate(0.5, 0);
        t.scale(suit == 2 ? 0.78 : 0.84, 1);
        t.translate(-0.5, 0);
        return {{t.map(frenchShape(suit)), colour}};
    }
    default:
        return {{frenchShape(suit), colour}};
    }
}

} // namespace

void paintSuit(QPainter& p, const SuitLook& look, int suit, const QRectF& box) {
    const std::vector<Layer> layers = layersFor(look, suit);
    QRectF bounds;
    for (const Layer& l : layers)
        bounds = bounds.united(l.path.boundingRect());
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(scale, scale);
    t.translate(-bounds.center().x(), -bounds.center().y());

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool bold = look.shapes == SuitShapes::Bold;
    for (const Layer& l : layers) {
        const QPainterPath path = t.map(l.path);
        if (look.shaded && !bold) {
            QLinearGradient g(path.boundingRect().topLeft(), path.boundingRect().bottomRight());
            g.setColorAt(0, scaled(l.colour, 1.28));
            g.setColorAt(0.45, l.colour);
            g.setColorAt(1, scaled(l.colour, 0.72));
            p.fillPath(path, g);
        } else {
            p.fillPath(path, l.colour);
        }
        if (l.outlined) {
            const double width = scale * (bold ? 0.07 : 0.025);
            if (width >= 0.35) {
                p.setPen(QPen(scaled(l.colour, bold ? 0.45 : 0.62), width));
                p.setBrush(Qt::NoBrush);
                p.drawPath(path);
            }
        }
    }
    p.restore();
}

QImage suitPicture(const SuitLook& look, int suit, QSize size, double margin) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintSuit(p, look, suit, QRectF(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage keyedSuitSign(const SuitLook& look, int suit, QRgb key) {
    SuitLook flat = look;
    flat.shaded = false; // a flat sign reads better at 20 pixels
    const QImage sign = suitPicture(flat, suit, QSize(20, 20), 1.5);
    QImage out(sign.size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = sign.pixel(x, y);
            out.setPixel(x, y, qAlpha(c) >= 128 ? qRgb(qRed(c), qGreen(c), qBlue(c)) : key);
        }
    return out;
}

} // namespace packbuilder
