/*
 * Builds a form's controls from a table of plain data typed by the form class F. Entries name, as
 * pointers to members, the field that receives the control and, except for labels, the handler to
 * bind, so a member of an unrelated class does not compile. ApplyFormDescription sets the form's
 * properties, then visits the entries in order, and binds the form's own handlers last. It calls
 * none of the handlers itself.
 */
#pragma once
// A form description: the declarative layout of a form and its controls, kept beside the unit that
// owns the form, and applied to a freshly made form object before its creation handler runs.
#include <string>
#include <variant>
#include <vector>

#include "TButton.h"
#include "TForm.h"
#include "TLabel.h"
#include "TRadioGroup.h"
#include "TScrollBar.h"

template <class F>
using THandler = void (F::*)(TObject* Sender);

template <class F>
struct TLabelDescription {
  TLabel* F::*Field;
  std::string Name;
  TBounds Bounds;
  std::string Caption;
};

template <class F>
struct TButtonDescription {
  TButton* F::*Field;
  std::string Name;
  TBounds Bounds;
  std::string Caption;
  int TabOrder;
  THandler<F> OnClick;
};

template <class F>
struct TScrollBarDescription {
  TScrollBar* F::*Field;
  std::string Name;
  TBounds Bounds;
  int Min, Max, Position, SmallChange, LargeChange;
  int TabOrder;
  THandler<F> OnChange;
};

template <class F>
struct TRadioGroupDescription {
  TRadioGroup* F::*Field;
  std::string Name;
  TBounds Bounds;
  std::string Caption;
  int Columns;
  std::vector<std::string> Items;
  int ItemIndex;
  int TabOrder;
  THandler<F> OnClick;
};

template <class F>
using TControlDescription = std::variant<TLabelDescription<F>, TButtonDescription<F>,
                                         TScrollBarDescription<F>, TRadioGroupDescription<F>>;

template <class F>
struct TFormDescription {
  TFormProperties Form;
  THandler<F> OnCreate = nullptr;
  THandler<F> OnDestroy = nullptr;
  THandler<F> OnPaint = nullptr;
  std::vector<TControlDescription<F>> Controls;  // in creation order
};

// Handlers bound by the description run through the application, which catches their errors
// when the event came from the user.
template <class F>
TNotifyEvent BindHandler(F& form, THandler<F> handler) {
  // A null handler gives an empty event; a lambda around it would be undefined to call.
  if (handler == nullptr) return {};
  // The form is held by reference, so the event must not be called once the form is gone.
  return [&form, handler](TObject* sender) { (form.*handler)(sender); };
}

template <class F>
void ApplyFormDescription(F& form, const TFormDescription<F>& description) {
  form.ApplyProperties(description.Form);
  for (const auto& control : description.Controls) {
    // The visitor is compiled once for each description type, and if constexpr keeps only the
    // matching branch, so a branch may use fields that the other types lack.
    std::visit(
        [&form](const auto& d) {
          using D = std::decay_t<decltype(d)>;
          if constexpr (std::is_same_v<D, TLabelDescription<F>>) {
            form.*(d.Field) = form.template AddControl<TLabel>(d.Name, d.Bounds, d.Caption);
          } else if constexpr (std::is_same_v<D, TButtonDescription<F>>) {
            auto* button =
                form.template AddControl<TButton>(d.Name, d.Bounds, d.Caption, d.TabOrder);
            button->OnClick = BindHandler(form, d.OnClick);
            form.*(d.Field) = button;
          } else if constexpr (std::is_same_v<D, TScrollBarDescription<F>>) {
            auto* bar = form.template AddControl<TScrollBar>(d.Name, d.Bounds, d.TabOrder);
            // The range goes in before the position. OnChange is bound after all these values, so
            // it is still unset while they change.
            bar->SetMin(d.Min);
            bar->SetMax(d.Max);
            bar->SetPosition(d.Position);
            bar->SetSmallChange(d.SmallChange);
            bar->SetLargeChange(d.LargeChange);
            bar->OnChange = BindHandler(form, d.OnChange);
            form.*(d.Field) = bar;
          } else {
            // Whatever the tests above don't match lands here, so a type added to
            // TControlDescription needs its own branch before this one.
            auto* group = form.template AddControl<TRadioGroup>(d.Name, d.Bounds, d.Caption,
                                                                d.Columns, d.TabOrder);
            // Items are added before ItemIndex selects among them, and OnClick is bound after
            // both.
            for (const auto& item : d.Items) group->Items().Add(item);
            group->SetItemIndex(d.ItemIndex);
            group->OnClick = BindHandler(form, d.OnClick);
            form.*(d.Field) = group;
          }
        },
        control);
  }
  form.OnCreate = BindHandler(form, description.OnCreate);
  form.OnDestroy = BindHandler(form, description.OnDestroy);
  form.OnPaint = BindHandler(form, description.OnPaint);
}
