#include "UDPSocket.h"

#include "SocketOptions.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QObject>
#include <QUdpSocket>
#include <QVariant>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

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

static_assert(UDPSocket::kInvalidPort > QAbstractSocket::TemporaryError
        && UDPSocket::kNameNotResolved > QAbstractSocket::TemporaryError,
    "our own codes stay clear of Qt's");

namespace {

// Enough for a pasted program typed out key by key while its name resolves.
constexpr size_t kWaitingPerName = 4096;
constexpr size_t kNamesLookedUp = 64;
// A flood must leave the event loop time for everything else.
constexpr int kReadsPerWakeUp = 64;
// The longest host name DNS can carry.
constexpr size_t kLongestName = 253;

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool OnlyDigitsAndDots(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// Four decimal numbers 0 to 255 joined by dots. Leading zeros are still
// decimal: the system's reading would make "010" octal.
std::optional<quint32> DecimalIPv4(std::string_view text)
{
    quint32 address = 0;
    int parts = 0;
    size_t at = 0;
    for (;;) {
        auto end = std::min(text.find('.', at), text.size());
        if (end == at || ++parts > 4)
            return std::nullopt;
        unsigned value = 0;
        for (auto c : text.substr(at, end - at)) {
            value = value * 10 + unsigned(c - '0');
            if (value > 255)
                return std::nullopt;
        }
        address = address << 8 | value;
        if (end == text.size())
            break;
        at = end + 1;
    }
    if (parts != 4)
        return std::nullopt;
    return address;
}

// What a destination text gives: an address, a name to look up, or neither.
struct Destination {
    std::optional<QHostAddress> address;
    std::string name;
};

Destination DestinationOf(std::string_view text)
{
    // A zero byte would cut a name short and make another address of it.
    if (text.find('\0') != std::string_view::npos)
        return { };
    text = Trimmed(text);
    if (text.empty() || text.size() > kLongestName)
        return { };
    if (OnlyDigitsAndDots(text)) {
        if (auto v4 = DecimalIPv4(text))
            return { QHostAddress(*v4), { } };
        return { };
    }
    QHostAddress address;
    if (address.setAddress(QString::fromUtf8(text.data(), qsizetype(text.size())))) {
        // Qt reads old IPv4 forms too ("0x7f.1"); those never reach anyone.
        if (address.protocol() == QAbstractSocket::IPv6Protocol)
            return { address, { } };
        return { };
    }
    return { std::nullopt, std::string(text) };
}

// The devices this talks to speak IPv4 only, so an IPv4 address wins.
std::optional<QHostAddress> Chosen(QHostInfo const& info)
{
    if (info.error() != QHostInfo::NoError)
        return std::nullopt;
    auto const addresses = info.addresses();
    for (auto const& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address;
    }
    for (auto const& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv6Protocol)
            return address;
    }
    return std::nullopt;
}

// 0 is ConnectionRefusedError to Qt but success to our callers.
int32_t CodeOf(QAbstractSocket const& socket)
{
    auto code = int32_t(socket.error());
    return code == 0 ? int32_t(QAbstractSocket::UnknownSocketError) : code;
}

// The socket sends to its own port, so 0 is no port either.
constexpr bool SendablePort(int32_t port)
{
    return port >= 1 && port <= 65535;
}

struct Outgoing {
    uint16_t port { 0 };
    String payload;
};

}

struct UDPSocket::Impl {
    explicit Impl(UDPSocket& self)
        : owner(self)
    {
    }

    ~Impl() { ReleaseSocket(); }

