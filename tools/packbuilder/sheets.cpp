#include "sheets.h"

#include "presentation/geometry.h"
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

// The person's hand as the table spreads it: the bottom seat's hand picture at 1520 x 1000 for the large
// faces and at 760 x 500 for the small ones, the cards overlapping from the left so that only the left part
// of every card but the last shows.
constexpr int kLargeHandWidth = 520;
constexpr int kSmallHandWidth = 260;

QImage deckSheet(const std::vector<DeckSample>& samples) {
    const int largeH = 198, smallW = 71, smallH = 96;
    const int widest = kLargeHandWidth + kSmallHandWidth + 4 * kGap + 300;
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
        const int largeW = s.faces.empty() ? 0 : s.faces.front().width();
        const std::vector<int> large =
            vexlar::layout::spreadHand(kLargeHandWidth, int(s.faces.size()), largeW);
        for (std::size_t i = 0; i < s.faces.size(); ++i)
            p.drawImage(x + large[i], y + kLabel, s.faces[i]);
        x += kLargeHandWidth + 2 * kGap;
        const std::vector<int> small =
            vexlar::layout::spreadHand(kSmallHandWidth, int(s.smallFaces.size()), smallW);
        for (std::size_t i = 0; i < s.smallFaces.size(); ++i) { // in the table's slot frame
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRect(x + small[i], y + kLabel, smallW - 1, smallH - 1), 2, 2);
            p.drawImage(x + small[i] + 1, y + kLabel + 1, s.smallFaces[i]);
        }
        x += kSmallHandWidth + 2 * kGap;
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
