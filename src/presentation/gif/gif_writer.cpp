#include "gif_writer.h"

#include <QBuffer>
#include <QIODevice>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

extern "C" {
#include <gif_lib.h>
#include <libimagequant.h>
}

namespace vexlar::gif {

namespace {

// GIF keeps display times in hundredths of a second, in 16 bits.
int centiseconds(int ms) {
    return std::clamp((ms + 5) / 10, 0, 0xFFFF);
}

// The frame as the canvas shows it: 32-bit opaque pixels, cut or filled with black to the canvas's size.
QImage onCanvas(const QImage& frame, QSize canvas) {
    QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
    if (rgb.size() == canvas)
        return rgb;
    QImage fitted(canvas, QImage::Format_RGB32);
    fitted.fill(Qt::black);
    QPainter p(&fitted);
    p.drawImage(0, 0, rgb);
    return fitted;
}

// The smallest rectangle holding every pixel in which `now` differs from `before` (both RGB32, one size);
// empty when they are equal.
QRect changeRect(const QImage& before, const QImage& now) {
    const int w = now.width(), h = now.height();
    const auto row = [](const QImage& image, int y) {
        return reinterpret_cast<const quint32*>(image.constScanLine(y));
    };
    int top = 0;
    while (top < h && std::memcmp(row(before, top), row(now, top), std::size_t(w) * 4) == 0)
        ++top;
    if (top == h)
        return {};
    int bottom = h - 1;
    while (std::memcmp(row(before, bottom), row(now, bottom), std::size_t(w) * 4) == 0)
        --bottom;
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const quint32* a = row(before, y);
        const quint32* b = row(now, y);
        int x = 0;
        while (x < left && a[x] == b[x])
            ++x;
        left = std::min(left, x);
        x = w - 1;
        while (x > right && a[x] == b[x])
            --x;
        right = std::max(right, x);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The R, G, B, A bytes libimagequant reads, of `area` of an RGB32 frame. Written out here rather than left
// to QImage::convertToFormat, which hands large pictures to Qt's thread pool: the recorder's worker thread
// keeps its work to itself.
QImage rgbaOf(const QImage& frame, QRect area) {
    QImage rgba(area.size(), QImage::Format_RGBA8888);
    for (int y = 0; y < area.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(frame.constScanLine(area.y() + y)) + area.x();
        uchar* out = rgba.scanLine(y);
        for (int x = 0; x < area.width(); ++x, out += 4) {
            out[0] = uchar(qRed(in[x]));
            out[1] = uchar(qGreen(in[x]));
            out[2] = uchar(qBlue(in[x]));
            out[3] = 255;
        }
    }
    return rgba;
}

// libimagequant reads rows of R, G, B, A bytes.
struct LiqImage {
    QImage rgba;
    std::vector<void*> rows;
    liq_image* image = nullptr;

    LiqImage(liq_attr* attr, const QImage& picture)
        : rgba(picture.format() == QImage::Format_RGBA8888 ? picture
                                                           : picture.convertToFormat(QImage::Format_RGBA8888))
        , rows(std::size_t(rgba.height())) {
        for (int y = 0; y < rgba.height(); ++y)
            rows[std::size_t(y)] = const_cast<uchar*>(rgba.constScanLine(y)); // read only
        image = liq_image_create_rgba_rows(attr, rows.data(), rgba.width(), rgba.height(), 0);
    }
    ~LiqImage() {
        if (image)
            liq_image_destroy(image);
    }
    LiqImage(const LiqImage&) = delete;
    LiqImage& operator=(const LiqImage&) = delete;
};

using ColourTable = std::vector<GifColorType>;

ColourTable tableOf(const liq_palette* palette) {
    ColourTable table(palette->count);
    for (unsigned i = 0; i < palette->count; ++i)
        table[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
    return table;
}

bool sameTable(const ColourTable& a, const ColourTable& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](GifColorType x, GifColorType y) {
               return x.Red == y.Red && x.Green == y.Green && x.Blue == y.Blue;
           });
}

// GIF colour tables hold a power of two of entries, at least two.
struct ColourMap {
    ColorMapObject* map = nullptr;
    explicit ColourMap(const ColourTable& table) {
        int size = 2;
        while (size < int(table.size()))
            size *= 2;
        std::vector<GifColorType> colours(std::size_t(size), GifColorType{0, 0, 0});
        std::copy(table.begin(), table.end(), colours.begin());
        map = GifMakeMapObject(size, colours.data());
    }
    ~ColourMap() {
        if (map)
            GifFreeMapObject(map);
    }
    ColourMap(const ColourMap&) = delete;
    ColourMap& operator=(const ColourMap&) = delete;
};

} // namespace

struct GifWriter::Private {
    QIODevice& out;
    WriterOptions options;
    liq_attr* attr = nullptr;
    liq_result* shared = nullptr; // the shared palette's quantization, when there is one
    ColourTable global;           // the colour table written with the canvas (shared palette only)
    GifFileType* file = nullptr;
    bool failed = false;
    int added = 0;
    QSize canvas;
    QImage previous; // the canvas as the frames written so far leave it
    struct Pending {
        QImage frame;
        int delayMs = 0;
    };
    std::optional<Pending> pending;

