// The self-checks of the model objects (CheckUp) and the factory's check-up share one set of
// rules: for every object of every model, sound or damaged, the object's own check-up finds what
// the factory's check-up finds around it alone, with the same lines, and counts each fault as a
// repressive error of its report.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrBoxesBuilder.h"
#include "KyrGeoFactory.h"
#include "KyrCell.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLog.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrVq_CHECKUP.h"

namespace {

constexpr const char* kCaller = "KyrVqSelfCheckTest";

std::string Named(const KyrOrxObject* object) {
  return std::string(object->IsA()) + " " + std::to_string(object->GetTag());
}

// The own check-up of `object`, through the member of its class: -1 for a class without one.
int OwnCheckUp(KyrOrxObject* object, KyrVq_CHECKUP& report) {
  if (auto* body = dynamic_cast<KyrVqBody*>(object)) return body->CheckUp(report);
  if (auto* lump = dynamic_cast<KyrVqLump*>(object)) return lump->CheckUp(report);
  if (auto* shell = dynamic_cast<KyrVqShell*>(object)) return shell->CheckUp(report);
  if (auto* edges = dynamic_cast<KyrVqEdgeDomain*>(object)) return edges->CheckUp(report);
  if (auto* inFace = dynamic_cast<KyrVqVertexInFace*>(object)) return inFace->CheckUp(report);
  if (auto* inVolume = dynamic_cast<KyrVqVertexInVolume*>(object))
    return inVolume->CheckUp(report);
  if (auto* vertex = dynamic_cast<KyrVqVertex*>(object)) return vertex->CheckUp(report);
  return -1;
}

// Every object of `body` that has a check-up of its own: the body, its domains, the domains of
// its cells (shells, loops, vertices in face) and its vertices, each once.
std::vector<KyrOrxObject*> CheckedObjects(KyrVqBody* body) {
  std::vector<KyrOrxObject*> objects{body};
  std::set<KyrOrxObject*> seen{body};
  const auto add = [&](KyrOrxObject* object) {
    if (object && seen.insert(object).second) objects.push_back(object);
  };
  for (int i = 1; i <= body->GetNbDomains(); ++i) add(body->GetDomainImpl(i));
  KyrListPtrKyrCell cells;
  body->GetAllCells(cells, -1);
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(cells[i]);
    if (!cell) continue;
    if (cell->GetDimension() == 0) add(cell);
    const KyrVqLocatedDomains* domains = cell->GetDomains();
    for (int k = 0; domains && k < domains->Size(); ++k) add((*domains)[k]);
  }
  return objects;
}

class KyrVqSelfCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { KyrOrxOutput::RedirectStandardToStrings(true); }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  static std::string TakeErr() {
    const std::string text = KyrOrxOutput::GetErr().GetText();
    KyrOrxOutput::RedirectStandardToStrings(true);
    return text;
  }

  // Checks `object` both ways: its own check-up and the factory's around it answer the same
  // count with the same lines, the report counting each fault. Answers the count.
  int BothWays(KyrOrxObject* object) {
    SCOPED_TRACE(Named(object));
    TakeErr();
    KyrListPtrKyrIOrxObject list;
    list.Append(object->GetInterface());
    const int factoryCount = KyrVqLog::check(&factory_, list, kCaller);
    const std::string factoryLines = TakeErr();
    KyrVq_CHECKUP report(kCaller, 0);
    ForgetOwedMembersMet();
    const int own = OwnCheckUp(object, report);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(own, factoryCount);
    EXPECT_EQ(report.GetNbRepressiveErrors(), own);
    EXPECT_EQ(TakeErr(), factoryLines);
    return own;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// Sound models: every object's own check-up finds nothing.
struct SoundCase {
  const char* name;
  std::function<KyrVqBody*(KyrGeoFactory&, KyrTestBrep&)> make;
  /// Names the row in the test output.
  friend void PrintTo(const SoundCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqSelfCheckSoundTest : public KyrVqSelfCheckTest,
                                public ::testing::WithParamInterface<SoundCase> {};

TEST_P(KyrVqSelfCheckSoundTest, SoundModel_EveryObjectChecksClean) {
  KyrVqBody* body = GetParam().make(factory_, brep_);
  ASSERT_NE(body, nullptr);
  const std::vector<KyrOrxObject*> objects = CheckedObjects(body);
  EXPECT_GT(objects.size(), 1u);
  for (KyrOrxObject* object : objects) EXPECT_EQ(BothWays(object), 0) << Named(object);
}

INSTANTIATE_TEST_SUITE_P(
    Models, KyrVqSelfCheckSoundTest,
    ::testing::Values(
        SoundCase{"MadeBox",
                  [](KyrGeoFactory& f, KyrTestBrep&) {
                    return KyrOrxTopologyImpl::GetImplementVqBody(
                        KyrMakeBox(f, KyrMathPoint(0, 0, 0), KyrMathPoint(2, 3, 5)));
                  }},
        SoundCase{"TwoCubes",
                  [](KyrGeoFactory&, KyrTestBrep& b) {
                    b.MakeTwoCubes();
                    return b.Body();
                  }},
        SoundCase{"OpenShell",
                  [](KyrGeoFactory&, KyrTestBrep& b) {
                    b.MakeOpenShell();
                    return b.Body();
                  }},
        SoundCase{"Wire",
                  [](KyrGeoFactory&, KyrTestBrep& b) {
                    b.MakeWire();
                    return b.Body();
                  }}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// A face holding a vertex in face is not under its body (it belongs to no shell): the face's
// domains check clean on their own.
TEST_F(KyrVqSelfCheckTest, VertexInFace_ChecksClean) {
  const KyrTestBrep::FaceWithVertex made = brep_.MakeVertexInFace();
  EXPECT_EQ(BothWays(made.domain), 0);
  EXPECT_EQ(BothWays(made.vertex), 0);
  for (KyrVqLoop* loop : KyrTestBrep::Loops(made.face)) EXPECT_EQ(BothWays(loop), 0);
}

// Damaged cubes: each damage is found by the own check-up of the objects above it, once each,
// and missed by those beside it; the cube is sound again once mended.
struct DamageCase {
  const char* name;
  /// Damages the cube; answers the mending.
  std::function<std::function<void()>(KyrTestBrep&, const KyrTestBrep::Solid&)> damage;
  /// The objects that find the damage, by a role: "body", "lump", "shell", "vertex".
  std::vector<std::string> finders;
  /// Names the row in the test output.
  friend void PrintTo(const DamageCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqSelfCheckDamageTest : public KyrVqSelfCheckTest,
                                 public ::testing::WithParamInterface<DamageCase> {};

// The first upward link of `from` to `owner`.
bool LinkTo(KyrVqTopology* from, KyrVqTopology* owner, KyrVqLinkType& link) {
  for (int i = 0; i < from->GetNumberOfUpwardLinks(0); ++i) {
    KyrVqTopology* upper = nullptr;
    from->GetUpwardLink(i, upper, link);
    if (upper == owner) return true;
  }
  return false;
}

TEST_P(KyrVqSelfCheckDamageTest, DamagedCube_FoundByTheObjectsAbove) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrVqVertex* origin = brep_.Vertex({0, 0, 0});
  const std::function<void()> mend = GetParam().damage(brep_, cube);
  const std::vector<std::string>& finders = GetParam().finders;
  const auto finds = [&](const char* role) {
    for (const std::string& f : finders)
      if (f == role) return 1;
    return 0;
  };
  EXPECT_EQ(BothWays(brep_.Body()), finds("body"));
  EXPECT_EQ(BothWays(cube.lump), finds("lump"));
  EXPECT_EQ(BothWays(cube.shells[0]), finds("shell"));
  EXPECT_EQ(BothWays(origin), finds("vertex"));
  mend();
  for (KyrOrxObject* object : CheckedObjects(brep_.Body())) EXPECT_EQ(BothWays(object), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Models, KyrVqSelfCheckDamageTest,
    ::testing::Values(
        // The edge forgets the face's loop: the face's boundary no longer bounds it back.
        DamageCase{"EdgeNotBoundingItsFaceBack",
                   [](KyrTestBrep& b, const KyrTestBrep::Solid& cube) -> std::function<void()> {
                     KyrVqLoop* loop = KyrTestBrep::Loops(cube.faces[0])[0];
                     KyrVqEdge* edge = b.Edge({0, 0, 0}, {1, 0, 0});
                     KyrVqLinkType link;
                     if (!LinkTo(edge, loop, link)) ADD_FAILURE() << "no link to the loop";
                     edge->RemoveUpwardLink(loop, link);
                     return [=] { edge->AddUpwardLink(loop, link); };
                   },
                   {"body", "lump", "shell"}},
        // A face of the shell is caught in the middle of its removal from the factory.
        DamageCase{"RemovedFaceInItsShell",
                   [](KyrTestBrep&, const KyrTestBrep::Solid& cube) -> std::function<void()> {
                     KyrVqFace* face = cube.faces[2];
                     face->SetStateBits(KyrOrxObject::kBeingRemoved);
                     return [=] { face->ClearStateBits(KyrOrxObject::kBeingRemoved); };
                   },
                   {"body", "lump", "shell"}},
        // The vertex keeps a link to an edge that does not end at it.
        DamageCase{"VertexUnderAStrangeEdge",
                   [](KyrTestBrep& b, const KyrTestBrep::Solid&) -> std::function<void()> {
                     KyrVqVertex* vertex = b.Vertex({0, 0, 0});
                     KyrVqEdge* own = b.Edge({0, 0, 0}, {1, 0, 0});
                     KyrVqEdge* stranger = b.Edge({1, 1, 0}, {1, 1, 1});
                     KyrVqLinkType link;
                     if (!LinkTo(vertex, own, link)) ADD_FAILURE() << "no link to the edge";
                     vertex->AddUpwardLink(stranger, link);
                     return [=] { vertex->RemoveUpwardLink(stranger, link); };
                   },
                   {"body", "lump", "shell", "vertex"}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// The line of a fault names the report, the object at fault and what is wrong.
TEST_F(KyrVqSelfCheckTest, FaultLine_NamesTheReport) {
  brep_.MakeClosedCube();
  KyrVqVertex* vertex = brep_.Vertex({0, 0, 0});
  KyrVqEdge* own = brep_.Edge({0, 0, 0}, {1, 0, 0});
  KyrVqEdge* stranger = brep_.Edge({1, 1, 0}, {1, 1, 1});
  KyrVqLinkType link;
  ASSERT_TRUE(LinkTo(vertex, own, link));
  vertex->AddUpwardLink(stranger, link);
  TakeErr();
  KyrVq_CHECKUP report("Mine", 1);
  EXPECT_EQ(vertex->CheckUp(report), 1);
  EXPECT_EQ(TakeErr(), "<** Mine : " + Named(vertex) +
                           " : lies under an edge that does not end at it: " + Named(stranger) +
                           "\n");
  vertex->RemoveUpwardLink(stranger, link);
}

// The inventory of a domain: its line, then one line per cell use, one level deeper, each
// naming the cell and the orientation of the use. Each row counts the uses and their signs.
struct InventoryCase {
  const char* name;
  /// Makes the model; answers the domain and, in order, its cells with their orientation.
  std::function<KyrVqDomain*(KyrTestBrep&, std::vector<std::string>& uses)> make;
  /// Names the row in the test output.
  friend void PrintTo(const InventoryCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqInventoryTest : public KyrVqSelfCheckTest,
                           public ::testing::WithParamInterface<InventoryCase> {};

void Inventory(KyrVqDomain* domain, int level, const char* text) {
  if (auto* lump = dynamic_cast<KyrVqLump*>(domain)) return lump->Inventory(level, text);
  if (auto* shell = dynamic_cast<KyrVqShell*>(domain)) return shell->Inventory(level, text);
  if (auto* edges = dynamic_cast<KyrVqEdgeDomain*>(domain)) return edges->Inventory(level, text);
  if (auto* inFace = dynamic_cast<KyrVqVertexInFace*>(domain))
    return inFace->Inventory(level, text);
  if (auto* inVolume = dynamic_cast<KyrVqVertexInVolume*>(domain))
    return inVolume->Inventory(level, text);
  ADD_FAILURE() << "no inventory for " << Named(domain);
}

std::string Use(const KyrOrxObject* cell, int dimension, const char* sign) {
  return Named(cell) + " dim " + std::to_string(dimension) + sign;
}

TEST_P(KyrVqInventoryTest, Domain_OneLineThenOnePerUse) {
  std::vector<std::string> uses;
  KyrVqDomain* domain = GetParam().make(brep_, uses);
  ASSERT_NE(domain, nullptr);
  KyrOrxOutput::RedirectStandardToStrings(true);
  ForgetOwedMembersMet();
  Inventory(domain, 1, ">");
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  std::string expected = "  >" + Named(domain) + " dim " +
                         std::to_string(domain->GetDimension()) + " : " +
                         std::to_string(uses.size()) + " cell use(s)\n";
  for (const std::string& use : uses) expected += "    >" + use + "\n";
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Models, KyrVqInventoryTest,
    ::testing::Values(
        InventoryCase{"CubeShell",
                      [](KyrTestBrep& b, std::vector<std::string>& uses) -> KyrVqDomain* {
                        const KyrTestBrep::Solid cube = b.MakeClosedCube();
                        for (KyrVqFace* face : cube.faces) uses.push_back(Use(face, 2, " +"));
                        return cube.shells[0];
                      }},
        InventoryCase{"TwoCubesLump",
                      [](KyrTestBrep& b, std::vector<std::string>& uses) -> KyrVqDomain* {
                        const KyrTestBrep::Solid cubes = b.MakeTwoCubes();
                        for (KyrVqVolume* volume : cubes.volumes)
                          uses.push_back(Use(volume, 3, " +"));
                        return cubes.lump;
                      }},
        InventoryCase{"Wire",
                      [](KyrTestBrep& b, std::vector<std::string>& uses) -> KyrVqDomain* {
                        KyrVqWire* wire = b.MakeWire();
                        uses = {Use(b.Edge({0, 0, 0}, {1, 0, 0}), 1, " +"),
                                Use(b.Edge({1, 0, 0}, {1, 1, 0}), 1, " +"),
                                Use(b.Edge({1, 1, 0}, {1, 1, 1}), 1, " +")};
                        return wire;
                      }},
        InventoryCase{"VertexInFace",
                      [](KyrTestBrep& b, std::vector<std::string>& uses) -> KyrVqDomain* {
                        const KyrTestBrep::FaceWithVertex made = b.MakeVertexInFace();
                        uses = {Use(made.vertex, 0, "")};
                        return made.domain;
                      }}),
    [](const ::testing::TestParamInfo<InventoryCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
