/*
 * Passes a tapped star's index to the rating prompt, if present.
 */
#include "ui/store/RateButton.h"

#include "ui/store/RateUIController.h"

void RateButton::OnStarClick() {
  if (RateUIController* prompt = Parent.Get()) prompt->OnStarClicked(index);
}
