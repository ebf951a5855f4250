#pragma once
// Which clock a delayed call or tween follows: unscaled (goes on while the game is paused
// by a time scale of 0) or scaled.
enum class TimeMode { Unscaled, Scaled };
