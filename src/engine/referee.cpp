/*
 * Runs one online game as a state machine over m_wait and m_state. deal() spreads a checked deck
 * into the hands and waits for the host's begin. apply() then steps through the four orders, the
 * plays of each trick and the host's collect, and the private collect() scores the deal once the
 * hands are empty. apply() checks every action with allows() before it writes anything, so a
 * refused call leaves both fields unchanged. nextDeal() only reopens the wait, and the new deal
 * comes from the next deal() call.
 */
#include "referee.h"

#include <algorithm>

namespace vexlar {

// In the Order and Play waits the seat is read back from the phase code. The table's own commands
// belong to the host. Deal and GameOver fall through to 0.
int Referee::turnSeat() const {
    switch (m_wait) {
    case Wait::Order:
    case Wait::Play:
        return phaseSeat(m_state.phase);
    case Wait::Begin:
    case Wait::Collect:
    case Wait::NextDeal:
        return kHostSeat;
    case Wait::Deal:
    case Wait::GameOver:
        break;
    }
    return 0;
}

bool Referee::deal(const Deck& deck) {
    // All checks come before the first write, so a refused deck or a seventeenth deal leaves the
    // state untouched.
    if (m_wait != Wait::Deal || m_state.dealNo >= kDealsPerGame ||
        std::holds_alternative<WireError>(checkDeck(deck)))
        return false;
    TableState& st = m_state;
    st.deck = deck;
    ++st.dealNo;
    const int n = cardsInDeal(st.dealNo);
    for (Seat s = 1; s <= kSeatCount; ++s)
        st.hands[s] = tournamentHand(deck, s, n);
    // The hands are kept as dealt before any card leaves them.
    st.dealtHands = st.hands;
    st.table.fill(kNoCard);
    st.leadSuit.reset();
    st.tableNext = 1;
    st.trickNo = 1;
    // Only the per-deal counters are reset. totalScore is not reset here, so the totals add up
    // over the 16 deals.
    st.orders.fill(0);
    st.tricks.fill(0);
    st.dealScore.fill(0);
    st.firstSeat = firstSeatAtHost(st.dealNo);
    st.leader = st.firstSeat;
    st.phase = orderPhase(st.firstSeat);
    st.beginState = 1;
    st.gameActive = true;
    st.gameOver = false;
    m_wait = Wait::Begin;
    return true;
}

bool Referee::allows(int seat, const Action& action) const {
    const TableState& st = m_state;
    switch (action.kind) {
    case ActionKind::Begin:
        return m_wait == Wait::Begin && seat == kHostSeat;
    case ActionKind::Order:
        // Each order is checked only against 0..cards dealt. The sum of the four orders is never
        // checked.
        return m_wait == Wait::Order && seat == turnSeat() && action.value >= 0 &&
               action.value <= cardsInDeal(st.dealNo);
    case ActionKind::Move: {
        if (m_wait != Wait::Play || seat != turnSeat() || action.value < 1 || action.value > kMaxHand)
            return false;
        const Hand& hand = st.hands[seat];
        // The slot must hold a card. The card led (tableNext 1) may be any card, and each later
        // card must pass isIllegalPlay against the suit led.
        return !hand[action.value].isEmpty() &&
               (st.tableNext == 1 || !isIllegalPlay(hand, action.value, st.leadSuit));
    }
    case ActionKind::Collect:
        return m_wait == Wait::Collect && seat == kHostSeat;
    }
    return false;
}

bool Referee::apply(int seat, const Action& action) {
    if (!allows(seat, action))
        return false;
    TableState& st = m_state;
    switch (action.kind) {
    case ActionKind::Begin:
        st.beginState = 2;
        m_wait = Wait::Order;
        break;
    case ActionKind::Order: {
        st.orders[seat] = action.value;
        const Seat next = nextSeat(seat);
        // Orders go seat by seat until the turn comes back to firstSeat, and that seat then leads.
        // For example, with firstSeat 3 the orders come from seats 3, 4, 1 and 2, and then seat 3
        // plays.
        st.phase = next == st.firstSeat ? playPhase(next) : orderPhase(next);
        m_wait = next == st.firstSeat ? Wait::Play : Wait::Order;
        break;
    }
    case ActionKind::Move: {
        Hand& hand = st.hands[seat];
        const Card card = hand[action.value];
        const int position = st.tableNext;
        st.table[std::size_t(position - 1)] = card;
        if (position == 1)
            st.leadSuit = card.suit();
        hand.blank(action.value);
        // Sorting compacts the hand, so a slot number refers to the sorted hand after every play.
        hand.sort();
        ++st.tableNext;
        st.phase = playPhase(nextSeat(seat));
        if (st.tableNext == 5) {
            // leader still holds the seat that led, so this must run before leader is overwritten.
            // With leader 2 and winning position 3, the winner is seat 4.
            const Seat winner = st.seatAtTablePosition(winningPosition(st.table));
            st.leader = winner;
            ++st.tricks[winner];
            st.phase = GamePhase::TrickComplete;
            m_wait = Wait::Collect;
        }
        break;
    }
    case ActionKind::Collect:
        collect();
        break;
    }
    return true;
}

void Referee::collect() {
    TableState& st = m_state;
    st.tableNext = 1;
    st.table.fill(kNoCard);
    st.leadSuit.reset();
    ++st.trickNo;
    st.phase = playPhase(st.leader);
    m_wait = Wait::Play;
    // Until every hand is empty, the winner simply leads the next trick.
    if (!std::all_of(st.hands.begin(), st.hands.end(), [](const Hand& h) { return h.isEmpty(); }))
        return;
    // The last trick is in: the deal is scored (the online table never doubles the dark deals).
    const DealPoints points = scoreDealPoints(st.orders, st.tricks, st.dealNo, false);
    // dealScore keeps the raw points, while the totals take the zero-sum relative points.
    st.dealScore = points.raw;
    for (Seat s = 1; s <= kSeatCount; ++s)
        st.totalScore[s] += points.relative[s];
    if (st.dealNo == kDealsPerGame) {
        st.phase = GamePhase::GameOver;
        st.gameOver = true;
        m_wait = Wait::GameOver;
    } else {
        st.phase = GamePhase::DealScored;
        m_wait = Wait::NextDeal;
    }
}

bool Referee::nextDeal(int seat) {
    if (!allowsNextDeal(seat))
        return false;
    m_wait = Wait::Deal;
    return true;
}

} // namespace vexlar
