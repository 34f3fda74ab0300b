#pragma once
// Reading the game service's replies. A reply is a short text (Windows-1251, decoded to one QChar per byte)
// built from a few pieces that every operation reads the same way:
//
//   ok$Perm Russia 1-001 W ann@mail.ru 01.02.2026 xxx xxx xxx 5 0 0#
//   ^^ marker  ^ section (after "$"), fields by blanks                ^ terminator, never part of a value
//
// - Marker: "ok", "no" or "is" before the first "$" (the data after it may hold any letters: a city such as
//   "Krasnodar" must not read as a refusal).
// - Section: starts after a "$" and ends before the next "$" (in list replies also the next "*") or, when
// none
//   follows, one character before the end: the last character of a reply is its terminator.
// - Fields: numbered from 1; an empty field counts, so a double blank moves every later field one place on.
// - Number: the digits after the last "$" that is not the final character, up to the first non-digit and
//   never the final character ("$17$" reads 17, "$17" reads 1).
// - Decimal: a rating with "." (or any one other non-digit) as its decimal point; an empty field is 0.
//
// One parse function per operation turns a reply into its result; std::nullopt (or -1, or false) is the
// operation's failure. The functions are pure and take any text: the service's replies are checked here.

#include "service_records.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace vexlar::service {

// --- The rules -------------------------------------------------------------------------------------------

// The marker stands before the first "$" (anywhere when there is none).
bool hasMarker(QStringView reply, QStringView marker);
// The first section (after the first "$"), or nullopt when the reply has no "$" before its final character.
std::optional<QStringView> firstSection(QStringView reply);
// The list records: each "$" opens one that ends before the next "*" or "$", or one character before the end.
QList<QStringView> listRecords(QStringView reply, qsizetype max);
// The fields of a section: field 1 is element 0.
QList<QStringView> sectionFields(QStringView section, QChar separator = u' ');
// The number rule; nullopt when no digit stands there or the number does not fit.
std::optional<int> numberAfterLastDollar(QStringView reply);
// A whole, optionally signed, decimal number and nothing else; nullopt otherwise.
std::optional<int> integerField(QStringView field);
// The decimal rule; nullopt when the field is not a number.
std::optional<double> decimalField(QStringView field);
// The statistics acknowledgement: after the last "$" that is not the final character, up to the next "#",
// the second and third characters are "ok" ("$ ok#").
bool statisticsAcknowledged(QStringView reply);

// --- The operations --------------------------------------------------------------------------------------

enum class RegisterResult { Created = 0, NickTaken = 1, Failed = 2 };
RegisterResult parseRegister(QStringView reply);

// The account as read, carrying the nick and password that were sent.
std::optional<TQivUser> parseReadAccount(QStringView reply, const QString& nick, const QString& pw);
std::optional<TQivGame> parseReadGameRecord(QStringView reply);
// ClubTopTen: up to ten records, highest rating first; the rest stay empty.
std::optional<ClubTopTen> parseClubTopTen(QStringView reply);
std::optional<int> parseReadQivs(QStringView reply);
std::optional<TInfo14> parseContactInfo(QStringView reply);
// SaveGameRecord, SaveQivs, SaveContactInfo and the photo upload: "ok" before any data.
bool parseAccepted(QStringView reply);

// A Qivs transfer, carried out by the service in one step.
enum class TransferOutcome {
    Done,        // the new own balance is in `balance`
    TooLittle,   // the sender's balance does not cover the amount
    UnknownNick, // no club member with the recipient's nick
    Refused,     // the amount is not positive, or the recipient is the sender
    LoginFailed, // unknown nick or wrong password
    NoConnect,   // no reply, or one that is none of the above
};
struct TransferResult {
    TransferOutcome outcome = TransferOutcome::NoConnect;
    int balance = 0;
    friend bool operator==(const TransferResult&, const TransferResult&) = default;
};
TransferResult parseTransfer(QStringView reply);

// ReadWorldTable and ReadWorldPlace: up to ten lines for game `gid`; a number field that is not a number
// fails the whole reply.
std::optional<WorldTable> parseWorldTable(QStringView reply, int gid);
std::optional<TQivStat> parseStatistics(QStringView reply, int gid);

// The online tournament. ReadTables: up to ten table records of 38 fields (the first, the table's number,
// unused); a number field that is not a number fails the whole reply.
std::optional<TourTables> parseTourTables(QStringView reply);
// ReadServerInfo: the state letter and the greeting, every "_" of it a blank again.
std::optional<TourServerInfo> parseTourServerInfo(QStringView reply);
// TakeSeat: "is" wins over "ok"; an accepted take must carry its ticket (32 lowercase hex digits).
TakeSeatResult parseTakeSeat(QStringView reply, bool take);
// ReadClient: one seat's player (Sex "M" when the reply has none).
std::optional<TQivClient> parseTourClient(QStringView reply);
// ReadTournamentRating: Score, Kon and Rating of the record; the texts stay those of a free seat.
std::optional<TQivClient> parseTourRating(QStringView reply);
// ReadTournamentTopTen: Place, Nick, City, Country, R07 and Score of up to ten lines.
std::optional<WorldTable> parseTourTopTen(QStringView reply);

// The news page: the five characters after "QivNews" as a number; 0 when there is no such marker or number.
int parseNewsNumber(QStringView page);
// The address echo page: the caller's address, or empty when the page holds anything but one address.
QString parseExternalAddress(QStringView page);

// The photo folder's reply is a JPEG picture when it starts with the JPEG signature.
bool looksLikeJpeg(const QByteArray& bytes);

// --- The service locator ---------------------------------------------------------------------------------

// What the locator document says. Each address is nullopt when the document does not name one (or names
// something that is not an http or https address): the address in use then stays.
struct LocatorResult {
    bool read = false;                        // the document was downloaded
    bool chatPaused = false;                  // "CTGamesPause"
    bool worldPaused = false;                 // "WTGamesPause"
    std::optional<QString> accountAddress;    // "AccPath"
    std::optional<QString> worldAddress;      // "WTGamesPatt"
    std::optional<QString> statisticsAddress; // "StatPath"
    friend bool operator==(const LocatorResult&, const LocatorResult&) = default;
};
// An entry is its key, "=" and the value, which runs up to the next "#" or the end of its line.
std::optional<QString> locatorEntry(QStringView text, QStringView key);
LocatorResult parseLocator(QStringView text);

} // namespace vexlar::service
