#pragma once
// vexlar4-cli calendar: the main menu's calendar tiles of one day.

#include "args.h"

#include <iosfwd>

namespace vexlar::cli {

// calendar --date YYYY-MM-DD [--language L]: the date tile, the year tile and the day's holiday tiles in
// order, each with its picture and its hint in language L (0..9 or Eng, Rus, ...; English by default).
int calendarCommand(Args& args, std::ostream& out);

} // namespace vexlar::cli
