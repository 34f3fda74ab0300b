// The club account's pictures, in the look of the rest of the window-graphics pack: deep violet, lilac light
// and gold.
//
//  - "GAcFrame": a gold frame with a violet bevel; its middle square is left clear, the photo shows through.
//  - "GAcNoM", "GAcNoF": a man's and a woman's head and shoulders in violet on a lilac glow, filling the
//    photo's square.
//  - The contact card's icons: a violet badge with a gold rim and the field's sign. The services of other
//    companies are shown by plain letters of their names, never their logos.
//  - "StarR0", "StarY0", "StarG0": the account's state star (logged out, logged in, playing for the global
//    rating) in red, yellow and green, with a violet edge.

#include "club_pictures.h"

#include "purple_look.h"

#include "presentation/packs/pack_names.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cmath>

namespace packbuilder {

namespace packs = vexlar::packs;

namespace {

using namespace purple;

constexpr double kPi = 3.14159265358979;

QImage frame() {
    constexpr int size = packs::kAccountFrameSize;
    constexpr int inset = (packs::kAccountFrameSize - packs::kAccountPhotoSize) / 2;
    QImage image = clear(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QLinearGradient gold = goldGradient({0, 0}, {double(size), double(size)});
    QPainterPath ring;
    ring.addRoundedRect(QRectF(1, 1, size - 2, size - 2), 12, 12);
    ring.addRect(QRectF(inset - 3, inset - 3, packs::kAccountPhotoSize + 6, packs::kAccountPhotoSize + 6));
    ring.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(kDeep, 1.5));
    p.setBrush(gold);
    p.drawPath(ring);
    // The violet bevel round the photo, lit from the top left.
    QPainterPath bevel;
    bevel.addRect(QRectF(inset - 3, inset - 3, packs::kAccountPhotoSize + 6, packs::kAccountPhotoSize + 6));
    bevel.addRect(QRectF(inset, inset, packs::kAccountPhotoSize, packs::kAccountPhotoSize));
    bevel.setFillRule(Qt::OddEvenFill);
    QLinearGradient edge(inset, inset, size - inset, size - inset);
    edge.setColorAt(0, kLilac);
    edge.setColorAt(1, kDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawPath(bevel);
    // Small gold studs in the corners.
    for (const QPointF c :
         {QPointF(inset / 2.0 + 1, inset / 2.0 + 1), QPointF(size - inset / 2.0 - 1, inset / 2.0 + 1),
          QPointF(inset / 2.0 + 1, size - inset / 2.0 - 1),
          QPointF(size - inset / 2.0 - 1, size - inset / 2.0 - 1)}) {
        QRadialGradient stud(c - QPointF(1, 1), 4);
        stud.setColorAt(0, QColor(255, 246, 210));
        stud.setColorAt(1, kGold.darker(160));
        p.setBrush(stud);
        p.drawEllipse(c, 3.5, 3.5);
    }
    return image;
}

// A head and shoulders in violet on a lilac glow: a man with short hair, a woman with long hair.
QImage face(bool man) {
    constexpr int size = packs::kAccountPhotoSize;
    QImage image(size, size, QImage::Format_ARGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(size / 2.0, size * 0.4, size * 0.75);
    glow.setColorAt(0, kLilac);
    glow.setColorAt(1, kViolet);
    p.fillRect(image.rect(), glow);
    const QColor figure = kViolet.darker(man ? 150 : 135);
    const QColor hair = kDeep;
    p.setPen(Qt::NoPen);
    if (!man) {
        p.setBrush(hair);
        p.drawRoundedRect(QRectF(42, 28, 76, 100), 36, 36); // the hair behind
    }
    QPainterPath shoulders;
    shoulders.moveTo(18, size);
    shoulders.cubicTo(18, 118, 50, 108, 80, 108);
    shoulders.cubicTo(110, 108, 142, 118, 142, size);
    shoulders.closeSubpath();
    p.setBrush(figure);
    p.drawPath(shoulders);
    p.drawEllipse(QRectF(52, 36, 56, 64));
    p.setBrush(hair);
    QPainterPath top;
    if (man) {
        top.moveTo(52, 62);
        top.cubicTo(48, 22, 112, 22, 108, 62);
        top.cubicTo(98, 46, 66, 44, 52, 62);
    } else {
        top.moveTo(50, 70);
        top.cubicTo(44, 20, 116, 20, 110, 70);
        top.cubicTo(100, 44, 60, 44, 50, 70);
    }
    p.drawPath(top);
    // A gold collar line: the pack's accent.
    p.setPen(QPen(kGold, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(56, 92, 48, 32), 200 * 16, 140 * 16);
    return image;
}

// The sign on each contact field's badge, in the order of the fields.
constexpr std::array<const char*, 14> kSigns{"N",  "F",  "i",  "T",  "@",  "Sk", "W",
                                             "OK", "VK", "Tg", "Fb", "Tw", "In", "YT"};

QImage contactBadge(int field) {
    constexpr int size = packs::kAccountContactIconSize;
    QImage image = clear(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, size);
    ground.setColorAt(0, kViolet.lighter(120));
    ground.setColorAt(1, kDeep);
    p.setPen(QPen(kGold, 1.2));
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), 5, 5);
    const QString sign = QLatin1String(kSigns[std::size_t(field)]);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(sign.size() > 1 ? 10 : 14);
    p.setFont(font);
    p.setPen(kGold.lighter(115));
    p.drawText(image.rect(), Qt::AlignCenter, sign);
    return image;
}

QImage star(const QColor& colour) {
    constexpr int size = packs::kAccountStarSize;
    QImage image = clear(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF points;
    const QPointF c(size / 2.0, size / 2.0 + 1);
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? size * 0.2 : size * 0.47;
        const double a = kPi / 2 + i * kPi / 5;
        points << QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    }
    QRadialGradient light(c - QPointF(4, 5), size * 0.6);
    light.setColorAt(0, colour.lighter(170));
    light.setColorAt(1, colour.darker(130));
    p.setPen(QPen(kDeep, 1.4));
    p.setBrush(light);
    p.drawPolygon(points);
    return image;
}

} // namespace

bool writeClubPictures(PackWriter& writer, std::vector<Labelled>* sheet) {
    bool ok = true;
    const auto add = [&](const char* name, const QImage& image) {
        ok &= purple::addPicture(writer, sheet, name, image);
    };
    add(packs::kAccountPhotoFrame, frame());
    add(packs::kAccountNoPhotoMan, face(true));
    add(packs::kAccountNoPhotoWoman, face(false));
    for (std::size_t field = 0; field < packs::kAccountContactIcons.size(); ++field)
        add(packs::kAccountContactIcons[field], contactBadge(int(field)));
    const std::array<QColor, 3> states{QColor(220, 40, 40), QColor(240, 200, 20), QColor(40, 190, 60)};
    for (std::size_t state = 0; state < states.size(); ++state)
        add(packs::kAccountStateStars[state], star(states[state]));
    return ok;
}

} // namespace packbuilder
