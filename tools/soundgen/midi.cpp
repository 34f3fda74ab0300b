#include "midi.h"

#include <algorithm>

namespace soundgen {

namespace {

void putBig(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// A MIDI variable-length number: seven bits a byte, the high bit set on all but the last.
void putVariable(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = std::uint8_t(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n > 1)
        out.push_back(bytes[--n] | 0x80);
    out.push_back(bytes[0]);
}

} // namespace

MidiTrack::MidiTrack(int channel, int program, int volume, int pan)
    : m_channel(channel) {
    add(0, {std::uint8_t(0xC0 | channel), std::uint8_t(program)});
    controller(7, volume);
    controller(10, pan);
    controller(91, 50); // reverb: a room, not a hall
}

MidiTrack::MidiTrack(std::string_view name)
    : m_channel(-1) {
    meta(0, 0x03, std::vector<std::uint8_t>(name.begin(), name.end()));
}

void MidiTrack::note(int tick, int length, int key, int velocity) {
    add(tick, {std::uint8_t(0x90 | m_channel), std::uint8_t(key), std::uint8_t(velocity)});
    add(tick + length, {std::uint8_t(0x80 | m_channel), std::uint8_t(key), 64});
}

void MidiTrack::meta(int tick, std::uint8_t type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes{0xFF, type, std::uint8_t(data.size())};
    bytes.insert(bytes.end(), data.begin(), data.end());
    add(tick, std::move(bytes));
}

void MidiTrack::tempo(int tick, int beatsPerMinute) {
    const std::uint32_t microsPerBeat = 60'000'000 / std::uint32_t(beatsPerMinute);
    meta(tick, 0x51,
         {std::uint8_t(microsPerBeat >> 16), std::uint8_t(microsPerBeat >> 8), std::uint8_t(microsPerBeat)});
}

std::vector<std::uint8_t> MidiTrack::chunk() const {
    const auto isNoteOff = [](const Event& e) { return (e.bytes[0] & 0xF0) == 0x80; };
    std::vector<Event> events = m_events;
    std::stable_sort(events.begin(), events.end(), [&](const Event& a, const Event& b) {
        if (a.tick != b.tick)
            return a.tick < b.tick;
        return isNoteOff(a) && !isNoteOff(b);
    });
    std::vector<std::uint8_t> body;
    int last = 0;
    for (const Event& e : events) {
        putVariable(body, std::uint32_t(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> out{'M', 'T', 'r', 'k'};
    putBig(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

void MidiTrack::controller(int number, int value) {
    add(0, {std::uint8_t(0xB0 | m_channel), std::uint8_t(number), std::uint8_t(value)});
}

void MidiTrack::add(int tick, std::vector<std::uint8_t> bytes) {
    m_events.push_back({tick, std::move(bytes)});
}

std::vector<std::uint8_t> midiFile(std::initializer_list<const MidiTrack*> tracks, int ticksPerBeat) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}; // format 1
    putBig(out, std::uint32_t(tracks.size()), 2);
    putBig(out, std::uint32_t(ticksPerBeat), 2);
    for (const MidiTrack* track : tracks) {
        const std::vector<std::uint8_t> chunk = track->chunk();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

} // namespace soundgen
