// Linked into every test program. Before anything else of the program runs, its standard
// output is made unbuffered and a line says that it has started. The Windows build's test
// runner (tools/helpers/windows/retry-unstarted.sh) tells by that line a test process that Wine never
// started from one that started and failed; and a MinGW program buffers its output fully when
// it goes to a pipe, so that a crash would otherwise lose what the test had written.
#include <cstdio>

namespace {

// 101 is the earliest priority a program may give: before the static objects of the toolkit.
__attribute__((constructor(101))) void AnnounceStart() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::fputs("quillmor-test-started\n", stdout);
}

}  // namespace
