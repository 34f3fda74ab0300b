#include "seats.h"

namespace vexlar {

SeatControl seatControl(const TableSetup& setup, Seat seat) {
    if (seat == kPersonSeat)
        return SeatControl::Person;
    switch (setup.mode) {
    case TableMode::AgainstComputer:
        return SeatControl::Computer;
    case TableMode::LanHost: {
        // Clients fill the seats in the order top, left, right.
        static constexpr PerSeat<int> kClientNeeded{2, 1, 3, 0};
        return setup.netClientCount >= kClientNeeded[seat] ? SeatControl::Remote : SeatControl::Computer;
    }
    case TableMode::LanClient:
    case TableMode::Online:
        return SeatControl::Remote;
    }
    return SeatControl::Remote;
}

Seat hostSeatOfNetSeat(int netSeat) {
    static constexpr PerSeat<Seat> kHostSeat{4, 2, 1, 3};
    return kHostSeat[netSeat];
}

Seat seatOfTourSeat(int ownTourSeat, int tourSeat) {
    return Seat((tourSeat - ownTourSeat + 2 * kSeatCount - 1) % kSeatCount + 1);
}

Seat rotateFromHost(int ownNetSeat, Seat hostSeat) {
    if (ownNetSeat <= 1)
        return hostSeat;
    // Turn the table so that the own host seat lands on seat 4.
    return seatAfter(hostSeat, kPersonSeat - hostSeatOfNetSeat(ownNetSeat));
}

} // namespace vexlar
