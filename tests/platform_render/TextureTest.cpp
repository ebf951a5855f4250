// Images decode the same with or without a window: sizes, alpha for outlines, SVGs at their
// size (or scaled), and missing or damaged files give a log line and no image.
#include <fstream>
#include <iterator>

#include "platform/render/SpriteRenderer.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
class TextureTest : public RenderFixture {
 protected:
  void TearDown() override {
    Assets::SetRoots({});
    Sprite::ClearCache();
    RenderFixture::TearDown();
  }
  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A 40 x 20 PNG: opaque red on the left half, clear on the right.
  static void WritePng(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect left{0, 0, 20, 20};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  static constexpr const char* kCoinSvg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='80' viewBox='0 0 120 80'>"
      "<rect x='0' y='0' width='60' height='80' fill='#ffcc00'/></svg>";
};

TEST_F(TextureTest, PngAndSvgDecodeHeadlessWithTheirSizes) {
  const auto dir = ScratchDir();
  WritePng(dir / "box.png");
  WriteText(dir / "coin.svg", kCoinSvg);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  auto png = Texture::Load((dir / "box.png").string());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), 40);
  EXPECT_EQ(png->height(), 20);
  EXPECT_EQ(png->AlphaAt(5, 5), 255);
  EXPECT_EQ(png->AlphaAt(30, 5), 0);
  EXPECT_EQ(png->AlphaAt(-1, 5), 0);
  EXPECT_EQ(png->AlphaAt(40, 5), 0);

  auto svg = Texture::Load((dir / "coin.svg").string());
  ASSERT_NE(svg, nullptr);
  EXPECT_EQ(svg->width(), 120);
  EXPECT_EQ(svg->height(), 80);
  EXPECT_EQ(svg->AlphaAt(30, 40), 255);
  EXPECT_EQ(svg->AlphaAt(90, 40), 0);
  auto twice = Texture::Load((dir / "coin.svg").string(), 2.0f);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(twice->width(), 240);
  EXPECT_EQ(twice->height(), 160);
  EXPECT_EQ(twice->AlphaAt(200, 80), 0);
  EXPECT_EQ(twice->AlphaAt(100, 80), 255);
}

TEST_F(TextureTest, SpritesLoadFromThePackagedAssetsAtAHundredPixelsAUnit) {
  const auto dir = ScratchDir();
  WriteText(dir / "sprites" / "icons" / "coin.svg", kCoinSvg);
  Assets::SetRoots({dir.string()});
  auto coin = Sprite::LoadAsset("sprites/icons/coin.svg");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "coin");
  EXPECT_EQ(coin->pixelSize(), Vec2(120, 80));
  EXPECT_EQ(coin->worldSize(), Vec2(1.2f, 0.8f));
  EXPECT_EQ(coin->pivot(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(Sprite::LoadAsset("sprites/icons/coin.svg"), coin);  // cached by path
}

TEST_F(TextureTest, AMissingOrDamagedImageLogsAndGivesNothing) {
  const auto dir = ScratchDir();
  WriteText(dir / "broken.png", "this is not a png");
  WriteText(dir / "broken.svg", "<svg width='10' height='10'><rect");
  Assets::SetRoots({dir.string()});
  Log::StartCapture();
  EXPECT_EQ(Texture::Load((dir / "nothing-here.png").string()), nullptr);
  EXPECT_TRUE(Log::CapturedContains("Cannot load the image"));
  EXPECT_EQ(Texture::Load((dir / "broken.png").string()), nullptr);
  EXPECT_EQ(Sprite::LoadAsset("sprites/missing.svg"), nullptr);
  EXPECT_TRUE(Log::CapturedContains("Missing sprite 'sprites/missing.svg'"));
  EXPECT_EQ(Sprite::LoadAsset("../outside.png"), nullptr);
  // A renderer holding a missing sprite draws nothing and does not fail.
  auto* go = GameObject::Create("Nothing");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::LoadAsset("sprites/missing.svg");
  EXPECT_FALSE(sr->IsVisible());
  auto px = Draw();
  EXPECT_TRUE(Near(px->At(160, 90), {0, 0, 0, 255}));
  // A damaged SVG: nothing or an image, never a crash.
  auto svg = Texture::Load((dir / "broken.svg").string());
  if (svg != nullptr) {
    EXPECT_GT(svg->width(), 0);
  }
}

// Rasterised SVGs are kept in the user's cache; whatever the cache holds (nothing, the
// entry, a damaged entry) or whether it can be written, the pixels are the decoder's own.
TEST_F(TextureTest, AnSvgGivesTheSamePixelsWithAnEmptyFullDamagedOrUnwritableCache) {
  const auto dir = ScratchDir();
  WriteText(dir / "coin.svg", kCoinSvg);
  const std::string svg = (dir / "coin.svg").string();
  const char* oldCache = std::getenv("XDG_CACHE_HOME");
  const std::string restore = oldCache != nullptr ? oldCache : "";
  setenv("XDG_CACHE_HOME", (dir / "cache").string().c_str(), 1);
  auto pixels = [](const std::shared_ptr<Texture>& t) {
    const SDL_Surface* s = t->surface();
    std::string out;
    for (int y = 0; y < s->h; ++y) out.append(static_cast<const char*>(s->pixels) + y * s->pitch, s->w * 4);
    return out;
  };
  auto entries = [&] {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(dir / "cache", ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file()) found.push_back(it->path());
    return found;
  };
  auto first = Texture::Load(svg, 1.5f);  // empty cache: decoded, then kept
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(entries().size(), 1u);
  auto again = Texture::Load(svg, 1.5f);  // from the cache
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->width(), first->width());
  EXPECT_EQ(again->height(), first->height());
  EXPECT_EQ(pixels(again), pixels(first));
  EXPECT_EQ(again->AlphaAt(30, 40), 255);
  // A damaged entry is decoded again and written anew.
  const auto entry = entries().front();
  std::string bytes;
  {
    std::ifstream in(entry, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bytes[bytes.size() / 2] ^= 0x40;
  WriteText(entry, bytes);
  auto repaired = Texture::Load(svg, 1.5f);
  ASSERT_NE(repaired, nullptr);
  EXPECT_EQ(pixels(repaired), pixels(first));
  EXPECT_EQ(pixels(Texture::Load(svg, 1.5f)), pixels(first));
  // Another scale is another entry; a changed file is never served the old pixels.
  EXPECT_EQ(Texture::Load(svg)->width(), 120);
  WriteText(dir / "coin.svg", std::string(kCoinSvg).replace(std::string(kCoinSvg).find("#ffcc00"), 7, "#0000ff"));
  auto blue = Texture::Load(svg, 1.5f);
  ASSERT_NE(blue, nullptr);
  EXPECT_NE(pixels(blue), pixels(first));
  // A cache that cannot be written changes nothing.
  WriteText(dir / "blocked", "a file where the cache folder would go");
  setenv("XDG_CACHE_HOME", (dir / "blocked").string().c_str(), 1);
  auto unwritable = Texture::Load(svg, 1.5f);
  ASSERT_NE(unwritable, nullptr);
  EXPECT_EQ(pixels(unwritable), pixels(blue));
  if (oldCache != nullptr) {
    setenv("XDG_CACHE_HOME", restore.c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
}
}  // namespace
