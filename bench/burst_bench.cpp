// The real program against the bare relay, end to end on an X display with no
// window manager (xvfb-run): bursts of keys pressed through the X server into
// one and the other in turn, both running side by side, timed where the
// datagrams arrive, on 127.0.0.1; the main thread's CPU time per key; the time
// from exec to a mapped window, over launches that only start as well; the
// peak memory once shown.
//
//     burst_bench PELMORA BARE_RELAY [RUNS, 7 by default]
//
// The real program is pointed at the receiver through its own window, as a
// user would: click into the fields, type, press Connect.

#include "Median.h"

#include <Burst.h>
#include <XTestInput.h>

#include <X11/Xatom.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Launches of each program a run that only start, beside the full one.
constexpr int kStartOnlyLaunches = 8;
// Bursts into each full launch.
constexpr int kBurstsPerLaunch = 5;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Reads every datagram for 127.0.0.1:port on a thread of its own, so none
// waits in the socket's buffer while keys are being pressed.
class Receiver {
public:
    Receiver()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        int buffer = 4 << 20;
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
            std::perror("burst_bench: bind");
            std::exit(1);
        }
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Run(); });
    }

    ~Receiver()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }

    int Port() const { return m_port; }

    size_t Count()
    {
        std::lock_guard lock(m_mutex);
        return m_payloads.size();
    }

    // Waits until count datagrams have arrived, or none has for quiet seconds.
    bool WaitFor(size_t count, double quiet)
    {
        auto last = Clock::now();
        size_t seen = Count();
        for (int i = 0; i < 6000; ++i) {
            auto const now = Count();
            if (now >= count)
                return true;
            if (now != seen) {
                seen = now;
                last = Clock::now();
            } else if (Seconds(Clock::now() - last) > quiet) {
                return false;
            }
            Sleep(10);
        }
        return false;
    }

    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_payloads.clear();
        m_times.clear();
    }

    std::vector<std::string> Payloads()
    {
        std::lock_guard lock(m_mutex);
        return m_payloads;
    }

    Clock::time_point Last()
    {
        std::lock_guard lock(m_mutex);
        return m_times.empty() ? Clock::time_point {} : m_times.back();
    }

private:
    void Run()
    {
        while (!m_stop) {
            pollfd p { m_fd, POLLIN, 0 };
            if (::poll(&p, 1, 20) <= 0)
                continue;
            char buffer[65536];
            auto const n = ::recv(m_fd, buffer, sizeof buffer, 0);
            auto const at = Clock::now();
            if (n < 0)
                continue;
            std::lock_guard lock(m_mutex);
            m_payloads.emplace_back(buffer, size_t(n));
            m_times.push_back(at);
        }
    }

    int m_fd { -1 };
    int m_port { 0 };
    std::atomic<bool> m_stop { false };
    std::mutex m_mutex;
    std::vector<std::string> m_payloads;
    std::vector<Clock::time_point> m_times;
    std::thread m_thread;
};

// User and system time of a process's main thread, in seconds.
double MainThreadCpu(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    auto const end = line.rfind(')');
    if (end == std::string::npos)
        return 0;
    std::istringstream fields(line.substr(end + 2));
    std::vector<std::string> field;
    for (std::string f; fields >> f;)
        field.push_back(f);
    // From the state on, utime and stime are the 12th and 13th fields.
    if (field.size() < 13)
        return 0;
    return double(std::stoll(field[11]) + std::stoll(field[12])) / double(::sysconf(_SC_CLK_TCK));
}

// The main thread's time on a CPU, in seconds: from the scheduler's own count,
// in nanoseconds, where the kernel keeps one. User and system time come in
// clock ticks, 10 ms, a tenth of a burst's.
double MainThreadRunTime(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    long long nanoseconds = 0;
    if (stat >> nanoseconds)
        return double(nanoseconds) / 1e9;
    return MainThreadCpu(pid);
}

double PeakMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// Until the main thread's CPU time stops growing: start-up or typing done.
void WaitIdle(pid_t pid)
{
    double last = MainThreadCpu(pid);
    int still = 0;
    for (int i = 0; i < 100 && still < 3; ++i) {
        Sleep(50);
        double const now = MainThreadCpu(pid);
        still = now == last ? still + 1 : 0;
        last = now;
    }
}

