#include "options.h"

#include "i18n/countries.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "scrambler.h"
#include "text_file.h"

#include <algorithm>

namespace vexlar {
namespace {

// A digit character '0'..'9' as its value, or -1.
int digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// A decimal number in [lo, hi], or the fallback.
int number(const QByteArray& text, int lo, int hi, int fallback) {
    const auto v = parseDecimal(text);
    return v && *v >= lo && *v <= hi ? int(*v) : fallback;
}

// The twenty positions of line 2, read and written by one table. A digit outside its range is not taken and
// a value outside it is written as the default (flight speed 0 is written "4"). A switch is "1" or "0"; a
// marker is its letter when set and "#" when not, and any other character reads as not set.
struct DigitFlag {
    int position;
    int GeneralFlags::*value;
    int lo, hi;
};
struct SwitchFlag {
    int position;
    bool GeneralFlags::*value;
    char on; // '1', or the marker's letter
    bool marker = false;
};

constexpr std::array<DigitFlag, 8> kDigitFlags{{
    {1, &GeneralFlags::language, 0, 9},
    {2, &GeneralFlags::soundMusic, 0, 3},
    {5, &GeneralFlags::clubColumn, 1, 2},
    {8, &GeneralFlags::flightSpeed, 1, kFlightSpeeds},
    {9, &GeneralFlags::windowSize, 1, kWindowSizes},
    {12, &GeneralFlags::radioSource, 0, 1},
    {13, &GeneralFlags::titleColour, 1, 7},
    {16, &GeneralFlags::sideTitleStyle, 1, 3},
}};

constexpr std::array<SwitchFlag, 12> kSwitchFlags{{
    {3, &GeneralFlags::gifAnimation, '1'},
    {4, &GeneralFlags::flyCards, '1'},
    {6, &GeneralFlags::lanMode, '1'},
    {7, &GeneralFlags::ownCursors, '1'},
    {10, &GeneralFlags::statsRegistered, 'R', true},
    {11, &GeneralFlags::statsListed, 'L', true},
    {14, &GeneralFlags::newButtons, '1'},
    {15, &GeneralFlags::packWindowBackgrounds, '1'},
    {17, &GeneralFlags::menuDesign2, '1'},
    {18, &GeneralFlags::tableDesign2, '1'},
    {19, &GeneralFlags::touchButtons, '1'},
    {20, &GeneralFlags::touchCards, '1'},
}};

void applyGeneralFlags(const QByteArray& line, GeneralFlags& g) {
    for (const DigitFlag& flag : kDigitFlags) {
        if (flag.position > line.size())
            continue;
        const int d = digit(line[flag.position - 1]);
        if (d >= flag.lo && d <= flag.hi)
            g.*flag.value = d;
    }
    for (const SwitchFlag& flag : kSwitchFlags) {
        if (flag.position > line.size())
            continue;
        const char c = line[flag.position - 1];
        if (flag.marker || c == '1' || c == '0')
            g.*flag.value = c == flag.on;
    }
}

QByteArray formatGeneralFlags(const GeneralFlags& g) {
    static const GeneralFlags defaults;
    QByteArray line(20, '#');
    for (const DigitFlag& flag : kDigitFlags) {
        const int v = g.*flag.value;
        line[flag.position - 1] = char('0' + (v >= flag.lo && v <= flag.hi ? v : defaults.*flag.value));
    }
    for (const SwitchFlag& flag : kSwitchFlags)
        line[flag.position - 1] = g.*flag.value ? flag.on : (flag.marker ? '#' : '0');
    return line;
}

// The computer seats' levels stand in the rule line after the automatic collection, one character a seat.
constexpr int kFirstLevelCharacter = 4;
constexpr char kExpertMark = 'E';

PlayerLevel levelOf(const QByteArray& rules, Seat seat) {
    const int at = kFirstLevelCharacter - 1 + (seat - 1); // character positions count from 1
    return at < rules.size() && rules[at] == kExpertMark ? PlayerLevel::Expert : PlayerLevel::Classic;
}

// Lines 10 to 35: each step needs its line to be at least so long; the first that is not stops the rest.
// Returns true when the chain reached its end.
bool applyChain(const QList<QByteArray>& lines, Options& o) {
    auto line = [&](int n) -> const QByteArray& { return lines[n - 1]; };
    auto text = [&](int n) { return fromCp1251(line(n)); };
    auto longEnough = [&](int n, int minimum) { return line(n).size() >= minimum; };

    for (int i = 0; i < 4; ++i) {
        if (!longEnough(10 + i, 2))
            return false;
        o.fontNames[std::size_t(i)] = text(10 + i);
    }
    for (int i = 0; i < 4; ++i) {
        if (!longEnough(14 + i, 1))
            return false;
        o.fontSizes[std::size_t(i)] = number(line(14 + i), 10, 999, o.fontSizes[std::size_t(i)]);
    }
    if (!longEnough(18, 1))
        return false;
    o.lanAddress = text(19);
    if (!longEnough(20, 1))
        return false;
    o.lanPort = number(line(20), 1, 65535, o.lanPort);
    if (!longEnough(21, 1) || !longEnough(22, 1))
        return false;
    // Pattern in characters 1-2 and colour in character 3; a line that does not hold both keeps them.
    if (const QByteArray bg = line(22); bg.size() >= 3) {
        const int pattern = number(bg.left(2), 0, kBackgroundPatterns, -1);
        const int colour = digit(bg[2]);
        if (pattern >= 0 && colour >= 0 && colour < kBackgroundColours) {
            o.backgroundPattern = pattern;
            o.backgroundColour = colour;
        }
    }
    if (!longEnough(23, 1) || !longEnough(24, 1))
        return false;
    o.playerName = text(24);
    if (!longEnough(26, 1))
        return false;
    o.worldTopTenPath = text(26);
    if (!longEnough(27, 1))
        return false;
    o.nickname = text(27).left(12);
    if (!longEnough(28, 1))
        return false;
    if (const QString code = text(28); CountryCode::parse(code))
        o.countryCode = code;
    if (line(28).size() != 5)
        return false;
    if (!longEnough(29, 1))
        return false;
    o.city = text(29).left(15);
    if (!longEnough(30, 1))
        return false;
    const char gender = line(30)[0];
    o.gender = QChar(gender == 'M' || gender == 'W' ? gender : 'M');
    if (!line(31).isEmpty())
        o.statisticsPath = text(31);
    o.gifRecording = line(33) == QByteArray("\xE8");
    o.gifCapture = number(line(34), 1, 2, o.gifCapture);
    o.gifDelayMs = number(line(35), 10, 60000, o.gifDelayMs);
    return true;
}

} // namespace

Options defaultOptions() {
    Options o;
    o.playerName = PhraseIn(phrase_row::mrX, o.general.language);
    o.worldTopTenPath = builtInWorldTopTenPath();
    o.statisticsPath = builtInStatisticsPath();
    return o;
}

Options parseOptions(const QList<QByteArray>& lines) {
    Options o = defaultOptions();
    if (lines.size() < kOptionsLines)
        return o;
    applyGeneralFlags(lines[1], o.general);
    // The default name follows the language the file chose.
    o.playerName = PhraseIn(phrase_row::mrX, o.general.language);
    o.faceDeck = number(lines[3], 0, kDeckCount - 1, o.faceDeck);
    const QByteArray& backs = lines[5];
    if (backs.size() <= 2)
        return o;
    o.backSet = number(backs.left(2), 0, kBackSetCount - 1, o.backSet);
    o.backAlwaysOne = backs[2] == '1';
    const QByteArray& rules = lines[7];
    o.rules.doubleDarkScore = rules.size() >= 1 && rules[0] == '1';
    o.rules.showCardsAtEnd = rules.size() >= 2 && rules[1] == '1';
    o.autoCollect = rules.size() >= 3 && rules[2] == '1';
    for (Seat seat = 1; seat < kPersonSeat; ++seat)
        o.rules.levels[seat] = levelOf(rules, seat);
    o.chainComplete = applyChain(lines, o);
    return o;
}

Options ReadOptions(const QString& path) {
    // A file that cannot be opened gets a second try before the defaults stand.
    auto lines = readLines(path);
    if (!lines)
        lines = readLines(path);
    return lines ? parseOptions(*lines) : defaultOptions();
}

QList<QByteArray> formatOptions(const Options& o) {
    auto num = [](int v) { return QByteArray::number(v); };
    QList<QByteArray> lines;
    lines << "<# General>" << formatGeneralFlags(o.general);
    lines << "<# Cards>" << num(o.faceDeck);
    lines << "<# Decks>"
          << rightAligned(num(std::clamp(o.backSet, 0, 99)), 2, '0') + (o.backAlwaysOne ? "1" : "0");
    QByteArray rules = QByteArray(o.rules.doubleDarkScore ? "1" : "0") +
                       (o.rules.showCardsAtEnd ? "1" : "0") + (o.autoCollect ? "1" : "#");
    for (Seat seat = 1; seat < kPersonSeat; ++seat)
        rules += o.rules.levels[seat] == PlayerLevel::Expert ? kExpertMark : '#';
    lines << "<# Individual>" << rules;
    lines << "<# Fonts>";
    for (const QString& name : o.fontNames)
        lines << toCp1251(name);
    for (int size : o.fontSizes)
        lines << num(size);
    lines << "<# IP & Port>" << toCp1251(o.lanAddress) << num(o.lanPort);
    QByteArray background = num(o.backgroundPattern) + num(o.backgroundColour);
    if (background.size() == 2)
        background.prepend('0');
    lines << "<# Background>" << background;
    lines << "<# Name Of Player>" << toCp1251(o.playerName);
    lines << "<# World Top Ten>" << toCp1251(o.worldTopTenPath) << toCp1251(o.nickname.left(12))
          << toCp1251(o.countryCode) << toCp1251(o.city.left(15)) << QByteArray(1, char(o.gender.toLatin1()))
          << toCp1251(o.statisticsPath);
    lines << "<# Save Games as GIF>" << QByteArray(o.gifRecording ? "\xE8" : "\xEB") << num(o.gifCapture)
          << num(o.gifDelayMs);
    return lines;
}

bool WriteOptions(const QString& path, const Options& options) {
    const QList<QByteArray> lines = formatOptions(options);
    return writeLinesAtomically(path, lines) || writeLinesAtomically(path, lines);
}

} // namespace vexlar
