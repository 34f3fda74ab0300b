// The pack builder against the program's own loaders: small packs (a few decks, two back sets, one
// background pattern, the window graphics) are made with the builder's code, compiled with rcc, and read back
// through LoadFaceDeck, LoadBacks, LoadBackground and the single-picture loaders. A face that comes back
// unmasked must be exactly the face the builder drew, so names, sizes and the masked ellipse all agree.

#include "back_sets.h"
#include "backgrounds.h"
#include "calendar_pictures.h"
#include "catalogue/calendar_names.h"
#include "decks.h"
#include "extras/calendar/holidays.h"
#include "extras/radio/radio_files.h"
#include "gif/gif_reading.h"
#include "i18n/languages.h"
#include "image_tools.h"
#include "pack_writer.h"
#include "presentation/geometry.h"
#include "presentation/packs/pack_images.h"
#include "presentation/packs/packs.h"
#include "radio_pack.h"
#include "settings/text_file.h"
#include "window_graphics.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <tuple>
#include <vector>

using namespace packbuilder;
namespace packs = vexlar::packs;
namespace layout = vexlar::layout;

namespace {

// Straight ARGB, with the colour of fully transparent pixels cleared, for comparing pictures.
QImage canonical(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_ARGB32);
}

QByteArray shippedStationList() {
    QFile file(QStringLiteral(VEXLAR_RADIO_LIST));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PackBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void facesLoadAsDrawn_data();
    void facesLoadAsDrawn();
    void sharedCodesAreWrittenOnce();
    void backsLoadAsDrawn_data();
    void backsLoadAsDrawn();
    void backgroundsLoad_data();
    void backgroundsLoad();
    void windowGraphicsLoad();
    void clubPicturesLoad_data();
    void clubPicturesLoad();
    void newsPicturesLoad_data();
    void newsPicturesLoad();
    void clockPicturesLoad();
    void tourPicturesLoad();
    void calendarPicturesLoad();
    void radioPicturesLoad();
    void courtsAreToldApartInAHand_data();
    void courtsAreToldApartInAHand();

private:
    // Makes the pack with `fill`, compiles it into the temporary folder; false on failure.
    template <typename Fill> bool makePack(const QString& fileName, Fill fill);

    QTemporaryDir m_dir;
    std::unique_ptr<SourceDecks> m_sources;
    std::unique_ptr<packs::PackLocator> m_locator;
    std::vector<QString> m_cardsANames;
};

template <typename Fill> bool PackBuilderTest::makePack(const QString& fileName, Fill fill) {
    const QDir scratch(m_dir.filePath(QStringLiteral("scratch-") + fileName));
    PackWriter writer(scratch, fileName);
    if (!scratch.exists() || !fill(writer) || !writer.finish())
        return false;
    if (fileName == QLatin1String("QivCards06A.dll"))
        for (const PackWriter::Entry& e : writer.entries())
            m_cardsANames.push_back(e.name);
    QProcess rcc;
    rcc.start(QStringLiteral(VEXLAR_RCC), {QStringLiteral("--binary"), QStringLiteral("--output"),
                                           m_dir.filePath(fileName), writer.qrcPath()});
    return rcc.waitForFinished(60000) && rcc.exitCode() == 0;
}

void PackBuilderTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).mkpath(QStringLiteral("."));
    for (const char* name : {"scratch-QivCards06A.dll", "scratch-QivCards06B.dll", "scratch-QivBackG03.dll",
                             "scratch-QivCGraph1.dll", "scratch-QivCalendar01.dll", "scratch-QivRadio02.dll"})
        QVERIFY(QDir(m_dir.path()).mkpath(QLatin1String(name)));
    m_sources = std::make_unique<SourceDecks>(QDir(QStringLiteral(VEXLAR_CARD_DECKS_DIR)));
    // Deck 3 is a KDE deck as it is, deck 6 a composed one that borrows deck 2's number cards, deck 30 a
    // recoloured narrow deck; deck 33 a narrow composed deck in pack B.
    QVERIFY(makePack(QStringLiteral("QivCards06A.dll"), [&](PackWriter& w) {
        return writeDecks(w, {3, 6, 30}, *m_sources);
    }));
    QVERIFY(makePack(QStringLiteral("QivCards06B.dll"), [&](PackWriter& w) {
        return writeDecks(w, {33}, *m_sources) && writeBackSets(w, {0, 9}, *m_sources, nullptr);
    }));
    QVERIFY(makePack(QStringLiteral("QivBackG03.dll"),
                     [&](PackWriter& w) { return writeBackgrounds(w, {2}, nullptr); }));
    QVERIFY(makePack(QStringLiteral("QivCGraph1.dll"),
                     [&](PackWriter& w) { return writeWindowGraphics(w, nullptr); }));
    QVERIFY(makePack(QStringLiteral("QivCalendar01.dll"),
                     [&](PackWriter& w) { return writeCalendar(w, nullptr); }));
    QVERIFY(makePack(QStringLiteral("QivRadio02.dll"),
                     [&](PackWriter& w) { return writeRadioPack(w, shippedStationList(), nullptr); }));
    m_locator = std::make_unique<packs::PackLocator>(QStringList{m_dir.path()});
}

