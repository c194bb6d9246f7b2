// tumbleroot: the desktop program. Reads the command line and hands over to Program.
#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/HeapHabits.h"
#include "app/LaunchTrace.h"
#include "app/Options.h"
#include "app/Program.h"

namespace {
// Exit status for a command line that could not be parsed; help and version exit with 0.
constexpr int kUsageError = 2;
}

int main(int argc, char** argv) {
    app::giveLargeBlocksBack();
    app::shareOneHeap();
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseOptions(args);
    switch (parsed.action) {
        case app::Action::Help: std::cout << app::helpText(); return 0;
        case app::Action::Version: std::cout << app::versionText(); return 0;
        case app::Action::Error: std::cerr << "tumbleroot: " << parsed.message << "\n"; return kUsageError;
        case app::Action::Run: break;
    }
    int status = 0;
    {
        // The inner block destroys the program before the "quit" mark below, so the mark comes
        // after the teardown. With kQuickExit set, endProcess does not return, and neither the
        // destructor nor the mark is reached.
        app::Program program(std::move(parsed.options));
        status = program.run();
        if (app::Program::kQuickExit) program.endProcess(status);
    }
    app::LaunchTrace::mark("quit");
    return status;
}
