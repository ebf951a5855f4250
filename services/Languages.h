#pragma once
// The languages the game has text tables for. The values are stored nowhere; vn 0, en 1.

enum class Languages : int { vn = 0, en = 1 };
