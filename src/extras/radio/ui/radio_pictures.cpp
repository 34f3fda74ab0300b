#include "extras/radio/ui/radio_pictures.h"

#include "catalogue/catalogue.h"
#include "extras/radio/radio_files.h"
#include "presentation/packs/packs.h"

#include <QPainter>
#include <QPainterPath>

namespace vexlar::radio {

namespace {

// The stand-in icon: a small radio set with its aerial, its loudspeaker lit green or red.
QImage drawnIcon(bool playing) {
    QImage image(RadioPictures::kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(9, 12), QPointF(22, 3));
    p.setBrush(QColor(120, 80, 40));
    p.drawRoundedRect(QRectF(2.5, 11.5, 27, 18), 3, 3);
    p.setBrush(playing ? QColor(60, 200, 70) : QColor(210, 50, 40));
    p.drawEllipse(QRectF(5.5, 14.5, 12, 12));
    p.setBrush(QColor(235, 220, 170));
    p.drawRect(QRectF(20.5, 15.5, 6, 4));
    p.drawRect(QRectF(20.5, 22.5, 6, 4));
    return image;
}

QImage drawnLogo() {
    QImage image(RadioPictures::kLogoSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(30, 60, 120));
    p.setPen(QPen(QColor(230, 200, 80), 2));
    p.drawRoundedRect(QRectF(image.rect()).adjusted(1, 1, -1, -1), 10, 10);
    QFont font;
    font.setBold(true);
    font.setPixelSize(22);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("RADIO"));
    return image;
}

QImage drawnScale(int volume) {
    QImage image(110, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (int i = 0; i < 10; ++i) {
        const int h = 6 + i * 18 / 10;
        p.fillRect(QRect(2 + i * 11, 24 - h, 8, h),
                   i < volume / 10 ? QColor(60, 200, 70) : QColor(90, 90, 90));
    }
    return image;
}

} // namespace

RadioPictures::RadioPictures(packs::PackLocator packs)
    : m_packs(std::move(packs)) {}

QImage RadioPictures::load(const QString& name) const {
    QImage image;
    packs::LoadPngFromPack(m_packs, name, QString::fromLatin1(catalogue::kRadioPackFile), image);
    return image;
}

QImage RadioPictures::radioIcon(bool playing) const {
    QImage image = load(QLatin1String(playing ? kPlayingPicture : kStoppedPicture));
    return image.isNull() ? drawnIcon(playing) : image;
}

QImage RadioPictures::logo(const QString& name) const {
    QImage image = name.isEmpty() ? QImage() : load(name);
    if (image.isNull())
        image = load(QLatin1String(kFallbackLogo));
    return image.isNull() ? drawnLogo() : image;
}

QImage RadioPictures::frame() const {
    return load(QLatin1String(kLogoFrame));
}

QImage RadioPictures::volumeScale(int volume) const {
    QImage image = load(volumeScaleName(volume));
    return image.isNull() ? drawnScale(volume) : image;
}

QImage RadioPictures::volumeSign() const {
    return load(QLatin1String(kVolumePicture));
}

} // namespace vexlar::radio
