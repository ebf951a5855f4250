#pragma once
// The loading screen: a random tip, a progress bar and a "Loading data" label with cycling
// dots while it waits up to 5 s for the remote texts; then the datasets are chosen (fetched
// texts or stored copies) and "Gameplay" loads asynchronously. Removes itself when done.
#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"

class AsyncOperation;
class Image;
class Text;

class SplashLoader : public Component {
 public:
  static constexpr float kWaitSeconds = 5.0f;

  Ref<Image> ProgressBar;  // filled 0 to 1
  Ref<Text> Txt;           // the loading label
  Ref<Text> TxtTip;

  std::array<std::string, 5> TxtTips{
      "Tip: Open Chest to find better equipment",
      "Tip: Choosing Ability help you to pass the stage easily",
      "Tip: Dragging and holding increases attack power",
      "Tip: Crafting equipment help you get more pieces",
      "Tip: Evolving equpiment help you get better equipment",
  };

  void Start() override;

  // Stops the wait and starts the loading routine with the stored copies or the fetched texts.
  void LoadScene(bool useStoredCopies);

  // What the screen shows (also without a window).
  float fill() const { return fill_; }
  const std::string& label() const { return label_; }
  const std::string& tip() const { return tip_; }

 private:
  Routine IWait();
  Routine ILoadScene(bool useStoredCopies);
  void LoadingText();
  void ShowLabel();
  void ShowTip();
  void SetFill(float fill);

  float timeLoad = 0;
  std::string load = "Loading data";
  std::string dots;
  DelayedCallHandle TLoadingText;

  float fill_ = 0;
  std::string label_;
  std::string tip_;
};
