/*
 * Holds one skeleton as JSON text and parses it into a fresh SkeletonData on each call, so tests
 * need no file on disk. The text goes through SkeletonJson::Parse, so a change to the format or to
 * the text shows up in every test that builds on it. Tests hard-code positions, times and counts
 * worked out from these numbers, so a changed value here means changing their expectations too.
 */
#pragma once
// A small skeleton written inline for the runtime's tests: a body, an arm with a hand, a
// weapon slot, a bounding box, part skins and a few animations with known keys.
#include <memory>
#include <string>

#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonJson.h"

// Bones are listed parent first, as the parser demands. The hip starts at (0, 1) and points up;
// the arm sits 1 along it at (0, 2), where its -90 cancels the hip's 90, so it points right and
// the hand lands at (0.5, 2). Rotate keys add to the set-up pose: atk's first arm key of 0 leaves
// the arm at -90. The default skin has nothing for the weapon slot, so a weapon shows only with a
// skin that brings one.
inline const char* kDollJson = R"({
  "skeleton": "doll", "version": 1,
  "mix": {"default": 0, "pairs": [["idle", "atk", 0.2]]},
  "ragdoll": {"start": "hip"},
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1, "rotation": 90, "length": 1},
    {"name": "arm", "parent": "hip", "x": 1, "rotation": -90, "length": 0.5},
    {"name": "hand", "parent": "arm", "x": 0.5},
    {"name": "leg", "parent": "root", "y": 1, "rotation": -90, "length": 1}
  ],
  "slots": [
    {"name": "body", "bone": "hip", "attachment": "body"},
    {"name": "leg", "bone": "leg", "attachment": "leg"},
    {"name": "arm", "bone": "arm", "attachment": "arm"},
    {"name": "weapon", "bone": "hand", "attachment": "weapon"},
    {"name": "box_arm", "bone": "arm", "attachment": "box_arm"},
    {"name": "flag", "bone": "hand", "attachment": "up"}
  ],
  "events": [{"name": "onatk"}, {"name": "tick", "int": 3}, {"name": "start"}],
  "skins": [
    {"name": "default", "attachments": [
      {"slot": "body", "name": "body", "type": "stroke", "from": [0, 0], "to": [1, 0], "thickness": 0.2, "color": "#2f3640"},
      {"slot": "leg", "name": "leg", "type": "stroke", "from": [0, 0], "to": [1, 0], "thickness": 0.2, "color": "#2f3640"},
      {"slot": "arm", "name": "arm", "type": "stroke", "from": [0, 0], "to": [0.5, 0], "thickness": 0.1, "color": "#2f3640"},
      {"slot": "box_arm", "name": "box_arm", "type": "box", "points": [[0, -0.1], [0.5, -0.1], [0.5, 0.1], [0, 0.1]]},
      {"slot": "flag", "name": "up", "type": "circle", "radius": 0.1, "color": "#ff0000"},
      {"slot": "flag", "name": "down", "type": "circle", "radius": 0.1, "color": "#0000ff"}
    ]},
    {"name": "armor/1", "attachments": [
      {"slot": "body", "name": "body", "type": "stroke", "from": [0, 0], "to": [1, 0], "thickness": 0.4, "color": "#c0392b"},
      {"slot": "weapon", "name": "weapon", "type": "circle", "radius": 0.05, "color": "#888888"}
    ]},
    {"name": "wp/a", "attachments": [
      {"slot": "weapon", "name": "weapon", "type": "circle", "radius": 0.2, "color": "#aaaaaa"}
    ]},
    {"name": "wp/b", "attachments": [
      {"slot": "weapon", "name": "weapon", "type": "circle", "radius": 0.3, "color": "#bbbbbb"}
    ]},
    {"name": "wp/none", "attachments": []}
  ],
  "animations": [
    {"name": "idle", "duration": 1,
     "bones": [{"bone": "hip", "rotate": [[0, 0], [0.5, 10, "smooth"], [1, 0]]}],
     "events": [{"time": 0, "name": "start"}, {"time": 0.25, "name": "tick"}]},
    {"name": "atk", "duration": 0.5,
     "bones": [{"bone": "arm", "rotate": [[0, 0], [0.5, 90]]},
               {"bone": "hand", "translate": [[0, 0, 0], [0.5, 1, 2]], "scale": [[0, 1, 1], [0.5, 2, 3]]}],
     "events": [{"time": 0.2, "name": "onatk"}]},
    {"name": "swap", "duration": 1,
     "slots": [{"slot": "flag", "attachment": [[0, "up"], [0.4, "down"], [0.8, null]],
                "color": [[0, "#ffffffff"], [1, "#00000000"]]}]},
    {"name": "end", "duration": 0.3, "events": [{"time": 0.3, "name": "tick", "int": 9}]}
  ]
})";

// Gives null if the text fails to parse. The second argument is only a label for log lines; no
// such file is opened.
inline std::shared_ptr<SkeletonData> MakeDoll() { return SkeletonJson::Parse(kDollJson, "doll.json"); }
