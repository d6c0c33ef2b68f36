// The relay measured against the least a Qt program can do: the same key
// events into a plain text edit whose key handler does one bare sendto.

#include <app_shell/MainMenuBar.h>
#include <framework/ClassRecord.h>
#include <framework/Runtime.h>
#include <relay_window/Window1.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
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

fw::Ref<pelmora::Window1> RelayWindow()
{
    static auto window = [] {
        auto w = pelmora::Window1::ImplicitInstance();
        w->AddressEF()->SetText("127.0.0.1");
        w->PortEF()->SetText(std::to_string(ntohs(sink().address.sin_port)));
        w->ConnPM()->Push();
        return w;
    }();
    return window;
}

void relay_key(benchmark::State& state)
{
    auto window = RelayWindow();
    auto* area = window->uef()->Widget();
    area->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    int n = 0;
    for (auto _ : state) {
        QApplication::sendEvent(area, &press);
        if (++n % kClearEvery == 0) {
            state.PauseTiming();
            window->uef()->SetText("");
            state.ResumeTiming();
        }
    }
}

class BareRelay : public QPlainTextEdit {
public:
    BareRelay()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    }
    ~BareRelay() override { ::close(m_fd); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        auto text = event->text().toUtf8();
        ::sendto(m_fd, text.constData(), size_t(text.size()), 0, reinterpret_cast<sockaddr const*>(&sink().address), sizeof sink().address);
        QPlainTextEdit::keyPressEvent(event);
    }

private:
    int m_fd { -1 };
};

void qt_baseline_key(benchmark::State& state)
{
    static BareRelay edit;
    edit.show();
    edit.setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    int n = 0;
    for (auto _ : state) {
        QApplication::sendEvent(&edit, &press);
        if (++n % kClearEvery == 0) {
            state.PauseTiming();
            edit.setPlainText("");
            state.ResumeTiming();
        }
    }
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

BENCHMARK(relay_key)->Repetitions(5)->MinTime(0.2);
BENCHMARK(qt_baseline_key)->Repetitions(5)->MinTime(0.2);
BENCHMARK(bare_sendto)->Repetitions(5)->MinTime(0.2);
BENCHMARK(add_message)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Repetitions(5);

// Keeps each benchmark's median real time for the ratios.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (auto const& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    fw::RuntimeInit();
    fw::RuntimePerformInitializers();
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& m = reporter.medians;
    if (m.count("relay_key") && m.count("qt_baseline_key") && m.count("bare_sendto")) {
        std::printf("relay/qt_baseline ratio: %.3f\n", m["relay_key"] / m["qt_baseline_key"]);
        std::printf("relay/bare_sendto ratio: %.3f\n", m["relay_key"] / m["bare_sendto"]);
    }
    benchmark::Shutdown();
    return 0;
}
