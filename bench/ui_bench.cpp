// Times a screen of about 300 interface widgets (a header of buttons, a scroll view of cards,
// a list of rows with bars and texts, animated badges):
//   - one headless frame with the pointer dragging the list: event routing, animators, layout
//   - drawing it at 1280 x 720 with the software renderer (the screenshot path)
// Prints its figures. Build with optimisation for real numbers.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/ui/AnimatorSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace {
using Steady = std::chrono::steady_clock;

struct Figures {
  double best, median, p95, max;
};

// Clocks each call of fn separately, then sorts the samples so that the figures can be read off by
// position. rounds must be at least 1, because front() and back() need a sample.
Figures Time(int rounds, const std::function<void()>& fn) {
  std::vector<double> ms;
  for (int i = 0; i < rounds; ++i) {
    const auto start = Steady::now();
    fn();
    ms.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  // With 600 rounds the median is ms[300], the upper of the two middle samples, and p95 is
  // ms[570], which leaves 29 samples above it; with 100 rounds they are ms[50] and ms[95].
  return {ms.front(), ms[ms.size() / 2], ms[static_cast<size_t>(ms.size() * 0.95)], ms.back()};
}

// The verdict rests on p95, not on max: of 600 rounds up to 29 may run over the limit and the line
// still says met. A miss changes only this text, not the exit code.
void Print(const char* what, const Figures& f, double limit) {
  std::printf("%-44s best %6.3f  median %6.3f  p95 %6.3f  max %6.3f ms  (target %.1f ms: %s)\n", what, f.best,
              f.median, f.p95, f.max, limit, f.p95 <= limit ? "met" : "MISSED");
}

std::string ScreenXml() {
  std::string x = R"(<layout><canvas name="Bench" mode="camera">
  <panel name="Back" anchor="stretch" color="panelDark" radius="0"/>
  <hlayout name="Header" anchor="top-stretch" inset="20 20 20 0" size="0 110" spacing="12" controlWidth="true" controlHeight="true" expandWidth="true" expandHeight="true">)";
  for (int i = 0; i < 10; ++i) x += "<button name=\"B" + std::to_string(i) + "\" text=\"Tab " + std::to_string(i) + "\" style=\"blue\"/>";
  x += R"(</hlayout>
  <scroll name="Cards" anchor="left-stretch" inset="20 150 0 20" size="1100 0" movement="elastic" color="#00000040" radius="16">
    <content layout="grid" cell="200 240" spacing="16 16" padding="16 16 16 16" columns="5" fitHeight="preferred">)";
  // Sixty cards in five columns make twelve rows. A row needs 5 * 200 + 4 * 16 + 32 = 1096 units,
  // which fits the scroll view's width of 1100.
  for (int i = 0; i < 60; ++i) {
    x += "<panel name=\"C" + std::to_string(i) + "\" color=\"cream\" radius=\"20\">"
         "<image name=\"Icon\" size=\"140 140\" pos=\"0 20\" color=\"rare\" radius=\"30\"/>"
         "<text name=\"Lv\" anchor=\"bottom\" pos=\"0 8\" size=\"180 40\" fontSize=\"28\" color=\"textDark\" outline=\"none\" text=\"Lv." +
         std::to_string(i + 1) + "\"/></panel>";
  }
  x += R"(</content></scroll>
  <vlayout name="Rows" anchor="right-stretch" inset="0 150 20 20" size="720 0" spacing="10" controlWidth="true" expandWidth="true">)";
  // The bar's fill is i / 17, so it runs from 0 in the first row to about 0.94 in the last.
  for (int i = 0; i < 17; ++i) {
    const std::string n = std::to_string(i);
    x += "<panel name=\"R" + n + "\" size=\"0 48\" color=\"panel\" radius=\"14\">"
         "<text name=\"Name\" anchor=\"left-stretch\" inset=\"16 0 0 0\" size=\"300 0\" fontSize=\"26\" align=\"left\" text=\"Quest number " + n + "\"/>"
         "<panel name=\"BarBack\" anchor=\"right\" pos=\"-120 0\" size=\"240 24\" color=\"panelDark\" radius=\"12\"/>"
         "<image name=\"Bar\" anchor=\"right\" pos=\"-120 0\" size=\"240 24\" color=\"green\" radius=\"12\" fillMethod=\"horizontal\" fill=\"" + std::to_string(i / 17.0f) + "\"/>"
         "<text name=\"Count\" anchor=\"right\" pos=\"-16 0\" size=\"90 40\" fontSize=\"24\" align=\"right\" text=\"" + n + "/20\"/>"
         "</panel>";
  }
  x += "</vlayout>";
  // Each badge carries two animators, one naming a controller and one with an inline state. The
  // badges stand 180 units apart, from x = 40 to x = 1660.
  for (int i = 0; i < 10; ++i) {
    x += "<image name=\"Badge" + std::to_string(i) + "\" anchor=\"top-left\" pos=\"" + std::to_string(40 + i * 180) +
         " -120\" size=\"40 40\" color=\"red\" radius=\"20\"><animator controller=\"popup\"/>"
         "<animator><state name=\"Pulse\" clip=\"Pulse\"/></animator></image>";
  }
  x += "</canvas></layout>";
  return x;
}