void PackBuilderTest::facesLoadAsDrawn_data() {
    QTest::addColumn<int>("deck");
    QTest::addColumn<int>("windowSize");
    QTest::addColumn<QSize>("faceSize");
    QTest::newRow("whole KDE deck, small") << 3 << 1 << QSize(69, 94);
    QTest::newRow("whole KDE deck, large") << 3 << 5 << QSize(146, 198);
    QTest::newRow("borrowed number cards, large") << 6 << 5 << QSize(146, 198);
    QTest::newRow("narrow recoloured deck, small") << 30 << 1 << QSize(69, 94);
    QTest::newRow("narrow recoloured deck, large") << 30 << 5 << QSize(126, 198);
    QTest::newRow("narrow deck of pack B with the program's backs") << 33 << 4 << QSize(126, 198);
}

void PackBuilderTest::facesLoadAsDrawn() {
    QFETCH(int, deck);
    QFETCH(int, windowSize);
    QFETCH(QSize, faceSize);
    const packs::DeckLoad load =
        packs::LoadFaceDeck(*m_locator, deck, 0, layout::scaleForWindowSize(windowSize), windowSize);
    QVERIFY2(load.ok, qPrintable(load.missingPacks.join(QLatin1Char(' '))));
    QCOMPARE(load.faceDeck, deck);
    const bool large = windowSize != 1;
    for (int face = 1; face <= packs::kFacesPerDeck; ++face) {
        const QImage& loaded = load.deck.faces[std::size_t(face)];
        QCOMPARE(loaded.size(), faceSize);
        const QImage drawn = deckFace(deck, face, large, *m_sources);
        if (large)
            QVERIFY2(canonical(loaded) == canonical(drawn), qPrintable(packs::faceName(deck, face, large)));
        else // the small face is an opaque bitmap
            QVERIFY2(loaded.convertToFormat(QImage::Format_RGB32) ==
                         drawn.convertToFormat(QImage::Format_RGB32),
                     qPrintable(packs::faceName(deck, face, large)));
    }
    for (int suit = 1; suit <= 4; ++suit) {
        const QImage small = load.deck.smallSigns[std::size_t(suit - 1)];
        QCOMPARE(small.size(), QSize(20, 20));
        QCOMPARE(small.pixel(0, 0) & 0xffffff, 0xc0c0c0u); // the colour key round the sign
        QVERIFY(!load.deck.largeSigns[std::size_t(suit - 1)].isNull());
    }
    QCOMPARE(int(load.backs.backs.size()), 7);
    for (const QImage& back : load.backs.backs)
        QCOMPARE(back.size(), large ? faceSize : QSize(69, 94));
}

void PackBuilderTest::sharedCodesAreWrittenOnce() {
    // Deck 6 (Corona) draws its number cards and suit signs from deck 2 (Modern), its aces itself.
    const auto has = [&](const char* name) {
        return std::count(m_cardsANames.begin(), m_cardsANames.end(), QLatin1String(name));
    };
    QCOMPARE(has("Ch09Mod"), 1);
    QCOMPARE(has("Pi10ModB"), 1);
    QCOMPARE(has("CherMod"), 1);
    QCOMPARE(has("Ch5ACorB"), 1);
    QCOMPARE(has("Ch09Cor"), 0);
    QCOMPARE(has("Bu3QAnc"), 1);
    // Three decks: 24 faces of deck 3 and of deck 30, 24 of deck 6 under two codes, four signs each, each
    // picture small and large.
    QCOMPARE(int(m_cardsANames.size()), 2 * (3 * 24 + 3 * 4));
}

