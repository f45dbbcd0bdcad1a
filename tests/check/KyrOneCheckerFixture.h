#pragma once

// The fixture of the checkers' runs on one checker at a time: the intersection checkers' fixture,
// a checker made again in place of the one before (which goes), and the checker's dump.

#include <algorithm>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "check/intersection/KyrIntersectionCheckerFixture.h"
#include "KyrOrxOutput.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrVqTopology.h"

/// `Create` makes a `Checker` of a body on a factory with data (the checker's creation
/// function).
template <typename Checker, Checker* (*Create)(KyrGeoFactory*, KyrTopData*, KyrBody*)>
class KyrOneCheckerFixture : public KyrIntersectionCheckerFixture {
 protected:
  /// A checker of `brep`'s body, in place of the one made before.
  Checker* Make(KyrTestBrep& brep) {
    if (checker_) {
      made_.erase(std::find(made_.begin(), made_.end(), checker_));
      checker_->Release();
    }
    checker_ = Create(&factory_, data_.get(), brep.BodyItf());
    if (checker_) made_.push_back(checker_);
    return checker_;
  }
  /// What the checker dumps.
  std::string Dump() {
    KyrOrxOutput out;
    checker_->Dump(out);
    return out.GetText();
  }
  /// The persistent tag of `topology`, as dumps write it.
  static std::string Tag(KyrVqTopology* topology) {
    return std::to_string(static_cast<unsigned>(topology->GetPersistentTag()));
  }

  Checker* checker_ = nullptr;
};
