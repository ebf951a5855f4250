/*
 * Checks links and passes the accepted ones to the system or to a replacement opener. The store
 * page and the support mail both go through Open, which applies IsAllowed before anything is
 * launched. The replacement opener is shared by the whole process and guarded by a mutex; the
 * settings belong to each object.
 */
#include "platform/services/LinkOpener.h"

#include <SDL.h>

#include <cctype>
#include <mutex>

#include "platform/sys/Log.h"

namespace {
std::mutex g_openerMutex;
LinkOpener::Opener g_opener;

// The prefix must be in lower case, since only text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Conservative on purpose: anything that could add a header or a second recipient is out.
bool IsPlainAddress(std::string_view address) {
  const size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
  if (address.find('@', at + 1) != std::string_view::npos) return false;
  for (size_t i = 0; i < address.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    if (i == at) continue;
    const bool ok = std::isalnum(c) != 0 || c == '.' || c == '-' || (i < at && (c == '_' || c == '+'));
    if (!ok) return false;
  }
  return true;
}
// A refused link is logged without its control characters, so it cannot forge log lines.
std::string Printable(std::string_view text) {
  std::string out(text.substr(0, 80));
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
  return out;
}
}  // namespace

LinkOpener::LinkOpener(ServiceSettings::LinkValues settings) : settings_(std::move(settings)) {}

std::string LinkOpener::PercentEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      // The high and low four bits give one digit each: a space, 0x20, becomes %20, and a two-byte
      // UTF-8 letter such as C3 A9 becomes %C3%A9.
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0x0F];
    }
  }
  return out;
}

std::string LinkOpener::MailLink(std::string_view address, std::string_view subject, std::string_view body) {
  if (!IsPlainAddress(address)) return {};
  std::string link = "mailto:" + std::string(address);
  link += "?subject=" + PercentEncode(subject);
  link += "&body=" + PercentEncode(body);
  return link;
}

bool LinkOpener::IsAllowed(std::string_view url) {
  for (const char ch : url) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F) return false;  // spaces, controls and raw non-ASCII
  }
  if (StartsWithNoCase(url, "https://")) return url.size() > 8 && url[8] != '/';
  if (StartsWithNoCase(url, "mailto:")) {
    // Only the part before the question mark is checked as an address; without one, find gives
    // npos and substr takes the whole rest.
    const std::string_view rest = url.substr(7);
    return IsPlainAddress(rest.substr(0, rest.find('?')));
  }
  return false;
}

bool LinkOpener::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    Log::Warning(Log::Line("Refused to open a link that is not https or mailto: ", Printable(url)));
    return false;
  }
  // The opener is copied under the lock and called after its release, so it may call SetOpener
  // itself without a deadlock.
  Opener opener;
  {
    std::lock_guard lock(g_openerMutex);
    opener = g_opener;
  }
  if (opener) return opener(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(Log::Line("Could not open a link: ", SDL_GetError()));
    return false;
  }
  return true;
}

void LinkOpener::SetOpener(Opener opener) {
  std::lock_guard lock(g_openerMutex);
  g_opener = std::move(opener);
}

bool LinkOpener::OpenStorePage() const {
  if (settings_.storePage.empty()) {
    Log::Warning("No store page is set");
    return false;
  }
  return Open(settings_.storePage);
}

bool LinkOpener::OpenSupportMail(std::string_view subject, std::string_view body) const {
  // An empty link means the address was refused; it is caught here so that the log names the real
  // cause.
  const std::string link = MailLink(settings_.supportEmail, subject, body);
  if (link.empty()) {
    Log::Warning("The support address is not a plain mail address; no mail opened");
    return false;
  }
  return Open(link);
}
