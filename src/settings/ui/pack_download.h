#pragma once
// Downloading a missing pack from the game service's web site into the shared folder.
//
// The pack's address is the game service's base address (service_address.h), the path
// "/downloads/progr/cards/" and the pack's file name.
// The download runs asynchronously on the window's thread, so the window stays responsive, and it lands in
// a temporary file beside the target (QSaveFile): only a download that completed, with an HTTP success and
// as many bytes as the server announced, is renamed into place. A failed or cut-off download leaves no
// file, and an older copy of the pack, if any, untouched: the loaders never meet half a pack.
//
// One download at a time; the caller shows the wait cursor and plays the result's sound.

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QSaveFile;

namespace vexlar {

struct PackDownloadResult {
    QString fileName;    // the pack, as asked for
    bool ok = false;     // the file is now in the target folder
    QString errorString; // why not, for logs and tests; the window shows no text
};

class PackDownloader : public QObject {
    Q_OBJECT

public:
    // Downloads land in `targetFolder` (the shared folder), which is created when missing.
    explicit PackDownloader(QString targetFolder, QObject* parent = nullptr);
    ~PackDownloader() override;

    // base + "/downloads/progr/cards/" + file name (a trailing "/" of the base is not doubled).
    static QUrl packUrl(const QUrl& base, const QString& fileName);

    QUrl webBase() const { return m_base; }
    void setWebBase(const QUrl& base) { m_base = base; }
    QString targetFolder() const { return m_folder; }

    // Starts downloading `fileName` (a bare file name; anything with a path is refused). Returns false, and
    // reports nothing, when a download is already running. Otherwise `finished` follows exactly once, later,
    // from the event loop, also when the download cannot even start.
    bool DownloadPack(const QString& fileName);
    bool isBusy() const { return m_reply != nullptr || m_pendingFailure; }
    // Stops a running download; `finished` reports it as failed.
    void cancel();

signals:
    void finished(const PackDownloadResult& result);

private:
    void readSome();
    void complete();
    void fail(const QString& why);

    QString m_folder;
    QUrl m_base;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QString m_fileName;
    qint64 m_received = 0;
    bool m_pendingFailure = false;
};

} // namespace vexlar

Q_DECLARE_METATYPE(vexlar::PackDownloadResult)
