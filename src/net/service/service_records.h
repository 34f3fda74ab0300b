#pragma once
// The records the program exchanges with the game service: the club account and its contact card, this game's
// record in the account, a line of the club's top ten, a line of a world table (or a chat message) and the
// global statistics, and the online tournament's players, tables and top tens. Plain values; the defaults
// are what a reply leaves in a field it does not fill.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

namespace vexlar::service {

// Game numbers of the world server: this game's tables (Windows and the Android edition), the club
// accounts' cycles, and the chat. The statistics use this game's number.
inline constexpr int kGameWindows = 69;
inline constexpr int kGameAndroid = 169;
inline constexpr int kGameAccount = 369;
inline constexpr int kGameChat = 100;
// The prefix of this game's record fields ("crdvx4kon"): one club account holds a record per game of the
// maker, and the service keeps them apart by it.
inline constexpr char kGamePrefix[] = "crdvx4";

// A club account's contact card (all texts; the service keeps each to 100 characters).
struct TInfo14 {
    QString Name1, Name2, About, Telephone, EMailO, Skype, WebSite, OK, VK, Telegram, FaceBook, Twitter,
        Instagramm, YouTube;
    friend bool operator==(const TInfo14&, const TInfo14&) = default;
};

// A club account. Texts travel blank-separated, so none of them holds a blank, "$", "*", "~" or "#".
struct TQivUser {
    QString Nick;
    QString Pw;
    QString City = QStringLiteral("#");
    QString Country1 = QStringLiteral("#"); // the country's short name ("Russia")
    QString Country2 = QStringLiteral("#"); // the country code ("1-001")
    QChar Sex = u'#';                       // 'M' or 'W'
    QString EMail = QStringLiteral("#");
    QString DateR = QStringLiteral("00.00.0000"); // registration date
    QString R01 = QStringLiteral("#"), R02 = QStringLiteral("#"), R03 = QStringLiteral("#");
    std::int32_t R04 = 0; // the Qivs balance
    std::int32_t R05 = 0, R06 = 0;
    QString PwC; // the password scrambled, as the user file keeps it
    TInfo14 Info;
    friend bool operator==(const TQivUser&, const TQivUser&) = default;
};

// This game's record in an account. A cycle is 30 games; the rating is the mean score per game plus one
// thirtieth of the games played. (The account holds further fields for the maker's other games, which this
// game never exchanges.)
struct TQivGame {
    std::int32_t Kon = 0;      // games played
    std::int32_t Score = 0;    // score gathered in the current cycle
    std::int32_t Sessions = 0; // completed cycles
    double Rating = 0;
    QChar PlayNow = u'N';
    std::int32_t R1 = 0;
    QString R2 = QStringLiteral("#");
    std::int32_t Place = 0; // place in the rating table, from ReadRatingPlace
    std::int32_t Best = 0;  // best cycle score
    std::int32_t KonL = 0;  // games played in the current cycle
    friend bool operator==(const TQivGame&, const TQivGame&) = default;
};

// One line of the club's top ten by rating. Country is the country code ("1-001"): the flag and every name
// of the country follow from it.
struct TQivTop10 {
    QString Nick, City, Country;
    QChar Sex = u'M';
    double Rating = 0;
    friend bool operator==(const TQivTop10&, const TQivTop10&) = default;
};
using ClubTopTen = std::array<TQivTop10, 10>;

// A player as the tournament server knows him: the account's nick, his tournament figures (the sum of his
// game totals, the games finished and the rating), the account's country name, city and sex, and the address
// the server saw him at. A free seat reads "X" for every text, 0 for the numbers and "X" or "M" for the sex.
struct TQivClient {
    QString Nick = QStringLiteral("X");
    std::int32_t Score = 0;
    std::int32_t Kon = 0;
    std::int32_t Rating = 0;
    QString Country = QStringLiteral("X");
    QString City = QStringLiteral("X");
    QChar Sex = u'M';
    QString IP = QStringLiteral("X");
    bool isFree() const { return Nick == QLatin1String("X"); }
    friend bool operator==(const TQivClient&, const TQivClient&) = default;
};

// One table of the online tournament: where its table connection listens, how many seats are free, whether
// its game runs (R1 1), and the four seats. A table the reply did not name keeps these defaults.
struct TQivTable_4 {
    QString IP = QStringLiteral("0.0.0.0");
    std::int32_t Port = 0;
    std::int32_t Free = 0;
    std::int32_t R1 = 0;
    QString R2 = QStringLiteral("X");
    QString Nick1 = QStringLiteral("X");
    std::int32_t Score1 = 0, Kon1 = 0, Rating1 = 0;
    QString Country1 = QStringLiteral("X"), City1 = QStringLiteral("X");
    QChar Sex1 = u'M';
    QString IP1 = QStringLiteral("X");
    QString Nick2 = QStringLiteral("X");
    std::int32_t Score2 = 0, Kon2 = 0, Rating2 = 0;
    QString Country2 = QStringLiteral("X"), City2 = QStringLiteral("X");
    QChar Sex2 = u'M';
    QString IP2 = QStringLiteral("X");
    QString Nick3 = QStringLiteral("X");
    std::int32_t Score3 = 0, Kon3 = 0, Rating3 = 0;
    QString Country3 = QStringLiteral("X"), City3 = QStringLiteral("X");
    QChar Sex3 = u'M';
    QString IP3 = QStringLiteral("X");
    QString Nick4 = QStringLiteral("X");
    std::int32_t Score4 = 0, Kon4 = 0, Rating4 = 0;
    QString Country4 = QStringLiteral("X"), City4 = QStringLiteral("X");
    QChar Sex4 = u'M';
    QString IP4 = QStringLiteral("X");

