#pragma once
// The pictures of the chat and the menu's live news: the "GNew" mark of an unseen chat message, the two
// sirens "GSirenaB" (news) and "GSirenaR" (chat) in their animation frames, the dial's face "GClockBG" and
// its icons. Each comes from the window-graphics pack when the side windows' design finds it there; otherwise
// the program draws its own (the dial's face is then the program's artwork).

#include "net/news/service_dial.h"
#include "presentation/packs/pack_names.h"

#include <QImage>

namespace vexlar::news {

inline constexpr QSize kNewMarkSize{packs::kNewMarkWidth, packs::kNewMarkHeight};
inline constexpr QSize kSirenSize{packs::kSirenFrameSize, packs::kSirenFrameSize};
inline constexpr int kSirenFrames = packs::kSirenFrames;
inline constexpr int kSirenFrameMs = 120;
inline constexpr QSize kDialIconSize{packs::kDialIconSize, packs::kDialIconSize};
inline constexpr QSize kDialFaceSize{packs::kDialFaceWidth, packs::kDialFaceHeight};

QImage newMarkPicture();
// Frame 0..kSirenFrames-1 of the blue (news) or red (chat) siren.
QImage sirenPicture(bool red, int frame);
QImage dialIconPicture(DialIcon icon);
QImage dialFacePicture();

} // namespace vexlar::news
