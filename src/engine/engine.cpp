/*
 * Runs one table through its 16 deals as a step-by-step state machine over TableState: startDeal
 * sets up a deal, tick drives computer orders and moves, then playCard, finishPlayCard,
 * resolveTrick, collectTrick, finishCollectTrick and scoreDeal follow one another until
 * finishDeal. Animations and pauses go through awaitView, which either continues at once or stores
 * a continuation that resume() runs later. Person, button and remote inputs all pass through
 * submit, which queues them while isBusy() holds or a drain is running; drainQueue replays them in
 * arrival order. Networked tables exchange deals and actions through the optional TableLink.
 */
#include "engine.h"

#include "i18n/phrase_rows.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace vexlar {
namespace {

// The pauses after the last card of a deal, on the program that gives the next-deal command.
constexpr int kDealEndPauseMs = 2000;
constexpr int kGameEndPauseMs = 3000;
// Passed to dealStarted as the series length at every table except online, which passes 1.
constexpr int kSeriesLength = 30;

} // namespace

// An empty string comes back only for a value outside the listed enumerators.
const char* soundResource(Sound sound) {
    switch (sound) {
    case Sound::Deal:
        return "WTasoKo";
    case Sound::OrderPlaced:
        return "WDing_1";
    case Sound::CardPlayed:
        return "WHodsDo";
    case Sound::DealWon:
        return "WKoGutX";
    case Sound::DealLost:
        return "WKoBadX";
    case Sound::GameWon:
        return "WKoGood";
    case Sound::GameLost:
        return "WKoBads";
    case Sound::IllegalCard:
        return "WWrongs";
    }
    return "";
}

// A zero total plays no sound; +3 gives GameWon and -3 gives GameLost.
std::optional<Sound> gameEndSound(int total) {
    if (total == 0)
        return std::nullopt;
    return total > 0 ? Sound::GameWon : Sound::GameLost;
}

// The view, computer and random source are held by reference and must outlive the engine; link may
// be null, and every use below checks it first.
Engine::Engine(EngineView& view, ComputerPlayer& computer, Random& random, TableLink* link)
    : m_view(view)
    , m_computer(computer)
    , m_random(random)
    , m_link(link) {}

// ---------------------------------------------------------------------------------------------------------
// Starting games and deals

void Engine::startGame(const TableSetup& setup, const PlayerRecord& player) {
    // Clears stale computer answers, continuations and queued inputs from any previous game before
    // the new setup takes effect.
    resetPending();
    m_setup = setup;
    m_player = player;
    // LAN clients and online tables get their deck from elsewhere; until it arrives, startDeal
    // shows the waiting state instead of hands.
    m_awaitingFirstDeal = setup.mode == TableMode::LanClient || setup.mode == TableMode::Online;
    m_firstDealArrived = false;
    m_onlineBroken = false;
    startDeal(false);
}

void Engine::setSeatNames(const PerSeat<std::string>& names) {
    m_state.seatNames = names;
    // Passing nullopt makes each speech bubble show the seat's name again.
    for (Seat s = 1; s <= kSeatCount; ++s)
        m_view.showSpeech(s, std::nullopt);
}

// Only updates the record and the stored name; nothing is redrawn here.
void Engine::renamePerson(const std::string& name) {
    m_player.name = name;
    m_state.seatNames[kPersonSeat] = name;
}

