#pragma once

// The fixture of the lying-on tests of edges and vertices: a closed unit cube, one of its bottom
// edges and its corner at the origin, and the intersection occurrences a test lays on them
// (discarded at the end of the test).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrPoint.h"
#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

inline KyrCell* CellOf(KyrVqTopology* topology) {
  return dynamic_cast<KyrCell*>(topology->GetInterface());
}
inline KyrTopology* TopologyOf(KyrVqTopology* topology) {
  return dynamic_cast<KyrTopology*>(topology->GetInterface());
}

class KyrVqLyingOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
    bottom_ = solid_.faces[0];  // z = 0
    top_ = solid_.faces[1];     // z = 1
    edge_ = brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
    vertex_ = brep_.Vertex(KyrMathPoint(0, 0, 0));
  }
  void TearDown() override {
    for (KyrSubdOccurence* occurrence : made_) Discard(occurrence);
  }
  // Unlinks an occurrence made here from its cell, container and geometry and collects it.
  static void Discard(KyrSubdOccurence* occurrence) {
    {
      if (KyrVqCell* cell = occurrence->GetClass()) cell->RemoveUpwardLink(occurrence);
      if (occurrence->IsIE() == KyrSubdBooleanTrue || occurrence->IsIV() == KyrSubdBooleanTrue)
        occurrence->SetContainerAndDimension(nullptr, -1);
      if (auto* edge = dynamic_cast<KyrSubdEdge*>(occurrence)) {
        edge->SetSupportCurve(nullptr);
        edge->SetClass(nullptr);
      }
      if (auto* vertex = dynamic_cast<KyrSubdVertex*>(occurrence)) {
        vertex->SetSupportPoint(nullptr);
        vertex->SetClass(nullptr);
      }
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
  }
  // Forgets `occurrence` among the occurrences made here, discarding it first when asked.
  void Forget(KyrSubdOccurence* occurrence, bool discard) {
    made_.erase(std::remove(made_.begin(), made_.end(), occurrence), made_.end());
    if (discard) Discard(occurrence);
  }

  // A lying-on intersection edge of `edge_` in `container` (dimension `dimension`), on the
  // p-line the edge has on the bottom face unless told otherwise. In a container without model
  // cell (a broken lying-on edge) it is marked lying-on by its flag alone: nothing there can
  // register it.
  KyrSubdIntersectionEdge* LyingIE(KyrSubdOccurence* container, int dimension,
                                   bool withCurve = true, KyrVqEdge* on = nullptr) {
    auto* ie = new KyrSubdIntersectionEdge();
    made_.push_back(ie);
    if (withCurve) ie->SetSupportCurve(KyrTestBrep::PLineOf(edge_, bottom_));
    ie->SetContainerAndDimension(container, dimension);
    if (container->GetClass())
      ie->SetLyingOn(KyrSubdBooleanTrue);
    else
      ie->SetLyingOnFlag(KyrSubdBooleanTrue);
    (on ? on : edge_)->LinkOccurence(ie);
    return ie;
  }
  // A lying-on intersection vertex of `vertex_` in the face surface of `face`.
  KyrSubdIntersectionVertex* LyingIV(KyrVqFace* face) {
    auto* iv = new KyrSubdIntersectionVertex();
    made_.push_back(iv);
    iv->SetSupportPoint(vertex_->GetPoint());
    iv->SetContainerAndDimension(face->GetSubdFace(), 2);
    iv->SetLyingOn(KyrSubdBooleanTrue);
    vertex_->LinkOccurence(iv);
    return iv;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrVqFace* bottom_ = nullptr;
  KyrVqFace* top_ = nullptr;
  KyrVqEdge* edge_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
  std::vector<KyrSubdOccurence*> made_;
};
