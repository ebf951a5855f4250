#pragma once
// A swipe; it carries nothing.

struct QBSwipeEvent {};
