#pragma once
// The world tables and the statistics reports, as rules: what the windows and the main window decide before
// they draw or send anything.
//
// Terminology: a "cycle" is a series of 30 games against the computer; its score is what the world tables
// collect. The world tables window has seven pages: the club's rating, the cycle tables of the club accounts
// (game number 369), of this game (69) and of its mobile edition (169), the online tournament's top ten, and
// the top tens of the two player files (games with the computer, LAN games).

#include "i18n/countries.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

namespace vexlar::world {

inline constexpr int kPageCount = 7;
inline constexpr int kCycleGames = 30;

enum class PageSource {
    ClubTopTen,       // the account script's top ten by rating
    WorldTable,       // a cycle table of the world server
    TournamentTopTen, // the online tournament's best players
    PlayerFile,       // lines 6 to 15 of a player file
};

// The page's title (the same in every language), its source and, for a world table, its game number (0 for
// the others). A page outside 1..7 is treated as page 3.
QString pageTitle(int page);
PageSource pageSource(int page);
int pageGameNumber(int page);
// The world table pages that show the country as a flag (this game's table); the others write the country
// text after the city.
bool pageShowsFlags(int page);

// The page the world tables open on from the menu: the one chosen last when it is a cycle table, else this
// game's cycle table.
int openingPage(int lastPage);
// The main menu's top-ten command: the local page of the world tables window (the LAN page in LAN mode) when
// the side windows wear the window-graphics pack, otherwise nothing (the simple local top ten window).
std::optional<int> topTenCommandPage(bool packWindows, bool lanMode);

// A finished game as the reports see it.
struct FinishedGameFacts {
    enum class Table { Computer, Lan, Online };
    Table table = Table::Computer;
    int gamesPlayed = 0; // this game included
    int score = 0;       // the person's score in this game
    bool lanHost = false;
    int gamesPerStart = 0; // the LAN host's "Number games"
    bool onlineSeatOne = false;
    int accountState = 0; // 3 and above: logged in to a club account
};

// R1 to R12 of the game report.
std::array<int, 12> gameReportValues(const FinishedGameFacts& game);
// The result submission follows the end of a cycle against the computer, not under a club account.
bool submissionDue(const FinishedGameFacts& game);
// The submission window's send button. Before the passport window was used, both fields need only be partly
// valid; after it, the nick must be fully valid. Once sent, never again.
bool submissionSendEnabled(FieldCheck nick, FieldCheck city, bool passportUsed, bool sent);

// The start report: nothing for an installation whose starts are not counted (its label), otherwise whether
// it reports a unique start (the installation is not registered yet).
std::optional<bool> startReportUnique(const QByteArray& installationLabel, bool registered);

// The like's nick: the passport nick, unless it is the default one, which the player is asked to replace.
bool likeNeedsNick(const QString& passportNick);

} // namespace vexlar::world
