// Start-up benchmark: how long KEPParams takes from process start to its main window being shown,
// against a bare Qt window with the same number of widgets.
//
// KEPParams is started as kepparams_window: its own start-up with the benchmark's probe watching
// the main form (KEPParams itself carries no probe). Each run spawns the program with
// KEP_STARTUP_PROBE=1; the probe in the child prints "shown <steady clock nanoseconds> <widget
// count>" at the first paint of the main window and quits. The parent reads the steady clock just
// before posix_spawn, so the difference is the time from process start to window shown. Both
// programs are spawned the same way (posix_spawn, stdout and stderr on pipes, same environment) and
// alternately, so drift in machine load hits both.
//
// Usage: kep_startup_bench [--runs R]   (R runs of each program, default 20)
//
// The benchmark measures and prints; it sets no time limits on the results. It fails (exit code 1)
// only when a child cannot be run, fails, times out (30 s) or prints no "shown" line.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef KEP_DEMO_DIR
#error "KEP_DEMO_DIR must name the folder holding the sample program files"
#endif

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
constexpr int defaultRuns = 20;
constexpr std::chrono::seconds runTimeout{30};
constexpr std::size_t stderrShownOnFailure = 4000;

// Variables the benchmark sets for every child; inherited values of the same names are dropped.
constexpr const char* probeVariable = "KEP_STARTUP_PROBE";
constexpr const char* programDirVariable = "KEP_PROGRAM_DIR";
constexpr const char* registryVariable = "KEP_REGISTRY_ROOT";
constexpr const char* platformVariable = "QT_QPA_PLATFORM";

struct RunResult {
    double milliseconds = 0;
    long long widgets = 0;
};

struct Program {
    std::string name;
    fs::path path;
    std::vector<double> milliseconds;
    std::vector<long long> widgets;
};

[[noreturn]] void fail(const std::string& message) {
    throw std::runtime_error(message);
}

std::string systemError(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// A folder under the system temporary folder, removed with everything in it on destruction.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "kep_startup_bench.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            fail(systemError("cannot create a temporary folder", errno));
        m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Owns a file descriptor; closing twice or leaking on an error path is then impossible.
class Descriptor {
public:
    Descriptor() = default;
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

struct Pipe {
    Descriptor read;
    Descriptor write;
};

void openPipe(Pipe& pipe) {
    int fds[2];
    // Close-on-exec so that the child keeps only the ends dup2'ed onto its stdout and stderr.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        fail(systemError("pipe2", errno));
    pipe.read.reset(fds[0]);
    pipe.write.reset(fds[1]);
}

class SpawnActions {
public:
    SpawnActions() {
        if (const int error = ::posix_spawn_file_actions_init(&m_actions))
            fail(systemError("posix_spawn_file_actions_init", error));
    }
    ~SpawnActions() { ::posix_spawn_file_actions_destroy(&m_actions); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    void check(int error, const char* what) {
        if (error)
            fail(systemError(what, error));
    }
    posix_spawn_file_actions_t* get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

std::string describeStatus(int status) {
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
               ::strsignal(WTERMSIG(status)) + ")";
    return "status " + std::to_string(status);
}

std::string tail(const std::string& text, std::size_t length) {
    if (text.size() <= length)
        return text;
    return "..." + text.substr(text.size() - length);
}

// The first line of `output` of the form "shown <nanoseconds> <widgets>".
std::optional<std::pair<long long, long long>> findShownLine(const std::string& output) {
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(start, end - start);
        long long nanoseconds = 0;
        long long widgets = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "shown %lld %lld %c", &nanoseconds, &widgets, &rest) == 2)
            return std::make_pair(nanoseconds, widgets);
        start = end + 1;
    }
    return std::nullopt;
}

// The inherited environment without the variables the benchmark sets, plus the fixed ones.
std::vector<std::string> baseEnvironment(std::string& platform) {
    const char* inheritedPlatform = std::getenv(platformVariable);
    const bool keepPlatform = inheritedPlatform != nullptr && *inheritedPlatform != '\0';
    platform = keepPlatform ? inheritedPlatform : "offscreen";

    const auto isReplaced = [keepPlatform](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        return name == probeVariable || name == programDirVariable || name == registryVariable ||
               (!keepPlatform && name == platformVariable);
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!isReplaced(*entry))
            environment.emplace_back(*entry);
    }
    environment.push_back(std::string(probeVariable) + "=1");
    if (!keepPlatform)
        environment.push_back(std::string(platformVariable) + "=offscreen");
    return environment;
}

// A started child: its process, its output pipes and the time read just before it was spawned.
struct Child {
    pid_t pid = -1;
    Clock::time_point started;
    Pipe out;
    Pipe err;
};

