/*
 * Builds the memo search dialog: a text field with a search button, a list of found days through
 * HitListModel and HitDelegate, a status line, and Show and Close buttons. The search itself is
 * done by the owner's onSearch callback. runSearch converts the field to CP932, calls it, loads
 * the hits into the model and selects a row. An event filter makes Enter and Down act on the
 * control that has focus. showChosen stores the selected day in chosen_ before accepting, and
 * every showing clears chosen_ and reruns the field's text.
 */
#include "find/ui/find_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "find/ui/hit_list.h"
#include "platform/event_hook.h"
#include "platform/qt_text.h"
#include "platform/screen_centre.h"

namespace kelmora {
namespace {

bool isEnter(const QKeyEvent* key) {
    // Return or keypad Enter counts only with no modifier other than the keypad flag, so
    // Shift+Enter or Ctrl+Enter passes through untouched.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier);
}

QString statusText(std::size_t days, const std::vector<std::string>& unreadable) {
    // The first line gives the day count or a no-match message. With unreadable files, a second
    // line gives their number and their names joined by the Japanese comma; for example, 3 hits
    // and two bad files produce the count line, then a line naming both files.
    QString text = days == 0 ? japanese("該当するメモはありません")
                             : japanese("%1 件見つかりました").arg(static_cast<qulonglong>(days));
    if (!unreadable.empty()) {
        QStringList names;
        for (const std::string& name : unreadable) names << QString::fromStdString(name);
        text += japanese("\n読み込めないメモデータファイル %1 個は検索していません：%2")
                    .arg(unreadable.size())
                    .arg(names.join(japanese("、")));
    }
    return text;
}

}  // namespace

Tform_find::Tform_find(QWidget* parent) : QDialog(parent) {
    setWindowTitle(japanese("メモの検索"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(520, 380);

    auto* prompt = new QLabel(japanese("検索する文字(&T)："), this);
    EditText = new QLineEdit(this);
    prompt->setBuddy(EditText);
    BtnSearch = new QPushButton(japanese("検索(&S)"), this);
    BtnSearch->setDefault(true);

    hits_ = new HitListModel(this);
    ListHits = new QListView(this);
    ListHits->setModel(hits_);
    ListHits->setItemDelegate(new HitDelegate(ListHits));
    ListHits->setUniformItemSizes(true);
    ListHits->setSelectionMode(QAbstractItemView::SingleSelection);
    ListHits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* listCaption = new QLabel(japanese("見つかった日(&L)："), this);
    listCaption->setBuddy(ListHits);

    LabelStatus = new QLabel(this);
    LabelStatus->setWordWrap(true);
    BtnShow = new QPushButton(japanese("この日を表示(&D)"), this);
    BtnClose = new QPushButton(japanese("閉じる"), this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(prompt);
    searchRow->addWidget(EditText, 1);
    searchRow->addWidget(BtnSearch);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(LabelStatus, 1);
    buttonRow->addWidget(BtnShow);
    buttonRow->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(listCaption);
    layout->addWidget(ListHits, 1);
    layout->addLayout(buttonRow);

    connect(BtnSearch, &QPushButton::clicked, this, &Tform_find::search);
    connect(BtnShow, &QPushButton::clicked, this, &Tform_find::showChosen);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListHits, &QAbstractItemView::doubleClicked, this, &Tform_find::showChosen);
    // Show is enabled only while the list has a current row that maps to a day.
    connect(ListHits->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { BtnShow->setEnabled(currentDay().has_value()); });

    // Enter acts on the control that has it (the default button would search
    // again from the list); Down leaves the field for the list.
    auto* keys = new EventHook(this, [this](QObject* watched, QEvent* event) {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == EditText && isEnter(key)) {
            search();
            return true;
        }
        // Down leaves the field only when there are hits. It makes the first row current if none
        // is, and returning true swallows the key.
        if (watched == EditText && key->key() == Qt::Key_Down && hits_->rowCount() > 0) {
            ListHits->setFocus(Qt::TabFocusReason);
            if (!ListHits->currentIndex().isValid()) ListHits->setCurrentIndex(hits_->index(0));
            return true;
        }
        if (watched == ListHits && isEnter(key)) {
            showChosen();
            return true;
        }
        // Every other key and event reaches the control as usual.
        return false;
    });
    EditText->installEventFilter(keys);
    ListHits->installEventFilter(keys);
    // Show stays disabled until a search makes a row current.
    BtnShow->setEnabled(false);
}

void Tform_find::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen(this);
    // Clearing the earlier choice keeps it from being read as this showing's result after Close or
    // Escape.
    chosen_.reset();
    // The days of the last search, as the memos are now.
    if (!EditText->text().isEmpty()) runSearch(currentDay());
    // The text is selected, so typing replaces the last search's text.
    EditText->selectAll();
    EditText->setFocus(Qt::OtherFocusReason);
}

void Tform_find::search() {
    // A new search starts at the first row rather than keeping an earlier selection.
    runSearch(std::nullopt);
    // With hits, focus moves to the list. Otherwise it returns to the field with the text selected
    // for retyping.
    if (hits_->rowCount() > 0) {
        ListHits->setFocus(Qt::OtherFocusReason);
    } else {
        EditText->selectAll();
        EditText->setFocus(Qt::OtherFocusReason);
    }
}

void Tform_find::runSearch(std::optional<Date> keepDay) {
    const QString text = EditText->text();
    MemoSearchResult result;
    // A character no memo can hold is found nowhere.
    if (const std::optional<std::string> query = toCp932(text); query && !text.isEmpty() && onSearch)
        result = onSearch(*query);
    // If the text has no CP932 form, is empty, or there is no onSearch, the result stays empty:
    // the list is cleared, and a non-empty text reports no match.
    hits_->setHits(result.hits);
    // An empty field shows no status text at all.
    LabelStatus->setText(text.isEmpty() ? QString() : statusText(result.hits.size(), result.unreadable));
    // The row defaults to 0. If keepDay is the third hit, row becomes 2; if it is no longer found,
    // the first row is selected.
    int row = 0;
    for (std::size_t i = 0; keepDay && i < result.hits.size(); ++i)
        if (result.hits[i].date == *keepDay) row = static_cast<int>(i);
    if (hits_->rowCount() > 0) ListHits->setCurrentIndex(hits_->index(row));
    BtnShow->setEnabled(currentDay().has_value());
}

std::optional<Date> Tform_find::currentDay() const {
    const QModelIndex current = ListHits->currentIndex();
    if (!current.isValid()) return std::nullopt;
    // dateAt indexes the rows directly, so the validity check above is what guards it.
    return hits_->dateAt(current.row());
}

void Tform_find::showChosen() {
    chosen_ = currentDay();
    // Without a current day the dialog stays open.
    if (chosen_) accept();
}

}  // namespace kelmora
