// Writes the fuzz targets' seed files, built from the formats themselves:
//   seed_corpus DIR   makes DIR/month_file, DIR/legacy_settings, DIR/settings_file

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/legacy_settings_bytes.h"
#include "main/cp932.h"
#include "main/month_file_format.h"
#include "memory_file_system.h"
#include "settei/settings_file.h"

namespace {

using namespace kelmora;
namespace fs = std::filesystem;

// Makes the folder and its parents first so the stream can open the file; binary mode keeps CR LF
// and CP932 bytes exactly as given.
void put(const fs::path& dir, const std::string& name, const std::string& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << bytes;
}

// A month built for the given year and number; a build that fails aborts, so no seed is ever
// encoded from an unbuilt month.
MonthModel month(int year, int number, bool mondayStart) {
    MonthModel m;
    m.year = static_cast<std::uint16_t>(year);
    m.month = static_cast<std::uint16_t>(number);
    m.mondayStart = mondayStart;
    if (!m.buildMonth()) std::abort();
    return m;
}

// An older file: the version given, holding only the sections it had.
std::string olderVersion(std::string bytes, std::uint16_t version, std::size_t keep) {
    // The version sits in the first two bytes, low byte first: version 13 gives 0x0D then 0x00.
    // The result is then cut to `keep` bytes.
    bytes[0] = static_cast<char>(version & 0xFF);
    bytes[1] = static_cast<char>(version >> 8);
    return bytes.substr(0, keep);
}

void monthSeeds(const fs::path& dir) {
    MonthModel empty = month(2024, 6, false);
    put(dir, "empty-sunday", *encodeMonthFile(empty));
    MonthModel full = month(2026, 8, true);
    // Week rows count from 1 here, so every column of every row the month uses gets a two-line
    // memo.
    for (int week = 1; week <= full.weekRows; ++week)
        for (int col = 0; col < kColumns; ++col) full.memos[col][week].text = cp932::literal("会議\r\n10時〜");
    // Marks, each arrow value from 1 to 3, and both colour kinds are set so the encoded file
    // carries every kind of field.
    full.marks[2][3].holidayMark = 1;
    full.marks[4][2].weekdayMark = 1;
    full.memos[1][1].arrow = 1;
    full.memos[2][1].arrow = 2;
    full.memos[3][1].arrow = 3;
    full.memos[5][4].hasBackColor = 1;
    full.memos[5][4].backColor = 0x123456;
    full.memos[6][5].hasFontColor = 1;
    full.memos[6][5].fontColor = 0xFF;
    const std::string bytes = *encodeMonthFile(full);
    put(dir, "full-monday", bytes);
    // Texts only (below version 13), and with marks (13..19).
    std::string sunday = *encodeMonthFile(month(2024, 6, false));
    // For the empty June 2024 month this counts four bytes, then two for each cell of its week
    // rows, as the end of the texts.
    const std::size_t textsEnd = 4 + 2 * kColumns * month(2024, 6, false).weekRows;
    put(dir, "version-10", olderVersion(sunday, 10, textsEnd));
    // Version 13 keeps seven more bytes and two for each cell of all kWeeks rows, the marks.
    put(dir, "version-13", olderVersion(sunday, 13, textsEnd + 7 + 2 * kColumns * kWeeks));
    // Version 20 keeps the whole file and only has its version rewritten.
    put(dir, "version-20", olderVersion(sunday, 20, sunday.size()));
}

void legacySeeds(const fs::path& dir) {
    // One seed for each of three legacy versions, plus a version 13 file cut to its first 40
    // bytes.
    for (unsigned version : {10u, 12u, 13u}) put(dir, "version-" + std::to_string(version), testing::legacyFile(version));
    put(dir, "truncated", testing::legacyFile(13).substr(0, 40));
}

void settingsSeeds(const fs::path& dir) {
    fuzz::MemoryFileSystem files;
    SettingsFile settings(files, "/calendar/");
    Settings s = defaultSettings();
    // Any write whose result tests true stops the run, so no seed comes from a half-written
    // settings file.
    if (settings.writeMigratedKeys(s) || settings.writeDialogKeys(s) || settings.writePrintMargins(2, 3, 3))
        std::abort();
    // The bytes are read back from the in-memory file system under the path the settings file
    // itself reports.
    put(dir, "every-key", files.files[settings.path()]);
    // Mixes CR LF, LF and a lone CR, spaces around keys, any case in sections and values, 0x and $
    // numbers, a negative width, colour names and a CP932 font name.
    put(dir, "hand-edited",
        "; comment\r\n[FORM]\r\n Top = 0x10 \r\nleft=$20\r\n[memo]\r\nwidth=-3\nbkcolor1=clBlack\rfontname=" +
            cp932::literal("ＭＳ ゴシック") + "\r\n[day]\r\nbkcolor2=$00FF00FF\r\n[nen]\r\nyohakucolor=clnone\r\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_corpus DIR\n");
        // 64 is the usage-error status of sysexits.
        return 64;
    }
    const fs::path dir = argv[1];
    monthSeeds(dir / "month_file");
    legacySeeds(dir / "legacy_settings");
    settingsSeeds(dir / "settings_file");
    return 0;
}
