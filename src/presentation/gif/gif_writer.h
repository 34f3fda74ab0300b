#pragma once
// The program's one animated-GIF writer, for the deal recordings and for the pack builder's animations.
// Qt reads GIF but cannot write it: giflib writes the file, libimagequant (the library behind pngquant)
// chooses the palettes.
//
// Terminology:
//  - canvas: the animation's picture area, the size of its first frame. Frames are opaque.
//  - change rectangle: the smallest rectangle that holds every pixel in which a frame differs from the one
//    before it. Only that rectangle is written; the rest of the canvas stays as the earlier frames left it
//    (disposal "leave in place"), so a card moving over the table costs a card's area, not a window's.
//    Inside it, with a palette of its own, the pixels that did not change are transparent: two plates
//    changing at the table's two sides do not cost the cloth between them.
//  - palette: up to 256 colours. Each written rectangle gets its own (a local colour table), or every frame
//    shares one chosen from all of them beforehand (the global colour table): an animation whose frames are
//    all known in advance and share their colours looks as good with one and flickers less.
//
// Frames are written as they come, except the newest one: its display time may still change (a recording's
// last frame stays on screen longer), so it is held back until the next frame or `finish`. The writer
// therefore keeps at most two frames in memory however long the animation.

#include <QImage>
#include <QList>
#include <memory>
#include <optional>

class QIODevice;

namespace vexlar::gif {

struct WriterOptions {
    // 0: every pixel takes its nearest palette colour, so flat areas stay flat (the table's cloth, panels,
    // card faces). Up to 1: libimagequant's error diffusion, for gradients that would otherwise band.
    float dithering = 0.0f;
    // libimagequant's speed, 1 (slowest, best) to 10.
    int speed = 4;
    // The animation starts again after its last frame.
    bool loop = true;
};

class GifWriter {
public:
    // Writes to `out`, which must be open for writing and outlive the writer.
    explicit GifWriter(QIODevice& out, WriterOptions options = {});
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Every frame will take its colours from one palette chosen from `frames` (call before the first frame;
    // the frames added later should be these). Without it each frame gets its own palette.
    void useSharedPalette(const QList<QImage>& frames);

    // Appends a frame shown for `delayMs` (GIF keeps hundredths of a second). The first frame fixes the
    // canvas; a later frame of another size is cut or filled with black to it. False once writing failed.
    bool addFrame(const QImage& frame, int delayMs);
    // Writes the held-back frame, shown for `lastDelayMs` when given, and ends the file. Without frames
    // nothing is written. False when anything could not be written.
    bool finish(std::optional<int> lastDelayMs = std::nullopt);

    int framesAdded() const;
    bool ok() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// A whole animation at once, every frame shown for `delayMs`; empty when there are no frames or the
// encoding failed.
QByteArray encodeAnimation(const QList<QImage>& frames, int delayMs, bool sharedPalette,
                           WriterOptions options = {});

} // namespace vexlar::gif
