#pragma once
// The purchase sheet on screen (product, price, Buy, Cancel); the user-interface layer
// implements it and its buttons call PurchaseStore::AnswerSheet.
#include "platform/services/Product.h"

class PurchaseSheetPresenter {
 public:
  virtual ~PurchaseSheetPresenter() = default;
  virtual void Show(const Product& product) = 0;
  virtual void Hide() = 0;
};