// Starts `path` with `arguments` and `environment`, its stdin on /dev/null and its stdout and
// stderr on pipes of which the parent keeps the reading ends.
void spawnChild(Child& child, const std::string& path, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, const std::string& what) {
    std::vector<char*> argv;
    std::string argv0 = path;
    argv.push_back(argv0.data());
    std::vector<std::string> argumentCopies = arguments;
    for (std::string& argument : argumentCopies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    std::vector<std::string> environmentCopies = environment;
    std::vector<char*> envp;
    for (std::string& entry : environmentCopies)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    openPipe(child.out);
    openPipe(child.err);

    SpawnActions actions;
    actions.check(
        ::posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0),
        "posix_spawn_file_actions_addopen");
    actions.check(
        ::posix_spawn_file_actions_adddup2(actions.get(), child.out.write.get(), STDOUT_FILENO),
        "posix_spawn_file_actions_adddup2");
    actions.check(
        ::posix_spawn_file_actions_adddup2(actions.get(), child.err.write.get(), STDERR_FILENO),
        "posix_spawn_file_actions_adddup2");

    child.started = Clock::now();
    const int spawnError =
        ::posix_spawn(&child.pid, argv0.c_str(), actions.get(), nullptr, argv.data(), envp.data());
    if (spawnError)
        fail(systemError("cannot start " + what + " from " + argv0, spawnError));
    child.out.write.reset();
    child.err.write.reset();
}

// Reads both of the child's pipes to the end (the child quits right after printing), so neither
// can fill up and block the child. False when `deadline` passed first.
bool readOutputs(Child& child, Clock::time_point deadline, std::string& stdoutText,
                 std::string& stderrText) {
    struct Stream {
        Descriptor* fd;
        std::string* text;
    };
    Stream streams[] = {{&child.out.read, &stdoutText}, {&child.err.read, &stderrText}};
    while (child.out.read.get() >= 0 || child.err.read.get() >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd fds[2];
        int count = 0;
        for (const Stream& stream : streams) {
            if (stream.fd->get() >= 0)
                fds[count++] = pollfd{stream.fd->get(), POLLIN, 0};
        }
        const int ready = ::poll(fds, count, static_cast<int>(left.count()) + 1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::kill(child.pid, SIGKILL);
            ::waitpid(child.pid, nullptr, 0);
            fail(systemError("poll", error));
        }
        for (int i = 0; i < count; ++i) {
            if (fds[i].revents == 0)
                continue;
            for (const Stream& stream : streams) {
                if (stream.fd->get() != fds[i].fd)
                    continue;
                char buffer[4096];
                const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
                if (got > 0)
                    stream.text->append(buffer, static_cast<std::size_t>(got));
                else if (got == 0 || errno != EINTR)
                    stream.fd->reset();
            }
        }
    }
    return true;
}

// Waits for the child to exit until `deadline` (not at all when `waiting` is false); a child
// still running then is killed. True when it exited by itself; `status` is its wait status.
bool waitForExit(const Child& child, Clock::time_point deadline, bool waiting, int& status,
                 const std::string& what) {
    bool exited = false;
    while (waiting) {
        const pid_t done = ::waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) {
            exited = true;
            break;
        }
        if (done < 0 && errno != EINTR)
            fail(systemError("waitpid for " + what, errno));
        if (Clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!exited) {
        ::kill(child.pid, SIGKILL);
        ::waitpid(child.pid, &status, 0);
    }
    return exited;
}

// Spawns `program` once and returns the time from just before the spawn to the "shown" line's
// timestamp.
RunResult runOnce(const Program& program, const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, int runNumber) {
    const std::string what = program.name + " (run " + std::to_string(runNumber) + ")";
    Child child;
    spawnChild(child, program.path.string(), arguments, environment, what);
    const Clock::time_point deadline = child.started + runTimeout;

    std::string stdoutText;
    std::string stderrText;
    const bool allRead = readOutputs(child, deadline, stdoutText, stderrText);
    int status = 0;
    const bool exited = waitForExit(child, deadline, allRead, status, what);

    const std::string childErrors = stderrText.empty() ? std::string()
                                                       : "\n--- its standard error ---\n" +
                                                             tail(stderrText, stderrShownOnFailure);
    if (!exited)
        fail(what + " did not finish within " + std::to_string(runTimeout.count()) +
             " s and was killed" + childErrors);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(what + " failed: " + describeStatus(status) + childErrors);

    const auto shown = findShownLine(stdoutText);
    if (!shown)
        fail(what +
             " printed no \"shown <nanoseconds> <widgets>\" line (is its start-up probe "
             "active?)\n--- its standard output ---\n" +
             tail(stdoutText, stderrShownOnFailure) + childErrors);

    const long long startedNanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(child.started.time_since_epoch())
            .count();
    const long long elapsed = shown->first - startedNanoseconds;
    if (elapsed < 0)
        fail(what + " reported a time before it was started; its clock is not the steady clock "
                    "of this machine");
    return RunResult{static_cast<double>(elapsed) / 1e6, shown->second};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[middle];
    return (values[middle - 1] + values[middle]) / 2;
}

std::string widgetCounts(const std::vector<long long>& widgets) {
    const auto [low, high] = std::minmax_element(widgets.begin(), widgets.end());
    if (*low == *high)
        return std::to_string(*low);
    return std::to_string(*low) + "-" + std::to_string(*high);
}

void printUsage(const char* program) {
    std::printf("usage: %s [--runs R]\n"
                "  Starts KEPParams and bare_window alternately R times each (default %d) and\n"
                "  prints the time from process start to main window shown.\n",
                program, defaultRuns);
}

