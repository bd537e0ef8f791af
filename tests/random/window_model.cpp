/*
 * A model of the two windows that serves as the expected side of the random test. It holds each
 * window's design-time controls, captions, carets, focus and hidden controls, and applies each
 * user action the way the windows should react. Apply hands an action to MoveFocus and SetText,
 * Click, PressKey or LoadAttackWindow. Button presses run the real calculations on the same
 * records the windows use, and ReportError turns a RuntimeError into a message. Box texts live in
 * those records and are reached through member pointers, while carets, focus and captions live in
 * each Window. State flattens everything into a Snapshot keyed the same way as the test's reading
 * of the real widgets, and callers ask Applies first and skip any action it refuses.
 */
#include "window_model.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/plan.h"
#include "core/runtime_error.h"

namespace quillmor::model {
namespace {

// A control as the window is designed: kind, text at creation and place in twips.
struct Design {
    // Matched against the widget's objectName, and used as the middle part of every snapshot key
    // for this control.
    const char* name;
    const char* kind;
    // When this is nullptr the control gets no text property and no caption. An empty string still
    // records one, as it does for the picture. For boxes, BoxText supplies the text instead.
    const char* text;
    // Given in twips; Place divides each by 15 to get pixels, so 1320 becomes 88.
    int left, top, width, height;
};

// Each entry yields kind, geometry, shown and direction properties. A negative left and top, as
// the picture has, put the control partly outside the client area: -2880 twips is -192 pixels.
constexpr Design kMainWindow[] = {
    {"planButton", "QPushButton", "План атаки", 1320, 1710, 1215, 375},
    {"openAttackWindowButton", "QPushButton", "Посчитать", 1320, 2520, 1215, 375},
    {"planetOption", "QRadioButton", "Планетарное уничтожение", 4080, 1440, 255, 255},
    {"moonOption", "QRadioButton", "Лунное уничтожение", 4080, 960, 255, 255},
    {"exitButton", "QPushButton", "ВЫХОД", 4320, 4800, 1575, 495},
    {"lossChanceBox", "QLineEdit", "0", 240, 4200, 615, 375},
    {"infoButton", "QPushButton", "Инфо", 2760, 4800, 1575, 495},
    {"calculateButton", "QPushButton", "Рассчет", 1200, 4800, 1575, 495},
    {"destructionChanceBox", "QLineEdit", "0", 240, 3360, 615, 375},
    {"shipCountBox", "QLineEdit", "0", 240, 2520, 615, 375},
    {"diameterBox", "QLineEdit", "0", 240, 1680, 615, 375},
    {"creditCaption", "QLabel", "By Varnek", 6120, 4920, 1215, 735},
    {"moonCaption", "QLabel", "Лунное уничтожение", 4320, 960, 2415, 255},
    {"planetCaption", "QLabel", "Планетарное уничтожение", 4320, 1440, 2415, 255},
    {"lossChanceCaption", "QLabel", "Шанс потери ЗС(%):", 240, 3840, 2655, 495},
    {"titleCaption", "QLabel", "Brenholt Moon and Planet Quillmor", 120, 120, 7215, 1095},
    {"destructionChanceCaption", "QLabel", "Шанс уничтожения(%):", 240, 2880, 3135, 495},
    {"shipCountCaption", "QLabel", "Количество ЗС:", 240, 2160, 3735, 375},
    {"diameterCaption", "QLabel", "Диаметр Луны:", 120, 1200, 3015, 495},
    {"picture", "QLabel", "", -2880, -5280, 15360, 11520},
};

// clientFrame covers the client area; the rest lie in it, placed as in the window.
constexpr Design kAttackWindow[] = {
    {"clientFrame", "QFrame", nullptr, 0, 0, 3135, 2175},
    {"experienceBox", "QLineEdit", "1", 1560, 360, 495, 285},
    {"tosOption", "QRadioButton", "Рассчет тосов", 1560, 1200, 255, 255},
    {"snzOption", "QRadioButton", "Рассчет СНЗ", 1560, 960, 255, 255},
    {"admiralLevelBox", "QLineEdit", "1", 120, 360, 495, 285},
    {"weaponsTechBox", "QLineEdit", "1", 120, 960, 495, 285},
    {"shipCountBox", "QLineEdit", "1", 120, 1440, 495, 285},
    {"totalAttackBox", "QLineEdit", "800000", 1560, 1800, 1455, 285},
    {"computeButton", "QPushButton", "Посчитать", 120, 1800, 1095, 255},
    {"experienceCaption", "QLabel", "Боевой опыт:", 1560, 120, 1215, 255},
    {"snzCaption", "QLabel", "Рассчет СНЗ", 1800, 960, 1095, 255},
    {"tosCaption", "QLabel", "Рассчет тосов", 1800, 1200, 1215, 255},
    {"admiralLevelCaption", "QLabel", "Ур. Адмирала:", 120, 120, 1215, 255},
    {"weaponsTechCaption", "QLabel", "Оружейная техн.:", 120, 720, 1455, 255},
    {"shipCountCaption", "QLabel", "Кол-во СНЗ:", 120, 1200, 1575, 255},
    {"totalAttackCaption", "QLabel", "Суммарная атака:", 1560, 1560, 1575, 255},
};

// Holds everything about one window that stays fixed while it runs; DesignOf returns one per
// window name.
struct WindowDesign {
    const char* title;
    // 7290 by 5415 twips become a size of 486x361 in the snapshot.
    int width, height;  // client area, twips
    // Points into kMainWindow or kAttackWindow, and count is that array's std::size.
    const Design* controls;
    std::size_t count;
    // The focus order; "Option" stands for the option group, entered at its selected option.
    std::vector<std::string> tabOrder;
    // The option group's two options, top to bottom; the upper one is selected at start.
    std::string upperOption, lowerOption;
    // The label that names each box, by which an error message names it.
    std::map<std::string, std::string> boxCaptions;
};

// Any name other than mainWindow gets the attack window's design. Both designs are function
// statics, built on the first call.
const WindowDesign& DesignOf(const std::string& window) {
    // exitButton is a tab stop here. Applies never lets it be clicked, nor pressed with Space,
    // Enter or Return while it has the focus.
    static const WindowDesign mainWindow{
        "Brenholt Quillmor by Varnek",
        7290,
        5415,
        kMainWindow,
        std::size(kMainWindow),
        {"diameterBox", "shipCountBox", "destructionChanceBox", "calculateButton", "infoButton",
         "lossChanceBox", "exitButton", "Option", "openAttackWindowButton", "planButton"},
        "moonOption",
        "planetOption",
        {{"diameterBox", "diameterCaption"},
         {"shipCountBox", "shipCountCaption"},
         {"destructionChanceBox", "destructionChanceCaption"},
         {"lossChanceBox", "lossChanceCaption"}}};
    // computeButton heads the order, so LoadDesign, which takes tabOrder.front(), gives a freshly
    // loaded attack window its focus there.
    static const WindowDesign attackWindow{
        "Атака СНЗ",
        3120,
        2160,
        kAttackWindow,
        std::size(kAttackWindow),
        {"computeButton", "totalAttackBox", "shipCountBox", "weaponsTechBox", "admiralLevelBox",
         "Option", "experienceBox"},
        "snzOption",
        "tosOption",
        {{"admiralLevelBox", "admiralLevelCaption"},
         {"weaponsTechBox", "weaponsTechCaption"},
         {"shipCountBox", "shipCountCaption"},
         {"experienceBox", "experienceCaption"},
         {"totalAttackBox", "totalAttackCaption"}}};
    return window == "mainWindow" ? mainWindow : attackWindow;
}

// A linear search by name. It returns nullptr for a name the design lacks, which KindOf then turns
// into an empty kind, so Click on such a name does nothing.
const Design* Find(const std::string& window, const std::string& control) {
    const WindowDesign& design = DesignOf(window);
    for (std::size_t i = 0; i < design.count; ++i) {
        if (control == design.controls[i].name) return &design.controls[i];
    }
    return nullptr;
}

std::string KindOf(const std::string& window, const std::string& control) {
    const Design* design = Find(window, control);
    return design ? design->kind : "";
}

// Boxes are told apart by the Qt class name, the same string the snapshot records as the control's
// kind.
bool IsBox(const std::string& window, const std::string& control) {
    return KindOf(window, control) == "QLineEdit";
}

// Pixels of 15 twips.
std::string Place(int left, int top, int width, int height) {
    // Integer division truncates toward zero: 375 gives 25, 255 gives 17, and -5280 gives -352.
    return std::to_string(left / 15) + "," + std::to_string(top / 15) + " " +
           std::to_string(width / 15) + "x" + std::to_string(height / 15);
}

// One fixed text per ErrorKind; the final return covers any value outside the listed cases.
std::string ErrorText(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::TypeMismatch:
            return "Несоответствие типа";
        case ErrorKind::Overflow:
            return "Переполнение";
        case ErrorKind::DivisionByZero:
            return "Деление на ноль";
        case ErrorKind::InvalidArgument:
            return "Недопустимый аргумент";
    }
    return "Ошибка";
}

// State writes this for every window and control, so the model expects left to right in every
// case.
constexpr char kLeftToRight[] = "LeftToRight";

// Runs a calculation; the error that stopped it, if one did.
template <class Calculation>
std::optional<RuntimeError> Failure(Calculation&& calculation) {
    try {
        calculation();
    } catch (const RuntimeError& error) {
        return error;
    }
    return std::nullopt;
}

// The record's member that holds each box's text.
std::string MainWindowState::*MainWindowBox(const std::string& box) {
    // Maps a box name to the MainWindowState member that holds its text. at throws
    // std::out_of_range for any other name, so only main-window box names may reach it.
    static const std::map<std::string, std::string MainWindowState::*> boxes{
        {"diameterBox", &MainWindowState::DiameterText},
        {"shipCountBox", &MainWindowState::ShipCountText},
        {"destructionChanceBox", &MainWindowState::DestructionChanceText},
        {"lossChanceBox", &MainWindowState::LossChanceText}};
    return boxes.at(box);
}
// Works the same way for the attack window's five boxes.
std::string AttackWindowState::*AttackWindowBox(const std::string& box) {
    static const std::map<std::string, std::string AttackWindowState::*> boxes{
        {"admiralLevelBox", &AttackWindowState::AdmiralLevelText},
        {"weaponsTechBox", &AttackWindowState::WeaponsTechText},
        {"shipCountBox", &AttackWindowState::ShipCountText},
        {"experienceBox", &AttackWindowState::ExperienceText},
        {"totalAttackBox", &AttackWindowState::TotalAttackText}};
    return boxes.at(box);
}

}  // namespace

