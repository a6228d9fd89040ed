// The headless core must build without any window, GL, font or image
// library: no file of engine/ or persistence/ (the level catalogue among them)
// includes one of their headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Counts a line only when its first non-blank character is '#' and "include" follows it; any of
// the listed names anywhere after that makes it a hit. For example, "  #  include <GL/glew.h>" has
// '#' at offset 2, contains "include", and matches "GL/".
bool includesDrawingLibrary(const std::string& line) {
    // An empty or all-blank line gives npos and counts as no include.
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') return false;
    if (line.find("include", hash) == std::string::npos) return false;
    // Matching is by plain, case-sensitive substring, so each spelling to catch is listed on its
    // own.
    static const char* const kForbidden[] = {"GL/", "GLFW", "glfw", "glew", "GLES", "OpenGL",
                                             "ft2build", "freetype", "FT_FREETYPE", "SOIL"};
    for (const char* name : kForbidden)
        if (line.find(name) != std::string::npos) return true;
    return false;
}

TEST(Layering, CoreIncludesNoDrawingLibrary) {
    const fs::path root = VANTILE_SOURCE_DIR;
    std::vector<fs::path> files;
    for (const char* folder : {"engine", "persistence"}) {
        const fs::path dir = root / folder;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".c") files.push_back(entry.path());
        }
    }
    // A wrong root or an empty scan would otherwise pass with nothing checked.
    ASSERT_GT(files.size(), 5u);
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // Each line is checked with its 1-based number, so every hit is reported, not just the
            // first.
            EXPECT_FALSE(includesDrawingLibrary(line)) << file << ":" << number << ": " << line;
        }
    }
}

TEST(Layering, DetectorSeesIncludes) {
    EXPECT_TRUE(includesDrawingLibrary("#include <GLFW/glfw3.h>"));
    EXPECT_TRUE(includesDrawingLibrary("  #  include <GL/glew.h>"));
    EXPECT_TRUE(includesDrawingLibrary("#include <ft2build.h>"));
    EXPECT_TRUE(includesDrawingLibrary("#include <SOIL/SOIL.h>"));
    EXPECT_FALSE(includesDrawingLibrary("#include \"engine/rules.h\""));
    // A name in a comment is not a hit, because the line does not start with '#'.
    EXPECT_FALSE(includesDrawingLibrary("// the GLFW clock is installed by the game"));
}

}  // namespace
