/*
 * Runs the built analyse_pair tool through the shell and checks its five output lines and its exit
 * status. run_tool starts the process and collects its output; the other helpers split that output
 * and count its characters.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    std::string out;
    int status;
};

// Arguments and output are UTF-8 (u8 literals: the other literals are compiled to CP437).
std::string utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

// The arguments enter the shell command as they are, so a word with a blank needs its own quotes,
// as in 'zu Hause'. status is what pclose returns, not a plain exit code, so the tests compare it
// only with 0.
ToolRun run_tool(std::u8string_view args) {
    const std::string command = std::string(TM_BIN_DIR) + "/analyse_pair " + utf8(args) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{"", -1};
    if (pipe == nullptr) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.out += buffer;
    run.status = pclose(pipe);
    return run;
}

// Text without a closing newline is dropped, so five lines means five finished ones.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        out.push_back(text.substr(from, nl - from));
    return out;
}

// Skips bytes that continue a character, so "ä" with its two bytes counts once. Byte lengths could
// differ between aligned texts where an umlaut meets a plain letter.
std::size_t utf8_chars(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

TEST(AnalysePair, PrintsTheFiveLines) {
    EXPECT_EQ(run_tool(u8"Bäcker Becker").out, utf8(u8"E=bäcker\nF=becker\ngaps=1,1\nq=1/6\ntavo=81x1 8x1\n"));
    EXPECT_EQ(run_tool(u8"Boot Bot").out, "E=boot\nF=bo#t\ngaps=2,1\nq=1/4\ntavo=41x1 4x1 196x1\n");
    EXPECT_EQ(run_tool(u8"Tag xyz").out, "E=tag\nF=xyz\ngaps=0,1000\nq=none\ntavo=191x1 19x1\n");
    EXPECT_EQ(run_tool(u8"Haus Haus").out, "E=haus\nF=haus\ngaps=\nq=0/4\ntavo=\n");
    EXPECT_EQ(run_tool(u8"'zu Hause' zuhause").out,
              "E=zu hause\nF=zu#hause\ngaps=2,1\nq=1/8\ntavo=1x1 182x1 18x1\n");
}

TEST(AnalysePair, TakesWordsOfUpToTwentySevenLetters) {
    const ToolRun run = run_tool(u8"Überflußgrößenänderungsfähi Oberflussgrössenaenderungs");
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].substr(0, 2), "E=");
    EXPECT_EQ(out[1].substr(0, 2), "F=");
    EXPECT_EQ(utf8_chars(out[0]), utf8_chars(out[1]));
    EXPECT_EQ(out[2].substr(0, 5), "gaps=");
    EXPECT_EQ(out[3].substr(0, 2), "q=");
    EXPECT_EQ(out[4].substr(0, 5), "tavo=");

    EXPECT_NE(run_tool(u8"Überflußgrößenänderungsfähig Haus").status, 0);  // 28 letters
    EXPECT_NE(run_tool(u8"Haus H4us").status, 0);
    EXPECT_NE(run_tool(u8"Haus").status, 0);
}

}  // namespace