// The keys array is indexed by the Key's value, in the same order as the Qt key table in the
// test's PressKey, so Backtab is written as Shift+Tab.
std::string Describe(const Action& action) {
    static const char* const keys[] = {"Tab", "Shift+Tab", "Space", "Enter", "Return",
                                       "Up",  "Down",      "Left",  "Right", "Escape"};
    const std::string where = action.window + ": ";
    switch (action.kind) {
        case Action::Kind::Type:
            return where + "type \"" + action.text + "\" into " + action.control;
        case Action::Kind::Click:
            return where + "click " + action.control;
        case Action::Kind::Press:
            return where + "key " + keys[static_cast<int>(action.key)];
        case Action::Kind::CloseBox:
            return where + "close box";
    }
    return where;
}

// For an Information box only the first line counts: with no newline, find returns npos and substr
// keeps the whole text. Warnings keep every line, so a box's name and failed text are compared
// too.
std::string MessageSummary(const std::string& icon, const std::string& title,
                           const std::string& text) {
    const std::string shown = icon == "Information" ? text.substr(0, text.find('\n')) : text;
    return icon + " | " + title + " | " + shown;
}

// Only the main window is loaded at the start; the attack window's design is loaded when it is
// first shown. openAttackWindowButton starts hidden because the upper option, moonOption, starts
// selected, and Select hides it in that mode.
Program::Program(NumberFormat format) : format_(std::move(format)) {
    window1_.name = "mainWindow";
    window2_.name = "attackWindow";
    LoadDesign(window1_);
    window1_.hidden.insert("openAttackWindowButton");
}

