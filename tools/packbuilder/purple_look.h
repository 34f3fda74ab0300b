#pragma once
// The window-graphics pack's own look, shared by its smaller picture sets (the club account's, the live
// news's): the palette, a transparent canvas, and adding a picture to the pack with its contact-sheet view on
// the deep violet ground.

#include "pack_writer.h"
#include "sheets.h"

#include <QColor>
#include <QImage>
#include <QLatin1String>
#include <QPainter>
#include <vector>

namespace packbuilder::purple {

inline const QColor kDeep(46, 14, 78);
inline const QColor kViolet(112, 52, 168);
inline const QColor kLilac(206, 170, 250);
inline const QColor kGold(236, 194, 84);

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
