/*
 * Reports a draw that ended early; kept out of the template so its header needs no log include.
 */
#include "tools/QBMaths.h"

#include "platform/sys/Log.h"

void QBMaths::NoteShortList(int wanted, int drawn) {
  Log::Warning("GetRandomNoDuplicate: asked for " + std::to_string(wanted) + " distinct values, the list gave " +
               std::to_string(drawn));
}
