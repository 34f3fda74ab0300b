#pragma once
// vexlar4-cli service: one request to the game service, its parsed result as JSON.

#include "args.h"

#include <iosfwd>

namespace vexlar::cli {

// service OPERATION [--service URL] [its options]: runs OPERATION (register, read-account, transfer,
// read-world-table, ...) against the service at URL (by default the game's own, or VEXLAR4_SERVICE) and
// prints {"operation":..., "ok":..., ...the result}. Returns 0 when the operation succeeded, 1 when it
// failed (refused, no connection), and throws UsageError on bad arguments.
int serviceCommand(Args& args, std::ostream& out);

} // namespace vexlar::cli
