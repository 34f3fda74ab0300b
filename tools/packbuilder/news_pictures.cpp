// The live news's pictures, in the look of the rest of the window-graphics pack: deep violet, lilac light
// and gold.
//
//  - "GNew": a small violet plate with a gold rim and "NEW" in gold, beside each unseen chat message.
//  - "GSirenaB", "GSirenaR": the menu's news (blue) and chat (red) sirens, a strip of frames side by side;
//    a gold-based lamp whose light beams turn once round over the strip.
//  - "GClockBG": the service dial's face, a dark violet glass in a gold bezel; the digits are drawn over it
//    from its 15th row and the icon and label sit in its top left corner.
//  - The dial's icons: a violet disc with a gold rim and the source's sign. Other companies' systems are
//    shown by plain shapes of the pack's colours, never their logos.

#include "news_pictures.h"

#include "purple_look.h"

#include "presentation/packs/pack_names.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace packbuilder {

namespace packs = vexlar::packs;

namespace {

using namespace purple;


QImage newMark() {
    QImage image = clear(packs::kNewMarkWidth, packs::kNewMarkHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, packs::kNewMarkHeight);
    ground.setColorAt(0, kViolet.lighter(130));
    ground.setColorAt(1, kDeep);
    p.setPen(QPen(kGold, 1));
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(0.5, 0.5, packs::kNewMarkWidth - 1, packs::kNewMarkHeight - 1), 4, 4);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(kGold.lighter(115));
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("NEW"));
    return image;
}

// One frame of a siren: the beams stand at `turn` degrees.
void drawSiren(QPainter& p, QPointF origin, const QColor& lamp, double turn) {
    constexpr double size = packs::kSirenFrameSize;
    p.save();
    p.translate(origin);
    QColor beam = lamp.lighter(150);
    beam.setAlpha(120);
    QRadialGradient fade(size / 2, size / 2, size / 2);
    fade.setColorAt(0, beam);
    beam.setAlpha(0);
    fade.setColorAt(1, beam);
    p.setPen(Qt::NoPen);
    p.setBrush(fade);
    for (int wedge = 0; wedge < 2; ++wedge)
        p.drawPie(QRectF(0, 0, size, size), int((turn + 180 * wedge) * 16), 55 * 16);
    QRadialGradient dome(QPointF(17, 14), 13);
    dome.setColorAt(0, lamp.lighter(180));
    dome.setColorAt(1, lamp.darker(140));
    QPainterPath shape;
    shape.moveTo(10, 28);
    shape.lineTo(10, 18);
    shape.arcTo(QRectF(10, 8, 20, 20), 180, -180);
    shape.lineTo(30, 28);
    shape.closeSubpath();
    p.setPen(QPen(kDeep, 1));
    p.setBrush(dome);
    p.drawPath(shape);
    QLinearGradient gold(0, 28, 0, 34);
    gold.setColorAt(0, kGold.lighter(125));
    gold.setColorAt(1, kGold.darker(150));
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(7, 28, 26, 6), 2, 2);
    p.restore();
}

QImage sirenStrip(const QColor& lamp) {
    constexpr int size = packs::kSirenFrameSize;
    QImage image = clear(size * packs::kSirenFrames, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int frame = 0; frame < packs::kSirenFrames; ++frame)
        drawSiren(p, QPointF(frame * size, 0), lamp, 360.0 * frame / packs::kSirenFrames);
    return image;
}

QImage dialFace() {
    constexpr int width = packs::kDialFaceWidth;
    constexpr int height = packs::kDialFaceHeight;
    QImage image = clear(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bezel(0, 0, width, height);
    bezel.setColorAt(0, kGold.lighter(130));
    bezel.setColorAt(0.5, kGold.darker(160));
    bezel.setColorAt(1, kGold.lighter(110));
    p.setPen(QPen(kDeep, 1));
    p.setBrush(bezel);
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 9, 9);
    // The glass: dark so that the amber digits stand out, lit lilac at the top.
    QLinearGradient glass(0, 3, 0, height - 3);
    glass.setColorAt(0, kViolet.darker(170));
    glass.setColorAt(0.35, kDeep.darker(140));
    glass.setColorAt(1, kDeep);
    p.setPen(QPen(kDeep.darker(150), 1));
    p.setBrush(glass);
    p.drawRoundedRect(QRectF(3.5, 3.5, width - 7, height - 7), 6, 6);
    QColor shine = kLilac;
    shine.setAlpha(40);
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(6, 5, width - 12, 9), 4, 4);
    return image;
}

QImage dialIcon(std::size_t icon) {
    constexpr int size = packs::kDialIconSize;
    QImage image = clear(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(size * 0.4, size * 0.35, size * 0.6);
    disc.setColorAt(0, kViolet.lighter(140));
    disc.setColorAt(1, kDeep);
    p.setPen(QPen(kGold, 1));
    p.setBrush(disc);
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold.lighter(115));
    switch (icon) {
    case 0: // a desktop computer: four panes
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(4 + (i % 2) * 3.2, 4 + (i / 2) * 3.2, 2.6, 2.6));
        break;
    case 1: // a phone
        p.drawRoundedRect(QRectF(4.5, 2.5, 5, 9), 1, 1);
        p.setBrush(kDeep);
        p.drawRect(QRectF(5.5, 3.8, 3, 5.5));
        break;
    case 2: // a member: head and shoulders
        p.drawEllipse(QRectF(5, 3, 4, 4));
        p.drawChord(QRectF(3, 7.5, 8, 8), 0, 180 * 16);
        break;
    default: { // the club's coin
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(9);
        p.setFont(font);
        p.setPen(kGold.lighter(115));
        p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Q"));
        break;
    }
    }
    return image;
}

} // namespace

bool writeNewsPictures(PackWriter& writer, std::vector<Labelled>* sheet) {
    bool ok = true;
    const auto add = [&](const char* name, const QImage& image) {
        ok &= purple::addPicture(writer, sheet, name, image);
    };
    add(packs::kNewMark, newMark());
    add(packs::kNewsSiren, sirenStrip(QColor(60, 120, 250)));
    add(packs::kChatSiren, sirenStrip(QColor(235, 40, 40)));
    add(packs::kDialFace, dialFace());
    for (std::size_t icon = 0; icon < packs::kDialIcons.size(); ++icon)
        add(packs::kDialIcons[icon], dialIcon(icon));
    return ok;
}

} // namespace packbuilder
