#include "artwork.h"

#include <algorithm>

// The resource files are compiled into a static library, whose unreferenced registration objects the
// linker may drop; registering them by hand on first use keeps the pictures in every program that calls us.
static void registerResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(vexlar_cards);
        Q_INIT_RESOURCE(vexlar_pictures);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace vexlar::artwork {

namespace {

QImage load(const QString& name) {
    registerResources();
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

QImage picture(QStringView name, QSize size) {
    const bool known = std::any_of(kPictures.begin(), kPictures.end(),
                                   [&](const PictureSpec& spec) { return name == QLatin1String(spec.name); });
    if (!known)
        return {};
    registerResources();
    const QImage image(QLatin1String(kPictureFolder) + name.toString());
    if (!size.isValid() || size == image.size())
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace vexlar::artwork
