#pragma once
// One marker of the battle display's stage track: three looks (a stage ahead, a stage
// cleared, the stage being played) and the stage number.
#include <string>

#include "battle/StageTrackView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class GameObject;
class Text;

class StageCheckpoint : public Component {
 public:
  Ref<GameObject> Off;
  Ref<GameObject> On;
  Ref<GameObject> Now;
  Ref<Text> Txt;
  ::StageCheckpointState StageCheckpointState = ::StageCheckpointState::Off;

  // Shows only the look of `state`; a value outside Off..Now shows none.
  void Setup(::StageCheckpointState state);
  void SetText(const std::string& text);

  void VisitRefs(RefVisitor& v) override { v(Off), v(On), v(Now), v(Txt); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
