// The toolbox's clash test of two bodies: it answers whether the bodies meet and leaves the
// factory and the operands as it found them, after a clash, after none and after an error.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrMetaClass.h"
#include "KyrOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"

namespace {

// The class names of the objects of `factory` whose tags are not in `tags`, joined.
std::string NewObjects(KyrGeoFactory& factory, const std::set<int>& tags) {
  std::string names;
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
    if (!tags.count(o->GetTag())) names += std::string(o->GetMetaObject()->ClassName()) + " ";
  return names;
}

// The tags of the objects of `factory`.
std::set<int> TagsOf(KyrGeoFactory& factory) {
  std::set<int> tags;
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o)) tags.insert(o->GetTag());
  return tags;
}

// Overlapping boxes make intersection edges (their curves and points), touching boxes working
// vertices and edges of the engine's own: all of it goes, and nothing of the operands. Apart boxes
// leave nothing either. Each test runs twice on the same operands, in both orders, and answers
// the same every time.
TEST(TopIsClashing, FactoryAndOperandsAsBefore) {
  struct Case {
    const char* name;
    KyrMathPoint lo, hi;
    int clash;  // 1 clash, 0 none
  };
  const Case cases[] = {{"Overlapping", {0.5, 0.5, 0.5}, {2, 2, 2}, 1},
                        {"CornerInside", {0.9, -0.5, 0.9}, {3, 0.5, 3}, 1},
                        {"TouchingByAFace", {1, 0, 0}, {2, 1, 1}, 1},
                        {"Apart", {3, 3, 3}, {4, 4, 4}, 0}};
  for (const Case& c : cases) {
    for (int frozen = 0; frozen < 2; ++frozen) {
      SCOPED_TRACE(std::string(c.name) + (frozen ? " frozen" : " not frozen"));
      ForgetOwedMembersMet();
      KyrGeoFactory factory;
      KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
      {
        KyrTopData data(configuration);
        KyrTestBrep a{factory}, b{factory};
        a.MakeClosedBox({0, 0, 0}, {1, 1, 1});
        b.MakeClosedBox(c.lo, c.hi);
        if (frozen) {
          a.Body()->Freeze();
          b.Body()->Freeze();
        }
        KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
        const std::set<int> tags = TagsOf(factory);
        const int before = factory.Size();
        int first = -1;
        for (int round = 0; round < 4; ++round) {
          SCOPED_TRACE(round);
          const bool swapped = round % 2 == 1;
          const int answer = round < 2
                                 ? toolbox.IsClashing(swapped ? b.BodyItf() : a.BodyItf(),
                                                      swapped ? a.BodyItf() : b.BodyItf(), 0)
                                 : toolbox.IsIntersecting(swapped ? b.BodyItf() : a.BodyItf(),
                                                          swapped ? a.BodyItf() : b.BodyItf());
          EXPECT_EQ(answer != 0, c.clash != 0);
          if (round == 0) first = answer != 0;
          EXPECT_EQ(answer != 0, first != 0);
          EXPECT_EQ(factory.Size(), before) << NewObjects(factory, tags);
          EXPECT_EQ(NewObjects(factory, tags), "");
          EXPECT_TRUE(TagsOf(factory) == tags);
        }
      }
      configuration->Release();
      ::SetFactory(nullptr);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    }
  }
}

// A test that fails (one body given as both operands) leaves the factory as it found it too, and
// the next test on the same factory answers as usual.
TEST(TopIsClashing, FactoryAsBeforeAfterAnError) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrTopData data(configuration);
    KyrTestBrep a{factory}, b{factory};
    a.MakeClosedBox({0, 0, 0}, {1, 1, 1});
    b.MakeClosedBox({0.5, 0.5, 0.5}, {2, 2, 2});
    KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
    const std::set<int> tags = TagsOf(factory);
    EXPECT_NE(KyrTestModel::SubdCodeOf([&] { toolbox.IsClashing(a.BodyItf(), a.BodyItf(), 0); }),
              0u);
    EXPECT_EQ(NewObjects(factory, tags), "");
    EXPECT_TRUE(TagsOf(factory) == tags);
    EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    EXPECT_EQ(toolbox.IsClashing(a.BodyItf(), b.BodyItf(), 0), 1);
    EXPECT_EQ(NewObjects(factory, tags), "");
    EXPECT_TRUE(TagsOf(factory) == tags);
  }
  configuration->Release();
  ::SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