int CountObjects(const Transform* t) {
  int n = 1;
  for (const Transform* c : t->children()) n += CountObjects(c);
  return n;
}
}  // namespace

int main() {
  Log::SetEchoToStderr(false);
  Screen::SetSize(1280, 720);
  // The engine's clock is stepped by hand in frame(), while the figures come from steady_clock, so
  // a slow machine does not change how much time a frame covers.
  Clock::UseVirtual(1767225600000);
  Engine::Init();
  RenderSystem::Init(true);
  UiSystem::Install();
  SceneManager::Register("Bench", [] {});
  SceneManager::LoadSceneNow("Bench");
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = Camera::kMainTag;
  cam->AddComponent<Camera>();

  const auto loadStart = Steady::now();
  // ScreenXml() runs inside the timed span, so the build figure covers putting the text together
  // as well as loading it.
  GameObject* root = LayoutLoader::LoadText("bench", ScreenXml());
  const double loadMs = std::chrono::duration<double, std::milli>(Steady::now() - loadStart).count();
  if (root == nullptr) return 1;
  std::printf("screen of %d objects, built in %.2f ms\n", CountObjects(root->transform()), loadMs);

  double now = 0;
  auto frame = [&] {
    now += 1.0 / 60.0;
    Clock::Advance(1.0 / 60.0);
    Engine::RunFrame(Clock::SinceStart());
  };
  for (int i = 0; i < 30; ++i) frame();  // warm up: fonts, measures, first layout

  // The pointer drags the card list up and down, two moves a frame, pressing again every
  // 60 frames; every frame routes events, steps the animators and lays the screen out.
  int step = 0;
  const Figures perFrame = Time(600, [&] {
    const int phase = step % 60;
    // A triangle wave: y climbs from 300 at phase 0 through 375 at phase 15 to 450 at phase 30,
    // then falls back to 305 at phase 59. It starts at the height of the press, so the drag begins
    // without a jump.
    const float y = 300 + 150 * static_cast<float>(phase < 30 ? phase : 60 - phase) / 30.0f;
    if (phase == 0) Input::Queue({PointerEvent::Type::Down, {300, 300}});
    Input::Queue({PointerEvent::Type::Move, {300, y}});
    Input::Queue({PointerEvent::Type::Move, {302, y + 2}});
    // Queued after both moves, so the release ends the drag. As 600 rounds are ten whole drags of
    // 60, the last one ends released and no press is left over for the taps timed below.
    if (phase == 59) Input::Queue({PointerEvent::Type::Up, {302, y + 2}});
    ++step;
    frame();
  });
  Print("headless frame (events + animators + layout)", perFrame, 0.5);
  Print("  layout pass alone", Time(600, [] { UiSystem::UpdateLayoutNow(); }), 0.5);
  Print("  animators alone", Time(600, [] { AnimatorSystem::Update(); }), 0.5);
  // Hands both events straight to the event system instead of queueing them, so no engine frame is
  // part of this figure.
  Print("  one tap routed (two hit tests)", Time(600, [] {
          EventSystem::Process({PointerEvent::Type::Down, {900, 400}});
          EventSystem::Process({PointerEvent::Type::Up, {900, 400}});
        }), 0.5);

  std::unique_ptr<RenderTarget> target(RenderTarget::CreateSoftware(1280, 720));
  const Figures draw = Time(100, [&] { RenderSystem::DrawFrameInto(*target); });
  Print("draw 1280 x 720, software renderer", draw, 8.0);

  Engine::Shutdown();
  RenderSystem::Shutdown();
  return 0;
}
