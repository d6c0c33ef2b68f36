#include "UDPSocket.h"

#include <QObject>
#include <QSocketNotifier>
#include <QThreadPool>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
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

namespace {

using Clock = std::chrono::steady_clock;

// Enough for a pasted program typed out key by key while its name resolves.
constexpr size_t kWaitingPerName = 4096;
constexpr size_t kNamesLookedUp = 64;
constexpr size_t kCachedNames = 64;
constexpr auto kCacheLife = std::chrono::seconds(10);
// A flood must leave the event loop time for everything else.
constexpr int kReadsPerWakeUp = 64;
// The longest host name DNS can carry.
constexpr size_t kLongestName = 253;

// An IPv4 or IPv6 address without a port.
struct Address {
    sockaddr_storage storage {};
};

std::optional<Address> NumericAddress(String const& text)
{
    Address address;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address.storage);
    if (::inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        return address;
    }
    // getaddrinfo rather than inet_pton, for a scope as in "fe80::1%eth0"; a
    // numeric host never leads to a lookup.
    addrinfo hints {};
    hints.ai_family = AF_INET6;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (::getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    std::memcpy(&address.storage, found->ai_addr, std::min<size_t>(found->ai_addrlen, sizeof address.storage));
    ::freeaddrinfo(found);
    return address;
}

// Runs on a worker thread: blocking is its purpose.
std::optional<Address> LookUp(std::string const& name)
{
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    // The devices this talks to speak IPv4 only, so an IPv4 address wins.
    addrinfo const* chosen = found;
    for (auto const* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET) {
            chosen = entry;
            break;
        }
    }
    std::optional<Address> address;
    if (chosen->ai_family == AF_INET || chosen->ai_family == AF_INET6) {
        address.emplace();
        std::memcpy(&address->storage, chosen->ai_addr, std::min<size_t>(chosen->ai_addrlen, sizeof address->storage));
    }
    ::freeaddrinfo(found);
    return address;
}

// A worker reports back only while its socket lives: the socket clears the
// receiver, under the lock, before it goes.
struct LookupLink {
    std::mutex mutex;
    QObject* receiver { nullptr };
};

struct Outgoing {
    uint16_t port { 0 };
    String payload;
};

struct Cached {
    Address address;
    Clock::time_point expires;
};

}

struct UDPSocket::Impl {
    explicit Impl(UDPSocket& socket)
        : owner(socket)
    {
        link->receiver = &context;
    }

    ~Impl()
    {
        {
            std::lock_guard lock(link->mutex);
            link->receiver = nullptr;
        }
        CloseSocket();
    }

    int Open(int32_t port)
    {
        fd = ::socket(AF_INET6, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd >= 0) {
            int off = 0;
            if (::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off) == 0) {
                family = AF_INET6;
            } else {
                ::close(fd);
                fd = -1;
            }
        }
        if (fd < 0) {
            fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                return errno;
            family = AF_INET;
        }

