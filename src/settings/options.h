#pragma once
// The options file Vexlar4.ini: every user option, read once at start and written once at exit.
//
// Exactly 35 lines of Windows-1251 text with CR LF line ends. Reading is deliberately all-or-nothing in
// stages: a file shorter than 35 lines leaves every default; a short back-set line stops the reading after
// the deck; and lines 10 to 35 are one chain in which the first line that is too short stops everything after
// it. Values that do not fit their item keep that item's default.

#include "catalogue/catalogue.h"
#include "engine/table_state.h"

#include <QString>
#include <array>
#include <optional>

namespace vexlar {

inline constexpr int kOptionsLines = 35;
using catalogue::kBackgroundColours;
using catalogue::kBackgroundPatterns; // 0 = no picture, 1..10
using catalogue::kBackSetCount;
using catalogue::kDeckCount;
inline constexpr int kFlightSpeeds = 6;
inline constexpr int kWindowSizes = 5;

// The twenty characters of line 2.
struct GeneralFlags {
    int language = 0;         // 0..9
    int soundMusic = 1;       // 0 both off, 1 both on, 2 sound only, 3 music only
    bool gifAnimation = true; // animated pictures move
    bool flyCards = true;
    int clubColumn = 1; // second column of the club list: 1 score, 2 rating
    bool lanMode = false;
    bool ownCursors = true;
    int flightSpeed = 4;         // 1..6
    int windowSize = 1;          // 1..5
    bool statsRegistered = true; // the installation is registered with the statistics service
    bool statsListed = true;     // the player is entered in the statistics list
    int radioSource = 0;         // 0 the service, 1 the disk
    int titleColour = 1;         // 1..7
    bool newButtons = false;
    bool packWindowBackgrounds = false;
    int sideTitleStyle = 2; // 1..3
    bool menuDesign2 = false;
    bool tableDesign2 = false;
    bool touchButtons = true;
    bool touchCards = true;

    bool soundOn() const { return soundMusic == 1 || soundMusic == 2; }
    bool musicOn() const { return soundMusic == 1 || soundMusic == 3; }
    friend bool operator==(const GeneralFlags&, const GeneralFlags&) = default;
};

enum class FontRole { Decor, Serif, Fixed, Conew };

struct Options {
    GeneralFlags general;
    int faceDeck = 0;
    int backSet = 0;
    bool backAlwaysOne = false;
    // The rule line: the two rules, then the levels of the computer players on the left, at the top and on
    // the right (seats 1 to 3) in its characters 4 to 6, "E" for the expert and "#" for the classic player;
    // any other character reads as classic. The person's seat 4 has no level and stays classic.
    GameOptions rules;
    // A complete trick is collected by itself after a short pause, instead of waiting for "Ok". Kept in the
    // third character of the rule line ("1" on), which the file otherwise fills with "#".
    bool autoCollect = false;
    std::array<QString, 4> fontNames{"Comic Sans MS", "Comic Sans MS", "FixedSys", "Courier New"};
    std::array<int, 4> fontSizes{100, 100, 100, 100}; // per cent
    QString lanAddress = "127.0.0.1";
    int lanPort = 25666;
    int backgroundPattern = 2;
    int backgroundColour = 0;
    QString playerName;      // the default is "Mr.X" in the chosen language
    QString worldTopTenPath; // scrambled, as stored
    QString nickname = "Incognito";
    QString countryCode = "1-001";
    QString city = "Moscow";
    QChar gender = 'M';
    QString statisticsPath; // scrambled, as stored
    bool gifRecording = false;
    int gifCapture = 1; // 1 the main window, 2 the whole screen
    int gifDelayMs = 1000;

    // How far the last read got: true when the chain of lines 10 to 35 reached its end.
    bool chainComplete = false;

    friend bool operator==(const Options&, const Options&) = default;
};

// Every default; the player's name defaults to "Mr.X" in the default language.
Options defaultOptions();

// Reads the options from the file's lines (without line ends). Missing or short files give the defaults.
Options parseOptions(const QList<QByteArray>& lines);
Options ReadOptions(const QString& path);

// The 35 lines as they are written.
QList<QByteArray> formatOptions(const Options& options);
// Writes the file atomically; false when it could not be written (the caller shows "Can`t save options!").
bool WriteOptions(const QString& path, const Options& options);

} // namespace vexlar
