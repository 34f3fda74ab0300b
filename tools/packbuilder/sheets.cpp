#include "sheets.h"

#include "presentation/packs/pack_names.h"

#include <QPainter>
#include <algorithm>

namespace packbuilder {

namespace {

const QColor kCloth(0, 118, 40);
constexpr int kGap = 8;
constexpr int kLabel = 14;

QFont labelFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    return font;
}

} // namespace

QImage deckSheet(const std::vector<DeckSample>& samples) {
    const int largeW = 146, largeH = 198, smallW = 71, smallH = 96;
    int widest = 0;
    for (const DeckSample& s : samples)
        widest = std::max(widest,
                          int(s.faces.size() * (largeW + kGap) + s.smallFaces.size() * (smallW + 4) + 300));
    const int rowH = largeH + kLabel + kGap;
    QImage sheet(widest + 2 * kGap, int(samples.size()) * rowH + kGap, QImage::Format_RGB32);
    sheet.fill(kCloth);
    QPainter p(&sheet);
    p.setFont(labelFont());
    int y = kGap;
    for (const DeckSample& s : samples) {
        p.setPen(Qt::white);
        const auto& info = vexlar::packs::deckInfo(s.deck);
        p.drawText(kGap, y + 10,
                   QStringLiteral("%1 %2 (%3, %4)")
                       .arg(s.deck)
                       .arg(QLatin1String(info.englishName), QLatin1String(info.ownCode),
                            info.wide ? QStringLiteral("wide") : QStringLiteral("narrow")));
        int x = kGap;
        for (const QImage& face : s.faces) {
            p.drawImage(x, y + kLabel, face);
            x += face.width() + kGap;
        }
        x += kGap;
        for (const QImage& face : s.smallFaces) { // in the table's slot frame
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRect(x, y + kLabel, smallW - 1, smallH - 1), 2, 2);
            p.drawImage(x + 1, y + kLabel + 1, face);
            x += smallW + 4;
        }
        x += kGap;
        int signX = x;
        for (std::size_t i = 0; i < s.signs.size(); ++i) {
            const QImage& sign = s.signs[i];
            const int sy = i < 4 ? y + kLabel : y + kLabel + 30;
            if (i == 4)
                signX = x;
            p.drawImage(signX, sy, sign);
            signX += sign.width() + 6;
        }
        y += rowH;
    }
    p.end();
    return sheet;
}

QImage gridSheet(const std::vector<Labelled>& pictures, int columns, QSize cell) {
    const int rows = int((pictures.size() + std::size_t(columns) - 1) / std::size_t(columns));
    QImage sheet(columns * (cell.width() + kGap) + kGap, rows * (cell.height() + kLabel + kGap) + kGap,
                 QImage::Format_RGB32);
    sheet.fill(kCloth);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(labelFont());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int col = int(i) % columns, row = int(i) / columns;
        const QPoint at(kGap + col * (cell.width() + kGap), kGap + row * (cell.height() + kLabel + kGap));
        QImage image = pictures[i].image;
        if (image.width() > cell.width() || image.height() > cell.height())
            image = image.scaled(cell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(at, image);
        p.setPen(Qt::white);
        p.drawText(QRect(at.x(), at.y() + cell.height(), cell.width(), kLabel), Qt::AlignLeft,
                   pictures[i].label);
    }
    p.end();
    return sheet;
}

} // namespace packbuilder
