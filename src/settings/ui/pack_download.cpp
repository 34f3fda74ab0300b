#include "pack_download.h"

#include "net/service/service_address.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace vexlar {

namespace {

// A download that receives nothing for this long is given up.
constexpr int kStallTimeoutMs = 30000;

bool isBareFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(u'/') && !name.contains(u'\\');
}

} // namespace

PackDownloader::PackDownloader(QString targetFolder, QObject* parent)
    : QObject(parent)
    , m_folder(std::move(targetFolder))
    , m_base(service::serviceBaseAddress())
    , m_network(new QNetworkAccessManager(this)) {
    qRegisterMetaType<PackDownloadResult>();
}

PackDownloader::~PackDownloader() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    if (m_file)
        m_file->cancelWriting();
}

QUrl PackDownloader::packUrl(const QUrl& base, const QString& fileName) {
    return service::serviceUrl(base, QLatin1String(service::kDownloadPath) + fileName);
}

bool PackDownloader::DownloadPack(const QString& fileName) {
    if (isBusy())
        return false;
    m_fileName = fileName;
    m_received = 0;
    if (!isBareFileName(fileName)) {
        fail(QStringLiteral("not a pack file name: ") + fileName);
        return true;
    }
    QDir().mkpath(m_folder);
    m_file = std::make_unique<QSaveFile>(QDir(m_folder).filePath(fileName));
    if (!m_file->open(QIODevice::WriteOnly)) {
        fail(m_file->errorString());
        return true;
    }
    QNetworkRequest request(packUrl(m_base, fileName));
    request.setTransferTimeout(kStallTimeoutMs);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &PackDownloader::readSome);
    connect(m_reply, &QNetworkReply::finished, this, &PackDownloader::complete);
    return true;
}

void PackDownloader::cancel() {
    if (m_reply)
        m_reply->abort(); // finished() follows and reports the failure
}

void PackDownloader::readSome() {
    if (!m_reply || !m_file)
        return;
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty())
        return;
    if (m_file->write(data) != data.size()) {
        m_file->cancelWriting();
        m_reply->abort();
        return;
    }
    m_received += data.size();
}

void PackDownloader::complete() {
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    readSome();
    m_reply = nullptr;
    reply->deleteLater();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (reply->error() != QNetworkReply::NoError) {
        fail(reply->errorString());
    } else if (status != 0 && (status < 200 || status > 299)) {
        fail(QStringLiteral("HTTP status %1").arg(status));
    } else if (announced.isValid() && announced.toLongLong() != m_received) {
        fail(QStringLiteral("cut short after %1 of %2 bytes").arg(m_received).arg(announced.toLongLong()));
    } else if (m_received == 0) {
        fail(QStringLiteral("empty download"));
    } else if (!m_file->commit()) {
        fail(m_file->errorString());
    } else {
        m_file.reset();
        emit finished({m_fileName, true, {}});
    }
}

// Drops the temporary file and reports the failure from the event loop.
void PackDownloader::fail(const QString& why) {
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    m_pendingFailure = true;
    QTimer::singleShot(0, this, [this, result = PackDownloadResult{m_fileName, false, why}] {
        m_pendingFailure = false;
        emit finished(result);
    });
}

} // namespace vexlar
