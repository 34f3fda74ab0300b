// vexlar_voicepack --espeak PROGRAM --out DIR
//
// Makes the clips of the voice pack: espeak-ng says every card of the deck in each of the game's ten
// languages, each clip is trimmed of the silence around the words, faded at both ends and brought to a common
// loudness, and written to DIR as <name>.wav (voice_names.h), with QivCVoice3.qrc, the list `rcc --binary`
// turns into the pack with its own root folder.
#include "card_names.h"
#include "presentation/sound/voice_names.h"
#include "presentation/sound/wave.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kThreshold = 400;       // samples quieter than this (of 32767) count as silence
constexpr double kLeadIn = 0.03;      // seconds kept before the first sound
constexpr double kTail = 0.08;        // and after the last
constexpr double kFade = 0.005;       // seconds of fade at each end
constexpr double kPeak = 0.8 * 32767; // loudest sample of every clip
constexpr int kParallelRuns = 2;

QByteArray waveFile(const std::vector<qint16>& samples, int sampleRate) {
    QByteArray out;
    auto put32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto put16 = [&out](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const auto dataBytes = quint32(samples.size() * 2);
    out += "RIFF";
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(quint32(sampleRate));
    put32(quint32(sampleRate) * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (qint16 s : samples)
        put16(quint16(s));
    return out;
}

// The clip cut to its words, faded and levelled; empty when espeak's output is not 16-bit mono or silent.
QByteArray tidy(const QByteArray& wave) {
    const auto info = vexlar::sound::readWaveHeader(wave);
    if (!info || info->channels != 1 || info->bitsPerSample != 16)
        return {};
    const qsizetype count = info->frameCount();
    auto sample = [&](qsizetype i) {
        return qFromLittleEndian<qint16>(wave.constData() + info->dataOffset + 2 * i);
    };
    qsizetype first = 0, last = count - 1;
    while (first < count && std::abs(sample(first)) < kThreshold)
        ++first;
    while (last > first && std::abs(sample(last)) < kThreshold)
        --last;
    if (first >= count)
        return {};
    const double rate = info->sampleRate;
    first = std::max<qsizetype>(0, first - qsizetype(kLeadIn * rate));
    last = std::min<qsizetype>(count - 1, last + qsizetype(kTail * rate));

    int loudest = 1;
    for (qsizetype i = first; i <= last; ++i)
        loudest = std::max(loudest, std::abs(int(sample(i))));
    const double gain = kPeak / loudest;
    const qsizetype length = last - first + 1;
    const double fadeSamples = kFade * rate;
    std::vector<qint16> out(std::size_t(length), 0);
    for (qsizetype i = 0; i < length; ++i) {
        const double edge = std::min(double(i), double(length - 1 - i)) / fadeSamples;
        const double fade = edge >= 1 ? 1.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * edge);
        out[std::size_t(i)] = qint16(std::lround(sample(first + i) * gain * fade));
    }
    return waveFile(out, info->sampleRate);
}

struct Job {
    QString name;
    QString voice;
    QString text;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 || args[1] != "--espeak" || args[3] != "--out") {
        std::fprintf(stderr, "usage: vexlar_voicepack --espeak PROGRAM --out DIR\n");
        return 2;
    }
    const QString espeak = args[2];
    const QDir out(args[4]);
    const QTemporaryDir raw; // espeak's own output, before tidying
    if (!QDir().mkpath(out.path()) || !raw.isValid()) {
        std::fprintf(stderr, "vexlar_voicepack: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    std::vector<Job> jobs;
    for (int language = 0; language < vexlar::kLanguageCount; ++language)
        for (int index = 1; index <= vexlar::kDeckSize; ++index) {
            const vexlar::Card card = vexlar::Card::fromIndex(index);
            jobs.push_back({vexlar::sound::voiceName(card, language), voicepack::espeakVoice(language),
                            voicepack::spokenName(card, language)});
        }

    // espeak-ng starts in a few milliseconds; two at a time keep the build's other cores free.
    QElapsedTimer clock;
    clock.start();
    for (std::size_t next = 0; next < jobs.size(); next += kParallelRuns) {
        std::vector<std::unique_ptr<QProcess>> running;
        for (std::size_t j = next; j < std::min(jobs.size(), next + kParallelRuns); ++j) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(espeak, {"-b", "1", "-v", jobs[j].voice, "-w", raw.filePath(jobs[j].name + ".wav"),
                                    jobs[j].text});
            running.push_back(std::move(process));
        }
        for (std::size_t k = 0; k < running.size(); ++k) {
            QProcess& process = *running[k];
            const Job& job = jobs[next + k];
            if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
                process.exitCode() != 0) {
                std::fprintf(stderr, "vexlar_voicepack: %s failed on %s (%s)\n", qPrintable(espeak),
                             qPrintable(job.name), qPrintable(job.text));
                return 1;
            }
        }
    }

    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/";
    qrc += vexlar::sound::kVoicePackRoot;
    qrc += "\">\n";
    qint64 bytes = 0;
    for (const Job& job : jobs) {
        QFile spoken(raw.filePath(job.name + ".wav"));
        const QByteArray clip = spoken.open(QIODevice::ReadOnly) ? tidy(spoken.readAll()) : QByteArray();
        QSaveFile file(out.filePath(job.name + ".wav"));
        if (clip.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(clip) != clip.size() ||
            !file.commit()) {
            std::fprintf(stderr, "vexlar_voicepack: no clip for %s (%s)\n", qPrintable(job.name),
                         qPrintable(job.text));
            return 1;
        }
        bytes += clip.size();
        qrc += "  <file alias=\"" + job.name.toLatin1() + "\">" + job.name.toLatin1() + ".wav</file>\n";
    }
    qrc += "</qresource>\n</RCC>\n";
    QSaveFile list(out.filePath(QString::fromLatin1(vexlar::sound::kVoicePackRoot) + ".qrc"));
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc) != qrc.size() || !list.commit()) {
        std::fprintf(stderr, "vexlar_voicepack: cannot write the resource list\n");
        return 1;
    }
    std::printf("vexlar_voicepack: %zu clips, %lld KiB, in %lld ms\n", jobs.size(), bytes / 1024,
                clock.elapsed());
    return 0;
}
