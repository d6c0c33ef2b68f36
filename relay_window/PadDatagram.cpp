/*
 * Turns a game-pad index into a command letter and a value; a cross step first moves the caller's
 * coordinate.
 */
#include "PadDatagram.h"

namespace pelmora {

namespace {

fw::String Command(char letter, int32_t value)
{
    return "/osc/" + fw::String(1, letter) + "xxx,ix234" + fw::ChrB(value);
}

// Each bound holds on one side only: a step down stops at 0, a step up at the limit.
int32_t Decrement(int32_t coordinate)
{
    return fw::ToInt32(fw::Max(double(coordinate - 1), 0));
}

int32_t Increment(int32_t coordinate, int32_t limit)
{
    // A coordinate already past the limit is pulled back: 30 with limit 26 gives 26, while
    // Decrement gives 29.
    return fw::ToInt32(fw::Min(double(coordinate + 1), limit));
}

}

fw::String PadDatagram::CrossStep(int32_t index, int32_t& x, int32_t& y)
{
    switch (index) {
    case 0:
        y = Decrement(y);
        return Command('Y', y);
    case 1:
        // At the edge a datagram is still made: y at 20 becomes 21, is cut to 20 and goes out as
        // 20.
        y = Increment(y, 20);
        return Command('Y', y);
    case 2:
        x = Decrement(x);
        return Command('X', x);
    case 3:
        x = Increment(x, 26);
        return Command('X', x);
    default:
        return { };
    }
}

fw::String PadDatagram::Button(int32_t index, int32_t value)
{
    switch (index) {
    case 0:
    case 2:
        return Command('D', value);
    case 1:
        return Command('A', value);
    case 3:
        return Command('B', value);
    default:
        return { };
    }
}

}
