// Runs quillmor-calc as a script would and checks what it prints and returns.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "cli/output.h"
#include "core/destruction.h"
#include "core/shared_total_attack.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace {

using quillmor::cli::Key;
using quillmor::cli::TsvLines;
using quillmor::cli::ValueLines;

// What each command prints, its values under their keys, as the program writes them. The moon's
// and the planet's lines are those of the values a case is about: a test compares them with
// the lines of the same keys in what is printed (LinesUnderKeysOf), and every other answer of
// the main window is PressAnswers' to check.
std::string MoonLines(const std::string& ships, const std::string& chance,
                      const std::string& loss) {
    // LinesUnderKeysOf keeps the printed order, so a case passes only when the program prints
    // these three keys in this same order, ships before chance before loss.
    return ValueLines({{"ships", ships}, {"chance", chance}, {"loss", loss}});
}
std::string PlanetLines(const std::string& attack, const std::string& chance,
                        const std::string& loss) {
    return ValueLines({{"attack", attack}, {"chance", chance}, {"loss", loss}});
}
std::string AttackLines(const std::string& attack) { return ValueLines({{"attack", attack}}); }

// The lines of `out` whose keys stand in `expected`, in the order printed; all of `out` when
// `expected` is empty, so that an error's output must be empty.
std::string LinesUnderKeysOf(const std::string& out, const std::string& expected) {
    // With nothing expected the output is returned whole, so a case that expects no lines fails
    // unless the program printed nothing at all.
    if (expected.empty()) return out;
    std::string kept;
    for (std::size_t start = 0; start < out.size();) {
        // A last line without a line feed makes find return npos; the minimum clamps end to the
        // last character so that tail is still taken. For "a=1\nb=2" the first pass gives end 3
        // and "a=1\n", the second end 6 and "b=2".
        const std::size_t end = std::min(out.find('\n', start), out.size() - 1);
        const std::string line = out.substr(start, end + 1 - start);
        // The key keeps its '=' and gets a leading line feed, as expected does below, so "loss="
        // matches only at a line's start and never inside a longer key such as "fleetloss=". A
        // line with no '=' gives npos + 1 = 0, a key of just "\n", which always matches: table and
        // header lines are always kept.
        const std::string key = "\n" + line.substr(0, line.find('=') + 1);
        if (("\n" + expected).find(key) != std::string::npos) kept += line;
        start = end + 1;
    }
    return kept;
}

// status stays -1 when the program could not be started or, on POSIX, did not exit normally; out
// and err hold whatever its two pipes delivered.
struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

#ifdef _WIN32

// A UTF-8 text never needs more UTF-16 units than it has bytes, so a buffer of the byte count is
// enough; it is cut to the count converted, and to empty when the conversion fails and returns 0.
std::wstring Widen(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      wide.data(), static_cast<int>(wide.size()));
    wide.resize(n > 0 ? n : 0);
    return wide;
}

// One argument as the C runtime splits a command line back into argv: in quotes, with the
// backslashes before a quote (or before the closing quote) doubled.
std::wstring Quote(const std::wstring& arg) {
    // Each backslash is copied as it is seen, so at a quote only backslashes + 1 more are added:
    // two doubling the run, one escaping the quote. For a\"b this gives "a\\\"b".
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
        } else {
            if (c == L'"') quoted.append(backslashes + 1, L'\\');
            backslashes = 0;
        }
        quoted += c;
    }
    quoted.append(backslashes, L'\\');
    return quoted + L'"';
}

// What the program printed, its lines ended as on Linux: the C runtime ends each line it
// writes to a pipe or console with a carriage return and a line feed.
std::string ReadAll(HANDLE pipe) {
    std::string text;
    char buffer[4096];
    // The loop below stops when ReadFile fails or reads nothing, which happens once every write
    // end of the pipe is closed.
    DWORD n = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) text.append(buffer, n);
    CloseHandle(pipe);
    // Only the carriage return of each pair is erased; a carriage return that is not followed by a
    // line feed stays in the text.
    for (std::size_t crlf; (crlf = text.find("\r\n")) != std::string::npos;) text.erase(crlf, 1);
    return text;
}

