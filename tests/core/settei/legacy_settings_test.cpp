/*
 * Checks how the binary legacy settings file becomes Settings, and how it is replaced by the text
 * settings file. The parse tests pass parseLegacySettings the bytes that legacyFile builds for
 * versions 10, 12, 13 and 14, sometimes with the memo height and text positions overridden. They
 * compare the result field by field. Truncated and empty inputs show which fields fall back to
 * defaultSettings. The ConversionTest cases run loadStartupSettings on a temporary folder. A
 * readable kelmora.wst is parsed, written out as kelmora.ini and deleted, and later starts read
 * the ini. A failed write or open leaves both files alone and returns a CP932 message.
 */
#include "settei/legacy_settings.h"

#include <gtest/gtest.h>

#include "main/cp932.h"
#include "settei/settings_file.h"
#include "support/legacy_settings_bytes.h"
#include "support/temp_folder.h"

namespace kelmora {
namespace {

using testing::TempFolder;
using testing::legacyFile;
using testing::LegacyFields;

// The expected values differ from field to field, so a read from the wrong place fails one
// specific check. The window height and width come back beside the settings, not inside them.
TEST(LegacySettings, Version13CarriesEveryField) {
    const LegacySettings legacy = parseLegacySettings(legacyFile(13));
    const Settings& s = legacy.settings;
    EXPECT_EQ(s.left, 120);
    EXPECT_EQ(s.top, -5);
    EXPECT_EQ(legacy.windowHeight, 480);
    EXPECT_EQ(legacy.windowWidth, 730);
    EXPECT_FALSE(s.toolbar);
    EXPECT_EQ(s.title, (TitleFont{22, cp932::literal("ＭＳ 明朝"), 0x000080, StyleBold | StyleUnderline}));
    EXPECT_EQ(s.memo.width, 140);
    EXPECT_EQ(s.memo.height, 55);
    EXPECT_EQ(s.header.textpos, 2);
    EXPECT_EQ(s.date.textpos, 1);
    EXPECT_EQ(s.header.font, (Tfontset{10, "Header", StyleItalic, 1, 2, 0}));
    EXPECT_EQ(s.date.font, (Tfontset{11, "Date", StyleBold | StyleStrikeOut, 3, 4, 0}));
    EXPECT_EQ(s.memo.font, (Tfontset{12, cp932::literal("メモ"), StyleUnderline, 5, 6, 0x23}));
    EXPECT_EQ(s.header.bkcolor1, 0x11u);
    EXPECT_EQ(s.header.bkcolor2, 0x12u);
    EXPECT_EQ(s.date.bkcolor1, 0x13u);
    EXPECT_EQ(s.date.bkcolor2, 0x14u);
    EXPECT_EQ(s.memo.bkcolor1, 0x15u);
    EXPECT_EQ(s.memo.bkcolor2, 0x16u);
    EXPECT_TRUE(s.deleteOldFiles);
    EXPECT_EQ(s.keepMonths, 5);
    EXPECT_EQ(s.date.bkrinsetu, 0x21u);
    EXPECT_EQ(s.memo.bkrinsetu, 0x22u);
    EXPECT_EQ(s.todayColour, 0x24u);
    EXPECT_FALSE(s.todayMark);
    EXPECT_EQ(s.weeklyHolidays, (std::array<bool, 7>{false, true, false, false, false, true, true}));
    // Set by the conversion itself, or kept from before loading.
    EXPECT_TRUE(s.focusFrame);
    EXPECT_EQ(s.arrowColour, 0x008000u);
    EXPECT_TRUE(s.deleteWarning);
    // These match what the empty input gives further down. So they come from the conversion itself
    // or the defaults, not from the version-13 bytes.
    EXPECT_EQ(s.windowColour, kSystemButtonFace);
    EXPECT_FALSE(s.trayResidence);
    EXPECT_FALSE(s.mondayStart);
    EXPECT_FALSE(s.date.holiname);
    EXPECT_EQ(s.header.bkrinsetu, 0u);
    EXPECT_EQ(s.printTop + s.printLeft + s.printRight, 0);
}

// Version 12 still carries the date and memo rinsetu colours and the memo third font colour, but
// not the today mark or weekly holidays. Those keep their defaults, with only day 0 set. Version
// 10 has no rinsetu fields: the date one falls back to 0x808080, and the memo ones are taken from
// the memo weekday background and text colour.
TEST(LegacySettings, OlderVersionsLackTheLaterFields) {
    const Settings v12 = parseLegacySettings(legacyFile(12)).settings;
    EXPECT_EQ(v12.date.bkrinsetu, 0x21u);
    EXPECT_EQ(v12.memo.font.colour3, 0x23u);
    EXPECT_FALSE(v12.todayMark);
    EXPECT_EQ(v12.weeklyHolidays, (std::array<bool, 7>{true, false, false, false, false, false, false}));

    const Settings v10 = parseLegacySettings(legacyFile(10)).settings;
    EXPECT_EQ(v10.date.bkrinsetu, 0x808080u);
    EXPECT_EQ(v10.memo.bkrinsetu, 0x16u);      // the memo weekday background
    EXPECT_EQ(v10.memo.font.colour3, 6u);      // the memo weekday text colour
    EXPECT_EQ(v10.todayColour, 0xFF0000u);
    EXPECT_TRUE(v10.todayMark);
    EXPECT_EQ(v10.weeklyHolidays, (std::array<bool, 7>{true, false, false, false, false, false, false}));
    EXPECT_EQ(v10.keepMonths, 5);

    // A later version is read as version 13.
    EXPECT_EQ(parseLegacySettings(legacyFile(14)).settings, parseLegacySettings(legacyFile(13)).settings);
}

// Each case gives the stored memo height, header position and date position, then what should be
// read. Heights under 30 become 30: 20 and 29 both give 30, while 30 and 31 stay. Positions 0, 1
// and 2 are kept, and the out-of-range values here (header 3, date 255) become 0.
TEST(LegacySettings, MemoHeightAndTextPositionsAreKeptInRange) {
    struct Case {
        unsigned height, headerPos, datePos;
        int wantHeight, wantHeaderPos, wantDatePos;
    } cases[] = {{20, 3, 2, 30, 0, 2}, {29, 0, 255, 30, 0, 0}, {30, 1, 1, 30, 1, 1}, {31, 2, 0, 31, 2, 0}};
    for (const Case& c : cases) {
        // The second argument to legacyFile overrides the memo height and the two text positions
        // in otherwise ordinary version-13 bytes.
        const Settings s = parseLegacySettings(legacyFile(13, {c.height, c.headerPos, c.datePos})).settings;
        EXPECT_EQ(s.memo.height, c.wantHeight) << c.height;
        EXPECT_EQ(s.header.textpos, c.wantHeaderPos) << c.headerPos;
        EXPECT_EQ(s.date.textpos, c.wantDatePos) << c.datePos;
    }
}

TEST(LegacySettings, TruncatedFileKeepsDefaultsForTheMissingFields) {
    const std::string whole = legacyFile(13);
    const Settings defaults = defaultSettings();

    // Cut inside the title font's name (after version, window, toolbar and the length).
    const LegacySettings cutInName = parseLegacySettings(whole.substr(0, 2 + 16 + 1 + 2 + 3));
    // The prefix is 2 version bytes, 16 window bytes, 1 toolbar byte, 2 length bytes and 3 bytes
    // of the name, 24 in all. Everything before the name survives. The whole title and every later
    // group fall back to defaults rather than to half-read values.
    EXPECT_EQ(cutInName.settings.left, 120);
    EXPECT_EQ(cutInName.windowWidth, 730);
    EXPECT_FALSE(cutInName.settings.toolbar);
    EXPECT_EQ(cutInName.settings.title, defaults.title);
    EXPECT_EQ(cutInName.settings.memo, defaults.memo);
    EXPECT_EQ(cutInName.settings.weeklyHolidays, defaults.weeklyHolidays);

    // Cut in the middle of the weekly holidays: the days read count.
    const Settings cutInWeek = parseLegacySettings(whole.substr(0, whole.size() - 4)).settings;
    // Dropping the last 4 bytes keeps today's colour. Only the holiday days still present are read
    // from the file, so day 0 reads false, overriding the default true, and the cut days keep
    // their default false.
    EXPECT_EQ(cutInWeek.todayColour, 0x24u);
    EXPECT_EQ(cutInWeek.weeklyHolidays, (std::array<bool, 7>{false, true, false, false, false, false, false}));

    // Nothing at all: every default, with the window's own values for what
    // the legacy file never carries.
    const LegacySettings empty = parseLegacySettings("");
    // Empty input has no window height. Its settings equal the defaults except for the three
    // values the conversion always sets, the same ones seen in the version-13 test.
    EXPECT_EQ(empty.windowHeight, std::nullopt);
    Settings expected = defaults;
    expected.windowColour = kSystemButtonFace;
    expected.date.holiname = false;
    expected.printTop = expected.printLeft = expected.printRight = 0;
    EXPECT_EQ(empty.settings, expected);
}

struct ConversionTest : ::testing::Test {
    TempFolder folder;
    RealFileSystem files;
    std::string iniLine(const std::string& section, const std::string& key) {
        RealFileSystem fs;
        return ProfileFile(fs, folder.file("kelmora.ini")).read(section, key).value_or("<none>");
    }
};

TEST_F(ConversionTest, WritesTheSettingsFileAndDeletesTheLegacyFile) {
    folder.put("kelmora.wst", legacyFile(13));
    // A settings file already there is not read by a converting start.
    folder.put("kelmora.ini", "[form]\r\njouchuu=1\r\n[memo]\r\nwidth=77\r\n");
    const StartupSettings start = loadStartupSettings(files, folder.dir());
    EXPECT_EQ(start.error, std::nullopt);
    EXPECT_TRUE(start.fromLegacyFile);
    EXPECT_FALSE(folder.has("kelmora.wst"));
    EXPECT_FALSE(start.settings.trayResidence);
    EXPECT_EQ(start.settings.memo.width, 140);
    EXPECT_EQ(start.windowHeight, 480);

    // Converted values reach the ini in text form: colours by name and the negative top coordinate
    // as a signed number. jouchuu survives because the conversion edits keys in place rather than
    // rewriting the file. The conversion never writes holiname, so that key is absent.
    EXPECT_EQ(iniLine("form", "focus"), "1");
    EXPECT_EQ(iniLine("today", "yjcolor"), "clGreen");
    EXPECT_EQ(iniLine("nen", "yohakucolor"), "clBtnFace");
    EXPECT_EQ(iniLine("nen", "fontcolor"), "clMaroon");
    EXPECT_EQ(iniLine("memo", "width"), "140");
    EXPECT_EQ(iniLine("form", "top"), "-5");
    EXPECT_EQ(iniLine("form", "jouchuu"), "1");  // not a key the conversion writes
    EXPECT_EQ(iniLine("day", "holiname"), "<none>");

    // The next start reads the settings file.
    const StartupSettings next = loadStartupSettings(files, folder.dir());
    // Once the .wst is gone, loading reads the ini, and values such as the title size 22 survive
    // the round trip. The absent holiname now takes its default true.
    EXPECT_FALSE(next.fromLegacyFile);
    EXPECT_EQ(next.settings.memo.width, 140);
    EXPECT_TRUE(next.settings.date.holiname);  // its default from now on
    EXPECT_EQ(next.settings.title.size, 22);
}

// A read-only, empty kelmora.ini makes the conversion's write fail. The error names the ini path
// and is CP932, hence toUtf8. The .wst is kept, the ini stays empty, and the settings returned are
// still those parsed from the legacy bytes.
TEST_F(ConversionTest, FailedWriteKeepsTheLegacyFileAndTheSettingsRead) {
    folder.put("kelmora.wst", legacyFile(12));
    folder.put("kelmora.ini", "");
    folder.makeReadOnly("kelmora.ini");
    const StartupSettings start = loadStartupSettings(files, folder.dir());
    ASSERT_TRUE(start.error.has_value());
    EXPECT_EQ(cp932::toUtf8(*start.error), folder.file("kelmora.ini") + " に書き込めません");
    EXPECT_TRUE(folder.has("kelmora.wst"));
    EXPECT_EQ(folder.get("kelmora.ini"), "");
    EXPECT_EQ(start.settings, parseLegacySettings(legacyFile(12)).settings);
}

// Any path ending in .wst reports CannotOpen with NoPermission. Every other read goes to the real
// disk.
class LegacyUnopenable : public RealFileSystem {
public:
    ReadResult readFile(const std::string& path, std::size_t maxBytes) const override {
        if (path.ends_with(".wst")) return {ReadResult::CannotOpen, {}, {FileProblem::NoPermission}};
        return RealFileSystem::readFile(path, maxBytes);
    }
};

// When the .wst cannot be opened, loading falls back to the existing ini, so memo width is 77. It
// reports an open failure naming the .wst path and changes neither file.
TEST_F(ConversionTest, UnopenableLegacyFileStaysAndTheSettingsFileIsLoaded) {
    folder.put("kelmora.wst", legacyFile(13));
    folder.put("kelmora.ini", "[memo]\r\nwidth=77\r\n");
    LegacyUnopenable unopenable;
    const StartupSettings start = loadStartupSettings(unopenable, folder.dir());
    ASSERT_TRUE(start.error.has_value());
    EXPECT_EQ(cp932::toUtf8(*start.error), "ﾌｧｲﾙ " + folder.file("kelmora.wst") + " は開けません");
    EXPECT_TRUE(folder.has("kelmora.wst"));
    EXPECT_FALSE(start.fromLegacyFile);
    EXPECT_EQ(start.settings.memo.width, 77);
    EXPECT_EQ(folder.get("kelmora.ini"), "[memo]\r\nwidth=77\r\n");
}

// LegacySettingsFile::read only parses. It reports fromLegacyFile and the version-10 today colour,
// but deletes nothing and creates no ini.
TEST_F(ConversionTest, ReadingOnlyLeavesBothFilesAlone) {
    folder.put("kelmora.wst", legacyFile(10));
    const StartupSettings start = LegacySettingsFile(files, folder.dir()).read();
    EXPECT_TRUE(start.fromLegacyFile);
    EXPECT_EQ(start.settings.todayColour, 0xFF0000u);
    EXPECT_TRUE(folder.has("kelmora.wst"));
    EXPECT_FALSE(folder.has("kelmora.ini"));
}

}  // namespace
}  // namespace kelmora
