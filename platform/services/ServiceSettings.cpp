/*
 * Turns JSON texts into typed service settings by laying one document after another over the same
 * object. Load gathers the packaged text and the data folder's text, and FromTexts applies them in
 * that order over the built-in defaults. Apply checks and parses a document, then walks it with
 * one ObjectReader per nested object, which writes a field once its value has passed the checks.
 * An absent or refused member leaves its field alone, so the later document wins just where it
 * holds a good value.
 */
#include "platform/services/ServiceSettings.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/io/JsonNesting.h"
#include "platform/services/PackagedFile.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/Log.h"
#include "platform/sys/TextFormat.h"

namespace {
using Json = nlohmann::ordered_json;

// Reads the members of one JSON object into typed fields, remembering which keys it knew so
// the rest can be reported. Every refusal names the file and the key path.
class ObjectReader {
 public:
  // The object is held by reference and the source as a view, so both must outlive the reader; the
  // path is its own copy.
  ObjectReader(const Json& object, std::string path, std::string_view source)
      : object_(object), path_(std::move(path)), source_(source) {}

  // Unknown keys are reported at the end of the reader's scope, because only then has each lookup
  // added its key to known_. A key that is never asked for is logged here as unknown, so a new
  // setting needs its read call before the reader goes.
  ~ObjectReader() {
    for (const auto& item : object_.items())
      if (known_.count(item.key()) == 0) Log::Warning(Log::Line(source_, ": unknown setting ", Key(item.key()), " ignored"));
  }

  void Text(const char* key, std::string& out) {
    const Json* v = Find(key);
    if (v == nullptr) return;
    if (!v->is_string()) return Refuse(key, "should be a text");
    out = v->get<std::string>();
  }

  void Number(const char* key, double& out, double minValue, double maxValue) {
    const Json* v = Find(key);
    if (v == nullptr) return;
    if (!v->is_number()) return Refuse(key, "should be a number");
    const double d = v->get<double>();
    // NaN compares false with both bounds, so the range test alone would let it through.
    if (!std::isfinite(d) || d < minValue || d > maxValue)
      return Refuse(key, Log::Line("should be between ", TextFormat::Double(minValue), " and ", TextFormat::Double(maxValue)));
    out = d;
  }

  // A chance: a number from 0 to 1, or a switch (true = always, false = never).
  void Chance(const char* key, double& out) {
    const Json* v = Find(key);
    if (v == nullptr) return;
    // is_number is false for a JSON boolean, so a switch has to be handled before the number check
    // or it would be refused.
    if (v->is_boolean()) {
      out = v->get<bool>() ? 1.0 : 0.0;
      return;
    }
    if (!v->is_number()) return Refuse(key, "should be a number from 0 to 1, true or false");
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < 0.0 || d > 1.0) return Refuse(key, "should be between 0 and 1");
    out = d;
  }

  void Integer(const char* key, int& out, int minValue, int maxValue) {
    const Json* v = Find(key);
    if (v == nullptr) return;
    // The test goes by how the number is written: 5 passes, while 5.0 is parsed as a
    // floating-point value and refused.
    if (!v->is_number_integer()) return Refuse(key, "should be a whole number");
    // Read as 64 bits so that 3000000000 fails the range test; narrowed to int first, it could
    // wrap to a value inside the range.
    const int64_t i = v->get<int64_t>();
    if (i < minValue || i > maxValue) return Refuse(key, Log::Line("should be between ", minValue, " and ", maxValue));
    out = static_cast<int>(i);
  }

  // The member when it is an object; null (and a log line) when it is anything else.
  const Json* Object(const char* key) {
    const Json* v = Find(key);
    // An absent member is normal in a partial document, so it gives null without a log line.
    if (v == nullptr) return nullptr;
    if (!v->is_object()) {
      Refuse(key, "should be an object");
      return nullptr;
    }
    return v;
  }

  // With the path "ads.primary" the key "fill" becomes "ads.primary.fill"; the top object has an
  // empty path, so its keys stand without a leading dot.
  std::string Key(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }
  std::string_view Source() const { return source_; }

