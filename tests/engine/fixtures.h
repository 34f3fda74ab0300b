#pragma once
// Small building blocks for the engine tests: cards from text, a view that records what the engine asks of
// it, and a table link that keeps what the engine sends.

#include "engine/engine.h"

#include <QTest>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace vexlar::test {

inline Card card(const char* text) {
    const auto c = Card::parse(text);
    if (!c)
        qFatal("bad card in test: %s", text);
    return *c;
}

inline Hand hand(std::initializer_list<const char*> cards) {
    Hand h;
    int slot = 1;
    for (const char* c : cards)
        h.set(slot++, card(c));
    h.sort();
    return h;
}

inline std::string asText(const Hand& h) {
    std::string out;
    for (int slot = 1; slot <= kMaxHand; ++slot) {
        if (!out.empty())
            out += ' ';
        out += h[slot].ascii();
    }
    return out;
}

// Records the engine's requests. Orders are answered from `orderAnswer` unless `holdOrders` is set, waits
// are held (the engine stays busy) while `holdWaits` is set.
class RecordingView : public EngineView {
public:
    std::optional<int> askOrder(int dealNo) override {
        askedOrders.push_back(dealNo);
        if (holdOrders)
            return std::nullopt;
        return orderAnswer;
    }
    bool wait(const ViewWait& request) override {
        waits.push_back(request);
        return holdWaits;
    }
    void playSound(Sound s) override { sounds.push_back(s); }
    void drawHand(Seat seat, bool faceUp) override { handFaceUp[seat] = faceUp; }
    void finishGame(const FinishedGame& game) override { finished.push_back(game); }
    void gameAbandoned() override { ++abandoned; }
    void showGeneralScore() override { ++generalScores; }
    void showWaitingForServer(Seat hostSeat) override { waitingForServerAt = hostSeat; }
    void dealEnded() override {
        dealEnds.push_back(std::all_of(handFaceUp.begin(), handFaceUp.end(), [](bool up) { return up; }));
    }

    int orderAnswer = 0;
    bool holdOrders = false;
    bool holdWaits = false;
    std::vector<int> askedOrders;
    std::vector<ViewWait> waits;
    std::vector<Sound> sounds;
    PerSeat<bool> handFaceUp;
    std::vector<FinishedGame> finished;
    int abandoned = 0;
    int generalScores = 0;
    Seat waitingForServerAt = 0;
    std::vector<bool> dealEnds; // at each deal's end: whether every hand was face up
};

// Keeps every message the engine sends to the other programs, as the bytes that would go on the wire.
class MailboxLink : public TableLink {
public:
    explicit MailboxLink(int ownNetSeat = 1)
        : m_seat(ownNetSeat) {}
    void broadcastToTable(const Action& action) override {
        outbox.push_back(formatActionUnit({action, m_seat}));
    }
    void sendDeal(const DealMessage& deal) override { outbox.push_back(formatDealMessage(deal)); }
    void remoteInputRejected(const std::string& reason) override { rejections.push_back(reason); }

    std::vector<std::string> outbox;
    std::vector<std::string> rejections;

private:
    int m_seat;
};

// A computer player with fixed answers: order `order`, play the lowest legal card. With `deferOrder` or
// `deferChoice` the answer is left to the test (Engine::computerOrdered, Engine::cardChosen).
class FixedPlayer : public ComputerPlayer {
public:
    int estimateOrder(const OrderQuery& q) override {
        queries.push_back(q);
        return order;
    }
    std::optional<int> chooseOrder(const OrderQuery& q) override {
        const int placed = estimateOrder(q);
        if (deferOrder)
            return std::nullopt;
        return placed;
    }
    std::optional<int> chooseCard(const TableState& state, Seat seat) override {
        choices.push_back(seat);
        if (deferChoice)
            return std::nullopt;
        return lowestLegalSlot(state.hands[seat], state.leadSuit);
    }
    void cancelChoice() override { ++cancelled; }

    int order = 0;
    bool deferOrder = false;
    bool deferChoice = false;
    std::vector<OrderQuery> queries;
    std::vector<Seat> choices;
    int cancelled = 0;
};

} // namespace vexlar::test
