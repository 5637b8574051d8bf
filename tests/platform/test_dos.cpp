#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/dos_internal.h"
#include "platform/exec.h"
#include "platform/pc.h"
#include "support/harness.h"
#include "support/host_files.h"

namespace fs = std::filesystem;

namespace {

using th::read_file;
using th::write_file;

// Lets writes beyond n bytes fail (EFBIG) while it lives.
struct FileSizeLimit {
    // By default SIGXFSZ kills a process that writes past the limit. Ignoring it turns the
    // oversized write into an ordinary EFBIG error that the code under test can handle.
    explicit FileSizeLimit(rlim_t n) {
        getrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        lim.rlim_cur = n;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    // Puts the old limit back first and the signal's default action second, so no write meets the
    // low limit while the signal is deadly again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, SIG_DFL);
    }
    rlimit old{};
};

class Dos : public ::testing::Test {
protected:
    // The reset comes first so that the mapping of C: made here is the one the test sees. The host
    // folder is spelled "sub" in lower case on purpose, since DOS paths must find it as SUB.
    void SetUp() override {
        th::reset();
        fs::create_directories(root / "sub");
        pc::map_drive('C', root.string());
        pc::set_current_drive('C');
    }
    // Returns the names in the order the search delivers them. The record f carries the search
    // from find_first to find_next, so the same one must be passed on; any non-zero result ends
    // the loop, and a failing find_first gives an empty list.
    std::vector<std::string> find_all(const std::string& pattern, uint8_t attrib) {
        std::vector<std::string> names;
        pc::FindData f;
        for (int rc = pc::find_first(pattern, attrib, f); rc == 0; rc = pc::find_next(f)) names.push_back(f.name);
        return names;
    }
    th::TempDir dir{"tm_dos"};
    // Must stay below dir: members are initialised in the order of declaration, and root takes its
    // path from dir.
    const fs::path root = dir.path();
};

// Long names, names with a blank or a leading dot, links and pipes stay hidden, and the rest is
// reported in upper case. The lists are compared with their order, so the search has to deliver
// sorted names and not the host's directory order.
TEST_F(Dos, OnlyValid83NamesOfPlainFilesAndFoldersAreVisible) {
    write_file(root / "diktat1.#wn", "x");
    write_file(root / "LongFileName.txt", "x");
    write_file(root / "a b.txt", "x");
    write_file(root / ".hidden", "x");
    // The literal is split because a hex escape takes every hex digit that follows, and the b of
    // "bung" is one.
    write_file(root / "\xC3\xBC" "bung.txt", "x");  // "übung.txt" in UTF-8
    // The link has a valid name and a visible target, so being a link is the one reason to hide
    // it. The same goes for the pipe below with its valid name.
    fs::create_symlink(root / "diktat1.#wn", root / "LINK.TXT");
    ASSERT_EQ(mkfifo((root / "PIPE").c_str(), 0600), 0);
    // ATTR_DIRECTORY adds folders to the plain files and does not select folders alone. The root
    // has no "." and "..", a subfolder has both.
    EXPECT_EQ(find_all("C:\\*.*", pc::ATTR_DIRECTORY),
              (std::vector<std::string>{"DIKTAT1.#WN", "SUB", "ÜBUNG.TXT"}));
    EXPECT_EQ(find_all("C:\\*.*", 0), (std::vector<std::string>{"DIKTAT1.#WN", "ÜBUNG.TXT"}));
    EXPECT_EQ(find_all("C:\\SUB\\*.*", pc::ATTR_DIRECTORY), (std::vector<std::string>{".", ".."}));
    EXPECT_EQ(find_all("c:\\sub\\*.*", 0), std::vector<std::string>{});
    EXPECT_FALSE(pc::exists("C:\\LINK.TXT"));
    EXPECT_FALSE(pc::exists("C:\\PIPE"));
    EXPECT_TRUE(pc::exists("c:\\Diktat1.#wN"));
    EXPECT_TRUE(pc::exists("C:\\"));
    EXPECT_EQ(pc::open_file("C:\\PIPE", "rb"), nullptr);  // never opened: it would block
    pc::FindData f;
    EXPECT_EQ(pc::find_first("C:\\*.XYZ", 0, f), ENOENT);
    EXPECT_EQ(pc::last_error(), ENOENT);
}

// The packed DOS date holds year - 1980, month and day, the time holds hour, minute and half the
// seconds. 15 March 1994, 13:45:31 gives 14, 3, 15 and 13, 45, 15, so an odd second is lost.
TEST_F(Dos, FindRecordsCarryAttributesSizesAndDates) {
    write_file(root / "BRIEF.TXT", "12345");
    write_file(root / "FEST.TXT", "");
    // The read-only attribute comes from the host's permissions: it is expected once no write bit
    // is left for owner, group or others.
    fs::permissions(root / "FEST.TXT", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::tm t{};
    t.tm_year = 1994 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 15;
    t.tm_hour = 13;
    t.tm_min = 45;
    t.tm_sec = 31;
    // -1 lets mktime find out whether summer time applies, so that the local hour 13 comes back in
    // the record.
    t.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
    ASSERT_EQ(utimes((root / "BRIEF.TXT").c_str(), times), 0);
    pc::FindData f;
    ASSERT_EQ(pc::find_first("C:\\B*.*", 0, f), 0);
    EXPECT_EQ(f.attrib, pc::ATTR_ARCHIVE);
    EXPECT_EQ(f.size, 5u);
    EXPECT_EQ(f.date, (14 << 9) | (3 << 5) | 15);
    EXPECT_EQ(f.time, (13 << 11) | (45 << 5) | 15);
    ASSERT_EQ(pc::find_first("C:\\FEST.TXT", 0, f), 0);
    EXPECT_EQ(f.attrib, pc::ATTR_ARCHIVE | pc::ATTR_READONLY);
    ASSERT_EQ(pc::find_first("C:\\SUB", pc::ATTR_DIRECTORY, f), 0);
    EXPECT_EQ(f.attrib, pc::ATTR_DIRECTORY);
    EXPECT_EQ(f.size, 0u);
    uint16_t date = 0, time = 0;
    ASSERT_EQ(pc::file_date_time("C:\\BRIEF.TXT", date, time), 0);
    EXPECT_EQ(date, f.date == 0 ? 0 : (14 << 9) | (3 << 5) | 15);
}

// Name and extension are matched separately. "*" has no extension and therefore hits ABC but not
// ABC.TXT, while "*.*" hits both kinds. A "?" also matches the end of a field, so AB? hits AB, but
// A?C does not because its C finds no letter. Lower case in the pattern makes no difference.
TEST(DosNames, WildcardsMatchFieldByField) {
    struct Case {
        const char *name, *pattern;
        bool hit;
    };
    const Case cases[] = {
        {"DIKTAT1.#WN", "*.*", true},     {"DIKTAT1.#WN", "*.#W*", true},  {"DIKTAT1.#WX", "*.#W?", true},
        {"DIKTAT1.#WN", "DIK*.FD", false}, {"ABC", "*.*", true},          {"ABC", "*", true},
        {"ABC.TXT", "*", false},          {"ABC.TXT", "a?c.txt", true},    {"AB.TXT", "A?C.TXT", false},
        {"AB.TXT", "AB?.TXT", true},      {"A.B", "*.", false},            {"A", "*.", true},
        {".", "*.*", true},               {"..", "?.*", false},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::dos::matches(c.name, c.pattern), c.hit) << c.name << " " << c.pattern;
    // A name has one to eight characters and, after at most one dot, an extension of one to three.
    // Blanks, plus signs, brackets and wildcards are refused, and so is a dot with nothing behind
    // it.
    for (const char* ok : {"A", "ABCDEFGH.TXT", "#1.$$$", "NOTIZ_D", "ÜBUNG.NO$"}) EXPECT_TRUE(pc::dos::valid_name(ok)) << ok;
    for (const char* bad : {"", ".", "ABCDEFGHI", "A.TEXT", "A.B.C", "A B", "A+B", "A.", "*.*", "A[1]"})
        EXPECT_FALSE(pc::dos::valid_name(bad)) << bad;
}

// Resolving works on the text alone: tav and a do not exist in the folder, yet their paths come
// out. An empty result means refusal, as for a step above the root, an unmapped drive, an overlong
// name or a doubled backslash. Forward slashes are accepted, and a trailing one is dropped except
// at the root.
TEST_F(Dos, PathsResolveAgainstTheCurrentDirectoryAndStayOnTheDrive) {
    struct Case {
        const char *in, *out;
    };
    const Case cases[] = {
        {"c:\\tav\\..\\wort_d", "C:\\WORT_D"}, {"C:/a/./b/", "C:\\A\\B"}, {"C:\\", "C:\\"},
        {"C:\\..", ""},                        {"C:\\A\\..\\..", ""},     {"D:\\X", ""},
        {"C:\\LONGFILENAME.TXT", ""},          {"C:\\A\\\\B", ""},        {"", ""},
        {"sub\\x.txt", "C:\\SUB\\X.TXT"},      {"C:", "C:\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(pc::full_path(c.in), c.out) << c.in;
    ASSERT_EQ(pc::change_dir("C:\\Sub"), 0);
    EXPECT_EQ(pc::current_dir('C'), "\\SUB");
    EXPECT_EQ(pc::full_path("neu.txt"), "C:\\SUB\\NEU.TXT");
    EXPECT_EQ(pc::full_path(".."), "C:\\");
    EXPECT_EQ(pc::full_path("..\\.."), "");
    EXPECT_EQ(pc::change_dir("C:\\FEHLT"), ENOENT);
    // The existing folder keeps its host spelling "sub", while the part that does not exist yet
    // gets upper case. A fixed upper-case path would miss the folder on a case-sensitive host.
    EXPECT_EQ(pc::host_path("C:\\sub\\NEU.txt"), (root / "sub" / "NEU.TXT").string());
}

// Text mode writes "\n" as "\r\n" and reads the pair back as one "\n". A lone "\r" passes through
// unchanged, and the byte 0x1A ends the text even though more bytes follow.
TEST_F(Dos, TextModeTranslatesLineEndsAndStopsAtCtrlZ) {
    auto w = pc::open_file("C:\\NOTIZ.TXT", "w");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->puts("eins\nzwei\n"));
    EXPECT_EQ(w->close(), 0);
    EXPECT_EQ(read_file(root / "NOTIZ.TXT"), "eins\r\nzwei\r\n");

    // Split for the same reason as above: the d of "danach" is a hex digit and would join the
    // escape.
    write_file(root / "ALT.NOT", "a\r\nb\rc\r\n\x1A" "danach");
    auto t = pc::open_file("C:\\alt.not", "rt");
    ASSERT_TRUE(t);
    std::string text;
    for (int c; (c = t->getc()) >= 0;) text += static_cast<char>(c);
    EXPECT_EQ(text, "a\nb\rc\n");
    EXPECT_TRUE(t->eof());
    auto b = pc::open_file("C:\\ALT.NOT", "rb");
    char buf[64];
    // Binary mode delivers the whole file: 8 bytes up to the second line end, the Ctrl-Z and the 6
    // letters of "danach".
    EXPECT_EQ(b->read(buf, sizeof buf), 15u);
    EXPECT_EQ(b->size(), 15);
    // A byte pushed back comes again; seeking forgets it.
    EXPECT_EQ(b->seek(0, SEEK_SET), 0);
    EXPECT_EQ(b->getc(), 'a');
    EXPECT_EQ(b->ungetc('Z'), 'Z');
    // Pushing back moves the position from 1 to 0. The next read returns the pushed Z instead of
    // the file's a, and the one after it goes on with byte 1, the "\r".
    EXPECT_EQ(b->tell(), 0);
    EXPECT_EQ(b->getc(), 'Z');
    EXPECT_EQ(b->getc(), '\r');
    EXPECT_EQ(b->write("x", 1), 0u);  // opened for reading only
    EXPECT_TRUE(b->error());
}

// New content is kept apart from the old file until close succeeds. A handle that is destroyed
// without close drops its content, and a failed close leaves the old file as it was.
TEST_F(Dos, WritesReplaceTheOldFileOnlyOnASuccessfulClose) {
    write_file(root / "sub" / "DATEN.FD", "alt");
    {
        auto f = pc::open_file("C:\\SUB\\DATEN.FD", "wb");
        ASSERT_TRUE(f);
        f->puts("neu, aber nie geschlossen");
        EXPECT_EQ(read_file(root / "sub" / "DATEN.FD"), "alt");
    }
    EXPECT_EQ(read_file(root / "sub" / "DATEN.FD"), "alt");
    // DATEN.FD is the one entry left, so the unfinished save has removed its temporary file as
    // well.
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "sub"), fs::directory_iterator()), 1);

