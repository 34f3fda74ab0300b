/*
 * Encodes the frames gathered by GifWriter as one looping animated GIF. addFrame stores each frame
 * as RGB32 with its delay; encode samples pixels from every frame, builds one shared 256-colour
 * palette with medianCut, maps each dithered pixel to a palette index through Mapper's cache, and
 * compresses each frame's indices with gifLzw into 255-byte sub-blocks. The screen size is taken
 * from the first frame, and every frame is written at that size with no local colour table.
 */
#include "gif_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace packbuilder {

namespace {

using Palette = std::vector<QRgb>;

// Median cut: the colour cube of the samples is split, box by box, at the median of its longest side until
// there are `count` boxes; each box gives the mean of its colours.
Palette medianCut(std::vector<QRgb> samples, std::size_t count) {
    // A box is the half-open range [begin, end) of samples; splitting reorders samples so that
    // each box's colours stay contiguous.
    struct Box {
        std::size_t begin, end;
    };
    const auto channel = [](QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); };
    // Returns the range of the widest channel and sets widest to it; on a tie the earlier channel
    // wins, red before green before blue.
    const auto extent = [&](const Box& b, int& widest) {
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (std::size_t i = b.begin; i < b.end; ++i)
            for (int ch = 0; ch < 3; ++ch) {
                lo[ch] = std::min(lo[ch], channel(samples[i], ch));
                hi[ch] = std::max(hi[ch], channel(samples[i], ch));
            }
        widest = 0;
        for (int ch = 1; ch < 3; ++ch)
            if (hi[ch] - lo[ch] > hi[widest] - lo[widest])
                widest = ch;
        return hi[widest] - lo[widest];
    };
    std::vector<Box> boxes{{0, samples.size()}};
    while (boxes.size() < count) {
        std::size_t best = boxes.size();
        long bestScore = 0;
        int bestChannel = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int widest = 0;
            const int range = extent(boxes[i], widest);
            // Weighting range by sample count splits crowded wide boxes first: range 100 over 50
            // samples scores 5000 and beats range 200 over 10 samples, which scores 2000.
            const long score = long(range) * long(boxes[i].end - boxes[i].begin);
            if (range > 0 && boxes[i].end - boxes[i].begin > 1 && score > bestScore) {
                best = i;
                bestScore = score;
                bestChannel = widest;
            }
        }
        if (best == boxes.size())
            break; // every box holds one colour
        Box& b = boxes[best];
        // nth_element puts the median at mid with no larger value before it, so the box splits at
        // the median without a full sort.
        const std::size_t mid = b.begin + (b.end - b.begin) / 2;
        std::nth_element(samples.begin() + std::ptrdiff_t(b.begin), samples.begin() + std::ptrdiff_t(mid),
                         samples.begin() + std::ptrdiff_t(b.end),
                         [&](QRgb x, QRgb y) { return channel(x, bestChannel) < channel(y, bestChannel); });
        // The upper half is copied before b.end changes, and b is not touched after push_back,
        // which may reallocate boxes.
        const Box upper{mid, b.end};
        b.end = mid;
        boxes.push_back(upper);
    }
    Palette palette;
    for (const Box& b : boxes) {
        long sum[3] = {0, 0, 0};
        for (std::size_t i = b.begin; i < b.end; ++i)
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] += channel(samples[i], ch);
        // With no samples the only box is empty; dividing by 1 then yields black.
        const long n = long(std::max<std::size_t>(1, b.end - b.begin));
        palette.push_back(qRgb(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)));
    }
    // Padding to exactly 256 entries matches the colour table size declared in the screen
    // descriptor.
    palette.resize(256, qRgb(0, 0, 0));
    return palette;
}

// Nearest palette entry for every colour with 5 bits a channel, filled on demand.
class Mapper {
public:
    explicit Mapper(const Palette& palette)
        : m_palette(palette) {
        m_cache.fill(-1);
    }
    unsigned char index(int r, int g, int b) {
        // The top 5 bits of each channel make a 15-bit key, one of 32768 cache slots.
        const int key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        int& slot = m_cache[std::size_t(key)];
        if (slot < 0) {
            // The lookup uses the centre of the cell, so every colour in it maps alike: r = 200
            // becomes (200 & ~7) | 4 = 204.
            const int cr = (r & ~7) | 4, cg = (g & ~7) | 4, cb = (b & ~7) | 4;
            long best = -1;
            for (std::size_t i = 0; i < m_palette.size(); ++i) {
                const long dr = qRed(m_palette[i]) - cr, dg = qGreen(m_palette[i]) - cg,
                           db = qBlue(m_palette[i]) - cb;
                // Squared distance weighted toward green; on a tie the first entry is kept.
                const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (best < 0 || d < best) {
                    best = d;
                    slot = int(i);
                }
            }
        }
        return static_cast<unsigned char>(slot);
    }

private:
    // Only a reference is held, so the palette must outlive the Mapper.
    const Palette& m_palette;
    std::array<int, 32768> m_cache;
};

// GIF stores 16-bit fields low byte first.
void put16(QByteArray& out, int v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

} // namespace

