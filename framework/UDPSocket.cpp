/*
 * Runs a UDP socket over a datagram link from the network plug-in. Settings live in the object and
 * go to the link when there is one, so they can be set before or after Connect. Connect makes the
 * link if needed, binds it and passes the settings on; Write hands payloads to it. Arrivals come
 * back through Impl into a queue that Read empties from the front.
 */
#include "UDPSocket.h"

#include "network/DatagramEngine.h"

namespace fw {

FW_DEFINE_CLASS(UDPSocket, "UDPSocket", Control, Factory<UDPSocket>(),
    self.AddOperation("Constructor")
        .AddOperation("Connect")
        .AddOperation("Close")
        .AddOperation("Write")
        .AddOperation("Read")
        .AddProperty("RouterHops", ValueType::Int32, &UDPSocket::SetRouterHops)
        .AddProperty("SendToSelf", ValueType::Boolean, &UDPSocket::SetSendToSelf)
        .AddProperty("Port", ValueType::Int32, &UDPSocket::SetPort));

namespace {

// The socket sends to its own port, so 0 is no port either.
constexpr bool SendablePort(int32_t port)
{
    return port >= 1 && port <= 65535;
}

}

struct UDPSocket::Impl final : network::DatagramOwner {
    explicit Impl(UDPSocket& self)
        : owner(self)
    {
    }

    void Failed(int32_t code) override { owner.m_lastError = code; }

    void Received(char const* data, size_t size) override
    {
        owner.m_received.emplace_back(data, size);
        // Checked after adding: the 257th unread datagram pushes out the first.
        if (owner.m_received.size() > kReceiveQueueLimit)
            owner.m_received.pop_front();
    }

    bool Announce() override
    {
        // The handler may drop the last reference to the socket, and this Impl goes with it. The
        // answer therefore comes from a local, not from a member.
        WeakPtr<UDPSocket> alive(&owner);
        owner.DispatchEvent("DataAvailable");
        return alive.unsafe_get() != nullptr;
    }

    void Release()
    {
        if (link)
            link->Release();
    }

    UDPSocket& owner;
    // Made at the first Connect, which loads the network.
    std::unique_ptr<network::DatagramLink> link;
};

UDPSocket::UDPSocket()
    : m_impl(std::make_unique<Impl>(*this))
{
}

UDPSocket::~UDPSocket()
{
    // The link reports into m_received and m_lastError, so it must go while they still exist.
    m_impl.reset();
}

void UDPSocket::Constructor()
{
    m_impl->Release();
    m_port = 0;
    m_routerHops = 32;
    m_sendToSelf = false;
    m_lastError = 0;
}

std::vector<Control::EventInfo> UDPSocket::Events() const
{
    return { { "DataAvailable", "( UDPSocket )" } };
}

void UDPSocket::SetPort(int32_t port)
{
    m_port = port;
}

void UDPSocket::SetRouterHops(int32_t hops)
{
    m_routerHops = hops;
    if (m_impl->link)
        m_impl->link->SetHops(hops);
}

void UDPSocket::SetSendToSelf(bool sendToSelf)
{
    m_sendToSelf = sendToSelf;
    if (m_impl->link)
        m_impl->link->SetSendToSelf(sendToSelf);
}

void UDPSocket::Connect()
{
    // Released before the port check, so a Connect that fails leaves the socket unbound.
    m_impl->Release();
    if (!SendablePort(m_port)) {
        m_lastError = kInvalidPort;
        return;
    }
    if (!m_impl->link) {
        auto* engine = network::Engine();
        if (!engine) {
            m_lastError = kNetworkUnavailable;
            return;
        }
        m_impl->link = engine->CreateLink(*m_impl);
    }
    m_lastError = m_impl->link->Open(uint16_t(m_port));
    if (m_lastError != 0)
        return;
    // Open starts with a fresh socket, so both options are given again after each bind.
    m_impl->link->SetHops(m_routerHops);
    m_impl->link->SetSendToSelf(m_sendToSelf);
}

// Letting a UDP socket go cannot fail.
void UDPSocket::Close()
{
    m_impl->Release();
    m_lastError = 0;
}

bool UDPSocket::IsConnected() const
{
    return m_impl->link && m_impl->link->IsBound();
}

int32_t UDPSocket::LocalPort() const
{
    return IsConnected() ? int32_t(m_impl->link->LocalPort()) : 0;
}

void UDPSocket::Write(String const& address, String const& payload)
{
    if (!IsConnected())
        return;
    // SetPort may have changed the port since Connect; a bound socket sends to the new one.
    if (!SendablePort(m_port)) {
        m_lastError = kInvalidPort;
        return;
    }
    m_impl->link->Write(address, uint16_t(m_port), payload);
}

String UDPSocket::Read()
{
    // An empty datagram reads the same as an empty queue; PendingDatagrams tells them apart.
    if (m_received.empty())
        return { };
    auto datagram = std::move(m_received.front());
    m_received.pop_front();
    return datagram;
}

}
