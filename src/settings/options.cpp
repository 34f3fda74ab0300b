#include "options.h"

#include "i18n/countries.h"
#include "i18n/phrases.h"
#include "scrambler.h"
#include "text_file.h"

#include <algorithm>

namespace vexlar {
namespace {

constexpr int kPhraseMrX = 74;

// A digit character '0'..'9' as its value, or -1.
int digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// Applies a digit flag when it lies in [lo, hi]; anything else keeps the value.
void takeDigit(char c, int lo, int hi, int& value) {
    const int d = digit(c);
    if (d >= lo && d <= hi)
        value = d;
}

void takeBool(char c, bool& value) {
    if (c == '1' || c == '0')
        value = c == '1';
}

// A decimal number in [lo, hi], or the fallback.
int number(const QByteArray& text, int lo, int hi, int fallback) {
    const auto v = parseDecimal(text);
    return v && *v >= lo && *v <= hi ? int(*v) : fallback;
}

void applyGeneralFlags(const QByteArray& line, GeneralFlags& g) {
    auto at = [&](int pos) { return pos <= line.size() ? line[pos - 1] : '\0'; };
    takeDigit(at(1), 0, 9, g.language);
    takeDigit(at(2), 0, 3, g.soundMusic);
    takeBool(at(3), g.gifAnimation);
    takeBool(at(4), g.flyCards);
    takeDigit(at(5), 1, 2, g.clubColumn);
    takeBool(at(6), g.lanMode);
    takeBool(at(7), g.ownCursors);
    takeDigit(at(8), 1, kFlightSpeeds, g.flightSpeed);
    takeDigit(at(9), 1, kWindowSizes, g.windowSize);
    if (line.size() >= 10)
        g.statsRegistered = at(10) == 'R';
    if (line.size() >= 11)
        g.statsListed = at(11) == 'L';
    takeDigit(at(12), 0, 1, g.radioSource);
    takeDigit(at(13), 1, 7, g.titleColour);
    takeBool(at(14), g.newButtons);
    takeBool(at(15), g.packWindowBackgrounds);
    takeDigit(at(16), 1, 3, g.sideTitleStyle);
    takeBool(at(17), g.menuDesign2);
    takeBool(at(18), g.tableDesign2);
    takeBool(at(19), g.touchButtons);
    takeBool(at(20), g.touchCards);
}

QByteArray formatGeneralFlags(const GeneralFlags& g) {
    QByteArray line(20, '#');
    auto put = [&](int pos, char c) { line[pos - 1] = c; };
    auto flag = [](bool b) { return b ? '1' : '0'; };
    auto dig = [](int v) { return char('0' + v); };
    put(1, dig(std::clamp(g.language, 0, 9)));
    put(2, dig(std::clamp(g.soundMusic, 0, 3)));
    put(3, flag(g.gifAnimation));
    put(4, flag(g.flyCards));
    put(5, dig(std::clamp(g.clubColumn, 1, 2)));
    put(6, flag(g.lanMode));
    put(7, flag(g.ownCursors));
    put(8, g.flightSpeed >= 1 && g.flightSpeed <= kFlightSpeeds ? dig(g.flightSpeed) : '4');
    put(9, dig(std::clamp(g.windowSize, 1, kWindowSizes)));
    put(10, g.statsRegistered ? 'R' : '#');
    put(11, g.statsListed ? 'L' : '#');
    put(12, dig(std::clamp(g.radioSource, 0, 1)));
    put(13, dig(std::clamp(g.titleColour, 1, 7)));
    put(14, flag(g.newButtons));
    put(15, flag(g.packWindowBackgrounds));
    put(16, dig(std::clamp(g.sideTitleStyle, 1, 3)));
    put(17, flag(g.menuDesign2));
    put(18, flag(g.tableDesign2));
    put(19, flag(g.touchButtons));
    put(20, flag(g.touchCards));
    return line;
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
    o.playerName = PhraseIn(kPhraseMrX, o.general.language);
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
    o.playerName = PhraseIn(kPhraseMrX, o.general.language);
    o.faceDeck = number(lines[3], 0, kFaceDeckCount - 1, o.faceDeck);
    const QByteArray& backs = lines[5];
    if (backs.size() <= 2)
        return o;
    o.backSet = number(backs.left(2), 0, kBackSetCount - 1, o.backSet);
    o.backAlwaysOne = backs[2] == '1';
    const QByteArray& rules = lines[7];
    o.rules.doubleDarkScore = rules.size() >= 1 && rules[0] == '1';
    o.rules.showCardsAtEnd = rules.size() >= 2 && rules[1] == '1';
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
    lines << "<# Individual>"
          << QByteArray(o.rules.doubleDarkScore ? "1" : "0") + (o.rules.showCardsAtEnd ? "1" : "0") + "####";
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
