// Both windows driven through long seeded random sequences of what a user does, compared after
// every action with a plain model of the windows over the calculations' records. A failure
// prints the seed and the shortest sequence of actions that still fails.
//
// QUILLMOR_RANDOM_ACTIONS: actions in all, shared among the cases (default 10000).
// QUILLMOR_RANDOM_SEED: the first sequence's seed (default 1); sequence i has seed + i.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include "core/shared_total_attack.h"
#include "ui/attack_window.h"
#include "ui/attack_window_controls.h"
#include "ui/control.h"
#include "ui/main_window.h"
#include "ui/main_window_controls.h"
#include "window_model.h"

using namespace quillmor;
using model::Action;
using model::Key;
using model::Snapshot;

namespace {

// Long enough to reach the attack window, a total attack and a planet calculation after it.
constexpr int kSequenceLength = 200;

// What the actions type into and click in a window, read from its table: every box is typed
// into; the buttons, the options, the captions that name an option, the picture and the frame
// are clicked. "ВЫХОД" ends the program (its own tests, in lifecycle_test.cpp), and the other
// captions do nothing when clicked, as the mode captions, which are clicked, show.
struct Targets {
    std::vector<std::string> boxes;
    std::vector<std::string> clicks;
};

Targets TargetsOf(std::span<const Control* const> table) {
    std::set<std::string> optionCaptions;
    for (const Control* control : table) {
        if (control->kind == ControlKind::Option && control->namedBy)
            optionCaptions.insert(control->namedBy);
    }
    Targets targets;
    for (const Control* control : table) {
        switch (control->kind) {
            case ControlKind::Box:
                targets.boxes.push_back(control->name);
                break;
            case ControlKind::Caption:
                if (optionCaptions.count(control->name)) targets.clicks.push_back(control->name);
                break;
            case ControlKind::Button:
                if (control != &MainWindowControls::ExitButton)
                    targets.clicks.push_back(control->name);
                break;
            case ControlKind::Option:
            case ControlKind::Image:
            case ControlKind::Frame:
                targets.clicks.push_back(control->name);
                break;
        }
    }
    return targets;
}

// The attack window's table: its frame, and the controls inside it.
std::vector<const Control*> AttackWindowTable() {
    std::vector<const Control*> table{&AttackWindowControls::ClientFrame};
    table.insert(table.end(), std::begin(AttackWindowControls::InFrame),
                 std::end(AttackWindowControls::InFrame));
    return table;
}

const Targets kMainTargets = TargetsOf(MainWindowControls::All);
const Targets kAttackTargets = TargetsOf(AttackWindowTable());

int Setting(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The offscreen platform says at every showing that it cannot raise a window or pass size hints
// to a window manager; thousands of showings would bury a failure's report.
QtMessageHandler testHandler = nullptr;
void QuietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String("This plugin does not support"))) {
        testHandler(type, context, message);
    }
}

std::string Utf8(const QString& text) { return text.toStdString(); }

std::string Direction(const QWidget* widget) {
    return widget->layoutDirection() == Qt::LeftToRight ? "LeftToRight" : "RightToLeft";
}

