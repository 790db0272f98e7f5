// The program itself, started as a shell starts it (arguments as bytes, a
// locale in the environment), with seeded random command lines: the options
// in any order and form, repeated and unknown ones, good and bad numbers with
// either decimal separator, click counts up to the ends of int, up to a
// hundred points, 10,000-character values, and odd output names inside a
// scratch folder. For every command:
// - the exit status is 0, 1 or 2, and no sanitizer reports anything;
// - 1 and 2 are one line on the error stream, and the folder stays exactly as
//   it was (no new file, an existing target unchanged, no temporary file);
// - 0 is silent and leaves the file asked for, a PNG of the picture's size
//   or a well-formed SVG, and nothing else changed in the folder.
//
// PARABOLA_COMMANDS_SEED and PARABOLA_COMMANDS_COUNT change the seed and the
// number of commands; PARABOLA_COMMANDS_FROM=n runs only from the n-th on
// (to replay one that failed); PARABOLA_COMMANDS_PROGRAM runs another build
// of the program. A failure prints the seed, the command's number and the
// command as a shell takes it.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

constexpr std::uint64_t defaultSeed = 20240611;
// Fewer under the sanitizers, where each command takes several times longer.
constexpr std::uint64_t defaultCount = PARABOLA_RANDOM_COMMANDS;

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

bool isUtf8(const Bytes& text)
{
    const QByteArray bytes = QByteArray::fromStdString(text);
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// The command as a shell takes it back; a long value shortened.
std::string shellWord(const Bytes& text)
{
    if (text.size() > 120)
        return shellWord(text.substr(0, 40)) + "...[" + std::to_string(text.size()) + " bytes]";
    bool plain = isUtf8(text);
    for (const unsigned char byte : text)
        plain = plain && byte >= 0x20 && byte != 0x7f;
    std::string word;
    if (plain) {
        for (const char character : text)
            word += character == '\'' ? std::string("'\\''") : std::string(1, character);
        return "'" + word + "'";
    }
    for (const unsigned char byte : text) {
        if (byte == '\\' || byte == '\'') {
            word += '\\';
            word += static_cast<char>(byte);
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            word += escaped;
        } else {
            word += static_cast<char>(byte);
        }
    }
    return "$'" + word + "'";
}

// ---- Running the program ---------------------------------------------------

struct Finished {
    int status;  // the exit status, or minus the signal that ended it
    Bytes out, err;
};

Bytes fileBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Starts the program with these arguments and LC_ALL=locale, its two output
// streams into files in `logs`, and waits for it, at most a minute.
Finished runProgram(const std::vector<Bytes>& arguments, const Bytes& locale, const fs::path& logs)
{
    std::vector<Bytes> environment;
    for (char** variable = environ; *variable; ++variable) {
        const Bytes entry = *variable;
        // The locale is the command's; no display is needed, and none is offered.
        bool dropped = false;
        for (const char* name : {"LC_", "LANG=", "LANGUAGE=", "DISPLAY=", "WAYLAND_DISPLAY="})
            dropped = dropped || entry.rfind(name, 0) == 0;
        if (!dropped)
            environment.push_back(entry);
    }
    environment.push_back("LC_ALL=" + locale);

    const char* const chosen = std::getenv("PARABOLA_COMMANDS_PROGRAM");
    const char* const program = chosen && *chosen ? chosen : PARABOLA_BINARY;
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const Bytes& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const Bytes& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    const fs::path out = logs / "out", err = logs / "err";
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&streams, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int started = posix_spawn(&child, program, &streams, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&streams);
    if (started != 0)
        return {INT_MIN, {}, std::string("posix_spawn: ") + std::strerror(started)};

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), fileBytes(out), fileBytes(err)};
}

// ---- The scratch folder ----------------------------------------------------

// What every command finds in its folder: files a command may replace, a
// read-only one, a folder, and a folder named like a picture.
void makeScratch(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder / "složka");
    fs::create_directories(folder / "adresář.png");
    for (const char* name : {"existing.png", "existing.svg", "readonly.png"})
        std::ofstream(folder / name, std::ios::binary) << "not a picture: " << name;
    fs::permissions(folder / "readonly.png", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

struct Entry {
    fs::file_type type;
    fs::perms permissions;
    Bytes content;
    bool operator==(const Entry&) const = default;
};

// Every entry of the folder by its path inside it.
using Snapshot = std::map<Bytes, Entry>;

Snapshot snapshot(const fs::path& folder)
{
    Snapshot entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const fs::file_status status = entry.symlink_status();
        entries[entry.path().lexically_relative(folder).native()] = {
            status.type(), status.permissions(),
            status.type() == fs::file_type::regular ? fileBytes(entry.path()) : Bytes()};
    }
    return entries;
}