    int32_t Open(uint16_t port)
    {
        auto fresh = std::make_unique<QUdpSocket>();
        if (!fresh->bind(QHostAddress::Any, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
            return CodeOf(*fresh);
        QObject::connect(fresh.get(), &QUdpSocket::readyRead, &context, [this] { OnReadable(); });
        socket = std::move(fresh);
        return 0;
    }

    void ReleaseSocket()
    {
        waiting.clear();
        if (!socket)
            return;
        QObject::disconnect(socket.get(), nullptr, &context, nullptr);
        socket->close();
        // Its own signal may be what runs this.
        if (inReadyRead)
            socket.release()->deleteLater();
        else
            socket.reset();
    }

    void ApplyHops(int32_t hops)
    {
        if (!socket)
            return;
        int value = std::clamp(hops, 1, 255);
        socket->setSocketOption(QAbstractSocket::MulticastTtlOption, value);
        SocketOptions::SetHops(socket->socketDescriptor(), value);
    }

    void ApplySendToSelf(bool sendToSelf)
    {
        if (!socket)
            return;
        socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, sendToSelf ? 1 : 0);
        SocketOptions::SetIPv4MulticastLoop(socket->socketDescriptor(), sendToSelf);
    }

    void Write(std::string_view text, uint16_t port, String const& payload)
    {
        // Key after key goes to the same address, so it is read once.
        if (!numeric || text != numericText) {
            auto destination = DestinationOf(text);
            if (!destination.address) {
                if (destination.name.empty())
                    owner.m_lastError = kNameNotResolved;
                else
                    WriteToName(destination.name, port, payload);
                return;
            }
            numericText = text;
            numeric = destination.address;
        }
        Send(*numeric, port, payload);
    }

    void Send(QHostAddress const& to, uint16_t port, String const& payload)
    {
        if (!socket)
            return;
        if (socket->writeDatagram(payload.data(), qint64(payload.size()), to, port) < 0)
            owner.m_lastError = CodeOf(*socket);
    }

    void WriteToName(std::string const& name, uint16_t port, String const& payload)
    {
        bool const lookingUpAlready = lookingUp.contains(name);
        if (!lookingUpAlready && lookingUp.size() >= kNamesLookedUp) {
            owner.m_lastError = QAbstractSocket::SocketResourceError;
            return;
        }
        auto& queue = waiting[name];
        if (queue.size() >= kWaitingPerName) {
            owner.m_lastError = QAbstractSocket::SocketResourceError;
            return;
        }
        queue.push_back({ port, payload });
        if (lookingUpAlready)
            return;
        lookingUp.insert(name);
        // Answered through the event loop, from Qt's cache once the name is
        // known; never after the context is gone.
        QHostInfo::lookupHost(QString::fromStdString(name), &context,
            [this, name](QHostInfo const& info) { Resolved(name, info); });
    }

    void Resolved(std::string const& name, QHostInfo const& info)
    {
        lookingUp.erase(name);
        auto entry = waiting.find(name);
        if (entry == waiting.end())
            return;
        auto queue = std::move(entry->second);
        waiting.erase(entry);
        auto address = Chosen(info);
        if (!address) {
            owner.m_lastError = kNameNotResolved;
            return;
        }
        for (auto const& datagram : queue)
            Send(*address, datagram.port, datagram.payload);
    }

    void OnReadable()
    {
        if (!socket)
            return;
        int count = 0;
        for (; count < kReadsPerWakeUp && socket->hasPendingDatagrams(); ++count) {
            auto length = socket->readDatagram(buffer.data(), qint64(buffer.size()));
            if (length < 0)
                break;
            owner.m_received.emplace_back(buffer.data(), size_t(length));
            if (owner.m_received.size() > kReceiveQueueLimit)
                owner.m_received.pop_front();
        }
        if (count == 0)
            return;
        WeakPtr<UDPSocket> alive(&owner);
        inReadyRead = true;
        owner.DispatchEvent("DataAvailable");
        // The handler may have let the socket go.
        if (alive.unsafe_get())
            inReadyRead = false;
    }

    UDPSocket& owner;
    // Lookups and the socket's signal answer through it.
    QObject context;
    std::unique_ptr<QUdpSocket> socket;
    bool inReadyRead { false };
    std::string numericText;
    std::optional<QHostAddress> numeric;
    std::map<std::string, std::deque<Outgoing>> waiting;
    std::set<std::string> lookingUp;
    std::vector<char> buffer = std::vector<char>(65536);
};

UDPSocket::UDPSocket()
    : m_impl(std::make_unique<Impl>(*this))
{
}

UDPSocket::~UDPSocket()
{
    m_impl.reset();
}

void UDPSocket::Constructor()
{
    m_impl->ReleaseSocket();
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
    m_impl->ApplyHops(hops);
}

void UDPSocket::SetSendToSelf(bool sendToSelf)
{
    m_sendToSelf = sendToSelf;
    m_impl->ApplySendToSelf(sendToSelf);
}

void UDPSocket::Connect()
{
    m_impl->ReleaseSocket();
    if (!SendablePort(m_port)) {
        m_lastError = kInvalidPort;
        return;
    }
    m_lastError = m_impl->Open(uint16_t(m_port));
    if (m_lastError != 0)
        return;
    m_impl->ApplyHops(m_routerHops);
    m_impl->ApplySendToSelf(m_sendToSelf);
}

// Letting a UDP socket go cannot fail.
void UDPSocket::Close()
{
    m_impl->ReleaseSocket();
    m_lastError = 0;
}

bool UDPSocket::IsConnected() const
{
    return m_impl->socket && m_impl->socket->state() == QAbstractSocket::BoundState;
}

int32_t UDPSocket::LocalPort() const
{
    return IsConnected() ? int32_t(m_impl->socket->localPort()) : 0;
}

void UDPSocket::Write(String const& address, String const& payload)
{
    if (!IsConnected())
        return;
    if (!SendablePort(m_port)) {
        m_lastError = kInvalidPort;
        return;
    }
    m_impl->Write(address, uint16_t(m_port), payload);
}

String UDPSocket::Read()
{
    if (m_received.empty())
        return { };
    auto datagram = std::move(m_received.front());
    m_received.pop_front();
    return datagram;
}

}
