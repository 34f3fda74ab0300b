#pragma once
// The tables of this program: the computer's, and the LAN table it hosts or joins.

#include "app/session/session_mode.h"

#include <memory>

namespace vexlar {

namespace lan {
class Transport;
}

// The table `request` asks for, not yet open; its connections go through `transport`.
std::unique_ptr<SessionMode> makeTable(const TableRequest& request, lan::Transport& transport);
// The computer's table: nobody else is connected.
std::unique_ptr<SessionMode> makeComputerTable();

} // namespace vexlar
