// The toolbox's clash test over a table of body pairs: the engine's topology intersection
// answers whether the bodies meet (any contact counts, a face shared by touching boxes too), and
// the inclusion switch adds a body that lies inside the other without touching it. Every case
// runs in both orders, leaves the factory and the operands as it found them, and meets no owed
// member.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMetaClass.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTestSolid.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrVqWire.h"

namespace {

using Maker = std::function<void(KyrTestBrep&)>;

Maker Box(KyrMathPoint lo, KyrMathPoint hi) {
  return [lo, hi](KyrTestBrep& brep) { brep.MakeClosedBox(lo, hi); };
}

// A wire of one straight edge from `from` to `to`.
Maker Segment(KyrMathPoint from, KyrMathPoint to) {
  return [from, to](KyrTestBrep& brep) {
    KyrVqWire* wire = brep.Body()->CreateWireInContainer();
    wire->AddCellImpl(brep.Edge(from, to), 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  };
}

// The open shell of the unit cube without its face x = 1 (a skin, no volume).
Maker Skin() {
  return [](KyrTestBrep& brep) { brep.MakeOpenShell(); };
}

struct ClashCase {
  const char* name;
  Maker first, second;
  bool olderLevel;  // below the level of the has-intersection run of the engine
  int meets;        // IsIntersecting, and IsClashing with the switch off
  int clashes;      // IsClashing with the inclusion switch on
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }

const ClashCase kCases[] = {
    {"Apart", Box({0, 0, 0}, {1, 1, 1}), Box({3, 3, 3}, {4, 4, 4}), false, 0, 0},
    {"Overlapping", Box({0, 0, 0}, {1, 1, 1}), Box({0.5, 0.5, 0.5}, {2, 2, 2}), false, 1, 1},
    {"TouchingByAFace", Box({0, 0, 0}, {1, 1, 1}), Box({1, 0, 0}, {2, 1, 1}), false, 1, 1},
    {"SmallInsideLarge", Box({0, 0, 0}, {3, 3, 3}), Box({1, 1, 1}, {2, 2, 2}), false, 0, 1},
    {"LargeAroundSmall", Box({1, 1, 1}, {2, 2, 2}), Box({0, 0, 0}, {3, 3, 3}), false, 0, 1},
    {"SkinInsideBox", Skin(), Box({-1, -1, -1}, {2, 2, 2}), false, 0, 1},
    {"WireInsideBox", Segment({0.2, 0.5, 0.5}, {0.8, 0.5, 0.5}), Box({0, 0, 0}, {1, 1, 1}), false,
     0, 1},
    {"WireThroughBox", Segment({-1, 0.5, 0.5}, {0.5, 0.5, 0.5}), Box({0, 0, 0}, {1, 1, 1}), false,
     1, 1},
    {"WireBesideBox", Segment({2, 0.5, 0.5}, {3, 0.5, 0.5}), Box({0, 0, 0}, {1, 1, 1}), false, 0,
     0},
    // Older level, a body without shell: the wires' own test, which a box without wire escapes.
    {"OlderWiresCrossing", Segment({0, 0, 0}, {1, 1, 0}), Segment({0, 1, 0}, {1, 0, 0}), true, 1,
     1},
    {"OlderWiresApart", Segment({0, 0, 0}, {1, 0, 0}), Segment({0, 1, 0}, {1, 1, 0}), true, 0, 0},
    {"OlderWireThroughBox", Segment({-1, 0.5, 0.5}, {0.5, 0.5, 0.5}), Box({0, 0, 0}, {1, 1, 1}),
     true, 0, 0},
};

// The class names of the objects of `factory` whose tags are not in `tags`, joined.
std::string NewObjects(KyrGeoFactory& factory, const std::set<int>& tags) {
  std::string names;
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o))
    if (!tags.count(o->GetTag())) names += std::string(o->GetMetaObject()->ClassName()) + " ";
  return names;
}

std::set<int> TagsOf(KyrGeoFactory& factory) {
  std::set<int> tags;
  for (KyrOrxObject* o = factory.First(); o; o = factory.Next(o)) tags.insert(o->GetTag());
  return tags;
}

std::string Read(KyrVqBody* body) {
  std::ostringstream out;
  out << KyrTestReadSolid(body);
  return out.str();
}

class TopClashCases : public ::testing::TestWithParam<ClashCase> {};

TEST_P(TopClashCases, AnswersAndLeavesNoTrace) {
  const ClashCase& c = GetParam();
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  if (c.olderLevel)
    configuration->SetOrxLevel("Orx_Versionning_Compatible_Journal",
                               KyrOrxVersionLevel_MultiVolume_InterTopo_HasIntersection - 1);
  {
    KyrTopData data(configuration);
    KyrTestBrep a{factory}, b{factory};
    c.first(a);
    c.second(b);
    KyrTopologicalOperator toolbox(&factory, &data, nullptr, nullptr);
    const std::set<int> tags = TagsOf(factory);
    const std::string readA = Read(a.Body()), readB = Read(b.Body());
    for (int swapped = 0; swapped < 2; ++swapped) {
      SCOPED_TRACE(swapped ? "swapped" : "in order");
      KyrBody* one = swapped ? b.BodyItf() : a.BodyItf();
      KyrBody* other = swapped ? a.BodyItf() : b.BodyItf();
      EXPECT_EQ(toolbox.IsIntersecting(one, other) != 0, c.meets != 0);
      EXPECT_EQ(toolbox.IsClashing(one, other, 0) != 0, c.meets != 0);
      EXPECT_EQ(toolbox.IsClashing(one, other, 1) != 0, c.clashes != 0);
      EXPECT_EQ(NewObjects(factory, tags), "");
      EXPECT_TRUE(TagsOf(factory) == tags);
      EXPECT_EQ(Read(a.Body()), readA);
      EXPECT_EQ(Read(b.Body()), readB);
      EXPECT_EQ(KyrSubdSession::IsOutsideAnySubdSession(), 1);
    }
  }
  configuration->Release();
  ::SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(Pairs, TopClashCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ClashCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// Two wires that cross, and two that do not, through the multi-volume path of the newest level
// (no body has a shell).
const ClashCase kWireCases[] = {
    {"WiresCrossing", Segment({0, 0, 0}, {1, 1, 0}), Segment({0, 1, 0}, {1, 0, 0}), false, 1, 1},
    {"WiresApart", Segment({0, 0, 0}, {1, 0, 0}), Segment({0, 1, 0}, {1, 1, 0}), false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(NewestWires, TopClashCases, ::testing::ValuesIn(kWireCases),
                         [](const ::testing::TestParamInfo<ClashCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