void Engine::startDeal(bool continueGame) {
    TableState& st = m_state;
    const bool againstComputer = m_setup.mode == TableMode::AgainstComputer;
    // Levels are reapplied every deal, so a change to the options takes effect from the next deal.
    m_computer.setLevels(m_options.levels);

    // 1-2. The game commands and the table (the second button's caption is set with the buttons below).
    m_view.gameCommandsChanged(true, againstComputer && !m_player.clubAccount);
    m_view.showTable(true);

    // 3-4. A new game starts from zero and loads the player's record.
    if (!continueGame) {
        st.totalScore.fill(0);
        st.dealNo = 0;
        st.scoreCurrent = 0;
        st.scoreOverall = 0;
        // Counts the game now starting; firstSeatAgainstComputer uses this count for every deal.
        st.gamesPlayed = m_player.gamesPlayed + 1;
        st.scoreBegin = m_player.score;
        m_rating = m_player.rating;
    }

    // 5. The first deal of a LAN client or an online table was already counted when the game began.
    if (!std::exchange(m_firstDealArrived, false))
        ++st.dealNo;

    // 6. Names at a game against the computer (a LAN table takes them from its roster).
    if (againstComputer)
        st.seatNames = PerSeat<std::string>{"PC", "PC", "PC", m_player.name};

    // 7-8. The program that deals shuffles; the LAN host sends the deck to its clients.
    const bool deals = againstComputer || m_setup.mode == TableMode::LanHost ||
                       (m_setup.mode == TableMode::LanClient && m_awaitingFirstDeal);
    if (deals) {
        st.deck = shuffleDeck(m_random);
        for (Hand& h : st.hands)
            h.clear();
        st.playedLog.fill(kNoCard);
    }
    // Sent after the shuffle and before the per-deal reset, with the current dark-deal option.
    if (m_setup.mode == TableMode::LanHost && m_link)
        m_link->sendDeal(DealMessage{st.deck, m_options.doubleDarkScore});

    // 9. The per-deal state.
    st.trump = kTrump;
    st.table.fill(kNoCard);
    st.leadSuit.reset();
    st.humanMustOrder = true;
    st.orderReply = kOrderReplyPending;
    // playedCount is the 1-based next free entry of playedLog, which finishCollectTrick fills four
    // cards at a time.
    st.playedCount = 1;
    st.trickNo = 1;
    st.orders.fill(0);
    st.tricks.fill(0);
    st.dealScore.fill(0);
    // tableNext is the next table position to fill, 1..4; it reaches 5 when a trick is complete.
    st.tableNext = 1;
    st.gameOver = false;
    st.knownHands.fill(CardSet{});
    st.excludedCards.fill(CardSet{});
    // 1 means the deal waits for its begin command (button7 or a remote Begin); 2 means it has
    // begun.
    st.beginState = 1;

    // 10. The first seat orders first and leads the first trick.
    const Seat first = againstComputer ? firstSeatAgainstComputer(st.gamesPlayed, st.dealNo)
                       : m_setup.mode == TableMode::Online
                           ? seatOfTourSeat(m_setup.netSeat, firstSeatAtHost(st.dealNo))
                           : rotateFromHost(m_setup.netSeat, firstSeatAtHost(st.dealNo));
    st.phase = orderPhase(first);
    st.leader = first;
    st.firstSeat = first;
    st.gameActive = true;

    // 11-14. Deal panel, table buttons, tablets; the turn timer waits for the begin command.
    m_view.showDealPanel(st.dealNo);
    // Deal 1 shows the begin caption and later deals the next-round caption. It is enabled only on
    // a program that may give table commands.
    setButton(TableButton::First, {st.dealNo == 1 ? phrase_row::toBegin : phrase_row::toBeginOfRound,
                                   mayGiveTableCommands(), true});
    setButton(TableButton::Second, {phrase_row::exitToMenu, false, true});
    m_view.drawTablets(TabletContent::Blank, first);
    // The turn timer stays off until the deal is begun, so tick does nothing before then.
    setTimer(false);

    // 15. The chat of a shared table.
    if (m_setup.isNetworked())
        m_view.showChat(st.dealNo == 1);

    // 16-17. Deal n cards to each seat from the four blocks of the deck, in the host's numbering.
    const int n = cardsInDeal(st.dealNo);
    // In the dark deals the person's hand stays face down until orderChosen turns it up.
    m_personHandVisible = !isDarkDeal(st.dealNo);
    // While waiting for the first deal every hand is empty, so drawHand below draws nothing.
    if (m_awaitingFirstDeal) {
        for (Hand& h : st.hands)
            h.clear();
        m_view.showWaitingForServer(m_setup.mode == TableMode::Online
                                        ? seatOfTourSeat(m_setup.netSeat, 1)
                                        : rotateFromHost(m_setup.netSeat, kPersonSeat));
    } else if (m_setup.mode == TableMode::Online) {
        // The server's deck in four slices, one per tournament seat, each on the seat the rotation gives.
        for (int tourSeat = 1; tourSeat <= kSeatCount; ++tourSeat)
            st.hands[seatOfTourSeat(m_setup.netSeat, tourSeat)] = tournamentHand(st.deck, tourSeat, n);
    } else {
        // Each host seat's deck block goes to the local seat that rotateFromHost gives for
        // netSeat.
        for (Seat host = 1; host <= kSeatCount; ++host)
            st.hands[rotateFromHost(m_setup.netSeat, host)] = dealtHand(st.deck, host, n);
    }
    for (Seat s = 1; s <= kSeatCount; ++s)
        drawHand(s);

    // 18-20. Names in the speech bubbles, the deal sound, the hands as dealt, the deal panel's hint.
    for (Seat s = 1; s <= kSeatCount; ++s)
        m_view.showSpeech(s, std::nullopt);
    m_view.playSound(Sound::Deal);
    // Snapshot of the full hands, which showDealtHands restores face up at the end of the deal.
    st.dealtHands = st.hands;
    m_view.dealStarted(st.gamesPlayed, m_setup.mode == TableMode::Online ? 1 : kSeriesLength);
}