// What differs between two snapshots, named.
std::string changes(const Snapshot& before, const Snapshot& after)
{
    std::string named;
    for (const auto& [path, entry] : after) {
        const auto old = before.find(path);
        if (old == before.end())
            named += " new " + shellWord(path);
        else if (!(old->second == entry))
            named += " changed " + shellWord(path);
    }
    for (const auto& [path, entry] : before) {
        if (!after.contains(path))
            named += " removed " + shellWord(path);
    }
    return named;
}

// ---- Checking an answer ----------------------------------------------------

std::string pictureFault(const Bytes& path, const Bytes& content)
{
    const Bytes name = fs::path(path).filename().native();
    const std::size_t dot = name.rfind('.');
    Bytes suffix = dot == Bytes::npos ? Bytes() : name.substr(dot + 1);
    for (char& character : suffix)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    const QByteArray bytes = QByteArray::fromStdString(content);
    if (suffix == "png") {
        const QImage picture = QImage::fromData(bytes, "PNG");
        if (picture.isNull())
            return "the file is no PNG";
        if (picture.size() != QSize(1002, 641))
            return "the PNG is not 1002 x 641: " + std::to_string(picture.width()) + " x "
                   + std::to_string(picture.height());
        return {};
    }
    if (suffix == "svg") {
        QXmlStreamReader svg(bytes);
        if (!svg.readNextStartElement() || svg.name() != QLatin1String("svg")
            || svg.attributes().value("width") != QLatin1String("1002")
            || svg.attributes().value("height") != QLatin1String("641"))
            return "the file is no SVG picture of 1002 x 641";
        while (!svg.atEnd())
            svg.readNext();
        if (svg.hasError())
            return "the SVG is not well-formed: " + svg.errorString().toStdString();
        return {};
    }
    return "written although its name is neither .png nor .svg";
}

// The fault of an answer, or nothing when it is a good one. `target` is the
// file the command names (the last -o), if any.
std::string answerFault(const Finished& finished, const std::optional<Bytes>& target, const fs::path& folder,
                        const Snapshot& before, const Snapshot& after)
{
    for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer"}) {
        if (finished.err.find(report) != Bytes::npos)
            return std::string("sanitizer report: ") + report;
    }
    if (finished.status != 0 && finished.status != 1 && finished.status != 2)
        return "exit status not 0, 1 or 2: " + std::to_string(finished.status);
    if (!finished.out.empty())
        return "something on the output stream";
    const auto lines = std::count(finished.err.begin(), finished.err.end(), '\n');
    if (finished.status == 0) {
        if (!finished.err.empty())
            return "exit 0 with something on the error stream: " + shellWord(finished.err);
        if (!target)
            return "exit 0 without a file named";
        const Bytes inside = fs::path(*target).lexically_normal().lexically_relative(folder).native();
        const auto written = after.find(inside);
        if (written == after.end() || written->second.type != fs::file_type::regular)
            return "exit 0 and no file: " + shellWord(*target);
        if (const std::string fault = pictureFault(*target, written->second.content); !fault.empty())
            return fault;
        Snapshot rest = after;
        rest.erase(inside);
        Snapshot restBefore = before;
        restBefore.erase(inside);
        if (const std::string changed = changes(restBefore, rest); !changed.empty())
            return "exit 0 and a change besides the picture:" + changed;
        return {};
    }
    if (lines != 1 || finished.err.back() != '\n')
        return "exit " + std::to_string(finished.status)
               + " without exactly one line on the error stream: " + std::to_string(lines) + " lines";
    if (const std::string changed = changes(before, after); !changed.empty())
        return "exit " + std::to_string(finished.status) + " and the folder changed:" + changed;
    return {};
}

// ---- The commands ----------------------------------------------------------

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed) {}
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool chance(double probability) { return std::uniform_real_distribution<double>(0, 1)(engine_) < probability; }
    template <typename T>
    const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }
    template <typename T>
    void shuffle(std::vector<T>& items)
    {
        std::shuffle(items.begin(), items.end(), engine_);
    }

private:
    std::mt19937_64 engine_;
};

const Bytes longDigits(10000, '7');

