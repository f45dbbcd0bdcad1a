#pragma once

// The closed unit cube with a topological operator over it, for the tests that cut its edge
// from (0, 0, 0) to (1, 0, 0).

#include <gtest/gtest.h>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqEdge.h"

/// The interface of the model object `impl`, as `Itf`.
template <class Itf, class Impl>
Itf* ItfOf(Impl* impl) {
  return static_cast<Itf*>(impl->GetInterface());
}

/// The closed unit cube in `brep_`, a second body `other_` on the same factory, and a
/// topological operator `toolbox_` on data without journal.
class KyrSubdCutCubeFixture : public ::testing::Test {
 protected:
  KyrSubdCutCubeFixture()
      : solid_(brep_.MakeClosedCube()),
        configuration_(new KyrSoftwareConfiguration()),
        data_(configuration_, nullptr),
        toolbox_(&factory_, &data_, nullptr, nullptr) {
    configuration_->Release();
  }
  void SetUp() override { ForgetOwedMembersMet(); }

  /// The cube's bottom face.
  KyrFace* Bottom() { return ItfOf<KyrFace>(solid_.faces[0]); }
  /// The cube's edge from (0, 0, 0) to (1, 0, 0).
  KyrVqEdge* Edge01() { return brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep other_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration* configuration_;
  KyrTopData data_;
  KyrTopologicalOperator toolbox_;
};
