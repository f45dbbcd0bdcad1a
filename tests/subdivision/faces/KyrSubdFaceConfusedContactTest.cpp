// The contact check of faces of one support whose boxes on the support only touch.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdBoundingBoxUV.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

// The squares [0, 1] and [1, 2] of one plane: their boxes on the plane meet along x = 1, but
// neither holds a point of the other (each answers OUT or BOUNDARY), so the pair is left alone:
// both stay in the list, with their loops as they were, and the markers come down.
TEST(KyrSubdFaceConfusedContact, BoxesThatOnlyTouch_AreLeftAlone) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  {
    KyrTestBrep brep(factory);
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrPlane* plane = factory.CreatePlane(origin, u, v);
    KyrVqFace* left = brep.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* right =
        brep.MakeFaceOnPlane(plane, origin, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
    KyrSubdFace* a = left->GetSubdFace();
    KyrSubdFace* b = right->GetSubdFace();
    KyrSubdArrayFaceP faces;
    faces.Add(a);
    faces.Add(b);
    std::string met;
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration = new KyrSoftwareConfiguration();
      parameters->SetConfiguration(configuration);
      configuration->Release();
      parameters->_ContainerBody = brep.Body();
      ASSERT_EQ(a->CalculateBoxOnSupport()->GetBoxUV()->IsIntersecting(
                    b->CalculateBoxOnSupport()->GetBoxUV()),
                KyrSubdBooleanTrue);
      EXPECT_NE(a->PositionFaceVsFace(b), KyrSubdPositionIn);
      EXPECT_NE(a->PositionFaceVsFace(b), KyrSubdPositionUnknown);
      EXPECT_NE(b->PositionFaceVsFace(a), KyrSubdPositionIn);
      EXPECT_NE(b->PositionFaceVsFace(a), KyrSubdPositionUnknown);
      met = OwedMemberMetBy([&] { KyrSubdFace::CheckConfusedFacesContact(a, &faces); });
      EXPECT_EQ(parameters->_MultiConfusedPropagation, KyrSubdBooleanFalse);
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(met, "");
    ASSERT_EQ(faces.GetCount(), 2);
    EXPECT_EQ(faces[0], a);
    EXPECT_EQ(faces[1], b);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(a));
    EXPECT_TRUE(KyrSubdOccurence::IsLive(b));
    for (KyrVqFace* face : {left, right}) {
      ASSERT_EQ(KyrTestBrep::Loops(face).size(), 1u);
      EXPECT_EQ(KyrTestBrep::Loops(face)[0]->GetNbEdges(), 4);
    }
  }
  KyrSubdSettingsHooks::Reset();
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}
