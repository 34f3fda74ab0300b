#pragma once
// The window-graphics pack's own look, shared by its smaller picture sets (the club account's, the live
// news's, the clocks'): the palette, the frames' gold, a transparent canvas, and adding a picture to the pack with its contact-sheet view on
// the deep violet ground.

#include "pack_writer.h"
#include "sheets.h"

#include <QColor>
#include <QImage>
#include <QLatin1String>
#include <QLinearGradient>
#include <QPainter>
#include <vector>

namespace packbuilder::purple {

inline const QColor kDeep(46, 14, 78);
inline const QColor kViolet(112, 52, 168);
inline const QColor kLilac(206, 170, 250);
inline const QColor kGold(236, 194, 84);

// The gold of the frames, shaded light, dark and light again from `from` to `to`.
inline QLinearGradient goldGradient(QPointF from, QPointF to) {
    QLinearGradient gold(from, to);
    gold.setColorAt(0, kGold.lighter(130));
    gold.setColorAt(0.5, kGold.darker(150));
    gold.setColorAt(1, kGold.lighter(115));
    return gold;
}

inline QImage clear(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// Adds `image` to the pack as a PNG; `sheet`, when given, receives it on the deep ground. False when the
// writer refused it.
inline bool addPicture(PackWriter& writer, std::vector<Labelled>* sheet, const char* name, const QImage& image) {
    const bool ok = writer.addPng(QLatin1String(name), image);
    if (sheet) {
        QImage shown(image.size(), QImage::Format_RGB32);
        shown.fill(kDeep);
        QPainter p(&shown);
        p.drawImage(0, 0, image);
        p.end();
        sheet->push_back({QLatin1String(name), shown});
    }
    return ok;
}

} // namespace packbuilder::purple
