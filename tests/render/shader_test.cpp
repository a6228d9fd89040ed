// The shader loader reports missing and broken sources with its fixed texts
// and always hands back a program; the game carries on.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "render/shader.h"
#include "tests/render/gl_test_context.h"

namespace {

// The rule that closes each printed error block: "| -- ", fifty-one dashes, " -- |" and a newline.
// The tests count it to tell how many blocks were printed.
const std::string kRule = "| -- " + std::string(51, '-') + " -- |\n";

class ShaderTest : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_GL_CONTEXT(); }

    // Writes the text to run_path(name) and returns that path, so a test can hand a broken source
    // to the loader. The temporary stream flushes and closes at the end of the statement, before
    // the path is used.
    static std::string write_file(const char* name, const char* text) {
        const std::string path = run_path(name);
        std::ofstream(path) << text;
        return path;
    }

    // Overlapping hits are counted, because each search resumes one byte past the last hit; for
    // example, "aaa" holds "aa" twice.
    static int count(const std::string& text, const std::string& piece) {
        int n = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
        return n;
    }
};

// Each pair is loaded twice while stdout is captured. The test checks that good sources print
// nothing and that every load links a program of its own.
TEST_F(ShaderTest, TheGamesShadersBuildSilently) {
    const char* pairs[][2] = {
        {"shaders/font_2v2t_4c_1a_.vert", "shaders/font_2v2t_4c_1a_.frag"},
        {"shaders/grid.vert", "shaders/grid.frag"},
        {"shaders/border.vert", "shaders/border.frag"},
    };
    for (const auto& pair : pairs) {
        testing::internal::CaptureStdout();
        const shader_program first = load_shader_program(pair[0], pair[1]);
        const shader_program second = load_shader_program(pair[0], pair[1]);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << pair[0];
        GLint linked = 0;
        glGetProgramiv(first.id, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << pair[0];
        EXPECT_NE(first.id, second.id) << "each load makes its own program";
    }
}

TEST_F(ShaderTest, MissingFileIsReportedOnceThenItsStageAndTheLink) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const shader_program program = load_shader_program("shaders/no-such.vert", "shaders/grid.frag");
    const std::string errors = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    // Standard error names the file and the system's reason, once.
    EXPECT_EQ(errors.rfind("vantile: cannot read /", 0), 0u) << errors;
    EXPECT_NE(errors.find("/shaders/no-such.vert: No such file or directory\n"), std::string::npos) << errors;
    // If the first newline is also the last character, standard error received exactly one line.
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    // The read message must come first, ahead of the compile and link blocks that follow from the
    // empty vertex source.
    EXPECT_EQ(out.rfind("ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ\n", 0), 0u) << out;
    EXPECT_EQ(count(out, "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ"), 1);
    EXPECT_EQ(count(out, "| ERROR::::SHADER-COMPILATION-ERROR of type: VERTEX|\n"), 1) << out;
    EXPECT_EQ(count(out, "of type: FRAGMENT"), 0) << "the fragment file was read and compiles";
    EXPECT_EQ(count(out, "| ERROR::::PROGRAM-LINKING-ERROR of type: PROGRAM|\n"), 1) << out;
    // There are two rules: one closes the vertex compile block and one closes the link block. The
    // fragment stage prints no block.
    EXPECT_EQ(count(out, kRule), 2);
    EXPECT_NE(program.id, 0u) << "a program name is returned anyway";
}

TEST_F(ShaderTest, CompileErrorPrintsTheLogBlock) {
    const std::string broken = write_file("broken.frag",
                                          "#version 330 core\nout vec4 c;\nvoid main() { c = nonsense; }\n");
    testing::internal::CaptureStdout();
    const shader_program program = load_shader_program("shaders/grid.vert", broken.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string head = "| ERROR::::SHADER-COMPILATION-ERROR of type: FRAGMENT|\n";
    ASSERT_EQ(out.rfind(head, 0), 0u) << out;
    // Block: head, the compiler's log, a newline and the rule.
    const size_t rule = out.find("\n" + kRule);
    ASSERT_NE(rule, std::string::npos) << out;
    EXPECT_GT(rule, head.size()) << "the log is not empty";
    EXPECT_EQ(count(out, "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ"), 0);
    EXPECT_EQ(count(out, "| ERROR::::PROGRAM-LINKING-ERROR of type: PROGRAM|\n"), 1);
    EXPECT_TRUE(glIsProgram(program.id));

    // Drawing with the unusable program does nothing and does not crash.
    glUseProgram(program.id);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glUseProgram(0);
    // This drains every error flag the draw may have raised, so none reaches later GL checks.
    while (glGetError() != GL_NO_ERROR) {
    }
}

TEST_F(ShaderTest, LongLogIsCutToTheBuffer) {
    // Two hundred undeclared names: a compile log far longer than 1023 bytes.
    std::string source = "#version 330 core\nout vec4 c;\nvoid main() {\n";
    // Each undeclared name yields its own compiler message, which makes the log grow by a line per
    // name.
    for (int i = 0; i < 200; ++i) source += "  c.x += undeclared_name_" + std::to_string(i) + ";\n";
    source += "}\n";
    const std::string broken = write_file("long_log.frag", source.c_str());
    testing::internal::CaptureStdout();
    load_shader_program("shaders/grid.vert", broken.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string head = "| ERROR::::SHADER-COMPILATION-ERROR of type: FRAGMENT|\n";
    ASSERT_EQ(out.rfind(head, 0), 0u) << out;
    const size_t rule = out.find("\n" + kRule);
    ASSERT_NE(rule, std::string::npos);
    // The log is the bytes between the 55-byte head and the newline before the rule. For example,
    // a rule found at 1060 gives 1005, which lies between 900 and 1023.
    const size_t logLength = rule - head.size();
    EXPECT_LE(logLength, 1023u);
    EXPECT_GT(logLength, 900u) << "the log filled the buffer";
}

TEST_F(ShaderTest, CheckStatusIsSilentForGoodObjects) {
    const shader_program program = load_shader_program("shaders/grid.vert", "shaders/grid.frag");
    testing::internal::CaptureStdout();
    // The status check with type "PROGRAM" on a linked program must print nothing; only failures
    // produce blocks.
    check_shader_status(program.id, "PROGRAM");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
