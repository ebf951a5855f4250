#pragma once
// Where a canvas lives.
//   ScreenOverlay  in screen pixels (its world space is the screen, y up, origin bottom-left)
//   CameraSpace    in front of the camera, covering exactly its view: the canvas's world
//                  space is the battlefield's, so elements convert to and from world objects
//   WorldSpace     placed in the world by its own transform
enum class CanvasRenderMode { ScreenOverlay, CameraSpace, WorldSpace };
