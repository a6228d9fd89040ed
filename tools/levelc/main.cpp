// levelc: builds a campaign level file from its text description, after the
// engine has checked that the clues have exactly one solution.
//
//   levelc build <description.txt> <level.vtcamp>
//   levelc check <description.txt>
//   levelc suggest <description.txt> [seed] [diamondWeight octagonWeight]
//
// "suggest" solves the description's clue board (values ending in '!' stay
// clues), reduces the solution to a minimal clue set and prints it with the
// answer, ready to paste into the description.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "persistence/file_io.h"
#include "tools/levelc/level_compiler.h"

namespace {

constexpr size_t kTextSize = 64 * 1024;
char descriptionText[kTextSize];
char suggestion[kTextSize];

int usage() {
    std::fprintf(stderr,
                 "usage: levelc build <description.txt> <level.vtcamp>\n"
                 "       levelc check <description.txt>\n"
                 "       levelc suggest <description.txt> [seed] [diamondWeight octagonWeight]\n");
    return 2;
}

bool load(const char* path, LevelDescription& level) {
    char error[kDescriptionErrorSize];
    if (!readTextFile(path, descriptionText, sizeof descriptionText)) {
        std::fprintf(stderr, "%s: cannot read the file\n", path);
        return false;
    }
    if (!parseLevelDescription(descriptionText, level, error)) {
        std::fprintf(stderr, "%s: %s\n", path, error);
        return false;
    }
    return true;
}

LevelDescription level;
SlotRecord record;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const char* command = argv[1];
    const char* path = argv[2];
    char error[kDescriptionErrorSize];
    if (std::strcmp(command, "build") == 0 || std::strcmp(command, "check") == 0) {
        const bool build = command[0] == 'b';
        if ((build && argc != 4) || (!build && argc != 3)) return usage();
        if (!load(path, level)) return 1;
        if (!compileLevel(level, record, error)) {
            std::fprintf(stderr, "%s: %s\n", path, error);
            return 1;
        }
        if (build) {
            uint8_t bytes[kSlotRecordSize];
            encodeSlotRecord(record, bytes);
            if (!replaceFile(argv[3], ".", bytes, sizeof bytes)) {
                std::fprintf(stderr, "%s: cannot write the level file\n", argv[3]);
                return 1;
            }
        }
        std::printf("%s: %d x %d, %d cells, unique solution\n", path, record.width, record.height, record.cellCount);
        return 0;
    }
    if (std::strcmp(command, "suggest") == 0) {
        if (argc != 3 && argc != 4 && argc != 6) return usage();
        if (!load(path, level)) return 1;
        const unsigned seed = argc >= 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1u;
        const int diamondWeight = argc == 6 ? std::atoi(argv[4]) : 1;
        const int octagonWeight = argc == 6 ? std::atoi(argv[5]) : 1;
        if (diamondWeight < 1 || diamondWeight > 9 || octagonWeight < 1 || octagonWeight > 9) return usage();
        if (!suggestLevel(level, seed, diamondWeight, octagonWeight, suggestion, sizeof suggestion, error)) {
            std::fprintf(stderr, "%s: %s\n", path, error);
            return 1;
        }
        std::fputs(suggestion, stdout);
        return 0;
    }
    return usage();
}
