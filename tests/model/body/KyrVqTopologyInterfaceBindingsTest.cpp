// Every topological interface of the complete bodies, and of a body made by the factory, is bound
// to its implementation class of the model: the interface of each object answers as that class,
// through its own accessor and through the accessors of its base classes only.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLoop.h"
#include "KyrLump.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrShell.h"
#include "KyrTestBrep.h"
#include "KyrTopology.h"
#include "KyrVertex.h"
#include "KyrVertexInFace.h"
#include "KyrVertexInVolume.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqTopology.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrWire.h"

namespace {

using Impl = KyrOrxTopologyImpl;

// One implementation class: the platform interface its objects present and its own accessor.
struct ClassRow {
  // Decides what the cell and domain accessors must answer. The body is false here too, so
  // CheckTopologies has to set it apart from the domains by name.
  bool cell;  // a cell (else a domain or the body)
  std::function<bool(KyrIOrxObject*)> presents;
  std::function<const KyrOrxObject*(const KyrIOrxObject*)> implement;
};

// A dynamic cast to a pointer type gives null instead of throwing, so an object without the
// interface simply answers false.
template <class Itf>
bool Presents(KyrIOrxObject* itf) {
  return dynamic_cast<Itf*>(itf) != nullptr;
}

// The keys are the names answered by IsA. A class without a row is reported as unexpected by
// CheckTopologies, and a new row also obliges the factory test to create an object of that class,
// since it expects every key to be met. The map is built on first use and shared by reference.
const std::map<std::string, ClassRow>& Classes() {
  static const std::map<std::string, ClassRow> classes = {
      {"KyrVqBody", {false, Presents<KyrBody>, Impl::GetImplementVqBody}},
      {"KyrVqLump", {false, Presents<KyrLump>, Impl::GetImplementVqLump}},
      {"KyrVqVolume", {true, Presents<KyrVolume>, Impl::GetImplementVqVolume}},
      {"KyrVqShell", {false, Presents<KyrShell>, Impl::GetImplementVqShell}},
      {"KyrVqFace", {true, Presents<KyrFace>, Impl::GetImplementVqFace}},
      {"KyrVqLoop", {false, Presents<KyrLoop>, Impl::GetImplementVqLoop}},
      {"KyrVqWire", {false, Presents<KyrWire>, Impl::GetImplementVqWire}},
      {"KyrVqEdge", {true, Presents<KyrEdge>, Impl::GetImplementVqEdge}},
      {"KyrVqVertex", {true, Presents<KyrVertex>, Impl::GetImplementVqVertex}},
      {"KyrVqVertexInFace", {false, Presents<KyrVertexInFace>, Impl::GetImplementVqVertexInFace}},
      {"KyrVqVertexInVolume",
       {false, Presents<KyrVertexInVolume>, Impl::GetImplementVqVertexInVolume}},
  };
  return classes;
}

// Checks the bindings of every topology of `factory` and answers the classes met.
std::set<std::string> CheckTopologies(KyrGeoFactory& factory) {
  std::set<std::string> seen;
  // The walk goes over everything the factory holds. Objects that are not topologies, such as
  // geometry, fail the cast and are passed over.
  for (KyrOrxObject* object = factory.First(); object; object = factory.Next(object)) {
    KyrVqTopology* topology = object->CastToKyrVqTopology();
    if (!topology) continue;
    const std::string name = topology->IsA();
    const auto found = Classes().find(name);
    if (found == Classes().end()) {
      // Failures are added without leaving the walk, so one bad object doesn't hide the others.
      // The fatal ASSERT macros are not an option here in any case, because they need a function
      // that returns void.
      ADD_FAILURE() << "topology of an unexpected class " << name;
      continue;
    }
    // The class is noted before its interface is looked at. An object with no interface thus gives
    // one clear failure and not a second one for a missing class.
    seen.insert(name);
    KyrIOrxObject* itf = topology->GetInterface();
    if (!itf) {
      ADD_FAILURE() << name << " has no interface";
      continue;
    }
    EXPECT_EQ(itf->GetImpl(0), topology) << name;
    EXPECT_TRUE(found->second.presents(itf)) << name;
    // Checks every accessor against every object, not just the matching one. For a face, the
    // KyrVqFace row must answer the face itself and the other ten rows must answer null, which
    // catches an interface that answers as two classes.
    for (const auto& [other, row] : Classes()) {
      EXPECT_EQ(row.implement(itf), other == name ? topology : nullptr) << name << " as " << other;
    }
    // The two base accessors exclude each other: a face answers as a cell and not as a domain, a
    // loop the other way round, and the body as neither.
    EXPECT_EQ(Impl::GetImplementVqCell(itf), found->second.cell ? topology : nullptr) << name;
    const bool domain = found->second.cell == false && name != "KyrVqBody";
    EXPECT_EQ(Impl::GetImplementVqDomain(itf), domain ? topology : nullptr) << name;
    EXPECT_EQ(Impl::GetImplementVqTopology(dynamic_cast<KyrTopology*>(itf)), topology) << name;
  }
  return seen;
}

struct BodyRow {
  const char* name;
  std::function<void(KyrTestBrep&)> make;
  // The exact set of classes the body must contain, compared for equality.
  std::set<std::string> classes;
};
void PrintTo(const BodyRow& row, std::ostream* os) { *os << row.name; }

const std::set<std::string> kSolidClasses = {"KyrVqBody", "KyrVqLump",  "KyrVqVolume",
                                             "KyrVqShell", "KyrVqFace", "KyrVqLoop",
                                             "KyrVqEdge",  "KyrVqVertex"};
// Without shell, lump or volume: these bodies hold their faces with no volume around them.
const std::set<std::string> kFaceClasses = {"KyrVqBody", "KyrVqFace", "KyrVqLoop", "KyrVqEdge",
                                            "KyrVqVertex"};

class KyrVqCompleteBodyBindingsTest : public ::testing::TestWithParam<BodyRow> {};

}  // namespace