    // The disk takes only a few bytes: close fails, the old file survives, no rest is left.
    auto f = pc::open_file("C:\\SUB\\DATEN.FD", "wb");
    ASSERT_TRUE(f);
    f->puts("neu und viel zu lang");
    {
        // The limit lives just around close. The 20 bytes do not fit into 4, and close has to
        // report that even though puts was called before the limit existed.
        const FileSizeLimit limit(4);
        EXPECT_EQ(f->close(), EFBIG);
    }
    EXPECT_EQ(pc::last_error(), EFBIG);
    EXPECT_EQ(read_file(root / "sub" / "DATEN.FD"), "alt");
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "sub"), fs::directory_iterator()), 1);

    // Append mode starts from the old content, so "alt" must be carried over. The lower-case path
    // has to reach the existing DATEN.FD and not create a second file.
    auto g = pc::open_file("c:\\sub\\daten.fd", "ab");
    ASSERT_TRUE(g);
    g->puts("+mehr");
    EXPECT_EQ(g->close(), 0);
    EXPECT_EQ(read_file(root / "sub" / "DATEN.FD"), "alt+mehr");
    // "r+b" changes the file in place: seeking to 1 and writing L turns "alt" into "aLt". The byte
    // can already be read back through the same handle before close.
    auto u = pc::open_file("C:\\SUB\\DATEN.FD", "r+b");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->seek(1, SEEK_SET), 0);
    u->putc('L');
    EXPECT_EQ(u->seek(0, SEEK_SET), 0);
    EXPECT_EQ(u->getc(), 'a');
    EXPECT_EQ(u->getc(), 'L');
    EXPECT_EQ(u->close(), 0);
    EXPECT_EQ(read_file(root / "sub" / "DATEN.FD"), "aLt+mehr");
    auto n = pc::open_file("C:\\SUB\\Neu.txt", "w");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->close(), 0);
    EXPECT_TRUE(fs::exists(root / "sub" / "NEU.TXT"));  // new files get upper-case names
}

