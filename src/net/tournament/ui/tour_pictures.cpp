#include "net/tournament/ui/tour_pictures.h"

#include "presentation/packs/pack_names.h"
#include "presentation/packs/packs.h"
#include "presentation/side_window.h"

#include <QPainter>
#include <QPainterPath>

namespace vexlar::tournament {
namespace {

// The pack's picture when it is there at the size the windows place it at.
bool fromPack(const char* name, QSize size, QImage& image) {
    return packs::LoadPngFromPack(sideWindowDesign().packs, QString::fromLatin1(name),
                                  packs::packFileName(packs::Pack::WindowGraphics), image) &&
           image.size() == size;
}

// A plain server: a grey cabinet of four units with a lamp each, green when on; off, the top lamp is red and
// the others dark.
QImage drawnServer(bool on) {
    QImage image(packs::kTourServerWidth, packs::kTourServerHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cabinet(24, 4, 48, 64);
    p.setPen(QPen(QColor(40, 40, 48), 1.5));
    p.setBrush(on ? QColor(70, 90, 130) : QColor(90, 90, 96));
    p.drawRoundedRect(cabinet, 4, 4);
    for (int unit = 0; unit < 4; ++unit) {
        const QRectF box(28, 8 + unit * 15, 40, 12);
        p.setPen(QPen(QColor(30, 30, 36), 1));
        p.setBrush(on ? QColor(40, 52, 80) : QColor(56, 56, 60));
        p.drawRect(box);
        QColor lamp = on ? QColor(60, 220, 80) : QColor(40, 40, 40);
        if (!on && unit == 0)
            lamp = QColor(220, 40, 30);
        p.setBrush(lamp);
        p.drawEllipse(QPointF(62, box.center().y()), 3, 3);
    }
    return image;
}

// A disc with the place's number: gold, silver and bronze for the first three, blue for the others.
QImage drawnPlace(int place) {
    constexpr int size = packs::kTourPlaceSize;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor disc(40, 70, 150);
    if (place == 1)
        disc = QColor(230, 180, 40);
    else if (place == 2)
        disc = QColor(190, 194, 204);
    else if (place == 3)
        disc = QColor(196, 120, 56);
    p.setPen(QPen(disc.darker(160), 1.2));
    p.setBrush(disc);
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    QFont font;
    font.setBold(true);
    font.setPixelSize(place == 10 ? 10 : 12);
    p.setFont(font);
    p.setPen(place <= 3 ? Qt::black : Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(place));
    return image;
}

} // namespace

QImage serverPicture(bool on) {
    QImage image;
    if (fromPack(on ? packs::kTourServerOn : packs::kTourServerOff,
                 QSize(packs::kTourServerWidth, packs::kTourServerHeight), image))
        return image;
    return drawnServer(on);
}

QImage tournamentImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 40.0, size / 40.0);
    QLinearGradient gold(8, 0, 32, 0);
    gold.setColorAt(0, QColor(255, 236, 140));
    gold.setColorAt(0.5, QColor(220, 160, 30));
    gold.setColorAt(1, QColor(160, 100, 10));
    const QPen rim(QColor(110, 60, 0), 1.4);
    // The handles, the bowl, the stem and the foot.
    p.setPen(QPen(QColor(190, 130, 20), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3, 7, 12, 13), 90 * 16, 180 * 16);
    p.drawArc(QRectF(25, 7, 12, 13), -90 * 16, 180 * 16);
    QPainterPath bowl;
    bowl.moveTo(9, 5);
    bowl.lineTo(31, 5);
    bowl.cubicTo(31, 19, 26, 25, 20, 25);
    bowl.cubicTo(14, 25, 9, 19, 9, 5);
    p.setPen(rim);
    p.setBrush(gold);
    p.drawPath(bowl);
    p.drawRect(QRectF(18, 25, 4, 6));
    p.drawRoundedRect(QRectF(11, 31, 18, 5), 1.5, 1.5);
    p.setPen(QColor(120, 60, 0));
    QFont font;
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.drawText(QRectF(9, 5, 22, 16), Qt::AlignCenter, QStringLiteral("4"));
    return image;
}

QImage placePicture(int place) {
    place = std::clamp(place, 1, int(packs::kTourPlaces.size()));
    QImage image;
    if (fromPack(packs::kTourPlaces[std::size_t(place - 1)],
                 QSize(packs::kTourPlaceSize, packs::kTourPlaceSize), image))
        return image;
    return drawnPlace(place);
}

} // namespace vexlar::tournament