// A number's text: mostly good ones, with either decimal separator (only one
// of them is the locale's), some out of range, some no number at all.
Bytes numberText(Dice& dice)
{
    const Bytes separator = dice.chance(0.5) ? "," : ".";
    const Bytes integer = std::to_string(dice.between(-30, 30));
    switch (dice.below(8)) {
    case 0:
    case 1:
        return integer;
    case 2:
    case 3:
        return integer + separator + std::to_string(dice.between(0, 999));
    case 4:
        return integer + separator + "5E" + std::to_string(dice.between(-5000, 5000));
    case 5:
        return dice.pick<Bytes>({"0", "-0", "1E18", "-1E18", "1E4932", "1E-4951", "1,18973149535723176502E4932",
                                 "0,000001", "123456789012345678901234567890"});
    case 6:
        return dice.pick<Bytes>({"", " ", "dva", "1,2,3", "1..5", "--", "-", "+5", "1e5", " 1", "1 ", "0x10", "∞",
                                 "NaN", "١٢", "1\n2", "\x1b[31m", "1\xff"});
    default:
        return dice.chance(0.5) ? longDigits : "1" + separator + longDigits;
    }
}

Bytes clickCount(Dice& dice)
{
    switch (dice.below(6)) {
    case 0:
    case 1:
        return std::to_string(dice.between(-30, 30));
    case 2:
        return dice.chance(0.5) ? "-2147483648" : "2147483647";
    case 3:
        return dice.pick<Bytes>(
            {"2147483648", "-2147483649", "119", "-119", "120", "-120", "200", "-200", "0", "-0", "+5"});
    case 4:
        return std::to_string(dice.between(INT_MIN, INT_MAX));
    default:
        return dice.pick<Bytes>(
            {"", "1,5", "1.5", "dva", " 3", "3 ", "0x10", "1e2", "\t", "1\n2", "\x1b[2J", longDigits});
    }
}

// Names of the output file inside the scratch folder.
Bytes outputName(Dice& dice)
{
    return dice.pick<Bytes>({"g.png",
                             "g.svg",
                             "G.PNG",
                             "obrázek.Svg",
                             "s mezerou.png",
                             "uvozovky \"'`.svg",
                             "řádek\nnový.png",
                             "tab\t\x1b.svg",
                             "\xff\xfe.png",
                             "k\xc5.svg",
                             "existing.png",
                             "existing.svg",
                             "readonly.png",
                             "adresář.png",
                             "složka",
                             "složka/g.svg",
                             "chybí/g.png",
                             "složka/chybí/g.svg",
                             "g.bmp",
                             "bez-přípony",
                             "g.png.svg",
                             ".png",
                             "g.png/",
                             "./g.svg",
                             Bytes(300, 'n') + ".png",
                             Bytes(10000, 'n') + ".svg"});
}

struct Command {
    Bytes locale;
    std::vector<Bytes> arguments;
    std::optional<Bytes> target;  // the last -o's file
};

// One option with its value, in one of the forms the parser takes:
// "-a 1", "-a=1", "-a1", "--x1 1", "--x1=1". (An empty value written "-a"
// would take the next argument as its value.)
std::vector<Bytes> withValue(Dice& dice, const Bytes& name, const Bytes& value)
{
    const Bytes option = (name.size() == 1 ? "-" : "--") + name;
    switch (dice.below(3)) {
    case 0:
        return {option + "=" + value};
    case 1:
        if (name.size() == 1 && !value.empty())
            return {option + value};
        [[fallthrough]];
    default:
        return {option, value};
    }
}