// A leftover is a temporary file of this machine whose process has ended, or one older than a
// day: a second PC saving into the same shared folder has process ids that mean nothing here.
TEST_F(Dos, LeftoversOfKilledSavesGoWhenTheFolderIsWrittenNext) {
    // A child that ends at once: its pid names no running process afterwards.
    const pid_t gone = fork();
    if (gone == 0) std::_Exit(0);
    waitpid(gone, nullptr, 0);
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    std::string here;
    for (const char* p = host; *p; ++p) here += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '-';
    const std::string dead = std::to_string(gone), alive = std::to_string(getppid());
    struct Case {
        std::string name;
        int age_days;
        bool removed;
    };
    const Case cases[] = {
        {".~tm" + here + "_" + dead + "_3", 0, true},          // this machine's, its process ended
        {".~tm" + here + "_" + alive + "_1", 0, false},        // a save in progress here
        {".~tmzweiter-pc_" + dead + "_1", 0, false},           // a save in progress on another PC
        {".~tmzweiter-pc_" + dead + "_2", 2, true},            // another PC's, two days old
        {".~tm" + dead + "_3", 0, false},                      // the older name without the machine
        {".~tm" + dead + "_4", 2, true},
        {".~tmfoo_1", 2, false},                               // not a temporary name of ours
        {".~tm" + dead, 2, false},
    };
    const auto now = fs::file_time_type::clock::now();
    for (const Case& c : cases) {
        write_file(root / "sub" / c.name, "rest");
        fs::last_write_time(root / "sub" / c.name, now - std::chrono::hours(24 * c.age_days));
    }
    auto f = pc::open_file("C:\\SUB\\DATEN.FD", "wb");
    ASSERT_TRUE(f);
    bool own_temp_named_for_this_host = false;
    for (const auto& e : fs::directory_iterator(root / "sub"))
        if (e.path().filename().string().rfind(".~tm" + here + "_" + std::to_string(getpid()) + "_", 0) == 0)
            own_temp_named_for_this_host = true;
    EXPECT_TRUE(own_temp_named_for_this_host);
    EXPECT_EQ(f->close(), 0);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(root / "sub" / c.name), !c.removed) << c.name;
}

