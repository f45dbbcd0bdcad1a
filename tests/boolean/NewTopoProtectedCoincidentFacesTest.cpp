// Two faces of a one-shell body that share the very same loop are one piece of surface at once:
// their surfaces are not compared.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLoop.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "NewTopoProtectedUtilities.h"

// The unit square of the plane z = 0 and a face of the plane z = 5 that holds the square's loop
// as its own: the two faces have the same first loop, so the answer is true, although their
// surfaces lie apart (the confusion operator would answer false).
TEST(NewTopoProtectedCoincidentFaces, FacesOnTheVerySameLoop_AreOneWithoutComparingSurfaces) {
  ForgetOwedMembersMet();
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrTestBrep brep(factory);
    const KyrMathVector u(1, 0, 0), v(0, 1, 0);
    KyrVqFace* square =
        brep.MakeFace(KyrMathPoint(0, 0, 0), u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrVqFace* above = KyrOrxTopologyImpl::GetImplementVqFace(brep.Body()->CreateFace());
    above->SetSurface(factory.CreatePlane(KyrMathPoint(0, 0, 5), u, v), 1);
    KyrVqLoop* loop = KyrTestBrep::Loops(square)[0];
    above->AddDomain(static_cast<KyrLoop*>(loop->GetInterface()), 1);
    ASSERT_EQ(KyrTestBrep::Loops(above).size(), 1u);
    ASSERT_EQ(KyrTestBrep::Loops(above)[0], loop);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(square, 1);
    shell->AddCellImpl(above, -1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    EXPECT_EQ(NewTopoProtectedUtilities::FacesHaveCommonBorderAndAreCoincident(
                  &factory, configuration, brep.BodyItf(), 1e-6),
              1);
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}
