// vexlar_soundgen --out DIR
//
// Writes the program's own sounds into DIR: one WAVE file per effect of sound_names.h, exactly as long as
// the table says, the background melody MidiSong.mid, and vexlar_sounds.qrc, the list rcc compiles into the
// sound library (every sound under its bare name in /vexlar/sounds).
#include "effects.h"
#include "files.h"
#include "melody.h"
#include "presentation/sound/sound_names.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
        std::fprintf(stderr, "usage: vexlar_soundgen --out DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[2];
    std::error_code error;
    std::filesystem::create_directories(out, error);

    std::string qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/vexlar/sounds\">\n";
    for (const auto& effect : vexlar::sound::kEffects) {
        const std::string name(effect.name);
        const auto samples = soundgen::renderEffect(effect.name);
        if (samples.empty()) {
            std::fprintf(stderr, "vexlar_soundgen: no recipe for %s\n", name.c_str());
            return 1;
        }
        if (!soundgen::writeFile(out / (name + ".wav"),
                                 soundgen::waveFile(samples, vexlar::sound::kEffectSampleRate))) {
            std::fprintf(stderr, "vexlar_soundgen: cannot write %s\n", (out / (name + ".wav")).c_str());
            return 1;
        }
        qrc += "  <file alias=\"" + name + "\">" + name + ".wav</file>\n";
    }

    const soundgen::Melody melody = soundgen::waltz();
    const std::string melodyName(vexlar::sound::kMelodyName);
    if (!soundgen::writeFile(out / (melodyName + ".mid"), melody.midi)) {
        std::fprintf(stderr, "vexlar_soundgen: cannot write the melody\n");
        return 1;
    }
    qrc += "  <file alias=\"" + melodyName + "\">" + melodyName + ".mid</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    if (!soundgen::writeFile(out / "vexlar_sounds.qrc", qrc)) {
        std::fprintf(stderr, "vexlar_soundgen: cannot write the resource list\n");
        return 1;
    }
    std::printf("vexlar_soundgen: %zu effects and a melody of %.1f s in %s\n", vexlar::sound::kEffects.size(),
                melody.seconds, out.c_str());
    return 0;
}