        int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // As desktop UDP sockets do, so a subnet's broadcast address works.
        ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);

        int bound;
        if (family == AF_INET6) {
            sockaddr_in6 any {};
            any.sin6_family = AF_INET6;
            any.sin6_addr = in6addr_any;
            any.sin6_port = htons(uint16_t(port));
            bound = ::bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any);
        } else {
            sockaddr_in any {};
            any.sin_family = AF_INET;
            any.sin_addr.s_addr = htonl(INADDR_ANY);
            any.sin_port = htons(uint16_t(port));
            bound = ::bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any);
        }
        if (bound < 0) {
            int error = errno;
            ::close(fd);
            fd = -1;
            family = AF_UNSPEC;
            return error;
        }

        notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &context, [this] { OnReadable(); });
        return 0;
    }

    int CloseSocket()
    {
        waiting.clear();
        if (fd < 0)
            return 0;
        if (notifier) {
            notifier->setEnabled(false);
            // Its own signal may be what runs this.
            if (inNotifier)
                notifier.release()->deleteLater();
            else
                notifier.reset();
        }
        // The descriptor is gone whatever close says.
        int result = ::close(fd) == 0 ? 0 : errno;
        fd = -1;
        family = AF_UNSPEC;
        return result;
    }

    void ApplyHops(int32_t hops)
    {
        if (fd < 0)
            return;
        int value = std::clamp(hops, 1, 255);
        if (family == AF_INET6) {
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_UNICAST_HOPS, &value, sizeof value);
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_HOPS, &value, sizeof value);
        }
        // The IPv4 side of a dual-stack socket keeps its own.
        ::setsockopt(fd, IPPROTO_IP, IP_TTL, &value, sizeof value);
        ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value);
    }

    void ApplySendToSelf(bool sendToSelf)
    {
        if (fd < 0)
            return;
        if (family == AF_INET6) {
            unsigned value = sendToSelf ? 1 : 0;
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_MULTICAST_LOOP, &value, sizeof value);
        }
        int value = sendToSelf ? 1 : 0;
        ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &value, sizeof value);
    }

    void Send(Address const& to, uint16_t port, String const& payload)
    {
        if (fd < 0)
            return;
        sockaddr_storage target {};
        socklen_t length = 0;
        auto const& from = to.storage;
        if (family == AF_INET6) {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&target);
            if (from.ss_family == AF_INET) {
                // ::ffff:a.b.c.d reaches the IPv4 host through the dual-stack socket.
                auto const* v4 = reinterpret_cast<sockaddr_in const*>(&from);
                v6->sin6_addr.s6_addr[10] = 0xFF;
                v6->sin6_addr.s6_addr[11] = 0xFF;
                std::memcpy(&v6->sin6_addr.s6_addr[12], &v4->sin_addr, 4);
            } else {
                *v6 = *reinterpret_cast<sockaddr_in6 const*>(&from);
            }
            v6->sin6_family = AF_INET6;
            v6->sin6_port = htons(port);
            length = sizeof(sockaddr_in6);
        } else {
            if (from.ss_family != AF_INET) {
                owner.m_lastError = EAFNOSUPPORT;
                return;
            }
            auto* v4 = reinterpret_cast<sockaddr_in*>(&target);
            *v4 = *reinterpret_cast<sockaddr_in const*>(&from);
            v4->sin_port = htons(port);
            length = sizeof(sockaddr_in);
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (::sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&target), length) >= 0)
                return;
            if (errno != EINTR)
                break;
        }
        owner.m_lastError = errno;
    }

    void WriteToName(std::string const& name, uint16_t port, String const& payload)
    {
        auto cached = cache.find(name);
        if (cached != cache.end() && cached->second.expires > Clock::now() && !waiting.contains(name)) {
            Send(cached->second.address, port, payload);
            return;
        }
        if (!lookingUp.contains(name)) {
            if (lookingUp.size() >= kNamesLookedUp) {
                owner.m_lastError = ENOBUFS;
                return;
            }
            StartLookup(name);
        }
        auto& queue = waiting[name];
        if (queue.size() >= kWaitingPerName) {
            owner.m_lastError = ENOBUFS;
            return;
        }
        queue.push_back({ port, payload });
    }

    void StartLookup(std::string const& name)
    {
        lookingUp.insert(name);
        QThreadPool::globalInstance()->start([shared = link, impl = this, name] {
            auto address = LookUp(name);
            std::lock_guard lock(shared->mutex);
            // Calls posted to the receiver go with it, so the Impl is alive when one runs.
            if (shared->receiver)
                QMetaObject::invokeMethod(
                    shared->receiver, [impl, name, address] { impl->Resolved(name, address); }, Qt::QueuedConnection);
        });
    }

    void Resolved(std::string const& name, std::optional<Address> const& address)
    {
        lookingUp.erase(name);
        auto entry = waiting.find(name);
        if (!address) {
            if (entry != waiting.end()) {
                waiting.erase(entry);
                owner.m_lastError = kNameNotResolved;
            }
            return;
        }
        if (cache.size() >= kCachedNames) {
            std::erase_if(cache, [now = Clock::now()](auto const& item) { return item.second.expires <= now; });
            if (cache.size() >= kCachedNames)
                cache.clear();
        }
        cache[name] = { *address, Clock::now() + kCacheLife };
        if (entry == waiting.end())
            return;
        auto queue = std::move(entry->second);
        waiting.erase(entry);
        for (auto const& datagram : queue)
            Send(*address, datagram.port, datagram.payload);
    }

    void OnReadable()
    {
        if (fd < 0)
            return;
        int count = 0;
        for (; count < kReadsPerWakeUp; ++count) {
            auto length = ::recv(fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (length < 0)
                break;
            owner.m_received.emplace_back(buffer.data(), size_t(length));
            if (owner.m_received.size() > kReceiveQueueLimit)
                owner.m_received.pop_front();
        }
        if (count == 0)
            return;
        WeakPtr<UDPSocket> alive(&owner);
        inNotifier = true;
        owner.DispatchEvent("DataAvailable");
        // The handler may have let the socket go.
        if (alive.unsafe_get())
            inNotifier = false;
    }

    UDPSocket& owner;
    int fd { -1 };
    int family { AF_UNSPEC };
    bool inNotifier { false };
    std::unique_ptr<QSocketNotifier> notifier;
    QObject context;
    std::shared_ptr<LookupLink> link { std::make_shared<LookupLink>() };
    std::map<std::string, Cached> cache;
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
    m_impl->CloseSocket();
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
    m_impl->CloseSocket();
    if (m_port < 0 || m_port > 65535) {
        m_lastError = kInvalidPort;
        return;
    }
    m_lastError = m_impl->Open(m_port);
    if (m_lastError != 0)
        return;
    m_impl->ApplyHops(m_routerHops);
    m_impl->ApplySendToSelf(m_sendToSelf);
}

void UDPSocket::Close()
{
    m_lastError = m_impl->CloseSocket();
}

bool UDPSocket::IsConnected() const
{
    return m_impl->fd >= 0;
}

int32_t UDPSocket::LocalPort() const
{
    if (m_impl->fd < 0)
        return 0;
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getsockname(m_impl->fd, reinterpret_cast<sockaddr*>(&address), &length) < 0)
        return 0;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    return 0;
}

void UDPSocket::Write(String const& address, String const& payload)
{
    if (!IsConnected())
        return;
    if (m_port < 0 || m_port > 65535) {
        m_lastError = kInvalidPort;
        return;
    }
    auto port = uint16_t(m_port);
    // c_str would cut a name at a zero byte and make another address of it.
    if (address.empty() || address.size() > kLongestName || address.find('\0') != String::npos) {
        m_lastError = kNameNotResolved;
        return;
    }
    if (auto numeric = NumericAddress(address)) {
        m_impl->Send(*numeric, port, payload);
        return;
    }
    m_impl->WriteToName(address, port, payload);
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
