// The move clocks of an online table, in the look of the rest of the window-graphics pack: a gold-rimmed
// plate with a violet bevel, its face amber for a calm clock ("GTimerY", red digits go on it) and deep red
// for an urgent one ("GTimerR", yellow digits), lit from the top. The digits are the program's: the plate
// stays empty.

#include "clock_pictures.h"

#include "presentation/packs/pack_names.h"
#include "purple_look.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace packbuilder {

namespace packs = vexlar::packs;

namespace {

using namespace purple;

QImage plate(const QColor& face) {
    constexpr int w = packs::kTurnTimerWidth;
    constexpr int h = packs::kTurnTimerHeight;
    QImage image = clear(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(1, 1, w - 2, h - 2);
    p.setPen(QPen(kDeep, 1.5));
    p.setBrush(goldGradient({0, 0}, {double(w), double(h)}));
    p.drawRoundedRect(outer, 14, 14);
    const QRectF bevel = outer.adjusted(4, 4, -4, -4);
    QLinearGradient edge(bevel.topLeft(), bevel.bottomRight());
    edge.setColorAt(0, kLilac);
    edge.setColorAt(1, kDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawRoundedRect(bevel, 11, 11);
    const QRectF inner = bevel.adjusted(3, 3, -3, -3);
    QLinearGradient light(0, inner.top(), 0, inner.bottom());
    light.setColorAt(0, face.lighter(150));
    light.setColorAt(0.45, face);
    light.setColorAt(1, face.darker(150));
    p.setBrush(light);
    p.drawRoundedRect(inner, 8, 8);
    // A soft gloss over the upper half.
    QLinearGradient gloss(0, inner.top(), 0, inner.center().y());
    gloss.setColorAt(0, QColor(255, 255, 255, 110));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(inner.left() + 3, inner.top() + 2, inner.width() - 6, inner.height() / 2), 6, 6);
    return image;
}

} // namespace

bool writeClockPictures(PackWriter& writer, std::vector<Labelled>* sheet) {
    bool ok = purple::addPicture(writer, sheet, packs::kTurnTimerCalm, plate(QColor(246, 200, 60)));
    ok &= purple::addPicture(writer, sheet, packs::kTurnTimerUrgent, plate(QColor(190, 24, 30)));
    return ok;
}

} // namespace packbuilder