// Returns the run count, or nothing after printing usage (`exitCode` tells how to exit).
std::optional<int> parseArguments(int argc, char** argv, int& exitCode) {
    int runs = defaultRuns;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string value;
        if (argument == "-h" || argument == "--help") {
            printUsage(argv[0]);
            exitCode = 0;
            return std::nullopt;
        }
        if (argument == "--runs") {
            value = i + 1 < argc ? argv[++i] : "";
        } else if (argument.starts_with("--runs=")) {
            value = std::string(argument.substr(7));
        } else {
            std::fprintf(stderr, "kep_startup_bench: unknown argument '%s'\n", argv[i]);
            printUsage(argv[0]);
            exitCode = 2;
            return std::nullopt;
        }
        char* end = nullptr;
        const long parsed = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || parsed < 1 || parsed > 100000) {
            std::fprintf(stderr,
                         "kep_startup_bench: --runs needs a whole number from 1 to 100000\n");
            exitCode = 2;
            return std::nullopt;
        }
        runs = static_cast<int>(parsed);
    }
    return runs;
}

fs::path ownFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error)
        fail("cannot find the benchmark's own executable (/proc/self/exe): " + error.message());
    return self.parent_path();
}

void requireExecutable(const fs::path& path) {
    if (::access(path.c_str(), X_OK) != 0)
        fail(path.string() + " is missing or not executable; build it first "
                             "(make kep_startup_bench)");
}

int runBenchmark(int runs) {
    const fs::path binFolder = ownFolder();
    Program kep{"KEPParams", binFolder / "kepparams_window", {}, {}};
    Program bare{"bare_window", binFolder / "bare_window", {}, {}};
    requireExecutable(kep.path);
    requireExecutable(bare.path);

    const fs::path demoFolder = KEP_DEMO_DIR;
    if (!fs::is_directory(demoFolder))
        fail("the sample program folder " + demoFolder.string() + " does not exist");

    std::string platform;
    const std::vector<std::string> environment = baseEnvironment(platform);
    TemporaryFolder temporary;

    // Every run gets a fresh copy of the program files and an empty registry: KEPParams writes
    // its window placement to the registry when it quits, and a later run would otherwise start
    // from a different state than the first. The copying happens before the clock is read.
    int folderNumber = 0;
    const auto runWithFreshFolders = [&](const Program& program,
                                         const std::vector<std::string>& arguments, int run) {
        const fs::path runFolder = temporary.path() / ("run" + std::to_string(++folderNumber));
        const fs::path programFolder = runFolder / "program";
        const fs::path registryFolder = runFolder / "registry";
        fs::create_directories(registryFolder);
        fs::copy(demoFolder, programFolder, fs::copy_options::recursive);
        std::vector<std::string> childEnvironment = environment;
        childEnvironment.push_back(std::string(programDirVariable) + "=" + programFolder.string());
        childEnvironment.push_back(std::string(registryVariable) + "=" + registryFolder.string());
        return runOnce(program, arguments, childEnvironment, run);
    };

    // bare_window gets as many widgets as the first KEPParams run reported.
    long long bareWidgets = 0;
    for (int run = 1; run <= runs; ++run) {
        const RunResult kepRun = runWithFreshFolders(kep, {}, run);
        kep.milliseconds.push_back(kepRun.milliseconds);
        kep.widgets.push_back(kepRun.widgets);
        if (run == 1) {
            if (kepRun.widgets < 1)
                fail("KEPParams reported " + std::to_string(kepRun.widgets) + " widgets");
            bareWidgets = kepRun.widgets;
        }

        const RunResult bareRun = runWithFreshFolders(bare, {std::to_string(bareWidgets)}, run);
        if (bareRun.widgets != bareWidgets)
            fail("bare_window was asked for " + std::to_string(bareWidgets) +
                 " widgets but reported " + std::to_string(bareRun.widgets));
        bare.milliseconds.push_back(bareRun.milliseconds);
        bare.widgets.push_back(bareRun.widgets);
    }

    std::printf("Process start to main window shown, %d runs each, alternating, "
                "QT_QPA_PLATFORM=%s\n\n",
                runs, platform.c_str());
    std::printf("%-12s %8s %11s %9s %9s\n", "program", "widgets", "median ms", "min ms", "max ms");
    for (const Program* program : {&kep, &bare}) {
        const auto [low, high] =
            std::minmax_element(program->milliseconds.begin(), program->milliseconds.end());
        std::printf("%-12s %8s %11.2f %9.2f %9.2f\n", program->name.c_str(),
                    widgetCounts(program->widgets).c_str(), median(program->milliseconds), *low,
                    *high);
    }
    std::printf("\nratio of medians KEPParams / bare_window: %.2f\n",
                median(kep.milliseconds) / median(bare.milliseconds));
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const std::optional<int> runs = parseArguments(argc, argv, exitCode);
    if (!runs)
        return exitCode;
    try {
        return runBenchmark(*runs);
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "kep_startup_bench: error: %s\n", error.what());
        return 1;
    }
}
