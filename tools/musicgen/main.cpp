// vexlar_musicgen --out DIR [--soundfont FILE]: writes the service's music folder: the pieces as MP3 files
// (rendered with FluidSynth's file renderer through a General MIDI soundfont, then encoded with LAME at
// 44.1 kHz, 128 kbit/s, constant bit rate and no tag frames, so the service can loop their frames into its
// demo stream) and the playlist page _playlist.html, one "Artist~Title.mp3" line each.

#include "pieces.h"

#include <cstdio>
#include <cstdlib>
#include <fluidsynth.h>
#include <fstream>
#include <lame/lame.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kBitRate = 128;

// The piece as 16-bit stereo samples, interleaved, with two seconds after the last note for the reverb.
bool renderPiece(const musicgen::Piece& piece, const std::string& soundFont, std::vector<short>* samples) {
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings(new_fluid_settings(),
                                                                                 &delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kRate);
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.8); // the default 0.2 leaves the pieces faint
    // The renderer writes raw little-endian 16-bit samples, read back below.
    char rawName[] = "/tmp/vexlar_musicgen_XXXXXX";
    const int fd = mkstemp(rawName);
    if (fd < 0)
        return false;
    close(fd);
    fluid_settings_setstr(settings.get(), "audio.file.name", rawName);
    fluid_settings_setstr(settings.get(), "audio.file.type", "raw");
    fluid_settings_setstr(settings.get(), "audio.file.format", "s16");
    fluid_settings_setstr(settings.get(), "audio.file.endian", "little");

    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth(new_fluid_synth(settings.get()),
                                                                        &delete_fluid_synth);
    bool ok = synth && fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) != FLUID_FAILED;
    if (ok) {
        std::unique_ptr<fluid_player_t, decltype(&delete_fluid_player)> player(new_fluid_player(synth.get()),
                                                                               &delete_fluid_player);
        std::unique_ptr<fluid_file_renderer_t, decltype(&delete_fluid_file_renderer)> renderer(
            new_fluid_file_renderer(synth.get()), &delete_fluid_file_renderer);
        ok = player && renderer &&
             fluid_player_add_mem(player.get(), piece.midi.data(), piece.midi.size()) == FLUID_OK &&
             fluid_player_play(player.get()) == FLUID_OK;
        while (ok && fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING)
            ok = fluid_file_renderer_process_block(renderer.get()) == FLUID_OK;
        int period = 64;
        fluid_settings_getint(settings.get(), "audio.period-size", &period);
        for (int tail = 0; ok && tail < 2 * kRate / period; ++tail)
            ok = fluid_file_renderer_process_block(renderer.get()) == FLUID_OK;
    }
    synth.reset();
    std::ifstream in(rawName, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(rawName);
    if (!ok || bytes.size() < 4)
        return false;
    samples->resize(bytes.size() / 2);
    for (std::size_t i = 0; i < samples->size(); ++i)
        (*samples)[i] = short(std::uint16_t(std::uint8_t(bytes[2 * i])) |
                              std::uint16_t(std::uint16_t(std::uint8_t(bytes[2 * i + 1])) << 8));
    return true;
}

bool encode(const std::vector<short>& samples, std::vector<unsigned char>* mp3) {
    lame_global_flags* lame = lame_init();
    if (!lame)
        return false;
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, JOINT_STEREO);
    lame_set_brate(lame, kBitRate);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 0); // every frame is music: the stream can loop them as they are
    bool ok = lame_init_params(lame) >= 0;
    const int frames = int(samples.size() / 2);
    std::vector<unsigned char> buffer(std::size_t(1.25 * frames + 7200));
    int written = 0;
    if (ok) {
        written = lame_encode_buffer_interleaved(lame, const_cast<short*>(samples.data()), frames,
                                                 buffer.data(), int(buffer.size()));
        ok = written >= 0;
    }
    if (ok) {
        const int tail = lame_encode_flush(lame, buffer.data() + written, int(buffer.size()) - written);
        ok = tail >= 0;
        written += ok ? tail : 0;
    }
    lame_close(lame);
    if (ok)
        mp3->assign(buffer.begin(), buffer.begin() + written);
    return ok;
}

bool writeFile(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    std::string out;
    std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--out")
            out = argv[i + 1];
        else if (option == "--soundfont")
            soundFont = argv[i + 1];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: vexlar_musicgen --out DIR [--soundfont FILE]\n");
        return 2;
    }
    std::string playlist;
    for (const musicgen::Piece& piece : musicgen::pieces()) {
        std::vector<short> samples;
        std::vector<unsigned char> mp3;
        if (!renderPiece(piece, soundFont, &samples) || !encode(samples, &mp3) ||
            !writeFile(out + "/" + piece.fileName, mp3.data(), mp3.size())) {
            std::fprintf(stderr, "vexlar_musicgen: cannot make %s\n", piece.fileName.c_str());
            return 1;
        }
        std::printf("%s: %.1f s\n", piece.fileName.c_str(), double(samples.size() / 2) / kRate);
        playlist += piece.fileName + "\r\n";
    }
    if (!writeFile(out + "/_playlist.html", playlist.data(), playlist.size())) {
        std::fprintf(stderr, "vexlar_musicgen: cannot write the playlist\n");
        return 1;
    }
    return 0;
}