std::string Place(const QRect& rect) {
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

// Picks what the user does next, among what the model says is possible.
class Generator {
public:
    Generator(std::uint64_t seed, std::string separator)
        : random_(seed), separator_(std::move(separator)) {}

    Action Next(const model::Program& program) {
        for (;;) {
            const Action action = Candidate(program);
            if (program.Applies(action)) return action;
        }
    }

private:
    std::size_t Pick(std::size_t count) { return std::size_t(random_() % count); }
    template <class T, std::size_t N>
    const T& OneOf(const T (&choices)[N]) {
        return choices[Pick(N)];
    }
    const std::string& OneOf(const std::vector<std::string>& choices) {
        return choices[Pick(choices.size())];
    }

    std::string Digits(std::size_t count) {
        std::string digits;
        for (std::size_t i = 0; i < count; ++i) digits += char('0' + Pick(10));
        return digits;
    }

    // Numbers of every size, decimals, blanks, garbage and nothing at all.
    std::string Text() {
        static const char* const common[] = {"8500", "10000",    "9900",     "100",  "10201", "151",
                                             "0151", "96",       "50",       "-5",   "1",     "0",
                                             "45",   "-1",       "36125000", "5050", "5150",  "2",
                                             "12",   "80000000", "12100"};
        static const char* const edges[] = {
            "32767", "32768", "-32768",     "-32769",     "2684",        "2685",
            "-2685", "1073",  "1074",       "16383",      "16384",       "-16385",
            "244",   "245",   "2147483647", "2147483648", "-2147483648", "-2147483649"};
        static const char* const garbage[] = {"abc",   "12x",   "5o", "+5",  "--1", "1e5",
                                              "0x1F",  "1 000", "-",  ",",   ".",   "1.2.3",
                                              "1,2,3", "$",     "7-", "- 7", "#"};
        switch (Pick(10)) {
            case 0:
                return std::to_string(Pick(121));
            case 1:
            case 2:
                return OneOf(common);
            case 3:
                return OneOf(edges);
            case 4:
                return (Pick(3) == 0 ? "-" : "") + Digits(1 + Pick(45));
            case 5:
                return (Pick(4) == 0 ? "-" : "") + Digits(1 + Pick(6)) + separator_ +
                       Digits(1 + Pick(3));
            case 6:
                return std::string(Pick(3), ' ') + OneOf(common) + std::string(1 + Pick(2), ' ');
            case 7:
                return OneOf(garbage);
            case 8:
                return std::string(1 + Pick(3), ' ');
            default:
                return "";
        }
    }

    Action Candidate(const model::Program& program) {
        Action action;
        action.window = program.AttackWindowShown() && Pick(2) == 0 ? "attackWindow" : "mainWindow";
        const bool main = action.window == "mainWindow";
        static const Key keys[] = {Key::Tab,   Key::Tab,   Key::Backtab, Key::Backtab,
                                   Key::Space, Key::Enter, Key::Return,  Key::Up,
                                   Key::Down,  Key::Left,  Key::Right,   Key::Escape};
        const std::size_t kind = Pick(100);
        if (kind < 25) {
            action.kind = Action::Kind::Type;
            action.control = OneOf(main ? kMainTargets.boxes : kAttackTargets.boxes);
            action.text = Text();
        } else if (kind < 55) {
            action.kind = Action::Kind::Click;
            action.control = OneOf(main ? kMainTargets.clicks : kAttackTargets.clicks);
        } else if (kind < 97 || main) {
            action.kind = Action::Kind::Press;
            action.key = OneOf(keys);
        } else {
            action.kind = Action::Kind::CloseBox;
        }
        return action;
    }

    std::mt19937_64 random_;
    std::string separator_;
};

std::vector<Action> Generate(std::uint64_t seed, const NumberFormat& format) {
    Generator generator(seed, format.decimalSeparator);
    model::Program program(format);
    std::vector<Action> actions;
    while (actions.size() < kSequenceLength) {
        actions.push_back(generator.Next(program));
        program.Apply(actions.back());
    }
    return actions;
}

// Reads every message box that a handler shows, as the user sees it, and closes it with OK.
class MessageCatcher : public QObject {
public:
    MessageCatcher() { qApp->installEventFilter(this); }
    ~MessageCatcher() override { qApp->removeEventFilter(this); }

    // The box shown since the last call, "" when none.
    std::string Take() { return std::exchange(shown_, std::string()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            static const char* const icons[] = {"NoIcon", "Information", "Warning", "Critical",
                                                "Question"};
            shown_ = model::MessageSummary(icons[box->icon()], Utf8(box->windowTitle()),
                                           Utf8(box->text()));
            // Once the box's own event loop runs.
            QTimer::singleShot(0, box, [box] {
                if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                    ok->click();
                } else {
                    box->reject();
                }
            });
        }
        return false;
    }

private:
    std::string shown_;
};

// The program under test, started afresh: no attack window yet, a total attack of its own at 0,
// the main window shown.
class Windows {
public:
    Windows() {
        ReleaseAttackWindow();
        mainWindow_ = std::make_unique<MainWindow>(sharedTotalAttack_);
        mainWindow_->show();
    }
    ~Windows() {
        mainWindow_.reset();
        ReleaseAttackWindow();
    }

    // The window of that name, or null when it does not exist.
    static QWidget* Window(const std::string& name) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (Utf8(window->objectName()) == name) return window;
        }
        return nullptr;
    }

    // Does it as the user does: the window comes to the front first, as a click in it would
    // bring it.
    void Apply(const Action& action) {
        QWidget* window = Window(action.window);
        if (window->isVisible() && QApplication::activeWindow() != window) {
            window->activateWindow();
            // Were it not, the keys would go elsewhere and the comparison would say so.
            if (!QTest::qWaitForWindowActive(window)) {
                qWarning("%s did not become the active window", qPrintable(window->objectName()));
            }
        }
        auto* control = window->findChild<QWidget*>(QString::fromStdString(action.control));
        switch (action.kind) {
            case Action::Kind::Type: {
                auto* box = qobject_cast<QLineEdit*>(control);
                QTest::mouseClick(box, Qt::LeftButton);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                if (action.text.empty()) {
                    QTest::keyClick(box, Qt::Key_Delete);
                } else {
                    QTest::keyClicks(box, QString::fromStdString(action.text));
                }
                break;
            }
            case Action::Kind::Click:
                QTest::mouseClick(control, Qt::LeftButton);
                break;
            case Action::Kind::Press: {
                QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
                PressKey(focus, action.key);
                break;
            }
            case Action::Kind::CloseBox:
                window->close();
                break;
        }
        // What the handlers asked of the window system, such as bringing a window to the front,
        // happens before the user's next action.
        QCoreApplication::processEvents();
    }

    Snapshot State() {
        Snapshot state;
        state["message"] = messages_.Take();
        QWidget* attackWindow = Window("attackWindow");
        state["attackWindow.exists"] = attackWindow ? "yes" : "no";
        for (QWidget* window : {static_cast<QWidget*>(mainWindow_.get()), attackWindow}) {
            if (window) Read(window, state);
        }
        return state;
    }