// ---------------------------------------------------------------------------------------------------------
// The sequencer

void Engine::tick() {
    // At most one computer or person step per tick; nothing runs before the deal is begun or while
    // the view is busy.
    if (!m_state.gameActive || !m_timerRunning || isBusy())
        return;
    const GamePhase phase = m_state.phase;
    const Seat seat = phaseSeat(phase);
    // Remote seats are skipped here; their orders and moves arrive through applyRemoteAction.
    if (isOrderPhase(phase) && seat != kPersonSeat && control(seat) == SeatControl::Computer)
        computerOrder(seat);
    else if (phase == GamePhase::Order4 && m_state.humanMustOrder)
        personOrder();
    else if (isPlayPhase(phase) && seat != kPersonSeat && control(seat) == SeatControl::Computer)
        computerMove(seat);
}

// position is the seat's place in the order counted from the first seat: firstSeat 3 and seat 1
// give (1 - 3 + 4) % 4 + 1 = 3, so earlier holds the two orders already placed.
OrderQuery orderQueryFor(const TableState& st, Seat seat) {
    OrderQuery q;
    q.seat = seat;
    q.hand = st.hands[seat];
    q.trump = st.trump;
    q.position = (seat - st.firstSeat + kSeatCount) % kSeatCount + 1;
    for (int i = 0; i < q.position - 1; ++i)
        q.earlier[std::size_t(i)] = st.orders[seatAfter(st.firstSeat, i)];
    q.dealNo = st.dealNo;
    return q;
}

// Counts the seat whose turn it is as having ordered. Example: firstSeat 2 with seat 4 to order
// gives current 2; seat 3 (place 1) returns true and seat 1 (place 3) returns false.
bool hasOrdered(const TableState& st, Seat seat) {
    if (!isOrderPhase(st.phase))
        return true;
    const int current = (phaseSeat(st.phase) - st.firstSeat + kSeatCount) % kSeatCount;
    const int place = (seat - st.firstSeat + kSeatCount) % kSeatCount;
    return place <= current;
}

void Engine::computerOrder(Seat seat) {
    // Set before asking, so that an answer given at once and one delivered later through
    // computerOrdered pass the same check.
    m_pendingOrder = seat;
    if (const auto order = m_computer.chooseOrder(orderQueryFor(m_state, seat)))
        computerOrdered(seat, *order);
}

void Engine::computerOrdered(Seat seat, int order) {
    // Zero, or a seat other than the awaited one, means the request was cancelled or superseded.
    if (seat == 0 || seat != m_pendingOrder)
        return; // an answer nobody waits for any more
    m_pendingOrder = 0;
    if (!m_state.gameActive || m_state.phase != orderPhase(seat))
        return;
    // An out-of-range answer is clamped: an order of 5 in deal 3 becomes 3.
    announceOrder(seat, std::clamp(order, 0, cardsInDeal(m_state.dealNo)), true);
    advanceOrderTurn(seat);
    drainQueue();
}

void Engine::personOrder() {
    // Clearing humanMustOrder stops tick from asking again. If askOrder gives nothing now, the
    // answer must come later through orderChosen.
    m_state.humanMustOrder = false;
    m_state.orderReply = kOrderReplyPending;
    if (const auto order = m_view.askOrder(m_state.dealNo))
        orderChosen(*order);
}

