#pragma once
// The club account's pictures: from the window-graphics pack when the design's folders hold it, otherwise
// the program's own, drawn here. A photo is drawn inside the frame "GAcFrame"; without one the face of a man
// or a woman stands in it.

#include "presentation/packs/pack_names.h"

#include <QByteArray>
#include <QChar>
#include <QImage>
#include <cstdint>

namespace vexlar::club {

enum class AccountState : std::uint8_t;

inline constexpr int kPhotoSize = packs::kAccountPhotoSize; // the photo's square inside its frame
inline constexpr int kFrameSize = packs::kAccountFrameSize;
inline constexpr int kContactIconSize = packs::kAccountContactIconSize;
inline constexpr int kStarSize = packs::kAccountStarSize;

// `jpeg` inside the frame; the face for `sex` when it is empty or does not load.
QImage framedPhoto(const QByteArray& jpeg, QChar sex);
// The icon of the contact card's field `field` (0 Name1 .. 13 YouTube).
QImage contactIcon(int field);
// The main menu's state star: red logged out, yellow logged in, green playing for the global rating.
QImage stateStar(AccountState state);

} // namespace vexlar::club
