// The exact-image test on surfaces of kinds other than planes and elementary surfaces: compared
// by their limits and, at a grid of parameters, by their points and first derivatives.

#include <gtest/gtest.h>

#include "analysis/KyrTestSurfaceOnPlane.h"
#include "KyrCylinder.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrPlane.h"
#include "KyrSurLimits.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrSurfaceImage.h"
#include "KyrTestOwedMembers.h"

namespace {

// A surface of a kind of its own with the geometry of `basis`, over the basis's limits or its
// own.
class Over : public KyrTestOnPlane<KyrSurface> {
 public:
  Over(KyrOrxContainer* container, KyrSurface* basis, const KyrSurLimits* limits = nullptr)
      : KyrTestOnPlane<KyrSurface>(container, basis), hasLimits_(limits != nullptr) {
    // The limits are copied, so the caller's object need not outlive the surface; a null pointer
    // leaves `limits_` unused.
    if (limits) limits_ = *limits;
  }
  void GetLimits(KyrSurLimits& limits) const override {
    // Without limits of its own the surface asks its basis at each call, so the two agree on
    // limits and only points and derivatives are left to compare.
    if (hasLimits_)
      limits = limits_;
    else
      plane_->GetLimits(limits);
  }
  unsigned int GetVolatileType() const override { return 0x6000002; }
  int GetStaticMemoryBytes() const override { return sizeof(*this); }

 private:
  bool hasLimits_;
  KyrSurLimits limits_;
};

}  // namespace

TEST(KyrSurfaceImageTest, OtherKinds_ComparedByTheirPoints) {
  KyrGeoFactory factory;
  const KyrMathTransformation identity;
  const KyrMathTransformation shift = KyrMathTransformation::Translation({1, 2, 3});
  const KyrMathDirection z(0, 0, 1);
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(), z, KyrSurLimits(0, 0, 4, 2));
  // Same normal and limits as `plane`, so the two differ only by the shift (1, 2, 3).
  KyrPlane* shifted = factory.CreatePlane(KyrMathPoint(1, 2, 3), z, KyrSurLimits(0, 0, 4, 2));
  KyrCylinder* thin = factory.CreateCylinder(KyrMathPoint(), z, 1.0);
  KyrCylinder* thick = factory.CreateCylinder(KyrMathPoint(), z, 2.0);
  ASSERT_TRUE(plane && shifted && thin && thick);
  // Ends at u = 3 instead of 4: the points agree wherever both surfaces exist, so only the limits
  // can tell them apart.
  const KyrSurLimits narrower(0, 0, 3, 2);
  auto* overPlane = new Over(&factory, plane);
  auto* overNarrower = new Over(&factory, plane, &narrower);
  auto* overThin = new Over(&factory, thin);
  auto* overThick = new Over(&factory, thick);
  struct Row {
    const char* name;
    const KyrSurface* first;
    const KyrSurface* second;
    // Carries `first` onto `second`: the plane at the origin matches the shifted one with `shift`,
    // and not with the identity.
    const KyrMathTransformation* transformation;
    bool expected;
  };
  // The first two rows hold the same pair in both orders, so the answer must not depend on which
  // side has the unusual kind. The last two have matching positions and no move, and differ in
  // shape alone.
  const Row rows[] = {
      {"OnThePlane", overPlane, plane, &identity, true},
      {"PlaneUnderIt", plane, overPlane, &identity, true},
      {"MovedOntoTheShiftedPlane", overPlane, shifted, &shift, true},
      {"NotMoved", overPlane, shifted, &identity, false},
      {"OtherLimits", overNarrower, plane, &identity, false},
      {"OnTheCylinder", overThin, thin, &identity, true},
      {"OtherRadius", overThin, overThick, &identity, false},
      {"PlaneAgainstCylinder", overPlane, overThin, &identity, false},
  };
  // Clears what building the surfaces may have recorded, so that the check after the loop speaks
  // for the comparisons alone.
  ForgetOwedMembersMet();
  for (const Row& row : rows)
    EXPECT_EQ(KyrIsAnExactImage(*row.first, *row.second, *row.transformation), row.expected)
        << row.name;
  EXPECT_TRUE(NoOwedMemberMet());
}