void Engine::orderChosen(int order) {
    TableState& st = m_state;
    // Accepts exactly one order per deal: after the first, orderReply is no longer pending.
    if (!st.gameActive || st.phase != GamePhase::Order4 || st.humanMustOrder ||
        st.orderReply != kOrderReplyPending)
        return;
    order = std::clamp(order, 0, cardsInDeal(st.dealNo));
    st.orderReply = order;
    announceOrder(kPersonSeat, order, true);
    // The person's hand turns face up: in the dark deals this is the moment he first sees it.
    m_personHandVisible = true;
    drawHand(kPersonSeat);
    advanceOrderTurn(kPersonSeat);
    drainQueue();
}

void Engine::announceOrder(Seat seat, int order, bool send) {
    m_state.orders[seat] = order;
    m_view.showSpeech(seat, order);
    m_view.playSound(Sound::OrderPlaced);
    m_view.drawTablets(TabletContent::Play, std::nullopt);
    // Remote orders reach here with send false, so they are never echoed back to the table.
    if (send && m_link && m_setup.isNetworked())
        m_link->broadcastToTable({ActionKind::Order, order});
}

// Moves the ordering turn on; after the fourth order the first seat leads.
void Engine::advanceOrderTurn(Seat seat) {
    const Seat next = nextSeat(seat);
    // Example: firstSeat 2 and seat 1 just ordered; the next seat, 2, is the first seat, so the
    // play phase begins with seat 2 leading.
    m_state.phase = next == m_state.firstSeat ? playPhase(next) : orderPhase(next);
}

void Engine::computerMove(Seat seat) {
    m_pendingChoice = seat;
    if (const auto slot = m_computer.chooseCard(m_state, seat))
        cardChosen(seat, *slot);
}

void Engine::cardChosen(Seat seat, int slot) {
    if (seat == 0 || seat != m_pendingChoice)
        return; // an answer nobody waits for any more
    m_pendingChoice = 0;
    if (!m_state.gameActive || m_state.phase != playPhase(seat))
        return;
    // The computer players only ever choose legal cards; should one not, the lowest legal card keeps the
    // game going rather than breaking the rules.
    if (!mayPlay(seat, slot))
        slot = lowestLegalSlot(m_state.hands[seat], m_state.leadSuit);
    // Computer moves are broadcast only at LAN tables; at an online table announce is false.
    playCard(seat, slot, m_setup.isLan());
    drainQueue();
}

// ---------------------------------------------------------------------------------------------------------
// Playing cards

bool Engine::mayPlay(Seat seat, int slot) const {
    const TableState& st = m_state;
    if (!st.gameActive || st.phase != playPhase(seat) || slot < 1 || slot > kMaxHand)
        return false;
    const Hand& hand = st.hands[seat];
    if (hand[slot].isEmpty())
        return false;
    return st.tableNext == 1 || !isIllegalPlay(hand, slot, st.leadSuit);
}

InputResult Engine::playPersonCard(int slot) {
    return submit([this, slot] { return applyPersonCard(slot); });
}

// Stray clicks (wrong phase, bad or empty slot) are ignored silently; only a card the rules forbid
// plays the error sound and is rejected.
InputResult Engine::applyPersonCard(int slot) {
    if (!m_state.gameActive || m_state.phase != GamePhase::Play4 || slot < 1 || slot > kMaxHand ||
        m_state.hands[kPersonSeat][slot].isEmpty())
        return {InputStatus::Ignored, {}};
    if (!mayPlay(kPersonSeat, slot)) {
        m_view.playSound(Sound::IllegalCard);
        return InputResult::rejected("the rules forbid this card");
    }
    playCard(kPersonSeat, slot, true);
    return {};
}

void Engine::playCard(Seat seat, int slot, bool announce) {
    TableState& st = m_state;
    // 1. Tell the other programs.
    if (announce && m_link && m_setup.isNetworked())
        m_link->broadcastToTable({ActionKind::Move, slot});
    // 2. The card goes to the table.
    const Card card = st.hands[seat][slot];
    const int position = st.tableNext;
    // Table positions 1..4 are stored at index position - 1; the lead card fixes the suit the
    // others must follow.
    st.table[std::size_t(position - 1)] = card;
    if (position == 1)
        st.leadSuit = card.suit();
    // 3-4. Out of the hand, which closes up in canonical order.
    m_view.showSpeech(seat, std::nullopt);
    // Blanking leaves a gap that sort closes before the hand is redrawn.
    st.hands[seat].blank(slot);
    st.hands[seat].sort();
    drawHand(seat);
    // 5. The card flies to its place on the table.
    ViewWait flight;
    flight.kind = ViewWait::Kind::CardToTable;
    flight.seat = seat;
    flight.card = card;
    flight.position = position;
    // finishPlayCard runs either at once or when resume() runs the stored continuation after the
    // flight.
    awaitView(flight, [this, seat, position] { finishPlayCard(seat, position); });
}