private:
    static void PressKey(QWidget* focus, Key key) {
        // In the order of model::Key; Shift+Tab arrives as Backtab with Shift held.
        static const Qt::Key keys[] = {
            Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Enter, Qt::Key_Return,
            Qt::Key_Up,  Qt::Key_Down,    Qt::Key_Left,  Qt::Key_Right, Qt::Key_Escape};
        QTest::keyClick(focus, keys[int(key)],
                        key == Key::Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    }

    static void Read(const QWidget* window, Snapshot& state) {
        const std::string prefix = Utf8(window->objectName()) + ".";
        state[prefix + "title"] = Utf8(window->windowTitle());
        state[prefix + "size"] = Place(QRect(QPoint(0, 0), window->size()));
        state[prefix + "visible"] = window->isVisible() ? "yes" : "no";
        state[prefix + "direction"] = Direction(window);
        state[prefix + "focus"] =
            window->focusWidget() ? Utf8(window->focusWidget()->objectName()) : "";
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
            const std::string at = prefix + Utf8(name) + ".";
            state[at + "kind"] = control->metaObject()->className();
            state[at + "geometry"] = Place(control->geometry());
            state[at + "shown"] = control->isVisibleTo(window) ? "yes" : "no";
            state[at + "direction"] = Direction(control);
            if (const auto* label = qobject_cast<const QLabel*>(control)) {
                state[at + "text"] = Utf8(label->text());
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
                state[at + "text"] = Utf8(button->text());
                if (qobject_cast<const QRadioButton*>(control)) {
                    state[at + "checked"] = button->isChecked() ? "yes" : "no";
                }
            } else if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
                state[at + "text"] = Utf8(box->text());
                state[at + "caret"] = std::to_string(box->cursorPosition()) + " selected " +
                                      std::to_string(box->selectionStart()) + "+" +
                                      std::to_string(box->selectedText().size());
            }
        }
    }

    SharedTotalAttack sharedTotalAttack_;
    std::unique_ptr<MainWindow> mainWindow_;
    MessageCatcher messages_;
};

// Where a replay first disagreed with the model: after how many actions (0: at the start), and
// what differed.
struct Outcome {
    int failedAfter = -1;  // -1: it never did
    std::set<std::string> properties;
    std::string differences;
};

// Both snapshots are sorted by property, so one pass through the two finds every difference.
Outcome Compare(const Snapshot& expected, const Snapshot& actual) {
    Outcome outcome;
    auto want = expected.begin();
    auto got = actual.begin();
    const auto quoted = [](const std::string& value) { return "\"" + value + "\""; };
    while (want != expected.end() || got != actual.end()) {
        const bool wanted =
            got == actual.end() || (want != expected.end() && want->first <= got->first);
        const bool seen =
            want == expected.end() || (got != actual.end() && got->first <= want->first);
        if (wanted && seen && want->second == got->second) {
            ++want;
            ++got;
            continue;
        }
        const std::string& key = wanted ? want->first : got->first;
        outcome.properties.insert(key);
        outcome.differences += "  " + key + ": expected " +
                               (wanted ? quoted(want->second) : "(none)") + ", actual " +
                               (seen ? quoted(got->second) : "(none)") + "\n";
        if (wanted) ++want;
        if (seen) ++got;
    }
    return outcome;
}

// Runs the actions on a freshly started program and on the model, comparing after each one.
Outcome Replay(const std::vector<Action>& actions, const NumberFormat& format) {
    Windows windows;
    model::Program program(format);
    for (int done = 0;; ++done) {
        Outcome outcome = Compare(program.State(), windows.State());
        if (!outcome.properties.empty()) {
            outcome.failedAfter = done;
            return outcome;
        }
        if (done == int(actions.size())) return Outcome{};
        const Action& action = actions[std::size_t(done)];
        // An action that a shorter sequence has made impossible is left out.
        if (!program.Applies(action)) continue;
        program.Apply(action);
        windows.Apply(action);
    }
}

