#include "table_core.h"

namespace vexlar::lan {

ConnectionBuffer::Outcome ConnectionBuffer::take(QByteArrayView read,
                                                 const std::function<void(const CutMessage&)>& handle,
                                                 const std::function<bool()>& stopped) {
    m_inbox.append(m_cutter.feed(read));
    if (m_handling)
        return Outcome::Queued;
    m_handling = true;
    while (!m_inbox.isEmpty()) {
        handle(m_inbox.takeFirst());
        if (stopped())
            return Outcome::Stopped; // the owner may have restarted or dropped this buffer meanwhile
    }
    m_handling = false;
    return m_cutter.isInvalid() ? Outcome::Invalid : Outcome::Handled;
}

void ConnectionBuffer::restart() {
    m_cutter = MessageCutter(m_reader);
    m_inbox.clear();
    m_handling = false;
}

bool actsOutOfTurn(const Engine& engine, int ownNetSeat, int clients, const Action& action, int sender) {
    if (action.kind == ActionKind::Begin || action.kind == ActionKind::Collect || engine.isBusy())
        return false;
    const GamePhase phase = engine.state().phase;
    const bool itsKind = action.kind == ActionKind::Order ? isOrderPhase(phase) : isPlayPhase(phase);
    return itsKind && netSeatDeciding(ownNetSeat, clients, phaseSeat(phase)) != sender;
}

} // namespace vexlar::lan