Command randomCommand(Dice& dice, const fs::path& folder)
{
    Command command;
    command.locale = dice.pick<Bytes>({"C.UTF-8", "cs_CZ.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "C"});
    // Each item is an option with its value; the items are shuffled.
    std::vector<std::vector<Bytes>> items;
    const auto add = [&](const Bytes& name, double probability, auto value) {
        for (int times = 0; times < 2 && dice.chance(times == 0 ? probability : 0.05); ++times)
            items.push_back(withValue(dice, name, value(dice)));
    };
    const int equation = dice.below(20);
    if (equation < 18) {
        const bool roots = equation >= 13 && equation < 18;
        const bool both = equation == 17;
        add("a", 0.9, numberText);
        if (!roots || both) {
            add("b", 0.7, numberText);
            add("c", 0.7, numberText);
        }
        if (roots || both) {
            add("x1", 0.9, numberText);
            add("x2", 0.9, numberText);
        }
    }
    for (const char* box : {"krivka", "pruseciky", "hodnoty-pruseciku", "vrchol", "hodnoty-vrcholu", "bez-bodu",
                            "hodnoty-bodu", "diskriminant"}) {
        for (int times = 0; times < 2 && dice.chance(times == 0 ? 0.35 : 0.05); ++times)
            items.push_back({Bytes("--") + box});
    }
    const int points = dice.chance(0.5) ? 0 : dice.chance(0.8) ? dice.between(1, 5) : dice.between(6, 100);
    for (int point = 0; point < points; ++point)
        items.push_back(withValue(dice, "bod", numberText(dice)));
    for (const char* stepper : {"meritko-x", "meritko-y", "posun-x", "posun-y"})
        add(stepper, 0.3, clickCount);
    if (dice.chance(0.04))
        items.push_back({dice.pick<Bytes>({"--foo", "-z", "--krivk", "--bod-x=1", "---a", "-", "--=", "-é", "navic",
                                           "--krivka\n--vrchol", "--" + Bytes(10000, 'a')})});
    const int outputs = dice.chance(0.05) ? 0 : dice.chance(0.1) ? 2 : 1;
    for (int output = 0; output < outputs; ++output) {
        const Bytes path = (folder / "").native() + outputName(dice);
        items.push_back(withValue(dice, dice.chance(0.5) ? "o" : "vystup", path));
    }
    dice.shuffle(items);
    if (dice.chance(0.03))
        items.push_back({dice.pick<Bytes>({"-a", "--bod", "-o", "--posun-x"})});

    for (const std::vector<Bytes>& item : items) {
        command.arguments.insert(command.arguments.end(), item.begin(), item.end());
        const Bytes& first = item.front();
        for (const char* option : {"-o", "--vystup"}) {
            const Bytes name = option;
            if (item.size() == 2 && first == name)
                command.target = item[1];
            else if (item.size() == 1 && first.rfind(name + "=", 0) == 0)
                command.target = first.substr(name.size() + 1);
            else if (item.size() == 1 && name == "-o" && first.rfind(name, 0) == 0 && first.size() > 2
                     && first[2] != '=')
                command.target = first.substr(2);
        }
    }
    return command;
}

std::string commandLine(const Command& command)
{
    std::string line = "LC_ALL=" + command.locale + " parabola";
    for (const Bytes& argument : command.arguments)
        line += " " + shellWord(argument);
    return line;
}

// ---- The tests -------------------------------------------------------------

class CommandsAgainstTheProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        fs::create_directories(logs);
    }

    // Runs one command in a fresh scratch folder and returns its fault, if any.
    std::string fault(const Command& command, Finished& finished)
    {
        makeScratch(folder);
        const Snapshot before = snapshot(folder);
        finished = runProgram(command.arguments, command.locale, logs);
        return answerFault(finished, command.target, folder, before, snapshot(folder));
    }

    QTemporaryDir root;
    const fs::path folder = fs::path(root.path().toStdString()) / "scratch";
    const fs::path logs = fs::path(root.path().toStdString()) / "logs";
};

// A file name whose bytes are not UTF-8 reaches the program as bytes; Qt
// would hold it as text with replacement characters, which names another
// file: it is refused, and nothing is written under any name.
TEST_F(CommandsAgainstTheProgram, FileNameThatIsNotUtf8IsRefused)
{
    for (const Bytes name : {"\xff\xfe.png", "k\xc5.svg", "\xed\xa0\x80.png"}) {
        Command command{"C.UTF-8", {"-a", "1", "--krivka", "-o", (folder / name).native()}, (folder / name).native()};
        Finished finished;
        EXPECT_EQ(fault(command, finished), "") << commandLine(command);
        EXPECT_EQ(finished.status, 2) << commandLine(command) << "\n" << finished.err;
    }
}

TEST_F(CommandsAgainstTheProgram, SeededRandomCommands)
{
    const std::uint64_t seed = environmentNumber("PARABOLA_COMMANDS_SEED", defaultSeed);
    const std::uint64_t count = environmentNumber("PARABOLA_COMMANDS_COUNT", defaultCount);
    const std::uint64_t from = environmentNumber("PARABOLA_COMMANDS_FROM", 0);
    Dice dice(seed);
    std::map<std::string, int> faults;
    int statuses[3] = {0, 0, 0};
    int faultCount = 0;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t index = 0; index < count; ++index) {
        const Command command = randomCommand(dice, folder);
        if (index < from)
            continue;
        Finished finished;
        const std::string found = fault(command, finished);
        if (finished.status >= 0 && finished.status <= 2)
            ++statuses[finished.status];
        if (found.empty())
            continue;
        // The tally by kind: the fault's words before its details.
        ++faults[found.substr(0, found.find(':'))];
        if (++faultCount <= 5)
            ADD_FAILURE() << "seed " << seed << ", command " << index << ": " << found << "\n  " << commandLine(command)
                          << "\n  exit " << finished.status << ", error stream: " << shellWord(finished.err);
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()
        / 1000.0;
    std::cout << "seed " << seed << ": " << count - std::min(from, count) << " commands in " << seconds
              << " s; exit 0: " << statuses[0] << ", 1: " << statuses[1] << ", 2: " << statuses[2] << "; " << faultCount
              << " faults\n";
    for (const auto& [kind, times] : faults)
        std::cout << "  " << times << " x " << kind << "\n";
    EXPECT_EQ(faultCount, 0) << "seed " << seed;
}

}  // namespace
