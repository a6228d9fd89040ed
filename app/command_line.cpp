// Answers --help and --version without opening a window.
#include "app/command_line.h"

#include <cstring>

namespace {

// Printed whole to `out` only for -h or --help given alone; its lines already end in newlines, so
// fputs adds none.
constexpr const char kUsage[] =
    "Usage: vantile [--help | --version]\n"
    "Vantile, a number-placement puzzle on a lattice of diamonds and octagons.\n"
    "Started without arguments, it opens full-screen.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Save slots, the campaign profile and screenshots are kept in\n"
    "$XDG_DATA_HOME/vantile (by default ~/.local/share/vantile), or beside the\n"
    "program when it runs from a folder that holds its data and can be written.\n";

// True only on an exact match with either spelling, so "--helpx" or "-hv" match neither.
bool is(const char* arg, const char* shortName, const char* longName) {
    return std::strcmp(arg, shortName) == 0 || std::strcmp(arg, longName) == 0;
}

}  // namespace

int handleCommandLine(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    // No arguments: -1 tells main to go on and start the game.
    if (argc <= 1) return -1;
    const char* arg = argv[1];
    if (argc == 2 && is(arg, "-h", "--help")) {
        std::fputs(kUsage, out);
        return 0;
    }
    if (argc == 2 && is(arg, "-V", "--version")) {
        std::fprintf(out, "vantile %s\n", VANTILE_VERSION);
        return 0;
    }
    // The first argument that is not understood is named.
    if (is(arg, "-h", "--help") || is(arg, "-V", "--version")) arg = argv[2];
    // With "--help extra", arg became argv[2], so "extra" is named; %.200s caps how much of a long
    // argument is echoed.
    std::fprintf(err, "vantile: unknown argument '%.200s' (try 'vantile --help')\n", arg);
    return 2;
}
