// The MP3 player of the service's music: once the program has started, the playlist page is asked of the
// game service in the background; when it lists enough tracks, one plays at random and the three buttons wait
// at the lower-left corner of the window, out of sight until the pointer comes over them.

#include "app/main_window.h"
#include "extras/music/music_buttons.h"
#include "extras/music/music_player.h"
#include "extras/radio/radio.h"

namespace vexlar {

void TForm1::setUpMusicTracks() {
    m_tracks = new music::MusicPlayer(this);
    m_tracks->setObjectName(QStringLiteral("MusicTracks"));
    connect(m_tracks, &music::MusicPlayer::started, this, [this] {
        m_trackButtons = new music::MusicButtons(*m_tracks, this);
        m_trackButtons->show();
        pauseTracksForRadio();
    });
    m_tracks->start(m_session->service());
}

// One stream at a time: while the radio plays, the music player waits paused; its play button goes on.
void TForm1::pauseTracksForRadio() {
    if (m_tracks && m_tracks->isPlaying() && m_radioState && m_radioState->settings().playing)
        m_tracks->togglePause();
}

} // namespace vexlar
