// How long a program's event loop takes to answer: asks the client of an X window to answer
// _NET_WM_PING, as a window manager does to see whether a program still responds, every
// INTERVAL_MS for SECONDS, and prints the answer times in milliseconds (median, 95th percentile,
// largest) and how many pings went unanswered. The client answers from its event loop, so the
// time is how long that loop takes to get to it. With SLOW_MS, every answer that took longer (and
// every ping left unanswered) is written to standard error as it comes, with the wall-clock time
// it was sent, so a driving script can tell which of its steps it was. With WINDOW_PING_STALL set
// too, that shell command is run once for each ping still unanswered after SLOW_MS, while the
// program is stuck (a debugger's backtrace of its threads, say); the answer times of those pings
// then include the command's own time.
//
//   window_ping WINDOW_ID [SECONDS] [INTERVAL_MS] [SLOW_MS]
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto length = static_cast<std::uint16_t>(std::strlen(name));
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_ping WINDOW_ID [SECONDS] [INTERVAL_MS] [SLOW_MS]\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const int intervalMs = argc > 3 ? std::atoi(argv[3]) : 100;
    const double slowMs = argc > 4 ? std::atof(argv[4]) : -1;
    const char* stallCommand = slowMs >= 0 ? std::getenv("WINDOW_PING_STALL") : nullptr;

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "window_ping: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");
    // The answer goes to the root window, to whoever listens there.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<double> answers;
    int unanswered = 0;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (std::uint32_t number = 1; Clock::now() < end; ++number) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = ping;
        message.data.data32[1] = number;  // stands for the time stamp, and comes back with the answer
        message.data.data32[2] = window;
        const auto sent = Clock::now();
        timeval wallSent{};
        ::gettimeofday(&wallSent, nullptr);
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        const auto giveUp = sent + std::chrono::seconds(5);
        bool answered = false;
        bool stallRun = stallCommand == nullptr;
        const auto stalled = sent + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double, std::milli>(std::max(slowMs, 0.0)));
        while (!answered && Clock::now() < giveUp) {
            if (!stallRun && Clock::now() >= stalled) {
                stallRun = true;
                std::fflush(stderr);
                if (std::system(stallCommand) != 0) std::fprintf(stderr, "window_ping: the stall command failed\n");
            }
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            const auto until = stallRun ? giveUp : std::min(giveUp, stalled);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            ::poll(&fd, 1, static_cast<int>(std::max<long long>(left, 1)));
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto* answer = reinterpret_cast<xcb_client_message_event_t*>(event);
                    if (answer->data.data32[0] == ping && answer->data.data32[1] == number) {
                        answers.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                        answered = true;
                    }
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection) != 0) return 1;
        }
        if (!answered) ++unanswered;
        if (slowMs >= 0 && (!answered || answers.back() > slowMs)) {
            tm local{};
            ::localtime_r(&wallSent.tv_sec, &local);
            char when[16];
            std::strftime(when, sizeof when, "%H:%M:%S", &local);
            if (answered)
                std::fprintf(stderr, "slow answer, sent %s.%03ld: %.2f ms\n", when, wallSent.tv_usec / 1000,
                             answers.back());
            else
                std::fprintf(stderr, "no answer, sent %s.%03ld\n", when, wallSent.tv_usec / 1000);
        }
        const auto next = sent + std::chrono::milliseconds(intervalMs);
        while (Clock::now() < next) ::poll(nullptr, 0, 1);
    }
    std::printf("answers %zu, unanswered %d, median %.2f ms, p95 %.2f ms, largest %.2f ms\n", answers.size(),
                unanswered, Percentile(answers, 0.5), Percentile(answers, 0.95), Percentile(answers, 1.0));
    xcb_disconnect(connection);
    return unanswered == 0 ? 0 : 1;
}
