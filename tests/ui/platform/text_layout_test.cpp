/*
 * Checks MemoTextLayout, which breaks memo text into lines for a font and a width, against the
 * editor and against pixels. The same text and width go through lineCount, lines and draw. The
 * tests require all of the following: those three agree with TCanvasEdit's own wrapping; draw
 * leaves out a line that does not fit under its height limit; the shaped lines it keeps paint
 * exactly what plain text on the baseline paints; and a paragraph laid out again after many others
 * breaks as before. normalised gives the form of the text that both the editor and the plain-text
 * reference receive.
 */
#include "platform/text_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QFontMetrics>
#include <QPainter>

#include "CanvasEdit/TCanvasEdit.h"

namespace kelmora {
namespace {

// The editor's own wrapping, the measurement and the drawing must break a
// memo into the same lines.
TEST(MemoTextLayout, EditorMeasurementAndDrawingAgree) {
    // The cases are: empty text, one character, long unspaced Japanese, one overlong Latin word,
    // spaced words, CRLF breaks with a trailing one, only breaks, trailing spaces and mixed
    // scripts. Each takes a different path through the line breaking.
    const QString texts[] = {
        QString(),
        QStringLiteral("a"),
        QStringLiteral("会議"),
        QStringLiteral("今日は朝から夕方まで打ち合わせが続きますので電話は控えてください"),
        QStringLiteral("Supercalifragilisticexpialidocious-and-more-words-without-any-space"),
        QStringLiteral("short words that wrap at the boundary of a word when the line is full"),
        QStringLiteral("一行目\r\n二行目\r\n"),
        QStringLiteral("\r\n\r\n"),
        QStringLiteral("trailing space   \r\nx"),
        QStringLiteral("混在 mixed テキスト with 英字 and 10:00〜12:00 の予定"),
    };
    const int widths[] = {60, 95, 195};
    QFont plain(QStringLiteral("ＭＳ Ｐゴシック"));
    plain.setPointSize(9);
    // These guards prove the inputs really wrap: the long Japanese line needs more than three
    // lines at 60 pixels.
    ASSERT_GT(MemoTextLayout::lineCount(texts[3], plain, 60), 3);  // the table really wraps
    // Two lines of text that end in CRLF count as 3, so the empty line after a trailing break is
    // counted.
    ASSERT_EQ(MemoTextLayout::lineCount(texts[6], plain, 195), 3);
    for (bool italic : {false, true}) {
        for (int size : {9, 12}) {
            QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
            font.setPointSize(size);
            font.setItalic(italic);
            for (int width : widths) {
                TCanvasEdit editor;
                editor.setFont(font);
                editor.setTextMargins(4, 3, 2);
                // The widget is six pixels wider than the layout width, and the loop below
                // requires the editor's text width to equal that layout width exactly.
                editor.resize(width + 6, 400);
                editor.show();
                for (const QString& text : texts) {
                    // The editor gets the normalised text while lineCount and draw get the raw
                    // text, so the layout must break the raw text just as the editor breaks its
                    // normalised form.
                    editor.setPlainText(MemoTextLayout::normalised(text));
                    // Processing events lets the editor lay out the new text before its line count
                    // is read.
                    QApplication::processEvents();
                    ASSERT_EQ(editor.textWidth(), width);
                    const int measured = MemoTextLayout::lineCount(text, font, width);
                    EXPECT_EQ(editor.lineCount(), measured)
                        << text.toStdString() << " width " << width << " size " << size << " italic " << italic;
                    // Drawing: count the lines that reach the canvas.
                    QImage image(width + 20, measured * MemoTextLayout::lineHeight(font) + 20, QImage::Format_RGB32);
                    image.fill(Qt::white);
                    QPainter p(&image);
                    // draw returns how many lines it drew. The limit is the image height, 20
                    // pixels more than the measured lines need, so every line fits and the count
                    // must equal the measurement.
                    EXPECT_EQ(MemoTextLayout::draw(p, text, font, width, QPointF(0, 0), image.height(), Qt::yellow),
                              measured);
                }
            }
        }
    }
}

TEST(MemoTextLayout, LastLineThatDoesNotFitIsNotDrawn) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(9);
    const int lh = MemoTextLayout::lineHeight(font);
    QImage image(100, 10 * lh, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Room for two whole lines and most of a third.
    MemoTextLayout::draw(p, QStringLiteral("一\r\n二\r\n三"), font, 90, QPointF(0, 0), 3 * lh - 1, Qt::yellow);
    p.end();
    // This reports whether any pixel in the first 30 columns of the line band that starts at top
    // is not white.
    auto rowHasInk = [&](int top) {
        for (int y = top; y < top + lh; ++y)
            for (int x = 0; x < 30; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
        return false;
    };
    EXPECT_TRUE(rowHasInk(0));
    EXPECT_TRUE(rowHasInk(lh));
    // The third band stays blank: a line that does not fit is left out whole, not clipped.
    EXPECT_FALSE(rowHasInk(2 * lh));
}

// Each line drawn as plain text on the font's baseline, over its fill: what
// the grid showed before lines were kept shaped between paints.
QImage drawnAsPlainText(const QString& text, const QFont& font, int width, qreal scale) {
    // The image is sized in device pixels and the painter is scaled. At 3.125, one layout pixel
    // covers just over three image pixels.
    QImage image(static_cast<int>((width + 20) * scale), static_cast<int>(200 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QString plain = MemoTextLayout::normalised(text);
    // The reference starts 3 down and 4 across, the origin drawnByTheLayout passes to draw, so the
    // two images line up pixel for pixel.
    qreal y = 3;
    for (const LaidLine& line : MemoTextLayout::lines(text, font, width)) {
        // Trailing spaces are dropped before measuring, so the fill ends at the last visible
        // character.
        QString part = plain.mid(line.start, line.length);
        while (part.endsWith(QLatin1Char(' '))) part.chop(1);
        p.fillRect(QRectF(4, y, metrics.horizontalAdvance(part), metrics.lineSpacing()), Qt::yellow);
        p.drawText(QPointF(4, y + metrics.ascent()), part);
        y += metrics.lineSpacing();
    }
    return image;
}

QImage drawnByTheLayout(const QString& text, const QFont& font, int width, qreal scale) {
    QImage image(static_cast<int>((width + 20) * scale), static_cast<int>(200 * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(scale, scale);
    // The height limit of 200 layout units is the image's full logical height, so no line is cut
    // off.
    MemoTextLayout::draw(p, text, font, width, QPointF(4, 3), 200, Qt::yellow);
    return image;
}

// The shaped lines kept between paints draw the same pixels as plain text:
// faces mixed in one line, lines through and under the text, on the screen
// and at a printed page's density; a second paint from the kept lines too.
TEST(MemoTextLayout, KeptLinesDrawWhatPlainTextDraws) {
    const QString texts[] = {
        QStringLiteral("9:00 朝会\r\n10:30 打合せ  \r\n\r\n資料作成"),
        QStringLiteral("AV To fi ffi ½ № ①② ㈱ 髙﨑 𠮷野家 ♪☆ ｱｲｳ ｶﾞﾊﾟ"),
        QStringLiteral("今日は朝から夕方まで打ち合わせが続きます"),
    };
    for (const char* face : {"ＭＳ Ｐゴシック", "DejaVu Sans"}) {
        // Bits 1, 2, 4 and 8 select bold, italic, underline and strike-out; 1 | 2 tries bold and
        // italic together.
        for (std::uint8_t style : {0, 1 | 2, 4, 8}) {
            QFont font(QString::fromUtf8(face));
            font.setPointSize(12);
            font.setBold(style & 1);
            font.setItalic(style & 2);
            font.setUnderline(style & 4);
            font.setStrikeOut(style & 8);
            for (qreal scale : {1.0, 3.125}) {
                for (const QString& text : texts) {
                    const QImage expected = drawnAsPlainText(text, font, 95, scale);
                    // QImage equality compares every pixel, so any shift in glyph position, fill
                    // width or decoration fails.
                    EXPECT_TRUE(drawnByTheLayout(text, font, 95, scale) == expected)
                        << face << " style " << int{style} << " scale " << scale << ": " << text.toStdString();
                    EXPECT_TRUE(drawnByTheLayout(text, font, 95, scale) == expected) << "drawn again";
                }
            }
        }
    }
}

// More paragraphs than are kept: the first ones, laid out again, still
// break as they did.
TEST(MemoTextLayout, ForgottenParagraphsAreLaidOutAgainAlike) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(9);
    const QString first = QStringLiteral("今日は朝から夕方まで打ち合わせが続きます");
    const std::vector<LaidLine> before = MemoTextLayout::lines(first, font, 60);
    ASSERT_GT(before.size(), 1u);
    // The 5000 distinct paragraphs laid out in between push the first paragraph out of what is
    // kept, so the next call must lay it out from scratch.
    for (int i = 0; i < 5000; ++i) MemoTextLayout::lineCount(QStringLiteral("予定 %1").arg(i), font, 60);
    const std::vector<LaidLine> after = MemoTextLayout::lines(first, font, 60);
    ASSERT_EQ(after.size(), before.size());
    // Only start and length are compared, the two LaidLine fields that place each line in the
    // text.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].start, before[i].start);
        EXPECT_EQ(after[i].length, before[i].length);
    }
}

}  // namespace
}  // namespace kelmora
