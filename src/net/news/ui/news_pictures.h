#pragma once
// The pictures of the chat and the menu's live news, drawn by the program: the "GNew" mark of an unseen chat
// message, the two sirens "GSirenaB" (news) and "GSirenaR" (chat) in their animation frames, and the dial's
// icons.

#include "net/news/service_dial.h"

#include <QImage>

namespace vexlar::news {

inline constexpr QSize kNewMarkSize{28, 14};
inline constexpr QSize kSirenSize{40, 40};
inline constexpr int kSirenFrames = 8;
inline constexpr int kSirenFrameMs = 120;
inline constexpr QSize kDialIconSize{14, 14};

QImage newMarkPicture();
// Frame 0..kSirenFrames-1 of the blue (news) or red (chat) siren.
QImage sirenPicture(bool red, int frame);
QImage dialIconPicture(DialIcon icon);

} // namespace vexlar::news