// The captions and the boxes' carets as the window is created; the texts are the record's.
void Program::LoadDesign(Window& window) {
    const WindowDesign& design = DesignOf(window.name);
    window.captions.clear();
    for (std::size_t i = 0; i < design.count; ++i) {
        const Design& control = design.controls[i];
        if (control.text) window.captions[control.name] = control.text;
        if (IsBox(window.name, control.name)) {
            // The cursor goes to the end of the record's text as Caret{length}, so a box holding
            // 800000 gets cursor 6.
            window.carets[control.name] = Caret{int(BoxText(window.name, control.name).size())};
        }
    }
    // Focus returns to the first tab stop on every load, so closing the attack window also puts
    // its focus back on computeButton.
    window.focus = design.tabOrder.front();
}

void Program::LoadAttackWindow() {
    // The record is reset before LoadDesign runs because the carets are measured from the record's
    // texts; in the other order they would fit the old texts.
    attackWindow_ = AttackWindowState{};
    LoadDesign(window2_);
    attackWindowExists_ = true;
}

// Any name other than mainWindow selects the attack window.
Program::Window& Program::WindowNamed(const std::string& name) {
    return name == "mainWindow" ? window1_ : window2_;
}
const Program::Window& Program::WindowNamed(const std::string& name) const {
    return name == "mainWindow" ? window1_ : window2_;
}

