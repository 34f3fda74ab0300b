// The pictures with words: the main menu's title and the club strips. The words are laid out as outlines
// and painted in layers, back to front: a soft shadow, a dark outline, a light rim, the red body, and a gloss
// over the upper half of the letters. The strips carry an ornament on each side of the words, painted in the
// same layers so that it reads as part of the lettering.
//
// Red, white and black only: the main menu turns the red into its other title colours pixel by pixel, and
// the whites and greys stay as they are in every colour.

#include "presentation/artwork/picture_names.h"
#include "render.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

using vexlar::artwork::Lettering;

namespace cardart {

namespace {

const QColor kOutline(56, 0, 8);
const QColor kRimTop(255, 242, 236);
const QColor kRimBottom(255, 196, 188);
const QColor kBodyTop(255, 118, 104);
const QColor kBodyMiddle(226, 24, 32);
const QColor kBodyBottom(122, 0, 14);

// The words as an outline, bold serif letters (the Chinese ones from the CJK font), fitted into `box`: as
// tall as the box allows, pressed narrower by up to a fifth when they are too wide, and smaller beyond that.
// The height is measured over the words together with tall and deep reference letters, so that every
// language's letters come out the same size and on the same baseline unless their accents need more room.
QPainterPath wordsPath(const QString& words, const QRectF& box) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, words);
    QPainterPath reference;
    reference.addText(0, 0, font, QStringLiteral("Hlgjpqy"));
    const QRectF bounds = path.boundingRect();
    const QRectF height = bounds.united(reference.boundingRect());
    double sy = box.height() / height.height();
    double sx = sy;
    if (bounds.width() * sx > box.width()) {
        sx = std::max(box.width() / bounds.width(), sy * 0.8);
        if (bounds.width() * sx > box.width()) {
            sy *= box.width() / (bounds.width() * sx);
            sx = box.width() / bounds.width();
        }
    }
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-bounds.center().x(), -height.center().y());
    return t.map(path);
}

// The ornament of a club strip for the space between x `from` and `to` (either way round), on the line y:
// a rule tapering away from the words and ending in a diamond for the Order; a chain of linked nodes, the
// last one the largest, for the network club.
QPainterPath ornament(Lettering kind, double from, double to, double y, double height) {
    const double dir = to > from ? 1 : -1;
    const double length = std::abs(to - from);
    QPainterPath path;
    if (kind == Lettering::Order) {
        const double d = height * 0.28; // half the diagonal of the diamond
        const double thick = height * 0.09;
        const double tip = to - dir * 1.6 * d;
        QPolygonF rule;
        rule << QPointF(from, y - thick * 0.4) << QPointF(tip, y - thick) << QPointF(tip, y + thick)
             << QPointF(from, y + thick * 0.4);
        path.addPolygon(rule);
        path.closeSubpath();
        QPolygonF diamond;
        const double cx = to - dir * d;
        diamond << QPointF(cx - d, y) << QPointF(cx, y - d) << QPointF(cx + d, y) << QPointF(cx, y + d);
        path.addPolygon(diamond);
        path.closeSubpath();
        return path.simplified();
    }
    const double thick = height * 0.06;
    QPainterPathStroker link;
    link.setWidth(2 * thick);
    link.setCapStyle(Qt::FlatCap);
    QPainterPath line;
    line.moveTo(from, y);
    line.lineTo(to, y);
    path = link.createStroke(line);
    const double big = height * 0.2;
    path.addEllipse(QPointF(to - dir * big, y), big, big);
    const double small = height * 0.12;
    for (const double at : {0.12, 0.5})
        path.addEllipse(QPointF(from + dir * (small + (length - 2 * big) * at), y), small, small);
    return path.simplified();
}

QPainterPath strokeOf(const QPainterPath& path, double width) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(path);
}

} // namespace

QImage paintLettering(const QString& words, QSize size, Lettering kind) {
    const double h = size.height();
    const double outline = h * (kind == Lettering::Title ? 0.07 : 0.075); // the dark outline's width
    const double rim = outline * 0.5;                                     // the light rim inside it
    // Room around the words for the outline and, down and to the right, the shadow's soft edge.
    const QRectF area = QRectF(QPointF(0, 0), QSizeF(size))
                            .adjusted(outline * 1.3, outline * 1.2, -outline * 2.6, -outline * 2.4);

    QPainterPath shape;
    if (kind == Lettering::Title) {
        shape = wordsPath(words, area);
    } else {
        // The words take the middle, leaving each ornament at least a sixth of the strip.
        const double side = area.width() / 6;
        shape = wordsPath(words, area.adjusted(side, h * 0.04, -side, -h * 0.04));
        const QRectF letters = shape.boundingRect();
        const double gap = h * 0.22;
        const double y = area.center().y();
        shape.addPath(ornament(kind, letters.left() - gap, area.left() + h * 0.05, y, area.height()));
        shape.addPath(ornament(kind, letters.right() + gap, area.right() - h * 0.05, y, area.height()));
    }
    const QRectF bounds = shape.boundingRect();
    const QPainterPath outer = strokeOf(shape, 2 * outline).united(shape);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(outline * 0.4, outline * 0.55);
        p.fillPath(outer, QColor(0, 0, 0, 160));
    }
    image = blurred(image, std::max(1, int(outline * 0.35)));

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(outer, kOutline);
    QLinearGradient rimColour(0, bounds.top(), 0, bounds.bottom());
    rimColour.setColorAt(0, kRimTop);
    rimColour.setColorAt(1, kRimBottom);
    p.fillPath(strokeOf(shape, 2 * rim), rimColour);
    QLinearGradient body(0, bounds.top(), 0, bounds.bottom());
    body.setColorAt(0, kBodyTop);
    body.setColorAt(0.45, kBodyMiddle);
    body.setColorAt(1, kBodyBottom);
    p.fillPath(shape, body);

    // The gloss: the lower edge of a wide ellipse cuts across the letters a little above their middle.
    p.setClipPath(shape);
    QPainterPath gloss;
    gloss.addEllipse(QRectF(bounds.left() - bounds.width() * 0.1, bounds.top() - bounds.height() * 0.9,
                            bounds.width() * 1.2, bounds.height() * 1.35));
    QLinearGradient glossColour(0, bounds.top(), 0, bounds.center().y());
    glossColour.setColorAt(0, QColor(255, 255, 255, 140));
    glossColour.setColorAt(1, QColor(255, 255, 255, 20));
    p.fillPath(gloss, glossColour);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace cardart
