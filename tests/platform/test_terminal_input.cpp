#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal_input.h"

namespace {

// The events as "word/shift" for keys and "down L 16,8" / "up R ..." for the mouse.
std::string describe(const pc::InputEvent& e) {
    char text[32];
    if (e.kind == pc::InputEvent::key)
        std::snprintf(text, sizeof text, "%04X/%02X", e.word, e.shift);
    else
        std::snprintf(text, sizeof text, "%s %c %d,%d", e.kind == pc::InputEvent::mouse_down ? "down" : "up",
                      e.button == 0 ? 'L' : 'R', e.x, e.y);
    return text;
}

std::string drain(pc::TerminalDecoder& decoder) {
    std::string out;
    pc::InputEvent event;
    while (decoder.next(event)) out += (out.empty() ? "" : " ") + describe(event);
    return out;
}

std::string decode(const std::string& bytes) {
    pc::TerminalDecoder decoder;
    decoder.feed(bytes);
    return drain(decoder);
}

struct Case {
    const char* bytes;  // as the terminal sends them (UTF-8)
    const char* expected;
};

// Byte strings are written with \x escapes: the source charset would turn umlauts into CP437.
TEST(TerminalDecoder, XtermSequencesGiveBiosKeyWords) {
    const Case cases[] = {
        {"\r", "1C0D/00"},            {"\t", "0F09/00"},           {"\x7f", "0E08/00"},
        {"\x08", "0E08/00"},          {"\n", "1C0A/04"},           {" ", "3920/00"},
        {"\x1b[Z", "0F00/02"},        {"\x1bOM", "E00D/00"},
        // cursor keys: grey block, with the modifier parameter
        {"\x1b[A", "48E0/00"},        {"\x1bOB", "50E0/00"},       {"\x1b[1;2D", "4BE0/02"},
        {"\x1b[1;5D", "73E0/04"},     {"\x1b[1;5C", "74E0/04"},    {"\x1b[1;3A", "9800/08"},
        {"\x1b[1;6A", "8DE0/06"},     {"\x1b[H", "47E0/00"},       {"\x1b[1;5H", "77E0/04"},
        {"\x1b[F", "4FE0/00"},        {"\x1b[1;5F", "75E0/04"},    {"\x1b[5;5~", "84E0/04"},
        {"\x1b[6;5~", "76E0/04"},     {"\x1b[2~", "52E0/00"},      {"\x1b[3~", "53E0/00"},
        {"\x1b[1~", "47E0/00"},       {"\x1b[4~", "4FE0/00"},      {"\x1b[E", "4C00/00"},
        // function keys: SS3 and CSI forms, Linux console, modifiers
        {"\x1bOP", "3B00/00"},        {"\x1bOS", "3E00/00"},       {"\x1b[1;2Q", "5500/02"},
        {"\x1bO2Q", "5500/02"},       {"\x1b[15~", "3F00/00"},     {"\x1b[21~", "4400/00"},
        {"\x1b[24;5~", "8A00/04"},    {"\x1b[[A", "3B00/00"},      {"\x1b[11~", "3B00/00"},
        {"\x1b[1;3P", "6800/08"},
        // application keypad
        {"\x1bOp", "5230/00"},        {"\x1bOn", "532C/00"},       {"\x1bOx", "4838/00"},
        {"\x1bOk", "4E2B/00"},        {"\x1bOo", "E02F/00"},       {"\x1bOj", "372A/00"},
        // characters, Ctrl and Alt
        {"a", "1E61/00"},             {"Y", "2C59/02"},            {"\x19", "2C19/04"},
        {"\x03", "2E03/04"},          {"\x1a", "151A/04"},         {"\x1bo", "1800/08"},
        {"\x1bO", ""},                {"\x1b" "1", "7800/08"},     {"\x1b\r", "1C00/08"},
        {"\x1b\x7f", "0E00/08"},      {"\x1b\x19", "2C00/0C"},     {"\x1b\x1b[A", "9800/08"},
        {"\x1d", "1B1D/04"},          {"\x00", "3920/04"},
        // UTF-8 into CP437 with the German keys; unknown characters are dropped
        {"\xc3\xa4", "2884/00"},      {"\xc3\x96", "2799/02"},     {"\xc3\x9f", "0CE1/00"},
        {"\xc3\xa9", "0082/00"},      {"\xe2\x82\xac", ""},        {"\x1b\xc3\xb6", "2700/08"},
        // the note editor's keys: Shift-Ins and Shift-Del, and the modified keys of xterm's
        // modifyOtherKeys and of the CSI u form (Ctrl-Enter, Ctrl-a, Shift-a, Alt-ä)
        {"\x1b[2;2~", "52E0/02"},    {"\x1b[3;2~", "53E0/02"},    {"\x1b[27;5;13~", "1C0A/04"},
        {"\x1b[13;5u", "1C0A/04"},   {"\x1b[27;5;97~", "1E01/04"}, {"\x1b[97;2u", "1E41/02"},
        {"\x1b[27;3;228~", "2800/08"}, {"\x1b[27;5;8364~", ""},
        // noise is dropped without eating what follows
        {"\x1b[99~x", "2D78/00"},     {"\x1b[1;5Xq", "1071/00"},  {"\x80q", "1071/00"},
        {"\x1b[>1;2cq", "1071/00"},
    };
    for (const Case& c : cases) {
        // "\x00" needs its length: every other case is a C string.
        const std::string bytes = c.bytes[0] == '\0' ? std::string(1, '\0') : std::string(c.bytes);
        EXPECT_EQ(decode(bytes), c.expected) << "bytes " << testing::PrintToString(bytes);
    }
}

TEST(TerminalDecoder, SgrMouseReportsGiveDriverPixels) {
    const Case cases[] = {
        {"\x1b[<0;41;13M", "down L 320,96"},
        {"\x1b[<0;1;1m", "up L 0,0"},
        {"\x1b[<2;80;25M\x1b[<2;80;25m", "down R 632,192 up R 632,192"},
        {"\x1b[<0;120;40M", "down L 632,192"},  // beyond the page: at its edge
        {"\x1b[<4;3;3M", "down L 16,16"},       // with Shift held
        {"\x1b[<1;3;3M", ""},                   // middle button
        {"\x1b[<64;3;3M", ""},                  // wheel
        {"\x1b[<32;3;3M", ""},                  // motion
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.expected) << c.bytes + 1;
}

TEST(TerminalDecoder, SequencesSplitAcrossReadsWaitForTheirRest) {
    struct Part {
        const char* bytes;
        bool unfinished;
    };
    const Part parts[] = {{"\x1b", true}, {"[1;", true}, {"5", true}, {"A", false}, {"\xc3", true},
                          {"\xbc", false}, {"\x1b[<0;2", true}, {";3M", false}};
    pc::TerminalDecoder decoder;
    std::string out;
    for (const Part& part : parts) {
        decoder.feed(part.bytes);
        EXPECT_EQ(decoder.incomplete(), part.unfinished) << testing::PrintToString(part.bytes);
        const std::string events = drain(decoder);
        if (!events.empty()) out += (out.empty() ? "" : " ") + events;
    }
    EXPECT_EQ(out, "8DE0/04 1A81/00 down L 8,16");
}

TEST(TerminalDecoder, TimeoutDecidesWhatAnUnfinishedEscMeans) {
    const Case cases[] = {
        {"\x1b", "011B/00"},
        {"\x1b\x1b", "011B/00 011B/00"},
        {"\x1bO", "1800/0A"},   // Alt-Shift-O, not the start of SS3
        {"\x1b[1;5", ""},       // a sequence broken off is dropped
        {"\xc3", ""},
    };
    for (const Case& c : cases) {
        pc::TerminalDecoder decoder;
        decoder.feed(c.bytes);
        EXPECT_TRUE(decoder.incomplete()) << c.bytes + 1;
        EXPECT_EQ(drain(decoder), "");
        decoder.expire();
        EXPECT_FALSE(decoder.incomplete());
        EXPECT_EQ(drain(decoder), c.expected) << c.bytes + 1;
        decoder.feed("q");
        EXPECT_EQ(drain(decoder), "1071/00") << "after " << c.bytes + 1;
    }
}

TEST(TerminalDecoder, RunawaySequenceIsDropped) {
    pc::TerminalDecoder decoder;
    decoder.feed("\x1b[" + std::string(100, '1'));
    EXPECT_FALSE(decoder.incomplete());
    decoder.feed("qx");  // its end, then a key
    EXPECT_EQ(drain(decoder), "2D78/00") << "none of the noise is typed, however it arrived";
}

}  // namespace
