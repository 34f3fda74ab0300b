#pragma once
// Films one deal into an animated GIF file. The window hands in a picture of itself every tick; a picture
// equal to the last stored one is dropped, the others become frames, 250 at most. Each frame is quantized
// and written on the recorder's worker thread as it comes, so the window never waits for the encoding and
// no more than a few pictures are in memory at any time. Saving ends the file on the worker: the newest
// frame stays on screen 5000 ms, and the file gets its name only when it is complete.
//
// Files: FOLDER/yyyy.MM.dd-hh.mm.ss.gif, from the moment of saving; a name already taken (two deals ending
// within one second) gets "-2", "-3", ... before ".gif". While a recording is written it lives under a
// temporary name (the final name and six letters, the form the game folder's clean-up at start-up removes),
// so a crash never leaves a broken GIF under a recording's name.

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

namespace vexlar::gif {

inline constexpr int kCaptureIntervalMs = 100; // the window takes a picture this often while recording
inline constexpr int kMaxFrames = 250;
inline constexpr int kLastFrameMs = 5000;
// Pictures that may wait for the worker; a picture taken during the deal while this many wait is skipped
// (the next tick takes a newer one), which bounds the memory when the machine cannot encode as fast as the
// window films. The first picture and the closing one are always kept.
inline constexpr int kMaxWaitingFrames = 4;

// "2026.04.12-21.05.09.gif" for a recording saved at that moment.
QString recordingFileName(const QDateTime& savedAt);

class GifRecorder : public QObject {
    Q_OBJECT
public:
    // What became of a picture handed to addFrame.
    // When a picture is taken: during the deal, or its closing picture (the final position).
    enum class Moment { During, Closing };
    enum class Capture {
        Stored,       // a new frame
        Unchanged,    // equal to the last frame: dropped
        Full,         // the recording holds its 250 frames already
        Busy,         // the worker is behind: skipped
        NotRecording, // no recording is open
    };

    explicit GifRecorder(QObject* parent = nullptr);
    // Drops a recording still open and waits until the files being saved are complete.
    ~GifRecorder() override;

    // A new recording into `folder` (made when missing); each frame shows for `frameDelayMs`. A recording
    // still open is dropped.
    void start(const QString& folder, int frameDelayMs);
    bool isRecording() const { return m_recording != nullptr; }
    // Frames stored in the open recording.
    int frameCount() const { return m_frames; }
    Capture addFrame(const QImage& picture, Moment moment = Moment::During);
    // Ends the open recording and writes it under the name of `savedAt`; `saved` follows. False when no
    // recording was open.
    bool save(const QDateTime& savedAt = QDateTime::currentDateTime());
    // Ends the open recording without a file.
    void discard();
    // A saved recording is still being written.
    bool isSaving() const { return m_saving > 0; }

signals:
    // A saved recording is complete under `path`, or could not be written (`path` empty).
    void saved(const QString& path);
    // isSaving changed.
    void savingChanged(bool saving);

private:
    struct Recording;
    class Worker;

    void savedOne(const QString& path);

    std::shared_ptr<Recording> m_recording; // the open recording; the worker writes it
    int m_frames = 0;
    int m_frameDelayMs = 1000;
    QImage m_last; // the last stored frame, for dropping equal pictures
    int m_saving = 0;
    std::shared_ptr<std::atomic<int>> m_waiting; // pictures handed to the worker and not yet written
    std::unique_ptr<Worker> m_worker;            // last: it finishes its jobs before the rest goes
};

} // namespace vexlar::gif