void Engine::finishPlayCard(Seat seat, int position) {
    TableState& st = m_state;
    m_view.drawTableCards();
    m_view.playSound(Sound::CardPlayed);
    // 6-7. The computer players' memory.
    recordPlayedCard(position, st.table, st.leader, st.excludedCards);
    st.knownHands[seat].remove(st.tableCard(position));
    // 8-9. The next seat plays, or the trick is complete.
    ++st.tableNext;
    st.phase = playPhase(nextSeat(seat));
    // Position 5 means all four cards are down; the TrickComplete phase then overrides the
    // playPhase set just above.
    if (st.tableNext == 5) {
        resolveTrick();
        st.phase = GamePhase::TrickComplete;
    }
}

void Engine::resolveTrick() {
    TableState& st = m_state;
    // winningPosition gives a table position, which is mapped back to the seat that played it;
    // that seat leads the next trick.
    const Seat winner = st.seatAtTablePosition(winningPosition(st.table));
    st.leader = winner;
    ++st.tricks[winner];
    m_view.drawTablets(TabletContent::Play, winner);
    // The first button becomes the collect command, on programs that may give table commands.
    setButtonEnabled(TableButton::First, mayGiveTableCommands());
}

void Engine::collectTrick() {
    TableState& st = m_state;
    setButtonEnabled(TableButton::First, false);
    ViewWait collect;
    collect.kind = ViewWait::Kind::TrickToWinner;
    collect.seat = st.leader;
    collect.trick = st.table;
    awaitView(collect, [this] { finishCollectTrick(); });
}

void Engine::finishCollectTrick() {
    TableState& st = m_state;
    for (Seat s = 1; s <= kSeatCount; ++s)
        m_view.showSpeech(s, std::nullopt);
    st.tableNext = 1;
    // Appends the four trick cards to playedLog; after six tricks of a six-card deal, playedCount
    // has moved on by 24.
    for (Card c : st.table)
        st.playedLog[std::size_t(st.playedCount++ - 1)] = c;
    st.table.fill(kNoCard);
    st.leadSuit.reset();
    ++st.trickNo;
    st.phase = playPhase(st.leader);
    m_view.drawTableCards();
    // The deal ends only when every hand is empty, which happens after the last trick is
    // collected.
    const bool handsEmpty =
        std::all_of(st.hands.begin(), st.hands.end(), [](const Hand& h) { return h.isEmpty(); });
    if (handsEmpty)
        scoreDeal();
}

// ---------------------------------------------------------------------------------------------------------
// Scoring

