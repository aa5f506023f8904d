// Times a program's start from the outside, as a user sees it: from the moment it is launched
// until its main window is mapped on the X display. Runs the program a number of times, each
// with empty configuration and data folders, and prints one line per run and the median and
// mean.
//
//   startup_watch [--runs N] [--title-suffix " - Tarnby"] [--splash-title "About Tarnby"]
//                 [--splash-ms 2500] [--label NAME] -- program [arguments...]
//
// A title suffix that names a log ("week.dat - Tarnby") times the start until that log is open,
// as the window takes the log's name into its caption once the log is read.
//
// A splash that stays a fixed time is the program's choice, not its start-up cost: its fixed
// time (--splash-ms) is taken off the launch-to-window time, so what remains is the work before
// the splash's timer started plus the work after it fired. The program's CPU time (all its
// threads) up to the moment the window is mapped is read from /proc as a second view that no
// waiting affects.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
    int runs = 20;
    std::string titleSuffix = " - Tarnby";
    std::string splashTitle = "About Tarnby";
    double splashMs = 2500;
    std::string label = "program";
    std::vector<char*> command;
};

struct Run {
    double splashMapped = -1; // ms after launch; -1 when no splash was seen
    double windowMapped = -1;
    double cpuMs = -1;
};

class Display {
public:
    Display() {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            std::fprintf(stderr, "startup_watch: cannot open the display\n");
            std::exit(2);
        }
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        m_netWmName = atom("_NET_WM_NAME");
        xcb_flush(m_connection);
    }
    ~Display() { xcb_disconnect(m_connection); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

    // Follows a new top-level window, its mapping and its title; returns whether it is already
    // mapped.
    bool follow(xcb_window_t window) {
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
        xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        const bool mapped = reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
        std::free(reply);
        return mapped;
    }

    std::string title(xcb_window_t window) {
        std::string name = property(window, m_netWmName);
        return name.empty() ? property(window, xcb_atom_t{XCB_ATOM_WM_NAME}) : name;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return result;
    }

    std::string property(xcb_window_t window, xcb_atom_t name) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection,
            xcb_get_property(m_connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        std::string value;
        if (reply)
            value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        return value;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    xcb_atom_t m_netWmName;
};

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// CPU time of the whole process so far, as the kernel accounts it.
double cpuMsOf(pid_t pid) {
    // The process's user and system time, threads that have ended included (their own entries
    // under /proc/PID/task are gone by then), in the kernel's clock ticks.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t afterName = text.rfind(')');
    if (afterName == std::string::npos)
        return 0;
    std::istringstream fields(text.substr(afterName + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // After the name: state, then ten fields before utime and stime.
    for (int i = 0; i < 11 && fields >> field; ++i) {
    }
    fields >> user >> system;
    return static_cast<double>(user + system) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Run runOnce(Display& display, const Options& options) {
    char configTemplate[] = "/tmp/startup-watch-XXXXXX";
    const std::string home = mkdtemp(configTemplate);
    const std::string config = home + "/config";
    const std::string data = home + "/data";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(data);

    // Leftover events of an earlier run are not this run's.
    while (xcb_generic_event_t* old = xcb_poll_for_event(display.connection()))
        std::free(old);

    Run run;
    const Clock::time_point launched = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        execvp(options.command[0], options.command.data());
        std::perror("startup_watch: exec");
        _exit(127);
    }

    std::map<xcb_window_t, bool> followed; // whether each is mapped
    auto seenMapped = [&](xcb_window_t window) {
        const std::string title = display.title(window);
        if (run.splashMapped < 0 && title == options.splashTitle) {
            run.splashMapped = msSince(launched);
        } else if (endsWith(title, options.titleSuffix)) {
            run.windowMapped = msSince(launched);
            run.cpuMs = cpuMsOf(pid);
        }
    };

    const int fd = xcb_get_file_descriptor(display.connection());
    while (run.windowMapped < 0) {
        if (msSince(launched) > 30000 + options.splashMs) {
            std::fprintf(stderr, "startup_watch: no window after 30 s\n");
            break;
        }
        if (int status = 0; waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr,
                         "startup_watch: the program ended before its window showed (%s %d)\n",
                         WIFSIGNALED(status) ? "signal" : "exit code",
                         WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
            std::filesystem::remove_all(home);
            return run;
        }
        xcb_generic_event_t* event = xcb_poll_for_event(display.connection());
        if (!event) {
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 100);
            continue;
        }
        switch (event->response_type & ~0x80) {
        case XCB_CREATE_NOTIFY: {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == display.root() && !created->override_redirect) {
                followed[created->window] = display.follow(created->window);
                if (followed[created->window])
                    seenMapped(created->window);
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // A followed window reports its own mapping, wherever the window manager put it.
            if (mapped->event == mapped->window && followed.count(mapped->window)) {
                followed[mapped->window] = true;
                seenMapped(mapped->window);
            }
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            // A window shown already may take its title later, as the log it opens is read.
            const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (const auto window = followed.find(changed->window);
                window != followed.end() && window->second)
                seenMapped(changed->window);
            break;
        }
        default:
            break;
        }
        std::free(event);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(home);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

Options parse(int argc, char* argv[]) {
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            break;
        const char* value = argv[++i];
        if (name == "--runs")
            options.runs = std::atoi(value);
        else if (name == "--title-suffix")
            options.titleSuffix = value;
        else if (name == "--splash-title")
            options.splashTitle = value;
        else if (name == "--splash-ms")
            options.splashMs = std::atof(value);
        else if (name == "--label")
            options.label = value;
    }
    for (++i; i < argc; ++i)
        options.command.push_back(argv[i]);
    if (options.command.empty() || options.runs < 1) {
        std::fprintf(stderr,
                     "usage: startup_watch [--runs N] [--title-suffix S] [--splash-title S] "
                     "[--splash-ms MS] [--label NAME] -- program [arguments...]\n");
        std::exit(2);
    }
    options.command.push_back(nullptr);
    return options;
}

} // namespace

int main(int argc, char* argv[]) {
    const Options options = parse(argc, argv);
    Display display;
    std::vector<double> beforeSplash;
    std::vector<double> startUp;
    std::vector<double> cpu;
    for (int i = 0; i < options.runs; ++i) {
        // On a shared machine something else may end the program early (a signal from another
        // user's clean-up, say): that run is made again, a few times at most.
        Run run = runOnce(display, options);
        for (int again = 0; run.windowMapped < 0 && again < 3; ++again)
            run = runOnce(display, options);
        if (run.windowMapped < 0)
            return 1;
        if (options.splashMs > 0 && run.splashMapped < 0)
            std::fprintf(stderr, "startup_watch: no splash titled \"%s\" was seen\n",
                         options.splashTitle.c_str());
        const double total = run.windowMapped - options.splashMs;
        std::printf("%s run %2d: splash mapped %7.1f ms, window mapped %7.1f ms, start-up less "
                    "splash %6.1f ms, CPU %6.1f ms\n",
                    options.label.c_str(), i + 1, run.splashMapped, run.windowMapped, total,
                    run.cpuMs);
        std::fflush(stdout);
        if (run.splashMapped >= 0)
            beforeSplash.push_back(run.splashMapped);
        startUp.push_back(total);
        cpu.push_back(run.cpuMs);
        usleep(200 * 1000); // lets the window manager settle between runs
    }
    std::printf("%s summary (%d runs): start-up less splash median %.1f ms mean %.1f ms; CPU "
                "median %.1f ms mean %.1f ms",
                options.label.c_str(), options.runs, median(startUp), mean(startUp), median(cpu),
                mean(cpu));
    if (!beforeSplash.empty())
        std::printf("; launch to splash median %.1f ms", median(beforeSplash));
    std::printf("\n");
    return 0;
}
