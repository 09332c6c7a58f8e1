/*
 * Tests the focus label in several ways. It checks where the text rectangle lies for each
 * alignment, with and without a picture. It checks that hover and the pointing-hand cursor follow
 * only that rectangle, and which font draws hovered text. It also checks that only one label per
 * parent is hovered, and how auto-size adds room for the picture. Each test builds a fresh form
 * holding one 200 by 30 label with a 16-pixel picture list, and moves the pointer by sending
 * mouse-move events straight to a label.
 */
#include "PdCtrls/focus_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include "platform/dialog_font.h"

namespace kelmora {
namespace {

// The move carries no button and pairs the widget-local point with its global position from
// mapToGlobal, so the label sees consistent coordinates without the window system.
void movePointer(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

struct LabelOnForm {
    QWidget form;
    // The form is its Qt parent and deletes it when the struct goes away.
    TFocusLabel* label = new TFocusLabel(&form);
    TImageList images{QSize(16, 16)};

    LabelOnForm() {
        QPixmap red(16, 16);
        red.fill(Qt::red);
        images.add(red);
        label->setFont(dialogFont(16));
        label->setCaption(QStringLiteral("kelmora.jp"));
        label->setAutoSize(false);
        label->setGeometry(10, 10, 200, 30);
        form.resize(300, 120);
        form.show();
    }
    // The expected width is measured with the label's own font and caption, so the checks hold
    // whichever font the platform substitutes.
    int captionWidth() const { return QFontMetrics(label->font()).horizontalAdvance(label->Caption()); }
};

TEST(FocusLabel, TextRectangleFollowsAlignmentAndPicture) {
    // A left-aligned caption starts past the 16-wide picture plus the spacing: 18 with spacing 2,
    // 22 with spacing 6. Right alignment ignores the picture. Centring centres the text in what is
    // left after the picture.
    const struct {
        TAlignment alignment;
        int imageIndex;
        int spacing;
        // left edge of the text for a caption of width cx in a 200-wide label
        int (*left)(int cx);
    } cases[] = {
        {taLeftJustify, -1, 2, [](int) { return 0; }},
        {taLeftJustify, 0, 2, [](int) { return 18; }},
        {taLeftJustify, 0, 6, [](int) { return 22; }},
        {taRightJustify, -1, 2, [](int cx) { return 200 - cx; }},
        {taRightJustify, 0, 2, [](int cx) { return 200 - cx; }},
        {taCenter, -1, 2, [](int cx) { return (200 - cx) / 2; }},
        {taCenter, 0, 2, [](int cx) { return (200 - cx - 18) / 2 + 18; }},
    };
    for (const auto& c : cases) {
        LabelOnForm f;
        f.label->setImages(&f.images);
        f.label->setSpacing(c.spacing);
        f.label->setImageIndex(c.imageIndex);
        f.label->setAlignment(c.alignment);
        const int cx = f.captionWidth();
        const int cy = QFontMetrics(f.label->font()).height();
        // The text is centred vertically in the 30-pixel-high label.
        const QRect expected(c.left(cx), (30 - cy) / 2, cx, cy);
        EXPECT_EQ(f.label->textRect(), expected) << "alignment " << c.alignment << " image " << c.imageIndex;
    }
}

// Hover needs the pointer over the text itself, not merely over the label. Enter and exit fire
// once per change, and a Leave event ends hover as well.
TEST(FocusLabel, HoverOnlyOverTheText) {
    LabelOnForm f;
    int entered = 0, exited = 0;
    QObject::connect(f.label, &TFocusLabel::OnEnter, [&] { ++entered; });
    QObject::connect(f.label, &TFocusLabel::OnExit, [&] { ++exited; });
    const QRect text = f.label->textRect();

    movePointer(f.label, QPoint(text.right() + 20, text.center().y()));  // empty area beside the text
    EXPECT_FALSE(f.label->hovered());
    EXPECT_NE(f.label->cursor().shape(), Qt::PointingHandCursor);

    movePointer(f.label, text.center());
    EXPECT_TRUE(f.label->hovered());
    EXPECT_EQ(f.label->cursor().shape(), Qt::PointingHandCursor);
    // A second move still inside the text must not fire OnEnter again.
    movePointer(f.label, text.center() + QPoint(1, 0));
    EXPECT_EQ(entered, 1);

    movePointer(f.label, QPoint(text.right() + 20, text.center().y()));
    EXPECT_FALSE(f.label->hovered());
    EXPECT_NE(f.label->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(exited, 1);

    movePointer(f.label, text.center());
    // Leave while hovered counts as the second exit.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.label, &leave);
    EXPECT_FALSE(f.label->hovered());
    EXPECT_EQ(exited, 2);
}

TEST(FocusLabel, NoHoverWhenNotFocusble) {
    LabelOnForm f;
    f.label->setFocusble(false);
    movePointer(f.label, f.label->textRect().center());
    EXPECT_FALSE(f.label->hovered());
}

// The resting colour is set black in the test that uses this, so a pure (0, 0, 255) pixel is
// expected only in the hovered drawing.
bool hasPureBlue(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) == QColor(0, 0, 255)) return true;
    return false;
}

TEST(FocusLabel, HoveredTextIsDrawnInTheFocusedFont) {
    LabelOnForm f;
    f.label->setFontColor(Qt::black);
    EXPECT_FALSE(hasPureBlue(f.label->grab().toImage()));
    movePointer(f.label, f.label->textRect().center());
    EXPECT_TRUE(hasPureBlue(f.label->grab().toImage()));
    EXPECT_TRUE(f.label->FontFocused().underline());
}

// The hit rectangle stays the one measured with the resting font. A point inside the enlarged
// hovered text but outside the resting rectangle therefore ends hover.
TEST(FocusLabel, LargerFocusedFontKeepsTheRestingHitRectangle) {
    LabelOnForm f;
    const QRect resting = f.label->textRect();
    f.label->setFontFocused(dialogFont(40), QColor(0, 0, 255));
    EXPECT_EQ(f.label->textRect(), resting);
    movePointer(f.label, f.label->textRect().center());
    ASSERT_TRUE(f.label->hovered());
    movePointer(f.label, QPoint(resting.right() + 10, resting.center().y()));  // inside the big text
    EXPECT_FALSE(f.label->hovered());
}

// Moving onto the second label sends no Leave to the first, yet the first's hover ends and it
// reports exactly one exit.
TEST(FocusLabel, OneHoveredLabelPerParent) {
    LabelOnForm f;
    auto* second = new TFocusLabel(&f.form);
    second->setCaption(QStringLiteral("second"));
    second->move(10, 60);
    second->show();
    int firstExits = 0;
    QObject::connect(f.label, &TFocusLabel::OnExit, [&] { ++firstExits; });

    movePointer(f.label, f.label->textRect().center());
    ASSERT_TRUE(f.label->hovered());
    movePointer(second, second->textRect().center());  // no Leave reached the first
    EXPECT_TRUE(second->hovered());
    EXPECT_FALSE(f.label->hovered());
    EXPECT_EQ(firstExits, 1);
}

// Auto-size makes the width the caption alone. Once a picture is shown, the width grows by the
// picture's 16 pixels plus the spacing of 2 the test expects.
TEST(FocusLabel, AutoSizeLeavesRoomForThePictureOnly) {
    LabelOnForm f;
    f.label->setAutoSize(true);
    const int cx = f.captionWidth();
    EXPECT_EQ(f.label->width(), cx);
    f.label->setImages(&f.images);
    f.label->setImageIndex(0);
    EXPECT_EQ(f.label->width(), cx + 16 + 2);
    EXPECT_EQ(f.label->textRect().left(), 18);
}

}  // namespace
}  // namespace kelmora
