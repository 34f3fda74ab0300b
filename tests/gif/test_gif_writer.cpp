// The GIF writer: what it writes, Qt's reader reads back as the frames it was given, within the palette's
// error, with their display times; only a frame's changed area is written; flat areas stay flat; a device
// that refuses the bytes is reported.
#include "gif_reading.h"
#include "presentation/gif/gif_writer.h"
#include "test_registry.h"

#include <QTest>
#include <set>

using namespace vexlar;
using namespace vexlar::test;

namespace {

// Noise that fills the 4096-code table many times over, so the compression must clear and restart it.
QImage noise(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            state = state * 1103515245u + 12345u;
            const int v = int((state >> 16) % 8) * 36;
            picture.setPixel(x, y, qRgb(v, 255 - v, (v * 3) % 256));
        }
    return picture;
}

QImage gradient(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 4 % 256, y * 6 % 256, 255 - x * 2 % 256));
    return picture;
}

QByteArray encode(const QList<QImage>& frames, const QList<int>& delays, std::optional<int> lastDelay,
                  gif::WriterOptions options = {}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    gif::GifWriter writer(buffer, options);
    for (int i = 0; i < frames.size(); ++i)
        if (!writer.addFrame(frames[i], delays[i]))
            return {};
    if (!writer.finish(lastDelay))
        return {};
    return bytes;
}

// A device that takes no bytes (a full disk).
class RefusingDevice : public QIODevice {
public:
    RefusingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

class TestGifWriter : public QObject {
    Q_OBJECT

private slots:
    void framesSurviveEncoding_data() {
        QTest::addColumn<QImage>("frame");
        QTest::addColumn<bool>("shared");
        QImage flat(30, 30, QImage::Format_RGB32);
        flat.fill(QColor(120, 40, 200));
        const std::array<std::pair<const char*, QImage>, 3> pictures{
            {{"gradient", gradient(QSize(64, 40))}, {"noise", noise(QSize(256, 192))}, {"one colour", flat}}};
        for (const auto& [name, picture] : pictures)
            for (const bool shared : {false, true})
                QTest::addRow("%s, %s palette", name, shared ? "shared" : "own") << picture << shared;
    }
    // Two frames, the second the first mirrored: both read back as they were, at their size, and no more.
    void framesSurviveEncoding() {
        QFETCH(QImage, frame);
        QFETCH(bool, shared);
        const QList<QImage> frames{frame, frame.mirrored(true, false)};
        const DecodedGif gif = decodeGif(gif::encodeAnimation(frames, 50, shared));
        QCOMPARE(gif.frames.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(gif.frames[i].size(), frame.size());
            QVERIFY2(meanDifference(gif.frames[i], frames[i]) < 8.0, qPrintable(QString::number(i)));
        }
    }

    void displayTimes_data() {
        QTest::addColumn<QList<int>>("delays");
        QTest::addColumn<int>("lastDelay"); // -1: as added
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("as given") << QList<int>{70, 70, 70} << -1 << QList<int>{70, 70, 70};
        QTest::newRow("the last one held longer")
            << QList<int>{1000, 1000, 1000} << 5000 << QList<int>{1000, 1000, 5000};
        QTest::newRow("a single frame") << QList<int>{250} << 5000 << QList<int>{5000};
        QTest::newRow("hundredths") << QList<int>{20, 30, 40} << -1 << QList<int>{20, 30, 40};
    }
    // The display time of each frame; the last one may change until the file ends.
    void displayTimes() {
        QFETCH(QList<int>, delays);
        QFETCH(int, lastDelay);
        QFETCH(QList<int>, expected);
        QList<QImage> frames;
        for (int i = 0; i < delays.size(); ++i)
            frames << tablePicture(QSize(120, 80), QPoint(10 + 20 * i, 20));
        const DecodedGif gif =
            decodeGif(encode(frames, delays, lastDelay < 0 ? std::nullopt : std::optional<int>(lastDelay)));
        QCOMPARE(gif.delaysMs, expected);
    }

