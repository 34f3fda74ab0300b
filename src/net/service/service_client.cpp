#include "service_client.h"

#include "service_address.h"
#include "service_body.h"
#include "settings/scrambler.h"
#include "settings/text_file.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>

namespace vexlar::service {
namespace {

QString number(long long value) {
    return QString::number(value);
}

QString withoutSeparators(QString text) {
    for (QChar& c : text)
        if (c == u'$' || c == u'~')
            c = u' ';
    return text;
}

} // namespace

ServiceClient::ServiceClient(QObject* parent)
    : ServiceClient(serviceBaseAddress(), parent) {}

ServiceClient::ServiceClient(const QUrl& base, QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this)) {
    m_network->setProxy(QNetworkProxy::NoProxy);
    setBaseAddress(base);
}

ServiceClient::~ServiceClient() {
    m_queue.clear();
    m_running = nullptr;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void ServiceClient::setBaseAddress(const QUrl& base) {
    m_base = base;
    const auto at = [&base](const char* path) { return serviceUrl(base, QString::fromLatin1(path)); };
    m_endpoints = {at(kLocatorPath),     at(kAccountPath), at(kPhotoUploadPath),
                   at(kPhotoFolderPath), at(kWorldPath),   at(kStatisticsPath),
                   at(kAddressEchoPath), at(kNewsPath),    at(kTournamentPath)};
    m_worldPaused = false;
    m_chatPaused = false;
}

void ServiceClient::useStoredAddresses(const QString& scrambledWorld, const QString& scrambledStatistics) {
    const auto chosen = [](const QString& stored, const QString& builtIn,
                           std::uint32_t key) -> std::optional<QUrl> {
        if (stored == builtIn)
            return std::nullopt;
        const QUrl url(unscramble(stored, key), QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() ||
            (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            return std::nullopt;
        return url;
    };
    if (const auto world = chosen(scrambledWorld, builtInWorldTopTenPath(), kWorldTopTenKey))
        m_endpoints.world = *world;
    if (const auto statistics = chosen(scrambledStatistics, builtInStatisticsPath(), kStatisticsKey))
        m_endpoints.statistics = *statistics;
}

int ServiceClient::pendingRequests() const {
    return int(m_queue.size()) + (m_running ? 1 : 0);
}

// --- The queue -------------------------------------------------------------------------------------------

void ServiceClient::post(const QUrl& url, const QByteArray& body, int timeoutMs, Finish finish) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(timeoutMs);
    enqueue({request, body, std::move(finish)});
}

void ServiceClient::get(const QUrl& url, Finish finish) {
    QNetworkRequest request(url);
    request.setTransferTimeout(kDefaultTimeoutMs);
    enqueue({request, std::nullopt, std::move(finish)});
}

template <class T, class Parse>
void ServiceClient::script(const QUrl& url, const QByteArray& body, int timeoutMs, Parse parse, T failure,
                           Done<T> done) {
    post(url, body, timeoutMs,
         [parse = std::move(parse), failure = std::move(failure),
          done = std::move(done)](std::optional<QByteArray> reply) {
             if (!done)
                 return;
             done(reply ? T(parse(fromCp1251(*reply))) : failure);
         });
}

void ServiceClient::enqueue(Pending pending) {
    pending.request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    pending.request.setRawHeader("Accept", kAccept);
    m_queue.push_back(std::move(pending));
    startNext();
}

void ServiceClient::startNext() {
    if (m_running || m_queue.empty())
        return;
    Pending next = std::move(m_queue.front());
    m_queue.pop_front();
    m_running = std::move(next.finish);
    const QUrl url = next.request.url();
    if (!url.isValid() || url.host().isEmpty()) {
        // Refused before sending (an endpoint that is not an address, a photo that is not a JPEG): the
        // failure still arrives from the event loop and in its turn.
        QTimer::singleShot(0, this, [this] {
            Finish finish = std::move(m_running);
            m_running = nullptr;
            QPointer<ServiceClient> self(this);
            if (finish)
                finish(std::nullopt);
            if (self)
                startNext();
        });
        return;
    }
    m_reply = next.body ? m_network->post(next.request, *next.body) : m_network->get(next.request);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        if (received > kMaxReplyBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, &ServiceClient::finished);
}

void ServiceClient::finished() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QByteArray> body;
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299) {
        body = reply->readAll();
        if (body->size() > kMaxReplyBytes)
            body.reset();
    }
    Finish finish = std::move(m_running);
    m_running = nullptr;
    QPointer<ServiceClient> self(this);
    if (finish)
        finish(std::move(body));
    if (self)
        startNext();
}

