#pragma once

// A plain statement of what the two windows show and do, over the calculations' own records,
// for comparison with the real windows after every user action. It knows no widget: it holds
// texts, captions, flags, the focus and the boxes' carets, and says what each action changes.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "core/destruction.h"
#include "core/shared_total_attack.h"
#include "core/total_attack.h"

namespace quillmor::model {

// What the user sees, one entry a property: "mainWindow.shipCountBox.text" -> "151". The real
// windows are read into the same form, so that a difference names the property.
using Snapshot = std::map<std::string, std::string>;

enum class Key { Tab, Backtab, Space, Enter, Return, Up, Down, Left, Right, Escape };

// One thing the user does in one of the two windows.
struct Action {
    enum class Kind { Type, Click, Press, CloseBox };
    Kind kind;
    std::string window;   // "mainWindow" or "attackWindow"
    std::string control;  // Type: the box; Click: the control clicked
    std::string text;     // Type: what is typed, replacing the box's text
    Key key = Key::Tab;   // Press: the key pressed on the focused control
};

std::string Describe(const Action& action);

// Where a box's text cursor stands and what is selected, which decides where a typed
// character goes.
struct Caret {
    int cursor = 0;
    int selectionStart = -1;  // -1: nothing selected
    int selectionLength = 0;
};

// The two windows and the value they share, from the program's start.
class Program {
public:
    explicit Program(NumberFormat format);

    // Whether the user can do it now: its window is on screen and its control shown. "ВЫХОД",
    // by mouse or keyboard, ends the program and is left to the tests of its end.
    bool Applies(const Action& action) const;
    void Apply(const Action& action);

    Snapshot State() const;

    bool AttackWindowShown() const { return attackWindowExists_ && attackWindow_.Visible; }

    // The window's tab stops in order, as Tab goes through them now: the option group at its
    // selected option, hidden controls left out. The page's tests take their tab order from here.
    std::vector<std::string> TabStops(const std::string& window) const;

private:
    // A window besides its calculation record: captions, hidden controls, focus, carets.
    struct Window {
        std::string name;
        std::map<std::string, std::string> captions;
        std::set<std::string> hidden;
        std::map<std::string, Caret> carets;
        std::string focus;
    };

    Window& WindowNamed(const std::string& name);
    const Window& WindowNamed(const std::string& name) const;
    std::string& BoxText(const std::string& window, const std::string& box);
    const std::string& BoxText(const std::string& window, const std::string& box) const;
    bool Selected(const std::string& window, const std::string& option) const;
    std::string Caption(const Window& window, const std::string& label) const;

    void LoadDesign(Window& window);
    void LoadAttackWindow();
    void SetText(const std::string& window, const std::string& box, std::string text);
    void MoveFocus(Window& window, const std::string& control, bool byTab);
    void Tab(Window& window, bool forward);
    void Click(Window& window, const std::string& control);
    void PressKey(Window& window, Key key);
    void TypeAtCaret(Window& window, const std::string& box, const std::string& text);
    void MoveCaret(Window& window, const std::string& box, int step);
    void Select(Window& window, const std::string& option);
    void PushButton(Window& window, const std::string& button);

    void Calculate();
    void ShowAttackWindow();
    void Plan();
    void ComputeAttack();
    void ReportError(Window& window, const RuntimeError& error);

    NumberFormat format_;
    MainWindowState mainWindow_;
    AttackWindowState attackWindow_;
    SharedTotalAttack sharedTotalAttack_;
    Window window1_;
    Window window2_;
    bool attackWindowExists_ = false;
    std::string message_;  // the box shown by the last action, "" when none
};

// "<icon> | <title> | <text>" of a message box; an information message is known by its first
// line (its full text is the main window's own test).
std::string MessageSummary(const std::string& icon, const std::string& title,
                           const std::string& text);

}  // namespace quillmor::model