 private:
  const Json* Find(const char* key) {
    // Noted before the caller checks the type, so a known key with a bad value gets its refusal
    // line but is not reported as unknown too.
    known_.insert(key);
    auto it = object_.find(key);
    // The pointer leads into the parsed document and is good only while that document lives
    // unchanged.
    return it == object_.end() ? nullptr : &*it;
  }
  // This only logs. The previous value survives because the callers return before their
  // assignment.
  void Refuse(const char* key, std::string_view why) {
    Log::Warning(Log::Line(source_, ": setting ", Key(key), " ", why, "; kept the previous value"));
  }

  const Json& object_;
  std::string path_;
  std::string_view source_;
  std::set<std::string> known_;
};

// One day: 24 * 60 * 60.
constexpr double kMaxSeconds = 86400.0;

// Both networks go through here; the path tells them apart in the log lines only. A document
// holding just "fill" changes that one field and keeps the rest of ad as it was.
void ReadAdNetwork(const Json& object, const std::string& path, std::string_view source, ServiceSettings::AdNetworkValues& ad) {
  ObjectReader r(object, path, source);
  r.Text("name", ad.name);
  r.Text("appId", ad.appId);
  r.Text("bannerUnit", ad.bannerUnit);
  r.Text("interstitialUnit", ad.interstitialUnit);
  r.Text("rewardedUnit", ad.rewardedUnit);
  r.Chance("fill", ad.fill);
  r.Number("loadDelaySeconds", ad.loadDelaySeconds, 0.0, kMaxSeconds);
  r.Number("retrySeconds", ad.retrySeconds, 0.0, kMaxSeconds);
  r.Number("interstitialSeconds", ad.interstitialSeconds, 0.0, kMaxSeconds);
  r.Number("interstitialCloseAfterSeconds", ad.interstitialCloseAfterSeconds, 0.0, kMaxSeconds);
  r.Number("rewardedSeconds", ad.rewardedSeconds, 0.0, kMaxSeconds);
  r.Text("rewardName", ad.rewardName);
  r.Integer("rewardAmount", ad.rewardAmount, 0, 1000000);
}

void ReadProducts(const Json& object, const std::string& path, std::string_view source, std::vector<Product>& products) {
  // Products are keyed by their id, so an override can change one price or add a product.
  for (const auto& item : object.items()) {
    const std::string itemPath = path + "." + item.key();
    if (!item.value().is_object()) {
      Log::Warning(Log::Line(source, ": setting ", itemPath, " should be an object; ignored"));
      // One bad entry is skipped by itself; the products after it are still read.
      continue;
    }
    // Looked up anew for each entry, since a push_back below may move the vector's elements and
    // leave an older pointer dangling.
    Product* product = nullptr;
    for (Product& p : products)
      if (p.id == item.key()) product = &p;
    Product fresh{item.key(), "", ""};
    ObjectReader r(item.value(), itemPath, source);
    // The reads go straight into a known product, or into fresh for a new id. If "gems" already
    // has a title and a price, an entry with only a price replaces the price and keeps the title.
    Product& target = product != nullptr ? *product : fresh;
    r.Text("title", target.title);
    r.Text("price", target.price);
    // Added after the reads, because the vector takes a copy; title or price stays empty if the
    // entry gave no usable one.
    if (product == nullptr) products.push_back(fresh);
  }
}
}  // namespace

// The names are set here because both networks share one struct, whose member defaults could not
// differ. A document's "name" still replaces them.
ServiceSettings::ServiceSettings() {
  primaryAds.name = "Primary";
  secondaryAds.name = "Secondary";
}

