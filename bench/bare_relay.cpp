// The bare relay as a program of its own, for the end-to-end comparison:
// bare_relay ADDRESS PORT sends every key typed into its window there.

#include "BareRelay.h"

#include <QApplication>

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    if (argc != 3 || ::inet_pton(AF_INET, argv[1], &to.sin_addr) != 1) {
        std::fprintf(stderr, "usage: bare_relay ADDRESS PORT\n");
        return 2;
    }
    to.sin_port = htons(uint16_t(std::atoi(argv[2])));
    BareRelay relay(to);
    relay.show();
    return QApplication::exec();
}
