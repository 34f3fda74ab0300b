#pragma once
// Flying cards: a played card glides in a straight line from the hand to its place in the trick, and a
// collected trick glides off the window on the winner's side.
//
// A card moves one pixel per step along the longer axis of its path; the other coordinate follows the
// straight line, rounded halves to even. After each step the flight waits as its speed says (1 the slowest,
// 6 the fastest). The window does not stop for a flight: it asks the flight where the cards are at the time
// that has passed, repaints only the area around them, and lets the game go on when every card has arrived.

#include "engine/card.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace vexlar {

inline constexpr int kSlowestFlight = 1;
inline constexpr int kFastestFlight = 6;

// The position after one step from `current` on the path from `start` to `end`.
QPoint flightStep(QPoint start, QPoint end, QPoint current);
// Steps from start to end: the longer axis in pixels; a flight that starts where it ends takes one step.
int flightSteps(QPoint start, QPoint end);

// The waits between steps. Speeds 3 and 4 wait after every second or third step only; the count of steps
// since the last wait carries over from one flight to the next.
class FlightPace {
public:
    // The wait after the next step at `speed`, in milliseconds.
    double waitAfterStep(int speed);
    int phase() const { return m_phase; }

private:
    int m_phase = 0;
};

// Up to twelve cards flying at once, each on its own path; cards with longer paths fly longer.
class CardFlight {
public:
    struct FlyingCard {
        Card card;
        QPoint start;
        QPoint end;
    };

    CardFlight(std::vector<FlyingCard> cards, QSize cardSize, int speed, FlightPace& pace);

    // Moves the cards by every step due `elapsedMs` after the flight began. Returns the area of the window
    // to repaint: where the cards were and where they are now.
    QRect advanceTo(double elapsedMs);
    bool finished() const { return m_finished; }
    int stepsTaken() const { return m_steps; }

    int size() const { return int(m_cards.size()); }
    Card card(int i) const { return m_cards[std::size_t(i)].card; }
    QPoint position(int i) const { return m_cards[std::size_t(i)].position; }
    // A card is drawn until it arrives; the fastest speed skips drawing the first step.
    bool isShown(int i) const;

private:
    struct Moving {
        Card card;
        QPoint start;
        QPoint end;
        QPoint position;
        bool arrived = false;
    };
    QRect area() const;
    void step();

    std::vector<Moving> m_cards;
    QSize m_cardSize;
    int m_speed;
    FlightPace& m_pace;
    int m_steps = 0;
    double m_nextStepAt = 0; // milliseconds after the start
    bool m_finished = false;
};

} // namespace vexlar