class Program {
public:
    // Starts the program on xcb and waits for its top-level window to be mapped.
    Program(Display* display, std::vector<std::string> const& arguments)
        : m_display(display)
    {
        m_errors = std::tmpfile();
        std::vector<char*> argv;
        for (auto const& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<std::string> variables { "QT_QPA_PLATFORM=xcb" };
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0)
                variables.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (auto& v : variables)
            envp.push_back(v.data());
        envp.push_back(nullptr);

        int const errors = fileno(m_errors);
        auto const start = Clock::now();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(errors, 2);
            ::execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (m_pid < 0) {
            std::perror("burst_bench: fork");
            m_pid = 0;
            return;
        }
        auto const pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        for (int i = 0; i < 2000 && !m_window; ++i) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify && !event.xmap.override_redirect && PidOf(event.xmap.window, pidAtom) == m_pid) {
                    m_window = event.xmap.window;
                    m_mapped = Seconds(Clock::now() - start);
                }
            }
            if (m_window)
                break;
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = 0;
                break;
            }
            pollfd p { ConnectionNumber(display), POLLIN, 0 };
            ::poll(&p, 1, 10);
        }
    }

    ~Program()
    {
        // Never 0 or -1 here: those would signal more than the program.
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
        for (int i = 0; i < 1000 && m_pid > 0; ++i) {
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = 0;
                break;
            }
            Sleep(2);
        }
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        std::fclose(m_errors);
        // The server destroys the window once it has closed the program's
        // connection: the next launch then starts on a server done with this
        // one, with none of this one's events left to read.
        bool destroyed = !m_window;
        for (int i = 0; i < 200 && !destroyed; ++i) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                destroyed = destroyed || (event.type == DestroyNotify && event.xdestroywindow.window == m_window);
            }
            if (destroyed)
                break;
            pollfd p { ConnectionNumber(m_display), POLLIN, 0 };
            ::poll(&p, 1, 10);
        }
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

    pid_t Pid() const { return m_pid; }
    Window TopLevel() const { return m_window; }
    double MappedSeconds() const { return m_mapped; }

    void Geometry(int& width, int& height) const
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes(m_display, m_window, &attributes);
        width = attributes.width;
        height = attributes.height;
    }

    void PrintErrors() const
    {
        std::rewind(m_errors);
        char buffer[4096];
        while (auto n = std::fread(buffer, 1, sizeof buffer, m_errors))
            std::fwrite(buffer, 1, n, stderr);
    }

