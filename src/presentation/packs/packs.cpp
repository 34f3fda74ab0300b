/*
 * Loads the pictures a game needs out of the packs, falling back to the program's own pictures
 * when a pack or any one of its pictures is missing. Each loader opens a pack through a
 * PackLocator, copies what it needs into images and releases the pack, and its result lists the
 * missing pack files and whether it fell back. LoadFaceDeck drives the main path: faces and suit
 * signs first, then metrics from the deck actually loaded, then backs through LoadBacks, whose
 * choice depends on that deck's width. LoadBackground chooses between the special picture, a
 * pattern of the background pack and the program's cloth.
 */
#include "packs.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "pack_images.h"
#include "presentation/artwork/artwork.h"

#include <QPainter>
#include <string_view>

namespace vexlar::packs {

// The pack names and the program's own picture names are the same scheme; keep the tables in step.
static_assert([] {
    // Compared through std::string_view so the check runs at compile time; a differing entry fails
    // the build.
    for (std::size_t i = 0; i < kSuitParts.size(); ++i)
        if (std::string_view(kSuitParts[i]) != artwork::kSuitParts[i] ||
            std::string_view(kSuitSignParts[i]) != artwork::kSuitSignParts[i])
            return false;
    for (std::size_t i = 0; i < kRankParts.size(); ++i)
        if (std::string_view(kRankParts[i]) != artwork::kRankParts[i])
            return false;
    for (std::size_t i = 0; i < artwork::kBackDayParts.size(); ++i)
        if (std::string_view(kBackDayParts[i]) != artwork::kBackDayParts[i])
            return false;
    return std::string_view(kLargeSuffix) == artwork::kLargeSuffix && kWeekdayBacks == artwork::kOwnBackCount;
}());
static_assert(kFacesPerDeck == kDeckSize);

// The phrase, a space and the file name, e.g. "<phrase> QivCards06A.dll".
QString missingFileMessage(QStringView packFileName) {
    QString message = Phrase(phrase_row::cannotFindFile) + QLatin1Char(' ');
    message += packFileName;
    return message;
}

// Keeps the order of first appearance and skips names already present: into {A} with missing {A,
// B} becomes {A, B}.
void addMissingPacks(QStringList& into, const QStringList& missing) {
    for (const QString& pack : missing)
        if (!into.contains(pack))
            into.append(pack);
}

// Index is 1-based; an index outside 1..count() gets a shared null image, which as a static stays
// valid for the returned reference.
const QImage& BackPictures::back(int index) const {
    static const QImage none;
    return index >= 1 && index <= count() ? backs[static_cast<std::size_t>(index) - 1] : none;
}

namespace {

// Every mode but Small uses the "B" pictures.
bool isLarge(layout::ImageMode mode) {
    return mode != layout::ImageMode::Small;
}

// A small picture out of a pack copied into an opaque bitmap of the slot's inside, over `ground`.
QImage intoBitmap(const QImage& png, QSize size, QColor ground) {
    // RGB32 has no alpha, so transparent parts of the png show `ground`; the png is drawn unscaled
    // at the top left, so a larger one is clipped and a smaller one leaves ground at the right and
    // bottom.
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(ground);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, png);
    return bitmap;
}

QImage largePicture(const QImage& png) {
    // Large pictures keep their alpha.
    return png.convertToFormat(QImage::Format_ARGB32);
}

// ---- faces ----

void loadOwnFaces(DeckPictures& deck, layout::ImageMode mode) {
    deck.deck = 0;
    for (int i = 1; i <= kFacesPerDeck; ++i)
        deck.faces[static_cast<std::size_t>(i)] = artwork::cardFace(Card::fromIndex(i), mode);
    for (const Suit suit : kAllSuits) {
        const auto at = static_cast<std::size_t>(suit) - 1;
        deck.smallSigns[at] = artwork::suitSign(suit, false);
        deck.largeSigns[at] = artwork::suitSign(suit, true);
    }
}

// Copies the deck's pictures out of its pack. False when the pack or any one picture is missing; `deck` is
// then left incomplete and the caller loads the program's own deck instead.
bool loadPackFaces(const PackLocator& packs, DeckPictures& deck, int faceDeck, layout::ImageMode mode) {
    // The pack stays registered until release() or, on an early return, until the destructor.
    OpenPack pack = packs.open(deckInfo(faceDeck).pack);
    if (!pack.isOpen())
        return false;
    const bool large = isLarge(mode);
    for (int i = 1; i <= kFacesPerDeck; ++i) {
        // One missing face aborts the whole deck.
        const QImage png = pack.image(ResourceKind::Png, faceName(faceDeck, i, large));
        if (png.isNull())
            return false;
        deck.faces[static_cast<std::size_t>(i)] =
            large ? largePicture(png) : intoBitmap(png, artwork::kSmallFaceSize, Qt::white);
    }
    for (int suit = 1; suit <= 4; ++suit) {
        const auto at = static_cast<std::size_t>(suit) - 1;
        const QImage small = pack.image(ResourceKind::Png, suitSignName(faceDeck, suit, false));
        const QImage big = pack.image(ResourceKind::Png, suitSignName(faceDeck, suit, true));
        if (small.isNull() || big.isNull())
            return false;
        // Transparent parts of the sign become the colour key.
        deck.smallSigns[at] =
            intoBitmap(small, artwork::kSmallSignSize, QColor::fromRgb(artwork::kSignKeyColour));
        deck.largeSigns[at] = largePicture(big);
    }
    // Released only after every picture is copied; the copies stay valid without the pack.
    pack.release();

    // Recolours the grey surround of this one deck's small diamonds sign to the sign key colour,
    // starting from the top-left corner.
    if (faceDeck == kGreySurroundSignDeck) {
        QImage& diamonds = deck.smallSigns[static_cast<std::size_t>(Suit::Diamonds) - 1];
        floodFillSurface(diamonds, QPoint(0, 0), qRgb(195, 195, 195), artwork::kSignKeyColour);
    }
    // The slot width of the unmasking ellipse follows the deck, not the window.
    const bool wide = layout::isWideDeck(faceDeck);
    for (int i = 1; i <= kFacesPerDeck; ++i) {
        QImage& face = deck.faces[static_cast<std::size_t>(i)];
        face = unmaskFace(std::move(face), large, wide);
    }
    // Set only on success, so after any failure above deck.deck keeps the value it had, which
    // LoadFaceDeck reads to decide on the program's deck.
    deck.deck = faceDeck;
    return true;
}

// Must run after the faces are settled and again after any fallback, since width and metrics
// follow deck.deck.
void finishMetrics(DeckPictures& deck, const layout::Scale& scale, int windowSize) {
    deck.wide = layout::isWideDeck(deck.deck);
    deck.metrics = layout::cardMetrics(scale, deck.wide, windowSize);
}

// ---- backs ----

BackPictures ownBacks(layout::ImageMode mode) {
    BackPictures result;
    for (int i = 1; i <= kWeekdayBacks; ++i)
        result.backs.push_back(artwork::cardBack(i, isLarge(mode)));
    return result;
}

bool loadPackBacks(const PackLocator& packs, BackPictures& result, int backSet, bool wideDeck,
                   layout::ImageMode mode) {
    OpenPack pack = packs.open(Pack::CardsB);
    if (!pack.isOpen())
        return false;
    // Small mode has no suffix; large modes use "B" for wide decks and "U" for narrow ones, e.g.
    // set 1, narrow, large gives "Ob01MoCl1U".
    const BackSize size =
        !isLarge(mode) ? BackSize::Small : (wideDeck ? BackSize::LargeWide : BackSize::LargeNarrow);
    const int count = backSetInfo(backSet).backs;
    // Cleared first; a failure part way leaves a partial list that LoadBacks then replaces with
    // the program's backs.
    result.backs.clear();
    for (int i = 1; i <= count; ++i) {
        const QImage png = pack.image(ResourceKind::Png, backName(i, backSet, size));
        if (png.isNull())
            return false;
        result.backs.push_back(isLarge(mode) ? largePicture(png)
                                             : intoBitmap(png, artwork::kSmallFaceSize, Qt::white));
    }
    result.backSet = backSet;
    return true;
}

// ---- backgrounds ----

QImage stretched(const QImage& picture, QSize size) {
    // Returns the picture unchanged for an invalid or empty size or when it already fits;
    // otherwise stretched, ignoring its aspect ratio.
    if (!size.isValid() || size.isEmpty() || picture.size() == size)
        return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool loadOnePicture(const PackLocator& packs, ResourceKind kind, QStringView name, QStringView packFileName,
                    QImage& target) {
    // An empty pack file name means the program's own pictures.
    if (packFileName.isEmpty()) {
        QImage own = artwork::picture(name);
        if (own.isNull())
            return false;
        target = own;
        return true;
    }
    OpenPack pack = packs.open(packFileName);
    QImage image = pack.image(kind, name);
    if (image.isNull())
        return false;
    target = image;
    return true;
}

} // namespace

BackLoad LoadBacks(const PackLocator& packs, int backSet, bool wideDeck, layout::ImageMode mode) {
    BackLoad result;
    // Sets outside 0..12 become set 0.
    result.backSet = backSet >= 0 && backSet < kBackSetCount ? backSet : 0;
    // Set 0 is the program's own, except that narrow decks in the large modes need narrower backs, which the
    // card pack B holds.
    const bool fromProgram = result.backSet == 0 && (wideDeck || !isLarge(mode));
    // Short-circuits: loadPackBacks runs only when the backs are not the program's.
    if (fromProgram || loadPackBacks(packs, result.pictures, result.backSet, wideDeck, mode)) {
        if (fromProgram)
            result.pictures = ownBacks(mode);
        return result;
    }
    result.ok = false;
    result.missingPacks.append(packFileName(Pack::CardsB));
    // Only set 0 can lead here with a narrow deck in a large mode; the caller then swaps in deck
    // 0, whose backs the program has.
    result.deckFallsBack = result.backSet == 0;
    result.backSet = 0;
    result.pictures = ownBacks(mode);
    return result;
}

DeckLoad LoadFaceDeck(const PackLocator& packs, int faceDeck, int backSet, const layout::Scale& scale,
                      int windowSize) {
    DeckLoad result;
    // The mode is taken from the wide slot layout before the deck is known; the deck's own width
    // comes in through finishMetrics.
    const layout::ImageMode mode = layout::cardMetrics(scale, true, windowSize).mode;
    const int asked = faceDeck >= 0 && faceDeck < kDeckCount ? faceDeck : 0;

    // 1. Faces and suit signs.
    if (asked != 0 && !loadPackFaces(packs, result.deck, asked, mode)) {
        result.ok = false;
        result.missingPacks.append(packFileName(deckInfo(asked).pack));
    }
    // Reached both for deck 0 and after a failed pack load, since loadPackFaces sets deck.deck
    // only on success.
    if (result.deck.deck == 0)
        loadOwnFaces(result.deck, mode);
    finishMetrics(result.deck, scale, windowSize);

    // 2. Backs. When set 0 of a narrow deck is missing the deck falls back too, and with deck 0 the backs
    // are the program's own.
    BackLoad backs = LoadBacks(packs, backSet, result.deck.wide, mode);
    if (!backs.ok) {
        result.ok = false;
        addMissingPacks(result.missingPacks, backs.missingPacks);
        if (backs.deckFallsBack) {
            // Reset so no pack faces survive before the program's deck is loaded.
            result.deck = DeckPictures{};
            loadOwnFaces(result.deck, mode);
            finishMetrics(result.deck, scale, windowSize);
            // Retried with set 0 and the width of the deck now loaded.
            backs = LoadBacks(packs, 0, result.deck.wide, mode);
        }
    }
    result.faceDeck = result.deck.deck;
    result.backSet = backs.backSet;
    result.backs = std::move(backs.pictures);
    return result;
}

int PickBackForNewGame(bool alwaysOne, int backSet, QDate today, Random& random) {
    // Ten-back sets pick at random from 1..10 whatever alwaysOne says; seven-back sets use back 7
    // when alwaysOne, otherwise the weekday, e.g. Wednesday gives 3.
    if (backSetInfo(backSet).backs == kMaxBacks)
        return random.between(1, kMaxBacks);
    if (alwaysOne)
        return kWeekdayBacks;
    const int weekday = today.dayOfWeek(); // Monday 1 .. Sunday 7
    // A day outside 1..7, as from an invalid date, gives back 7.
    return weekday >= 1 && weekday <= kWeekdayBacks ? weekday : kWeekdayBacks;
}

BackgroundLoad LoadBackground(const PackLocator& packs, int pattern, int colour, bool special, int windowSize,
                              QSize clientSize) {
    BackgroundLoad result;
    // Window size 1 is the smallest; every other size uses the "B" pictures and stretching.
    const bool large = windowSize != 1;

    // 1. The special background replaces every pattern.
    if (special) {
        OpenPack pack = packs.open(Pack::WindowGraphics);
        const QImage picture = pack.image(ResourceKind::Jpeg, QString::fromLatin1(kSpecialBackground));
        pack.release();
        if (!picture.isNull()) {
            result.picture = stretched(picture, clientSize).convertToFormat(QImage::Format_RGB32);
            // Pattern and colour are kept as asked, unchecked, since the special picture stands in
            // for them.
            result.pattern = pattern;
            result.colour = colour;
            return result;
        }
        // On failure the load goes on with the chosen pattern, and packDesignsOff tells the
        // caller.
        result.ok = false;
        result.packDesignsOff = true;
        result.missingPacks.append(packFileName(Pack::WindowGraphics));
    }

    // 2. No picture.
    if (pattern == 0) {
        result.pattern = 0;
        result.colour = colour;
        return result;
    }

    // 3. The program's own cloth, or a pattern of the background pack.
    const bool valid =
        pattern >= 1 && pattern <= kBackgroundPatterns && colour >= 0 && colour < kBackgroundColours;
    // An out-of-range pattern or colour also takes the program's cloth, without marking a failure.
    const bool own = !valid || (pattern == kOwnBackgroundPattern && colour == kOwnBackgroundColour);
    QImage picture;
    if (!own) {
        OpenPack pack = packs.open(Pack::Backgrounds);
        picture = pack.image(ResourceKind::Jpeg, backgroundName(pattern, colour, large));
        if (picture.isNull()) {
            result.ok = false;
            addMissingPacks(result.missingPacks, {packFileName(Pack::Backgrounds)});
        }
    }
    // Covers both the program's cloth and a pattern whose picture the pack lacked; the result then
    // reports pattern 2, colour 0.
    if (picture.isNull()) {
        result.pattern = kOwnBackgroundPattern;
        result.colour = kOwnBackgroundColour;
        picture = artwork::picture(QString::fromLatin1(kOwnBackground));
    } else {
        result.pattern = pattern;
        result.colour = colour;
    }

    // 4. Stretched to the window in every size but the smallest.
    if (large)
        picture = stretched(picture, clientSize);
    result.picture = picture.convertToFormat(QImage::Format_RGB32);
    return result;
}

bool LoadPngFromPack(const PackLocator& packs, QStringView name, QStringView packFileName, QImage& target) {
    return loadOnePicture(packs, ResourceKind::Png, name, packFileName, target);
}

bool LoadJpegFromPack(const PackLocator& packs, QStringView name, QStringView packFileName, QImage& target) {
    return loadOnePicture(packs, ResourceKind::Jpeg, name, packFileName, target);
}

bool LoadGifFromPack(const PackLocator& packs, QStringView name, QStringView packFileName,
                     QByteArray& target) {
    // GIFs have no program fallback, so an empty pack file name fails.
    if (packFileName.isEmpty())
        return false;
    // The temporary pack is released at the end of this statement, after data() has returned its
    // bytes.
    const QByteArray bytes = packs.open(packFileName).data(ResourceKind::Gif, name);
    if (bytes.isEmpty())
        return false;
    target = bytes;
    return true;
}

int stripFrameCount(const QImage& strip, int frameSize) {
    // E.g. a 480-wide strip with 48-pixel frames gives 10; a partial last frame is dropped, and a
    // frame size of 0 or less gives 0.
    return frameSize > 0 ? strip.width() / frameSize : 0;
}

} // namespace vexlar::packs
