#include "extras/music/playlist.h"

#include <algorithm>

namespace vexlar::music {

namespace {

bool isPlainFileName(const QString& line) {
    return !line.startsWith(u'.') && !line.contains(u'/') && !line.contains(u'\\') &&
           std::none_of(line.begin(), line.end(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString shown(QString text) {
    return text.replace(u'_', u' ');
}

} // namespace

QList<Track> parsePlaylist(const QByteArray& page, const QUrl& musicFolder) {
    QList<Track> tracks;
    QString folder = musicFolder.toString(QUrl::FullyEncoded);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    const QStringList lines = QString::fromUtf8(page).split(u'\n');
    for (QString line : lines) {
        if (tracks.size() == kMaxTracks)
            break;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype tilde = line.indexOf(u'~');
        if (line.trimmed().isEmpty() || tilde < 0 || !isPlainFileName(line))
            continue;
        QString title = line.mid(tilde + 1);
        if (const qsizetype extension = title.indexOf(QLatin1String(".mp3")); extension >= 0)
            title.truncate(extension);
        // The line is a file name: its characters are escaped as the path of the address needs.
        const QUrl url(folder + QString::fromLatin1(QUrl::toPercentEncoding(line)), QUrl::StrictMode);
        if (!url.isValid())
            continue;
        tracks.append({url, shown(line.left(tilde)), shown(title)});
    }
    return tracks;
}

QString trackHint(const Track& track) {
    return track.artist + QStringLiteral("  :  ") + track.title;
}

} // namespace vexlar::music
