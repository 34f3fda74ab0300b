// The online tournament's pictures, in the look of the rest of the window-graphics pack: deep violet, lilac
// light and gold.
//
//  - "GTourOn", "GTourOff": the tournament server as a tower of four violet units in a gold frame, beside a
//    globe of meridians. On, the units' lamps burn green and the globe glows lilac; off, the lamps are dark
//    but one red, and the globe is grey.
//  - "GPlace01" .. "GPlace10": the places of the top ten. The first three are gold, silver and bronze medals
//    on a short violet ribbon; the others violet discs with a gold rim. Each carries its number.

#include "tour_pictures.h"

#include "presentation/packs/pack_names.h"
#include "purple_look.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace packbuilder {

namespace packs = vexlar::packs;

namespace {

using namespace purple;

const QColor kLampOn(90, 240, 110);
const QColor kLampAlarm(235, 50, 40);

QImage serverPicture(bool on) {
    constexpr int width = packs::kTourServerWidth;
    constexpr int height = packs::kTourServerHeight;
    QImage image = clear(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The globe behind the tower's right side.
    const QRectF globe(44, 12, 48, 48);
    QRadialGradient sea(globe.center() - QPointF(8, 8), 30);
    sea.setColorAt(0, on ? kLilac : QColor(150, 150, 160));
    sea.setColorAt(1, on ? kViolet : QColor(70, 70, 80));
    p.setPen(QPen(on ? kGold : QColor(120, 110, 90), 1.5));
    p.setBrush(sea);
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(on ? kGold.lighter(120) : QColor(160, 160, 160), 1));
    for (double w : {12.0, 26.0, 40.0})
        p.drawEllipse(QRectF(globe.center().x() - w / 2, globe.top(), w, globe.height()));
    for (double y : {0.3, 0.5, 0.7})
        p.drawLine(QPointF(globe.left() + 4, globe.top() + y * globe.height()),
                   QPointF(globe.right() - 4, globe.top() + y * globe.height()));
    if (on) {
        QRadialGradient halo(globe.center(), 34);
        QColor glow = kLilac;
        glow.setAlpha(90);
        halo.setColorAt(0.6, glow);
        glow.setAlpha(0);
        halo.setColorAt(1, glow);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(globe.adjusted(-10, -10, 10, 10));
    }

    // The tower: a gold frame round four units.
    const QRectF tower(6, 4, 46, 64);
    QLinearGradient frame(tower.topLeft(), tower.topRight());
    frame.setColorAt(0, kGold.lighter(130));
    frame.setColorAt(0.5, kGold.darker(150));
    frame.setColorAt(1, kGold.lighter(110));
    p.setPen(QPen(kDeep, 1));
    p.setBrush(frame);
    p.drawRoundedRect(tower, 5, 5);
    for (int unit = 0; unit < 4; ++unit) {
        const QRectF box(10, 8 + unit * 15, 38, 12);
        QLinearGradient face(box.topLeft(), box.bottomLeft());
        face.setColorAt(0, (on ? kViolet : QColor(80, 70, 90)).lighter(120));
        face.setColorAt(1, on ? kDeep : QColor(40, 36, 46));
        p.setPen(QPen(kDeep.darker(150), 1));
        p.setBrush(face);
        p.drawRoundedRect(box, 2, 2);
        // Vents, and the unit's lamp at the right.
        p.setPen(QPen(on ? kLilac : QColor(120, 120, 130), 1));
        for (int vent = 0; vent < 4; ++vent)
            p.drawLine(QPointF(14 + vent * 5, box.top() + 3), QPointF(14 + vent * 5, box.bottom() - 3));
        QColor lamp = on ? kLampOn : QColor(60, 60, 60);
        if (!on && unit == 0)
            lamp = kLampAlarm;
        QRadialGradient bulb(QPointF(42, box.center().y() - 1), 4);
        bulb.setColorAt(0, lamp.lighter(160));
        bulb.setColorAt(1, lamp);
        p.setPen(QPen(kDeep, 0.8));
        p.setBrush(bulb);
        p.drawEllipse(QPointF(42, box.center().y()), 3.2, 3.2);
    }
    return image;
}

QImage placePicture(int place) {
    constexpr int size = packs::kTourPlaceSize;
    QImage image = clear(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor metal = kViolet;
    if (place == 1)
        metal = kGold;
    else if (place == 2)
        metal = QColor(200, 204, 214);
    else if (place == 3)
        metal = QColor(205, 127, 60);
    const bool medal = place <= 3;
    QRectF disc(2, 2, size - 4, size - 4);
    if (medal) {
        // The ribbon's two tails above the medal.
        p.setPen(Qt::NoPen);
        p.setBrush(kViolet);
        p.drawPolygon(QPolygonF{QPointF(6, 0), QPointF(11, 0), QPointF(14, 9), QPointF(9, 9)});
        p.setBrush(kLilac.darker(120));
        p.drawPolygon(QPolygonF{QPointF(15, 0), QPointF(20, 0), QPointF(17, 9), QPointF(12, 9)});
        disc = QRectF(4, 6, size - 8, size - 8);
    }
    QRadialGradient shine(disc.center() - QPointF(3, 3), disc.width() * 0.7);
    shine.setColorAt(0, metal.lighter(150));
    shine.setColorAt(1, metal.darker(medal ? 140 : 160));
    p.setPen(QPen(medal ? metal.darker(180) : kGold, 1.2));
    p.setBrush(shine);
    p.drawEllipse(disc);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(place == 10 ? 9 : 11);
    p.setFont(font);
    p.setPen(medal ? kDeep : kGold.lighter(120));
    p.drawText(disc, Qt::AlignCenter, QString::number(place));
    return image;
}

} // namespace

bool writeTourPictures(PackWriter& writer, std::vector<Labelled>* sheet) {
    bool ok = true;
    ok &= addPicture(writer, sheet, packs::kTourServerOn, serverPicture(true));
    ok &= addPicture(writer, sheet, packs::kTourServerOff, serverPicture(false));
    for (std::size_t k = 0; k < packs::kTourPlaces.size(); ++k)
        ok &= addPicture(writer, sheet, packs::kTourPlaces[k], placePicture(int(k) + 1));
    return ok;
}

} // namespace packbuilder
