#pragma once

// What the tests may observe of the framework's inner workings; the program
// never includes this.

#include <cstdint>

namespace fw::Testing {

// How often the framework has asked the clipboard what it holds.
int64_t ClipboardQueries();

}