// Encodes 8-bit indices as GIF LZW: codes start at 9 bits, widen up to 12, and are packed into
// bytes lowest bit first.
QByteArray gifLzw(const std::vector<unsigned char>& indices) {
    constexpr int kMinCodeSize = 8;
    constexpr int kClear = 1 << kMinCodeSize, kEnd = kClear + 1;
    QByteArray out;
    std::uint32_t bits = 0;
    int bitCount = 0;
    int width = kMinCodeSize + 1;
    const auto putCode = [&](int code) {
        bits |= std::uint32_t(code) << bitCount;
        bitCount += width;
        while (bitCount >= 8) {
            out += char(bits & 0xff);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    // table[prefix * 256 + byte] = code + 1, 0 when absent; `used` lists the set slots for a quick reset.
    std::vector<std::uint16_t> table(4096 * 256, 0);
    std::vector<std::size_t> used;
    int next = kEnd + 1;
    putCode(kClear);
    if (indices.empty()) {
        putCode(kEnd);
    } else {
        // prefix is the code of the longest string matched so far; a single index is its own code,
        // 0 to 255.
        int prefix = indices[0];
        for (std::size_t i = 1; i < indices.size(); ++i) {
            const std::size_t key = std::size_t(prefix) * 256 + indices[i];
            if (table[key] != 0) {
                prefix = table[key] - 1;
                continue;
            }
            putCode(prefix);
            if (next < 4096) {
                table[key] = std::uint16_t(next + 1);
                used.push_back(key);
                // The decoder widens its codes once the code it is about to add no longer fits.
                if (next == (1 << width) && width < 12)
                    ++width;
                ++next;
            } else {
                // Once codes reach 4096 the table is full, so a clear code is sent and the table,
                // next code and width all restart.
                putCode(kClear);
                for (const std::size_t k : used)
                    table[k] = 0;
                used.clear();
                next = kEnd + 1;
                width = kMinCodeSize + 1;
            }
            // The index that broke the match starts the next string.
            prefix = indices[i];
        }
        putCode(prefix);
        putCode(kEnd);
    }
    // Flushes the last partial byte.
    if (bitCount > 0)
        out += char(bits & 0xff);
    return out;
}

void GifWriter::addFrame(const QImage& frame, int delayCs) {
    // RGB32 lets encode read scan lines directly as QRgb.
    m_frames.push_back({frame.convertToFormat(QImage::Format_RGB32), delayCs});
}

QByteArray GifWriter::encode() const {
    if (m_frames.empty())
        return {};
    const int w = m_frames.front().image.width(), h = m_frames.front().image.height();

    std::vector<QRgb> samples;
    const std::size_t pixels = std::size_t(w) * std::size_t(h) * m_frames.size();
    // About 200000 samples in all: ten 200 x 300 frames give 600000 pixels, so step 3 keeps every
    // third.
    const std::size_t step = std::max<std::size_t>(1, pixels / 200000);
    std::size_t n = 0;
    for (const Frame& f : m_frames)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (n++ % step == 0)
                    samples.push_back(f.image.pixel(x, y) & 0xffffff);
    const Palette palette = medianCut(std::move(samples), 256);
    Mapper mapper(palette);

    QByteArray out("GIF89a");
    put16(out, w);
    put16(out, h);
    out += char(0xf7); // global colour table of 256 entries, 8 bits a channel
    out += char(0);    // background colour
    out += char(0);    // no aspect ratio
    for (const QRgb c : palette) {
        out += char(qRed(c));
        out += char(qGreen(c));
        out += char(qBlue(c));
    }
    out += QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop forever

    // Each ordered-dither offset is added to all three channels; at most half the width of a
    // Mapper cell, it makes neighbouring pixels of one colour fall into different cells.
    static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (const Frame& f : m_frames) {
        out += QByteArray("\x21\xf9\x04\x04", 4); // graphic control: leave the frame in place
        put16(out, f.delay);
        // Transparent index, unused because the transparency flag is clear, then the block
        // terminator.
        out += char(0);
        out += char(0);
        out += char(0x2c); // image descriptor covering the whole screen, no local table
        put16(out, 0);
        put16(out, 0);
        put16(out, w);
        put16(out, h);
        // No local colour table, not interlaced.
        out += char(0);
        std::vector<unsigned char> indices;
        indices.reserve(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(f.image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const int d = kBayer[y & 3][x & 3] / 2 - 4; // -4 .. +3
                const QRgb c = line[x];
                indices.push_back(mapper.index(std::clamp(qRed(c) + d, 0, 255),
                                               std::clamp(qGreen(c) + d, 0, 255),
                                               std::clamp(qBlue(c) + d, 0, 255)));
            }
        }
        // Minimum LZW code size, matching kMinCodeSize in gifLzw.
        out += char(8);
        const QByteArray lzw = gifLzw(indices);
        // Image data goes in sub-blocks of at most 255 bytes, each preceded by its length.
        for (qsizetype at = 0; at < lzw.size(); at += 255) {
            const qsizetype len = std::min<qsizetype>(255, lzw.size() - at);
            out += char(len);
            out += lzw.mid(at, len);
        }
        // A zero-length sub-block ends this frame's data.
        out += char(0);
    }
    // GIF trailer.
    out += char(0x3b);
    return out;
}

} // namespace packbuilder