TEST_P(KyrVqCompleteBodyBindingsTest, EveryObject_AnswersAsItsModelClass) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  GetParam().make(brep);
  // A class that is missing fails here just as one that should not be there. The objects
  // themselves are checked inside the call, so an empty factory would pass those checks and be
  // caught only by this comparison.
  EXPECT_EQ(CheckTopologies(factory), GetParam().classes);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

// The expected sets follow what each body is made of. OpenShell has the solid set less lump and
// volume, as nothing is enclosed; Wire has neither face nor loop; VertexInFace is the face set
// plus one class. TwoCubes expects the same set as one cube, because classes are collected and not
// counted.
INSTANTIATE_TEST_SUITE_P(
    Bodies, KyrVqCompleteBodyBindingsTest,
    ::testing::Values(
        BodyRow{"ClosedCube", [](KyrTestBrep& b) { b.MakeClosedCube(); }, kSolidClasses},
        BodyRow{"TwoCubes", [](KyrTestBrep& b) { b.MakeTwoCubes(); }, kSolidClasses},
        BodyRow{"OpenShell",
                [](KyrTestBrep& b) { b.MakeOpenShell(); },
                {"KyrVqBody", "KyrVqShell", "KyrVqFace", "KyrVqLoop", "KyrVqEdge", "KyrVqVertex"}},
        BodyRow{"Wire",
                [](KyrTestBrep& b) { b.MakeWire(); },
                {"KyrVqBody", "KyrVqWire", "KyrVqEdge", "KyrVqVertex"}},
        BodyRow{"VertexInFace",
                [](KyrTestBrep& b) { b.MakeVertexInFace(); },
                {"KyrVqBody", "KyrVqFace", "KyrVqLoop", "KyrVqEdge", "KyrVqVertex",
                 "KyrVqVertexInFace"}},
        BodyRow{"FaceWithHole", [](KyrTestBrep& b) { b.MakeFaceWithHole(); }, kFaceClasses},
        BodyRow{"SeamFace", [](KyrTestBrep& b) { b.MakeSeamFace(); }, kFaceClasses}),
    [](const ::testing::TestParamInfo<BodyRow>& info) { return std::string(info.param.name); });

// The body maker of the factory is the model's: the body and every object made through its
// public creation members answer as model classes, the vertex in volume included.
TEST(KyrVqFactoryBodyBindingsTest, BodyAndItsCreations_AnswerAsModelClasses) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  // Unlike the complete bodies above, this one is never assembled: the objects are created and
  // left unlinked, since a binding depends on the object alone. It is also the one place where a
  // vertex in volume is met.
  KyrBody* body = factory.CreateBody(1, "Bindings");
  ASSERT_NE(body, nullptr);
  EXPECT_STREQ(Impl::GetImplementVqBody(body)->IsA(), "KyrVqBody");
  // Each creation is asserted by itself, so a null answer is pinned to its own call and not merely
  // seen as a class missing from the final set.
  ASSERT_NE(body->CreateLump(), nullptr);
  ASSERT_NE(body->CreateVolume(), nullptr);
  ASSERT_NE(body->CreateShell(1), nullptr);
  ASSERT_NE(body->CreateFace(), nullptr);
  ASSERT_NE(body->CreateLoop(1), nullptr);
  ASSERT_NE(body->CreateWire(), nullptr);
  ASSERT_NE(body->CreateEdge(), nullptr);
  ASSERT_NE(body->CreateVertex(), nullptr);
  ASSERT_NE(body->CreateVertexInFace(), nullptr);
  ASSERT_NE(body->CreateVertexInVolume(), nullptr);
  std::set<std::string> all;
  // The expectation comes from the table itself: the body and the ten creations above must cover
  // all eleven rows.
  for (const auto& entry : Classes()) all.insert(entry.first);
  EXPECT_EQ(CheckTopologies(factory), all);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