// The checks on the whole document (depth, syntax, an object at the root) return before any field
// is written. Past them, bad members are skipped one by one and the result is still true, so true
// does not mean that each value was taken.
bool ServiceSettings::Apply(std::string_view text, std::string_view sourceName) {
  // Settings nest three levels; a file nested far deeper would run the parser's copies out of
  // stack, so it is refused as a whole.
  constexpr size_t kMaxDepth = 64;
  if (JsonNesting::Depth(text) > kMaxDepth) {
    Log::Error(Log::Line(sourceName, " is nested deeper than ", kMaxDepth, " levels; ignored"));
    return false;
  }
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    Log::Error(Log::Line(sourceName, " is not valid JSON (", e.what(), "); ignored"));
    return false;
  }
  if (!root.is_object()) {
    Log::Error(Log::Line(sourceName, " does not hold a JSON object; ignored"));
    return false;
  }
  // Declared after root and therefore destroyed before it, which matters because the destructor
  // still walks root.
  ObjectReader top(root, "", sourceName);
  if (const Json* ads = top.Object("ads")) {
    ObjectReader r(*ads, "ads", sourceName);
    if (const Json* p = r.Object("primary")) ReadAdNetwork(*p, "ads.primary", sourceName, primaryAds);
    if (const Json* s = r.Object("secondary")) ReadAdNetwork(*s, "ads.secondary", sourceName, secondaryAds);
  }
  if (const Json* remote = top.Object("remoteConfig")) {
    ObjectReader r(*remote, "remoteConfig", sourceName);
    r.Text("url", remoteConfig.url);
    // Unlike the other durations, this range does not start at 0: a timeout of 0 is refused and
    // the previous value stays.
    r.Number("timeoutSeconds", remoteConfig.timeoutSeconds, 1.0, 120.0);
    r.Number("latencySeconds", remoteConfig.latencySeconds, 0.0, kMaxSeconds);
    r.Number("throttleSeconds", remoteConfig.throttleSeconds, 0.0, kMaxSeconds);
  }
  if (const Json* store = top.Object("purchases")) {
    ObjectReader r(*store, "purchases", sourceName);
    r.Number("latencySeconds", purchases.latencySeconds, 0.0, kMaxSeconds);
    if (const Json* products = r.Object("products")) ReadProducts(*products, "purchases.products", sourceName, purchases.products);
  }
  if (const Json* link = top.Object("links")) {
    ObjectReader r(*link, "links", sourceName);
    r.Text("storePage", links.storePage);
    r.Text("supportEmail", links.supportEmail);
  }
  if (const Json* p = top.Object("push")) {
    ObjectReader r(*p, "push", sourceName);
    r.Number("pollSeconds", push.pollSeconds, 0.0, kMaxSeconds);
  }
  return true;
}

// A packaged text that fails to apply does not stop the override, which then lies over the
// built-in values. For example, fill starts at 1.0, a packaged 0.8 replaces it, and an override of
// 0.5 wins; an override of 1.5 is out of range and leaves 0.8.
ServiceSettings ServiceSettings::FromTexts(std::optional<std::string_view> packaged, std::optional<std::string_view> override) {
  ServiceSettings settings;
  if (packaged)
    settings.Apply(*packaged, "settings.json (packaged)");
  else
    Log::Error("The packaged settings.json is missing; using built-in service settings");
  if (override) settings.Apply(*override, "settings.json (data folder)");
  return settings;
}

ServiceSettings ServiceSettings::Load() {
  std::string packaged;
  const bool havePackaged = PackagedFile::Read("settings.json", packaged);
  std::optional<std::string> override;
  std::ifstream in(DataFolder::File("settings.json"), std::ios::binary);
  // A missing file leaves override unset, which FromTexts accepts silently. An empty file still
  // counts as a text and is refused by the parser with a log line.
  if (in) {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    override = buffer.str();
  }
  // The views point into the local strings above, which live until FromTexts has returned.
  std::optional<std::string_view> packagedView;
  if (havePackaged) packagedView = packaged;
  std::optional<std::string_view> overrideView;
  if (override) overrideView = *override;
  return FromTexts(packagedView, overrideView);
}

// The id must match exactly; an unknown one gives null. The pointer leads into purchases.products,
// so it must not be kept across a change to that list.
const Product* ServiceSettings::FindProduct(std::string_view id) const {
  for (const Product& p : purchases.products)
    if (p.id == id) return &p;
  return nullptr;
}
