#include "platform/serviceui/ServiceViews.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/serviceui/AdOverlayView.h"
#include "platform/serviceui/PurchaseSheetView.h"
#include "platform/sys/Log.h"
#include "platform/ui/LayoutLoader.h"

namespace {
Ref<GameObject> g_root;

GameObject* LoadInto(const char* layout, GameObject* root) {
  GameObject* built = LayoutLoader::Load(layout, root->transform());
  if (built == nullptr) Log::Error(Log::Line("Service screens: layout '", layout, "' could not be built"));
  return built;
}
}  // namespace

GameObject* ServiceViews::Install() {
  if (GameObject* root = g_root.Get(); root != nullptr && !root->isPendingDestroy()) {
    root->GetComponent<AdOverlayView>()->Attach();
    root->GetComponent<PurchaseSheetView>()->Attach();
    return root;
  }
  GameObject* root = GameObject::Create(kRootName);
  GameObject::DontDestroyOnLoad(root);
  auto* ads = root->AddComponent<AdOverlayView>();
  auto* store = root->AddComponent<PurchaseSheetView>();
  store->Bind(LoadInto(PurchaseSheetView::kLayout, root));
  ads->Bind(LoadInto(AdOverlayView::kLayout, root));
  ads->Attach();
  store->Attach();
  g_root = root;
  return root;
}

void ServiceViews::Uninstall() {
  if (AdOverlayView* ads = Ads()) ads->Detach();
  if (PurchaseSheetView* store = Store()) store->Detach();
}

bool ServiceViews::Installed() { return g_root.Get() != nullptr; }

AdOverlayView* ServiceViews::Ads() {
  GameObject* root = g_root.Get();
  return root != nullptr ? root->GetComponent<AdOverlayView>() : nullptr;
}

PurchaseSheetView* ServiceViews::Store() {
  GameObject* root = g_root.Get();
  return root != nullptr ? root->GetComponent<PurchaseSheetView>() : nullptr;
}
