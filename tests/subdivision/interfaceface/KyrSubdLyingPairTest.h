#pragma once

// The floor and the wall of the planar pair, the driver of their intersection, and the linked
// pair of intersection edges on its curve whose wall edge lies on the wall.

#include <memory>

#include "KyrEdgeCurve.h"
#include "KyrPCurve.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdPlanarPairTest.h"
#include "KyrSubdSettings.h"

class KyrSubdLyingPairTest : public KyrSubdPlanarPairTest {
 protected:
  ~KyrSubdLyingPairTest() override { driver_.reset(); }

  /// The driver of the floor and the wall, once it found their curve (in a session).
  void Drive() {
    driver_ = std::make_unique<KyrSubdInterFaceFace>(&factory_, configuration_, floor_, wall_,
                                                     shell_, shell_);
    driver_->Compute();
  }

  /// A linked pair on the driver's curve, the wall's edge lying on the wall.
  KyrSubdIntersectionEdge* LyingPair() {
    KyrEdgeCurve* curve = driver_->GetEdgeCurves()[1];
    KyrPCurve* onFloor = nullptr;
    KyrPCurve* onWall = nullptr;
    for (int i = 1; i <= curve->GetNumberOfCurves(); ++i) {
      auto* pcurve = dynamic_cast<KyrPCurve*>(curve->GetCurve(i));
      if (pcurve && pcurve->GetSurface() == floor_->GetSupportSurface()) onFloor = pcurve;
      if (pcurve && pcurve->GetSurface() == wall_->GetSupportSurface()) onWall = pcurve;
    }
    KyrSubdIntersectionEdge* edge = KyrSubdEdge::CreateLinkedIntersectionEdges(
        onWall, onFloor, curve, -1, 1, 1, 1, wall_, floor_);
    edge->ShareEndVertices(0, 1, &ends_);
    edge->SetContainerAndDimension(wall_, 1);
    edge->SetLyingOnFlag(KyrSubdBooleanTrue);
    return edge;
  }

  KyrSubdFaceSurface* floor_ = nullptr;
  KyrSubdFaceSurface* wall_ = nullptr;
  std::unique_ptr<KyrSubdInterFaceFace> driver_;
  KyrSubdArrayVqVertexP ends_;
};