    Private(QIODevice& device, WriterOptions o)
        : out(device)
        , options(o)
        , attr(liq_attr_create()) {
        if (!attr) {
            failed = true;
            return;
        }
        liq_set_max_colors(attr, 256);
        liq_set_speed(attr, std::clamp(options.speed, 1, 10));
    }
    ~Private() {
        if (file)
            EGifCloseFile(file, nullptr);
        if (shared)
            liq_result_destroy(shared);
        if (attr)
            liq_attr_destroy(attr);
    }

    static int writeOut(GifFileType* gif, const GifByteType* bytes, int length) {
        auto* self = static_cast<Private*>(gif->UserData);
        return self->out.write(reinterpret_cast<const char*>(bytes), length) == length ? length : 0;
    }

    // The header, the canvas with the shared colour table, and the loop; before the first frame.
    bool open() {
        int error = 0;
        file = EGifOpen(this, &Private::writeOut, &error);
        if (!file)
            return false;
        EGifSetGifVersion(file, true);
        std::optional<ColourMap> map;
        if (!global.empty())
            map.emplace(global);
        if (EGifPutScreenDesc(file, canvas.width(), canvas.height(), 8, 0, map ? map->map : nullptr) ==
            GIF_ERROR)
            return false;
        if (!options.loop)
            return true;
        // The Netscape application extension: repeat forever.
        static constexpr char kApplication[] = "NETSCAPE2.0";
        static constexpr std::array<GifByteType, 3> kRepeat{1, 0, 0};
        return EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) != GIF_ERROR &&
               EGifPutExtensionBlock(file, 11, kApplication) != GIF_ERROR &&
               EGifPutExtensionBlock(file, int(kRepeat.size()), kRepeat.data()) != GIF_ERROR &&
               EGifPutExtensionTrailer(file) != GIF_ERROR;
    }

