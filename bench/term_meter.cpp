// taxplan-term-meter: what a program costs a user at a real terminal.
//
// Runs a full-screen program in a pseudo-terminal of 80x25 (TERM=xterm-256color,
// C.UTF-8), types the byte sequences an xterm sends for its keys, and measures
// from the outside:
//   - startup: wall time from fork to the last byte of the first full screen,
//     and how many bytes that screen took;
//   - per key: bytes written in answer, latency (key written -> last byte of the
//     answer) and the program's CPU time for it;
//   - idle: the program's CPU time over a stretch with no key typed;
//   - peak RSS: at the menu (VmHWM in /proc/<pid>/status, after the menu keys)
//     and over the whole session, from wait4 once the keys that end the
//     program are typed (quitting may touch pages the menu did not).
// An answer counts as complete when the program has been silent for a quiet
// window (--quiet-ms) after its last byte; the window itself is not counted.
// CPU time is read from /proc/<pid>/schedstat (nanoseconds) where the kernel
// keeps it, else from the clock ticks of /proc/<pid>/stat.
//
// By default it measures taxplan92 (with a configuration on drive B, so that
// the whole drive search runs and the textured background shows), a minimal
// ncursesw menu (the floor of what such a program can cost) and, when it is
// installed, `dialog --menu` with six items, and prints one table with the
// medians of several runs and the ratios against the floor and dialog.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef TAXPLAN_METER_PROGRAM
#define TAXPLAN_METER_PROGRAM "taxplan92"
#endif
#ifndef TAXPLAN_METER_FLOOR
#define TAXPLAN_METER_FLOOR "taxplan_floor_menu"
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 25;
constexpr int kColumns = 80;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// ---------------------------------------------------------------- options

struct Options {
    std::string program = TAXPLAN_METER_PROGRAM;
    std::string floor = TAXPLAN_METER_FLOOR;
    bool with_floor = true;
    bool with_dialog = true;
    int runs = 5;
    int keys = 20;
    int idle_seconds = 10;
    int idle_runs = 1;  // idle is expected to be zero; one long look per program is enough
    int quiet_ms = 30;
    int timeout_ms = 10000;
    bool plain = false;  // no configuration file: plain background, same 26 probes
    std::string dump;    // folder for the raw output of each session of the first run
};

