#include "gif_recorder.h"

#include "gif_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace vexlar::gif {

namespace {

// Names tried for one moment before giving up: "…09.gif", "…09-2.gif", ...
constexpr int kNameAttempts = 1000;

// The permissions a file made with open(2) would get: temporary files are private to their owner, a
// recording is not. The mask is read without changing it (umask(2) would, for every thread at once).
QFileDevice::Permissions plainFilePermissions() {
    int mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const int read = line.mid(6).trimmed().toInt(&ok, 8);
                if (ok)
                    mask = read;
            }
    }
    const int mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::array<std::pair<int, QFileDevice::Permission>, 6> bits{{{0400, QFileDevice::ReadOwner},
                                                                       {0200, QFileDevice::WriteOwner},
                                                                       {0040, QFileDevice::ReadGroup},
                                                                       {0020, QFileDevice::WriteGroup},
                                                                       {0004, QFileDevice::ReadOther},
                                                                       {0002, QFileDevice::WriteOther}}};
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            permissions |= permission;
    return permissions;
}

} // namespace

QString recordingFileName(const QDateTime& savedAt) {
    return savedAt.toString(QStringLiteral("yyyy.MM.dd-hh.mm.ss")) + QStringLiteral(".gif");
}

// One recording as the worker writes it. It is made, written, finished and freed on the worker thread: the
// window's side only hands it from job to job.
struct GifRecorder::Recording {
    QString folder;
    std::unique_ptr<QTemporaryFile> file; // before the writer, which writes into it
    std::unique_ptr<GifWriter> writer;
    bool failed = false;

    void open() {
        if (!QDir().mkpath(folder)) {
            failed = true;
            return;
        }
        file =
            std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("recording.gif.XXXXXX")));
        if (!file->open()) {
            failed = true;
            return;
        }
        writer = std::make_unique<GifWriter>(*file);
    }

    void add(const QImage& picture, int delayMs) {
        if (!failed && writer && !writer->addFrame(picture, delayMs))
            failed = true;
    }

    // Ends the file and gives it its name: the path, or empty when it could not be written.
    QString finish(const QDateTime& savedAt) {
        if (failed || !writer || writer->framesAdded() == 0 || !writer->finish(kLastFrameMs) ||
            !file->flush() || ::fsync(file->handle()) != 0)
            return {};
        file->setPermissions(plainFilePermissions());
        file->close();
        const QString name = recordingFileName(savedAt);
        const QString stem = name.chopped(4);
        for (int k = 1; k <= kNameAttempts; ++k) {
            const QString path =
                QDir(folder).filePath(k == 1 ? name : stem + QLatin1Char('-') + QString::number(k) + ".gif");
            // Renaming never replaces a file: a taken name fails and the next is tried.
            if (QFile::rename(file->fileName(), path)) {
                file->setAutoRemove(false);
                return path;
            }
            if (!QFile::exists(path))
                return {};
        }
        return {};
    }
};

// Runs jobs one after the other on its own thread. Destroying it runs the jobs still waiting first.
class GifRecorder::Worker {
public:
    Worker()
        : m_thread([this] { run(); }) {}
    ~Worker() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void post(std::function<void()> job) {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

private:
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job(); // and what it holds is freed here, on this thread
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread; // last: it starts once the rest is ready
};

GifRecorder::GifRecorder(QObject* parent)
    : QObject(parent)
    , m_waiting(std::make_shared<std::atomic<int>>(0))
    , m_worker(std::make_unique<Worker>()) {}

GifRecorder::~GifRecorder() {
    discard();
    m_worker.reset();
}

void GifRecorder::start(const QString& folder, int frameDelayMs) {
    discard();
    auto recording = std::make_shared<Recording>();
    recording->folder = folder;
    m_recording = recording;
    m_frameDelayMs = frameDelayMs;
    m_worker->post([recording] { recording->open(); });
}

GifRecorder::Capture GifRecorder::addFrame(const QImage& picture, Moment moment) {
    if (!m_recording)
        return Capture::NotRecording;
    if (m_frames >= kMaxFrames)
        return Capture::Full;
    if (m_frames > 0 && picture == m_last)
        return Capture::Unchanged;
    if (m_frames > 0 && moment == Moment::During && m_waiting->load() >= kMaxWaitingFrames)
        return Capture::Busy;
    m_last = picture;
    ++m_frames;
    // The writer works on 32-bit opaque pixels; a picture of another form is converted here, on the window's
    // thread, and not on the worker.
    const QImage frame =
        picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
    ++*m_waiting;
    m_worker->post([recording = m_recording, frame, delay = m_frameDelayMs, waiting = m_waiting] {
        recording->add(frame, delay);
        --*waiting;
    });
    return Capture::Stored;
}

bool GifRecorder::save(const QDateTime& savedAt) {
    if (!m_recording)
        return false;
    std::shared_ptr<Recording> recording = std::move(m_recording);
    m_recording.reset();
    m_frames = 0;
    m_last = QImage();
    if (m_saving++ == 0)
        emit savingChanged(true);
    m_worker->post([this, recording = std::move(recording), savedAt]() mutable {
        const QString path = recording->finish(savedAt);
        recording.reset();
        QMetaObject::invokeMethod(
            this, [this, path] { savedOne(path); }, Qt::QueuedConnection);
    });
    return true;
}

void GifRecorder::discard() {
    if (!m_recording)
        return;
    // The worker frees it after the frames still waiting; its temporary file goes with it.
    m_worker->post([recording = std::move(m_recording)] {});
    m_recording.reset();
    m_frames = 0;
    m_last = QImage();
}

void GifRecorder::savedOne(const QString& path) {
    --m_saving;
    emit saved(path);
    if (m_saving == 0)
        emit savingChanged(false);
}

} // namespace vexlar::gif
