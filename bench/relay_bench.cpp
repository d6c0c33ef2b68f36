// The relay measured against the least a Qt program can do: the same keys
// into a plain text edit whose key handler does one bare sendto. Runs on the
// platform it is given, so that xcb under Xvfb measures what users run.

#include "BareRelay.h"
#include "Median.h"

#include <app_shell/Startup.h>
#include <framework/ClassRecord.h>
#include <framework/Runtime.h>
#include <relay_window/Window1.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// A loopback receiver that never reads: once its buffer is full the kernel
// drops what arrives, the same for every sender measured here.
struct Sink {
    Sink()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    }
    int fd { -1 };
    sockaddr_in address {};
};

Sink& sink()
{
    static Sink s;
    return s;
}

// Both text edits are cleared after a line's worth of keys, as a line of
// BASIC is short: a text growing without end would measure its layout instead.
constexpr int kClearEvery = 32;

// The program's own start-up, menu bar and application object included.
fw::Ref<pelmora::Window1> RelayWindow()
{
    static auto window = [] {
        fw::RuntimeSetExceptionHelper(pelmora::_CallFunctionWithExceptionHandling);
        pelmora::_EarlyStartup();
        fw::RunFrameworkInitialization(pelmora::_LateStartup);
        auto w = pelmora::Window1::ImplicitInstance();
        w->AddressEF()->SetText("127.0.0.1");
        w->PortEF()->SetText(std::to_string(ntohs(sink().address.sin_port)));
        w->ConnPM()->Push();
        return w;
    }();
    return window;
}

// The key goes to the focus widget of the active window, as a user's does:
// what the program does on a change of focus or activation must have happened.
bool Focus(QWidget* widget)
{
    auto* window = widget->window();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    widget->setFocus();
    QApplication::processEvents();
    return QApplication::focusWidget() == widget;
}

// One key as the platform hands it over: into the window, where the shortcut
// map and the focus widget's ShortcutOverride see it before its KeyPress, then
// its KeyRelease, the event loop let run after each so that repainting counts.
// (QTest::keyClick on a window takes this path too, but passes its delay on as
// the key's repeat count.)
void Click(QWindow* window, Qt::Key key, QString const& text)
{
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::processEvents();
    qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::processEvents();
}

template<typename Clear>
void Keys(benchmark::State& state, QWidget* area, Clear clear)
{
    if (!Focus(area)) {
        state.SkipWithError("the window did not become active with the focus in its text");
        return;
    }
    auto* window = area->window()->windowHandle();
    QString const a = QStringLiteral("a");
    int n = 0;
    for (auto _ : state) {
        Click(window, Qt::Key_A, a);
        if (++n % kClearEvery == 0) {
            state.PauseTiming();
            clear();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
}

void relay_key(benchmark::State& state)
{
    auto window = RelayWindow();
    Keys(state, window->uef()->Widget(), [&] { window->uef()->SetText(""); });
}

void qt_baseline_key(benchmark::State& state)
{
    static BareRelay edit(sink().address);
    Keys(state, &edit, [] { edit.setPlainText(""); });
}

void bare_sendto(benchmark::State& state)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    for (auto _ : state)
        ::sendto(fd, "a", 1, 0, reinterpret_cast<sockaddr const*>(&sink().address), sizeof sink().address);
    ::close(fd);
}

void add_message(benchmark::State& state)
{
    auto window = RelayWindow();
    // Lines of typed BASIC and status lines, as the typing area fills up.
    std::string text;
    while (text.size() < size_t(state.range(0)))
        text += "10 PRINT \"HELLO\":GOTO 10\n";
    text.resize(size_t(state.range(0)));
    window->uef()->SetText(text);
    for (auto _ : state) {
        window->AddMessage("Dissconnected...\n");
        state.PauseTiming();
        window->uef()->SetText(text);
        state.ResumeTiming();
    }
}

// The relay and the baseline take turns, a round each, so that whatever else
// the machine does falls on both alike; each ratio is the median over rounds.
// Short rounds, and many: a slow spell then spoils few of them.
constexpr int kRounds = 25;

void RegisterKeyRounds()
{
    for (int round = 1; round <= kRounds; ++round) {
        auto const suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("qt_baseline_key" + suffix).c_str(), qt_baseline_key)->MinTime(0.1);
        benchmark::RegisterBenchmark(("relay_key" + suffix).c_str(), relay_key)->MinTime(0.1);
        benchmark::RegisterBenchmark(("bare_sendto" + suffix).c_str(), bare_sendto)->MinTime(0.1);
    }
}

BENCHMARK(add_message)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Repetitions(5);

// Keeps each round's real time for the ratios. In colour only on a terminal,
// as a reporter of one's own does not follow --benchmark_color.
class RoundReporter : public benchmark::ConsoleReporter {
public:
    RoundReporter()
        : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular)
    {
    }

    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            auto const name = run.run_name.function_name;
            auto const slash = name.find("/round:");
            if (slash != std::string::npos)
                rounds[name.substr(0, slash)][std::stoi(name.substr(slash + 7))] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median over rounds of one benchmark's time over another's.
    std::optional<double> Ratio(std::string const& over, std::string const& under) const
    {
        auto a = rounds.find(over);
        auto b = rounds.find(under);
        if (a == rounds.end() || b == rounds.end())
            return std::nullopt;
        std::vector<double> ratios;
        for (auto const& [round, time] : a->second) {
            if (auto other = b->second.find(round); other != b->second.end() && other->second > 0)
                ratios.push_back(time / other->second);
        }
        if (ratios.empty())
            return std::nullopt;
        return Median(ratios);
    }

    std::optional<double> MedianTime(std::string const& name) const
    {
        auto found = rounds.find(name);
        if (found == rounds.end() || found->second.empty())
            return std::nullopt;
        std::vector<double> times;
        for (auto const& [round, time] : found->second)
            times.push_back(time);
        return Median(times);
    }

    std::map<std::string, std::map<int, double>> rounds;
};

}

int main(int argc, char** argv)
{
    // The platform is the caller's choice; with no display to show a window
    // on, offscreen.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fw::RuntimeInit();
    fw::RuntimePerformInitializers();
    auto const platform = QGuiApplication::platformName().toStdString();
    benchmark::AddCustomContext("platform", platform);
    RegisterKeyRounds();
    benchmark::Initialize(&argc, argv);
    RoundReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("platform: %s\n", platform.c_str());
    for (auto const* name : { "qt_baseline_key", "relay_key", "bare_sendto" }) {
        if (auto time = reporter.MedianTime(name))
            std::printf("%s median over %zu rounds: %.0f ns\n", name, reporter.rounds[name].size(), *time);
    }
    if (auto ratio = reporter.Ratio("relay_key", "qt_baseline_key"))
        std::printf("relay/qt_baseline ratio: %.3f\n", *ratio);
    if (auto ratio = reporter.Ratio("relay_key", "bare_sendto"))
        std::printf("relay/bare_sendto ratio: %.3f\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