// Returns a reference into the record, so SetText and TypeAtCaret change the very text the
// calculations later read.
std::string& Program::BoxText(const std::string& window, const std::string& box) {
    return window == "mainWindow" ? mainWindow_.*MainWindowBox(box)
                                  : attackWindow_.*AttackWindowBox(box);
}
const std::string& Program::BoxText(const std::string& window, const std::string& box) const {
    return window == "mainWindow" ? mainWindow_.*MainWindowBox(box)
                                  : attackWindow_.*AttackWindowBox(box);
}

// The main window's ShipCountCaption is the calculation's record's; the other captions are the
// window's.
std::string Program::Caption(const Window& window, const std::string& label) const {
    if (window.name == "mainWindow" && label == "shipCountCaption")
        return mainWindow_.ShipCountCaption;
    // at throws for a label with no design text. State calls this only for controls whose text is
    // non-null.
    return window.captions.at(label);
}

// The option name only decides upper or lower: any name other than upperOption reads the lower
// option's flag.
bool Program::Selected(const std::string& window, const std::string& option) const {
    const bool first = option == DesignOf(window).upperOption;
    if (window == "mainWindow") return first ? mainWindow_.MoonMode : mainWindow_.PlanetMode;
    return first ? attackWindow_.SnzMode : attackWindow_.TosMode;
}

// Refuses anything in the attack window while AttackWindowShown is false, a click on exitButton or
// on a hidden control, activating a focused exitButton by key, and the main window's close box.
bool Program::Applies(const Action& action) const {
    if (action.window == "attackWindow" && !AttackWindowShown()) return false;
    const Window& window = WindowNamed(action.window);
    switch (action.kind) {
        case Action::Kind::Click:
            return action.control != "exitButton" && !window.hidden.count(action.control);
        case Action::Kind::Press:
            return !(window.focus == "exitButton" &&
                     (action.key == Key::Space || action.key == Key::Enter ||
                      action.key == Key::Return));
        case Action::Kind::Type:
            return true;
        case Action::Kind::CloseBox:
            // Only the attack window's close box is modelled.
            return action.window == "attackWindow";
    }
    return false;
}

