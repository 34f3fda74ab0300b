#include "cursors.h"

#include "presentation/artwork/artwork.h"

#include <QPixmap>

namespace vexlar {

const CursorSpec& cursorSpec(ProgramCursor kind) {
    return kCursors[std::size_t(kind)];
}

QCursor programCursor(ProgramCursor kind) {
    const CursorSpec& spec = cursorSpec(kind);
    const QImage picture = artwork::picture(QString::fromLatin1(spec.name));
    return QCursor(QPixmap::fromImage(picture), spec.hotSpot.x(), spec.hotSpot.y());
}

} // namespace vexlar
