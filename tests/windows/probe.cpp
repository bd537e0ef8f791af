// quillmor-probe: asks Windows (under Wine, in the program check) what the user's desktop
// shows of Quillmor.exe, for what a picture of the screen cannot tell.
//
//   quillmor-probe window TITLE    waits up to 20 s for a shown top-level window with this
//                                  exact title; prints "W H X Y": its client area's size and
//                                  the screen position of the client area's top left corner
//   quillmor-probe gone TITLE      waits up to 20 s until no such window is shown
//   quillmor-probe clipboard       prints the clipboard's text
//   quillmor-probe clear           empties the clipboard
//
// Titles may hold any letters (the arguments are read in UTF-16); printed texts are UTF-8.
// Exit status 1 when the wait runs out or there is no text, 2 on wrong usage.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Narrow(const wchar_t* text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), n, nullptr, nullptr);
    return narrow;
}

struct Search {
    const std::wstring& title;
    HWND found = nullptr;
};

// A shown top-level window with this title: the program's own hidden windows may share it.
HWND ShownWindow(const std::wstring& title) {
    Search search{title};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            wchar_t text[256];
            if (IsWindowVisible(window) && GetWindowTextW(window, text, 256) &&
                search.title == text) {
                search.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls every 50 ms for 20 s until `done` holds.
template <class Condition>
bool WaitFor(Condition done) {
    for (int i = 0; i < 400; ++i) {
        if (done()) return true;
        Sleep(50);
    }
    return done();
}

int Window(const std::wstring& title) {
    HWND window = nullptr;
    if (!WaitFor([&] { return (window = ShownWindow(title)) != nullptr; })) return 1;
    RECT client;
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("%ld %ld %ld %ld\n", client.right - client.left, client.bottom - client.top,
                origin.x, origin.y);
    return 0;
}

int Gone(const std::wstring& title) {
    return WaitFor([&] { return !ShownWindow(title); }) ? 0 : 1;
}

int Clipboard() {
    if (!OpenClipboard(nullptr)) return 1;
    int status = 1;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            std::fputs(Narrow(text).c_str(), stdout);
            GlobalUnlock(data);
            status = 0;
        }
    }
    CloseClipboard();
    return status;
}

int Clear() {
    if (!OpenClipboard(nullptr)) return 1;
    const bool emptied = EmptyClipboard();
    CloseClipboard();
    return emptied ? 0 : 1;
}

}  // namespace

// The arguments in UTF-16, as Windows holds them and compares window titles: the narrow ones
// would be in the ANSI code page.
extern "C" int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"window" && argc == 3) return Window(argv[2]);
    if (command == L"gone" && argc == 3) return Gone(argv[2]);
    if (command == L"clipboard" && argc == 2) return Clipboard();
    if (command == L"clear" && argc == 2) return Clear();
    std::fputs("usage: quillmor-probe window TITLE | gone TITLE | clipboard | clear\n", stderr);
    return 2;
}
