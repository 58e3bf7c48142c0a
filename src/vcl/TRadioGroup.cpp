#include "TRadioGroup.h"

#include <QGroupBox>
#include <QRadioButton>
#include <algorithm>

#include "ApplicationServices.h"
#include "Exception.h"
#include "RadioGroupBox.h"
#include "TForm.h"

namespace {

// The design's text height: the caption takes that much of the box's top.
constexpr int TextHeight = 13;

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) {
    throw Exception("List index out of bounds (" + std::to_string(index) + ")");
  }
}

}  // namespace

std::string TRadioGroupItems::Strings(int index) const {
  CheckIndex(index, Count());
  return FTexts[index];
}

std::intptr_t TRadioGroupItems::Objects(int index) const {
  CheckIndex(index, Count());
  return FTags[index];
}

void TRadioGroupItems::SetObject(int index, std::intptr_t tag) {
  CheckIndex(index, Count());
  FTags[index] = tag;
}

void TRadioGroupItems::Delete(int index) {
  CheckIndex(index, Count());
  FTexts.erase(FTexts.begin() + index);
  FTags.erase(FTags.begin() + index);
  // The clamp needs the shortened list and must come before Rebuild, which checks the button at
  // FItemIndex. With three entries and 2 selected, any deletion gives 1; deleting the only entry
  // gives -1.
  FGroup.FItemIndex = std::min(FGroup.FItemIndex, Count() - 1);
  FGroup.Rebuild();
}

void TRadioGroupItems::Add(const std::string& text, std::intptr_t tag) {
  FTexts.push_back(text);
  FTags.push_back(tag);
  FGroup.Rebuild();
}

// One radio button per entry, placed in columns that fill top to bottom, like the original list.
struct TRadioGroup::Bridge {
  explicit Bridge(QGroupBox& box) : FBox(box) {}

  void Resize(int count, TRadioGroup& group) {
    while (static_cast<int>(FButtons.size()) > count) {
      // The button may be the one whose click is being handled: it goes once control is back in
      // the loop.
      QRadioButton* button = FButtons.back();
      FButtons.pop_back();
      button->hide();
      button->deleteLater();
    }
    while (static_cast<int>(FButtons.size()) < count) {
      // Buttons come and go only at the back, so the index captured for the click stays the
      // button's position for as long as it lives.
      const int index = static_cast<int>(FButtons.size());
      auto* button = new QRadioButton(&FBox);
      QObject::connect(button, &QRadioButton::clicked, button,
                       [&group, index] { group.UserSelected(index); });
      FButtons.push_back(button);
      // Qt leaves a child hidden when it is added to a parent already on screen; otherwise it
      // appears together with the box.
      if (FBox.isVisible()) button->show();
    }
  }

  void Place(int columns) {
    const int count = static_cast<int>(FButtons.size());
    if (count == 0) return;
    columns = std::max(1, columns);
    // Rounds up, so the last column may be shorter: 5 entries in 2 columns give 3 per column,
    // entries 0 to 2 on the left, 3 and 4 on the right.
    const int perColumn = (count + columns - 1) / columns;
    const int columnWidth = (FBox.width() - 10) / columns;
    const int space = FBox.height() - TextHeight - 5;
    const int rowHeight = std::max(1, space / perColumn);
    const int topMargin = TextHeight + 1 + (space % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
      FButtons[i]->setGeometry(8 + (i / perColumn) * columnWidth,
                               topMargin + (i % perColumn) * rowHeight, columnWidth, rowHeight);
    }
  }

  void Check(int selected) {
    for (int i = 0; i < static_cast<int>(FButtons.size()); ++i) {
      // Exclusive buttons can't be unchecked one by one, so exclusivity pauses while setting.
      FButtons[i]->setAutoExclusive(false);
      FButtons[i]->setChecked(i == selected);
      FButtons[i]->setAutoExclusive(true);
      // The group is one stop of the Tab key, on its checked entry (the first when none is), as
      // the classic list has it; the arrow keys move between the entries. Qt keeps that for a
      // button checked while exclusive, which it isn't here.
      const bool stop = i == std::max(selected, 0);
      const Qt::FocusPolicy policy = FButtons[i]->focusPolicy();
      FButtons[i]->setFocusPolicy(stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
  }

  QGroupBox& FBox;
  std::vector<QRadioButton*> FButtons;  // owned by Box
};

TRadioGroup::TRadioGroup(TForm& owner, std::string name, const TBounds& bounds,
                         const std::string& caption, int columns, int tabOrder)
    : TControl(owner, std::move(name), new RadioGroupBox(owner.ClientWidget()), bounds, tabOrder),
      FQtSide(std::make_unique<Bridge>(*static_cast<QGroupBox*>(Widget()))),
      FColumns(columns) {
  FQtSide->FBox.setTitle(QString::fromStdString(caption));
  FQtSide->FBox.setFocusPolicy(Qt::NoFocus);
}

TRadioGroup::~TRadioGroup() = default;

std::string TRadioGroup::Caption() const {
  return FQtSide->FBox.title().toStdString();
}

void TRadioGroup::SetItemIndex(int index) {
  // An empty list clamps to -1. Clearing the selection this way runs no OnClick.
  index = std::clamp(index, -1, FItems.Count() - 1);
  if (index == FItemIndex) return;
  FItemIndex = index;
  FQtSide->Check(FItemIndex);
  if (FItemIndex >= 0 && OnClick) OnClick(this);
}

void TRadioGroup::UserSelected(int index) {
  // Qt has changed the button's mark before this runs, so Check puts the marks back in line with
  // FItemIndex.
  if (index == FItemIndex || index >= FItems.Count()) {
    FQtSide->Check(FItemIndex);
    return;
  }
  Services().RunHandler(
      [this, index](TObject*) {
        FItemIndex = index;
        FQtSide->Check(FItemIndex);
        if (OnClick) OnClick(this);
      },
      this);
}

void TRadioGroup::Rebuild() {
  // Comes first, because the loop below needs a button for each entry.
  FQtSide->Resize(FItems.Count(), *this);
  for (int i = 0; i < FItems.Count(); ++i) {
    FQtSide->FButtons[i]->setText(QString::fromStdString(FItems.FTexts[i]));
  }
  FQtSide->Place(FColumns);
  FQtSide->Check(FItemIndex);
}