    // A card moves over the table: the second frame writes only the area that changed, and a viewer still
    // shows the whole second picture, the card gone from its old place and standing at its new one.
    void onlyTheChangedAreaIsWritten() {
        const QSize size(400, 260);
        const QImage before = tablePicture(size, QPoint(40, 100));
        const QImage after = tablePicture(size, QPoint(300, 180));
        const QByteArray one = encode({before}, {100}, std::nullopt);
        const QByteArray two = encode({before, after}, {100, 100}, std::nullopt);
        const QByteArray three = encode({before, after, after}, {100, 100, 100}, std::nullopt);
        const DecodedGif gif = decodeGif(three);
        QCOMPARE(gif.frames.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(meanDifference(gif.frames[i], i == 0 ? before : after) < 2.0,
                     qPrintable(QString::number(i)));
        const QRect oldPlace(40, 100, 34, 48), newPlace(300, 180, 34, 48);
        QVERIFY(meanDifference(gif.frames[1].copy(oldPlace), after.copy(oldPlace)) < 2.0);
        QVERIFY(meanDifference(gif.frames[1].copy(newPlace), after.copy(newPlace)) < 2.0);
        // The second frame costs far less than the first, which covers the whole canvas; an unchanged frame
        // costs next to nothing.
        QVERIFY2(two.size() - one.size() < one.size() / 2,
                 qPrintable(QString("%1 then %2 bytes").arg(one.size()).arg(two.size())));
        QVERIFY2(three.size() - two.size() < 64, qPrintable(QString::number(three.size() - two.size())));
    }

    // A flat area (the table's cloth, a panel) must come back as one colour, without the speckles of error
    // diffusion, even when the rest of the frame has far more colours than the palette.
    void flatAreasStayFlat() {
        // The cloth is a small part of a picture whose other colours are far more than a palette holds.
        QImage picture(760, 500, QImage::Format_RGB32);
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 760; ++x)
                picture.setPixel(x, y, qRgb(x * 255 / 760, y * 255 / 500, (x + y) * 255 / 1260));
        const QRect cloth(100, 120, 160, 120);
        for (int y = cloth.top(); y <= cloth.bottom(); ++y)
            for (int x = cloth.left(); x <= cloth.right(); ++x)
                picture.setPixel(x, y, qRgb(31, 122, 60));
        const DecodedGif gif = decodeGif(gif::encodeAnimation({picture}, 100, false));
        QCOMPARE(gif.frames.size(), 1);
        std::set<QRgb> colours;
        for (int y = cloth.top(); y <= cloth.bottom(); ++y)
            for (int x = cloth.left(); x <= cloth.right(); ++x)
                colours.insert(gif.frames[0].pixel(x, y));
        QCOMPARE(colours.size(), std::size_t(1));
        const QRgb c = *colours.begin();
        QVERIFY(std::abs(qRed(c) - 31) + std::abs(qGreen(c) - 122) + std::abs(qBlue(c) - 60) <= 6);
    }

    // A frame of another size than the first is cut or filled to the canvas.
    void framesKeepTheCanvas() {
        const QImage first = tablePicture(QSize(200, 120), QPoint(20, 20));
        const QImage larger = tablePicture(QSize(260, 150), QPoint(100, 60));
        const DecodedGif gif = decodeGif(encode({first, larger}, {100, 100}, std::nullopt));
        QCOMPARE(gif.frames.size(), 2);
        QCOMPARE(gif.frames[1].size(), first.size());
        QVERIFY(meanDifference(gif.frames[1], larger.copy(0, 0, 200, 120)) < 2.0);
    }

    void aDeviceThatTakesNothingIsReported() {
        RefusingDevice device;
        gif::GifWriter writer(device);
        writer.addFrame(tablePicture(QSize(100, 60), QPoint(5, 5)), 100);
        writer.addFrame(tablePicture(QSize(100, 60), QPoint(50, 5)), 100);
        QVERIFY(!writer.finish(5000));
        QVERIFY(!writer.ok());
        QVERIFY(!writer.addFrame(tablePicture(QSize(100, 60), QPoint(5, 5)), 100));
    }

    void nothingIsWrittenWithoutFrames() {
        QVERIFY(gif::encodeAnimation({}, 100, false).isEmpty());
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        gif::GifWriter writer(buffer);
        QVERIFY(writer.finish(5000));
        QVERIFY(bytes.isEmpty());
    }
};

VEXLAR_REGISTER_TEST(TestGifWriter)
#include "test_gif_writer.moc"