void PackBuilderTest::backsLoadAsDrawn_data() {
    QTest::addColumn<int>("backSet");
    QTest::addColumn<bool>("wideDeck");
    QTest::addColumn<bool>("large");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::newRow("ten backs, small") << 9 << true << false << QSize(69, 94) << 10;
    QTest::newRow("ten backs, wide") << 9 << true << true << QSize(146, 198) << 10;
    QTest::newRow("ten backs, narrow") << 9 << false << true << QSize(126, 198) << 10;
    QTest::newRow("the program's backs, narrow") << 0 << false << true << QSize(126, 198) << 7;
}

void PackBuilderTest::backsLoadAsDrawn() {
    QFETCH(int, backSet);
    QFETCH(bool, wideDeck);
    QFETCH(bool, large);
    QFETCH(QSize, size);
    QFETCH(int, count);
    const packs::BackLoad load = packs::LoadBacks(
        *m_locator, backSet, wideDeck, large ? layout::ImageMode::Large : layout::ImageMode::Small);
    QVERIFY(load.ok);
    QCOMPARE(load.backSet, backSet);
    QCOMPARE(load.pictures.count(), count);
    for (int index = 1; index <= count; ++index) {
        const QImage& back = load.pictures.back(index);
        QCOMPARE(back.size(), size);
        if (large)
            QVERIFY(canonical(back) == canonical(paintSetBack(backSet, index, size, *m_sources)));
    }
}

void PackBuilderTest::backgroundsLoad_data() {
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("windowSize");
    QTest::addColumn<QSize>("size");
    QTest::newRow("small window") << 3 << 1 << QSize(760, 500);
    QTest::newRow("largest window") << 5 << 5 << QSize(1520, 1000);
    QTest::newRow("a window in between") << 6 << 4 << QSize(1290, 850);
}

void PackBuilderTest::backgroundsLoad() {
    QFETCH(int, colour);
    QFETCH(int, windowSize);
    QFETCH(QSize, size);
    const packs::BackgroundLoad load = packs::LoadBackground(*m_locator, 2, colour, false, windowSize, size);
    QVERIFY(load.ok);
    QCOMPARE(load.pattern, 2);
    QCOMPARE(load.colour, colour);
    QCOMPARE(load.picture.size(), size);
    // JPEG keeps the picture close to what was drawn.
    const QImage drawn = paintBackground(2, colour, QSize(1520, 1000))
                             .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QVERIFY(vexlar::test::meanDifference(load.picture, drawn) < 4.0);
}

void PackBuilderTest::windowGraphicsLoad() {
    const QString pack = packs::packFileName(packs::Pack::WindowGraphics);
    for (const packs::WindowTag& tag : packs::kWindowTags) {
        const QString name = QLatin1String(tag.tag);
        QImage form, icons, strip;
        QVERIFY2(packs::LoadJpegFromPack(*m_locator, packs::formBackgroundName(name), pack, form), tag.tag);
        QVERIFY(packs::LoadPngFromPack(*m_locator, packs::windowIconName(name), pack, icons));
        const int frames = packs::stripFrameCount(icons, packs::kWindowIconFrameSize);
        QVERIFY2(frames >= packs::kMinIconFrames && frames <= packs::kMaxIconFrames, tag.tag);
        if (tag.iconFrames != 0)
            QCOMPARE(frames, tag.iconFrames);
        QVERIFY(packs::LoadPngFromPack(*m_locator, packs::titleStripName(name), pack, strip));
        for (int language = 0; language < vexlar::kLanguageCount; ++language) {
            QImage title;
            const QString code = vexlar::languageEntry(language).pictureCode.toString();
            QVERIFY2(packs::LoadPngFromPack(*m_locator, packs::titleOverlayName(name, code), pack, title),
                     qPrintable(packs::titleOverlayName(name, code)));
            QCOMPARE(title.size(), strip.size());
        }
    }
    QImage touch, special, heading;
    QVERIFY(packs::LoadPngFromPack(*m_locator, QString::fromLatin1(packs::kTouchStrip), pack, touch));
    QCOMPARE(packs::stripFrameCount(touch, packs::kTouchFrameSize), packs::kTouchFrames);
    QVERIFY(
        packs::LoadJpegFromPack(*m_locator, QString::fromLatin1(packs::kSpecialBackground), pack, special));
    QVERIFY(packs::LoadPngFromPack(*m_locator, packs::optionsHeadingName(u"Rus"), pack, heading));
    for (int animation = 0; animation < packs::kAnimationCount; ++animation) {
        QByteArray gif;
        QVERIFY(packs::LoadGifFromPack(*m_locator, packs::animationName(animation), pack, gif));
        QBuffer buffer(&gif);
        QImageReader reader(&buffer, "gif");
        QVERIFY(reader.supportsAnimation());
        int frames = 0;
        for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
            ++frames;
            QCOMPARE(frame.size(), QSize(70, 70));
            QCOMPARE(reader.nextImageDelay(), 70);
        }
        QVERIFY2(frames >= 12, qPrintable(packs::animationName(animation)));
    }
}

