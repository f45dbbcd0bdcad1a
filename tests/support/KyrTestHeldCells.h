#pragma once

// References on free-standing model cells of a test that engine occurrences come and go on.

#include <vector>

#include "KyrIOrxObject.h"
#include "KyrVqCell.h"

namespace KyrTestModel {

/// Holds one reference on each cell given, through its interface object, and releases them all
/// when it goes. An engine occurrence holds its class while it lives, so the last one to be
/// deleted would otherwise take a test's free-standing cell with it: declare the holder before
/// whatever still reads the cells when it is destroyed.
class HeldCells {
 public:
  HeldCells() = default;
  HeldCells(const HeldCells&) = delete;
  HeldCells& operator=(const HeldCells&) = delete;
  ~HeldCells() {
    for (KyrIOrxObject* itf : held_) itf->Release();
  }
  /// Holds `cell` (nothing for null) and answers it.
  template <class Cell>
  Cell* operator()(Cell* cell) {
    if (KyrIOrxObject* itf = cell ? cell->GetInterface() : nullptr) {
      itf->AddRef();
      held_.push_back(itf);
    }
    return cell;
  }

 private:
  std::vector<KyrIOrxObject*> held_;
};

}  // namespace KyrTestModel
