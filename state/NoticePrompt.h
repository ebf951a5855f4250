#pragma once
// The game's message box as the player store asks it a question. Implemented by the
// notice screen.
#include <functional>
#include <optional>
#include <string>

class NoticePrompt {
 public:
  struct Request {
    std::optional<std::string> title;        // none: "Notice"
    std::optional<std::string> content;
    std::function<void()> confirm;           // may be empty
    std::function<void()> cancel;            // may be empty
    bool confirmCancel = true;               // two buttons; false: one
    std::optional<std::string> textConfirm;  // none: "Confirm"
    std::optional<std::string> textCancel;   // none: "Cancel"
    // Runs when a later notice takes this one's place before either button was pressed.
    std::function<void()> replaced;
  };

  virtual ~NoticePrompt() = default;
  virtual void ShowNotice(Request request) = 0;
};