// Every picture the club account's windows and the menu's account image ask the window-graphics pack for
// is there, at the size they place it at. The frame must leave the photo's square clear: the photo lies
// under it.
void PackBuilderTest::clubPicturesLoad_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    const QSize photo(packs::kAccountPhotoSize, packs::kAccountPhotoSize);
    QTest::newRow("frame") << QString::fromLatin1(packs::kAccountPhotoFrame)
                           << QSize(packs::kAccountFrameSize, packs::kAccountFrameSize);
    QTest::newRow("no photo, man") << QString::fromLatin1(packs::kAccountNoPhotoMan) << photo;
    QTest::newRow("no photo, woman") << QString::fromLatin1(packs::kAccountNoPhotoWoman) << photo;
    for (const char* icon : packs::kAccountContactIcons)
        QTest::newRow(icon) << QString::fromLatin1(icon)
                            << QSize(packs::kAccountContactIconSize, packs::kAccountContactIconSize);
    for (const char* star : packs::kAccountStateStars)
        QTest::newRow(star) << QString::fromLatin1(star)
                            << QSize(packs::kAccountStarSize, packs::kAccountStarSize);
}

void PackBuilderTest::clubPicturesLoad() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QImage image;
    QVERIFY(
        packs::LoadPngFromPack(*m_locator, name, packs::packFileName(packs::Pack::WindowGraphics), image));
    QCOMPARE(image.size(), size);
    if (name == QLatin1String(packs::kAccountPhotoFrame)) {
        const int inset = (packs::kAccountFrameSize - packs::kAccountPhotoSize) / 2;
        const QRect photo(inset, inset, packs::kAccountPhotoSize, packs::kAccountPhotoSize);
        for (const QPoint at : {photo.topLeft(), photo.center(), photo.bottomRight()})
            QCOMPARE(qAlpha(image.pixel(at)), 0);
        QCOMPARE(qAlpha(image.pixel(inset / 2, packs::kAccountFrameSize / 2)), 255);
    }
}

// The move clocks' plates are there at their size, and each under the digits it is for: the calm plate
// (red digits) amber in the middle, the urgent one (yellow digits) red; swapped, the digits would vanish.
void PackBuilderTest::clockPicturesLoad() {
    const QString pack = packs::packFileName(packs::Pack::WindowGraphics);
    QImage calm;
    QImage urgent;
    QVERIFY(packs::LoadPngFromPack(*m_locator, QString::fromLatin1(packs::kTurnTimerCalm), pack, calm));
    QVERIFY(packs::LoadPngFromPack(*m_locator, QString::fromLatin1(packs::kTurnTimerUrgent), pack, urgent));
    const QSize size(packs::kTurnTimerWidth, packs::kTurnTimerHeight);
    QCOMPARE(calm.size(), size);
    QCOMPARE(urgent.size(), size);
    const QColor calmMiddle = calm.pixelColor(size.width() / 2, size.height() * 2 / 3);
    const QColor urgentMiddle = urgent.pixelColor(size.width() / 2, size.height() * 2 / 3);
    QVERIFY2(calmMiddle.green() > 120 && calmMiddle.red() > 180, qPrintable(calmMiddle.name()));
    QVERIFY2(urgentMiddle.green() < 60 && urgentMiddle.red() > 120, qPrintable(urgentMiddle.name()));
    QCOMPARE(qAlpha(calm.pixel(0, 0)), 0); // rounded corners on transparent ground
}

