#pragma once

// The keys of a burst, lines of typing pressed as fast as they go: letters in
// turn, and every 32nd key a Return.
namespace burst {

constexpr int kKeys = 2000;
constexpr int kLine = 32;

constexpr char KeyAt(int index)
{
    return (index + 1) % kLine == 0 ? '\n' : char('a' + index % 26);
}

}