void Program::Apply(const Action& action) {
    // The message is only the one raised by this action. The test's MessageCatcher likewise
    // reports only boxes shown since its last read.
    message_.clear();
    Window& window = WindowNamed(action.window);
    switch (action.kind) {
        case Action::Kind::Type:
            // A click in the box, select all, then the new text.
            MoveFocus(window, action.control, false);
            // SetText puts the caret at the end with no selection, just as typing over a fully
            // selected box leaves it. An empty text gives cursor 0.
            SetText(window.name, action.control, action.text);
            break;
        case Action::Kind::Click:
            Click(window, action.control);
            break;
        case Action::Kind::Press:
            PressKey(window, action.key);
            break;
        case Action::Kind::CloseBox:
            // The window is unloaded: the next showing presents the design-time texts.
            LoadAttackWindow();
            // LoadAttackWindow leaves attackWindowExists_ true, so the closed window stays in the
            // snapshot: hidden, with its design texts.
            attackWindow_.Visible = false;
            break;
    }
}

void Program::SetText(const std::string& window, const std::string& box, std::string text) {
    // The caret is set first because text is moved into the record on the next line, and its size
    // must be read before that.
    WindowNamed(window).carets[box] = Caret{int(text.size())};
    BoxText(window, box) = std::move(text);
}

// A box that loses the focus loses its selection; one reached by Tab has its text selected.
void Program::MoveFocus(Window& window, const std::string& control, bool byTab) {
    // Only a box that actually loses the focus drops its selection; focusing the same box again
    // keeps it.
    if (window.focus != control && IsBox(window.name, window.focus)) {
        Caret& old = window.carets[window.focus];
        old.selectionStart = -1;
        old.selectionLength = 0;
    }
    window.focus = control;
    // A box reached by Tab keeps any selection it has; otherwise all its text is selected, so "0"
    // gets Caret{1, 0, 1}. An empty box gets selectionStart -1. A click (byTab false) leaves the
    // caret unchanged.
    if (byTab && IsBox(window.name, control)) {
        Caret& caret = window.carets[control];
        if (caret.selectionStart < 0) {
            const int length = int(BoxText(window.name, control).size());
            caret = Caret{length, length > 0 ? 0 : -1, length};
        }
    }
}

// The option group counts as one stop, at whichever option is selected, and hidden controls are
// skipped. In moon mode the main window therefore has nine stops, without openAttackWindowButton.
std::vector<std::string> Program::TabStops(const std::string& name) const {
    const Window& window = WindowNamed(name);
    const WindowDesign& design = DesignOf(name);
    std::vector<std::string> stops;
    for (const std::string& stop : design.tabOrder) {
        if (stop == "Option") {
            stops.push_back(Selected(name, design.upperOption) ? design.upperOption
                                                               : design.lowerOption);
        } else if (!window.hidden.count(stop)) {
            stops.push_back(stop);
        }
    }
    return stops;
}

void Program::Tab(Window& window, bool forward) {
    const std::vector<std::string> stops = TabStops(window.name);
    const auto at = std::find(stops.begin(), stops.end(), window.focus);
    // A focus that is not among the stops counts as index 0, so Tab from it moves to the second
    // stop.
    const std::size_t index = at == stops.end() ? 0 : std::size_t(at - stops.begin());
    // Wraps in both directions: going back from index 0 of 9 stops gives (0 + 9 - 1) % 9 = 8, the
    // last stop.
    const std::size_t next =
        forward ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size();
    MoveFocus(window, stops[next], true);
}