// Every picture of the chat, the menu's sirens and the service dial is in the window-graphics pack at the
// size the program places it at (the program falls back to its own drawing for a picture of another size).
// A siren is a strip of frames side by side, and each frame must differ from the one before: a strip of
// one picture repeated would stand still on the menu.
void PackBuilderTest::newsPicturesLoad_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frames");
    const QSize siren(packs::kSirenFrameSize * packs::kSirenFrames, packs::kSirenFrameSize);
    QTest::newRow("new mark") << QString::fromLatin1(packs::kNewMark)
                              << QSize(packs::kNewMarkWidth, packs::kNewMarkHeight) << 1;
    QTest::newRow("news siren") << QString::fromLatin1(packs::kNewsSiren) << siren << packs::kSirenFrames;
    QTest::newRow("chat siren") << QString::fromLatin1(packs::kChatSiren) << siren << packs::kSirenFrames;
    QTest::newRow("dial face") << QString::fromLatin1(packs::kDialFace)
                               << QSize(packs::kDialFaceWidth, packs::kDialFaceHeight) << 1;
    for (const char* icon : packs::kDialIcons)
        QTest::newRow(icon) << QString::fromLatin1(icon) << QSize(packs::kDialIconSize, packs::kDialIconSize)
                            << 1;
}

void PackBuilderTest::newsPicturesLoad() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, frames);
    QImage image;
    QVERIFY(
        packs::LoadPngFromPack(*m_locator, name, packs::packFileName(packs::Pack::WindowGraphics), image));
    QCOMPARE(image.size(), size);
    const int width = size.width() / frames;
    for (int frame = 1; frame < frames; ++frame) {
        const QImage before = image.copy(width * (frame - 1), 0, width, size.height());
        QVERIFY2(image.copy(width * frame, 0, width, size.height()) != before,
                 qPrintable(QString::number(frame)));
    }
}

// The tournament's pictures are in the window-graphics pack at the size the lobby and the top ten place them
// at (the program draws its own for a picture of another size), and they can be told apart: the server on
// must not look like the server off, nor one place like another.
void PackBuilderTest::tourPicturesLoad() {
    const auto load = [this](const char* name, QSize size) {
        QImage image;
        const bool found = packs::LoadPngFromPack(*m_locator, QString::fromLatin1(name),
                                                  packs::packFileName(packs::Pack::WindowGraphics), image);
        if (!found || image.size() != size)
            qWarning("%s: missing or %dx%d", name, image.width(), image.height());
        return found && image.size() == size ? image : QImage();
    };
    const QSize server(packs::kTourServerWidth, packs::kTourServerHeight);
    const QImage on = load(packs::kTourServerOn, server);
    const QImage off = load(packs::kTourServerOff, server);
    QVERIFY(!on.isNull() && !off.isNull());
    QVERIFY(on != off);
    std::vector<QImage> places;
    for (const char* place : packs::kTourPlaces) {
        places.push_back(load(place, QSize(packs::kTourPlaceSize, packs::kTourPlaceSize)));
        QVERIFY2(!places.back().isNull(), place);
        for (std::size_t k = 0; k + 1 < places.size(); ++k)
            QVERIFY2(places[k] != places.back(), place);
    }
}

// Every picture the calendar asks for is in its pack at the size the tiles place it at: the page, the
// twelve signs, the twelve animals and each picture the holiday table names.
void PackBuilderTest::calendarPicturesLoad() {
    namespace cal = vexlar::calendar;
    const packs::OpenPack pack = m_locator->open(packs::Pack::Calendar);
    QVERIFY(pack.isOpen());
    const auto check = [&](const QString& name, QSize size) {
        const QImage picture = pack.image(packs::ResourceKind::Png, name);
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QCOMPARE(picture.size(), size);
        QVERIFY2(picture.hasAlphaChannel(), qPrintable(name));
    };
    check(QString::fromLatin1(cal::kTileBase), cal::kTileSize);
    for (const char* sign : cal::kZodiacPictures)
        check(QString::fromLatin1(sign), cal::kZodiacSize);
    for (const char* animal : cal::kAnimalPictures)
        check(QString::fromLatin1(animal), cal::kPictureSize);
    const std::vector<QString> holidays = cal::holidayPictures();
    for (const QString& name : holidays)
        check(name, cal::kPictureSize);
}

