#include "flight.h"

#include "geometry.h"

#include <algorithm>
#include <cstdlib>

namespace vexlar {

using layout::rnd;

QPoint flightStep(QPoint start, QPoint end, QPoint p) {
    const int dx = end.x() - start.x();
    const int dy = end.y() - start.y();
    if (p == end)
        return p;
    if (std::abs(dx) >= std::abs(dy)) {
        const int x = p.x() + (dx > 0 ? 1 : -1);
        // dx cannot be 0 here: both are 0 only when start is end, and then p is end.
        return {x, rnd(double(dy) * (x - start.x()) / dx + start.y())};
    }
    const int y = p.y() + (dy > 0 ? 1 : -1);
    return {rnd(double(dx) * (y - start.y()) / dy + start.x()), y};
}

int flightSteps(QPoint start, QPoint end) {
    return std::max({std::abs(end.x() - start.x()), std::abs(end.y() - start.y()), 1});
}

double FlightPace::waitAfterStep(int speed) {
    switch (std::clamp(speed, kSlowestFlight, kFastestFlight)) {
    case 1:
        return 2.0;
    case 2:
        return 1.0;
    case 3:
        m_phase = (m_phase + 1) % 2;
        return m_phase == 0 ? 1.0 : 0.0;
    case 4:
        m_phase = (m_phase + 1) % 3;
        return m_phase == 0 ? 1.0 : 0.0;
    case 5:
        return 0.15; // the two fastest speeds never pause; they go as fast as the drawing does
    default:
        return 0.075;
    }
}

CardFlight::CardFlight(std::vector<FlyingCard> cards, QSize cardSize, int speed, FlightPace& pace)
    : m_cardSize(cardSize)
    , m_speed(speed)
    , m_pace(pace) {
    for (const FlyingCard& c : cards)
        if (!c.card.isEmpty())
            m_cards.push_back({c.card, c.start, c.end, c.start, false});
    m_finished = m_cards.empty();
}

bool CardFlight::isShown(int i) const {
    const Moving& m = m_cards[std::size_t(i)];
    return !m.arrived && !(m_speed >= kFastestFlight && m_steps == 1);
}

QRect CardFlight::area() const {
    QRect r;
    for (const Moving& m : m_cards)
        if (!m.arrived)
            r |= QRect(m.position, m_cardSize);
    return r;
}

void CardFlight::step() {
    ++m_steps;
    bool allArrived = true;
    for (Moving& m : m_cards) {
        if (m.arrived)
            continue;
        // A card that started at its end still takes its one step; it arrives when it stands at its end after
        // a step.
        m.position = flightStep(m.start, m.end, m.position);
        m.arrived = m.position == m.end;
        allArrived = allArrived && m.arrived;
    }
    m_finished = allArrived;
    m_nextStepAt += m_pace.waitAfterStep(m_speed);
}

QRect CardFlight::advanceTo(double elapsedMs) {
    QRect dirty = area();
    while (!m_finished && m_nextStepAt <= elapsedMs)
        step();
    dirty |= area();
    return dirty.adjusted(-2, -2, 2, 2);
}

} // namespace vexlar
