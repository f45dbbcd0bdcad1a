#pragma once

// Cuttings of the bottom face of a cube and the union session the fills of a face run in.

#include <functional>

#include "subdivision/faces/KyrSubdFaceTestCuttings.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestLonePartners.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace KyrSubdFaceTest {

/// A cutting of `bottom`, a face on the plane z = 0 whose (u, v) are (x, y), from (x0, y0) to
/// (x1, y1): an intersection edge with material on its side, on a model edge of its own between
/// those points (given back in `model`), supported by a p-line of the face's plane that the
/// model edge's curve holds. Its side positions and its face are the caller's.
inline KyrSubdIntersectionEdge* BottomCutting(KyrGeoFactory& factory, KyrTestBrep& brep,
                                              KyrVqFace* bottom, double x0, double y0, double x1,
                                              double y1, KyrVqEdge*& model) {
  return CuttingOnNewModelEdge(factory, brep, KyrTestBrep::PlaneOf(bottom),
                               KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0),
                               KyrSurParam(x0, y0), KyrSurParam(x1, y1), &model);
}

/// The start of a scene on `factory`: the null reports and owed members met forgotten, the
/// factory made the current one, the unit cube made in `brep` and the engine face of its bottom
/// face z = 0.
inline void StartOnTheCube(KyrGeoFactory& factory, KyrTestBrep& brep, KyrTestBrep::Solid& cube,
                           KyrSubdFace*& face) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  SetFactory(&factory);
  cube = brep.MakeClosedCube();
  face = cube.faces[0]->GetSubdFace();
}

/// On a factory of its own, made the current one until the scene goes: the unit cube and, in
/// its bottom face, a cutting from the corner (0, 0, 0) to the face's middle, paired with a lone
/// partner (which goes after the factory): its inner end dangles, and that end's model vertex
/// holds an intersection vertex placed nowhere (`lost`), a broken state for the fill looking for
/// its missing intersections.
struct DanglingCuttingOnALostVertex {
  ~DanglingCuttingOnALostVertex() { SetFactory(nullptr); }
  /// Builds it, the null reports and owed members met forgotten first.
  void Make() {
    StartOnTheCube(factory, brep, cube, face);
    ASSERT_NE(face, nullptr);
    cutting = BottomCutting(factory, brep, cube.faces[0], 0, 0, 0.5, 0.5, model);
    cutting->SetSidePositions(1, 0, 0, 1);
    partners.PairWith(cutting);
    face->LinkLowerDimContent(cutting, 0);
    inner = brep.Vertex(KyrMathPoint(0.5, 0.5, 0));
    lost = new KyrSubdIntersectionVertex();
    inner->LinkOccurence(lost);
  }
  KyrTestLonePartners partners;
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid cube;
  KyrSubdFace* face = nullptr;
  KyrVqEdge* model = nullptr;
  KyrSubdIntersectionEdge* cutting = nullptr;
  KyrVqVertex* inner = nullptr;
  KyrSubdIntersectionVertex* lost = nullptr;
};

/// Runs `work` in a TRUE session of a new configuration of the newest level, for a union.
inline void InUnionSession(const std::function<void(KyrSubdParameters*)>& work) {
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = KyrSubdOperationUnion;
    work(parameters);
  });
}

}  // namespace KyrSubdFaceTest