// --- The account script ----------------------------------------------------------------------------------

void ServiceClient::RegisterAccount(const TQivUser& user, Done<RegisterResult> done) {
    const QByteArray body = styleA({{"nick", user.Nick},
                                    {"pw", user.Pw},
                                    {"city", user.City},
                                    {"country1", user.Country1},
                                    {"country2", user.Country2},
                                    {"sex", QString(user.Sex)},
                                    {"email", user.EMail},
                                    {"dater", user.DateR},
                                    {"R01", user.R01},
                                    {"R02", user.R02},
                                    {"R03", user.R03},
                                    {"R04", number(user.R04)},
                                    {"R05", number(user.R05)},
                                    {"R06", number(user.R06)}});
    script<RegisterResult>(m_endpoints.account, body, kDefaultTimeoutMs, parseRegister,
                           RegisterResult::Failed, std::move(done));
}

void ServiceClient::ReadAccount(const QString& nick, const QString& pw, Done<std::optional<TQivUser>> done) {
    const QByteArray body = styleB({{"nick", nick}, {"pw", pw}, {"label0", "0"}});
    script<std::optional<TQivUser>>(
        m_endpoints.account, body, kDefaultTimeoutMs,
        [nick, pw](const QString& reply) { return parseReadAccount(reply, nick, pw); }, std::nullopt,
        std::move(done));
}

void ServiceClient::ReadGameRecord(const QString& nick, const QString& pw,
                                   Done<std::optional<TQivGame>> done) {
    const QByteArray body = styleB({{"nick", nick}, {"pw", pw}, {gameField("best"), "0"}});
    script<std::optional<TQivGame>>(
        m_endpoints.account, body, kDefaultTimeoutMs,
        [](const QString& reply) { return parseReadGameRecord(reply); }, std::nullopt, std::move(done));
}

void ServiceClient::SaveGameRecord(const QString& nick, const QString& pw, const TQivGame& game,
                                   Done<bool> done) {
    const QByteArray body = styleA({{"nick", nick},
                                    {"pw", pw},
                                    {gameField("kon"), number(game.Kon)},
                                    {gameField("best"), number(game.Best)},
                                    {gameField("rating"), formatRatingForSending(game.Rating)},
                                    {gameField("ses"), number(game.Sessions)},
                                    {gameField("konl"), number(game.KonL)},
                                    {gameField("score"), number(game.Score)},
                                    {gameField("R1"), number(game.R1)},
                                    {gameField("R2"), game.R2}});
    script<bool>(
        m_endpoints.account, body, kDefaultTimeoutMs,
        [](const QString& reply) { return parseAccepted(reply); }, false, std::move(done));
}

void ServiceClient::ReadRatingPlace(double rating, Done<int> done) {
    const QByteArray body = styleA({{gameField("rating"), formatRatingForSending(rating)}});
    script<int>(
        m_endpoints.account, body, kDefaultTimeoutMs,
        [](const QString& reply) { return numberAfterLastDollar(reply).value_or(-1); }, -1, std::move(done));
}

void ServiceClient::ReadClubMemberCount(Done<int> done) {
    script<int>(
        m_endpoints.account, styleA({{"label1", "0"}}), kDefaultTimeoutMs,
        [](const QString& reply) { return numberAfterLastDollar(reply).value_or(-1); }, -1, std::move(done));
}

void ServiceClient::ReadClubTopTen(Done<std::optional<ClubTopTen>> done) {
    script<std::optional<ClubTopTen>>(
        m_endpoints.account, styleB({{gameField("kon"), "0"}}), kDefaultTimeoutMs,
        [](const QString& reply) { return parseClubTopTen(reply); }, std::nullopt, std::move(done));
}

void ServiceClient::ReadQivs(const QString& nick, Done<std::optional<int>> done) {
    script<std::optional<int>>(
        m_endpoints.account, styleB({{"nick", nick}, {"labelqivread", "0"}}), kDefaultTimeoutMs,
        [](const QString& reply) { return parseReadQivs(reply); }, std::nullopt, std::move(done));
}

void ServiceClient::SaveQivs(const QString& nick, const QString& pw, int amount, Done<bool> done) {
    const QByteArray body =
        styleA({{"nick", nick}, {"pw", pw}, {"labelqivsave", "0"}, {"R04", number(amount)}});
    script<bool>(
        m_endpoints.account, body, kDefaultTimeoutMs,
        [](const QString& reply) { return parseAccepted(reply); }, false, std::move(done));
}