void Program::Click(Window& window, const std::string& control) {
    const std::string kind = KindOf(window.name, control);
    if (kind == "QPushButton") {
        // Focus moves before the handler runs, so that an error report can then move it on to the
        // failing box.
        MoveFocus(window, control, false);
        PushButton(window, control);
    } else if (kind == "QRadioButton") {
        MoveFocus(window, control, false);
        Select(window, control);
    }
    // Labels, the picture and the frame take no focus and run nothing.
}

void Program::PressKey(Window& window, Key key) {
    const std::string kind = KindOf(window.name, window.focus);
    // Copied because a handler's ReportError or Tab may change window.focus while this key is
    // being handled.
    const std::string focus = window.focus;
    switch (key) {
        case Key::Tab:
        case Key::Backtab:
            Tab(window, key == Key::Tab);
            break;
        case Key::Space:
            if (kind == "QPushButton") PushButton(window, focus);
            if (kind == "QRadioButton") Select(window, focus);
            // A space in a box replaces the selection, or goes in at the cursor when nothing is
            // selected.
            if (kind == "QLineEdit") TypeAtCaret(window, focus, " ");
            break;
        case Key::Enter:
        case Key::Return:
            // No button is a default button: only a focused push button is pressed.
            if (kind == "QPushButton") PushButton(window, focus);
            break;
        case Key::Escape:
            // Escape does nothing in either window.
            break;
        case Key::Up:
        case Key::Down:
        case Key::Left:
        case Key::Right: {
            const bool back = key == Key::Up || key == Key::Left;
            if (kind == "QRadioButton") {
                // Within the group, the option above or below is selected.
                const bool vertical = key == Key::Up || key == Key::Down;
                const WindowDesign& design = DesignOf(window.name);
                const bool upper = focus == design.upperOption;
                const std::string other = upper ? design.lowerOption : design.upperOption;
                // Only Up from the lower option or Down from the upper one moves. Left and Right,
                // or a move past either end of the group, change nothing.
                if (vertical && upper != back) {
                    MoveFocus(window, other, true);
                    Select(window, other);
                }
            } else if (kind == "QPushButton") {
                // On a push button the arrows step through the tab stops: Up and Left go back,
                // Down and Right go forward.
                Tab(window, !back);
            } else if (kind == "QLineEdit" && (key == Key::Left || key == Key::Right)) {
                MoveCaret(window, focus, back ? -1 : 1);
            }
            break;
        }
    }
}

void Program::TypeAtCaret(Window& window, const std::string& box, const std::string& text) {
    Caret& caret = window.carets[box];
    std::string& current = BoxText(window.name, box);
    // Any selection is removed first and the cursor put at its start. With "123" fully selected,
    // Space leaves " " with the cursor at 1.
    if (caret.selectionStart >= 0) {
        current.erase(std::size_t(caret.selectionStart), std::size_t(caret.selectionLength));
        caret.cursor = caret.selectionStart;
    }
    current.insert(std::size_t(caret.cursor), text);
    caret = Caret{caret.cursor + int(text.size())};
}

void Program::MoveCaret(Window& window, const std::string& box, int step) {
    // The cursor moves from where it stands, and the selection goes.
    const int length = int(BoxText(window.name, box).size());
    // Clamped to 0..length, so Left at cursor 0 stays at 0 and Right at the end stays at the end.
    window.carets[box] = Caret{std::clamp(window.carets[box].cursor + step, 0, length)};
}

