// Patches of connected faces on one cylinder: three faces of one cylinder object in an open
// shell, two side by side sharing a straight edge and one apart; the two form one patch and the
// third answers alone.

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxConnectedCellsSameSupport.h"
#include "KyrOrxSetOfCells.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace {

// Puts three faces on one cylinder object and checks that the same-support service groups the two
// that touch. CylinderPatches builds each face from a rectangle in (u, v) and caches vertices and
// edges by those parameters, so neighbours with a common side bound the very same edge object,
// which is what connects them. The test gathers the faces in a shell, adds the shell to the body,
// and then creates the service; Compute runs before its patches and sets are asked for.
KyrCell* Itf(KyrVqCell* cell) { return static_cast<KyrCell*>(cell->GetInterface()); }

// Faces on the cylinder of radius 1 about z, each the patch [u0, u1] x [0, 1] of its (angle,
// height) parameters bounded by p-lines; vertices and edges at the same parameters are shared.
class CylinderPatches {
 public:
  // The one cylinder made here carries all the faces and p-lines, so the faces share their support
  // by identity, not just by equal geometry.
  explicit CylinderPatches(KyrGeoFactory& factory) : factory_(factory), brep_(factory) {
    KyrMathAxis axis;
    axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
             KyrMathVector(0, 0, 1));
    cylinder_ = factory.CreateCylinder(axis, 1.0);
  }
  KyrTestBrep& Brep() { return brep_; }
  // The corners run counterclockwise in (u, v), given u0 < u1: Face(0, 1) visits (0,0), (1,0),
  // (1,1), (0,1). Neighbours therefore run along a common side in opposite directions.
  KyrVqFace* Face(double u0, double u1) {
    KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(brep_.Body()->CreateFace());
    face->SetSurface(cylinder_, 1);
    KyrLoop* loop = brep_.Body()->CreateLoop(1);
    face->AddDomain(loop, 1);
    const KyrSurParam corners[4] = {KyrSurParam(u0, 0), KyrSurParam(u1, 0), KyrSurParam(u1, 1),
                                    KyrSurParam(u0, 1)};
    for (int i = 0; i < 4; ++i) {
      const KyrSurParam& a = corners[i];
      // The modulo closes the loop: for i = 3 the side goes from corner 3 back to corner 0.
      const KyrSurParam& b = corners[(i + 1) % 4];
      short orientation = 1;
      auto [edge, line] = EdgeBetween(a, b, orientation);
      face->AddBoundingCell(Itf(edge), orientation, loop, line);
    }
    KyrOrxTopologyImpl::GetImplementVqLoop(loop)->Done();
    return face;
  }

 private:
  using Key = std::pair<double, double>;
  KyrVqVertex* VertexAt(const KyrSurParam& p) {
    // On the first request operator[] inserts a null pointer, and the reference lets it be filled
    // in place. Keys compare doubles exactly, so neighbours must be given the identical value,
    // such as 1.0, for their common side.
    KyrVqVertex*& vertex = vertices_[{p.GetU(), p.GetV()}];
    if (!vertex) {
      vertex = KyrOrxTopologyImpl::GetImplementVqVertex(brep_.Body()->CreateVertex());
      vertex->SetPoint(factory_.CreateMacroPoint(), 1);
    }
    return vertex;
  }
  // The edge from `a` to `b` on a p-line made the first time it is asked (either way round),
  // with its orientation for the way asked.
  std::pair<KyrVqEdge*, KyrPLine*> EdgeBetween(const KyrSurParam& a, const KyrSurParam& b,
                                               short& orientation) {
    const std::pair<Key, Key> forward{{a.GetU(), a.GetV()}, {b.GetU(), b.GetV()}};
    const std::pair<Key, Key> backward{forward.second, forward.first};
    // Face(0, 1) makes the side (1,0) to (1,1); Face(1, 2) then asks for (1,1) to (1,0), finds it
    // under the reversed key and uses it with orientation -1.
    if (auto it = edges_.find(backward); it != edges_.end()) {
      orientation = -1;
      return it->second;
    }
    orientation = 1;
    KyrPLine* line = factory_.CreatePLine(cylinder_, a, b);
    KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(brep_.Body()->CreateEdge());
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    edge->SetCurve(curve, 1);
    KyrVqVertex* from = VertexAt(a);
    KyrVqVertex* to = VertexAt(b);
    edge->SetStartVertex(from, 1);
    edge->SetEndVertex(to, 1);
    // Parameter 0 goes with the start vertex and 1 with the end vertex, matching the p-line's run
    // from `a` to `b`.
    KyrPointOnEdgeCurve* p0 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve);
    KyrPointOnEdgeCurve* p1 = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve);
    edge->SetVerticesPointsOnEdgeCurve(p0, p1);
    // The casts hold because VertexAt gives its vertices no other kind of point. Each edge adds
    // its own end point to the macro point it shares with other edges.
    static_cast<KyrMacroPoint*>(from->GetPoint())->AddPoint(p0);
    static_cast<KyrMacroPoint*>(to->GetPoint())->AddPoint(p1);
    return edges_[forward] = {edge, line};
  }

  KyrGeoFactory& factory_;
  KyrTestBrep brep_;
  KyrCylinder* cylinder_ = nullptr;
  std::map<Key, KyrVqVertex*> vertices_;
  std::map<std::pair<Key, Key>, std::pair<KyrVqEdge*, KyrPLine*>> edges_;
};

TEST(KyrOrxConnectedCellsOnACylinder, TwoTouchingFacesFormAPatch_TheThirdIsAlone) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  CylinderPatches cylinder(factory);
  KyrVqFace* first = cylinder.Face(0.0, 1.0);
  KyrVqFace* second = cylinder.Face(1.0, 2.0);
  // The gap from 2.0 to 3.0 leaves no common side, and 4.0 stays below a full turn (about 6.28),
  // so this face does not come round to the first one either.
  KyrVqFace* apart = cylinder.Face(3.0, 4.0);
  KyrVqShell* shell = cylinder.Brep().Body()->CreateShellInContainer(3);
  for (KyrVqFace* face : {first, second, apart}) shell->AddCellImpl(face, 1);
  cylinder.Brep().Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);

  KyrOrxConnectedCellsSameSupport* service =
      KyrOrxConnectedCellsSameSupport::Create(cylinder.Brep().BodyItf());
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->Compute(), 0);
  // One patch for three faces: a lone face is not listed here, though GetSetOfCell still answers
  // for it below.
  ASSERT_EQ(service->GetPatches().size(), 1u);
  KyrOrxSetOfCells set;
  for (KyrVqFace* face : {first, second}) {
    service->GetSetOfCell(Itf(face), set);
    ASSERT_EQ(set.Size(), 2);
    EXPECT_NE(set.Locate(Itf(first)), 0);
    EXPECT_NE(set.Locate(Itf(second)), 0);
  }
  // The set still holds two faces from the loop; a size of 1 afterwards shows that each query
  // replaces the contents.
  service->GetSetOfCell(Itf(apart), set);
  ASSERT_EQ(set.Size(), 1);
  EXPECT_EQ(set.Get(1), Itf(apart));
  delete service;
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
