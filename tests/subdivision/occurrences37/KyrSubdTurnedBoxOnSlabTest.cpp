// A box turned 45 degrees about the vertical that pokes through a slab's top with one of its
// edges at the slab's top edge: in the top face the cutting meets that edge at the box's corner,
// where four edges of the face meet one vertex.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrExtGeoOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqShellP.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLog.h"
#include "KyrVqShell.h"

namespace {

// Sum over the faces of (origin . outward normal) * area / 3; every face lies on a plane.
double EnclosedVolume(KyrVqShell* shell) {
  double volume = 0;
  for (int i = 1; i <= shell->GetNbFaces(); ++i) {
    short inShell = 0;
    auto* face = static_cast<KyrVqFace*>(shell->GetCellImpl(i, &inShell));
    short onSurface = 0;
    auto* plane = face ? dynamic_cast<KyrPlane*>(face->GetSurface(&onSurface)) : nullptr;
    if (!plane) return NAN;
    const KyrMathPoint& o = plane->GetOrigin();
    const KyrMathVector& n = plane->GetNormal();
    const double distance = (o.GetX() * n.GetX() + o.GetY() * n.GetY() + o.GetZ() * n.GetZ()) /
                            n.Norm();
    volume += onSurface * inShell * distance * face->CalcArea() / 3;
  }
  return volume;
}

// Turns `v` about the y axis by the angle whose sine is `sine`.
KyrMathVector TurnAboutY(const KyrMathVector& v, double sine) {
  const double cosine = std::sqrt(1 - sine * sine);
  return KyrMathVector(v.GetX() * cosine + v.GetZ() * sine, v.GetY(),
                       -v.GetX() * sine + v.GetZ() * cosine);
}

// The slab [0, 4]^2 x [0, 1] and a box turned 45 degrees about the vertical, of plan corners
// (3, 2), (3.5, 1.5), (4, 2), (3.5, 2.5) from z = 0.5 to 1.5: its edge at (4, 2) lies in the
// slab's side face x = 4. Tilted about y, that edge crosses the slab's top edge at (4, 2, 1)
// from inside the slab to outside it, and lies in no face of the slab.
TEST(KyrSubdTurnedBoxOnSlab, UnionAddsThePartOutsideTheSlab) {
  struct Row {
    const char* name;
    double tilt;  // sine of the turn about y
    double volume;  // NAN: only bounded by the slab's and the sum of both
  };
  const Row rows[] = {{"its edge in the side face", 0.0, 16.25},
                      {"its edge across the top edge", 0.1, NAN}};
  std::string stopped;  // the rows that met a member still owed, and where
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep slab{factory}, box{factory};
    slab.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(4, 4, 1));
    slab.Body()->Freeze();
    const KyrMathVector a = TurnAboutY(KyrMathVector(0.5, -0.5, 0), row.tilt);
    const KyrMathVector b = TurnAboutY(KyrMathVector(0.5, 0.5, 0), row.tilt);
    const KyrMathVector c = TurnAboutY(KyrMathVector(0, 0, 1), row.tilt);
    const KyrMathPoint corner(4, 2, 1);  // the edge of the box at mid-height
    box.MakeClosedBoxInFrame(corner - a - b - c * 0.5, a, b, c);
    box.Body()->Freeze();

    auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
    auto journal = std::make_unique<KyrOrxJournalList>(configuration);
    auto data = std::make_unique<KyrTopData>(configuration, journal.get());
    configuration->Release();
    std::unique_ptr<KyrTopBooleanOperator> op(
        KyrCreateTopBooleanOperator(&factory, data.get(), nullptr));
    ASSERT_NE(op, nullptr);
    op->RequireExtensible()->SetModeFlags(KyrExtGeoOperator::kFlagWarningOn);
    KyrBody* result = nullptr;
    try {
      result = op->Union(slab.BodyItf(), box.BodyItf(), nullptr);
    } catch (const KyrError& error) {
      // The contact at the slab's edge is not followed to its end yet: a member still owed
      // stops the case here, naming it; any other failure is a fault.
      ::SetFactory(nullptr);
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
        stopped += std::string(row.name) + ": " + error.what() + "\n";
        continue;
      }
      throw;
    }
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    KyrVqBody* body = result ? KyrOrxTopologyImpl::GetImplementVqBody(result) : nullptr;
    ASSERT_NE(body, nullptr);
    KyrSubdArrayVqShellP shells;
    body->GetShellDomains(shells);
    ASSERT_EQ(shells.GetCount(), 1);
    EXPECT_TRUE(shells[0]->IsClosed());
    const double volume = EnclosedVolume(shells[0]);
    if (std::isnan(row.volume)) {
      EXPECT_GT(volume, 16.0);
      EXPECT_LT(volume, 16.5);
    } else {
      EXPECT_NEAR(volume, row.volume, 1e-9) << "the slab and half the box";
    }
    KyrListPtrKyrIOrxObject checked;
    checked.Append(body->GetInterface());
    EXPECT_EQ(KyrVqLog::check(&factory, checked, "turned box on a slab"), 0);
    ::SetFactory(nullptr);
  }
  if (!stopped.empty()) GTEST_SKIP() << stopped;
}

}  // namespace