// An option's handler runs when it becomes selected, not when it already was.
void Program::Select(Window& window, const std::string& option) {
    // Selecting the option that is already selected changes nothing, so the boxes keep their
    // texts.
    if (Selected(window.name, option)) return;
    const bool first = option == DesignOf(window.name).upperOption;
    if (window.name == "mainWindow") {
        mainWindow_.MoonMode = first;
        mainWindow_.PlanetMode = !first;
        if (first) {
            // Moon mode hides the button that opens the attack window; planet mode shows it again.
            window.hidden.insert("openAttackWindowButton");
            window.captions["diameterCaption"] = "Диаметр Луны:";
            mainWindow_.ShipCountCaption = "Количество ЗС:";
            window.captions["lossChanceCaption"] = "Шанс гибели ЗС:";
        } else {
            // Planet mode zeroes the record's ShipCount. The ship-count box text is not changed
            // here.
            mainWindow_.ShipCount = 0;
            window.hidden.erase("openAttackWindowButton");
            window.captions["diameterCaption"] = "Диаметр Планеты:";
            mainWindow_.ShipCountCaption = "Суммарная атака СНЗ:";
            window.captions["lossChanceCaption"] = "Шанс гибели СНЗ:";
        }
        return;
    }
    attackWindow_.SnzMode = first;
    attackWindow_.TosMode = !first;
    window.captions["shipCountCaption"] = first ? "Кол-во СНЗ:" : "кол-во мамок:";
    // Each change of the attack window's mode overwrites these two boxes and puts their carets at
    // the end.
    SetText("attackWindow", "admiralLevelBox", "0");
    SetText("attackWindow", "weaponsTechBox", first ? "0" : "6");
}

// Any button in the attack window computes the total attack, and computeButton is its only push
// button. Main-window buttons not listed here do nothing.
void Program::PushButton(Window& window, const std::string& button) {
    if (window.name == "attackWindow") {
        ComputeAttack();
    } else if (button == "calculateButton") {
        Calculate();
    } else if (button == "infoButton") {
        message_ = MessageSummary("Information", "Quillmor",
                                  "Данный симулятор рассчитывает шанс уничтожения планеты или "
                                  "луны, а также сколько надо ЗС для уничтожения луны.");
    } else if (button == "openAttackWindowButton") {
        ShowAttackWindow();
    } else if (button == "planButton") {
        Plan();
    }
}

// The plan window is not part of the model, nor is a refusal, which it shows; a text that the
// plan cannot read gets the error box of the window that holds it.
void Program::Plan() {
    // PlanError is swallowed inside the lambda, so only a RuntimeError reaches Failure.
    const std::optional<RuntimeError> failure = Failure([this] {
        try {
            if (mainWindow_.PlanetMode) {
                // Before its first use the attack window's boxes hold their start texts, which
                // the record starts with.
                PlanPlanet(mainWindow_.DiameterText, &attackWindow_, format_);
            } else {
                PlanMoon(mainWindow_.DiameterText, format_);
            }
        } catch (const PlanError&) {
        }
    });
    if (!failure) return;
    // An error with no field, or on diameterBox, is reported in the main window. Any other field
    // belongs to the attack window, which is shown first (and loaded if it never was) so that its
    // box can take the focus.
    if (failure->field().empty() || failure->field() == "diameterBox") {
        ReportError(window1_, *failure);
    } else {
        ShowAttackWindow();
        ReportError(window2_, *failure);
    }
}

void Program::Calculate() {
    const std::optional<RuntimeError> failure =
        Failure([this] { CalculateDestruction(mainWindow_, sharedTotalAttack_, format_); });
    // The window shows what the calculation wrote, up to a failure.
    for (const char* box : {"shipCountBox", "destructionChanceBox", "lossChanceBox"})
        SetText("mainWindow", box, BoxText("mainWindow", box));
    // Reported after the carets are reset, so that the failing box's full selection is what
    // remains.
    if (failure) ReportError(window1_, *failure);
}

// An attack window that exists but was closed keeps the state it was reset to; only the first
// showing loads it.
void Program::ShowAttackWindow() {
    if (!attackWindowExists_) LoadAttackWindow();
    attackWindow_.Visible = true;
}

void Program::ComputeAttack() {
    const std::optional<RuntimeError> failure =
        Failure([this] { ComputeTotalAttack(attackWindow_, sharedTotalAttack_, format_); });
    // totalAttackBox's caret goes to the end of whatever was written, even when the computation
    // failed.
    SetText("attackWindow", "totalAttackBox", attackWindow_.TotalAttackText);
    if (failure) ReportError(window2_, *failure);
}

