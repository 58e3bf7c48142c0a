#pragma once
// A captioned group of radio buttons in columns.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TControl.h"

class TRadioGroup;

// The entries of a radio group. Each entry carries a tag (Objects) that its owner may use.
class TRadioGroupItems {
 public:
  int Count() const { return static_cast<int>(FTexts.size()); }
  std::string Strings(int index) const;
  std::intptr_t Objects(int index) const;
  void SetObject(int index, std::intptr_t tag);
  // Entries behind the removed one move up; the selected position stays unless it now lies beyond
  // the last entry, when it becomes the last entry's. Removing runs no click notification.
  void Delete(int index);
  void Add(const std::string& text, std::intptr_t tag = 0);

 private:
  friend class TRadioGroup;
  explicit TRadioGroupItems(TRadioGroup& group) : FGroup(group) {}
  TRadioGroup& FGroup;
  std::vector<std::string> FTexts;
  std::vector<std::intptr_t> FTags;
};

class TRadioGroup : public TControl {
 public:
  TRadioGroup(TForm& owner, std::string name, const TBounds& bounds, const std::string& caption,
              int columns, int tabOrder);
  ~TRadioGroup() override;

  std::string Caption() const;
  int Columns() const { return FColumns; }
  TRadioGroupItems& Items() { return FItems; }
  int ItemIndex() const { return FItemIndex; }
  // Selection from code; runs OnClick when the selection moves to another existing entry.
  void SetItemIndex(int index);
  // Runs when the user selects an entry that wasn't selected; a click on the selected one does
  // nothing.
  TNotifyEvent OnClick;

 private:
  friend class TRadioGroupItems;
  struct Bridge;
  void Rebuild();                // re-creates the buttons after the entries changed
  void UserSelected(int index);  // a click on the entry's button
  std::unique_ptr<Bridge> FQtSide;
  TRadioGroupItems FItems{*this};
  int FItemIndex = -1;
  int FColumns = 1;
};
