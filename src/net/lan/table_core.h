#pragma once
// What the host and the client of a LAN table do alike with what comes in: the buffer of a connection, which
// cuts its stream into messages and hands them over in order, and the check that an order or a card comes
// from the program whose seat's turn it is.

#include "engine/engine.h"
#include "protocol.h"

#include <QList>
#include <functional>

namespace vexlar::lan {

// One connection's incoming side: the cutter and the messages cut but not handled yet. A handler may run a
// modal window whose event loop reads on; the messages of those reads wait here and the handler further up
// the stack takes them in turn, so that they are handled in the order they came.
class ConnectionBuffer {
public:
    explicit ConnectionBuffer(Reader reader)
        : m_reader(reader)
        , m_cutter(reader) {}

    enum class Outcome {
        Handled, // every message so far went to `handle`
        Queued,  // a handler is running further up the stack; it takes the new messages in turn
        Stopped, // `stopped` came true after a message: the connection closed; nothing more was touched
        Invalid, // every good message went to `handle`, then the stream broke; error() tells why
    };
    // One read of the socket: cuts it and hands every complete message to `handle`, stopping as soon as
    // `stopped` returns true.
    Outcome take(QByteArrayView read, const std::function<void(const CutMessage&)>& handle,
                 const std::function<bool()>& stopped);
    // A new stream: the waiting messages and the bytes of an unfinished one are dropped.
    void restart();

    const QString& error() const { return m_cutter.error(); }

private:
    Reader m_reader;
    MessageCutter m_cutter;
    QList<CutMessage> m_inbox;
    bool m_handling = false;
};

// An order or a card is the decision of the seat whose turn it is: only that seat's program may send it.
// True when network seat `sender` sent `action` out of turn, as the program of network seat `ownNetSeat` at
// a table of `clients` clients sees it. Beginning a deal and collecting a trick are nobody's turn, and while
// the engine is busy its phase is behind the messages: the engine checks the unit when it comes to it.
bool actsOutOfTurn(const Engine& engine, int ownNetSeat, int clients, const Action& action, int sender);

} // namespace vexlar::lan
