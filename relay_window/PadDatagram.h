#pragma once

#include <framework/Strings.h>

#include <cstdint>

namespace pelmora {

// The game-pad datagram: a 15-byte fixed text naming the command, then one
// raw value byte; 16 bytes, no other framing. An index outside 0 to 3 gives
// an empty payload.
class PadDatagram {
public:
    // One step of the cross: 0 up, 1 down (the row, 0 to 20), 2 left, 3 right
    // (the column, 0 to 26). The coordinate is stored before the datagram is
    // made, so it always carries the new position.
    static fw::String CrossStep(int32_t index, int32_t& x, int32_t& y);

    // A button: 0 and 2 are D, 1 is A, 3 is B.
    static fw::String Button(int32_t index, int32_t value);
};

}