private:
    pid_t PidOf(Window window, Atom atom) const
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t pid = -1;
        if (XGetWindowProperty(m_display, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data) {
            if (format == 32 && count == 1)
                pid = pid_t(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        return pid;
    }

    Display* m_display;
    pid_t m_pid { 0 };
    Window m_window { 0 };
    double m_mapped { 0 };
    FILE* m_errors { nullptr };
};

struct Sample {
    double mapped { 0 };
    double peak { 0 };
    double rate { 0 };
    double pressed { 0 };
    double cpu { 0 };
    bool whole { false };
};

enum class Kind { Pelmora, BareRelay };

char const* NameOf(Kind kind) { return kind == Kind::Pelmora ? "pelmora" : "bare relay"; }

// As a user would: the address and the receiver's port typed into their
// fields, Connect, then a click into the typing area.
void PointAt(XTestInput& input, Display* display, Program const& program, int port)
{
    int width = 0, height = 0;
    program.Geometry(width, height);
    int const top = height - 370; // the content area starts below the menu bar
    auto click = [&](int x, int y) {
        input.Click(program.TopLevel(), x, top + y);
        XSync(display, False);
        Sleep(200);
    };
    click(130, 19);
    input.Tap(XK_a, true);
    input.Type("127.0.0.1");
    click(275, 19);
    input.Tap(XK_a, true);
    input.Type(std::to_string(port).c_str());
    click(400, 20);
    click(200, 160);
}

// The real program finds the receiver through its window, the bare relay
// through its command line.
std::vector<std::string> ArgumentsOf(Kind kind, std::string const& path, int port)
{
    if (kind == Kind::BareRelay)
        return { path, "127.0.0.1", std::to_string(port) };
    return { path };
}

// A launch for its start-up alone: ended as soon as its window is mapped.
std::optional<double> StartOnly(Display* display, Kind kind, std::string const& path, int port)
{
    Program program(display, ArgumentsOf(kind, path, port));
    if (!program.TopLevel()) {
        std::fprintf(stderr, "burst_bench: %s: no window was mapped\n", NameOf(kind));
        program.PrintErrors();
        return std::nullopt;
    }
    return program.MappedSeconds();
}

// The figures of one burst into one launch.
struct BurstFigures {
    double rate { 0 };
    double pressed { 0 };
    double cpu { 0 }; // per key
    bool whole { false };
};

// A full launch: its own receiver on 127.0.0.1, its window, its bursts.
struct Launch {
    Launch(Display* display, Kind which, std::string const& path)
        : kind(which)
        , program(display, ArgumentsOf(which, path, receiver.Port()))
    {
        char const lineEnd = which == Kind::Pelmora ? '\n' : '\r';
        for (int i = 0; i < burst::kKeys; ++i) {
            char const key = burst::KeyAt(i);
            expected.emplace_back(1, key == '\n' ? lineEnd : key);
            keys.push_back(XTestInput::KeySymOf(key));
        }
    }

    bool Fail(char const* what) const
    {
        std::fprintf(stderr, "burst_bench: %s: %s\n", NameOf(kind), what);
        program.PrintErrors();
        return false;
    }

    Kind kind;
    Receiver receiver;
    Program program;
    std::vector<std::string> expected;
    std::vector<KeySym> keys;
    Sample sample;
    std::vector<BurstFigures> bursts;
};

// One burst into a launch while the other waits beside it. The focus is set
// from here: a click would put the text cursor back into what the bursts
// before typed, where the keys would be inserted rather than appended.
bool Burst(Display* display, XTestInput& input, Launch& into, Launch& beside)
{
    pid_t const pid = into.program.Pid();
    XSetInputFocus(display, into.program.TopLevel(), RevertToParent, CurrentTime);
    XSync(display, False);
    into.receiver.Clear();
    auto const strays = beside.receiver.Count();
    // One key first shows that keys reach this one's receiver.
    input.Tap(XK_z);
    if (!into.receiver.WaitFor(1, 10))
        return into.Fail("a key pressed in its window sent nothing to the receiver");
    WaitIdle(pid);
    WaitIdle(beside.program.Pid());
    into.receiver.Clear();

    BurstFigures figures;
    double const cpuBefore = MainThreadRunTime(pid);
    auto const start = Clock::now();
    for (auto key : into.keys)
        input.Tap(key);
    figures.pressed = double(into.keys.size()) / Seconds(Clock::now() - start);
    bool const arrived = into.receiver.WaitFor(into.expected.size(), 10);
    auto const last = into.receiver.Last();
    WaitIdle(pid);
    figures.cpu = (MainThreadRunTime(pid) - cpuBefore) / double(into.keys.size());
    auto const payloads = into.receiver.Payloads();
    figures.rate = double(payloads.size()) / Seconds(last - start);
    bool const alone = beside.receiver.Count() == strays;
    figures.whole = arrived && payloads == into.expected && alone;
    if (!figures.whole) {
        auto const& expected = into.expected;
        std::fprintf(stderr, "burst_bench: %s: %zu of %zu datagrams, %s%s\n", NameOf(into.kind), payloads.size(), expected.size(),
            std::equal(payloads.begin(), payloads.begin() + long(std::min(payloads.size(), expected.size())), expected.begin()) ? "in order" : "not as pressed",
            alone ? "" : ", and some went to the other's receiver");
    }
    into.bursts.push_back(figures);
    return true;
}

// What a run's bursts give: each program's figures, and the ratios of the
// bursts taken in turn, pelmora's over the bare relay's next to it.
struct RunFigures {
    Sample samples[2];
    std::vector<double> rates;
    std::vector<double> cpus;
};

// Both programs launched at once and shown side by side, each pointed at its
// own receiver, then bursts into one and the other in turn: a pair of bursts
// lies within a second, so a slow spell of the machine falls on both alike.
std::optional<RunFigures> SideBySide(Display* display, XTestInput& input, Kind const (&order)[2], char const* const (&paths)[2])
{
    std::optional<Launch> launches[2];
    for (Kind kind : order) {
        auto& launch = launches[int(kind)].emplace(display, kind, paths[int(kind)]);
        if (!launch.program.TopLevel()) {
            launch.Fail("no window was mapped");
            return std::nullopt;
        }
        launch.sample.mapped = launch.program.MappedSeconds();
        WaitIdle(launch.program.Pid());
        launch.sample.peak = PeakMegabytes(launch.program.Pid());
    }
    auto& pelmora = *launches[int(Kind::Pelmora)];
    auto& bare = *launches[int(Kind::BareRelay)];

    // Both open at the top left; apart, each click lands in its own window.
    int width = 0, height = 0;
    pelmora.program.Geometry(width, height);
    XMoveWindow(display, bare.program.TopLevel(), width + 10, 0);
    XSync(display, False);
    WaitIdle(bare.program.Pid());
    for (Kind kind : order) {
        if (kind == Kind::Pelmora) {
            PointAt(input, display, pelmora.program, pelmora.receiver.Port());
        } else {
            bare.program.Geometry(width, height);
            input.Click(bare.program.TopLevel(), width / 2, height / 2);
            XSync(display, False);
            Sleep(200);
        }
    }

    for (int b = 0; b < kBurstsPerLaunch; ++b) {
        for (Kind kind : order) {
            auto& into = *launches[int(kind)];
            if (!Burst(display, input, into, *launches[1 - int(kind)]))
                return std::nullopt;
        }
    }

    // A burst lasts a tenth of a second, so a launch takes several: its rate
    // is their median, its CPU per key their mean over all their keys.
    RunFigures run;
    for (auto* launch : { &pelmora, &bare }) {
        auto& sample = run.samples[int(launch->kind)];
        sample = launch->sample;
        std::vector<double> rates, pressed;
        double cpu = 0;
        sample.whole = true;
        for (auto const& figures : launch->bursts) {
            rates.push_back(figures.rate);
            pressed.push_back(figures.pressed);
            cpu += figures.cpu;
            sample.whole = sample.whole && figures.whole;
        }
        sample.rate = Median(rates);
        sample.pressed = Median(pressed);
        sample.cpu = cpu / double(launch->bursts.size());
    }
    for (size_t b = 0; b < pelmora.bursts.size(); ++b) {
        auto const& mine = pelmora.bursts[b];
        auto const& theirs = bare.bursts[b];
        if (!mine.whole || !theirs.whole || theirs.rate <= 0 || theirs.cpu <= 0)
            continue;
        run.rates.push_back(mine.rate / theirs.rate);
        run.cpus.push_back(mine.cpu / theirs.cpu);
    }
    return run;
}

}

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: burst_bench PELMORA BARE_RELAY [RUNS]\n");
        return 2;
    }
    int const runs = argc == 4 ? std::max(1, std::atoi(argv[3])) : 7;
    Display* display = OpenXTestDisplay("burst_bench");
    if (!display)
        return 1;
    XTestInput input(display);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // In the order of Kind.
    char const* const paths[2] = { argv[1], argv[2] };
    std::vector<Sample> samples[2];
    // Every launch's time to a mapped window, and the ratio of each pelmora
    // launch to the bare relay's launched next to it.
    std::vector<double> started[2];
    std::vector<double> pairs;
    // Each pelmora burst's rate and CPU per key over the bare relay's next to it.
    std::vector<double> rates, cpus;
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        // Each goes first in every other run.
        Kind const orders[2][2] = { { Kind::Pelmora, Kind::BareRelay }, { Kind::BareRelay, Kind::Pelmora } };
        auto const& order = orders[run % 2];
        // Start-up moves from launch to launch more than the other figures:
        // launches that only start, in turn, before the full one.
        std::optional<double> mapped[kStartOnlyLaunches + 1][2];
        {
            // Listening as in a full launch, though nothing is typed.
            Receiver receiver;
            for (int launch = 0; launch < kStartOnlyLaunches; ++launch) {
                for (Kind kind : order) {
                    mapped[launch][int(kind)] = StartOnly(display, kind, paths[int(kind)], receiver.Port());
                    if (!mapped[launch][int(kind)])
                        ++failed;
                }
            }
        }
        for (Kind kind : order) {
            std::printf("run %d, %-10s  started alone, mapped in", run + 1, NameOf(kind));
            for (int launch = 0; launch < kStartOnlyLaunches; ++launch) {
                if (auto const m = mapped[launch][int(kind)])
                    std::printf(" %5.1f", *m * 1e3);
                else
                    std::printf("     -");
            }
            std::printf(" ms\n");
        }
        if (auto const figures = SideBySide(display, input, order, paths)) {
            for (Kind kind : order) {
                auto const& sample = figures->samples[int(kind)];
                std::printf("run %d, %-10s  %6.0f keys/s (pressed at %6.0f)  %5.1f us CPU/key  mapped in %5.1f ms  peak %5.1f MB  %s\n",
                    run + 1, NameOf(kind), sample.rate, sample.pressed, sample.cpu * 1e6, sample.mapped * 1e3, sample.peak,
                    sample.whole ? "whole and in order" : "NOT whole and in order");
                if (!sample.whole)
                    ++failed;
                samples[int(kind)].push_back(sample);
                mapped[kStartOnlyLaunches][int(kind)] = sample.mapped;
            }
            for (auto [name, ratios, all] : { std::tuple { "rate", &figures->rates, &rates }, std::tuple { "CPU/key", &figures->cpus, &cpus } }) {
                std::printf("run %d, pelmora / bare relay, %-7s burst by burst", run + 1, name);
                for (double r : *ratios)
                    std::printf(" %5.3f", r);
                std::printf("\n");
                all->insert(all->end(), ratios->begin(), ratios->end());
            }
        } else {
            ++failed;
        }
        for (auto const& launch : mapped) {
            for (int kind = 0; kind < 2; ++kind) {
                if (launch[kind])
                    started[kind].push_back(*launch[kind] * 1e3);
            }
            if (launch[0] && launch[1])
                pairs.push_back(*launch[0] / *launch[1]);
        }
    }
    XCloseDisplay(display);
    if (samples[0].empty() || samples[1].empty())
        return 1;

    auto values = [&](int kind, double Sample::*field, double scale) {
        std::vector<double> all;
        for (auto const& s : samples[kind])
            all.push_back(s.*field * scale);
        return all;
    };
    struct Row {
        char const* name;
        std::vector<double> mine;
        std::vector<double> bare;
        char const* format;
        bool compared { true };
        std::vector<double> ratios {}; // when given, their median is the ratio
    };
    Row const rows[] = {
        // Bursts taken in turn share the machine's load alike, as launches side by side do.
        { "burst arrival rate, keys/s", values(0, &Sample::rate, 1), values(1, &Sample::rate, 1), "%10.0f", true, rates },
        { "keys pressed through XTest, /s", values(0, &Sample::pressed, 1), values(1, &Sample::pressed, 1), "%10.0f", false },
        { "main-thread CPU per key, us", values(0, &Sample::cpu, 1e6), values(1, &Sample::cpu, 1e6), "%10.1f", true, cpus },
        // Two launches side by side share what slows the machine a while: their ratios' median moved less than the medians' ratio.
        { "exec to mapped window, ms", started[0], started[1], "%10.1f", true, pairs },
        { "peak memory once shown, MB", values(0, &Sample::peak, 1), values(1, &Sample::peak, 1), "%10.1f" },
    };
    std::printf("\nxcb under Xvfb, %d keys with a Return every %d, %d bursts a run, medians of %d runs", burst::kKeys, burst::kLine, kBurstsPerLaunch, runs);
    if (started[0].size() == started[1].size())
        std::printf("; start-up: medians of %zu launches each", started[0].size());
    else
        std::printf("; start-up: medians of %zu and %zu launches", started[0].size(), started[1].size());
    std::printf(", ratio: median of %zu side-by-side pairs; bursts: ratios the median of %zu pairs in turn\n", pairs.size(), rates.size());
    std::printf("%-30s %10s %10s %8s\n", "", "pelmora", "bare relay", "ratio");
    for (auto const& row : rows) {
        double const mine = Median(row.mine);
        double const bare = Median(row.bare);
        std::printf("%-30s ", row.name);
        std::printf(row.format, mine);
        std::printf(" ");
        std::printf(row.format, bare);
        if (row.compared && !row.ratios.empty())
            std::printf(" %8.3f", Median(row.ratios));
        else if (row.compared)
            std::printf(" %8.3f", bare ? mine / bare : 0.0);
        std::printf("\n");
    }
    std::printf("keys whole and in order: %s\n", failed ? "NO" : "yes, every run");
    return failed ? 1 : 0;
}
