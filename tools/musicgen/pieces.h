#pragma once
// The service's music: five short pieces of our own in different moods, each written out as a standard MIDI
// file. The file name of each is its playlist line, "Artist~Title.mp3" with "_" for blanks.

#include <cstdint>
#include <string>
#include <vector>

namespace musicgen {

struct Piece {
    std::string fileName;           // "Artist~Title.mp3"
    std::vector<std::uint8_t> midi; // a format 1 standard MIDI file
    double seconds = 0;             // how long the notes last
};

std::vector<Piece> pieces();

} // namespace musicgen
