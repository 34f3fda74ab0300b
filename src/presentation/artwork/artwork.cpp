#include "artwork.h"

// The resource file is compiled into a static library, whose unreferenced registration object the linker
// may drop; registering it by hand on first use keeps the pictures in every program that calls us.
static void registerCardResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(vexlar_cards);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace vexlar::artwork {

namespace {

QImage load(const QString& name) {
    registerCardResources();
    return QImage(QLatin1String(kResourceFolder) + name);
}

} // namespace

QImage cardFace(Card card, layout::ImageMode mode) {
    if (card.isEmpty())
        return {};
    return load(faceName(card, mode != layout::ImageMode::Small));
}

QImage cardBack(int index, bool large) {
    if (index < 1 || index > kOwnBackCount)
        return {};
    return load(backName(index, large));
}

QImage suitSign(Suit suit, bool large) {
    return load(suitSignName(suit, large));
}

} // namespace vexlar::artwork
