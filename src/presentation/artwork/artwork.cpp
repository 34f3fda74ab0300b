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

template <typename Table> auto findIn(const Table& table, QStringView name) {
    return std::find_if(table.begin(), table.end(),
                        [&](const auto& spec) { return name == QLatin1String(spec.name); });
}

// The frame count of a listed picture, 0 for a name outside the three tables.
int framesOf(QStringView name) {
    if (findIn(kPictures, name) != kPictures.end() || findIn(kLetterings, name) != kLetterings.end())
        return 1;
    const auto composed = findIn(kComposedPictures, name);
    return composed != kComposedPictures.end() ? composed->frames : 0;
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
    if (framesOf(name) == 0)
        return {};
    registerResources();
    const QImage image(QLatin1String(kPictureFolder) + name.toString());
    if (!size.isValid() || size == image.size())
        return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int frameCount(QStringView name) {
    return framesOf(name);
}

int frameDuration(QStringView name) {
    const auto composed = findIn(kComposedPictures, name);
    return composed != kComposedPictures.end() ? composed->frameMs : 0;
}

QList<QImage> animationFrames(QStringView name) {
    const int frames = framesOf(name);
    const QImage strip = picture(name);
    QList<QImage> result;
    if (frames < 1 || strip.isNull())
        return result;
    const int width = strip.width() / frames;
    for (int f = 0; f < frames; ++f)
        result.append(strip.copy(f * width, 0, width, strip.height()));
    return result;
}

QImage pictureFrame(QStringView name, int frame) {
    const int frames = framesOf(name);
    if (frame < 0 || frame >= frames)
        return {};
    const QImage strip = picture(name);
    if (frames == 1)
        return strip;
    const int width = strip.width() / frames;
    return strip.copy(frame * width, 0, width, strip.height());
}

} // namespace vexlar::artwork
