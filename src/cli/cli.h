#pragma once
// vexlar4-cli: a headless front end to the engine and the computer players. Reads options, writes JSON.
// Cards are written rank then suit in ASCII (ranks 9 T J Q K A, suits C H S D).

#include <iosfwd>
#include <string>
#include <vector>

namespace vexlar::cli {

// Runs one command line (without the program name). Returns the exit code: 0 on success, 1 when a service
// operation failed, 2 on bad arguments.
// Commands that read JSON (solve, choose) read it from `in`; the first form reads standard input.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace vexlar::cli
