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
  return Texts[index];
}

std::intptr_t TRadioGroupItems::Objects(int index) const {
  CheckIndex(index, Count());
  return Tags[index];
}

void TRadioGroupItems::SetObject(int index, std::intptr_t tag) {
  CheckIndex(index, Count());
  Tags[index] = tag;
}

void TRadioGroupItems::Delete(int index) {
  CheckIndex(index, Count());
  Texts.erase(Texts.begin() + index);
  Tags.erase(Tags.begin() + index);
  Group.ItemIndexValue = std::min(Group.ItemIndexValue, Count() - 1);
  Group.Rebuild();
}

void TRadioGroupItems::Add(const std::string& text, std::intptr_t tag) {
  Texts.push_back(text);
  Tags.push_back(tag);
  Group.Rebuild();
}

// One radio button per entry, placed in columns that fill top to bottom, like the original list.
struct TRadioGroup::Bridge {
  explicit Bridge(QGroupBox& box) : Box(box) {}

  void Resize(int count, TRadioGroup& group) {
    while (static_cast<int>(Buttons.size()) > count) {
      // The button may be the one whose click is being handled: it goes once control is back in
      // the loop.
      QRadioButton* button = Buttons.back();
      Buttons.pop_back();
      button->hide();
      button->deleteLater();
    }
    while (static_cast<int>(Buttons.size()) < count) {
      const int index = static_cast<int>(Buttons.size());
      auto* button = new QRadioButton(&Box);
      QObject::connect(button, &QRadioButton::clicked, button,
                       [&group, index] { group.UserSelected(index); });
      Buttons.push_back(button);
      if (Box.isVisible()) button->show();
    }
  }

  void Place(int columns) {
    const int count = static_cast<int>(Buttons.size());
    if (count == 0) return;
    columns = std::max(1, columns);
    const int perColumn = (count + columns - 1) / columns;
    const int columnWidth = (Box.width() - 10) / columns;
    const int space = Box.height() - TextHeight - 5;
    const int rowHeight = std::max(1, space / perColumn);
    const int topMargin = TextHeight + 1 + (space % perColumn) / 2;
    for (int i = 0; i < count; ++i) {
      Buttons[i]->setGeometry(8 + (i / perColumn) * columnWidth,
                              topMargin + (i % perColumn) * rowHeight, columnWidth, rowHeight);
    }
  }

  void Check(int selected) {
    for (int i = 0; i < static_cast<int>(Buttons.size()); ++i) {
      // Exclusive buttons can't be unchecked one by one, so exclusivity pauses while setting.
      Buttons[i]->setAutoExclusive(false);
      Buttons[i]->setChecked(i == selected);
      Buttons[i]->setAutoExclusive(true);
    }
  }

  QGroupBox& Box;
  std::vector<QRadioButton*> Buttons;  // owned by Box
};

TRadioGroup::TRadioGroup(TForm& owner, std::string name, const TBounds& bounds,
                         const std::string& caption, int columns, int tabOrder)
    : TControl(owner, std::move(name), new RadioGroupBox(owner.ClientWidget()), bounds, tabOrder),
      QtSide(std::make_unique<Bridge>(*static_cast<QGroupBox*>(Widget()))),
      ColumnsValue(columns) {
  QtSide->Box.setTitle(QString::fromStdString(caption));
  QtSide->Box.setFocusPolicy(Qt::NoFocus);
}

TRadioGroup::~TRadioGroup() = default;

std::string TRadioGroup::Caption() const {
  return QtSide->Box.title().toStdString();
}

void TRadioGroup::SetItemIndex(int index) {
  index = std::clamp(index, -1, ItemsValue.Count() - 1);
  if (index == ItemIndexValue) return;
  ItemIndexValue = index;
  QtSide->Check(ItemIndexValue);
  if (ItemIndexValue >= 0 && OnClick) OnClick(this);
}

void TRadioGroup::UserSelected(int index) {
  if (index == ItemIndexValue || index >= ItemsValue.Count()) {
    QtSide->Check(ItemIndexValue);
    return;
  }
  Services().RunHandler(
      [this, index](TObject*) {
        ItemIndexValue = index;
        QtSide->Check(ItemIndexValue);
        if (OnClick) OnClick(this);
      },
      this);
}

void TRadioGroup::Rebuild() {
  QtSide->Resize(ItemsValue.Count(), *this);
  for (int i = 0; i < ItemsValue.Count(); ++i) {
    QtSide->Buttons[i]->setText(QString::fromStdString(ItemsValue.Texts[i]));
  }
  QtSide->Place(ColumnsValue);
  QtSide->Check(ItemIndexValue);
}
