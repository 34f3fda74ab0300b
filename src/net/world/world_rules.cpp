#include "net/world/world_rules.h"

#include "settings/player_file.h"

namespace vexlar::world {
namespace {

constexpr int kClubRatingPage = 1;
constexpr int kAccountCyclesPage = 2;
constexpr int kWindowsCyclesPage = 3;
constexpr int kAndroidCyclesPage = 4;
constexpr int kTournamentPage = 5;
constexpr int kLocalPage = 6;
constexpr int kLanPage = 7;

constexpr int kAccountLoggedIn = 3;

int checked(int page) {
    return page >= 1 && page <= kPageCount ? page : kWindowsCyclesPage;
}

} // namespace

QString pageTitle(int page) {
    static const std::array<const char*, kPageCount> titles{"ACCOUNT. RATING. ALL GAMES",
                                                            "ACCOUNT. SCORE. GAMES IN CYCLE",
                                                            "WINDOWS. SCORE. GAMES IN CYCLE",
                                                            "ANDROID. SCORE. GAMES IN CYCLE",
                                                            "WINDOWS. ONLINE TOURNAMENT",
                                                            "WINDOWS. LOCAL GAMES WITH PC",
                                                            "WINDOWS. NET GAMES"};
    return QString::fromLatin1(titles[std::size_t(checked(page) - 1)]);
}

PageSource pageSource(int page) {
    switch (checked(page)) {
    case kClubRatingPage:
        return PageSource::ClubTopTen;
    case kTournamentPage:
        return PageSource::TournamentTopTen;
    case kLocalPage:
    case kLanPage:
        return PageSource::PlayerFile;
    default:
        return PageSource::WorldTable;
    }
}

int pageGameNumber(int page) {
    switch (checked(page)) {
    case kAccountCyclesPage:
        return 369;
    case kWindowsCyclesPage:
        return 69;
    case kAndroidCyclesPage:
        return 169;
    default:
        return 0;
    }
}

bool pageShowsFlags(int page) {
    return checked(page) == kWindowsCyclesPage;
}

int openingPage(int lastPage) {
    return lastPage >= kAccountCyclesPage && lastPage <= kAndroidCyclesPage ? lastPage : kWindowsCyclesPage;
}

std::optional<int> topTenCommandPage(bool packWindows, bool lanMode) {
    if (!packWindows)
        return std::nullopt;
    return lanMode ? kLanPage : kLocalPage;
}

std::array<int, 12> gameReportValues(const FinishedGameFacts& game) {
    std::array<int, 12> r{};
    const bool computer = game.table == FinishedGameFacts::Table::Computer;
    r[0] = computer ? 1 : 0;
    r[1] = game.gamesPlayed > 0 && game.gamesPlayed % kCycleGames == 0 ? 1 : 0;
    if (computer) {
        r[2] = game.score > 0 ? game.score : 0;
        r[3] = game.score < 0 ? -game.score : 0;
    }
    r[4] = game.table == FinishedGameFacts::Table::Lan && game.lanHost ? game.gamesPerStart : 0;
    r[5] = game.table == FinishedGameFacts::Table::Online && game.onlineSeatOne ? 1 : 0;
    return r;
}

bool submissionDue(const FinishedGameFacts& game) {
    return game.table == FinishedGameFacts::Table::Computer && game.gamesPlayed > 0 &&
           game.gamesPlayed % kCycleGames == 0 && game.accountState < kAccountLoggedIn;
}

bool submissionSendEnabled(FieldCheck nick, FieldCheck city, bool passportUsed, bool sent) {
    if (sent || city == FieldCheck::Invalid)
        return false;
    return passportUsed ? nick == FieldCheck::Valid : nick != FieldCheck::Invalid;
}

std::optional<bool> startReportUnique(const QByteArray& installationLabel, bool registered) {
    if (installationLabel == kUnreportedLabel)
        return std::nullopt;
    return !registered;
}

bool likeNeedsNick(const QString& passportNick) {
    return passportNick == Passport{}.nick;
}

} // namespace vexlar::world
