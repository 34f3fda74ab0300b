#pragma once
// The one check for a player's name, wherever it comes from: the start dialog, the command line, a LAN peer.
//
// Names go into fixed-width lines of the player files and the history, and into the LAN messages, so a name
// must never carry a line break or another control character: one line feed in a name would cut a history
// line in two and make the whole file invalid.

#include <QStringView>

namespace vexlar {

// True for a name with at least one character besides spaces and without control characters (C0, DEL, C1,
// the Unicode line and paragraph separators). The length is the caller's: each place cuts names to its own
// field.
bool isAcceptablePlayerName(QStringView name);

} // namespace vexlar
