/*
 * Supplies country and language flags. flagKey turns a continent and a 1-based country index into
 * an ISO code through per-continent tables, and countryFlag loads the matching 16 x 11 picture
 * once, from the program's resources or drawn here, and keeps it in a mutex-guarded cache keyed by
 * that code. languageCountry and deckCountry map languages and decks onto table entries, so their
 * small flags come through the same cache. The large language flags are painted on design grids
 * that useGrid stretches onto any rectangle, inside the saved and clipped painter state of
 * paintLanguageFlag.
 */
#include "flags.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <array>
#include <cmath>

namespace vexlar::flags {

namespace {

// The ISO codes of the countries of each continent, index 1 upwards, in the order of the country table
// (i18n/countries.cpp). "cs" is the old Serbia and Montenegro; "gg", "im" and "je" are drawn here.
// clang-format off
constexpr std::array<const char*, 48> kEurope{
    "ru", "al", "ad", "at", "by", "be", "ba", "bg", "hr", "cz", "dk", "ee", "fo", "fi", "fr", "de",
    "gi", "gr", "gg", "hu", "is", "ie", "im", "it", "je", "lv", "li", "lt", "lu", "mk", "mt", "md",
    "mc", "nl", "no", "pl", "pt", "ro", "sm", "cs", "sk", "si", "es", "se", "ch", "ua", "va", "gb"};
// Each array's length is part of its type, so adding a code means raising the count; flagKey still
// refuses indices beyond the country table's own count for the continent.
constexpr std::array<const char*, 51> kAsia{
    "af", "am", "az", "bh", "bd", "bt", "io", "bn", "kh", "cn", "cy", "tl", "ge", "hk", "in", "id",
    "ir", "iq", "il", "jp", "jo", "kz", "kw", "kg", "la", "lb", "mo", "my", "mv", "mn", "mm", "np",
    "kp", "om", "pk", "ph", "qa", "sa", "sg", "kr", "lk", "sy", "tw", "tj", "th", "tr", "tm", "ae",
    "uz", "vn", "ye"};
constexpr std::array<const char*, 35> kNorthAmerica{
    "ai", "ag", "aw", "bs", "bb", "bz", "bm", "vg", "ca", "ky", "cr", "cu", "dm", "do", "sv", "gl",
    "gd", "gt", "ht", "hn", "jm", "mq", "mx", "ms", "ni", "pa", "pr", "kn", "lc", "pm", "vc", "tt",
    "tc", "us", "vi"};
constexpr std::array<const char*, 14> kSouthAmerica{
    "ar", "bo", "br", "cl", "co", "ec", "fk", "gy", "py", "pe", "gs", "sr", "uy", "ve"};
constexpr std::array<const char*, 23> kOceania{
    "as", "au", "ck", "fj", "pf", "gu", "ki", "mh", "fm", "nr", "nz", "nu", "nf", "mp", "pw", "pg",
    "pn", "ws", "sb", "to", "tv", "vu", "wf"};
constexpr std::array<const char*, 54> kAfrica{
    "dz", "ao", "bj", "bw", "bf", "bi", "cm", "cv", "cf", "td", "km", "cg", "cd", "dj", "eg", "gq",
    "er", "et", "ga", "gm", "gh", "gn", "gw", "ci", "ke", "ls", "lr", "ly", "mg", "mw", "ml", "mr",
    "mu", "ma", "mz", "na", "ne", "ng", "rw", "sh", "st", "sn", "sc", "sl", "so", "za", "sd", "sz",
    "tz", "tg", "tn", "ug", "zm", "zw"};
// clang-format on

constexpr std::array<std::pair<const char* const*, int>, kContinentCount> kCodes{{
    {kEurope.data(), int(kEurope.size())},
    {kAsia.data(), int(kAsia.size())},
    {kNorthAmerica.data(), int(kNorthAmerica.size())},
    {kSouthAmerica.data(), int(kSouthAmerica.size())},
    {kOceania.data(), int(kOceania.size())},
    {kAfrica.data(), int(kAfrica.size())},
}};

// Both what flagKey returns outside the table and the cache key of the drawn unknown flag, so
// every invalid country shares one image.
constexpr char kUnknownKey[] = "?";

// --- The small flags we draw, pixel by pixel on the 16 x 11 grid ---------------------------------------

QImage blankSmallFlag(QColor field) {
    // ARGB32 with every pixel set, the same format loadSmallFlag gives icons, so every cached flag
    // has one format.
    QImage image(kSmallFlagSize, QImage::Format_ARGB32);
    image.fill(field);
    return image;
}

// A grey field with a question mark.
QImage unknownFlag() {
    QImage image = blankSmallFlag(QColor(210, 210, 210));
    QPainter p(&image);
    p.setPen(QColor(150, 150, 150));
    // With the 1-pixel pen, a 15 x 10 rectangle outlines the outermost pixels of the 16 x 11
    // image.
    p.drawRect(0, 0, 15, 10);
    const QColor mark(80, 80, 80);
    // A 4 x 7 question mark in the middle.
    for (const QPoint at : {QPoint(7, 2), QPoint(8, 2), QPoint(6, 3), QPoint(9, 3), QPoint(9, 4),
                            QPoint(8, 5), QPoint(7, 6), QPoint(7, 8)})
        image.setPixelColor(at, mark);
    return image;
}

// Guernsey: the red cross of St George with a gold cross inside it.
QImage guernseyFlag() {
    QImage image = blankSmallFlag(Qt::white);
    QPainter p(&image);
    const QColor red(232, 17, 45);
    // The red cross is a vertical band four pixels wide (x 6 to 9) and a horizontal one three high
    // (y 4 to 6); the gold cross inside it crosses at x 7 to 8, y 5.
    p.fillRect(6, 0, 4, 11, red);
    p.fillRect(0, 4, 16, 3, red);
    p.fillRect(7, 2, 2, 7, QColor(249, 221, 22));
    p.fillRect(5, 5, 6, 1, QColor(249, 221, 22));
    return image;
}

// Jersey: a red saltire on white with the gold-crowned shield at the top.
QImage jerseyFlag() {
    QImage image = blankSmallFlag(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Antialiased 2-pixel lines run corner to corner; antialiasing is switched off again below so
    // the small shield's blocks fill whole pixels.
    p.setPen(QPen(QColor(207, 20, 43), 2.0));
    p.drawLine(QPointF(0, 0), QPointF(16, 11));
    p.drawLine(QPointF(0, 11), QPointF(16, 0));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(7, 1, 2, 1, QColor(240, 190, 30));
    p.fillRect(7, 2, 2, 2, QColor(207, 20, 43));
    return image;
}

// The Isle of Man: the three legs in white and gold on red.
QImage isleOfManFlag() {
    QImage image = blankSmallFlag(QColor(207, 20, 43));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(250, 250, 250), 1.3, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(8, 5.5);
    for (int leg = 0; leg < 3; ++leg) {
        // Legs start at −π/2, straight up on the y-down image, and step by 2π/3; each foot turns a
        // quarter turn from its thigh. Leg 0: knee (8, 2.5), foot (9.8, 2.5).
        const double a = leg * 2.0943951 - 1.5707963;
        const QPointF knee = centre + QPointF(std::cos(a) * 3.0, std::sin(a) * 3.0);
        const QPointF foot = knee + QPointF(std::cos(a + 1.5707963) * 1.8, std::sin(a + 1.5707963) * 1.8);
        p.drawLine(centre, knee);
        p.drawLine(knee, foot);
    }
    return image;
}

// The three drawn keys are answered before any resource lookup; other keys are read from the flags
// resource folder, and a picture that is not there yields the unknown flag.
QImage loadSmallFlag(const QString& key) {
    if (key == QLatin1String("gg"))
        return guernseyFlag();
    if (key == QLatin1String("je"))
        return jerseyFlag();
    if (key == QLatin1String("im"))
        return isleOfManFlag();
    const QImage icon(QStringLiteral(":/vexlar/flags/") + key + QStringLiteral(".png"));
    if (icon.isNull())
        return unknownFlag();
    if (icon.size() == kSmallFlagSize)
        return icon.convertToFormat(QImage::Format_ARGB32);
    // A few flags are not 3 : 2 (Switzerland is square, Nepal is tall): centred on a clear ground.
    QImage image(kSmallFlagSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Only an icon taller than 11 pixels is shrunk, keeping its proportions: a 16 x 16 icon
    // becomes 11 x 11 and lands at x = (16 − 11) / 2 = 2, y = 0, with clear pixels on each side.
    const QImage fitted = icon.height() > kSmallFlagSize.height()
                              ? icon.scaled(kSmallFlagSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              : icon;
    p.drawImage((kSmallFlagSize.width() - fitted.width()) / 2,
                (kSmallFlagSize.height() - fitted.height()) / 2, fitted);
    p.end();
    return image;
}

// --- The large language flags, drawn in their own units ------------------------------------------------

void fillBands(QPainter& p, const QRectF& r, std::initializer_list<QColor> bands, bool vertical) {
    // Band i starts at i / n of the rectangle and is half a unit wider than its share, so
    // antialiased neighbours overlap instead of leaving a light seam; the last band's excess is
    // clipped by paintLanguageFlag. Three vertical bands across 90 start at 0, 30 and 60, each
    // 30.5 wide.
    const double n = double(bands.size());
    int i = 0;
    for (const QColor& c : bands) {
        if (vertical)
            p.fillRect(QRectF(r.left() + r.width() * i / n, r.top(), r.width() / n + 0.5, r.height()), c);
        else
            p.fillRect(QRectF(r.left(), r.top() + r.height() * i / n, r.width(), r.height() / n + 0.5), c);
        ++i;
    }
}

// Maps a w x h design grid onto `r`.
void useGrid(QPainter& p, const QRectF& r, double w, double h) {
    // Afterwards coordinates are design units: a 30 x 20 grid on a 120 x 80 rectangle makes each
    // unit 4 pixels. The transform stays in place until paintLanguageFlag restores the painter.
    p.translate(r.topLeft());
    p.scale(r.width() / w, r.height() / h);
}

// A five-pointed star centred at `c` with outer radius `radius`, its top point turned by `angle` radians.
QPolygonF star(QPointF c, double radius, double angle) {
    // Ten vertices alternate between the outer radius and 0.382 of it, 36° apart, starting at
    // angle − π/2, so angle 0 puts the first tip straight up.
    QPolygonF poly;
    for (int k = 0; k < 10; ++k) {
        const double rr = k % 2 == 0 ? radius : radius * 0.382;
        const double a = angle - 1.5707963 + k * 0.62831853;
        poly << c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    return poly;
}

void paintUnionJack(QPainter& p, const QRectF& r) {
    // A 2 : 1 grid stretched to the rectangle; the clip keeps the thick diagonal pens inside it.
    useGrid(p, r, 60, 30);
    p.fillRect(QRectF(0, 0, 60, 30), QColor(1, 33, 105));
    p.setClipRect(QRectF(0, 0, 60, 30), Qt::IntersectClip);
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(QPointF(0, 0), QPointF(60, 30));
    p.drawLine(QPointF(60, 0), QPointF(0, 30));
    // The red saltire is counterchanged: in each quarter it keeps to one side of the white.
    QPainterPath clip;
    // Each triangle fans from the centre (30, 15) to the edge of one quarter, so only the part of
    // the 4-wide red line on that side of its diagonal shows.
    clip.addPolygon(QPolygonF({QPointF(30, 15), QPointF(60, 15), QPointF(60, 30)}));
    clip.addPolygon(QPolygonF({QPointF(30, 15), QPointF(30, 30), QPointF(0, 30)}));
    clip.addPolygon(QPolygonF({QPointF(30, 15), QPointF(0, 15), QPointF(0, 0)}));
    clip.addPolygon(QPolygonF({QPointF(30, 15), QPointF(30, 0), QPointF(60, 0)}));
    // save and restore end the triangle clip but keep the grid clip set before them, so the
    // crosses drawn next cover the whole grid.
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    p.setPen(QPen(QColor(200, 16, 46), 4));
    p.drawLine(QPointF(0, 0), QPointF(60, 30));
    p.drawLine(QPointF(60, 0), QPointF(0, 30));
    p.restore();
    // Drawn last, the white cross (x 25 to 35, y 10 to 20) and the red one (x 27 to 33, y 12 to
    // 18) cover the middle of the saltires.
    p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
    p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
    p.fillRect(QRectF(27, 0, 6, 30), QColor(200, 16, 46));
    p.fillRect(QRectF(0, 12, 60, 6), QColor(200, 16, 46));
}

void paintChina(QPainter& p, const QRectF& r) {
    useGrid(p, r, 30, 20);
    p.fillRect(QRectF(0, 0, 30, 20), QColor(222, 41, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 222, 0));
    const QPointF big(5, 5);
    p.drawPolygon(star(big, 3, 0));
    // The four small stars each point at the centre of the large one.
    for (const QPointF c : {QPointF(10, 2), QPointF(12, 4), QPointF(12, 7), QPointF(10, 9)}) {
        const QPointF d = big - c;
        // star() puts its tip at angle − π/2, so adding π/2 to the direction towards the large
        // star aims the tip at it; for the star at (10, 2), d = (−5, 3).
        p.drawPolygon(star(c, 1, std::atan2(d.y(), d.x()) + 1.5707963));
    }
}

void paintSpain(QPainter& p, const QRectF& r) {
    useGrid(p, r, 30, 20);
    const QColor red(170, 21, 27), gold(241, 191, 0);
    p.fillRect(QRectF(0, 0, 30, 5), red);
    p.fillRect(QRectF(0, 5, 30, 10), gold);
    p.fillRect(QRectF(0, 15, 30, 5), red);
    // A plain shield stands for the coat of arms.
    QPainterPath shield;
    // A flat top at y 7 from x 7.5 to 11.5, straight sides down to 11.2, then two curves meeting
    // in the point (9.5, 13.2).
    shield.moveTo(7.5, 7);
    shield.lineTo(11.5, 7);
    shield.lineTo(11.5, 11.2);
    shield.quadTo(11.5, 13.2, 9.5, 13.2);
    shield.quadTo(7.5, 13.2, 7.5, 11.2);
    shield.closeSubpath();
    p.fillPath(shield, red);
    // Darker gold in the upper-left and lower-right quarters of the shield; the brush is then
    // cleared so drawPath strokes only the outline.
    p.fillRect(QRectF(7.5, 7, 2, 3), QColor(200, 160, 20));
    p.fillRect(QRectF(9.5, 10, 2, 3.2), QColor(200, 160, 20));
    p.setPen(QPen(QColor(120, 20, 20), 0.25));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shield);
}

void paintCzech(QPainter& p, const QRectF& r) {
    useGrid(p, r, 30, 20);
    p.fillRect(QRectF(0, 0, 30, 10), Qt::white);
    p.fillRect(QRectF(0, 10, 30, 10), QColor(215, 20, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(17, 69, 126));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(15, 10), QPointF(0, 20)}));
}

void paintJapan(QPainter& p, const QRectF& r) {
    useGrid(p, r, 30, 20);
    p.fillRect(QRectF(0, 0, 30, 20), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(188, 0, 45));
    p.drawEllipse(QPointF(15, 10), 6, 6);
}

void paintKorea(QPainter& p, const QRectF& r) {
    useGrid(p, r, 90, 60);
    p.fillRect(QRectF(0, 0, 90, 60), Qt::white);
    const QColor red(205, 46, 58), blue(0, 71, 160);
    // atan2(2, 3) is the slope of the 90 x 60 grid's diagonal, about 33.7°, converted to degrees
    // because QPainter::rotate takes degrees.
    const double tilt = std::atan2(2.0, 3.0) * 180.0 / 3.14159265358979; // along the diagonal
    // From here the origin is the flag's centre; the yin-yang is drawn rotated, and restore()
    // removes that rotation before the trigrams.
    p.translate(45, 30);
    p.save();
    p.rotate(tilt);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(QPointF(0, 0), 15, 15);
    p.setBrush(red);
    // A blue disc, its upper half red (drawPie angles are sixteenths of a degree, here 0 to 180°),
    // then a red disc on the left and a blue one on the right, each of radius 7.5, form the two
    // interlocking halves.
    p.drawPie(QRectF(-15, -15, 30, 30), 0, 180 * 16);
    p.drawEllipse(QPointF(-7.5, 0), 7.5, 7.5);
    p.setBrush(blue);
    p.drawEllipse(QPointF(7.5, 0), 7.5, 7.5);
    p.restore();
    // The trigrams, each of three bars across its diagonal; `broken` says which bars have a gap.
    const auto trigram = [&p](double angle, double at, std::array<bool, 3> broken) {
        p.save();
        p.rotate(angle);
        for (int bar = 0; bar < 3; ++bar) {
            // Bars are 2.5 wide with centres at at − 3.75, at and at + 3.75: for at = −26 their
            // left edges are −31, −27.25 and −23.5. A broken bar is two pieces 6.9 long around a
            // 1.2 gap on the axis.
            const double x = at + (bar - 1) * 3.75 - 1.25;
            if (broken[std::size_t(bar)]) {
                p.fillRect(QRectF(x, -7.5, 2.5, 6.9), Qt::black);
                p.fillRect(QRectF(x, 0.6, 2.5, 6.9), Qt::black);
            } else {
                p.fillRect(QRectF(x, -7.5, 2.5, 15), Qt::black);
            }
        }
        p.restore();
    };
    trigram(tilt, -26, {false, false, false}); // heaven, top left
    trigram(tilt, 26, {true, true, true});     // earth, bottom right
    trigram(-tilt, 26, {true, false, true});   // water, top right
    trigram(-tilt, -26, {false, true, false}); // fire, bottom left
}

} // namespace

// Continents count from 1, hence kCodes[continent − 1]; the index is also checked against the
// country table's count. flagKey(1, 1) is "ru", flagKey(1, 0) is "?".
QString flagKey(int continent, int index) {
    if (continent < 1 || continent > kContinentCount)
        return QLatin1String(kUnknownKey);
    const auto& [codes, count] = kCodes[std::size_t(continent - 1)];
    if (index < 1 || index > count || index > continentInfo(continent).countries)
        return QLatin1String(kUnknownKey);
    return QLatin1String(codes[index - 1]);
}

QImage countryFlag(int continent, int index) {
    // The key is worked out before locking; the mutex then covers both lookup and insert, so each
    // key is loaded once and later calls return the cached image.
    static QMutex mutex;
    static QHash<QString, QImage> cache;
    const QString key = flagKey(continent, index);
    const QMutexLocker lock(&mutex);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, key == QLatin1String(kUnknownKey) ? unknownFlag() : loadSmallFlag(key));
    return *it;
}

// Entries are indexed by language and give a continent with a 1-based index into its list: entry 0
// is Europe 48 ("gb"), entry 1 Europe 1 ("ru"), entry 9 Asia 40 ("kr"). Outside the languages,
// index 0 makes flagKey answer with the unknown flag.
CountryCode languageCountry(int language) {
    // clang-format off
    static constexpr std::array<std::pair<int, int>, kLanguageCount> kCountries{{
        {continent::Europe, 48}, {continent::Europe, 1},  {continent::Europe, 16}, {continent::Europe, 15},
        {continent::Europe, 43}, {continent::Asia, 10},   {continent::Europe, 24}, {continent::Europe, 10},
        {continent::Asia, 20},   {continent::Asia, 40},
    }};
    // clang-format on
    if (!isLanguage(language))
        return *CountryCode::of(continent::Europe, 0);
    const auto [c, i] = kCountries[std::size_t(language)];
    return *CountryCode::of(c, i);
}

// Ranges are tested in turn; every deck number outside them, negatives and numbers past 47
// included, gets the English flag. Deck 35 gives Russia, Europe 1.
CountryCode deckCountry(int deck) {
    if (deck >= 29 && deck <= 31)
        return languageCountry(lang::German);
    if (deck >= 32 && deck <= 39)
        return languageCountry(lang::Russian);
    if (deck == 40)
        return languageCountry(lang::French);
    if (deck >= 41 && deck <= 44)
        return languageCountry(lang::Spanish);
    if (deck == 45)
        return languageCountry(lang::Chinese);
    if (deck == 46)
        return languageCountry(lang::Italian);
    if (deck == 47)
        return languageCountry(lang::Czech);
    return languageCountry(lang::English);
}

void paintLanguageFlag(QPainter& painter, const QRectF& rect, int language) {
    // The save and restore pair undoes useGrid's transform, the clip, pens and brushes, so the
    // caller's painter comes back as it was; the clip keeps the bands' overhang inside rect.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect, Qt::IntersectClip);
    switch (language) {
    case lang::English:
        paintUnionJack(painter, rect);
        break;
    case lang::Russian:
        fillBands(painter, rect, {Qt::white, QColor(0, 57, 166), QColor(213, 43, 30)}, false);
        break;
    case lang::German:
        fillBands(painter, rect, {Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}, false);
        break;
    case lang::French:
        fillBands(painter, rect, {QColor(0, 85, 164), Qt::white, QColor(239, 65, 53)}, true);
        break;
    case lang::Spanish:
        paintSpain(painter, rect);
        break;
    case lang::Chinese:
        paintChina(painter, rect);
        break;
    case lang::Italian:
        fillBands(painter, rect, {QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)}, true);
        break;
    case lang::Czech:
        paintCzech(painter, rect);
        break;
    case lang::Japanese:
        paintJapan(painter, rect);
        break;
    case lang::Korean:
        paintKorea(painter, rect);
        break;
    default:
        painter.fillRect(rect, QColor(200, 200, 200));
        break;
    }
    painter.restore();
}

QImage largeLanguageFlag(int language, QSize size) {
    // Premultiplied ARGB filled transparent, so only the flag's own pixels are opaque.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintLanguageFlag(p, QRectF(0, 0, size.width(), size.height()), language);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::NoBrush);
    // With a 1-pixel pen the frame at width − 1 and height − 1 lies on the image's outermost
    // pixels.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    p.end();
    return image;
}

} // namespace vexlar::flags