void ServiceClient::TransferQivs(const QString& nick, const QString& pw, const QString& recipient, int amount,
                                 Done<TransferResult> done) {
    const QByteArray body = styleA({{"nick", nick},
                                    {"pw", pw},
                                    {"labelqivtransfer", "0"},
                                    {"to", recipient},
                                    {"amount", number(amount)}});
    script<TransferResult>(
        m_endpoints.account, body, kDefaultTimeoutMs,
        [](const QString& reply) { return parseTransfer(reply); }, TransferResult{}, std::move(done));
}

void ServiceClient::ReadContactInfo(const QString& nick, Done<std::optional<TInfo14>> done) {
    script<std::optional<TInfo14>>(
        m_endpoints.account, styleB({{"nick", nick}, {"labelinforead", "0"}}), kDefaultTimeoutMs,
        [](const QString& reply) { return parseContactInfo(reply); }, std::nullopt, std::move(done));
}

void ServiceClient::SaveContactInfo(const QString& nick, const QString& pw, const TInfo14& info,
                                    Done<bool> done) {
    const QByteArray body = styleA({{"nick", nick},
                                    {"pw", pw},
                                    {"labelinfosave", "0"},
                                    {"namei", withoutSeparators(info.Name1)},
                                    {"name2", withoutSeparators(info.Name2)},
                                    {"about", withoutSeparators(info.About)},
                                    {"telephone", withoutSeparators(info.Telephone)},
                                    {"emailo", withoutSeparators(info.EMailO)},
                                    {"website", withoutSeparators(info.WebSite)},
                                    {"skype", withoutSeparators(info.Skype)},
                                    {"ok", withoutSeparators(info.OK)},
                                    {"vk", withoutSeparators(info.VK)},
                                    {"telegram", withoutSeparators(info.Telegram)},
                                    {"facebook", withoutSeparators(info.FaceBook)},
                                    {"twitter", withoutSeparators(info.Twitter)},
                                    {"instagramm", withoutSeparators(info.Instagramm)},
                                    {"youtube", withoutSeparators(info.YouTube)}});
    script<bool>(
        m_endpoints.account, body, kDefaultTimeoutMs,
        [](const QString& reply) { return parseAccepted(reply); }, false, std::move(done));
}

void ServiceClient::DownloadPhoto(const QString& nick, Done<std::optional<QByteArray>> done) {
    QUrl url = m_endpoints.photoFolder;
    url.setPath(url.path() + nick + QStringLiteral(".jpg"));
    // A nick that would leave the photo folder is no photo of the club's.
    if (nick.isEmpty() || nick.contains(u'/') || nick.contains(u'\\') || nick.startsWith(u'.'))
        url = QUrl();
    get(url, [done = std::move(done)](std::optional<QByteArray> bytes) {
        if (done)
            done(bytes && looksLikeJpeg(*bytes) ? bytes : std::nullopt);
    });
}

void ServiceClient::DownloadFile(const QString& fileName, Done<std::optional<QByteArray>> done) {
    const bool bare = !fileName.isEmpty() && !fileName.contains(u'/') && !fileName.contains(u'\\') &&
                      !fileName.startsWith(u'.');
    const QUrl url = bare ? serviceUrl(m_base, QLatin1String(kDownloadPath) + fileName) : QUrl();
    get(url, [done = std::move(done)](std::optional<QByteArray> bytes) {
        if (done)
            done(std::move(bytes));
    });
}

void ServiceClient::UploadPhoto(const QString& nick, const QString& pw, const QByteArray& jpeg,
                                Done<bool> done) {
    QByteArray body = styleA({{"nick", nick}, {"pw", pw}, {"jpeg", QString::fromLatin1(jpeg.toBase64())}});
    const bool sendable = looksLikeJpeg(jpeg) && body.size() <= kMaxPhotoBody;
    script<bool>(
        sendable ? m_endpoints.photoUpload : QUrl(), body, kDefaultTimeoutMs,
        [](const QString& reply) { return parseAccepted(reply); }, false, std::move(done));
}

void ServiceClient::ReadServiceLocator(Done<LocatorResult> done) {
    get(m_endpoints.locator, [this, done = std::move(done)](std::optional<QByteArray> text) {
        LocatorResult result;
        if (text) {
            result = parseLocator(QString::fromUtf8(*text));
            m_worldPaused = result.worldPaused;
            m_chatPaused = result.chatPaused;
            if (result.accountAddress)
                m_endpoints.account = QUrl(*result.accountAddress);
            if (result.worldAddress)
                m_endpoints.world = QUrl(*result.worldAddress);
            if (result.statisticsAddress)
                m_endpoints.statistics = QUrl(*result.statisticsAddress);
        } else {
            m_worldPaused = false;
            m_chatPaused = false;
        }
        if (done)
            done(result);
        emit locatorRead(result);
    });
}