// The shortest sequence found that still fails on the same properties: everything after the
// first failing action cut, then runs of actions left out, halving the run down to single
// actions, for as long as the failure stays.
std::vector<Action> Shrink(std::vector<Action> actions, Outcome& failure,
                           const NumberFormat& format) {
    actions.resize(std::size_t(failure.failedAfter));
    std::size_t run = std::max<std::size_t>(1, actions.size() / 2);
    for (bool shorter = false;; shorter = false) {
        for (std::size_t end = actions.size(); end > 0;) {
            const std::size_t begin = end > run ? end - run : 0;
            std::vector<Action> candidate = actions;
            candidate.erase(candidate.begin() + std::ptrdiff_t(begin),
                            candidate.begin() + std::ptrdiff_t(end));
            Outcome outcome = Replay(candidate, format);
            if (outcome.failedAfter >= 0 && outcome.properties == failure.properties) {
                candidate.resize(std::size_t(outcome.failedAfter));
                actions = std::move(candidate);
                failure = std::move(outcome);
                shorter = true;
            }
            end = std::min(begin, actions.size());
        }
        if (run > 1) {
            run /= 2;
        } else if (!shorter) {
            return actions;
        }
    }
}

}  // namespace

// The number notations and layout directions that each sequence runs in; the actions asked
// for are shared among them.
struct Case {
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
    bool reverse;
};
constexpr Case kCases[] = {
    {"Russian", QLocale::Russian, QLocale::Russia, false},
    {"English", QLocale::English, QLocale::UnitedStates, false},
    {"Russian, right to left", QLocale::Russian, QLocale::Russia, true},
};

class RandomTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testHandler = qInstallMessageHandler(QuietPlatform); }
    void cleanupTestCase() { qInstallMessageHandler(testHandler); }

    // Each case sets its own locale and direction on top of these.
    void init() {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // The actions reach the controls through the windows' tables: a control that a window makes
    // outside its table would never be acted on, and fails here by name.
    void actionsReachEveryControl() {
        SharedTotalAttack sharedTotalAttack;
        MainWindow mainWindow(sharedTotalAttack);
        AttackWindow attackWindow(sharedTotalAttack);
        QStringList unreached;
        const auto check = [&unreached](QWidget* window, std::span<const Control* const> table) {
            for (QWidget* control : window->findChildren<QWidget*>()) {
                const QString name = control->objectName();
                if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
                if (std::none_of(table.begin(), table.end(), [&name](const Control* entry) {
                        return name == QLatin1String(entry->name);
                    }))
                    unreached << window->objectName() + ' ' + name;
            }
        };
        check(&mainWindow, MainWindowControls::All);
        check(&attackWindow, AttackWindowTable());
        QVERIFY2(unreached.isEmpty(), qPrintable(unreached.join(QStringLiteral(", "))));
    }

    void sequences_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("reverse");  // the application's layout right to left
        for (const Case& c : kCases) {
            QTest::newRow(c.name) << QLocale(c.language, c.territory) << c.reverse;
        }
    }
    void sequences() {
        QFETCH(QLocale, locale);
        QFETCH(bool, reverse);
        QLocale::setDefault(locale);
        if (reverse) QApplication::setLayoutDirection(Qt::RightToLeft);
        const NumberFormat format{Utf8(locale.decimalPoint())};

        const int cases = int(std::size(kCases));
        const int actions = Setting("QUILLMOR_RANDOM_ACTIONS", 10000);
        const int sequences =
            std::max(1, (actions / cases + kSequenceLength - 1) / kSequenceLength);
        const auto firstSeed = std::uint64_t(Setting("QUILLMOR_RANDOM_SEED", 1));
        for (int i = 0; i < sequences; ++i) {
            const std::uint64_t seed = firstSeed + std::uint64_t(i);
            const std::vector<Action> sequence = Generate(seed, format);
            Outcome failure = Replay(sequence, format);
            if (failure.failedAfter < 0) continue;
            const std::vector<Action> shortest = Shrink(sequence, failure, format);
            std::string report = "seed " + std::to_string(seed) +
                                 " (QUILLMOR_RANDOM_SEED=" + std::to_string(seed) +
                                 "), shortest failing sequence of " +
                                 std::to_string(shortest.size()) + " actions:\n";
            for (std::size_t n = 0; n < shortest.size(); ++n) {
                report += "  " + std::to_string(n + 1) + ". " + model::Describe(shortest[n]) + "\n";
            }
            report += "then, model against windows:\n" + failure.differences;
            QFAIL(report.c_str());
        }
    }
};

QTEST_MAIN(RandomTest)
#include "random_test.moc"