// Runs the program with these arguments. The pipes are large enough for all it prints, so
// reading one after the other cannot stall it.
CalcRun RunCalc(const std::vector<std::string>& args) {
    // Both pipes are made inheritable so the child can receive the write ends; the read ends are
    // then made non-inheritable, so the child gets only what it writes to.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE outRead, outWrite, errRead, errWrite;
    // 1 << 16 asks for 65536 bytes per pipe: the program's output on each stream must stay below
    // this, or reading stdout before stderr could wait on a child blocked writing stderr.
    EXPECT_TRUE(CreatePipe(&outRead, &outWrite, &inherit, 1 << 16));
    EXPECT_TRUE(CreatePipe(&errRead, &errWrite, &inherit, 1 << 16));
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

    // QUILLMOR_CALC is a narrow path string, widened for the wide-character API.
    const std::wstring program = Widen(QUILLMOR_CALC);
    // The program's own path is quoted into the command line as its first argument, since the
    // child's C runtime rebuilds argv from this single string.
    std::wstring commandLine = Quote(program);
    for (const std::string& arg : args) commandLine += L' ' + Quote(Widen(arg));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // stdin is the test's own; only stdout and stderr are redirected.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line buffer, so it gets a mutable wstring's data;
    // inheritance must be TRUE for the pipe handles in startup to reach the child.
    const bool started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &process);
    // The parent's write ends are closed whether or not the start succeeded, leaving the child as
    // the only writer: the reads below end when the child's streams close, or at once with nothing
    // read when there is no child.
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    CalcRun run;
    run.out = ReadAll(outRead);
    run.err = ReadAll(errRead);
    // A program that did not start leaves status at -1.
    if (!started) return run;
    // Its output has ended, so it is ending: a program still there after 30 s has hung.
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "quillmor-calc did not end within 30 s of closing its output";
        TerminateProcess(process.hProcess, 1);
    }
    DWORD status = 0;
    // The code the program exited with, or 1 after TerminateProcess above.
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // An exit code above INT_MAX turns negative in this cast.
    run.status = static_cast<int>(status);
    return run;
}

#else

// Reads until read returns 0 at end of file, once every write end is closed; an error (-1) also
// ends the loop with what was read so far. Line endings are left as they are.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    close(fd);
    return text;
}

