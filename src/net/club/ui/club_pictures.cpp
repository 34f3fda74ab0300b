#include "net/club/ui/club_pictures.h"

#include "net/club/club_account.h"
#include "presentation/packs/pack_names.h"
#include "presentation/packs/packs.h"
#include "presentation/side_window.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vexlar::club {

namespace {

bool fromPack(const char* name, QImage& image) {
    return packs::LoadPngFromPack(sideWindowDesign().packs, QString::fromLatin1(name),
                                  packs::packFileName(packs::Pack::WindowGraphics), image);
}

QImage transparent(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A gilded frame with a dark inner edge.
QImage drawnFrame() {
    QImage image = transparent(kFrameSize, kFrameSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gold(0, 0, kFrameSize, kFrameSize);
    gold.setColorAt(0, QColor(250, 226, 140));
    gold.setColorAt(0.5, QColor(190, 140, 40));
    gold.setColorAt(1, QColor(250, 214, 110));
    QPainterPath ring;
    ring.addRoundedRect(QRectF(1, 1, kFrameSize - 2, kFrameSize - 2), 12, 12);
    const int inset = (kFrameSize - kPhotoSize) / 2;
    ring.addRect(QRectF(inset, inset, kPhotoSize, kPhotoSize));
    ring.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(110, 70, 10), 1.5));
    p.setBrush(gold);
    p.drawPath(ring);
    return image;
}

// A head and shoulders in grey on a pale ground: a man's short hair, a woman's long.
QImage drawnFace(bool man) {
    QImage image(kPhotoSize, kPhotoSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(man ? QColor(214, 226, 240) : QColor(244, 222, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor shade = man ? QColor(120, 136, 160) : QColor(168, 120, 144);
    p.setPen(Qt::NoPen);
    p.setBrush(shade.darker(115));
    if (!man)
        p.drawRoundedRect(QRectF(44, 30, 72, 96), 34, 34); // the hair behind
    QPainterPath shoulders;
    shoulders.moveTo(18, kPhotoSize);
    shoulders.cubicTo(18, 118, 50, 108, 80, 108);
    shoulders.cubicTo(110, 108, 142, 118, 142, kPhotoSize);
    shoulders.closeSubpath();
    p.setBrush(shade);
    p.drawPath(shoulders);
    p.drawEllipse(QRectF(52, 36, 56, 64));
    if (man) {
        p.setBrush(shade.darker(130));
        QPainterPath hair;
        hair.moveTo(52, 62);
        hair.cubicTo(48, 22, 112, 22, 108, 62);
        hair.cubicTo(98, 46, 66, 44, 52, 62);
        p.drawPath(hair);
    }
    return image;
}

// Each field's badge: its colour and letters.
struct Badge {
    QColor colour;
    const char* letters;
};
// clang-format off
constexpr std::array<Badge, 14> kBadges{{
    {QColor(70, 110, 170), "N"}, {QColor(70, 110, 170), "F"}, {QColor(110, 110, 110), "i"},
    {QColor(40, 150, 70), "T"},  {QColor(200, 120, 20), "@"}, {QColor(0, 170, 240), "S"},
    {QColor(90, 90, 200), "W"},  {QColor(240, 130, 0), "OK"}, {QColor(70, 118, 168), "VK"},
    {QColor(40, 160, 220), "Tg"}, {QColor(59, 89, 152), "f"}, {QColor(29, 161, 242), "t"},
    {QColor(193, 53, 132), "In"}, {QColor(230, 30, 30), "YT"},
}};
// clang-format on

QImage drawnBadge(int field) {
    const Badge& badge = kBadges[std::size_t(std::clamp(field, 0, 13))];
    QImage image = transparent(kContactIconSize, kContactIconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(badge.colour);
    p.drawRoundedRect(QRectF(1, 1, kContactIconSize - 2, kContactIconSize - 2), 5, 5);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(std::strlen(badge.letters) > 1 ? 10 : 14);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QLatin1String(badge.letters));
    return image;
}

QImage drawnStar(const QColor& colour) {
    QImage image = transparent(kStarSize, kStarSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    const QPointF c(kStarSize / 2.0, kStarSize / 2.0 + 1);
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? kStarSize * 0.2 : kStarSize * 0.47;
        const double a = M_PI / 2 + i * M_PI / 5;
        star << QPointF(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    }
    QRadialGradient light(c - QPointF(4, 5), kStarSize * 0.6);
    light.setColorAt(0, colour.lighter(170));
    light.setColorAt(1, colour.darker(130));
    p.setPen(QPen(colour.darker(220), 1.2));
    p.setBrush(light);
    p.drawPolygon(star);
    return image;
}

} // namespace

QImage framedPhoto(const QByteArray& jpeg, QChar sex) {
    QImage frame;
    if (!fromPack(packs::kAccountPhotoFrame, frame))
        frame = drawnFrame();
    QImage photo;
    if (jpeg.isEmpty() || !photo.loadFromData(jpeg, "JPG")) {
        const bool man = sex != u'W';
        if (!fromPack(man ? packs::kAccountNoPhotoMan : packs::kAccountNoPhotoWoman, photo))
            photo = drawnFace(man);
    }
    QImage out = transparent(frame.width(), frame.height());
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int inset = frame.width() * (kFrameSize - kPhotoSize) / 2 / kFrameSize;
    const QRect inside(inset, inset, frame.width() - 2 * inset, frame.height() - 2 * inset);
    const QImage scaled = photo.scaled(inside.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.fillRect(inside, Qt::black);
    p.drawImage(inside.topLeft() +
                    QPoint((inside.width() - scaled.width()) / 2, (inside.height() - scaled.height()) / 2),
                scaled);
    p.drawImage(0, 0, frame);
    return out;
}

QImage contactIcon(int field) {
    QImage icon;
    if (field >= 0 && field < int(packs::kAccountContactIcons.size()) &&
        fromPack(packs::kAccountContactIcons[std::size_t(field)], icon))
        return icon;
    return drawnBadge(field);
}

QImage stateStar(AccountState state) {
    const int index = std::clamp(int(state) - 1, 0, 2);
    QImage star;
    if (fromPack(packs::kAccountStateStars[std::size_t(index)], star))
        return star;
    static const std::array<QColor, 3> colours{QColor(220, 40, 40), QColor(240, 200, 20),
                                               QColor(40, 190, 60)};
    return drawnStar(colours[std::size_t(index)]);
}

} // namespace vexlar::club