// "r+" does not create a missing file, and "w" does not create a missing folder. A folder, or a
// read-only file opened for writing or appending, gives EACCES; an unknown mode gives EINVAL.
TEST_F(Dos, OpenRefusesWhatDosRefuses) {
    write_file(root / "FEST.TXT", "x");
    ASSERT_EQ(pc::set_attributes("C:\\FEST.TXT", pc::ATTR_READONLY), 0);
    struct Case {
        const char *path, *mode;
        int err;
    };
    const Case cases[] = {
        {"C:\\FEHLT.TXT", "r", ENOENT},   {"C:\\FEHLT.TXT", "r+", ENOENT}, {"C:\\NIX\\A.TXT", "w", ENOENT},
        {"C:\\SUB", "r", EACCES},         {"C:\\FEST.TXT", "w", EACCES},   {"C:\\FEST.TXT", "a", EACCES},
        {"C:\\A.TXT", "x", EINVAL},       {"Q:\\A.TXT", "w", ENOENT},
    };
    for (const Case& c : cases) {
        // Without this an error left by the case before could satisfy the check.
        pc::clear_error();
        EXPECT_EQ(pc::open_file(c.path, c.mode), nullptr) << c.path << " " << c.mode;
        EXPECT_EQ(pc::last_error(), c.err) << c.path << " " << c.mode;
    }
    EXPECT_TRUE(pc::open_file("C:\\FEST.TXT", "r"));
    EXPECT_EQ(pc::error_text(ENOENT), "No such file or directory");
    EXPECT_EQ(pc::error_text(EACCES), "Permission denied");
}

