#include "DatagramEngine.h"

#include "SocketOptions.h"

#include <framework/UDPSocket.h>

#include <QHostAddress>
#include <QHostInfo>
#include <QObject>
#include <QUdpSocket>
#include <QVariant>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace fw::network {

static_assert(UDPSocket::kInvalidPort > QAbstractSocket::TemporaryError
        && UDPSocket::kNameNotResolved > QAbstractSocket::TemporaryError
        && UDPSocket::kNetworkUnavailable > QAbstractSocket::TemporaryError,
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

struct Outgoing {
    uint16_t port { 0 };
    std::string payload;
};

class QtDatagramLink final : public DatagramLink {
public:
    explicit QtDatagramLink(DatagramOwner& owner)
        : m_owner(owner)
    {
    }

    ~QtDatagramLink() override { Release(); }

    int32_t Open(uint16_t port) override
    {
        Release();
        auto fresh = std::make_unique<QUdpSocket>();
        if (!fresh->bind(QHostAddress::Any, port, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
            return CodeOf(*fresh);
        QObject::connect(fresh.get(), &QUdpSocket::readyRead, &m_context, [this] { OnReadable(); });
        m_socket = std::move(fresh);
        return 0;
    }

    void Release() override
    {
        m_waiting.clear();
        if (!m_socket)
            return;
        QObject::disconnect(m_socket.get(), nullptr, &m_context, nullptr);
        m_socket->close();
        // Its own signal may be what runs this.
        if (m_inReadyRead)
            m_socket.release()->deleteLater();
        else
            m_socket.reset();
    }

    bool IsBound() const override
    {
        return m_socket && m_socket->state() == QAbstractSocket::BoundState;
    }

    uint16_t LocalPort() const override
    {
        return IsBound() ? m_socket->localPort() : 0;
    }

    void SetHops(int32_t hops) override
    {
        if (!m_socket)
            return;
        int value = std::clamp(hops, 1, 255);
        m_socket->setSocketOption(QAbstractSocket::MulticastTtlOption, value);
        SocketOptions::SetHops(m_socket->socketDescriptor(), value);
    }

    void SetSendToSelf(bool on) override
    {
        if (!m_socket)
            return;
        m_socket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, on ? 1 : 0);
        SocketOptions::SetIPv4MulticastLoop(m_socket->socketDescriptor(), on);
    }

    void Write(std::string_view text, uint16_t port, std::string const& payload) override
    {
        // Key after key goes to the same address, so it is read once.
        if (!m_numeric || text != m_numericText) {
            auto destination = DestinationOf(text);
            if (!destination.address) {
                if (destination.name.empty())
                    m_owner.Failed(UDPSocket::kNameNotResolved);
                else
                    WriteToName(destination.name, port, payload);
                return;
            }
            m_numericText = text;
            m_numeric = destination.address;
        }
        Send(*m_numeric, port, payload);
    }

private:
    void Send(QHostAddress const& to, uint16_t port, std::string const& payload)
    {
        if (!m_socket)
            return;
        if (m_socket->writeDatagram(payload.data(), qint64(payload.size()), to, port) < 0)
            m_owner.Failed(CodeOf(*m_socket));
    }

    void WriteToName(std::string const& name, uint16_t port, std::string const& payload)
    {
        bool const lookingUpAlready = m_lookingUp.contains(name);
        if (!lookingUpAlready && m_lookingUp.size() >= kNamesLookedUp) {
            m_owner.Failed(QAbstractSocket::SocketResourceError);
            return;
        }
        auto& queue = m_waiting[name];
        if (queue.size() >= kWaitingPerName) {
            m_owner.Failed(QAbstractSocket::SocketResourceError);
            return;
        }
        queue.push_back({ port, payload });
        if (lookingUpAlready)
            return;
        m_lookingUp.insert(name);
        // Answered through the event loop, from Qt's cache once the name is
        // known; never after the context is gone.
        QHostInfo::lookupHost(QString::fromStdString(name), &m_context,
            [this, name](QHostInfo const& info) { Resolved(name, info); });
    }

    void Resolved(std::string const& name, QHostInfo const& info)
    {
        m_lookingUp.erase(name);
        auto entry = m_waiting.find(name);
        if (entry == m_waiting.end())
            return;
        auto queue = std::move(entry->second);
        m_waiting.erase(entry);
        auto address = Chosen(info);
        if (!address) {
            m_owner.Failed(UDPSocket::kNameNotResolved);
            return;
        }
        for (auto const& datagram : queue)
            Send(*address, datagram.port, datagram.payload);
    }

    void OnReadable()
    {
        if (!m_socket)
            return;
        int count = 0;
        for (; count < kReadsPerWakeUp && m_socket->hasPendingDatagrams(); ++count) {
            auto length = m_socket->readDatagram(m_buffer.data(), qint64(m_buffer.size()));
            if (length < 0)
                break;
            m_owner.Received(m_buffer.data(), size_t(length));
        }
        if (count == 0)
            return;
        m_inReadyRead = true;
        // Gone with its owner otherwise, so nothing of it may be touched.
        if (m_owner.Announce())
            m_inReadyRead = false;
    }

    DatagramOwner& m_owner;
    // Lookups and the socket's signal answer through it.
    QObject m_context;
    std::unique_ptr<QUdpSocket> m_socket;
    bool m_inReadyRead { false };
    std::string m_numericText;
    std::optional<QHostAddress> m_numeric;
    std::map<std::string, std::deque<Outgoing>> m_waiting;
    std::set<std::string> m_lookingUp;
    std::vector<char> m_buffer = std::vector<char>(65536);
};

}

class QtDatagramEngine final : public QObject, public DatagramEngine {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FW_DATAGRAM_ENGINE_IID)
    Q_INTERFACES(fw::network::DatagramEngine)

public:
    std::unique_ptr<DatagramLink> CreateLink(DatagramOwner& owner) override
    {
        return std::make_unique<QtDatagramLink>(owner);
    }
};

}

#include "QtDatagramEngine.moc"
