#pragma once

#include "Control.h"

#include <deque>
#include <memory>

namespace fw {

// A UDP socket. Connect binds it to Port on every local address, IPv4 and
// IPv6, sharing the address as desktop UDP sockets do; Write sends a payload
// as one datagram to an address at the socket's own port. What arrives is kept
// in a bounded queue, oldest dropped, and announced by DataAvailable.
// Error codes are Qt's socket error numbers, the same on every platform, and
// three of our own clear of them.
class UDPSocket : public Control {
    FW_OBJECT(UDPSocket)

public:
    // Port outside 1 to 65535: the socket sends to its own port, so 0 will not do.
    static constexpr int32_t kInvalidPort = 100;
    // A host name that does not resolve, or a text that is no address.
    static constexpr int32_t kNameNotResolved = 101;
    // The network plug-in, loaded at the first Connect, cannot be loaded.
    static constexpr int32_t kNetworkUnavailable = 102;
    static constexpr size_t kReceiveQueueLimit = 256;

    UDPSocket();
    ~UDPSocket() override;

    // The socket's own construction: port 0, 32 router hops, send-to-self off.
    virtual void Constructor();

    std::vector<EventInfo> Events() const override;

    int32_t Port() const { return m_port; }
    void SetPort(int32_t);
    int32_t RouterHops() const { return m_routerHops; }
    void SetRouterHops(int32_t);
    bool SendToSelf() const { return m_sendToSelf; }
    void SetSendToSelf(bool);

    // The socket's operations are virtual, as every class's are in this run time.
    virtual void Connect();
    virtual void Close();
    virtual bool IsConnected() const;
    // 0 after a Connect or Close that succeeded (a Close always does);
    // otherwise the code of the last failure.
    virtual int32_t LastErrorCode() const { return m_lastError; }
    // The local port the socket is bound to, 0 when not connected.
    int32_t LocalPort() const;

    // Sends nothing when the socket is not connected. Numeric addresses go out
    // at once; a host name is resolved without blocking, and datagrams for one
    // name leave in the order of their writes. Four decimal numbers joined by
    // dots are an IPv4 address, leading zeros or not; no other reading of
    // digits and dots (octal, "127.1") is.
    virtual void Write(String const& address, String const& payload);

    // Datagrams received and not yet read.
    size_t PendingDatagrams() const { return m_received.size(); }
    String Read();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int32_t m_port { 0 };
    int32_t m_routerHops { 32 };
    bool m_sendToSelf { false };
    int32_t m_lastError { 0 };
    std::deque<String> m_received;
    friend struct Impl;
};

}
