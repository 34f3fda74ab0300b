#pragma once
// vexlar4-cli commands for the program's files: history, players, options.

#include "args.h"

#include <iosfwd>

namespace vexlar::cli {

int historyCommand(Args& args, std::ostream& out);
int playersCommand(Args& args, std::ostream& out);
int optionsCommand(Args& args, std::ostream& out);

} // namespace vexlar::cli
