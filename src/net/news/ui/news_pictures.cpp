#include "net/news/ui/news_pictures.h"

#include "presentation/artwork/artwork.h"
#include "presentation/packs/packs.h"
#include "presentation/side_window.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace vexlar::news {

namespace {

// `name` from the window-graphics pack, when it is there at `size`.
bool fromPack(const char* name, QSize size, QImage& image) {
    QImage loaded;
    if (!packs::LoadPngFromPack(sideWindowDesign().packs, QString::fromLatin1(name),
                                packs::packFileName(packs::Pack::WindowGraphics), loaded) ||
        loaded.size() != size)
        return false;
    image = loaded;
    return true;
}

QImage blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage newMarkPicture() {
    QImage image;
    if (fromPack(packs::kNewMark, kNewMarkSize, image))
        return image;
    image = blank(kNewMarkSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(230, 30, 30));
    p.drawRoundedRect(QRectF(0.5, 0.5, kNewMarkSize.width() - 1, kNewMarkSize.height() - 1), 4, 4);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::yellow);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("NEW"));
    return image;
}

QImage sirenPicture(bool red, int frame) {
    frame = std::clamp(frame, 0, kSirenFrames - 1);
    QImage strip;
    if (fromPack(red ? packs::kChatSiren : packs::kNewsSiren,
                 QSize(kSirenSize.width() * kSirenFrames, kSirenSize.height()), strip))
        return strip.copy(QRect(QPoint(frame * kSirenSize.width(), 0), kSirenSize));
    QImage image = blank(kSirenSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor lamp = red ? QColor(235, 30, 30) : QColor(40, 110, 245);
    // The beam turns around the lamp: two bright wedges, a step per frame.
    const QPointF centre(20, 20);
    const double turn = 360.0 * frame / kSirenFrames;
    QColor beam = lamp.lighter(140);
    beam.setAlpha(110);
    p.setPen(Qt::NoPen);
    p.setBrush(beam);
    for (int wedge = 0; wedge < 2; ++wedge)
        p.drawPie(QRectF(0, 0, 40, 40), int((turn + 180 * wedge) * 16), 50 * 16);
    // The dome on its base.
    QRadialGradient dome(QPointF(17, 15), 12);
    dome.setColorAt(0, lamp.lighter(170));
    dome.setColorAt(1, lamp.darker(130));
    p.setBrush(dome);
    p.setPen(QPen(lamp.darker(200), 1));
    QPainterPath shape;
    shape.moveTo(10, 28);
    shape.lineTo(10, 18);
    shape.arcTo(QRectF(10, 8, 20, 20), 180, -180);
    shape.lineTo(30, 28);
    shape.closeSubpath();
    p.drawPath(shape);
    p.setBrush(QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(7, 28, 26, 6), 2, 2);
    return image;
}

QImage dialIconPicture(DialIcon icon) {
    QImage image;
    if (fromPack(packs::kDialIcons[std::size_t(icon)], kDialIconSize, image))
        return image;
    image = blank(kDialIconSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (icon) {
    case DialIcon::Windows: {
        // Four panes.
        const std::array<QColor, 4> colours{QColor(240, 80, 30), QColor(120, 190, 30), QColor(0, 160, 240),
                                            QColor(255, 190, 0)};
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRectF(1 + (i % 2) * 6.5, 1 + (i / 2) * 6.5, 5.5, 5.5), colours[std::size_t(i)]);
        break;
    }
    case DialIcon::Android:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 200, 60));
        p.drawChord(QRectF(2, 2, 10, 10), 0, 180 * 16);
        p.drawRoundedRect(QRectF(2, 7.5, 10, 6), 1.5, 1.5);
        break;
    case DialIcon::Account:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 110, 200));
        p.drawEllipse(QRectF(4, 1, 6, 6));
        p.drawChord(QRectF(1, 7, 12, 12), 0, 180 * 16);
        break;
    case DialIcon::Qivs:
        p.setPen(QPen(QColor(150, 100, 0), 1));
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QRectF(1, 1, 12, 12));
        p.setPen(QColor(120, 70, 0));
        QFont f(QStringLiteral("Liberation Sans"));
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Q"));
        break;
    }
    return image;
}

QImage dialFacePicture() {
    QImage image;
    if (fromPack(packs::kDialFace, kDialFaceSize, image))
        return image;
    return artwork::picture(QString::fromLatin1(packs::kDialFace));
}

} // namespace vexlar::news