// Runs the program with these arguments and LC_ALL set to `locale` (unset when empty), looked
// up first in `localeDir` when one is given, and the variables `more` ("LANG=ru_RU.UTF-8").
CalcRun RunCalc(const std::vector<std::string>& args, const std::string& locale = "C",
                const std::string& localeDir = "", const std::vector<std::string>& more = {}) {
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the pipes' write ends become fds 1 and 2, and the read ends are closed, so the
    // child holds no end it would read from.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);

    // The environment is built from nothing but PATH, the locale variables asked for and `more`,
    // so none of the test's own variables, such as the user's LANG, reach the program.
    std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
    // An empty locale leaves LC_ALL unset, so LANG, LC_MESSAGES or LANGUAGE in `more` decide.
    if (!locale.empty()) env.push_back("LC_ALL=" + locale);
    // LOCPATH makes glibc look for locales in this directory first, which is how
    // DecimalSeparatorFromTheLocale uses a locale it compiled itself.
    if (!localeDir.empty()) env.push_back("LOCPATH=" + localeDir);
    env.insert(env.end(), more.begin(), more.end());
    // posix_spawn takes non-const char pointers; argv[0] is the program's path.
    std::vector<char*> envp, argv = {const_cast<char*>(QUILLMOR_CALC)};
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    // args is const, so its strings are copied to get writable buffers, which live until the spawn
    // below has used them.
    std::vector<std::string> copies = args;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid;
    CalcRun run;
    // posix_spawn returns 0 or an error number, not -1.
    const int spawned =
        posix_spawn(&pid, QUILLMOR_CALC, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // As on Windows, closing the parent's write ends lets the reads below end when the child's
    // streams close.
    close(out[1]);
    close(err[1]);
    run.out = ReadAll(out[0]);
    run.err = ReadAll(err[0]);
    if (spawned != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gives -1, which no expected status equals.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

#endif

// Whether the program speaks Russian to these tests unasked: on Windows when the user's display
// language is Russian; elsewhere never, as each run gets its environment from the test alone.
bool RussianUnasked() {
#ifdef _WIN32
    // Only the primary language is compared, so any Russian sublanguage counts.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN;
#else
    return false;
#endif
}

// A run in the user's language when it is Russian: on Windows the display language must be
// Russian already; elsewhere LANG names Russian, with no Russian locale installed or needed.
CalcRun RunCalcInRussian(const std::vector<std::string>& args) {
#ifdef _WIN32
    return RunCalc(args);
#else
    // LC_ALL is left unset so that LANG decides.
    return RunCalc(args, "", "", {"LANG=ru_RU.UTF-8"});
#endif
}

struct CalcCase {
    const char* name;
    std::vector<std::string> args;
    // The exit status the program must return.
    int status;
    std::string out;  // exactly
    std::string err;  // a line that stderr must hold; "" for an empty stderr
    // gtest prints the case by its name instead of dumping its bytes.
    friend void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.name; }
};

class CalcTest : public testing::TestWithParam<CalcCase> {};

TEST_P(CalcTest, PrintsResultsOrOneErrorLine) {
    // The expected texts are English, and on Windows a Russian display language cannot be
    // overridden for the child.
    if (RussianUnasked()) GTEST_SKIP() << "the display language is Russian";
    const CalcCase& c = GetParam();
    const CalcRun run = RunCalc(c.args);
    EXPECT_EQ(run.status, c.status);
    // Only the lines under the expected keys are compared; for an error case c.out is empty, so
    // the whole stdout must be empty.
    EXPECT_EQ(LinesUnderKeysOf(run.out, c.out), c.out) << run.out;
    if (c.err.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        // stderr must be exactly the one expected line and its line feed.
        EXPECT_EQ(run.err, c.err + "\n");
    }
}

// AttackSnz traced: base 800000, weapons 1 × 800000 / 10 = 80000, experience 1 / 1000 × 800000 =
// 800, admiral 2 / 100 × 800000 = 16000, so one ship gives 896800. AttackTos: weapons 12 × 2000000
// / 10 = 2400000, experience 500 / 1000 × 2000000 = 1000000, admiral 20 / 100 × 2000000 = 400000,
// plus 2000000 is 5800000 per ship, × 50 ships = 290000000.
INSTANTIATE_TEST_SUITE_P(
    Calculations, CalcTest,
    testing::Values(
        CalcCase{"MoonChance", {"moon", "8500", "151"}, 0, MoonLines("151", "96", "104"), ""},
        CalcCase{
            "MoonRequiredCount", {"moon", "8500", "0", "50"}, 0, MoonLines("41", "50", "54"), ""},
        CalcCase{"MoonNegativeCountIsANumber",
                 {"moon", "8500", "-5", "96"},
                 0,
                 MoonLines("151", "96", "104"),
                 ""},
        CalcCase{"MoonEmptyCountIsZero", {"moon", "8500", ""}, 0, MoonLines("0", "0", "0"), ""},
        CalcCase{
            "MoonAbove10000Chance0", {"moon", "12100", "0", "0"}, 0, MoonLines("0", "0", "0"), ""},
        CalcCase{
            "Planet", {"planet", "8500", "36125000"}, 0, PlanetLines("36125000", "50", "50"), ""},
        CalcCase{"AttackSnz", {"attack", "snz", "1", "1", "1", "1"}, 0, AttackLines("896800"), ""},
        CalcCase{"AttackTos",
                 {"attack", "tos", "10", "12", "50", "500"},
                 0,
                 AttackLines("290000000"),
                 ""},
        CalcCase{"AttackNegative",
                 {"attack", "snz", "1", "1", "-1", "1"},
                 0,
                 AttackLines("-896800"),
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "moon" and "planet" print each answer of the main window that has a key in the mode, in the
// order of the main window's texts, as a press on a fresh window shows it.
struct PressCase {
    const char* name;
    std::vector<std::string> args;
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class PressAnswers : public testing::TestWithParam<PressCase> {};

// Presses "Посчитать" on a fresh window state with these texts, then requires the program to print
// exactly the answers the window would show, each under its key.
TEST_P(PressAnswers, EveryAnswerUnderItsKey) {
    const std::vector<std::string>& args = GetParam().args;
    quillmor::MainWindowState window;
    // Any first argument but "planet" gives moon mode.
    window.PlanetMode = args[0] == "planet";
    window.MoonMode = !window.PlanetMode;
    window.DiameterText = args[1];
    window.ShipCountText = args[2];
    // The chance box is set only when a fourth argument is given; otherwise it keeps its starting
    // text.
    if (args.size() > 3) window.DestructionChanceText = args[3];
    // A total attack of 0 is shared, as a fresh window has; the arguments here are whole numbers,
    // so the "." decimal symbol decides nothing.
    quillmor::CalculateDestruction(window, quillmor::SharedTotalAttack{}, {"."});
    std::vector<std::pair<std::string_view, std::string>> answers;
    for (const quillmor::MainWindowText& text : quillmor::MainWindowTexts()) {
        // A text with no key in the current mode (a null key) is not printed and is skipped.
        if (const char* key = window.PlanetMode ? text.planetKey : text.moonKey)
            answers.emplace_back(key, window.*text.text);
    }
    const CalcRun run = RunCalc(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // Compared whole, so a missing, extra or reordered line fails the case.
    EXPECT_EQ(run.out, ValueLines(answers));
}

INSTANTIATE_TEST_SUITE_P(Presses, PressAnswers,
                         testing::Values(PressCase{"MoonChance", {"moon", "8500", "151"}},
                                         PressCase{"MoonRequiredCount",
                                                   {"moon", "8500", "0", "50"}},
                                         PressCase{"Planet", {"planet", "8500", "36125000"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A conversion error names the argument in upper case and echoes the text; errors of the
// calculation itself, such as DivisionByZero, print only the kind. AttackWeaponsProduct: 1074 ×
// 2000000 = 2148000000 exceeds the 32-bit limit 2147483647, and CountBeyond16Bits: 40000 exceeds
// 32767.
INSTANTIATE_TEST_SUITE_P(
    Errors, CalcTest,
    testing::Values(
        CalcCase{"EmptyDiameter",
                 {"moon", "", "151"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch in DIAMETER: \"\""},
        CalcCase{"CountBeyond16Bits",
                 {"moon", "8500", "40000"},
                 1,
                 "",
                 "quillmor-calc: Overflow in SHIPS: \"40000\""},
        CalcCase{
            "RequiredCountTooLarge", {"moon", "9900", "0", "96"}, 1, "", "quillmor-calc: Overflow"},
        CalcCase{
            "NegativeDiameter", {"moon", "-8500", "151"}, 1, "", "quillmor-calc: InvalidArgument"},
        CalcCase{"RequiredCountDivisorZero",
                 {"moon", "10000", "0", "50"},
                 1,
                 "",
                 "quillmor-calc: DivisionByZero"},
        CalcCase{"RequiredCountForMoonAbove10000",
                 {"moon", "12100", "0", "96"},
                 1,
                 "",
                 "quillmor-calc: InvalidArgument in DIAMETER: \"12100\""},
        // Passed on as typed, whatever the console's or the system's code page.
        CalcCase{"CyrillicArgumentEchoedIntact",
                 {"moon", "пять", "151"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch in DIAMETER: \"пять\""},
        CalcCase{"PlanetAttackNotANumber",
                 {"planet", "8500", "many"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch in ATTACK: \"many\""},
        CalcCase{"AttackEmptyShips",
                 {"attack", "snz", "1", "1", "", "1"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch in SHIPS: \"\""},
        CalcCase{"AttackWeaponsProduct",
                 {"attack", "tos", "0", "1074", "1", "0"},
                 1,
                 "",
                 "quillmor-calc: Overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

// The plan: a table under a line that says what it lists, or tab-separated lines for scripts;
// a plan with no rows is refused in one line that says why.
INSTANTIATE_TEST_SUITE_P(
    Plans, CalcTest,
    testing::Values(
        CalcCase{"MoonTableMergesRowsOfOneCount",
                 {"plan", "moon", "100"},
                 0,
                 "Moon of diameter 100: the fewest ЗС that show each destruction chance\n"
                 "\n"
                 "Chance %  ЗС  Loss %\n"
                 "    1–90   1       0\n"
                 "   91–96   2       0\n",
                 ""},
        CalcCase{"MoonTsvNearTheLargestCount",
                 {"plan", "--tsv", "moon", "9999.44"},
                 0,
                 TsvLines({Key::Chance, Key::Ships, Key::Loss}, {{"1", "31936", "1787"}}),
                 ""},
        CalcCase{"PlanetTsvWithFleetNearTheTotalsLimit",
                 {"plan", "--tsv", "planet", "650000", "snz", "1", "1", "1"},
                 0,
                 TsvLines({Key::Chance, Key::Attack, Key::Loss, Key::Ships, Key::FleetAttack,
                           Key::FleetChance, Key::FleetLoss},
                          {{"1", "2112500033", "99", "2356", "2112860800", "1", "99"}}),
                 ""},
        CalcCase{
            "PlanetTableFleetOutOfReach",
            {"plan", "planet", "0.3", "tos", "1", "1", "1"},
            0,
            "Planet of diameter 0.3: the least total attack that shows each destruction chance\n"
            "and the fewest ships that reach it: тосы, admiral 1, weapons 1, experience 1\n"
            "\n"
            "Chance %  Attack  Loss %          Тосы  Fleet attack  Fleet chance %  "
            "Fleet loss %\n"
            "    1–96       1       4  out of reach\n",
            ""},
        CalcCase{"PlanetTsvWithoutFleet",
                 {"plan", "--tsv", "planet", "1"},
                 0,
                 [] {
                     // Each chance from 1 to 96 gets its own row here with the same attack 1 and
                     // loss 4, where the table of MoonTableMergesRowsOfOneCount merges rows of one
                     // count into a range.
                     std::vector<std::vector<std::string>> rows;
                     for (int chance = 1; chance <= 96; ++chance) {
                         rows.push_back({std::to_string(chance), "1", "4"});
                     }
                     return TsvLines({Key::Chance, Key::Attack, Key::Loss}, rows);
                 }(),
                 ""},
        CalcCase{"MoonOutOfReach",
                 {"plan", "moon", "12100"},
                 1,
                 "",
                 "quillmor-calc: MoonOutOfReach: no ЗС count from 1 to 32767 gives a moon of "
                 "this diameter a chance above 0 %"},
        CalcCase{"PlanetDiameterZero",
                 {"plan", "planet", "0"},
                 1,
                 "",
                 "quillmor-calc: PlanetDiameterZero: a planet of diameter 0 cannot be "
                 "calculated: the chance is divided by the diameter's square"},
        CalcCase{"FleetOverflow",
                 {"plan", "planet", "8500", "tos", "1", "1074", "1"},
                 1,
                 "",
                 "quillmor-calc: FleetOverflow: the fleet's levels are too high: even one "
                 "ship's total attack overflows"},
        CalcCase{"FleetWithoutAttack",
                 {"plan", "planet", "8500", "snz", "0", "-10", "0"},
                 1,
                 "",
                 "quillmor-calc: FleetWithoutAttack: one ship of the fleet has a total attack of "
                 "0 or less: no ship count gives a chance"},
        CalcCase{"MoonDiameterNotANumber",
                 {"plan", "moon", "пять"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch in DIAMETER: \"пять\""},
        CalcCase{"MoonNegativeDiameterAsTheWindow",
                 {"plan", "moon", "-8500"},
                 1,
                 "",
                 "quillmor-calc: InvalidArgument"},
        CalcCase{"FleetAdmiralNotANumber",
                 {"plan", "planet", "8500", "snz", "q", "1", "1"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch in ADMIRAL: \"q\""},
        CalcCase{"FleetExperienceBeyond16Bits",
                 {"plan", "planet", "8500", "tos", "1", "1", "40000"},
                 1,
                 "",
                 "quillmor-calc: Overflow in EXPERIENCE: \"40000\""}),
    [](const auto& info) { return std::string(info.param.name); });

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    friend void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }
};

class UsageTest : public testing::TestWithParam<UsageCase> {};

// Wrong usage must give status 2, print nothing to stdout and start stderr with the usage text.
TEST_P(UsageTest, WrongUsageShowsUsageOnStderr) {
    if (RussianUnasked()) GTEST_SKIP() << "the display language is Russian";
    const CalcRun run = RunCalc(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // rfind from position 0 matches only at the start, so this checks a prefix.
    EXPECT_EQ(run.err.rfind("Usage: quillmor-calc", 0), 0u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageTest,
    testing::Values(UsageCase{"None", {}}, UsageCase{"UnknownCommand", {"sun", "1"}},
                    UsageCase{"MoonTooFew", {"moon", "8500"}},
                    UsageCase{"MoonTooMany", {"moon", "1", "2", "3", "4"}},
                    UsageCase{"PlanetTooFew", {"planet", "8500"}},
                    UsageCase{"AttackTooFew", {"attack", "snz", "1", "1", "1"}},
                    UsageCase{"AttackUnknownKind", {"attack", "x", "1", "1", "1", "1"}},
                    UsageCase{"ShortHelpIsNoOption", {"-h"}}, UsageCase{"PlanNothing", {"plan"}},
                    UsageCase{"PlanTsvAlone", {"plan", "--tsv"}},
                    UsageCase{"PlanUnknownMode", {"plan", "sun", "1"}},
                    UsageCase{"PlanMoonTooMany", {"plan", "moon", "8500", "1"}},
                    UsageCase{"PlanTsvAfterTheMode", {"plan", "moon", "8500", "--tsv"}},
                    UsageCase{"PlanPlanetFleetTooFew", {"plan", "planet", "8500", "snz", "1", "1"}},
                    UsageCase{"PlanPlanetShipCountGiven",
                              {"plan", "planet", "8500", "snz", "1", "1", "1", "1"}},
                    UsageCase{"PlanPlanetUnknownKind",
                              {"plan", "planet", "8500", "x", "1", "1", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// On Windows this runs only when the display language is already Russian; elsewhere LANG asks for
// Russian, so it always runs.
TEST_P(UsageTest, WrongUsageShowsRussianUsageToARussianUser) {
#ifdef _WIN32
    if (!RussianUnasked()) GTEST_SKIP() << "the display language is not Russian";
#endif
    const CalcRun run = RunCalcInRussian(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The Russian usage must begin with the moon command's line.
    EXPECT_EQ(run.err.rfind("Использование: quillmor-calc moon ДИАМЕТР КОЛИЧЕСТВО [ШАНС]\n", 0), 0u)
        << run.err;
}

TEST(Calc, HelpGoesToStdout) {
    if (RussianUnasked()) GTEST_SKIP() << "the display language is Russian";
    // Asked for, help is no error: status 0, on stdout, nothing on stderr.
    const CalcRun run = RunCalc({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Usage: quillmor-calc", 0), 0u);
    // The Cyrillic ship names, written in UTF-8.
    EXPECT_NE(run.out.find("ЗС ships"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(Calc, RussianHelpGoesToStdout) {
#ifdef _WIN32
    if (!RussianUnasked()) GTEST_SKIP() << "the display language is not Russian";
#endif
    const CalcRun run = RunCalcInRussian({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("Использование: quillmor-calc", 0), 0u) << run.out;
    // The Russian help must hold the exit-status paragraph, line break included.
    EXPECT_NE(run.out.find("Код выхода: 0 — готово, 1 — ошибка расчёта или отказ плана,\n"
                           "2 — неверный вызов."),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.err, "");
}

// The help of each command names every key that the command prints: the keys of its KEY=VALUE
// lines as "KEY=", the names of a plan's header in its list of names ("(chance, ships, ...)").
struct HelpCase {
    const char* name;
    std::vector<std::string> args;
    friend void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }
};

class HelpNamesKeys : public testing::TestWithParam<HelpCase> {};

// Collects the keys the command prints and requires each to appear in that command's paragraph of
// every help text checked.
TEST_P(HelpNamesKeys, EveryKeyPrintedStandsInTheCommandsParagraph) {
    const std::vector<std::string>& args = GetParam().args;
    const bool plan = args[0] == "plan";
    const CalcRun run = RunCalc(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> keys;
    for (std::size_t start = 0; start < run.out.size();) {
        const std::size_t end = run.out.find('\n', start);
        const std::string line = run.out.substr(start, end - start);
        // A plan is run with --tsv; only its first line, the header, is split at tabs into names.
        if (plan) {
            // The header, the first line.
            for (std::size_t cell = 0; cell != std::string::npos;) {
                const std::size_t tab = line.find('\t', cell);
                keys.push_back(line.substr(cell, tab - cell));
                // The cell after the last tab is taken with npos as its end, and npos then stops
                // the loop.
                cell = tab == std::string::npos ? tab : tab + 1;
            }
            break;
        }
        // A KEY=VALUE line gives the text before its '='.
        keys.push_back(line.substr(0, line.find('=')));
        start = end + 1;
    }
    // Without this check, an empty output would pass the key loop below with nothing tested.
    ASSERT_FALSE(keys.empty()) << run.out;

    // The help in the user's language, and on Linux in Russian too.
    std::vector<std::string> helps{RunCalc({"--help"}).out};
#ifndef _WIN32
    // On Linux the Russian help is checked too; on Windows the language follows the display
    // language, so only one help is read.
    helps.push_back(RunCalcInRussian({"--help"}).out);
#endif
    for (const std::string& help : helps) {
        // The command's line and the indented lines under it.
        const std::size_t from = help.find("\n" + args[0] + " ");
        ASSERT_NE(from, std::string::npos) << help;
        std::size_t to = from + 1;
        // Each pass moves to the end of the next line, and the loop goes on while the following
        // line starts with a space. The paragraph runs to the end of the help when no unindented
        // line follows.
        do {
            to = help.find('\n', to + 1);
        } while (to != std::string::npos && help.compare(to + 1, 1, " ") == 0);
        const std::string paragraph = help.substr(from, to - from);
        for (const std::string& key : keys) {
            // " ships=" or "(chance," count as naming a key; a key that only appears inside
            // another word does not.
            const std::regex named("[ (]" + key + (plan ? "[,)]" : "="));
            EXPECT_TRUE(std::regex_search(paragraph, named)) << key << " in" << paragraph;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, HelpNamesKeys,
                         testing::Values(HelpCase{"Moon", {"moon", "8500", "151"}},
                                         HelpCase{"Planet", {"planet", "8500", "36125000"}},
                                         HelpCase{"Attack", {"attack", "snz", "1", "1", "1", "1"}},
                                         HelpCase{"PlanMoon", {"plan", "--tsv", "moon", "100"}},
                                         HelpCase{"PlanPlanetWithFleet",
                                                  {"plan", "--tsv", "planet", "650000", "snz", "1",
                                                   "1", "1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a Russian user reads: the windows' own words for the error and, for an argument that
// a box holds, the box by its caption; the error's name stays for scripts, the status too.
class RussianCalcTest : public testing::TestWithParam<CalcCase> {};

// The same checks as CalcTest, with the program asked to speak Russian.
TEST_P(RussianCalcTest, SpeaksTheWindowsWords) {
#ifdef _WIN32
    if (!RussianUnasked()) GTEST_SKIP() << "the display language is not Russian";
#endif
    const CalcCase& c = GetParam();
    const CalcRun run = RunCalcInRussian(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(LinesUnderKeysOf(run.out, c.out), c.out) << run.out;
    // As in CalcTest, stderr must be empty or exactly the one expected line.
    EXPECT_EQ(run.err, c.err.empty() ? "" : c.err + "\n");
}

// Russian error lines keep the kind's name first for scripts, then give the window's wording, the
// box by its caption and the text in «»; an empty text reads пусто. Results and TSV lines are the
// same as in English.
INSTANTIATE_TEST_SUITE_P(
    Lines, RussianCalcTest,
    testing::Values(
        CalcCase{
            "ResultsAsInEnglish", {"moon", "8500", "151"}, 0, MoonLines("151", "96", "104"), ""},
        CalcCase{"MoonDiameterNotANumber",
                 {"moon", "пять", "1"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «Диаметр Луны»: «пять»."},
        CalcCase{"MoonDiameterEmpty",
                 {"moon", "", "151"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «Диаметр Луны»: пусто."},
        CalcCase{"MoonCountBeyond16Bits",
                 {"moon", "8500", "40000"},
                 1,
                 "",
                 "quillmor-calc: Overflow: Переполнение. Поле «Количество ЗС»: «40000»."},
        CalcCase{"MoonChanceNotANumber",
                 {"moon", "8500", "0", "abc"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. "
                 "Поле «Шанс уничтожения(%)»: «abc»."},
        CalcCase{"NoBoxNamed",
                 {"moon", "10000", "0", "50"},
                 1,
                 "",
                 "quillmor-calc: DivisionByZero: Деление на ноль."},
        CalcCase{"MoonAbove10000Refused",
                 {"moon", "12100", "0", "96"},
                 1,
                 "",
                 "quillmor-calc: InvalidArgument: Недопустимый аргумент. "
                 "Поле «Диаметр Луны»: «12100»."},
        CalcCase{
            "PlanetDiameterEmpty",
            {"planet", "", "5"},
            1,
            "",
            "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «Диаметр Планеты»: пусто."},
        CalcCase{"PlanetAttackNotANumber",
                 {"planet", "8500", "many"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. "
                 "Поле «Суммарная атака СНЗ»: «many»."},
        CalcCase{"AttackAdmiral",
                 {"attack", "snz", "q", "1", "1", "1"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «Ур. Адмирала»: «q»."},
        CalcCase{"AttackWeapons",
                 {"attack", "snz", "1", "w", "1", "1"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «Оружейная техн.»: «w»."},
        CalcCase{"AttackSnzShips",
                 {"attack", "snz", "1", "1", "", "1"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «Кол-во СНЗ»: пусто."},
        CalcCase{"AttackTosShips",
                 {"attack", "tos", "1", "1", "x", "1"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «кол-во мамок»: «x»."},
        CalcCase{"AttackExperience",
                 {"attack", "tos", "1", "1", "1", "e"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «Боевой опыт»: «e»."},
        CalcCase{"AttackWeaponsProduct",
                 {"attack", "tos", "0", "1074", "1", "0"},
                 1,
                 "",
                 "quillmor-calc: Overflow: Переполнение."},
        CalcCase{
            "PlanTable",
            {"plan", "moon", "100"},
            0,
            "Луна диаметром 100: наименьшее количество ЗС, при котором показан шанс уничтожения\n"
            "\n"
            "Шанс, %  ЗС  Потери, %\n"
            "   1–90   1          0\n"
            "  91–96   2          0\n",
            ""},
        CalcCase{"PlanTsvAsInEnglish",
                 {"plan", "--tsv", "moon", "9999.44"},
                 0,
                 TsvLines({Key::Chance, Key::Ships, Key::Loss}, {{"1", "31936", "1787"}}),
                 ""},
        CalcCase{"PlanRefused",
                 {"plan", "planet", "0"},
                 1,
                 "",
                 "quillmor-calc: PlanetDiameterZero: Планету диаметром 0 не рассчитать: шанс "
                 "делится на квадрат диаметра."},
        CalcCase{"PlanFleetAdmiral",
                 {"plan", "planet", "8500", "tos", "q", "1", "1"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «Ур. Адмирала»: «q»."},
        CalcCase{"PlanPlanetDiameter",
                 {"plan", "planet", "", "tos", "1", "1", "1"},
                 1,
                 "",
                 "quillmor-calc: TypeMismatch: Несоответствие типа. Поле «Диаметр Планеты»: "
                 "пусто."}),
    [](const auto& info) { return std::string(info.param.name); });

#ifdef _WIN32

// The user's decimal symbol from the regional settings, which the C runtime's locale does
// not follow when the user has changed it. Set for each case and put back afterwards.
struct SymbolCase {
    const char* name;
    std::wstring symbol;  // as the regional settings hold it
    // The expected lines do not depend on this, since only the decimal symbol changes.
    std::string typed;    // as a user types it: UTF-8 here, UTF-16 on the program's command line
    friend void PrintTo(const SymbolCase& c, std::ostream* os) { *os << c.name; }
};

class UserDecimalSymbol : public testing::TestWithParam<SymbolCase> {
protected:
    // GetLocaleInfoEx counts the terminating null, so a result above 1 means a non-empty symbol
    // was read into the 8-character buffer.
    void SetUp() override {
        wchar_t symbol[8];
        ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8), 1);
        // Kept so TearDown can put the user's own symbol back.
        saved_ = symbol;
        Set(GetParam().symbol);
    }
    void TearDown() override { Set(saved_); }
    // ASSERT_TRUE needs a function returning void, which this is.
    static void Set(const std::wstring& symbol) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol.c_str()));
    }

private:
    std::wstring saved_;
};

TEST_P(UserDecimalSymbol, SeparatesTheFractionAndNothingElseDoes) {
    if (RussianUnasked()) GTEST_SKIP() << "the display language is Russian";
    // The symbol spelled as it is passed on the command line.
    const std::string& s = GetParam().typed;
    // 8500.5 and 150.6 give the answers of 8500 and 151.
    const std::string expected = MoonLines("151", "96", "104");
    // "8500" + s + "5" is 8500.5 written with the user's symbol, and "150" + s + "6" is 150.6.
    EXPECT_EQ(LinesUnderKeysOf(RunCalc({"moon", "8500" + s + "5", "150" + s + "6"}).out, expected),
              expected);
    // No case's symbol is '.', so a dot is no decimal symbol here and the diameter is a type
    // mismatch.
    const CalcRun dot = RunCalc({"moon", "8500.5", "151"});
    EXPECT_EQ(dot.status, 1);
    EXPECT_EQ(dot.err, "quillmor-calc: TypeMismatch in DIAMETER: \"8500.5\"\n");
}

// The comma is a common regional symbol; the slash and the middle dot are custom ones.
INSTANTIATE_TEST_SUITE_P(
    RegionalSettings, UserDecimalSymbol,
    testing::Values(SymbolCase{"Comma", L",", ","},
                    // Custom symbols, which only the regional settings know of: one in ASCII,
                    // and the middle dot, two bytes in UTF-8 but one in a Western ANSI code
                    // page, so that it matches only an argument read in UTF-16.
                    SymbolCase{"Slash", L"/", "/"}, SymbolCase{"MiddleDot", L"\u00b7", "\u00b7"}),
    [](const auto& info) { return std::string(info.param.name); });

#else

// Which language the environment asks for, by the variables' names alone.
struct LanguageCase {
    const char* name;
    std::vector<std::string> environment;
    bool russian;
    friend void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }
};

class UserLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(UserLanguage, ChoosesTheLanguageOfTheLines) {
    const LanguageCase& c = GetParam();
    // An empty locale and no LOCPATH leave only PATH and the case's variables to choose the
    // language.
    const CalcRun run = RunCalc({"moon", "пять", "1"}, "", "", c.environment);
    EXPECT_EQ(run.status, 1);
    // The language shows in the error line for a diameter that is not a number.
    EXPECT_EQ(run.err, c.russian ? "quillmor-calc: TypeMismatch: Несоответствие типа. "
                                   "Поле «Диаметр Луны»: «пять».\n"
                                 : "quillmor-calc: TypeMismatch in DIAMETER: \"пять\"\n");
}

// The cases fix the order: a non-empty LC_ALL over LC_MESSAGES over LANG; LANGUAGE over all of
// these, where its first entry that is English or Russian decides and a list of neither falls back
// to the locale; LANGUAGE is ignored when the locale is C, C.UTF-8 or unset. "rue" is not Russian.
INSTANTIATE_TEST_SUITE_P(
    Environment, UserLanguage,
    testing::Values(
        LanguageCase{"Nothing", {}, false}, LanguageCase{"Lang", {"LANG=ru_RU.UTF-8"}, true},
        LanguageCase{"LangLanguageOnly", {"LANG=ru"}, true},
        LanguageCase{"LangModifier", {"LANG=ru_UA@euro"}, true},
        LanguageCase{"LangEnglish", {"LANG=en_US.UTF-8"}, false},
        LanguageCase{"LangOtherLanguage", {"LANG=de_DE.UTF-8"}, false},
        LanguageCase{"LangNotRussianByPrefix", {"LANG=rue_UA"}, false},
        LanguageCase{"LcMessagesOverLang", {"LC_MESSAGES=ru_RU.UTF-8", "LANG=en_US.UTF-8"}, true},
        LanguageCase{"LcAllOverLcMessages", {"LC_ALL=en_GB.UTF-8", "LC_MESSAGES=ru_RU"}, false},
        LanguageCase{"LcAllRussian", {"LC_ALL=ru_RU.UTF-8", "LANG=en_US.UTF-8"}, true},
        LanguageCase{"EmptyLcAllSkipped", {"LC_ALL=", "LANG=ru_RU.UTF-8"}, true},
        LanguageCase{"LanguageOverLocale", {"LANGUAGE=ru:en", "LANG=en_US.UTF-8"}, true},
        LanguageCase{
            "LanguageFirstOfOursDecides", {"LANGUAGE=de:en:ru", "LANG=ru_RU.UTF-8"}, false},
        LanguageCase{"LanguageListOfOthers", {"LANGUAGE=de:fr", "LANG=ru_RU.UTF-8"}, true},
        LanguageCase{"LanguageEmptyEntries", {"LANGUAGE=:ru_RU", "LANG=en_US.UTF-8"}, true},
        // LC_ALL=C asks for the plain English of scripts, whatever LANGUAGE says.
        LanguageCase{"CLocaleOverLanguage", {"LANGUAGE=ru", "LC_ALL=C", "LANG=ru_RU.UTF-8"}, false},
        LanguageCase{"CUtf8LocaleOverLanguage", {"LANGUAGE=ru", "LANG=C.UTF-8"}, false},
        LanguageCase{"LanguageWithoutLocale", {"LANGUAGE=ru"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Calc, DecimalSeparatorFromTheLocale) {
    // C.UTF-8 always exists and writes '.'; a comma there is no number.
    const std::string expected = MoonLines("151", "96", "104");
    // .5 and .6 in C.UTF-8 give the answers of 8500 and 151, as in the Windows test.
    EXPECT_EQ(LinesUnderKeysOf(RunCalc({"moon", "8500.5", "150.6"}, "C.UTF-8").out, expected),
              expected);
    // Status 1 is the type-mismatch error of the diameter.
    EXPECT_EQ(RunCalc({"moon", "8500,5", "151"}, "C.UTF-8").status, 1);

    // A Russian locale, compiled for this test, writes ','.
    char dir[] = "/tmp/quillmor-locale-XXXXXX";
    // mkdtemp replaces the XXXXXX in dir in place, so dir then names the new directory.
    ASSERT_NE(mkdtemp(dir), nullptr);
    // localedef compiles ru_RU in UTF-8 into dir/ru_RU.UTF-8; its messages are discarded.
    const std::string compile =
        std::string("localedef -i ru_RU -f UTF-8 ") + dir + "/ru_RU.UTF-8 2>/dev/null";
    ASSERT_EQ(std::system(compile.c_str()), 0) << "localedef (package locales) failed";
    // LOCPATH points at dir, so LC_ALL=ru_RU.UTF-8 finds the compiled locale and its ','.
    EXPECT_EQ(
        LinesUnderKeysOf(RunCalc({"moon", "8500,5", "150,6"}, "ru_RU.UTF-8", dir).out, expected),
        expected);
    // In the Russian locale a dot is no decimal symbol, and the error comes in Russian because
    // LC_ALL names Russian.
    const CalcRun dot = RunCalc({"moon", "8500.5", "151"}, "ru_RU.UTF-8", dir);
    EXPECT_EQ(dot.status, 1);
    EXPECT_EQ(dot.err,
              "quillmor-calc: TypeMismatch: Несоответствие типа. "
              "Поле «Диаметр Луны»: «8500.5».\n");
    // Removes the compiled locale together with its directory.
    std::filesystem::remove_all(dir);
}

#endif

}  // namespace