constexpr const char* kUsage =
    "usage: taxplan-term-meter [--program PATH] [--floor PATH | --no-floor] [--no-dialog]\n"
    "                          [--runs N] [--keys N] [--idle SECONDS] [--idle-runs N]\n"
    "                          [--quiet-ms MS] [--timeout-ms MS] [--plain] [--dump DIR]\n";

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto text = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        auto number = [&](int low) {
            const std::string value = text();
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || n < low || n > 1000000) {
                throw std::invalid_argument(arg + " takes a whole number from " +
                                            std::to_string(low));
            }
            return static_cast<int>(n);
        };
        if (arg == "--program") {
            options.program = text();
        } else if (arg == "--floor") {
            options.floor = text();
        } else if (arg == "--no-floor") {
            options.with_floor = false;
        } else if (arg == "--no-dialog") {
            options.with_dialog = false;
        } else if (arg == "--runs") {
            options.runs = number(1);
        } else if (arg == "--keys") {
            options.keys = number(1);
        } else if (arg == "--idle") {
            options.idle_seconds = number(0);
        } else if (arg == "--idle-runs") {
            options.idle_runs = number(0);
        } else if (arg == "--quiet-ms") {
            options.quiet_ms = number(1);
        } else if (arg == "--timeout-ms") {
            options.timeout_ms = number(100);
        } else if (arg == "--dump") {
            options.dump = text();
        } else if (arg == "--plain") {
            options.plain = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else {
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    return options;
}

// ---------------------------------------------------------------- the child's CPU

// Nanoseconds of CPU the process has used so far, or nothing once it is gone.
std::optional<double> ChildCpuNs(pid_t pid) {
    const std::string base = "/proc/" + std::to_string(pid);
    {
        std::ifstream schedstat(base + "/schedstat");
        unsigned long long on_cpu = 0;
        if (schedstat >> on_cpu) return static_cast<double>(on_cpu);
    }
    std::ifstream stat(base + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command name is in parentheses and may hold blanks: count from after it.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long utime = 0;
    unsigned long long stime = 0;
    for (int n = 3; fields >> field; ++n) {
        if (n == 14) utime = std::stoull(field);
        if (n == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) * 1e9 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool CpuClockIsFine() {
    std::ifstream schedstat("/proc/self/schedstat");
    unsigned long long on_cpu = 0;
    return static_cast<bool>(schedstat >> on_cpu);
}

// ---------------------------------------------------------------- the terminal

// One program on its own pseudo-terminal.
class Session {
public:
    Session(const std::vector<std::string>& argv, const fs::path& home, int quiet_ms,
            int timeout_ms)
        : quiet_ms_(quiet_ms), timeout_ms_(timeout_ms) {
        winsize size{};
        size.ws_row = kRows;
        size.ws_col = kColumns;
        std::vector<char*> args;
        for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        started_ = Clock::now();
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
        if (pid_ == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            setenv("HOME", home.c_str(), 1);
            unsetenv("LINES");
            unsetenv("COLUMNS");
            unsetenv("TMUX");
            unsetenv("DIALOGRC");
            execvp(args[0], args.data());
            std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
            _exit(127);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }

    ~Session() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }
    const std::string& output() const { return output_; }

    struct Answer {
        std::size_t bytes = 0;
        Clock::time_point last_byte{};
        bool complete = false;  // the marker (if any) came and the program fell silent
    };

    // Reads until the answer has begun and the program has then been silent
    // for the quiet window. The answer begins with `marker` when one is given,
    // else with its first byte when `expect_bytes`, else at once. Stops early
    // at the time limit or when the terminal closes.
    Answer Drain(Clock::time_point from, const std::string& marker = "",
                 bool expect_bytes = false) {
        Answer answer;
        const std::size_t first = output_.size();
        const auto limit = from + std::chrono::milliseconds(timeout_ms_);
        const auto quiet = std::chrono::milliseconds(quiet_ms_);
        Clock::time_point silent_since = from;
        bool begun = marker.empty() && !expect_bytes;
        for (;;) {
            const auto now = Clock::now();
            if (begun && now - silent_since >= quiet) {
                answer.complete = true;
                break;
            }
            if (now >= limit || closed_) break;
            const auto until = begun ? std::min(limit, silent_since + quiet) : limit;
            const int wait = std::max(0, static_cast<int>(std::ceil(Millis(until - now))));
            pollfd fd{master_, POLLIN, 0};
            const int ready = poll(&fd, 1, wait);
            if (ready <= 0) continue;
            char buffer[8192];
            const ssize_t got = read(master_, buffer, sizeof buffer);
            if (got > 0) {
                output_.append(buffer, static_cast<std::size_t>(got));
                silent_since = answer.last_byte = Clock::now();
                answer.bytes += static_cast<std::size_t>(got);
                if (!begun) {
                    begun = marker.empty() || output_.find(marker, first) != std::string::npos;
                }
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                closed_ = true;  // EIO: the program has gone and the terminal with it
            }
        }
        return answer;
    }

    // Writes the bytes of one key; the time it was written.
    Clock::time_point Type(const std::string& bytes) {
        const auto at = Clock::now();
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
            if (put > 0) {
                done += static_cast<std::size_t>(put);
            } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
                throw std::runtime_error(std::string("writing a key: ") + std::strerror(errno));
            }
        }
        return at;
    }

    // An xterm sends the cursor keys as ESC O x once the program has asked for
    // the application cursor mode (ESC [ ? 1 h), as ESC [ x otherwise.
    std::string Key(const std::string& name) const {
        const auto set = output_.rfind("\x1b[?1h");
        const auto reset = output_.rfind("\x1b[?1l");
        const bool application =
            set != std::string::npos && (reset == std::string::npos || reset < set);
        const std::string cursor = application ? "\x1bO" : "\x1b[";
        if (name == "Up") return cursor + "A";
        if (name == "Down") return cursor + "B";
        if (name == "Right") return cursor + "C";
        if (name == "Left") return cursor + "D";
        if (name == "Home") return cursor + "H";
        if (name == "End") return cursor + "F";
        if (name == "PgUp") return "\x1b[5~";
        if (name == "PgDn") return "\x1b[6~";
        if (name == "Enter") return "\r";
        if (name == "Esc") return "\x1b";
        if (name == "F1") return "\x1bOP";
        return name;  // a plain character
    }

    // Waits for the program to end; its resource use, or nothing when it had
    // to be killed.
    std::optional<rusage> Reap(int timeout_ms) {
        const auto limit = Clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            int status = 0;
            rusage usage{};
            const pid_t done = wait4(pid_, &status, WNOHANG, &usage);
            if (done == pid_) {
                reaped_ = true;
                return usage;
            }
            if (Clock::now() >= limit) return std::nullopt;
            Drain(Clock::now());  // keep the terminal flowing while it winds up
            if (closed_) usleep(1000);
        }
    }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
    bool closed_ = false;
    int quiet_ms_;
    int timeout_ms_;
    Clock::time_point started_;
    std::string output_;
};

// ---------------------------------------------------------------- what is measured

// The figures of one run; absent ones were not measured.
using Figures = std::map<std::string, double>;

// One kind of key pressed again and again: adds bytes, latency and CPU per key.
void MeasureKeys(Session& session, const std::vector<std::string>& keys, int count,
                 const std::string& name, Figures& figures) {
    double bytes = 0;
    double latency = 0;
    double cpu = 0;
    int answered = 0;
    for (int i = 0; i < count; ++i) {
        const std::string key = keys[static_cast<std::size_t>(i) % keys.size()];
        const auto cpu_before = ChildCpuNs(session.pid());
        const auto at = session.Type(session.Key(key));
        const Session::Answer answer = session.Drain(at, "", true);
        const auto cpu_after = ChildCpuNs(session.pid());
        bytes += static_cast<double>(answer.bytes);
        if (answer.bytes > 0) {
            latency += Millis(answer.last_byte - at);
            ++answered;
        }
        if (cpu_before && cpu_after) cpu += *cpu_after - *cpu_before;
    }
    figures[name + " bytes/key"] = bytes / count;
    if (answered > 0) figures[name + " latency/key ms"] = latency / answered;
    figures[name + " CPU/key us"] = cpu / count / 1000.0;
}

// Presses keys that should lead somewhere, one at a time, waiting for each answer.
void Press(Session& session, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) session.Drain(session.Type(session.Key(key)), "", true);
}

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::string first_screen_marker;  // appears in the last part of the first full screen
    std::vector<std::string> quit;    // the keys that end the program from its menu
    bool taxplan = false;             // has the item list and the report viewer
};

