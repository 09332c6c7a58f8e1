/*
 * Builds a fixed-size dialog with two rows, each a year spinner and a month spinner, plus OK and
 * Cancel buttons, and keeps the two chosen months in order. Every spinner change goes through
 * spun, which turns a month stepped to 0 or 13 into a year carry and then pulls the other row
 * along if the rows crossed. setMonths fills both rows while adjusting_ is set, so spun ignores
 * those moves, and then runs spun once on the result. showEvent clears exportConfirmed on each
 * showing, so only OK in that showing sets it.
 */
#include "export/ui/export_range_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "CtrlsEx/button_ex.h"
#include "CtrlsEx/edit_ex.h"
#include "jump/up_down.h"
#include "main/month_model.h"
#include "platform/dialog_font.h"
#include "platform/screen_centre.h"

namespace kelmora {
namespace {

constexpr int kRowHeight = 25;

QLabel* label(QWidget* parent, const char* caption, int x, int y) {
    auto* text = new QLabel(QString::fromUtf8(caption), parent);
    text->setFont(dialogFont(14));
    // The width comes from the label's own size hint, so each caption is as wide as its text; only
    // the position and the row height are fixed.
    text->setGeometry(x, y, text->sizeHint().width(), kRowHeight);
    return text;
}

// A number field at (x, y) and its spin control at its right.
TUpDown* spinner(QWidget* parent, int x, int y, int width, int min, int max, TEditEx*& field) {
    TUpDown* spin = numberWithUpDown(parent, QRect(x, y, width, kRowHeight), min, max, field);
    field->setFont(dialogFont(16, true));
    return spin;
}

// One row: "caption [year]年 [month]月"; the caption's key goes to the year.
// The month runs 0..13: 0 and 13 are steps past the year's ends, carried at
// once. Returns the year's field.
TEditEx* monthRow(QWidget* parent, const char* caption, int y, TUpDown*& year, TUpDown*& month) {
    QLabel* rowLabel = label(parent, caption, 14, y);
    TEditEx* yearField = nullptr;
    TEditEx* monthField = nullptr;
    // The year is bounded to kMinYear..kMaxYear. The month allows 0 and 13 only so that spun can
    // see a step past the year's ends.
    year = spinner(parent, 112, y, 56, kMinYear, kMaxYear, yearField);
    label(parent, "年", 188, y);
    month = spinner(parent, 210, y, 36, 0, 13, monthField);
    label(parent, "月", 266, y);
    // The caption's mnemonic key focuses the year field.
    rowLabel->setBuddy(yearField);
    return yearField;
}

}  // namespace

Tform_export::Tform_export(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("iCalendar形式で書き出す"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(dialogFont(12));
    setFixedSize(300, 132);

    // Only the first row's year field is kept, so that showEvent can focus it.
    firstYearField = monthRow(this, "最初の月(&S)：", 12, upfirstyear, upfirstmonth);
    monthRow(this, "最後の月(&L)：", 46, uplastyear, uplastmonth);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 86, 300, 2);

    btnok = glyphButton(1, this);
    btnok->setGeometry(130, 96, 77, 27);
    btnok->setDefault(true);
    btncancel = glyphButton(2, this);
    btncancel->setGeometry(214, 96, 77, 27);

    // Both spinners of a row call spun with that row's flag, so the row the user moved wins when
    // the rows cross.
    for (TUpDown* spin : {upfirstyear, upfirstmonth})
        connect(spin, &TUpDown::positionChanged, this, [this] { spun(true); });
    for (TUpDown* spin : {uplastyear, uplastmonth})
        connect(spin, &TUpDown::positionChanged, this, [this] { spun(false); });
    connect(btnok, &QPushButton::clicked, this, [this] {
        exportConfirmed = true;
        accept();
    });
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tform_export::setMonths(YearMonth first, YearMonth last) {
    // While adjusting_ is set, spun returns at once, so any positionChanged raised by these two
    // moves is ignored. The single spun(true) afterwards moves last up to first if the preset
    // range was reversed.
    adjusting_ = true;
    setFirst(first);
    setLast(last);
    adjusting_ = false;
    spun(true);
}

YearMonth Tform_export::first() const { return {upfirstyear->Position(), upfirstmonth->Position()}; }
YearMonth Tform_export::last() const { return {uplastyear->Position(), uplastmonth->Position()}; }

void Tform_export::setFirst(YearMonth ym) {
    upfirstyear->setPosition(ym.year);
    // The month is clamped with no carry, unlike in spun: 0 becomes 1 and 15 becomes 12.
    upfirstmonth->setPosition(std::clamp(ym.month, 1, 12));
}

void Tform_export::setLast(YearMonth ym) {
    uplastyear->setPosition(ym.year);
    uplastmonth->setPosition(std::clamp(ym.month, 1, 12));
}

// A month spun past the year's end carries into the year (and stops at the
// calendar's ends); then the month just moved stays where the user put it
// and the other one follows if they crossed.
void Tform_export::spun(bool firstMoved) {
    // spun's own setPosition calls could call it again. The flag stops that nesting.
    if (adjusting_) return;
    adjusting_ = true;
    TUpDown* year = firstMoved ? upfirstyear : uplastyear;
    TUpDown* month = firstMoved ? upfirstmonth : uplastmonth;
    // For example, first at 2023 with month 13 becomes 2024-01. At kMaxYear the year stays and the
    // month stops at 12.
    if (month->Position() == 13) {
        const bool carried = year->Position() < kMaxYear;
        if (carried) year->setPosition(year->Position() + 1);
        month->setPosition(carried ? 1 : 12);
    } else if (month->Position() == 0) {
        const bool carried = year->Position() > kMinYear;
        if (carried) year->setPosition(year->Position() - 1);
        month->setPosition(carried ? 12 : 1);
    }
    // YearMonth compares by year, then month. If first is moved to 2024-03 while last is 2024-01,
    // last becomes 2024-03. If last was the row moved, first follows it down instead.
    if (last() < first()) {
        if (firstMoved) setLast(first());
        else setFirst(last());
    }
    adjusting_ = false;
}

void Tform_export::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    // The flag is cleared on every showing, so a previous OK does not count for this one.
    exportConfirmed = false;
    firstYearField->setFocus();
}

}  // namespace kelmora
