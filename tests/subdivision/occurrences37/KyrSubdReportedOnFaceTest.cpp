// Whether the confusion across a cut is reported on a face: the confused edge that partners the
// twin of this confusion's cut lies on an edge of the other operand, and it is reported on a face
// when an edge curve of that edge's model edge bounds the face. Without confusion across, the
// caller's default answers.

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"

TEST(KyrSubdConfusedEdgeReportedOnFace, TheFacesOfTheCarrierEdgeAnswerTrue) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  // The edge (0,0,0)-(1,0,0) bounds the faces z = 0 and y = 0; the face z = 1 does not touch it.
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();
  KyrSubdFace* top = cube.faces[1]->GetSubdFace();
  ASSERT_TRUE(model && bottom && front && top);
  ASSERT_GT(model->GetSubdEdgesCount(), 0);
  auto* carrier = dynamic_cast<KyrSubdEdgeCurve*>(model->GetSubdEdges()[0]);
  ASSERT_NE(carrier, nullptr);

  // This confusion, its cut, the cut's twin, and the confusion across on the carrier.
  KyrSubdConfusedEdge zone, across;
  KyrSubdIntersectionEdge cut, twin;
  zone.SetConfusedEdge(&cut);
  cut.SetConfusedEdge(&zone);
  cut.SetInter(&twin);
  twin.SetInter(&cut);

  struct Row {
    const char* name;
    KyrSubdFace* face;
    KyrSubdBoolean byDefault;
    KyrSubdBoolean answer;
  };
  // Without confusion across, the default answers (FALSE for anything but TRUE).
  const Row alone[] = {
      {"default TRUE", bottom, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {"default FALSE", bottom, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
      {"default unset", bottom, KyrSubdBooleanUnset, KyrSubdBooleanFalse},
      {"no face", nullptr, KyrSubdBooleanTrue, KyrSubdBooleanFalse},
  };
  for (const Row& row : alone) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zone.IsReportedOnFace(row.face, row.byDefault), row.answer);
  }

  carrier->LinkIsoDimContent(&across, 0);
  twin.SetConfusedEdge(&across);
  across.SetConfusedEdge(&twin);
  const Row reported[] = {
      {"a face of the carrier's model edge", bottom, KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {"its other face", front, KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {"a face away from it", top, KyrSubdBooleanTrue, KyrSubdBooleanFalse},
  };
  for (const Row& row : reported) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(zone.IsReportedOnFace(row.face, row.byDefault), row.answer);
  }
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();

  twin.SetConfusedEdge(nullptr);
  across.SetConfusedEdge(nullptr);
  carrier->UnlinkIsoDimContent(&across, 0);
  zone.SetConfusedEdge(nullptr);
  cut.SetConfusedEdge(nullptr);
  cut.SetInter(nullptr);
  twin.SetInter(nullptr);
  SetFactory(nullptr);
}
