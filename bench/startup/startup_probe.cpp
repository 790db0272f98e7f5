// Start-up probe: starts programs under the current X display, one after the
// other and alternating, and measures for each run the time from fork to the
// X server's MapNotify of the program's first top-level window, and the
// program's resident memory (VmRSS) read the moment that event arrives. The
// probe listens on the root window, so it needs no window manager and no
// change to the programs; medians and the ratio of the first program to the
// second are printed at the end.
//
//   startup_probe <runs> <program-a> <program-b>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double milliseconds;
    long residentKiB;
};

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

void drainEvents(xcb_connection_t* connection)
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);
}

// Waits for a MapNotify of a window that is not override-redirect (menus and
// tooltips are); false after the time limit or when the program ends first.
bool waitForMap(xcb_connection_t* connection, pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
                                && !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
            std::free(event);
            if (mapped)
                return true;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return false;
        poll(&descriptor, 1, 50);
    }
    return false;
}

bool measure(xcb_connection_t* connection, const char* program, Run& run)
{
    drainEvents(connection);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool mapped = waitForMap(connection, pid);
    if (mapped) {
        run.residentKiB = residentKiB(pid);
        run.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return mapped;
}

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <runs> <program-a> <program-b>\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<Run> results[2];
    for (int index = 0; index < runs; ++index)
        for (int program = 0; program < 2; ++program) {
            Run run{};
            if (!measure(connection, argv[2 + program], run)) {
                std::fprintf(stderr, "%s showed no window\n", argv[2 + program]);
                return 1;
            }
            results[program].push_back(run);
        }

    double milliseconds[2];
    long kibibytes[2];
    for (int program = 0; program < 2; ++program) {
        std::vector<double> times;
        std::vector<long> memory;
        for (const Run& run : results[program]) {
            times.push_back(run.milliseconds);
            memory.push_back(run.residentKiB);
        }
        milliseconds[program] = median(times);
        kibibytes[program] = median(memory);
        std::printf("%-40s median of %d: %7.1f ms to mapped, %6.1f MiB resident\n", argv[2 + program], runs,
                    milliseconds[program], kibibytes[program] / 1024.0);
    }
    std::printf("ratio first/second: time %.2f, memory %.2f\n", milliseconds[0] / milliseconds[1],
                static_cast<double>(kibibytes[0]) / kibibytes[1]);
    xcb_disconnect(connection);
    return 0;
}
