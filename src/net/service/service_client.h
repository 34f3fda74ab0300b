#pragma once
// The program's side of the game service: every request of the club, the world tables, the statistics, the
// chat, the news and the address echo, as an asynchronous call.
//
// Each operation returns at once; its result arrives later, from the event loop, through the callback it was
// given (never from inside the call). Requests go out one at a time in the order they were asked, so a
// window can ask for a read after a save and get the saved values. Every failure (no connection, a time-out,
// an HTTP error status, a reply the rules cannot read) gives the operation's failure result: nullopt, false,
// -1, or the outcome NoConnect. The operations show nothing; the calling window decides what to say.
//
// The endpoints start from one base address (service_address.h); the locator, read at start, may move the
// account, world and statistics scripts and marks the world tables or the chat paused. Destroying the client
// drops what is still queued without calling back.

#include "service_reply.h"

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <array>
#include <deque>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace vexlar::service {

template <class T> using Done = std::function<void(T)>;

// A result for a world table (or a chat message).
struct WorldSubmission {
    int gid = kGameWindows;
    QString nick, city, country; // the passport's (or the account's) nick, city and country code
    QString sex;                 // "M" or "W"
    int score = 0;               // the chat: the message number (the service numbers them itself)
    QString r9 = QStringLiteral("#");
    QString r10 = QStringLiteral("#");
    QString pw; // account cycles (game 369) only
};

class ServiceClient : public QObject {
    Q_OBJECT

public:
    static constexpr char kUserAgent[] = "QivSpecAccess";
    static constexpr char kAccept[] = "text/html, */*";
    static constexpr char kProgramVersion[] = "5.7f"; // R8 of every world-table submission
    static constexpr int kReadTimeoutMs = 3000;       // world-table and statistics reads
    static constexpr int kDefaultTimeoutMs = 30000;   // everything else: a dead service never holds the queue
    static constexpr qint64 kMaxReplyBytes = 1 << 20;
    static constexpr qsizetype kMaxPhotoBody = 1 << 20; // what the service takes on its photo path

    // The endpoints below `base` (by default serviceBaseAddress()).
    explicit ServiceClient(QObject* parent = nullptr);
    explicit ServiceClient(const QUrl& base, QObject* parent = nullptr);
    ~ServiceClient() override;

    struct Endpoints {
        QUrl locator, account, photoUpload, photoFolder, world, statistics, addressEcho, news, tournament;
    };
    QUrl baseAddress() const { return m_base; }
    // Every endpoint anew from `base`; forgets what the locator said.
    void setBaseAddress(const QUrl& base);
    const Endpoints& endpoints() const { return m_endpoints; }
    // The world server's and the statistics script's addresses as the options file keeps them (scrambled).
    // The options' built-in values stand for the service's own scripts and change nothing; another http or
    // https address replaces the script's; anything else is ignored. The locator, read later, still wins.
    void useStoredAddresses(const QString& scrambledWorld, const QString& scrambledStatistics);
    // As the last locator read left them (both false until one was read, or when it could not be).
    bool worldPaused() const { return m_worldPaused; }
    bool chatPaused() const { return m_chatPaused; }
    // Requests asked for and not yet answered, the running one included.
    int pendingRequests() const;

    // The account script.
    void RegisterAccount(const TQivUser& user, Done<RegisterResult> done);
    void ReadAccount(const QString& nick, const QString& pw, Done<std::optional<TQivUser>> done);
    void ReadGameRecord(const QString& nick, const QString& pw, Done<std::optional<TQivGame>> done);
    void SaveGameRecord(const QString& nick, const QString& pw, const TQivGame& game, Done<bool> done);
    // The place a rating would take (1 + the records with a higher one); -1 on failure.
    void ReadRatingPlace(double rating, Done<int> done);
    void ReadClubMemberCount(Done<int> done);
    void ReadClubTopTen(Done<std::optional<ClubTopTen>> done);
    void ReadQivs(const QString& nick, Done<std::optional<int>> done);
    // Spends Qivs (amount <= 0); the service refuses a positive amount.
    void SaveQivs(const QString& nick, const QString& pw, int amount, Done<bool> done);
    // Moves `amount` Qivs to `recipient` in one step; the result carries the new own balance.
    void TransferQivs(const QString& nick, const QString& pw, const QString& recipient, int amount,
                      Done<TransferResult> done);
    void ReadContactInfo(const QString& nick, Done<std::optional<TInfo14>> done);
    // "$" and "~" in the fields become blanks: they separate the reply's fields.
    void SaveContactInfo(const QString& nick, const QString& pw, const TInfo14& info, Done<bool> done);
    // The photo's JPEG bytes; nullopt when there is none or it is not a JPEG.
    void DownloadPhoto(const QString& nick, Done<std::optional<QByteArray>> done);
    // Refused before anything is sent when `jpeg` is not a JPEG or too large for the service.
    void UploadPhoto(const QString& nick, const QString& pw, const QByteArray& jpeg, Done<bool> done);

