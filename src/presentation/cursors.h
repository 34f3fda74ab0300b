#pragma once
// The program's own mouse cursors (the "own cursors" option): 32 x 32 pictures with alpha from the
// artwork library, each with the pixel that points, its hot spot.

#include <QCursor>
#include <QPoint>
#include <array>

namespace vexlar {

enum class ProgramCursor {
    Arrow, // everywhere by default
    Hand,  // over a card the person may play
    Wait,  // while the program is busy
    Edit,  // over a text field
};

struct CursorSpec {
    const char* name; // the picture in artwork::kPictures
    QPoint hotSpot;
};

// By ProgramCursor. The arrow points with its tip, the hand with its fingertip; the hourglass and the I-beam
// with their middle.
inline constexpr std::array<CursorSpec, 4> kCursors{{
    {"CURARROW", {2, 1}},
    {"CURHAND", {14, 1}},
    {"CURWAIT", {15, 15}},
    {"CUREDIT", {15, 15}},
}};

const CursorSpec& cursorSpec(ProgramCursor kind);

// The cursor made from its picture and hot spot. Needs a running QGuiApplication.
QCursor programCursor(ProgramCursor kind);

} // namespace vexlar