void MeasureStartup(Session& session, const Program& program, Figures& figures) {
    const Session::Answer first = session.Drain(session.started(), program.first_screen_marker);
    if (!first.complete) {
        throw std::runtime_error(program.name + ": no first screen (\"" +
                                 program.first_screen_marker + "\" not seen)");
    }
    figures["startup ms"] = Millis(first.last_byte - session.started());
    figures["first-screen bytes"] = static_cast<double>(first.bytes);
    if (const auto cpu = ChildCpuNs(session.pid())) figures["startup CPU ms"] = *cpu / 1e6;
}

void MeasureIdle(Session& session, int seconds, Figures& figures) {
    const auto cpu_before = ChildCpuNs(session.pid());
    const auto from = Clock::now();
    std::size_t bytes = 0;
    while (Clock::now() - from < std::chrono::seconds(seconds))
        bytes += session.Drain(Clock::now()).bytes;
    const auto cpu_after = ChildCpuNs(session.pid());
    if (cpu_before && cpu_after) figures["idle CPU ms"] = (*cpu_after - *cpu_before) / 1e6;
    figures["idle bytes"] = static_cast<double>(bytes);
}

// The most memory the program has held so far (VmHWM), in MB, or nothing.
std::optional<double> ChildPeakMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return std::nullopt;
}

void MeasureEnd(Session& session, const Program& program, const std::string& suffix, int timeout_ms,
                Figures& figures) {
    Press(session, program.quit);
    if (const auto usage = session.Reap(timeout_ms)) {
        figures["peak RSS MB" + suffix] = static_cast<double>(usage->ru_maxrss) / 1024.0;
        figures["total CPU ms" + suffix] =
            (static_cast<double>(usage->ru_utime.tv_sec + usage->ru_stime.tv_sec) * 1e3 +
             static_cast<double>(usage->ru_utime.tv_usec + usage->ru_stime.tv_usec) / 1e3);
    } else {
        std::cerr << program.name << ": did not end after its quit keys; killed\n";
    }
}

