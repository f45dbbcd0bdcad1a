// The point search on faces for a vertex whose macro point holds points on two surfaces: the
// point on a surface that no face of the list lies on gives nothing, the point on the surface
// of a face of the list finds that face at its own parameter, whichever comes first in the
// macro point.

#include <gtest/gtest.h>

#include "KyrCrvParam.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNewTopoSearchPointOnFaces.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrPointOnSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

using P = KyrMathPoint;

TEST(KyrNewTopoSearchPointOnTwoSurfaces, MacroPointOfTwoSurfaces_FoundThroughTheFacesOwn) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  auto* configuration = new KyrSoftwareConfiguration();
  for (bool faceFirst : {true, false}) {
    SCOPED_TRACE(faceFirst ? "the face's point first" : "the other point first");
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrMathVector x(1, 0, 0), y(0, 1, 0);
    // Two faces of the list on planes z = 0 and z = 2; a third plane (x = 0.5), through the
    // vertex too, holds no face.
    KyrVqFace* low = brep.MakeFace(P(0, 0, 0), x, y, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    KyrVqFace* high = brep.MakeFace(P(0, 0, 2), x, y, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}});
    KyrPlane* apart = factory.CreatePlane(P(0.5, 0, 0), y, KyrMathVector(0, 0, 1));
    KyrVqVertex* vertex = brep.Vertex(P(0.5, 1.5, 2));
    KyrPointOnSurface* onFace =
        factory.CreatePointOnSurface(KyrTestBrep::PlaneOf(high), KyrSurParam(0.5, 1.5));
    KyrPointOnSurface* onApart = factory.CreatePointOnSurface(apart, KyrSurParam(1.5, 2));
    auto* macro = static_cast<KyrMacroPoint*>(vertex->GetPoint());
    macro->AddPoint(faceFirst ? onFace : onApart);
    macro->AddPoint(faceFirst ? onApart : onFace);
    KyrListPtrKyrFace list;
    list.Append(static_cast<KyrFace*>(low->GetInterface()));
    list.Append(static_cast<KyrFace*>(high->GetInterface()));
    KyrTopData data(configuration, nullptr);
    KyrSurParam surface;
    int index = -1;
    KyrCrvParam curve;
    KyrEdge* edge = reinterpret_cast<KyrEdge*>(0x1);
    const int before = factory.Size();
    KyrNewTopoSearchPointOnFaces(&factory, &data, list,
                                 static_cast<KyrVertex*>(vertex->GetInterface()), surface, index,
                                 curve, edge, nullptr);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(edge, nullptr);
    EXPECT_NEAR(surface.GetU(), 0.5, 1e-12);
    EXPECT_NEAR(surface.GetV(), 1.5, 1e-12);
    EXPECT_EQ(factory.Size(), before);
    ::SetFactory(nullptr);
  }
  configuration->Release();
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
