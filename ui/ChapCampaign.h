#pragma once
// One checkpoint node of the map. Its object is named after its checkpoint (1 to 20): locked
// (`Off`) beyond the frontier, else a button (`On`) that starts a battle there, with one lit
// star per star won. The stars are never put out here: the map only ever shows more.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class GameObject;
class RectTransform;
class UIButton;

class ChapCampaign : public Component {
 public:
  Ref<GameObject> Off;
  Ref<UIButton> On;
  Ref<::RectTransform> RectTransform;
  // The lit stars, one per star won, in order (they start hidden).
  std::vector<Ref<GameObject>> StarsOff;
  // The holder of the stars: the parent of the parent of the first lit star.
  Ref<GameObject> Stars;

  void SetupData(bool off, bool on, int stars);
  void OnPlayAtCheckpoint();
  // Lets the node be tapped again (the stamina window's close does it for every node).
  void Unsuspend();
  // The checkpoint the object is named after; 0 when its name is not one.
  int Checkpoint() const;

  void VisitRefs(RefVisitor& v) override {
    v(Off);
    v(On);
    v(RectTransform);
    v(StarsOff);
    v(Stars);
  }

 protected:
  void Awake() override;
  void Start() override;
};
