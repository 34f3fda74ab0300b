#pragma once
// The recipes of the fifteen sound effects (see SOUNDS.md for what each one sounds like and why).

#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

// The 16-bit samples of the effect `name`, exactly as long as sound_names.h says; empty for an unknown name.
std::vector<std::int16_t> renderEffect(std::string_view name);

} // namespace soundgen