    // One frame onto the file: its change rectangle, the rectangle's palette indices and colour table.
    // With its own palette, the pixels of the rectangle that did not change are written transparent: the
    // earlier frames show through them, and their long runs of one index cost next to nothing.
    bool write(const QImage& frame, int delayMs) {
        QRect area = previous.isNull() ? QRect(QPoint(0, 0), canvas) : changeRect(previous, frame);
        if (area.isEmpty())
            area = QRect(0, 0, 1, 1); // an unchanged frame still takes its time on screen
        QImage rgba = rgbaOf(frame, area);
        std::vector<bool> unchanged;
        if (!shared && !previous.isNull()) {
            unchanged.resize(std::size_t(area.width()) * std::size_t(area.height()));
            bool any = false;
            for (int y = 0; y < area.height(); ++y) {
                const auto* before =
                    reinterpret_cast<const QRgb*>(previous.constScanLine(area.y() + y)) + area.x();
                const auto* now = reinterpret_cast<const QRgb*>(frame.constScanLine(area.y() + y)) + area.x();
                uchar* pixels = rgba.scanLine(y);
                for (int x = 0; x < area.width(); ++x)
                    if (before[x] == now[x]) {
                        std::fill_n(pixels + 4 * x, 4, uchar(0));
                        unchanged[std::size_t(y) * std::size_t(area.width()) + std::size_t(x)] = any = true;
                    }
            }
            if (!any)
                unchanged.clear();
        }
        LiqImage image(attr, rgba);
        if (!image.image)
            return false;
        liq_result* own = nullptr;
        if (!shared && liq_image_quantize(image.image, attr, &own) != LIQ_OK)
            return false;
        liq_result* result = shared ? shared : own;
        liq_set_dithering_level(result, options.dithering);
        std::vector<GifPixelType> indices(std::size_t(area.width()) * std::size_t(area.height()));
        const bool remapped =
            liq_write_remapped_image(result, image.image, indices.data(), indices.size()) == LIQ_OK;
        // The palette is final only after remapping (libimagequant refines it there).
        const liq_palette* palette = liq_get_palette(result);
        const ColourTable table = tableOf(palette);
        int transparent = NO_TRANSPARENT_COLOR;
        for (unsigned i = 0; i < palette->count && !unchanged.empty(); ++i)
            if (palette->entries[i].a == 0)
                transparent = int(i);
        if (own)
            liq_result_destroy(own);
        if (!remapped || (!unchanged.empty() && transparent == NO_TRANSPARENT_COLOR))
            return false;
        for (std::size_t i = 0; i < unchanged.size(); ++i)
            if (unchanged[i])
                indices[i] = GifPixelType(transparent);
        if (shared && global.empty())
            global = table;
        if (!file && !open())
            return false;

        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = centiseconds(delayMs);
        control.TransparentColor = transparent;
        std::array<GifByteType, 4> extension{};
        const auto length = EGifGCBToExtension(&control, extension.data());
        if (EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, int(length), extension.data()) == GIF_ERROR)
            return false;
        // A frame whose colours the shared table does not hold exactly brings its own.
        std::optional<ColourMap> local;
        if (global.empty() || !sameTable(table, global))
            local.emplace(table);
        if (EGifPutImageDesc(file, area.x(), area.y(), area.width(), area.height(), false,
                             local ? local->map : nullptr) == GIF_ERROR)
            return false;
        for (int y = 0; y < area.height(); ++y)
            if (EGifPutLine(file, indices.data() + std::size_t(y) * std::size_t(area.width()),
                            area.width()) == GIF_ERROR)
                return false;
        previous = frame;
        return true;
    }

    bool writePending(std::optional<int> delayOverride) {
        if (!pending)
            return true;
        const Pending p = std::move(*pending);
        pending.reset();
        if (!failed && !write(p.frame, delayOverride.value_or(p.delayMs)))
            failed = true;
        return !failed;
    }
};

GifWriter::GifWriter(QIODevice& out, WriterOptions options)
    : d(std::make_unique<Private>(out, options)) {}

GifWriter::~GifWriter() = default;

void GifWriter::useSharedPalette(const QList<QImage>& frames) {
    if (d->failed || d->added > 0 || frames.isEmpty())
        return;
    if (d->canvas.isEmpty())
        d->canvas = frames.first().size();
    liq_histogram* histogram = liq_histogram_create(d->attr);
    if (!histogram) {
        d->failed = true;
        return;
    }
    bool ok = true;
    for (const QImage& frame : frames) {
        const QImage canvas = onCanvas(frame, d->canvas);
        LiqImage image(d->attr, rgbaOf(canvas, canvas.rect()));
        ok = ok && image.image && liq_histogram_add_image(histogram, d->attr, image.image) == LIQ_OK;
    }
    if (ok && liq_histogram_quantize(histogram, d->attr, &d->shared) != LIQ_OK)
        ok = false;
    liq_histogram_destroy(histogram);
    if (!ok)
        d->failed = true;
}

bool GifWriter::addFrame(const QImage& frame, int delayMs) {
    if (d->failed || frame.isNull())
        return false;
    if (d->canvas.isEmpty())
        d->canvas = frame.size();
    if (!d->writePending(std::nullopt))
        return false;
    d->pending = Private::Pending{onCanvas(frame, d->canvas), delayMs};
    ++d->added;
    return true;
}

bool GifWriter::finish(std::optional<int> lastDelayMs) {
    if (!d->writePending(lastDelayMs))
        return false;
    if (!d->file)
        return d->added == 0 && !d->failed;
    int error = 0;
    const bool closed = EGifCloseFile(d->file, &error) != GIF_ERROR;
    d->file = nullptr;
    if (!closed)
        d->failed = true;
    return !d->failed;
}

int GifWriter::framesAdded() const {
    return d->added;
}

bool GifWriter::ok() const {
    return !d->failed;
}

QByteArray encodeAnimation(const QList<QImage>& frames, int delayMs, bool sharedPalette,
                           WriterOptions options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    GifWriter writer(buffer, options);
    if (sharedPalette)
        writer.useSharedPalette(frames);
    for (const QImage& frame : frames)
        writer.addFrame(frame, delayMs);
    if (!writer.finish() || frames.isEmpty())
        return {};
    return bytes;
}

} // namespace vexlar::gif
