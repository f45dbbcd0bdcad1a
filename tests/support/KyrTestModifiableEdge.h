#pragma once

// An occurrence of a model edge that may change, for the tests that cut occurrences.

#include "KyrSubdEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdTypes.h"
#include "KyrVqCell.h"

/// An occurrence of a model edge that may change, whose pieces are of its own kind and keep its
/// orientation against the class; its support sense and material side are not what the tests
/// that use it look at.
class KyrTestModifiableEdge : public KyrSubdEdge {
 public:
  KyrSubdBoolean IsModifiable() override { return KyrSubdBooleanTrue; }
  KyrSubdOccurence* CloneSelf() override {
    auto* piece = new KyrTestModifiableEdge();
    piece->SetOriVsClass(GetOriVsClass());
    return piece;
  }
  void AdaptOriVsClass(KyrVqCell*) override {}
  KyrSubdBoolean RetrieveOriVsMaterial() override { return KyrSubdBooleanTrue; }
};
