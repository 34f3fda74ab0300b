// Encoding a deal's recording: the first frame covers the whole table (the program's own cloth, with its
// woven grain, and the person's hand), the following ones a card flying over it. The times are the worker
// thread's share of a recorded frame.
#include "presentation/artwork/artwork.h"
#include "presentation/gif/gif_writer.h"

#include <QBuffer>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// The table at `step` of a card's flight from the bottom hand to the middle.
QImage tableFrame(const QImage& cloth, const QImage& card, int step) {
    QImage frame = cloth.convertToFormat(QImage::Format_RGB32);
    QPainter p(&frame);
    for (int k = 0; k < 4; ++k)
        p.drawImage(QPoint(250 + 90 * k, 390), card);
    p.drawImage(QPoint(340, 390 - 12 * step), card);
    return frame;
}

void BM_GifWholeTableFrame(benchmark::State& state) {
    const QImage cloth = vexlar::artwork::picture(u"FonG");
    const QImage frame = tableFrame(cloth, vexlar::artwork::cardBack(1, false), 0);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        vexlar::gif::GifWriter writer(buffer);
        writer.addFrame(frame, 100);
        writer.finish(5000);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_GifWholeTableFrame)->Unit(benchmark::kMillisecond);

void BM_GifFlyingCardFrames(benchmark::State& state) {
    const QImage cloth = vexlar::artwork::picture(u"FonG");
    const QImage card = vexlar::artwork::cardBack(1, false);
    QList<QImage> frames;
    for (int step = 0; step < 16; ++step)
        frames << tableFrame(cloth, card, step);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    vexlar::gif::GifWriter writer(buffer);
    writer.addFrame(frames[0], 100); // the whole table, outside the measure
    writer.addFrame(frames[1], 100);
    int step = 2;
    for (auto _ : state) {
        writer.addFrame(frames[step], 100); // writes the frame before it, the card a step further
        step = step == 15 ? 1 : step + 1;
    }
    writer.finish(5000);
    state.counters["bytes/frame"] = double(bytes.size()) / double(state.iterations() + 2);
}
BENCHMARK(BM_GifFlyingCardFrames)->Unit(benchmark::kMillisecond);

} // namespace
