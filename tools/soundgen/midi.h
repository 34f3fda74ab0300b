#pragma once
// Writing standard MIDI files: tracks of timed events, and the format 1 file that holds them. The waltz and
// the service's music pieces (tools/musicgen) are written with it.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace soundgen {

class MidiTrack {
public:
    // A track playing one instrument (a General MIDI program) on one channel, its volume and pan 0..127.
    MidiTrack(int channel, int program, int volume, int pan);
    // The conductor track: only its name and the meta events (tempo, time and key signatures) added to it.
    explicit MidiTrack(std::string_view name);

    void note(int tick, int length, int key, int velocity);
    void meta(int tick, std::uint8_t type, const std::vector<std::uint8_t>& data);
    // A tempo change in crotchets a minute.
    void tempo(int tick, int beatsPerMinute);

    // The MTrk chunk: events in time order (a note's end before another's start at the same tick) with
    // delta times, then the end-of-track event.
    std::vector<std::uint8_t> chunk() const;

private:
    struct Event {
        int tick;
        std::vector<std::uint8_t> bytes;
    };
    void controller(int number, int value);
    void add(int tick, std::vector<std::uint8_t> bytes);

    int m_channel;
    std::vector<Event> m_events;
};

// A format 1 standard MIDI file of the tracks, in this order.
std::vector<std::uint8_t> midiFile(std::initializer_list<const MidiTrack*> tracks, int ticksPerBeat);

} // namespace soundgen
