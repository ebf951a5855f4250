#pragma once
// Opens the game's store page and the support mail through the system (SDL_OpenURL). Only
// https and mailto links are opened; anything else is refused and logged. Subject and body
// of a mail link are percent-encoded.
#include <functional>
#include <string>
#include <string_view>

#include "platform/services/ServiceSettings.h"

class LinkOpener {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  explicit LinkOpener(ServiceSettings::LinkValues settings);

  bool OpenStorePage() const;
  bool OpenSupportMail(std::string_view subject, std::string_view body) const;

  // Checks and opens any link; false when refused or when the system could not open it.
  static bool Open(const std::string& url);
  static bool IsAllowed(std::string_view url);
  // mailto:address?subject=..&body=..; empty when the address is not a plain address.
  static std::string MailLink(std::string_view address, std::string_view subject, std::string_view body);
  // Every byte but A-Z a-z 0-9 - . _ ~ as %XX.
  static std::string PercentEncode(std::string_view text);

  // Replaces the system opener (tests); an empty one restores it.
  static void SetOpener(Opener opener);

 private:
  ServiceSettings::LinkValues settings_;
};
