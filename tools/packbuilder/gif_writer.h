#pragma once
// A small animated GIF encoder: Qt reads GIF but cannot write it. All frames share one 256-colour palette
// chosen by median cut over the whole animation, pixels are mapped to it with a light ordered dither (so
// gradients do not band), and each frame is LZW-compressed as GIF89a requires. The animation loops forever.

#include <QByteArray>
#include <QImage>
#include <vector>

namespace packbuilder {

class GifWriter {
public:
    // Frames are added at `size`; each shows for `delayCs` hundredths of a second.
    void addFrame(const QImage& frame, int delayCs);
    // The whole file; empty when there are no frames.
    QByteArray encode() const;

private:
    struct Frame {
        QImage image;
        int delay;
    };
    std::vector<Frame> m_frames;
};

// The LZW code stream of `indices` (8-bit palette indices) as GIF packs it: minimum code size 8, clear code
// first, end code last, variable code width up to 12 bits, a clear whenever the table fills. Exposed for the
// test, which decodes it again.
QByteArray gifLzw(const std::vector<unsigned char>& indices);

} // namespace packbuilder
