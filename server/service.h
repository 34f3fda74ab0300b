#pragma once
// The game service behind its HTTP layer: one request in (method, path, body, the caller's address), one
// answer out. The scripts (account, world server, statistics, photo upload), the service locator, the news
// page, the address echo and the download folders all live here; the HTTP layer only carries bytes, so the
// whole service can be driven without a network.

#include "server/demo_station.h"
#include "server/passwords.h"
#include "server/requests.h"
#include "server/storage.h"
#include "server/tour_seats.h"

// The world tables' game numbers are the program's (kGameWindows, kGameAndroid, kGameAccount, kGameChat).
#include "net/service/service_records.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <mutex>

namespace vexlar::service {

struct ServiceConfig {
    QString dataFolder;          // downloads/ and musik/ are served from here
    QString publicUrl;           // the base address the locator names, without a "/" at the end
    bool trustProxy = false;     // the caller is the last address of X-Forwarded-For (behind our own proxy)
    PasswordCost passwordCost{}; // zeros: libsodium's interactive limits
    QString tourAddress;         // where players connect to the tables; empty: the public URL's host
};

struct HttpRequest {
    QByteArray method;
    QByteArray path; // percent escapes already decoded, no query
    QByteArray body;
    QByteArray peer; // the connection's address
    QByteArray forwardedFor;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QString file;             // when set, the body is this file's content
    bool demoStation = false; // when set, the body is the demo station's endless stream
};

// The operator's switches, kept in the database so that every service process sees them.
namespace switches {
inline constexpr char kNews[] = "news";
inline constexpr char kPauseChat[] = "pause_chat";
inline constexpr char kPauseWorld[] = "pause_world";
inline constexpr char kTourState[] = "tour_state";       // "Y" on, "N" off
inline constexpr char kTourGreeting[] = "tour_greeting"; // with blanks
} // namespace switches

class GameService {
public:
    GameService(ServiceConfig config, Storage& storage);

    HttpResponse handle(const HttpRequest& request);
    // The most body bytes a request to `path` may carry (HTTP 413 beyond).
    static qint64 bodyLimit(QByteArrayView path);
    // The demo station, from the music folder's MP3 files as they were at start.
    const DemoStation& demoStation() const { return m_demoStation; }

    // The script part alone: a parsed request's reply, Windows-1251 text. `caller` is the address the
    // request came from (the tournament shows it as the player's).
    QByteArray answer(const Request& request, const QString& caller = {});

    // The online tournament's seats, which the table servers share.
    TourSeats& tourSeats() { return m_tour; }
    Storage& storage() { return m_storage; }

private:
    struct Account;
    std::optional<Account> findAccount(const QString& nick);
    std::optional<Account> authenticate(const FormFields& fields);
    std::optional<Account> authenticate(const QString& nick, const QByteArray& password);
    QString switchValue(const char* name);

    QByteArray registerAccount(const FormFields& f);
    QByteArray readAccount(const FormFields& f);
    QByteArray readGameRecord(const FormFields& f);
    QByteArray saveGameRecord(const FormFields& f);
    QByteArray readRatingPlace(const FormFields& f);
    QByteArray readClubMemberCount();
    QByteArray readClubTopTen();
    QByteArray readQivs(const FormFields& f);
    QByteArray saveQivs(const FormFields& f);
    QByteArray transferQivs(const FormFields& f);
    QByteArray readContactInfo(const FormFields& f);
    QByteArray saveContactInfo(const FormFields& f);
    QByteArray readWorldTable(const FormFields& f);
    QByteArray readWorldPlace(const FormFields& f);
    QByteArray readWorldGameCount(const FormFields& f);
    QByteArray submitWorldResult(const FormFields& f);
    QByteArray readStatistics(const FormFields& f);
    QByteArray report(Operation op, const FormFields& f);
    QByteArray uploadPhoto(const FormFields& f);
    QByteArray readTables(const FormFields& f);
    QByteArray readServerInfo(const FormFields& f);
    QByteArray takeSeat(const FormFields& f, const QString& caller);
    QByteArray readClient(const FormFields& f);
    QByteArray readTournamentRating(const FormFields& f);
    QByteArray readTournamentTopTen(const FormFields& f);
    QByteArray readTournamentPlace(const FormFields& f);
    QByteArray tourSeatText(const std::optional<TourPlayer>& player) const;

    QString callerAddress(const HttpRequest& request) const;
    HttpResponse script(Endpoint endpoint, const HttpRequest& request);
    HttpResponse locator();
    HttpResponse news();
    HttpResponse paymentPage();
    HttpResponse photo(const QByteArray& nick);
    HttpResponse folderFile(const QString& folder, const QByteArray& name);
    HttpResponse stationList();

    ServiceConfig m_config;
    Storage& m_storage;
    QByteArray m_dummyHash;
    DemoStation m_demoStation;
    // The latest reply of each world table with the tables' generation it was read at.
    std::mutex m_tableCacheMutex;
    QHash<qint64, std::pair<qint64, QByteArray>> m_tableCache;
    TourSeats m_tour;
};

// The reply text of a rating: up to 15 significant digits, "." as the decimal mark, never an exponent, and 0
// for a magnitude below 0.00001.
QByteArray ratingText(double rating);

} // namespace vexlar::service