TEST_F(Dos, FolderAndFileServices) {
    EXPECT_EQ(pc::make_dir("C:\\tavdaten"), 0);
    EXPECT_TRUE(fs::is_directory(root / "TAVDATEN"));
    // An existing folder gives EACCES and not the host's EEXIST. Missing parents give ENOENT,
    // because just the last part of a path is created.
    EXPECT_EQ(pc::make_dir("C:\\TAVDATEN"), EACCES);
    EXPECT_EQ(pc::make_dir("C:\\NIX\\WORT_D"), ENOENT);
    EXPECT_EQ(pc::make_dir("C:\\TAVDATEN\\WORT_D"), 0);
    EXPECT_EQ(pc::remove_dir("C:\\TAVDATEN"), EACCES);  // not empty
    EXPECT_EQ(pc::remove_dir("C:\\TAVDATEN\\WORT_D"), 0);

    write_file(root / "A.TXT", "a");
    write_file(root / "B.TXT", "b");
    // The host's own rename would silently replace B.TXT, so the target has to be checked first.
    // Moving to another folder on the drive is allowed.
    EXPECT_EQ(pc::rename_file("C:\\A.TXT", "C:\\B.TXT"), EACCES);  // the target exists
    EXPECT_EQ(pc::rename_file("C:\\A.TXT", "C:\\TAVDATEN\\C.TXT"), 0);
    EXPECT_EQ(read_file(root / "TAVDATEN" / "C.TXT"), "a");
    EXPECT_EQ(pc::rename_file("C:\\FEHLT.TXT", "C:\\D.TXT"), ENOENT);

    uint8_t attrib = 0;
    ASSERT_EQ(pc::set_attributes("C:\\B.TXT", pc::ATTR_READONLY | pc::ATTR_ARCHIVE), 0);
    ASSERT_EQ(pc::get_attributes("C:\\B.TXT", attrib), 0);
    EXPECT_EQ(attrib, pc::ATTR_READONLY | pc::ATTR_ARCHIVE);
    // On a POSIX host the right to delete depends on the folder and not on the file, so the
    // read-only attribute must be checked by the layer itself. After it is cleared the same call
    // succeeds.
    EXPECT_EQ(pc::remove_file("C:\\B.TXT"), EACCES);
    ASSERT_EQ(pc::set_attributes("C:\\B.TXT", pc::ATTR_ARCHIVE), 0);
    EXPECT_EQ(pc::remove_file("C:\\B.TXT"), 0);
    EXPECT_FALSE(fs::exists(root / "B.TXT"));
    EXPECT_EQ(pc::remove_file("C:\\TAVDATEN"), EACCES);
    EXPECT_GE(pc::free_space('C'), 0);
    EXPECT_EQ(pc::free_space('Q'), -1);
}

// The hook below captures nothing, so it counts its calls and receives the folder through these
// variables.
int hook_calls;
pc::CriticalError hook_seen;
fs::path hook_dir;