void Engine::scoreDeal() {
    TableState& st = m_state;
    // 1-3. Raw and relative points; the dark deals may count double.
    const DealPoints points = scoreDealPoints(st.orders, st.tricks, st.dealNo, m_options.doubleDarkScore);
    st.dealScore = points.raw;
    for (Seat s = 1; s <= kSeatCount; ++s)
        st.totalScore[s] += points.relative[s];

    // 4-6.
    m_view.drawTablets(TabletContent::Scored, std::nullopt);
    // Captions are only stored here; setButton shows them later, with the enabled state chosen
    // below or in finishDeal.
    m_button7.captionRow = phrase_row::nextGame;
    m_button8.captionRow = phrase_row::exitToMenu;
    st.scoreCurrent = st.totalScore[kPersonSeat];
    // Example: beginning score 120 and game total -7 give an overall score of 113.
    st.scoreOverall = st.scoreBegin + st.scoreCurrent;

    const bool online = m_setup.mode == TableMode::Online;
    if (st.dealNo == kDealsPerGame) {
        // 7. The game is over.
        st.phase = GamePhase::GameOver;
        if (const auto sound = gameEndSound(st.scoreCurrent))
            m_view.playSound(*sound);
        st.gameOver = true;
        if (!online)
            m_view.showGeneralScore();
        setButton(TableButton::First, {m_button7.captionRow, false, m_button7.visible});
        // At an online table the end-of-game button waits for the server's end of the game.
        setButton(TableButton::Second, {m_button8.captionRow, !online, m_button8.visible});
        // Only tournament seat 1 of an online table sends the totals and waits the longer pause;
        // other seats finish at once.
        if (online && m_setup.netSeat == 1) {
            if (m_link)
                m_link->sendGameTotals(st.totalScore);
            ViewWait pause;
            pause.milliseconds = kGameEndPauseMs;
            awaitView(pause, [this] { finishDeal(true); });
            return;
        }
        finishDeal(true);
        return;
    }

    // 8. Deals 1 to 15: the next-deal command follows, after a pause on the program that gives it.
    st.phase = GamePhase::DealScored;
    if (points.relative[kPersonSeat] != 0)
        m_view.playSound(points.relative[kPersonSeat] > 0 ? Sound::DealWon : Sound::DealLost);
    // The pause runs only on the program that gives the next-deal command, which is the LAN host
    // or online seat 1.
    if (m_setup.mode == TableMode::LanHost || (online && m_setup.netSeat == 1)) {
        ViewWait pause;
        pause.milliseconds = kDealEndPauseMs;
        awaitView(pause, [this] { finishDeal(false); });
        return;
    }
    finishDeal(false);
}

void Engine::finishDeal(bool lastDeal) {
    // After the last deal the buttons were already set in scoreDeal, so they are left alone.
    if (!lastDeal) {
        setButton(TableButton::First, {m_button7.captionRow, mayGiveTableCommands(), m_button7.visible});
        setButton(TableButton::Second, {m_button8.captionRow, false, m_button8.visible});
    }
    // 9. The whole deal face up, until the next deal starts.
    if (m_options.showCardsAtEnd)
        showDealtHands();
    m_view.dealEnded();
}

// Restores the hands as dealt, all face up, including the person's.
void Engine::showDealtHands() {
    m_state.hands = m_state.dealtHands;
    m_personHandVisible = true;
    for (Seat s = 1; s <= kSeatCount; ++s)
        m_view.drawHand(s, true);
}

// ---------------------------------------------------------------------------------------------------------
// Commands

void Engine::button7() {
    submit([this] {
        TableState& st = m_state;
        if (!st.gameActive || !m_button7.enabled || !m_button7.visible)
            return InputResult{InputStatus::Ignored, {}};
        // The same button begins the deal, collects a finished trick, or starts the next deal,
        // depending on beginState and the phase.
        if (st.beginState == 1) {
            // Begin the deal.
            st.beginState = 2;
            // Shows the OK caption, disabled, once the deal has begun.
            setButton(TableButton::First, {kLiteralOk, false, true});
            setTimer(true);
            if (m_link && m_setup.isNetworked())
                m_link->broadcastToTable({ActionKind::Begin, 0});
        } else if (st.phase == GamePhase::TrickComplete) {
            if (m_link && m_setup.isNetworked())
                m_link->broadcastToTable({ActionKind::Collect, 0});
            collectTrick();
        } else if (st.phase == GamePhase::DealScored) {
            // Online, the next deal is requested from the server and arrives through remoteDeal;
            // elsewhere it starts locally.
            if (m_setup.mode == TableMode::Online) {
                setButtonEnabled(TableButton::First, false);
                if (m_link)
                    m_link->sendNextDeal();
            } else {
                startDeal(true);
            }
        } else {
            return InputResult{InputStatus::Ignored, {}};
        }
        return InputResult{};
    });
}

void Engine::button8() {
    submit([this] {
        // Works only after the game is over and the button has been enabled.
        if (!m_state.gameActive || !m_state.gameOver || !m_button8.enabled)
            return InputResult{InputStatus::Ignored, {}};
        // The second field is false when an online game was broken off.
        m_view.finishGame({m_state.scoreCurrent, !m_onlineBroken});
        enterMenu();
        return InputResult{};
    });
}

void Engine::abandon() {
    // Does nothing when no game is on the table.
    if (!m_state.gameActive)
        return;
    resetPending();
    m_view.gameAbandoned();
    enterMenu();
}