// One run: the menu session (startup, menu moves, idle, quit) and, for
// taxplan, a second session through the item list and the report viewer.
// Keeps what the terminal received, to check by eye (cat -v) what was measured.
void Dump(const Session& session, const Options& options, const std::string& name) {
    if (options.dump.empty()) return;
    fs::create_directories(options.dump);
    std::ofstream(fs::path(options.dump) / (name + ".out"), std::ios::binary) << session.output();
}

Figures MeasureRun(const Program& program, const Options& options, const fs::path& home,
                   bool with_idle) {
    Figures figures;
    {
        Session session(program.argv, home, options.quiet_ms, options.timeout_ms);
        MeasureStartup(session, program, figures);
        MeasureKeys(session, {"Down", "Up"}, options.keys, "menu", figures);
        if (with_idle) MeasureIdle(session, options.idle_seconds, figures);
        if (const auto peak = ChildPeakMb(session.pid()))
            figures["peak RSS at the menu MB"] = *peak;
        MeasureEnd(session, program, "", options.timeout_ms, figures);
        Dump(session, options, program.name + "-menu");
    }
    if (!program.taxplan) return figures;

    Session session(program.argv, home, options.quiet_ms, options.timeout_ms);
    MeasureStartup(session, program, figures);
    // ENTR (first on the menu): Enter opens the list, PgDn brings the first
    // item under the pointer; then single lines down the list.
    Press(session, {"Enter", "PgDn"});
    MeasureKeys(session, {"Down"}, options.keys, "ENTR list", figures);
    // What the report needs before it computes: Single (list line 26), one
    // exemption (line 30), and no to the age and blindness questions (line
    // 31). Home puts line 22 under the pointer.
    std::vector<std::string> household = {"Home"};
    for (int i = 0; i < 4; ++i) household.push_back("Down");
    household.insert(household.end(), {"Enter", " ", "Home"});
    for (int i = 0; i < 8; ++i) household.push_back("Down");
    household.insert(household.end(), {"Enter", "1", "Enter", "Home"});
    for (int i = 0; i < 9; ++i) household.push_back("Down");
    household.insert(household.end(), {"Enter", "n", "Enter", "n", "Enter", "Esc"});
    Press(session, household);
    // ITAX: its viewer, when the program has one.
    const std::size_t before = session.output().size();
    Press(session, {"I", "Enter"});
    if (session.output().find("DETAILS OF TAX COMPUTATIONS", before) != std::string::npos) {
        MeasureKeys(session, {"Down"}, options.keys, "ITAX viewer", figures);
        Press(session, {"Esc"});
    }
    MeasureEnd(session, program, " (ENTR, ITAX)", options.timeout_ms, figures);
    Dump(session, options, program.name + "-entr-itax");
    return figures;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((fs::path(dir) / name).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// A home folder for the programs: taxplan finds its configuration on drive B,
// the last one searched, so every run makes all 26 probes.
fs::path MakeHome(bool plain) {
    std::string pattern = (fs::temp_directory_path() / "taxplan-meter-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a home folder");
    const fs::path home = pattern;
    if (!plain) {
        fs::create_directories(home / ".dosemu" / "drive_b");
        std::ofstream(home / ".dosemu" / "drive_b" / "CFIG.VOK", std::ios::binary)
            << "Y,Ohio,OH,C:\\VOK\\,x,Y\r\n";
    }
    return home;
}

std::string Format(double value, const std::string& metric) {
    char text[32];
    const bool whole = metric.find("bytes") != std::string::npos && value == std::floor(value);
    std::snprintf(text, sizeof text, whole ? "%.0f" : value >= 100 ? "%.1f" : "%.3g", value);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "taxplan-term-meter: " << error.what() << "\n" << kUsage;
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);

    std::vector<Program> programs;
    programs.push_back({fs::path(options.program).filename().string(),
                        {options.program},
                        "-HELP",
                        {"M", "Enter"},
                        true});
    if (options.with_floor) {
        programs.push_back({"floor", {options.floor}, "Enter to quit", {"Enter"}, false});
    }
    std::vector<std::string> notes;
    if (options.with_dialog) {
        if (OnPath("dialog")) {
            programs.push_back(
                {"dialog",
                 {"dialog", "--menu", "Choose a command", "14", "60", "6", "ENTR",
                  "Enter individual tax data", "ITAX", "Compute indiv. income tax", "CTAX",
                  "Corporate income tax calc.", "WILL", "Estate plan, estate taxes", "HELP",
                  "General help for tax calcs", "MAIN", "Exit back to MAIN MENU"},
                 "Cancel",
                 {"Enter"},
                 false});
        } else {
            notes.push_back("dialog is not installed: no dialog column (apt-get install dialog)");
        }
    }
    if (!CpuClockIsFine()) {
        notes.push_back("no /proc/<pid>/schedstat: CPU figures in clock ticks, coarse per key");
    }

    fs::path home;
    std::vector<std::string> metrics;
    std::vector<std::map<std::string, std::vector<double>>> samples(programs.size());
    try {
        home = MakeHome(options.plain);
        // Round robin, so that a noisy moment of the machine hits every program alike.
        for (int run = 0; run < options.runs; ++run) {
            for (std::size_t p = 0; p < programs.size(); ++p) {
                const bool with_idle = run < options.idle_runs && options.idle_seconds > 0;
                const Figures figures = MeasureRun(programs[p], options, home, with_idle);
                for (const auto& [metric, value] : figures) {
                    samples[p][metric].push_back(value);
                    if (std::find(metrics.begin(), metrics.end(), metric) == metrics.end()) {
                        metrics.push_back(metric);
                    }
                }
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "taxplan-term-meter: " << error.what() << "\n";
        if (!home.empty()) fs::remove_all(home);
        return 1;
    }
    fs::remove_all(home);

    // The table: one row per figure, medians, then the ratios of the first program.
    static const std::vector<std::string> kOrder = {"startup ms",
                                                    "startup CPU ms",
                                                    "first-screen bytes",
                                                    "menu bytes/key",
                                                    "menu latency/key ms",
                                                    "menu CPU/key us",
                                                    "ENTR list bytes/key",
                                                    "ENTR list latency/key ms",
                                                    "ENTR list CPU/key us",
                                                    "ITAX viewer bytes/key",
                                                    "ITAX viewer latency/key ms",
                                                    "ITAX viewer CPU/key us",
                                                    "idle CPU ms",
                                                    "idle bytes",
                                                    "peak RSS at the menu MB",
                                                    "peak RSS MB",
                                                    "peak RSS MB (ENTR, ITAX)",
                                                    "total CPU ms",
                                                    "total CPU ms (ENTR, ITAX)"};
    std::vector<std::string> rows;
    for (const std::string& metric : kOrder) {
        if (std::find(metrics.begin(), metrics.end(), metric) != metrics.end() ||
            metric.rfind("ITAX viewer", 0) == 0) {
            rows.push_back(metric);
        }
    }

    std::cout << "terminal meter: 80x25 pty, TERM=xterm-256color, C.UTF-8; medians of "
              << options.runs << " runs, " << options.keys << " keys each; idle over "
              << options.idle_seconds << " s; quiet window " << options.quiet_ms << " ms\n";
    std::cout << "| figure |";
    for (const Program& program : programs) std::cout << " " << program.name << " |";
    for (std::size_t p = 1; p < programs.size(); ++p)
        std::cout << " x " << programs[p].name << " |";
    std::cout << "\n|---|";
    for (std::size_t p = 0; p < 2 * programs.size() - 1; ++p) std::cout << "---:|";
    std::cout << "\n";
    for (const std::string& metric : rows) {
        std::cout << "| " << metric << " |";
        std::vector<std::optional<double>> medians;
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const auto found = samples[p].find(metric);
            if (found == samples[p].end()) {
                medians.push_back(std::nullopt);
                std::cout << " n/a |";
            } else {
                medians.push_back(Median(found->second));
                std::cout << " " << Format(*medians.back(), metric) << " |";
            }
        }
        for (std::size_t p = 1; p < programs.size(); ++p) {
            if (medians[0] && medians[p] && *medians[p] > 0) {
                char ratio[32];
                std::snprintf(ratio, sizeof ratio, "%.2f", *medians[0] / *medians[p]);
                std::cout << " " << ratio << " |";
            } else {
                std::cout << " |";
            }
        }
        std::cout << "\n";
    }
    if (std::find(metrics.begin(), metrics.end(), "ITAX viewer bytes/key") == metrics.end()) {
        notes.push_back("ITAX viewer: n/a (\"DETAILS OF TAX COMPUTATIONS\" never appeared)");
    }
    if (programs.size() > 1) {
        std::cout << "x NAME: " << programs[0].name << "'s median divided by NAME's\n";
    }
    for (const std::string& note : notes) std::cout << "note: " << note << "\n";
    return 0;
}
