#pragma once
// The refresh picture that lets the player read a world table again (the flags and the sex pictures are the
// passport window's).

#include <QImage>

namespace vexlar::world {

// The refresh picture: a round arrow, `size` x `size`.
QImage refreshPicture(int size);

} // namespace vexlar::world