void Engine::enterMenu() {
    resetPending();
    setTimer(false);
    m_view.showTable(false);
    m_view.gameCommandsChanged(false, false);
    // gameActive is cleared last, after the pending work and the timer have been stopped.
    m_state.gameActive = false;
}

// ---------------------------------------------------------------------------------------------------------
// Inputs from the other programs

InputResult Engine::remoteDeal(const DealMessage& deal) {
    // remote is true, so a rejection met while draining the queue is reported through the link;
    // otherwise the caller gets the result directly.
    return submit([this, deal] { return applyRemoteDeal(deal); }, true);
}

InputResult Engine::applyRemoteDeal(const DealMessage& deal) {
    TableState& st = m_state;
    if (m_setup.mode != TableMode::LanClient && m_setup.mode != TableMode::Online)
        return InputResult::rejected("only a LAN client or an online table receives deals");
    if (!st.gameActive)
        return InputResult::rejected("no game is on the table");
    // A deal is accepted while the first deal is awaited or between deals, never during play.
    if (!m_awaitingFirstDeal && st.phase != GamePhase::DealScored)
        return InputResult::rejected("a deal arrived while the current deal is still being played");
    // The deck is checked before any state changes, so a bad deck leaves the table as it was.
    if (const auto check = checkDeck(deal.deck); std::holds_alternative<WireError>(check))
        return InputResult::rejected(std::get<WireError>(check).message);

    st.deck = deal.deck;
    // The online table never doubles the dark deals.
    m_options.doubleDarkScore = m_setup.mode == TableMode::Online ? false : deal.doubleDarkScore;
    for (Hand& h : st.hands)
        h.clear();
    st.table.fill(kNoCard);
    st.playedLog.fill(kNoCard);
    // Moves the waiting flag into m_firstDealArrived, so startDeal does not count this deal twice.
    m_firstDealArrived = std::exchange(m_awaitingFirstDeal, false);
    startDeal(true);
    return {};
}

void Engine::endOnlineGame(bool broken) {
    if (m_setup.mode != TableMode::Online || !m_state.gameActive)
        return;
    // A broken game stops at once; a normal end is queued behind any animation still running.
    if (broken) {
        breakOffOnlineGame();
        return;
    }
    // The last deal may still be on its way on this program (a trick flying to its winner).
    submit(
        [this] {
            if (!m_state.gameActive || m_onlineBroken)
                return InputResult{InputStatus::Ignored, {}};
            // If the server ends the game before this program reached its last deal, the game is
            // treated as broken.
            if (m_state.phase != GamePhase::GameOver) {
                breakOffOnlineGame();
                return InputResult::rejected("the game ended before its last deal was played");
            }
            setButtonEnabled(TableButton::Second, true);
            return InputResult{};
        },
        true);
}

void Engine::breakOffOnlineGame() {
    TableState& st = m_state;
    resetPending();
    m_onlineBroken = true;
    m_awaitingFirstDeal = false;
    st.gameOver = true;
    st.phase = GamePhase::GameOver;
    setTimer(false);
    setButton(TableButton::First, {m_button7.captionRow, false, m_button7.visible});
    // Only the exit-to-menu command stays available.
    setButton(TableButton::Second, {phrase_row::exitToMenu, true, true});
}

InputResult Engine::remoteAction(const Action& action) {
    return submit([this, action] { return applyRemoteAction(action); }, true);
}