// The message names the error and, for a text that failed to convert, the box by its caption
// and the text; the box then has the focus with its text selected.
void Program::ReportError(Window& window, const RuntimeError& error) {
    std::string text = ErrorText(error.kind()) + ".";
    const auto caption = DesignOf(window.name).boxCaptions.find(error.field());
    if (caption != DesignOf(window.name).boxCaptions.end()) {
        // The main window's ship-count caption is read from the record, since Select changes it
        // there.
        std::string name = caption->second == "shipCountCaption" && window.name == "mainWindow"
                               ? mainWindow_.ShipCountCaption
                               : window.captions[caption->second];
        // A trailing colon is dropped, so "Диаметр Луны:" is named "Диаметр Луны".
        if (!name.empty() && name.back() == ':') name.pop_back();
        // A missing failed text and an empty one both give the "пусто." form.
        const std::string failed = error.failedText().value_or("");
        text += "\nПоле «" + name + "»: " + (failed.empty() ? "пусто." : "«" + failed + "».");
    }
    message_ = MessageSummary("Warning", "Quillmor", text);
    // Only a field with a caption takes the focus, with its whole text selected, so a box holding
    // "12x" gets Caret{3, 0, 3}. An error with no field leaves the focus where the click put it.
    if (caption != DesignOf(window.name).boxCaptions.end()) {
        MoveFocus(window, error.field(), false);
        const int length = int(BoxText(window.name, error.field()).size());
        window.carets[error.field()] = Caret{length, length > 0 ? 0 : -1, length};
    }
}

Snapshot Program::State() const {
    Snapshot state;
    state["message"] = message_;
    state["attackWindow.exists"] = attackWindowExists_ ? "yes" : "no";
    for (const Window* window : {&window1_, &window2_}) {
        const std::string& name = window->name;
        // An attack window never shown has no properties at all, matching the test, which finds no
        // such top-level widget.
        if (name == "attackWindow" && !attackWindowExists_) continue;
        const WindowDesign& design = DesignOf(name);
        const std::string prefix = name + ".";
        state[prefix + "title"] = design.title;
        state[prefix + "size"] = Place(0, 0, design.width, design.height);
        // The main window always reads as visible; the attack window follows its record's Visible
        // flag.
        state[prefix + "visible"] = name == "mainWindow" || attackWindow_.Visible ? "yes" : "no";
        state[prefix + "direction"] = kLeftToRight;
        state[prefix + "focus"] = window->focus;
        for (std::size_t i = 0; i < design.count; ++i) {
            const Design& control = design.controls[i];
            const std::string at = prefix + control.name + ".";
            state[at + "kind"] = control.kind;
            state[at + "geometry"] =
                Place(control.left, control.top, control.width, control.height);
            // Only names in hidden read as not shown. Every control in the design is recorded,
            // labels and the frame included.
            state[at + "shown"] = window->hidden.count(control.name) ? "no" : "yes";
            state[at + "direction"] = kLeftToRight;
            // Boxes report their text and caret. Other controls report text only when the design
            // gives one, so the frame has none and the picture has an empty one.
            if (IsBox(name, control.name)) {
                state[at + "text"] = BoxText(name, control.name);
                const Caret& caret = window->carets.at(control.name);
                state[at + "caret"] = std::to_string(caret.cursor) + " selected " +
                                      std::to_string(caret.selectionStart) + "+" +
                                      std::to_string(caret.selectionLength);
            } else if (control.text) {
                state[at + "text"] = Caption(*window, control.name);
            }
            // checked is recorded only for options, just as the test reads it only from a
            // QRadioButton.
            if (std::string(control.kind) == "QRadioButton") {
                state[at + "checked"] = Selected(name, control.name) ? "yes" : "no";
            }
        }
    }
    return state;
}

}  // namespace quillmor::model
