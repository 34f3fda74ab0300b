// The radio pack's pictures, all drawn here.
//
//  - Station logos, 120 x 60: a rounded badge in a colour of its own (chosen from the station's key, so it
//    stays the same from build to build) with a lighter rim, the station's name lettered across it in white,
//    as large as fits, and a small row of sound waves in the corner.
//  - "RRADIO_LOGO_RADIOUN": the same badge in slate grey, lettered "RADIO".
//  - "RRADIO_MAING" / "RRADIO_MAINR", 32 x 32: a wooden radio set with its aerial; the loudspeaker glows
//    green while the radio plays, red while it is stopped.
//  - "00" .. "10", 110 x 24: the volume scale, ten rising bars of which as many are lit as the volume has
//    tens.
//  - "RRADIO_VOLUME", 24 x 24: a dark loudspeaker with its sound waves, rimmed in cream.
//  - "RRADIO_RAMKA", 136 x 76: a gilded frame, open in the middle, around the chosen station's logo.
// Everything is drawn at four times its size and shrunk smoothly.

#include "radio_pack.h"

#include "extras/radio/radio_files.h"
#include "settings/text_file.h"

#include <QCryptographicHash>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSet>
#include <functional>
#include <utility>

namespace packbuilder {

namespace radio = vexlar::radio;

namespace {

constexpr int kSuper = 4;
constexpr QSize kLogo{120, 60};
constexpr QSize kIcon{32, 32};
constexpr QSize kScale{110, 24};
constexpr QSize kSign{24, 24};
constexpr QSize kFrame{136, 76};

QImage drawn(QSize size, const std::function<void(QPainter&, QSizeF)>& paint) {
    QImage big(size * kSuper, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(kSuper, kSuper);
    paint(p, QSizeF(size));
    p.end();
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// A badge colour from the station's key: a hue of its own, deep enough for white letters.
QColor badgeColour(const QString& key) {
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1);
    const int hue = (quint8(hash[0]) * 256 + quint8(hash[1])) % 360;
    return QColor::fromHsv(hue, 170 + quint8(hash[2]) % 60, 120 + quint8(hash[3]) % 50);
}

QImage badge(const QString& text, const QColor& colour) {
    return drawn(kLogo, [&](QPainter& p, QSizeF size) {
        const QRectF r(1.5, 1.5, size.width() - 3, size.height() - 3);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, colour.lighter(135));
        fill.setColorAt(1, colour.darker(130));
        p.setBrush(fill);
        p.setPen(QPen(colour.lighter(175), 2));
        p.drawRoundedRect(r, 11, 11);
        // Sound waves in the top-right corner.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 110), 1.4, Qt::SolidLine, Qt::RoundCap));
        const QPointF c(size.width() - 15, 14);
        p.drawEllipse(c, 1.6, 1.6);
        for (int i = 1; i <= 2; ++i)
            p.drawArc(QRectF(c.x() - 4 * i, c.y() - 4 * i, 8 * i, 8 * i), -45 * 16, 90 * 16);
        // The name, one or two lines, as large as fits.
        const QRectF box = r.adjusted(8, 8, -16, -6);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        int flags = Qt::AlignCenter | Qt::TextWordWrap;
        for (double px = 24; px >= 7; px -= 0.5) {
            font.setPixelSize(int(px));
            const QRectF need = QFontMetricsF(font).boundingRect(box, flags, text);
            if (need.width() <= box.width() && need.height() <= box.height())
                break;
        }
        p.setFont(font);
        p.setPen(QColor(0, 0, 0, 90));
        p.drawText(box.translated(0.8, 0.8), flags, text);
        p.setPen(Qt::white);
        p.drawText(box, flags, text);
    });
}

QImage radioSet(bool playing) {
    return drawn(kIcon, [&](QPainter& p, QSizeF) {
        p.setPen(QPen(QColor(50, 50, 50), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 11), QPointF(24, 2));
        p.setBrush(QColor(50, 50, 50));
        p.drawEllipse(QPointF(24, 2), 1.2, 1.2);
        QLinearGradient wood(0, 10, 0, 30);
        wood.setColorAt(0, QColor(176, 118, 62));
        wood.setColorAt(1, QColor(110, 66, 30));
        p.setBrush(wood);
        p.setPen(QPen(QColor(70, 40, 15), 1));
        p.drawRoundedRect(QRectF(2, 10.5, 28, 19), 4, 4);
        QRadialGradient glow(QPointF(10.5, 20), 6.5);
        const QColor light = playing ? QColor(90, 230, 90) : QColor(235, 70, 55);
        glow.setColorAt(0, light.lighter(140));
        glow.setColorAt(1, light.darker(150));
        p.setBrush(glow);
        p.drawEllipse(QPointF(10.5, 20), 6, 6);
        p.setPen(QPen(QColor(0, 0, 0, 80), 0.6));
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(6.5, 20 + i * 2.5), QPointF(14.5, 20 + i * 2.5));
        p.setPen(QPen(QColor(70, 40, 15), 0.8));
        p.setBrush(QColor(240, 226, 180));
        p.drawRoundedRect(QRectF(19, 14, 8.5, 5), 1, 1);
        p.setBrush(QColor(210, 190, 140));
        p.drawEllipse(QPointF(21, 24.5), 1.8, 1.8);
        p.drawEllipse(QPointF(26, 24.5), 1.8, 1.8);
    });
}

QImage volumeScale(int tenths) {
    return drawn(kScale, [&](QPainter& p, QSizeF size) {
        for (int i = 0; i < 10; ++i) {
            const double h = 5 + i * 1.8;
            const QRectF bar(2 + i * 10.8, size.height() - 2 - h, 8, h);
            const bool lit = i < tenths;
            const QColor c = lit ? QColor::fromHsv(120 - i * 12, 200, 230) : QColor(80, 80, 80, 170);
            p.setPen(QPen(c.darker(150), 0.8));
            p.setBrush(c);
            p.drawRoundedRect(bar, 1.5, 1.5);
        }
    });
}

QImage volumeSign() {
    return drawn(kSign, [](QPainter& p, QSizeF) {
        QPainterPath speaker;
        speaker.moveTo(3, 9);
        speaker.lineTo(7, 9);
        speaker.lineTo(12, 4);
        speaker.lineTo(12, 20);
        speaker.lineTo(7, 15);
        speaker.lineTo(3, 15);
        speaker.closeSubpath();
        // Dark with a light rim: it reads on the light window as on the purple backgrounds.
        p.setPen(QPen(QColor(245, 240, 225), 1.2));
        p.setBrush(QColor(40, 50, 70));
        p.drawPath(speaker);
        p.setBrush(Qt::NoBrush);
        for (const auto& [colour, width] :
             {std::pair{QColor(245, 240, 225), 3.0}, {QColor(40, 50, 70), 1.6}}) {
            p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
            for (int i = 1; i <= 2; ++i)
                p.drawArc(QRectF(12 - 4 * i, 12 - 4 * i, 8 * i, 8 * i), -50 * 16, 100 * 16);
        }
    });
}

QImage frame() {
    return drawn(kFrame, [](QPainter& p, QSizeF size) {
        QPainterPath ring;
        ring.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 9, 9);
        ring.addRoundedRect(QRectF(7, 7, size.width() - 14, size.height() - 14), 5, 5);
        QLinearGradient gold(0, 0, size.width(), size.height());
        gold.setColorAt(0, QColor(250, 226, 140));
        gold.setColorAt(0.5, QColor(190, 140, 40));
        gold.setColorAt(1, QColor(240, 205, 110));
        p.setPen(QPen(QColor(110, 75, 15), 0.8));
        p.setBrush(gold);
        p.drawPath(ring);
    });
}

} // namespace