InputResult Engine::applyRemoteAction(const Action& action) {
    TableState& st = m_state;
    // Remote actions need a deal that has been dealt and is not waiting for its deck.
    if (!st.gameActive || st.dealNo == 0 || m_awaitingFirstDeal)
        return InputResult::rejected("no deal is on the table");
    const Seat seat = phaseSeat(st.phase);

    // Check first: a rejected unit must change nothing.
    switch (action.kind) {
    case ActionKind::Begin:
        if (!isOrderPhase(st.phase))
            return InputResult::rejected("begin outside the ordering of a deal");
        break;
    case ActionKind::Order:
        if (!isOrderPhase(st.phase))
            return InputResult::rejected("an order outside the ordering phases");
        if (control(seat) != SeatControl::Remote)
            return InputResult::rejected("an order for a seat this program plays");
        if (action.value < 0 || action.value > cardsInDeal(st.dealNo))
            return InputResult::rejected("order " + std::to_string(action.value) +
                                         " is above the cards dealt");
        break;
    case ActionKind::Move:
        if (!isPlayPhase(st.phase))
            return InputResult::rejected("a move outside the playing phases");
        if (control(seat) != SeatControl::Remote)
            return InputResult::rejected("a move for a seat this program plays");
        if (action.value < 1 || action.value > kMaxHand || st.hands[seat][action.value].isEmpty())
            return InputResult::rejected("a move names empty slot " + std::to_string(action.value));
        if (!mayPlay(seat, action.value))
            return InputResult::rejected("a move the rules forbid");
        break;
    case ActionKind::Collect:
        if (st.phase != GamePhase::TrickComplete)
            return InputResult::rejected("collect while no trick is complete");
        break;
    }

    // Every unit counts the deal as begun and starts the turn timer.
    st.beginState = 2;
    setTimer(true);
    switch (action.kind) {
    case ActionKind::Begin:
        setButton(TableButton::First, {kLiteralOk, false, true});
        break;
    case ActionKind::Order:
        announceOrder(seat, action.value, false);
        advanceOrderTurn(seat);
        break;
    case ActionKind::Move:
        playCard(seat, action.value, false);
        break;
    case ActionKind::Collect:
        collectTrick();
        break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------------------
// Waiting for the view and for the computer

void Engine::awaitView(const ViewWait& request, Step then) {
    // A true result from the view means it will call resume() later; otherwise the step runs now.
    if (m_view.wait(request))
        m_continuation = std::move(then);
    else
        then();
}

void Engine::resume() {
    // The continuation is cleared before it runs, so a step that calls awaitView again can store
    // its own.
    if (Step step = std::exchange(m_continuation, {}))
        step();
    drainQueue();
}

InputResult Engine::submit(std::function<InputResult()> input, bool remote) {
    // Inputs that arrive during a drain are queued too, so they run after the ones already
    // waiting.
    if (isBusy() || m_draining) {
        m_queue.push_back({std::move(input), remote});
        return {InputStatus::Queued, {}};
    }
    return input();
}

void Engine::drainQueue() {
    // Guards against re-entry: inputs applied here call functions that themselves call drainQueue.
    if (m_draining)
        return;
    m_draining = true;
    // Stops as soon as an input starts an animation; the rest waits for the next resume().
    while (!isBusy() && !m_queue.empty()) {
        QueuedInput input = std::move(m_queue.front());
        m_queue.pop_front();
        const InputResult result = input.apply();
        if (input.remote && result.status == InputStatus::Rejected && m_link)
            m_link->remoteInputRejected(result.reason);
    }
    m_draining = false;
}

void Engine::resetPending() {
    // Tells the computer to drop its work only when an answer is actually pending.
    if (m_pendingOrder != 0 || m_pendingChoice != 0)
        m_computer.cancelChoice();
    m_pendingOrder = 0;
    m_pendingChoice = 0;
    m_continuation = {};
    m_queue.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Small helpers

void Engine::setButton(TableButton b, ButtonState state) {
    // TableButton::First is mirrored in m_button7 and any other button in m_button8.
    ButtonState& current = b == TableButton::First ? m_button7 : m_button8;
    current = state;
    m_view.buttonChanged(b, state);
}

void Engine::setButtonEnabled(TableButton b, bool enabled) {
    ButtonState state = button(b);
    state.enabled = enabled;
    setButton(b, state);
}

void Engine::setTimer(bool running) {
    // The view is told only on a real change.
    if (m_timerRunning == running)
        return;
    m_timerRunning = running;
    m_view.turnTimerChanged(running);
}

void Engine::drawHand(Seat seat) {
    // Hands are sorted before each draw; only the person's hand can be drawn face up, and only
    // while m_personHandVisible is set.
    m_state.hands[seat].sort();
    m_view.drawHand(seat, seat == kPersonSeat && m_personHandVisible);
}

bool Engine::mayGiveTableCommands() const {
    switch (m_setup.mode) {
    case TableMode::AgainstComputer:
    case TableMode::LanHost:
        return true;
    case TableMode::LanClient:
        return false;
    case TableMode::Online:
        // Online, only tournament seat 1 gives table commands.
        return m_setup.netSeat == 1;
    }
    return false;
}

} // namespace vexlar
