#pragma once
// Disks that refuse: a real full filesystem (a tiny tmpfs, when the test runs as root), the kernel's
// file-size limit (a disk that is full for this process, no privileges needed), and a user who may not read a
// file.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vexlar::test {

// A tmpfs of `kilobytes` mounted on `mountPoint` while it lives; mounted() is false when this process may not
// mount (not root, or no mount rights in its container): the test then skips.
class TinyFilesystem {
public:
    explicit TinyFilesystem(const QString& mountPoint, int kilobytes = 64)
        : m_mountPoint(mountPoint) {
        QDir().mkpath(mountPoint);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
        m_mounted = ::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                            options.constData()) == 0;
    }
    ~TinyFilesystem() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
    }
    TinyFilesystem(const TinyFilesystem&) = delete;
    TinyFilesystem& operator=(const TinyFilesystem&) = delete;

    bool mounted() const { return m_mounted; }

    // Takes every free byte with one file; true when the filesystem is full afterwards.
    bool fill() const {
        QFile filler(m_mountPoint + "/filler");
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        QFile probe(m_mountPoint + "/probe");
        const bool full =
            probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && probe.write("x", 1) != 1;
        probe.remove();
        return full;
    }

private:
    QString m_mountPoint;
    bool m_mounted = false;
};

// While it lives, no file this process writes may grow beyond `bytes`: a write past it fails with EFBIG, as
// a write to a full disk fails with ENOSPC.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // the error, not the signal that would end the process
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

// Runs `body` in a child process that cannot read files it lacks read permission for: as root the child
// becomes the user "nobody" (65534), which needs `dir` to be writable by it. Returns the body's answer, or
// nullopt when the child could not be started or did not report.
inline std::optional<bool> runWithoutPrivileges(const QString& dir, const std::function<bool()>& body) {
    if (::geteuid() == 0 && ::chmod(QFile::encodeName(dir).constData(), 0777) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            _exit(3);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

} // namespace vexlar::test
