#pragma once

// What UDPSocket needs of the network, in a plug-in of its own: Qt Network
// brings Kerberos, libproxy and more with it at exec, which a program that
// only shows its window would load for nothing. The plug-in is loaded at the
// first Connect. Never included outside framework/.

#include <QtPlugin>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fw::network {

// The socket's side, which a link reports to.
class DatagramOwner {
public:
    virtual void Failed(int32_t code) = 0;
    virtual void Received(char const* data, size_t size) = 0;
    // Raises DataAvailable; false when its handler let the owner go, which
    // took the link with it.
    virtual bool Announce() = 0;

protected:
    ~DatagramOwner() = default;
};

// One UDP socket, bound or not. Error codes are UDPSocket's.
class DatagramLink {
public:
    virtual ~DatagramLink() = default;

    // Binds to the port on every local address; 0 or the failure's code.
    virtual int32_t Open(uint16_t port) = 0;
    virtual void Release() = 0;
    virtual bool IsBound() const = 0;
    virtual uint16_t LocalPort() const = 0;
    virtual void SetHops(int32_t hops) = 0;
    virtual void SetSendToSelf(bool on) = 0;
    // Sends the payload to the address at the port; a failure reaches the
    // owner, now or once a name has been looked up.
    virtual void Write(std::string_view address, uint16_t port, std::string const& payload) = 0;
};

class DatagramEngine {
public:
    virtual ~DatagramEngine() = default;
    virtual std::unique_ptr<DatagramLink> CreateLink(DatagramOwner&) = 0;
};

// The loaded engine, or none when the plug-in cannot be loaded (it says why
// on standard error). Loaded once and never unloaded: links outlive anything.
DatagramEngine* Engine();

}

// The build defines it, from this header's contents.
#ifndef FW_DATAGRAM_ENGINE_IID
#error "FW_DATAGRAM_ENGINE_IID is not defined"
#endif
Q_DECLARE_INTERFACE(fw::network::DatagramEngine, FW_DATAGRAM_ENGINE_IID)
