// The contact sheet: every picture of the set on the table's green, the small ones in card slots framed as
// the table frames them, each under its resource name.

#include "presentation/artwork/artwork_names.h"
#include "render.h"

#include <QDir>
#include <QPainter>
#include <algorithm>

using namespace vexlar;
using namespace vexlar::artwork;

namespace cardart {

namespace {

constexpr int kGap = 8;
constexpr int kLabel = 14;

class Sheet {
public:
    Sheet(const QString& folder, QImage& image)
        : m_dir(folder)
        , m_p(&image) {
        QFont font = m_p.font();
        font.setPixelSize(10);
        m_p.setFont(font);
    }

    // Draws the picture `name` with its top-left corner at `at`; returns the width it took.
    int put(const QString& name, QPoint at, bool slot) {
        const QImage picture(m_dir.filePath(name + QStringLiteral(".png")));
        QSize box = picture.isNull() ? QSize(40, 40) : picture.size();
        if (slot) { // the 1-pixel frame of a small card slot, drawn around the 69 x 94 picture
            box += QSize(2, 2);
            m_p.setPen(Qt::black);
            m_p.drawRoundedRect(QRect(at, box - QSize(1, 1)), 2, 2);
        }
        if (picture.isNull()) {
            m_p.fillRect(QRect(at, box), Qt::magenta);
        } else {
            m_p.drawImage(at + (slot ? QPoint(1, 1) : QPoint()), picture);
        }
        m_p.setPen(Qt::white);
        m_p.drawText(QRect(at.x() - 4, at.y() + box.height() + 1, box.width() + 8, kLabel), Qt::AlignHCenter,
                     name);
        return box.width();
    }

private:
    QDir m_dir;
    QPainter m_p;
};

} // namespace

QImage contactSheet(const QString& folder) {
    const int smallStep = kSmallFaceSize.width() + 2 + kGap;
    const int smallRow = kSmallFaceSize.height() + 2 + kLabel + kGap;
    const int largeStep = kLargeFaceSize.width() + kGap;
    const int largeRow = kLargeFaceSize.height() + kLabel + kGap;
    const int largeLeft = kGap + 7 * smallStep + 2 * kGap;

    QImage image(std::max(largeLeft + kRankCount * largeStep, kGap + kOwnBackCount * largeStep),
                 kGap + 5 * largeRow + kLargeSignSize.height() + kLabel + kGap, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 0));
    {
        Sheet sheet(folder, image);
        // Faces: one suit a row, nine to ace; small on the left, large on the right.
        for (const Suit suit : kAllSuits)
            for (int rank = 1; rank <= kRankCount; ++rank) {
                const int row = int(suit) - 1;
                sheet.put(faceName(Card(rank, suit), false),
                          QPoint(kGap + (rank - 1) * smallStep, kGap + row * smallRow), true);
                sheet.put(faceName(Card(rank, suit), true),
                          QPoint(largeLeft + (rank - 1) * largeStep, kGap + row * largeRow), false);
            }
        // Backs: the small ones under the small faces, the large ones in the row under the large faces.
        for (int index = 1; index <= kOwnBackCount; ++index) {
            sheet.put(backName(index, false), QPoint(kGap + (index - 1) * smallStep, kGap + 4 * smallRow),
                      true);
            sheet.put(backName(index, true), QPoint(kGap + (index - 1) * largeStep, kGap + 4 * largeRow),
                      false);
        }
        // Suit signs in both sizes along the bottom.
        int x = kGap;
        for (const bool large : {false, true})
            for (const Suit suit : kAllSuits)
                x += sheet.put(suitSignName(suit, large), QPoint(x, kGap + 5 * largeRow), false) + 3 * kGap;
    }
    return image;
}

} // namespace cardart
