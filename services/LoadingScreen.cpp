/*
 * Connects the references that LoadingScene hands to the splash loader with the layout's widgets
 * by path.
 */
#include "services/LoadingScreen.h"

#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"

void LoadingScreen::Bind(ScreenBinder& bind) {
  bind.Widget("Loading/Bar/ProgressBar", ProgressBar);
  bind.Widget("Loading/Txt", Txt);
  bind.Widget("Loading/TxtTip", TxtTip);
}
