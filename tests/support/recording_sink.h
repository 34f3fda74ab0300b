#pragma once
// An audio sink that only writes down what it was asked to play, for tests without a sound device.

#include "presentation/sound/audio_sink.h"

#include <QList>

namespace vexlar::test {

class RecordingSink final : public sound::AudioSink {
public:
    struct Request {
        Channel channel;
        QString name;
        QByteArray wave;
    };

    void play(Channel channel, const QString& name, const QByteArray& wave) override {
        requests.append({channel, name, wave});
    }

    QStringList names() const {
        QStringList out;
        for (const Request& r : requests)
            out << r.name;
        return out;
    }

    QList<Request> requests;
};

} // namespace vexlar::test
