#pragma once
// The background melody: a calm waltz in F major for piano, bass and strings, written out as a standard MIDI
// file (see SOUNDS.md).

#include <cstdint>
#include <vector>

namespace soundgen {

struct Melody {
    std::vector<std::uint8_t> midi; // a format 1 standard MIDI file
    double seconds = 0;             // how long it plays
};

Melody waltz();

} // namespace soundgen
