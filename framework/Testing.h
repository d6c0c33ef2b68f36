#pragma once

// What the tests may observe and steer of the framework's inner workings; the program
// never includes this.

#include <cstdint>
#include <string>

namespace fw::Testing {

// How often the framework has asked the clipboard what it holds.
int64_t ClipboardQueries();

// Whether the network is a plug-in, or built in (with a static Qt).
bool NetworkIsAPlugin();
// Where the next Connect looks for the network plug-in, empty for where the
// program looks; forgets the plug-in already loaded.
void SetNetworkPlugin(std::string const& path);

}
