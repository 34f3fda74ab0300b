#pragma once
// vexlar4-cli commands of the computer players: order, solve, choose, bench, and the games of play.

#include "args.h"

#include <iosfwd>

namespace vexlar::cli {

// order --hand AD,9D,AH --position P --deal N [--earlier a,b,c] [--seed S] [--expert [--threads T]]
int orderCommand(Args& args, std::ostream& out);
// solve [--reference] < position.json
// solve --compare N --seed S
int solveCommand(Args& args, std::istream& in, std::ostream& out, std::ostream& err);
// positions --count N --seed S: random positions in the form solve reads, one a line
int positionsCommand(Args& args, std::ostream& out);
// choose [--threads T] < decision.json
int chooseCommand(Args& args, std::istream& in, std::ostream& out);
// bench [--positions N]
int benchCommand(Args& args, std::ostream& out);
// play --games N [--seed S] [--threads T]: one JSON line per game on `out`, the summary line on `err`.
int playCommand(Args& args, std::ostream& out);
// match --a classic|expert --b classic|expert --games N [--seed S] [--threads T] [--pairs]: duplicate matches
// of N deal sets, each played four times with level b in each seat in turn (with --pairs two neighbouring
// seats) against level a; one JSON line per game and the summary line with the 95% intervals and the
// decision times of both levels.
int matchCommand(Args& args, std::ostream& out);

} // namespace vexlar::cli