// Returning true asks for another try. The first call changes nothing, so the drive is still
// missing and the hook is asked again; the second call creates the folder and the third try
// succeeds, hence two calls.
TEST_F(Dos, MissingDriveFolderAsksTheCriticalHookWhichMayRetry) {
    hook_dir = root / "stick";
    pc::map_drive('A', hook_dir.string());
    hook_calls = 0;
    pc::set_critical_handler([](const pc::CriticalError& e) {
        hook_seen = e;
        if (++hook_calls == 2) fs::create_directories(hook_dir);  // the user puts the disk in
        return true;
    });
    EXPECT_TRUE(pc::exists("A:\\"));
    EXPECT_EQ(hook_calls, 2);
    EXPECT_EQ(hook_seen.dos_code, 2);  // drive not ready
    EXPECT_TRUE(hook_seen.disk);
    EXPECT_EQ(hook_seen.drive, 'A');
    EXPECT_EQ(pc::drive_letters(), "AC");

    fs::remove(hook_dir);
    // Returning false gives up, and the open fails with ENOENT. The drive stays mapped but is not
    // listed while its folder is missing.
    pc::set_critical_handler([](const pc::CriticalError&) { return false; });
    EXPECT_EQ(pc::open_file("A:\\X.TXT", "w"), nullptr);
    EXPECT_EQ(pc::last_error(), ENOENT);
    EXPECT_EQ(pc::drive_letters(), "C");
}

// The shell returns the status set beforehand. A program start is recorded and returns -1 until
// exec is told to succeed; then it ends the run, as a real exec would not return either.
TEST_F(Dos, HeadlessRecordsProgramsInsteadOfRunningThem) {
    write_file(root / "ZEP.EXE", "");
    pc::set_shell_status(3);
    EXPECT_EQ(pc::run_shell(), 3);
    EXPECT_EQ(pc::exec_program("C:\\ZEP.EXE", {"C:\\TAVO.EXE", "C:\\TAVDATEN", "ZEP"}), -1);
    pc::set_exec_succeeds(true);
    const th::Run r = th::run([] { pc::exec_program("C:\\zep.exe", {"TAVO"}); });
    EXPECT_TRUE(r.exited);
    // Three records: the shell, the refused start and the successful one. The program is kept as a
    // host path, the arguments as they were passed.
    ASSERT_EQ(pc::exec_calls().size(), 3u);
    EXPECT_EQ(pc::exec_calls()[1].program, (root / "ZEP.EXE").string());
    EXPECT_EQ(pc::exec_calls()[1].args, (std::vector<std::string>{"C:\\TAVO.EXE", "C:\\TAVDATEN", "ZEP"}));
    EXPECT_EQ(pc::exec_program("C:\\FEHLT.EXE", {}), -1);
    EXPECT_EQ(pc::last_error(), ENOENT);
}

// In a window the shell runs in a terminal window that the program waits for; without one the
// user is told why there is no shell.
TEST_F(Dos, ShellInAWindowRunsInATerminalWindowOrSaysWhyNot) {
    const fs::path bin = root / "bin";
    fs::create_directories(bin);
    const std::string saved_path = std::getenv("PATH");
    // PATH holds nothing but the empty bin folder, so an xterm installed on the host cannot be
    // found.
    setenv("PATH", bin.c_str(), 1);
    setenv("COMSPEC", "/bin/sh", 1);
    pc::set_backend_kind(pc::BackendKind::window);

    EXPECT_EQ(pc::run_shell(), -1);
    EXPECT_EQ(pc::last_error(), pc::ERROR_NO_TERMINAL_WINDOW);
    EXPECT_EQ(pc::error_text(pc::last_error()), "Kein Terminalfenster (xterm) für die Shell gefunden");

    write_file(bin / "xterm", "#!/bin/sh\necho \"$@\" > " + (root / "args").string() + "\nexit 4\n");
    fs::permissions(bin / "xterm", fs::perms::owner_all);
    EXPECT_EQ(pc::run_shell(), 4);
    EXPECT_EQ(read_file(root / "args"), "-e /bin/sh\n");

    // The environment and the backend kind belong to the whole process, so later tests would
    // inherit them.
    setenv("PATH", saved_path.c_str(), 1);
    unsetenv("COMSPEC");
    pc::set_backend_kind(pc::BackendKind::headless);
}

}  // namespace
