// The small texts of a date cell with the almanac shown: at every width and
// on either side they keep clear of the number and of each other.

#include "main/ui/date_cell_texts.h"

#include <gtest/gtest.h>

#include <QFont>

namespace kelmora {
namespace {

QFontMetrics smallFont() {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(8);
    return QFontMetrics(font);
}

// The first entry is the one expected at the cell's edge; the shortening check below accepts only
// the holiday name as a cut text.
const QStringList kAlmanac = {QStringLiteral("先負"), QStringLiteral("春分")};
const QStringList kNames = {QStringLiteral("春分の日")};

// Every rect is measured with these same metrics, so a placed rect's width can be compared exactly
// with the advance of its text.
TEST(DateCellTexts, NeverOverlapAndStayInsideAtAnyWidth) {
    const QFontMetrics metrics = smallFont();
    const int almanacWidth = metrics.horizontalAdvance(kAlmanac[0]);
    bool sawShortened = false;
    for (bool atLeft : {false, true}) {
        // Both sides at every whole width from 20 to 220, so the loop passes through widths where
        // texts are dropped, shortened and whole.
        for (int width = 20; width <= 220; ++width) {
            const QRect textRect(5, 0, width, 17);
            // A two-digit number at the other side.
            const QRect number = atLeft ? QRect(textRect.right() - 13, 2, 14, 13) : QRect(5, 2, 14, 13);
            // With atLeft at width 20, textRect.right() is 24, so the number spans x 11 to 24, and
            // only 6 pixels are left for texts.
            const auto placed = layOutDateCellTexts(metrics, textRect, number, atLeft, kAlmanac, kNames);
            const std::string where = (atLeft ? "left, width " : "right, width ") + std::to_string(width);
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const QRect& r = placed[i].rect;
                // A shortened text's rect must shrink with it: width equals the advance of the
                // text actually placed.
                EXPECT_EQ(r.width(), metrics.horizontalAdvance(placed[i].text)) << where;
                EXPECT_TRUE(textRect.contains(r)) << where;
                EXPECT_FALSE(r.intersects(number)) << where << ": " << placed[i].text.toStdString();
                // Each text is checked against every earlier one, so each pair is tested once.
                for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(placed[j].rect)) << where;
            }
            // 六曜 comes first and sits at the edge once there is room for it.
            const int room = width - number.width();
            // Room counts the width left beside the 14-pixel number; between almanacWidth and
            // almanacWidth + 7 neither expectation applies.
            if (room < almanacWidth) {
                EXPECT_TRUE(placed.empty()) << where;
            }
            if (room >= almanacWidth + 8) {
                ASSERT_FALSE(placed.empty()) << where;
                EXPECT_EQ(placed[0].text, kAlmanac[0]) << where;
                EXPECT_EQ(atLeft ? placed[0].rect.left() : placed[0].rect.right(),
                          atLeft ? textRect.left() : textRect.right())
                    << where;
            }
            // The holiday name is whole or its beginning and an ellipsis.
            for (const PlacedText& t : placed) {
                // Whole texts are skipped; anything else must be a cut holiday name.
                if (kAlmanac.contains(t.text) || t.text == kNames[0]) continue;
                sawShortened = true;
                // A lone ellipsis fails the size check, and what precedes the ellipsis must begin
                // the full name.
                EXPECT_TRUE(t.text.size() > 1 && t.text.endsWith(QChar(0x2026)) && kNames[0].startsWith(t.text.chopped(1)))
                    << where << ": " << t.text.toStdString();
            }
        }
    }
    // Fails unless some width forced the holiday name to be shortened.
    EXPECT_TRUE(sawShortened);
}

TEST(DateCellTexts, AWideCellHoldsEveryTextWholeInOrderFromTheEdge) {
    const QFontMetrics metrics = smallFont();
    const QRect textRect(5, 0, 200, 17);
    // With the number at the left, the texts run from the right edge inward, each strictly left of
    // the one before.
    const auto right = layOutDateCellTexts(metrics, textRect, QRect(5, 2, 14, 13), false, kAlmanac, kNames);
    ASSERT_EQ(right.size(), 3u);
    EXPECT_EQ(right[0].text, QStringLiteral("先負"));
    EXPECT_EQ(right[1].text, QStringLiteral("春分"));
    EXPECT_EQ(right[2].text, QStringLiteral("春分の日"));
    EXPECT_LT(right[1].rect.right(), right[0].rect.left());
    EXPECT_LT(right[2].rect.right(), right[1].rect.left());

    // The number spans x 190 to 203, so the texts start at x 5 and run rightward.
    const auto left = layOutDateCellTexts(metrics, textRect, QRect(190, 2, 14, 13), true, kAlmanac, kNames);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].rect.left(), textRect.left());
    EXPECT_GT(left[1].rect.left(), left[0].rect.right());
    EXPECT_GT(left[2].rect.left(), left[1].rect.right());
}

}  // namespace
}  // namespace kelmora