// --- The world server ------------------------------------------------------------------------------------

void ServiceClient::ReadWorldTable(int gid, Done<std::optional<WorldTable>> done) {
    script<std::optional<WorldTable>>(
        m_endpoints.world, styleB({{"gid", number(gid)}}), kReadTimeoutMs,
        [gid](const QString& reply) { return parseWorldTable(reply, gid); }, std::nullopt, std::move(done));
}

void ServiceClient::ReadWorldPlace(int gid, const QString& nick, const QString& city,
                                   Done<std::optional<WorldTable>> done) {
    script<std::optional<WorldTable>>(
        m_endpoints.world, styleA({{"gid", number(gid)}, {"nick", nick}, {"city", city}}), kReadTimeoutMs,
        [gid](const QString& reply) { return parseWorldTable(reply, gid); }, std::nullopt, std::move(done));
}

void ServiceClient::ReadWorldGameCount(int gid, Done<int> done) {
    script<int>(
        m_endpoints.world, styleB({{"rgid", number(gid)}}), kDefaultTimeoutMs,
        [](const QString& reply) { return numberAfterLastDollar(reply).value_or(-1); }, -1, std::move(done));
}

void ServiceClient::SubmitWorldResult(const WorldSubmission& result, Done<int> done) {
    FormFields fields{{"gid", number(result.gid)},     {"nick", result.nick},
                      {"city", result.city},           {"country", result.country},
                      {"score", number(result.score)}, {"R7", result.sex},
                      {"R8", kProgramVersion},         {"R9", result.r9},
                      {"R10", result.r10 + u'*'}};
    if (result.gid == kGameAccount)
        fields.append({"pw", result.pw});
    script<int>(
        m_endpoints.world, styleA(fields), kDefaultTimeoutMs,
        [](const QString& reply) { return numberAfterLastDollar(reply).value_or(-1); }, -1, std::move(done));
}

// --- The statistics script -------------------------------------------------------------------------------

void ServiceClient::ReadStatistics(Done<std::optional<TQivStat>> done) {
    script<std::optional<TQivStat>>(
        m_endpoints.statistics, styleB({{"gid", number(kGameWindows)}}), kReadTimeoutMs,
        [](const QString& reply) { return parseStatistics(reply, kGameWindows); }, std::nullopt,
        std::move(done));
}

void ServiceClient::ReportStart(bool unregistered, Done<bool> done) {
    const QByteArray body =
        styleA({{"gid", number(kGameWindows)}, {"stat1", "1"}, {"stat2", unregistered ? "1" : "0"}});
    script<bool>(
        m_endpoints.statistics, body, kDefaultTimeoutMs,
        [](const QString& reply) { return statisticsAcknowledged(reply); }, false, std::move(done));
}

void ServiceClient::ReportLike(const QString& nick, Done<bool> done) {
    const QByteArray body = styleA({{"gid", number(kGameWindows)}, {"stat3", "1"}, {"stat4", nick}});
    script<bool>(
        m_endpoints.statistics, body, kDefaultTimeoutMs,
        [](const QString& reply) { return statisticsAcknowledged(reply); }, false, std::move(done));
}

void ServiceClient::ReportGame(const std::array<int, 12>& values, Done<bool> done) {
    FormFields fields{{"gid", number(kGameWindows)}};
    for (std::size_t i = 0; i < values.size(); ++i)
        fields.append({QStringLiteral("R%1").arg(i + 1), number(values[i])});
    script<bool>(
        m_endpoints.statistics, styleA(fields), kDefaultTimeoutMs,
        [](const QString& reply) { return statisticsAcknowledged(reply); }, false, std::move(done));
}

// --- The online tournament ------------------------------------------------------------------------------

void ServiceClient::ReadTables(Done<std::optional<TourTables>> done) {
    const QByteArray body = styleB({{"readtable410", number(kGameWindows)}, {"gid", number(kGameWindows)}});
    script<std::optional<TourTables>>(
        m_endpoints.tournament, body, kReadTimeoutMs,
        [](const QString& reply) { return parseTourTables(reply); }, std::nullopt, std::move(done));
}