bool writeRadioPack(PackWriter& writer, const QByteArray& stationList, std::vector<Labelled>* sheet) {
    bool ok = true;
    const auto add = [&](const QString& name, const QImage& image) {
        ok &= writer.addPng(name, image);
        if (sheet)
            sheet->push_back({name, image});
    };
    QSet<QString> logos;
    for (const radio::Station& s : radio::filterStations(vexlar::splitLines(stationList), 0)) {
        if (s.logo.isEmpty() || logos.contains(s.logo))
            continue;
        logos.insert(s.logo);
        add(s.logo, badge(s.name, badgeColour(s.key)));
    }
    if (logos.isEmpty()) {
        std::fprintf(stderr, "vexlar_packbuilder: the station list names no logo\n");
        ok = false;
    }
    add(QLatin1String(radio::kFallbackLogo), badge(QStringLiteral("RADIO"), QColor(80, 96, 112)));
    add(QLatin1String(radio::kPlayingPicture), radioSet(true));
    add(QLatin1String(radio::kStoppedPicture), radioSet(false));
    for (int volume = 0; volume <= radio::kMaxVolume; volume += radio::kVolumeStep)
        add(radio::volumeScaleName(volume), volumeScale(volume / radio::kVolumeStep));
    add(QLatin1String(radio::kVolumePicture), volumeSign());
    add(QLatin1String(radio::kLogoFrame), frame());
    return ok;
}

} // namespace packbuilder
