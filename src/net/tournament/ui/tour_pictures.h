#pragma once
// The tournament windows' pictures: from the window-graphics pack when the design's folders hold it,
// otherwise the program's own, drawn here (the server picture on or off, the top ten's places).

#include <QImage>

namespace vexlar::tournament {

// The lobby's server picture: lit when the tournament server is on.
QImage serverPicture(bool on);
// The picture of place 1..10 of the tournament's top ten.
QImage placePicture(int place);
// The main menu's tournament image ImTR, `size` x `size`: a gold cup.
QImage tournamentImage(int size);

} // namespace vexlar::tournament