void ServiceClient::ReadServerInfo(Done<std::optional<TourServerInfo>> done) {
    const QByteArray body = styleB({{"serverinforead", "0"}, {"gid", number(kGameWindows)}});
    script<std::optional<TourServerInfo>>(
        m_endpoints.tournament, body, kReadTimeoutMs,
        [](const QString& reply) { return parseTourServerInfo(reply); }, std::nullopt, std::move(done));
}

void ServiceClient::TakeSeat(int table, int seat, int action, const TQivClient& client, const QString& pw,
                             Done<TakeSeatResult> done) {
    const QString s = number(seat);
    const QByteArray body = styleA({{"client4on" + s, "0"},
                                    {"gid", number(kGameWindows)},
                                    {"num", number(table)},
                                    {"can", number(action)},
                                    {"nick" + s, client.Nick},
                                    {"score" + s, number(client.Score)},
                                    {"kon" + s, number(client.Kon)},
                                    {"rating" + s, number(client.Rating)},
                                    {"country" + s, client.Country},
                                    {"city" + s, client.City},
                                    {"sex" + s, QString(client.Sex)},
                                    {"ip" + s, client.IP},
                                    {"pw" + s, pw}});
    script<TakeSeatResult>(
        m_endpoints.tournament, body, kDefaultTimeoutMs,
        [take = action == 1](const QString& reply) { return parseTakeSeat(reply, take); }, TakeSeatResult{},
        std::move(done));
}

void ServiceClient::ReadClient(int table, int seat, Done<std::optional<TQivClient>> done) {
    const QByteArray body =
        styleB({{"readclient" + number(seat), "0"}, {"gid", number(kGameWindows)}, {"num", number(table)}});
    script<std::optional<TQivClient>>(
        m_endpoints.tournament, body, kReadTimeoutMs,
        [](const QString& reply) { return parseTourClient(reply); }, std::nullopt, std::move(done));
}

void ServiceClient::ReadTournamentRating(const QString& nick, Done<std::optional<TQivClient>> done) {
    const QByteArray body = styleA({{"readrating" + number(kGameWindows), "0"}, {"nick", nick}});
    script<std::optional<TQivClient>>(
        m_endpoints.tournament, body, kDefaultTimeoutMs,
        [](const QString& reply) { return parseTourRating(reply); }, std::nullopt, std::move(done));
}

void ServiceClient::ReadTournamentTopTen(QChar kind, Done<std::optional<WorldTable>> done) {
    const QByteArray body =
        styleB({{QStringLiteral("top10") + kind + number(kGameWindows), "0"}, {"nick", "z"}});
    script<std::optional<WorldTable>>(
        m_endpoints.tournament, body, kReadTimeoutMs,
        [](const QString& reply) { return parseTourTopTen(reply); }, std::nullopt, std::move(done));
}

void ServiceClient::ReadTournamentPlace(QChar kind, double value, Done<int> done) {
    const QString valueField = kind == u'r'   ? QStringLiteral("rating1")
                               : kind == u'k' ? QStringLiteral("kon1")
                                              : QStringLiteral("score1");
    const QByteArray body = styleA({{QStringLiteral("place") + kind + number(kGameWindows), "0"},
                                    {valueField, formatRatingForSending(value)}});
    script<int>(
        m_endpoints.tournament, body, kDefaultTimeoutMs,
        [](const QString& reply) { return numberAfterLastDollar(reply).value_or(-1); }, -1, std::move(done));
}

// --- Pages -----------------------------------------------------------------------------------------------

void ServiceClient::ReadNews(Done<int> done) {
    get(m_endpoints.news, [done = std::move(done)](std::optional<QByteArray> page) {
        if (done)
            done(page ? parseNewsNumber(QString::fromUtf8(*page)) : 0);
    });
}

void ServiceClient::ReadExternalAddress(Done<QString> done) {
    get(m_endpoints.addressEcho, [done = std::move(done)](std::optional<QByteArray> page) {
        if (done)
            done(page ? parseExternalAddress(QString::fromUtf8(*page)) : QString());
    });
}

QUrl ServiceClient::musicFolder() const {
    return serviceUrl(m_base, QString::fromLatin1(kMusicPath));
}

void ServiceClient::ReadPlaylist(Done<std::optional<QByteArray>> done) {
    get(serviceUrl(m_base, QString::fromLatin1(kMusicPath) + QString::fromLatin1(kPlaylistName)),
        [done = std::move(done)](std::optional<QByteArray> page) {
            if (done)
                done(std::move(page));
        });
}

} // namespace vexlar::service
