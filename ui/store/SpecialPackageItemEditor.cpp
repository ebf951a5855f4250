/*
 * Fills one package slot from the shop's table: the identifier picks the entry, a copy of it is
 * kept in Data, and the caption and icon are set from that copy.
 */
#include "ui/store/SpecialPackageItemEditor.h"

#include "platform/sys/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"
#include "ui/store/ShopUIController.h"

void SpecialPackageItemEditor::InitData(int id) {
  Id = id;
  SetupData();
}

void SpecialPackageItemEditor::SetupData() {
  // Always the shop's table, for the daily market's slots too.
  const UIController* hub = UIController::Existing();
  const ShopUIController* shop = hub != nullptr ? hub->ShopUIController.Get() : nullptr;
  if (shop == nullptr || Id < 0 || Id >= static_cast<int>(shop->SpecialPackageItems.size())) {
    Log::Warning(Log::Line("Special package slot: no table entry for package ", Id));
    // An empty entry blanks the caption and passes a null sprite, so the slot does not keep the
    // previous package's look.
    Data = SpecialPackageItem{};
  } else {
    Data = shop->SpecialPackageItems[static_cast<size_t>(Id)];
  }
  SetCaption(Data.Text);
  if (::Image* icon = Icon.Get()) icon->SetSprite(Data.Icon);
}

void SpecialPackageItemEditor::SetCaption(const std::string& caption) {
  if (Text* name = TxtName.Get()) name->SetText(caption);
}
