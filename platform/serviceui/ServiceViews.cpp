/*
 * Builds one lasting root with both service views and remembers them through Refs. Uninstall only
 * detaches the views and leaves the objects in place, so a later Install finds them and attaches
 * them again.
 */
#include "platform/serviceui/ServiceViews.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/serviceui/AdOverlayView.h"
#include "platform/serviceui/PurchaseSheetView.h"
#include "platform/ui/Screens.h"

namespace {
Ref<GameObject> g_root;
Ref<AdOverlayView> g_ads;
Ref<PurchaseSheetView> g_store;
}  // namespace

GameObject* ServiceViews::Install() {
  // A root already marked for destruction is not reused, as its views would go with it; a new set
  // is built and replaces the Refs.
  if (GameObject* root = g_root.Get(); root != nullptr && !root->isPendingDestroy()) {
    if (AdOverlayView* ads = Ads()) ads->Attach();
    if (PurchaseSheetView* store = Store()) store->Attach();
    return root;
  }
  GameObject* root = GameObject::Create(kRootName);
  GameObject::DontDestroyOnLoad(root);
  auto* store = Screens::Load<PurchaseSheetView>(root->transform());
  auto* ads = Screens::Load<AdOverlayView>(root->transform());
  ads->Attach();
  store->Attach();
  g_root = root;
  g_ads = ads;
  g_store = store;
  return root;
}

void ServiceViews::Uninstall() {
  if (AdOverlayView* ads = Ads()) ads->Detach();
  if (PurchaseSheetView* store = Store()) store->Detach();
}

bool ServiceViews::Installed() { return g_root.Get() != nullptr; }

AdOverlayView* ServiceViews::Ads() { return g_ads.Get(); }

PurchaseSheetView* ServiceViews::Store() { return g_store.Get(); }