    // Seat 1..4 as one record (a seat out of range reads free).
    TQivClient client(int seat) const {
        switch (seat) {
        case 1:
            return {Nick1, Score1, Kon1, Rating1, Country1, City1, Sex1, IP1};
        case 2:
            return {Nick2, Score2, Kon2, Rating2, Country2, City2, Sex2, IP2};
        case 3:
            return {Nick3, Score3, Kon3, Rating3, Country3, City3, Sex3, IP3};
        case 4:
            return {Nick4, Score4, Kon4, Rating4, Country4, City4, Sex4, IP4};
        default:
            return {};
        }
    }
    friend bool operator==(const TQivTable_4&, const TQivTable_4&) = default;
};
using TourTables = std::array<TQivTable_4, 10>;

// The tournament server's state letter ('Y' on, 'N' off) and its greeting, blanks already restored.
struct TourServerInfo {
    QChar state = u'N';
    QString greeting;
    friend bool operator==(const TourServerInfo&, const TourServerInfo&) = default;
};

// A TakeSeat answer: code 0 accepted (a take carries the ticket the table connection presents), 2 refused
// because the seat is taken or not the table's next free one, 1 anything else.
struct TakeSeatResult {
    int code = 1;
    QByteArray ticket;
    friend bool operator==(const TakeSeatResult&, const TakeSeatResult&) = default;
};

// One line of a world table (or of a tournament top ten); in the chat (game 100) Score is the message number,
// R09 the time, date and program and R10 the text, both with "_" for every blank. A line the reply did not
// fill has the nick "#".
struct TQivRecord {
    std::int32_t RID = 0;
    std::int32_t GID = 0;
    std::int32_t Score = 0;
    QString Nick = QStringLiteral("#");
    QString Country = QStringLiteral("#");
    QString City = QStringLiteral("#");
    QString R07 = QStringLiteral("#"); // sex letter
    QString R08 = QStringLiteral("#"); // program version
    QString R09 = QStringLiteral("#");
    QString R10 = QStringLiteral("#*");
    std::int32_t Place = 0;
    bool isEmpty() const { return Nick == QLatin1String("#"); }
    friend bool operator==(const TQivRecord&, const TQivRecord&) = default;
};
using WorldTable = std::array<TQivRecord, 10>;

// The global statistics. StatX: 1 games with the computer, 2 cycles with the computer, 3 points people won
// against the computer, 4 points they lost, 5 LAN games, 6 online games, 7..12 reserved.
struct TQivStat {
    std::int32_t GID = 0;
    std::int32_t Stat1 = 0; // starts
    std::int32_t Stat2 = 0; // unique starts
    std::int32_t Stat3 = 0; // likes
    QString Stat4;          // nick of the last like
    std::array<std::int32_t, 12> StatX{};
    std::int32_t StatY = 0;
    QString StatZ;
    friend bool operator==(const TQivStat&, const TQivStat&) = default;
};

} // namespace vexlar::service