// Every station of the list shipped with the program finds its own logo in the radio pack, and the radio's
// own pictures are there by the names the program asks for.
void PackBuilderTest::radioPicturesLoad() {
    namespace radio = vexlar::radio;
    const packs::OpenPack pack = m_locator->open(QString::fromLatin1(vexlar::catalogue::kRadioPackFile));
    QVERIFY(pack.isOpen());
    const QList<radio::Station> stations = radio::filterStations(vexlar::splitLines(shippedStationList()), 0);
    QVERIFY(stations.size() > 10);
    QSet<QByteArray> distinct;
    for (const radio::Station& s : stations) {
        const QImage logo = pack.image(packs::ResourceKind::Png, s.logo);
        QVERIFY2(!logo.isNull(), qPrintable(s.logo));
        QCOMPARE(logo.size(), QSize(120, 60));
        distinct.insert(QByteArray(reinterpret_cast<const char*>(logo.constBits()), logo.sizeInBytes()));
    }
    QCOMPARE(distinct.size(), stations.size()); // each station its own badge
    QStringList names{radio::kFallbackLogo, radio::kPlayingPicture, radio::kStoppedPicture,
                      radio::kVolumePicture, radio::kLogoFrame};
    for (int volume = 0; volume <= radio::kMaxVolume; volume += radio::kVolumeStep)
        names << radio::volumeScaleName(volume);
    QCOMPARE(names.last(), QString("10"));
    for (const QString& name : names)
        QVERIFY2(pack.contains(packs::ResourceKind::Png, name), qPrintable(name));
    QVERIFY(pack.image(packs::ResourceKind::Png, u"00") != pack.image(packs::ResourceKind::Png, u"10"));
}

// In the person's hand the cards overlap from the left: of every card but the last only a strip at its left
// edge shows (23 of 71 pixels in the smallest window, 74 of 146 in the largest). The jack, queen and king of
// a suit must differ there, in the top left corner where an index stands, in every deck.
void PackBuilderTest::courtsAreToldApartInAHand_data() {
    QTest::addColumn<int>("deck");
    QTest::addColumn<bool>("large");
    for (int deck = 1; deck < packs::kDeckCount; ++deck)
        for (const bool large : {false, true})
            QTest::addRow("deck %d %s", deck, large ? "large" : "small") << deck << large;
}

void PackBuilderTest::courtsAreToldApartInAHand() {
    QFETCH(int, deck);
    QFETCH(bool, large);
    const auto face = [&](int suit, int rank) {
        return deckFace(deck, (rank - 1) * 4 + suit, large, *m_sources).convertToFormat(QImage::Format_RGB32);
    };
    // The visible strip's top: the corner where an index stands.
    const QSize size = face(1, 3).size();
    const QRect corner(0, 0, size.width() * (large ? 74 : 23) / (large ? 146 : 71), size.height() * 3 / 10);
    // Pixels that differ clearly between two faces in the corner.
    const auto differing = [&](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = corner.top(); y <= corner.bottom(); ++y)
            for (int x = corner.left(); x <= corner.right(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                n += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                         std::abs(qBlue(p) - qBlue(q)) >
                     150;
            }
        return n;
    };
    const int enough = corner.width() * corner.height() / 60;
    for (int suit = 1; suit <= 4; ++suit) {
        const QImage jack = face(suit, 3), queen = face(suit, 4), king = face(suit, 5);
        for (const auto& [a, b, what] :
             {std::tuple(&jack, &queen, "jack and queen"), std::tuple(&queen, &king, "queen and king"),
              std::tuple(&jack, &king, "jack and king")})
            QVERIFY2(differing(*a, *b) >= enough,
                     qPrintable(QStringLiteral("suit %1: %2 differ in %3 pixels of the corner, not %4")
                                    .arg(suit)
                                    .arg(QLatin1String(what))
                                    .arg(differing(*a, *b))
                                    .arg(enough)));
    }
}

QTEST_MAIN(PackBuilderTest)
#include "test_packbuilder.moc"
