/*
 * Tests ProfileFile, which reads and writes one section/key value at a time in a CP932 ini file
 * through a FileSystem. It also tests ProfileDocument, which makes the same edits in memory. Reads
 * match names ignoring single-byte letter case and surrounding spaces, use the first copy of a
 * section and the first key in it, drop one matching pair of quotes and cut long values on a
 * character boundary. Writes produce the whole file again with CR LF line ends, keep every other
 * line, and leave the file untouched when it cannot be written or read.
 */
#include "settei/profile_file.h"

#include <gtest/gtest.h>

#include "main/cp932.h"
#include "support/temp_folder.h"

namespace kelmora {
namespace {

using testing::TempFolder;

// profile is bound to kelmora.ini in the temporary folder. Each read goes back to the file, so a
// folder.put between calls is seen by the next read.
struct ProfileFileTest : ::testing::Test {
    TempFolder folder;
    RealFileSystem files;
    ProfileFile profile{files, folder.file("kelmora.ini")};
};

// Expected results: "left" exists only in a comment line, so it is absent. "top" takes the first
// copy, 25, with spaces trimmed. "jouchuu" sits only in the second [FORM] copy, so it is absent.
// "empty=" gives an empty string rather than nothing. [print] does not exist. CR LF and LF line
// ends both split lines.
TEST_F(ProfileFileTest, ReadsFindKeysWithoutRegardToCaseAndSpacing) {
    folder.put("kelmora.ini",
               "; calendar settings\r\n"
               "[Form]\r\n"
               "Toolbar=0\r\n"
               "  top =  25  \r\n"
               ";left=99\r\n"
               "top=77\r\n"            // a second copy: the first one counts
               "\r\n"
               "[memo]\n"               // LF line ends, as an editor may leave them
               "width=150\n"
               "empty=\n"
               "[FORM]\n"               // a later copy of a section is not looked at
               "jouchuu=1");           // no final line end
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"form", "toolbar", "0"},     {"FORM", "TOOLBAR", "0"}, {"form", "top", "25"},
        {"form", "left", std::nullopt}, {"memo", "width", "150"}, {"MEMO", "Empty", ""},
        {"form", "width", std::nullopt}, {"form", "jouchuu", std::nullopt}, {"print", "top", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(profile.read(c.section, c.key), c.value) << c.section << "/" << c.key;
}

// One pair of identical quotes at both ends, after trimming, is removed. "a"b" loses only the
// outer pair. A lone quote, mismatched quotes, or a quote at one end only stay as written.
TEST_F(ProfileFileTest, QuotesRoundAValueAreDropped) {
    const std::string mincho = cp932::literal("ＭＳ 明朝");
    struct Case {
        std::string written, read;
    } cases[] = {
        {"\"" + mincho + "\"", mincho}, {"'" + mincho + "'", mincho}, {"  \"a b\"  ", "a b"},
        {"\"\"", ""},                  {"\"a\"b\"", "a\"b"},            {"\"", "\""},
        {"\"a'", "\"a'"},              {"a\"", "a\""},                  {"\"0x10\"", "0x10"},
    };
    for (const Case& c : cases) {
        folder.put("kelmora.ini", "[nen]\r\nfontname=" + c.written + "\r\n");
        EXPECT_EQ(profile.read("nen", "fontname"), c.read) << c.written;
    }
    // Writing keeps a value as it is given.
    ASSERT_TRUE(profile.write("nen", "fontname", "\"x\""));
    // On a file holding only the one section and key, the rewrite keeps the value's quotes and
    // gives the file back byte for byte.
    EXPECT_EQ(folder.get("kelmora.ini"), "[nen]\r\nfontname=\"x\"\r\n");
}

// Reading a file that does not exist yields nothing and does not create the file.
TEST_F(ProfileFileTest, MissingFileReadsAsNothing) {
    EXPECT_EQ(profile.read("form", "top"), std::nullopt);
    EXPECT_FALSE(folder.has("kelmora.ini"));
}

TEST_F(ProfileFileTest, DoubleByteNamesAreComparedExactly) {
    // The second byte of "ア" (83 41) is an ASCII "A"; it must not match "ヂ" (83 61).
    const std::string a = cp932::literal("ア"), di = cp932::literal("ヂ");
    folder.put("kelmora.ini", "[s]\r\n" + a + "=1\r\n");
    // "S" still finds section "s", so single-byte letters fold case, while the key's bytes are
    // compared exactly.
    EXPECT_EQ(profile.read("S", a), "1");
    EXPECT_EQ(profile.read("s", di), std::nullopt);
}

// Values keep at most 1023 bytes. In the first case, 1022 x's plus a 2-byte kanji would reach
// 1024, so the kanji is dropped whole and 1022 bytes remain. In the second, 1021 x's plus the
// kanji make exactly 1023, so it is kept and only "tail" is cut.
TEST_F(ProfileFileTest, LongValueIsCutWithoutSplittingACharacter) {
    const std::string kanji = cp932::literal("明");
    const std::string value = std::string(1022, 'x') + kanji + "tail";
    folder.put("kelmora.ini", "[nen]\r\nfontname=" + value + "\r\n");
    EXPECT_EQ(profile.read("nen", "fontname"), std::string(1022, 'x'));
    folder.put("kelmora.ini", "[nen]\r\nfontname=" + std::string(1021, 'x') + kanji + "tail\r\n");
    EXPECT_EQ(profile.read("nen", "fontname"), std::string(1021, 'x') + kanji);
}

// The added key goes after the section's last non-blank line, even a comment or an unparsed line
// such as "mystery line", and before the trailing blank lines. A replaced line drops its spacing.
// A file without a final line end gets one before the new section. A value is cut at its first
// line break, so it cannot start a new section.
TEST_F(ProfileFileTest, WritesReplaceAppendOrCreateAndKeepEveryOtherLine) {
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nothing: no file
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    } cases[] = {
        {"first write creates the file", std::nullopt, "form", "top", "10", "[form]\r\ntop=10\r\n"},
        {"replaces the line in place, in the caller's spelling",
         "[FORM]\r\n TOP = 5 \r\nleft=3\r\n", "form", "top", "7", "[FORM]\r\ntop=7\r\nleft=3\r\n"},
        {"adds a missing key after the section's last line, before blank lines and the next section",
         "[form]\r\ntop=1\r\n\r\n[memo]\r\nwidth=100\r\n", "form", "left", "2",
         "[form]\r\ntop=1\r\nleft=2\r\n\r\n[memo]\r\nwidth=100\r\n"},
        {"adds a missing section at the end", "[form]\r\ntop=1", "print", "top", "2",
         "[form]\r\ntop=1\r\n[print]\r\ntop=2\r\n"},
        {"a key of the same name in another section is not touched", "[memo]\r\ntop=9\r\n[form]\r\n", "form",
         "top", "1", "[memo]\r\ntop=9\r\n[form]\r\ntop=1\r\n"},
        {"comments, blank lines and odd spacing survive; lines end in CR LF",
         "; my settings\n\n[ form ]\n  toolbar = 1   \n;top=3\nmystery line\n\n\n[memo]\nwidth\t=\t120\n", "form",
         "top", "40",
         "; my settings\r\n\r\n[ form ]\r\n  toolbar = 1   \r\n;top=3\r\nmystery line\r\ntop=40\r\n\r\n\r\n"
         "[memo]\r\nwidth\t=\t120\r\n"},
        {"a value cannot break the line", "", "nen", "fontname", "a\r\n[x]", "[nen]\r\nfontname=a\r\n"},
    };
    for (const Case& c : cases) {
        // Each case starts with no file. An empty before string means an existing empty file, not
        // a missing one.
        std::filesystem::remove(folder.file("kelmora.ini"));
        if (c.before) folder.put("kelmora.ini", *c.before);
        EXPECT_TRUE(profile.write(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(folder.get("kelmora.ini"), c.after) << c.name;
    }
}

// "form"/"left" goes into the first [form] even though the later [FORM] copy already has left=9,
// which stays as it was. "MEMO"/"height" lands after "odd line". [print] is opened once at the end
// and reused for its second key.
TEST(ProfileDocument, ManyKeysSetInOneDocumentComeOutAsOneKeyAtATimeWould) {
    // Sets that add to one section, replace, go to a later copy's name and
    // open new sections, on a file with comments and odd lines.
    const std::string before =
        "; mine\r\n[form]\r\ntop=1\r\n\r\n[memo]\n width = 120 \nodd line\n\n[FORM]\nleft=9\n";
    const struct {
        const char *section, *key, *value;
    } sets[] = {{"form", "left", "2"},    {"memo", "width", "150"}, {"print", "top", "4"},
                {"form", "toolbar", "0"}, {"MEMO", "height", "70"}, {"print", "left", "5"},
                {"form", "top", "7"}};
    // set edits the parsed lines in memory, bytes() writes them back out with CR LF line ends, and
    // value reads from the edited state.
    ProfileDocument document(before);
    for (const auto& s : sets) document.set(s.section, s.key, s.value);
    EXPECT_EQ(document.bytes(),
              "; mine\r\n[form]\r\ntop=7\r\nleft=2\r\ntoolbar=0\r\n\r\n[memo]\r\nwidth=150\r\nodd line\r\n"
              "height=70\r\n\r\n[FORM]\r\nleft=9\r\n[print]\r\ntop=4\r\nleft=5\r\n");
    for (const auto& s : sets) EXPECT_EQ(document.value(s.section, s.key), s.value) << s.section << "/" << s.key;

    // The same through the file, one key per replace.
    TempFolder folder;
    RealFileSystem files;
    ProfileFile file(files, folder.file("kelmora.ini"));
    folder.put("kelmora.ini", before);
    for (const auto& s : sets) ASSERT_TRUE(file.write(s.section, s.key, s.value));
    // Each file.write reads and replaces the whole file, so seven separate writes must end in the
    // same bytes as the seven in-memory sets.
    EXPECT_EQ(folder.get("kelmora.ini"), document.bytes());
}

// The name ends in two double-byte characters whose trail byte is 0x5C. Reading back the exact
// bytes shows neither write nor read alters or splits on them.
TEST_F(ProfileFileTest, WrittenValueReadsBackByteForByte) {
    const std::string name = cp932::literal("ＭＳ Ｐゴシック") + "\x81\x5C\x83\x5C";  // trail bytes 5C ("\")
    ASSERT_TRUE(profile.write("youbi", "fontname", name));
    EXPECT_EQ(profile.read("youbi", "fontname"), name);
}

TEST_F(ProfileFileTest, ReadOnlyFileIsRefusedAndLeftAsItWas) {
    const std::string before = "[form]\r\ntop=1\r\n";
    folder.put("kelmora.ini", before);
    folder.makeReadOnly("kelmora.ini");
    // The refused write returns false, the content stays as it was, and no kelmora.ini.tmp is left
    // beside it.
    EXPECT_FALSE(profile.write("form", "top", "2"));
    EXPECT_EQ(folder.get("kelmora.ini"), before);
    EXPECT_FALSE(folder.has("kelmora.ini.tmp"));
}

// A file that exists but cannot be read is not replaced by one holding only
// the new key.
class UnreadableFiles : public RealFileSystem {
public:
    // Every read reports ReadError whatever the path; the other file operations are inherited from
    // the real file system.
    ReadResult readFile(const std::string&, std::size_t) const override {
        return {ReadResult::ReadError, {}, {FileProblem::Other}};
    }
};

TEST_F(ProfileFileTest, UnreadableFileIsNotOverwritten) {
    const std::string before = "[form]\r\ntop=1\r\nleft=2\r\n";
    folder.put("kelmora.ini", before);
    UnreadableFiles unreadable;
    ProfileFile file(unreadable, folder.file("kelmora.ini"));
    // The write must fail instead of treating the unreadable file as empty, which would leave only
    // [form] top=5.
    EXPECT_FALSE(file.write("form", "top", "5"));
    EXPECT_EQ(folder.get("kelmora.ini"), before);
}

}  // namespace
}  // namespace kelmora
