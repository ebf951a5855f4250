#pragma once
// The tool library under its own name, for code that likes to say where a tool comes from.
#include "platform/core/Singleton.h"
#include "tools/QBEventManager.h"
#include "tools/QBMaths.h"
#include "tools/SmartPool.h"

namespace Quillbeck::Tools {
template <class T>
using Singleton = ::Singleton<T>;
using ::QBEventManager;
using ::QBMaths;
using ::SmartPool;
}  // namespace Quillbeck::Tools