    // A file of the service's download folder (kDownloadPath), as a whole: nullopt when the exchange failed
    // or broke off before the announced length, and for a name that is not a bare file name.
    void DownloadFile(const QString& fileName, Done<std::optional<QByteArray>> done);

    // The locator: applies what it names to the endpoints and the pause flags, then calls back and emits
    // locatorRead. A locator that cannot be read changes nothing (result.read false).
    void ReadServiceLocator(Done<LocatorResult> done = {});

    // The world server.
    void ReadWorldTable(int gid, Done<std::optional<WorldTable>> done);
    void ReadWorldPlace(int gid, const QString& nick, const QString& city,
                        Done<std::optional<WorldTable>> done);
    void ReadWorldGameCount(int gid, Done<int> done);
    // The place reached (for the chat: the message's number); -1 on failure.
    void SubmitWorldResult(const WorldSubmission& result, Done<int> done);

    // The statistics script (game 69).
    void ReadStatistics(Done<std::optional<TQivStat>> done);
    void ReportStart(bool unregistered, Done<bool> done);
    void ReportLike(const QString& nick, Done<bool> done);
    void ReportGame(const std::array<int, 12>& values, Done<bool> done);

    // The online tournament's server (tables 1..10, seats 1..4). Reads of the tables and the server's state
    // wait 3 seconds at most, like the world tables.
    void ReadTables(Done<std::optional<TourTables>> done);
    void ReadServerInfo(Done<std::optional<TourServerInfo>> done);
    // action 1 takes the seat (the result carries the ticket the table connection presents), 2 leaves the own
    // seat (the server frees the later seats of the table too), 0 clears a seat; `pw` is the password of the
    // account that takes or holds the seat.
    void TakeSeat(int table, int seat, int action, const TQivClient& client, const QString& pw,
                  Done<TakeSeatResult> done);
    void ReadClient(int table, int seat, Done<std::optional<TQivClient>> done);
    // The nick's tournament Score, Kon and Rating.
    void ReadTournamentRating(const QString& nick, Done<std::optional<TQivClient>> done);
    // kind 's' by score, 'r' by rating, 'k' by games; R07 holds the sorting value, Score the score.
    void ReadTournamentTopTen(QChar kind, Done<std::optional<WorldTable>> done);
    // The place `value` would take in that order (1 + the players with a better one); -1 on failure.
    void ReadTournamentPlace(QChar kind, double value, Done<int> done);

    // The news page's newest news number (0 on failure) and the caller's address as the service sees it
    // (empty on failure).
    void ReadNews(Done<int> done);
    void ReadExternalAddress(Done<QString> done);
    // The music folder below the base address, and its playlist page as it came (nullopt on failure).
    QUrl musicFolder() const;
    void ReadPlaylist(Done<std::optional<QByteArray>> done);

signals:
    void locatorRead(const vexlar::service::LocatorResult& result);

private:
    // What came back: the body when the exchange succeeded with a 2xx status.
    using Finish = std::function<void(std::optional<QByteArray>)>;
    struct Pending {
        QNetworkRequest request;
        std::optional<QByteArray> body; // a form post; nullopt: a GET; an invalid URL: fails at its turn
        Finish finish;
    };

    void post(const QUrl& url, const QByteArray& body, int timeoutMs, Finish finish);
    void get(const QUrl& url, Finish finish);
    // A script's reply, decoded from Windows-1251, handed to `parse`, whose result goes to `done`.
    template <class T, class Parse>
    void script(const QUrl& url, const QByteArray& body, int timeoutMs, Parse parse, T failure, Done<T> done);
    void enqueue(Pending pending);
    void startNext();
    void finished();

    QUrl m_base;
    Endpoints m_endpoints;
    bool m_worldPaused = false;
    bool m_chatPaused = false;
    QNetworkAccessManager* m_network = nullptr;
    std::deque<Pending> m_queue;
    QPointer<QNetworkReply> m_reply;
    Finish m_running;
};

} // namespace vexlar::service
