// The live cube's groups with one pattern on them, for the tests of the carriage of a pattern.
#pragma once

#include "KyrListTypes.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPatternManifoldAttribute.h"
#include "KyrPatternManifoldDefinitionAttribute.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrTestLiveCubeGroups.h"

namespace kyr_test_groups {
// The pattern of two instances along x: the cell manifolds of the faces x = 0 (the reference)
// and x = 1 each in a pattern group holding a reference attribute to the first, each under an
// instance group (instances 0 and 1), both under the pattern group with the specification.
class LiveCubePattern : public LiveCubeGroups {
 protected:
  void SetUp() override {
    LiveCubeGroups::SetUp();
    KyrCellManifold* reference = cms_[4];
    held0_ = Group({4}, Pattern());
    Attach(held0_, new KyrPatternReferenceManifoldAttribute(reference));
    held1_ = Group({5}, Pattern());
    Attach(held1_, new KyrPatternReferenceManifoldAttribute(reference));
    instance0_ = Parent({held0_}, new KyrPatternManifoldAttribute(0));
    instance1_ = Parent({held1_}, new KyrPatternManifoldAttribute(1));
    KyrListPtrKyrIOrxObject links;
    links.Append(reference);
    spec_ = new KyrPatternManifoldSpecificationAttribute(
        2, KyrMathTransformation::Translation(KyrMathVector(1, 0, 0)), nullptr, nullptr, nullptr,
        nullptr, links, 0);
    pattern_ = Parent({instance0_, instance1_}, spec_);
  }

  KyrCellManifoldGroup *held0_ = nullptr, *held1_ = nullptr;
  KyrCellManifoldGroup *instance0_ = nullptr, *instance1_ = nullptr;
  KyrCellManifoldGroup* pattern_ = nullptr;
  /// The pattern group's specification (the group holds it).
  KyrPatternManifoldSpecificationAttribute* spec_ = nullptr;
};
}  // namespace kyr_test_groups
