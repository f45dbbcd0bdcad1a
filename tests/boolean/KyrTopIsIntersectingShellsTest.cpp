// The shell form of the toolbox's intersection test: it answers whether the shells meet and
// leaves the factory and the operands as it found them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMetaClass.h"
#include "KyrOrxObject.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqShell.h"

namespace {

// The class names of the objects of `factory` whose tags are not in `tags`, joined.
std::string NewObjects(KyrGeoFactory& factory, const std::set<int>& tags) {
  std::string names;
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
    if (!tags.count(o->GetTag())) names += std::string(o->GetMetaObject()->ClassName()) + " ";
  return names;
}

// Overlapping shells made an intersection edge (its model edge and vertices, its curve, p-curves,
// points on edge curve and macro points) inside the operands' engine faces: all of it goes with
// the temporary body, and a second test on the same operands answers the same from a clean start.
TEST(TopIsIntersectingShells, FactoryAndOperandsAsBefore) {
  struct Case {
    const char* name;
    KyrMathPoint lo, hi;
    int meets;
  };
  const Case cases[] = {{"Overlapping", {0.5, 0.5, 0.5}, {2, 2, 2}, 1},
                        {"CornerInside", {0.9, -0.5, 0.9}, {3, 0.5, 3}, 1},
                        {"Apart", {3, 3, 3}, {4, 4, 4}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    {
      KyrTopData data(configuration);
      KyrTestBrep a{factory}, b{factory};
      KyrTestBrep::Solid sa = a.MakeClosedBox({0, 0, 0}, {1, 1, 1});
      KyrTestBrep::Solid sb = b.MakeClosedBox(c.lo, c.hi);
      auto* shellA = static_cast<KyrShell*>(sa.shells[0]->GetInterface());
      auto* shellB = static_cast<KyrShell*>(sb.shells[0]->GetInterface());
      KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
      std::set<int> tags;
      for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o)) tags.insert(o->GetTag());
      const int before = factory.Size();
      for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int answer = toolbox.IsIntersecting(shellA, shellB, a.BodyItf(), b.BodyItf());
        EXPECT_EQ(answer != 0, c.meets != 0);
        EXPECT_EQ(factory.Size(), before) << NewObjects(factory, tags);
        EXPECT_EQ(NewObjects(factory, tags), "");
      }
      // The other order meets the same.
      EXPECT_EQ(toolbox.IsIntersecting(shellB, shellA, b.BodyItf(), a.BodyItf()) != 0,
                c.meets != 0);
      EXPECT_EQ(factory.Size(), before);
    }
    configuration->Release();
    ::SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
  }
}

}  // namespace
