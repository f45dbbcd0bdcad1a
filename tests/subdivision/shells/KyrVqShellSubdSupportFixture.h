#pragma once

// The closed box [0, 2]^3 of the shell support tests, with its shell and the skins of a test.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

/// The box's shell is `shell_` (a test may point it at another shell); a composite shell left
/// on it is isolated and deleted at the end with its components and the skins only they hold,
/// the faces of `skins` forget their skin, and no owed member may have been met.
class KyrVqShellSubdSupportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    box_ = brep_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    shell_ = box_.shells[0];
  }
  void TearDown() override {
    if (KyrSubdCompositeShell* composite = shell_->GetComposite()) {
      // The skins that only its components share go with them, but the fixture's own.
      std::vector<KyrSubdIntersectionSkin*> skins;
      for (int i = 0; i < composite->GetNbComponentShells(); ++i) {
        KyrSubdIntersectionSkin* skin = composite->GetComponents()[i]->GetSkin();
        if (KyrSubdOccurence::IsLive(skin) && skin != &a_ && skin != &b_) skins.push_back(skin);
      }
      composite->Isolate();
      delete composite;
      for (KyrSubdIntersectionSkin* skin : skins) {
        if (skin->GetSharings().GetCount() > 0) continue;
        skin->ReleaseScars(0, nullptr, nullptr);
        skin->Isolate();
        KyrSubdOccurence* released = skin;
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(released);
      }
    }
    for (KyrSubdIntersectionSkin* skin : {&a_, &b_})
      for (int i = 0; i < skin->GetSharedFaces().GetCount(); ++i)
        skin->GetSharedFaces()[i]->SetShared(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  /// The engine face of face `i` of the box.
  KyrSubdBoundingFace* Face(int i) const { return box_.faces[i]->GetSubdFace(); }
  /// The edge curve of the model edge `edge` in the loop of face `i`, null when none.
  KyrSubdEdgeCurve* CurveOf(KyrVqEdge* edge, int i) const {
    for (int k = 0; k < edge->GetSubdEdgesCount(); ++k) {
      auto* curve = dynamic_cast<KyrSubdEdgeCurve*>(edge->GetSubdEdges()[k]);
      if (curve && curve->RetrieveFace() == Face(i)) return curve;
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid box_;
  KyrVqShell* shell_ = nullptr;
  KyrSubdIntersectionSkin a_;
  KyrSubdIntersectionSkin b_;
};
