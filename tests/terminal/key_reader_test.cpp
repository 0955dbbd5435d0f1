// Bytes as terminals send them, in the pieces a read may bring, to the key
// texts the console hands out.

#include <locale.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/key_text.h"
#include "support/temp_folder.h"
#include "terminal/key_reader.h"

// newlocale keeps a copy of LOCPATH at every call and never frees it (the C
// library's own leak, not the reader's); the made locales are found
// through LOCPATH. Read by LeakSanitizer in the sanitizer build only.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:argz_add_sep\n"; }

namespace corvane {
namespace {

// The thread decodes with the named character set while the object lives.
class CharacterSet {
public:
    // newlocale gives null when the system lacks the named locale. The mask takes just LC_CTYPE
    // from it, which is the category that decides how bytes decode to characters.
    explicit CharacterSet(const char* name) : locale_(newlocale(LC_CTYPE_MASK, name, nullptr)) {
        // uselocale changes the calling thread alone and returns what was in force, kept here for
        // the destructor to put back.
        if (locale_ != nullptr) previous_ = uselocale(locale_);
    }
    ~CharacterSet() {
        if (locale_ == nullptr) return;
        // The old locale goes back first: freeing one that the thread still uses is undefined
        // behaviour.
        uselocale(previous_);
        freelocale(locale_);
    }
    // Ask this before relying on the decoding: without the locale the thread keeps the one it had,
    // and nothing else reports it.
    bool available() const { return locale_ != nullptr; }

private:
    locale_t locale_;
    locale_t previous_ = nullptr;
};

// Key strings of a few terminals, as their descriptions give them.
std::vector<KeyString> xtermKeys() {
    // The strings leave out the leading ESC: "OH" here is "\x1bOH" in the reads. An entry without
    // a key does not silence its string everywhere: the Table test expects "5" from "\x1bOu", and
    // "7" from "\x1bOw" although that one is listed as Home.
    return {{"OA", extendedKey(scan::up)},   {"OH", extendedKey(scan::home)}, {"OF", extendedKey(scan::end)},
            {"Ow", extendedKey(scan::home)}, {"Ou", std::nullopt},            {"OP", extendedKey(scan::f1)}};
}
std::vector<KeyString> linuxKeys() {
    // "[G" has no key, and the Table test expects it to vanish, leaving just the "y" after it.
    // "\t" stands for ESC Tab, which without this entry would have no claim to be Shift+Tab.
    return {{"[1~", extendedKey(scan::home)}, {"[4~", extendedKey(scan::end)}, {"[[A", extendedKey(scan::f1)},
            {"[G", std::nullopt},             {"\t", extendedKey(15)}};
}
std::vector<KeyString> ansiKeys() { return {{"[H", extendedKey(scan::home)}, {"[L", extendedKey(scan::insert)}}; }

// One row of the Table test. The character set and the terminal's key strings come last and have
// defaults, so a row names them just where they matter.
struct Case {
    const char* name;
    std::vector<std::string> reads;  // what each read brings; "" the escape delay passing
    std::vector<KeyText> keys;       // everything handed out, the escape delay passed at the end
    const char* charset = "C.UTF-8";
    std::vector<KeyString> terminalKeys = {};
};

std::string names(const std::vector<KeyText>& keys) {
    std::string out;
    // A space follows each name, so a failure prints a readable list, and a row that expects no
    // keys compares with an empty string.
    for (const KeyText& k : keys) out += keyName(k) + " ";
    return out;
}

// The keys that the reads give: after each read whatever is whole, after the
// last one the escape delay passes with nothing more.
std::vector<KeyText> keysOf(const Case& c, Decoding decoding = Decoding::Locale) {
    KeyReader reader(c.terminalKeys, decoding);
    std::vector<KeyText> keys;
    for (const std::string& read : c.reads) {
        reader.add(read);
        while (auto key = reader.next(read.empty())) keys.push_back(*key);
    }
    while (auto key = reader.next(true)) keys.push_back(*key);
    EXPECT_TRUE(reader.empty()) << c.name;
    return keys;
}

void expectKeys(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const CharacterSet charset(c.charset);
        if (!charset.available()) {
            ADD_FAILURE() << "no locale " << c.charset;
            continue;
        }
        EXPECT_EQ(names(keysOf(c)), names(c.keys)) << c.name;
    }
    // Where the locale's name says UTF-8 the reader decodes it itself, the
    // library's locale never loaded (the C locale): the same keys.
    const CharacterSet library("C");
    for (const Case& c : cases) {
        if (std::string(c.charset) == "C.UTF-8") {
            EXPECT_EQ(names(keysOf(c, Decoding::Utf8)), names(c.keys)) << c.name;
        }
    }
}

TEST(KeyReader, Table) {
    const KeyText up = extendedKey(scan::up), left = keys::left, home = extendedKey(scan::home);
    const KeyText end = extendedKey(scan::end), f1 = extendedKey(scan::f1);
    const std::vector<Case> cases = {
        {"plain characters, Enter as 13", {"ab1 \r"}, {"a", "b", "1", " ", keys::enter}},
        {"arrows in both cursor-key modes", {"\x1b[A\x1bOA\x1b[D\x1bOD"}, {up, up, left, left}},
        {"F1-F12 as xterm sends them",
         {"\x1bOP\x1bOQ\x1bOR\x1bOS\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"},
         {extendedKey(59), extendedKey(60), extendedKey(61), extendedKey(62), extendedKey(63), extendedKey(64),
          extendedKey(65), extendedKey(66), extendedKey(67), extendedKey(68), extendedKey(133), extendedKey(134)}},
        {"F1 and F5 on the Linux console", {"\x1b[[A\x1b[[E"}, {f1, extendedKey(63)}, "C.UTF-8", linuxKeys()},
        {"Home and End on xterm", {"\x1bOH\x1bOF"}, {home, end}, "C.UTF-8", xtermKeys()},
        {"Home and End on screen and linux", {"\x1b[1~\x1b[4~"}, {home, end}, "C.UTF-8", linuxKeys()},
        {"Home and End on rxvt", {"\x1b[7~\x1b[8~"}, {home, end}},
        {"Home and Insert on ansi", {"\x1b[H\x1b[L"}, {home, extendedKey(scan::insert)}, "C.UTF-8", ansiKeys()},
        {"Shift+Tab on the Linux console", {"\x1b\t"}, {extendedKey(15)}, "C.UTF-8", linuxKeys()},
        {"the keypad's characters keep their meaning", {"\x1bOw\x1bOu\x1bOM"}, {"7", "5", keys::enter}, "C.UTF-8", xtermKeys()},
        {"the keypad's centre on the Linux console is no key", {"\x1b[Gy"}, {"y"}, "C.UTF-8", linuxKeys()},
        {"Alt+letter", {"\x1bq\x1b" "A"}, {extendedKey(16), extendedKey(30)}},
        {"Alt+letter in two reads", {"\x1b", "m"}, {extendedKey(50)}},
        {"a lone Esc once the delay has passed", {"\x1b"}, {keys::escape}},
        {"two Esc presses", {"\x1b\x1b"}, {keys::escape, keys::escape}},
        {"Esc, then a letter after the delay", {"\x1b", "", "m"}, {keys::escape, "m"}},
        {"a sequence split across two reads", {"\x1b[", "1", "5~"}, {extendedKey(63)}},
        {"a sequence that is no key is dropped whole", {"\x1b[1;5Ax\x1b[?1;2cy"}, {"x", "y"}},
        {"DEL and Ctrl+H are Backspace", {"\x7f\b"}, {keys::backspace, keys::backspace}},
        {"control keys are keys", {"\x13\x11\x1a\x1c"}, {"\x13", "\x11", "\x1a", "\x1c"}},
        {"Ctrl+@", {std::string(1, '\0')}, {extendedKey(3)}},
        {"UTF-8 characters to their code page 437 bytes", {"\xc3\xa9\xc3\x9f\xe2\x96\x91"}, {"\x82", "\xe1", "\xb0"}},
        {"a character split across two reads", {"\xc3", "\xa9"}, {"\x82"}},
        {"a character without a glyph is no key", {"\xe4\xb8\xad" "a"}, {"a"}},
        {"Latin-1 bytes under UTF-8 are dropped", {"\xc4\xd6\xdc"}, {}},
        {"Latin-1 bytes under UTF-8 between keys", {"a\xc4\xd6\xdc" "b"}, {"a", "b"}},
        {"a cut character is dropped, the key after it stands", {"\xe2\x96", "x"}, {"x"}},
        {"a cut character at the end is dropped", {"x\xe2\x96"}, {"x"}},
        {"high bytes in the C locale are dropped", {"\xe9\xe9\xe9"}, {}, "C"},
        {"high bytes in the C locale between keys", {"1\xe9" "2"}, {"1", "2"}, "C"},
        {"Alt with an undecodable byte is no key", {"\x1b\xe9x"}, {"x"}, "C"},
        {"an undecodable byte ends a sequence", {"\x1b[1\xe9x"}, {"x"}, "C"},
        {"Ctrl+L reaches the host as itself", {"\f"}, {keys::repaint}},
        {"a device-attributes reply between keys is dropped whole",
         {"a\x1b[?64;1;2;6;17;18;21;22;28cb"}, {"a", "b"}},
        {"a cursor-position report, focus in and out", {"\x1b[24;80R\x1b[I\x1b[Oq"}, {"q"}},
        {"SGR mouse reports", {"\x1b[<0;12;5M\x1b[<0;12;5mq"}, {"q"}},
        {"an X10 mouse report, its coordinates any bytes", {"\x1b[M \xff\xfeq"}, {"q"}},
        {"an X10 mouse report split across reads", {"\x1b[M", " !", "!q"}, {"q"}},
        {"F1 on a terminal whose F1 is ESC [ M", {"\x1b[Mq"}, {f1, "q"}, "C.UTF-8", {{"[M", f1}}},
        {"bracketed paste: the markers go, the text is typed", {"\x1b[200~hi\x1b[201~"}, {"h", "i"}},
        {"OSC strings ended by BEL and by ST", {"\x1b]0;title\x07" "a\x1b]11;rgb:ffff/ffff/ffff\x1b\\b"}, {"a", "b"}},
        {"DCS, APC and PM strings", {"\x1bP1$r0m\x1b\\\x1b_Gi=1;OK\x1b\\\x1b^x\x07y"}, {"y"}},
        {"a string holding bytes the locale cannot decode", {"\x1b]0;\xe9t\xe9\x07z"}, {"z"}},
        {"a string split across reads", {"\x1b]0;ti", "tle\x1b", "\\q"}, {"q"}},
        {"a string never ended stops at the escape delay", {"\x1b]0;never ended", "", "x"}, {"x"}},
        // rxvt's keys with Shift ($), Ctrl (^) and Ctrl+Shift (@): no key, as a
        // key with a modifier is elsewhere, and the key typed after each stands.
        {"rxvt's Shift+Insert, Delete, PgUp, PgDn, Home, End",
         {"\x1b[2$a\x1b[3$b\x1b[5$c\x1b[6$d\x1b[7$e\x1b[8$f"}, {"a", "b", "c", "d", "e", "f"}},
        {"rxvt's Shift+F11 ... Shift+F20", {"\x1b[23$1\x1b[24$2\x1b[25$3\x1b[34$4"}, {"1", "2", "3", "4"}},
        {"rxvt's Ctrl forms", {"\x1b[2^a\x1b[7^b\x1b[11^c\x1b[34^d"}, {"a", "b", "c", "d"}},
        {"rxvt's Ctrl+Shift forms", {"\x1b[3@a\x1b[8@b\x1b[23@c\x1b[34@d"}, {"a", "b", "c", "d"}},
        {"rxvt's Shift and Ctrl arrows", {"\x1b[a1\x1bOd2"}, {"1", "2"}},
        {"a Shift key split before its $", {"\x1b[7", "$", "x"}, {"x"}},
        {"a mode report with $ inside runs to its end", {"\x1b[?1;2$yq\x1b[4;2$yr"}, {"q", "r"}},
        // 8-bit introducers where the character set has no character there.
        {"8-bit CSI and SS3 in the C locale",
         {"\x9b" "A" "\x8f" "D" "\x9b" "15~" "\x8f" "P"}, {up, left, extendedKey(63), f1}, "C"},
        {"8-bit rxvt Shift key, then a key", {"\x9b" "7$x"}, {"x"}, "C"},
        {"an 8-bit CSI split from the rest", {"\x9b", "[", "A"}, {extendedKey(59)}, "C"},
        {"a lone 8-bit SS3 is no key", {"\x8f"}, {}, "C"},
        {"a lone 8-bit CSI, a key after the delay", {"\x9b", "", "x"}, {"x"}, "C"},
        {"an 8-bit introducer ends the sequence before it", {"\x1b[1\x9b" "A" "\x1b\x8f" "B"},
         {up, keys::escape, extendedKey(scan::down)}, "C"},
        {"an 8-bit X10 mouse report, C1 bytes as coordinates", {"\x9b" "M \x9b\x8f" "q"}, {"q"}, "C"},
        {"a string holding C1 bytes", {"\x1b]0;\x9b" "A\x8f" "D\x07z"}, {"z"}, "C"},
        // A UTF-8 terminal under the C locale: the bytes inside characters
        // (ś C5 9B, Л D0 9B, я D1 8F, ‛ E2 80 9B) are dropped with them.
        {"UTF-8 characters under the C locale", {"\xc5\x9b" "ab" "\xd0\x9b" "A" "\xd1\x8f" "P" "\xe2\x80\x9b" "x"},
         {"a", "b", "A", "P", "x"}, "C"},
        {"a UTF-8 character split from its C1 byte", {"\xd0", "\x9b" "A"}, {"A"}, "C"},
        {"in UTF-8 the bytes are parts of characters", {"\xe2\x95\x9b"}, {"\xbe"}},
        {"in UTF-8 a stray 0x9B or 0x8F is dropped, the next byte typed", {"\x9b" "A" "\x8f" "D"}, {"A", "D"}},
    };
    expectKeys(cases);
}

// A character map for localedef: ASCII and the characters `beyond` it. It
// need not name the set's other characters: the bytes are decoded by the C
// library's own converter for the set named `codeSet`.
struct MappedChar {
    char32_t code;
    std::string bytes;
};

void writeCharMap(const std::string& file, const std::string& codeSet, int mbCurMax,
                  std::vector<MappedChar> beyond) {
    for (char32_t c = 0; c < 0x80; ++c) beyond.push_back({c, std::string(1, static_cast<char>(c))});
    std::ofstream out(file);
    out << "<code_set_name> " << codeSet << "\n<mb_cur_max> " << mbCurMax << "\n<escape_char> /\nCHARMAP\n";
    char text[16];
    for (const MappedChar& m : beyond) {
        std::snprintf(text, sizeof text, "<U%04X> ", static_cast<unsigned>(m.code));
        out << text;
        for (const unsigned char byte : m.bytes) {
            std::snprintf(text, sizeof text, "/x%02x", byte);
            out << text;
        }
        out << "\n";
    }
    out << "END CHARMAP\n";
}

// Locales of character sets that a fresh system lacks, made in the test's
// own folder by localedef, one of the C library's own programs.
class MadeLocales : public test::InTempFolder {
protected:
    void SetUp() override {
        InTempFolder::SetUp();
        if (const char* path = std::getenv("LOCPATH")) previousPath_ = path;
        setenv("LOCPATH", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (previousPath_)
            setenv("LOCPATH", previousPath_->c_str(), 1);
        else
            unsetenv("LOCPATH");
        InTempFolder::TearDown();
    }

    void make(const std::string& name, const std::string& codeSet, int mbCurMax, std::vector<MappedChar> beyond) {
        writeCharMap(name + ".map", codeSet, mbCurMax, std::move(beyond));
        std::ofstream("source") << "LC_CTYPE\nEND LC_CTYPE\n";
        // The output named as a path: a bare name would go into the system's
        // locale archive. Status 1: made, with warnings about the categories
        // left out.
        const std::string command =
            "localedef --quiet -c -i source -f " + name + ".map ./" + name + " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command;
    }

private:
    std::optional<std::string> previousPath_;
};

// Whether 0x9B and 0x8F are introducers follows what the character set has
// there: its C1 controls (Latin-1), characters of its own (KOI8-R's ⌡ and
// ▐, both with a glyph), or the first byte of a character (EUC-JP's 0x8F).
TEST_F(MadeLocales, EightBitIntroducersOnlyWhereTheCharacterSetHasNoCharacterThere) {
    std::vector<MappedChar> latin1;
    for (char32_t c = 0x80; c <= 0xFF; ++c) latin1.push_back({c, std::string(1, static_cast<char>(c))});
    ASSERT_NO_FATAL_FAILURE(make("latin1", "ISO-8859-1", 1, latin1));
    ASSERT_NO_FATAL_FAILURE(make("koi8r", "KOI8-R", 1, {{U'\u2321', "\x9b"}, {U'\u2590', "\x8f"}}));
    ASSERT_NO_FATAL_FAILURE(make("eucjp", "EUC-JP", 3, {{U'\u00e1', "\x8f\xab\xa1"}}));
    const KeyText up = extendedKey(scan::up);
    expectKeys({
        {"Latin-1: introducers", {"\x9b" "A" "\x8f" "D" "\xe9"}, {up, keys::left, "\x82"}, "latin1"},
        {"KOI8-R: characters", {"\x9b" "A" "\x8f" "D"}, {"\xf5", "A", "\xde", "D"}, "koi8r"},
        {"EUC-JP: 0x8F begins a character, 0x9B is CSI", {"\x8f\xab\xa1" "\x9b" "A"}, {"\xa0", up}, "eucjp"},
    });
}

// Each row asks the same reader twice about the same bytes: first with more input still possible,
// then with the delay over. "\x1bP" shows the difference: it may open a DCS string, so it waits,
// and becomes Alt+P when nothing follows.
TEST(KeyReader, WaitsForTheRestOfAKeyUntilTheDelayHasPassed) {
    const CharacterSet charset("C.UTF-8");
    const struct {
        const char* bytes;
        KeyText decided;  // once the escape delay has passed
    } cases[] = {
        {"\x1b", keys::escape},
        {"\x1b[", ""},        // Alt+[ or a cut sequence: no key
        {"\x1b[1", ""},
        {"\x1bO", extendedKey(24)},  // Alt+O
        {"\xc3", ""},
        {"\x1bP", extendedKey(25)},  // Alt+P
        {"\x1b]0;ti", ""},
        {"\x1b[M !", ""},
    };
    for (const auto& c : cases) {
        KeyReader reader;
        reader.add(c.bytes);
        EXPECT_EQ(reader.next(), std::nullopt) << keyName(c.bytes);
        // No key alone could also mean the bytes were thrown away; a reader that is not empty
        // proves they are being kept.
        EXPECT_FALSE(reader.empty()) << keyName(c.bytes);
        const auto key = reader.next(true);
        // No key and an empty text compare equal here, which lets a row write "" for input that
        // ends as nothing.
        EXPECT_EQ(key.value_or(""), c.decided) << keyName(c.bytes);
        EXPECT_TRUE(reader.empty()) << keyName(c.bytes);
    }
}

// A sequence longer than the reader holds is dropped whole, in whatever
// pieces it comes; the keys around it stand. One that never ends stops at
// the escape delay, or at a character that cannot be part of it.
TEST(KeyReader, ALongSequenceIsDroppedWholeInAnyPieces) {
    const CharacterSet charset("C.UTF-8");
    std::string params;
    while (params.size() < 10 * 1024) params += "1;";
    // params is 10240 bytes, 5120 times "1;", so this sequence is 10243 bytes long and the string
    // below 10246.
    const std::string long10k = "\x1b[" + params + "m";
    const std::string string10k = "\x1b]0;" + params + "\x1b\\";
    // In the last row Enter does two jobs: it ends the unfinished sequence and is still handed out
    // as a key.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<KeyText> keys;
    } cases[] = {
        {"a 10 KB CSI", "a" + long10k + "b", {"a", "b"}},
        {"a 10 KB OSC", "a" + string10k + "b", {"a", "b"}},
        {"a 10 KB CSI cut by Enter", "a\x1b[" + params + "\r", {"a", keys::enter}},
    };
    for (const auto& c : cases) {
        // The first size brings everything in one read. With 4096 the CSI row takes 3 reads, and
        // with 333 it takes 31, so the cuts fall at different places inside the sequence.
        for (const std::size_t piece : {std::size_t{100000}, std::size_t{4096}, std::size_t{333}}) {
            KeyReader reader;
            std::vector<KeyText> keys;
            for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
                // substr shortens the last piece by itself when fewer bytes are left than asked
                // for.
                reader.add(std::string_view(c.bytes).substr(at, piece));
                while (auto key = reader.next()) keys.push_back(*key);
            }
            while (auto key = reader.next(true)) keys.push_back(*key);
            EXPECT_EQ(names(keys), names(c.keys)) << c.name << " in pieces of " << piece;
            EXPECT_TRUE(reader.empty()) << c.name;
        }
    }
    // Never ended: dropped once no more came within the escape delay.
    KeyReader reader;
    reader.add("\x1b]0;" + params);
    EXPECT_EQ(reader.next(), std::nullopt);
    EXPECT_FALSE(reader.empty()) << "the rest of it may still come";
    EXPECT_EQ(reader.next(true), std::nullopt);
    EXPECT_TRUE(reader.empty());
    // The reader must have left the string behind: were it still inside, this "x" would be
    // swallowed as more of its text.
    reader.add("x");
    EXPECT_EQ(reader.next(), KeyText("x"));
}

TEST(KeyReader, ALongPasteComesOutWhole) {
    const CharacterSet charset("C.UTF-8");
    KeyReader reader;
    std::string typed;
    std::string pasted;
    // The alphabet repeats every 26 letters and 4096 is 14 more than a multiple of 26, so
    // successive pieces start at a, o, c and so on. A piece lost or swapped with its neighbour
    // therefore shows in the comparison.
    for (int i = 0; i < 300000; ++i) pasted += static_cast<char>('a' + i % 26);
    // 300000 bytes make 74 reads, the last of 992 bytes. The reader is drained after each one
    // without the delay passing, so plain letters may not be held back.
    for (std::size_t at = 0; at < pasted.size(); at += 4096) {
        reader.add(std::string_view(pasted).substr(at, 4096));
        while (auto key = reader.next()) typed += *key;
    }
    EXPECT_EQ(typed, pasted);
    EXPECT_TRUE(reader.empty());
}

}  // namespace
}  // namespace corvane
