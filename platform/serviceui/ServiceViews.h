#pragma once
// The screens of the outside services, installed once at boot: a root object that survives
// every scene load ("ServiceUI"), holding the ad overlay and the purchase sheet, each on its
// own topmost canvas, registered as the presenters of the running ad networks and store.
// Uninstall takes them off the services; call it before the services shut down. The objects
// themselves go when the engine shuts down.
class AdOverlayView;
class GameObject;
class PurchaseSheetView;

class ServiceViews {
 public:
  static constexpr const char* kRootName = "ServiceUI";

  // Builds the views (once; a second call re-registers the same ones) and returns the root.
  static GameObject* Install();
  static void Uninstall();
  static bool Installed();

  // The installed views, or null.
  static AdOverlayView* Ads();
  static PurchaseSheetView* Store();
};
