#pragma once
// The music player's playlist: the service's playlist page, one track a line, "Artist~Title.mp3" with "_"
// for blanks (the line is also the file's name in the service's music folder).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

namespace vexlar::music {

struct Track {
    QUrl url;
    QString artist;
    QString title;
};

// The page holds at most this many tracks; lines beyond are ignored.
inline constexpr qsizetype kMaxTracks = 1000;
// The player starts only with more tracks than this.
inline constexpr qsizetype kFewestTracksToStart = 5;

// The tracks of a playlist page (UTF-8) in page order, their addresses in `musicFolder`. The artist is the
// text before the first "~", the title the text after it up to its ".mp3"; "_" becomes a blank in both.
// Blank lines, lines without "~" and lines that are no plain file name (a "/", "\", a control character or a
// leading ".") are skipped.
QList<Track> parsePlaylist(const QByteArray& page, const QUrl& musicFolder);

// What the player's buttons say about a track: "Artist  :  Title".
QString trackHint(const Track& track);

} // namespace vexlar::music
