// The model check-up around given objects: sound models answer 0 without a line; each damage
// is counted once with its own line on the error output.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLinkType.h"
#include "KyrVqLog.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVertex.h"
#include "KyrVqVertex.h"

namespace {

constexpr const char* kCaller = "KyrVqLogCheckTest";

// Cells a damage removed from the factory while the model still names them.
std::vector<KyrOrxObject*> removedCells;

std::string Named(const KyrOrxObject* object) {
  return std::string(object->IsA()) + " " + std::to_string(object->GetTag());
}

std::string Line(const KyrOrxObject* object, const std::string& what) {
  return std::string("<** ") + kCaller + " : " + Named(object) + " : " + what + "\n";
}

class KyrVqLogCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    KyrOrxOutput::RedirectStandardToStrings(true);
  }
  void TearDown() override { KyrOrxOutput::RedirectStandardToStrings(false); }

  int Check(const std::vector<KyrIOrxObject*>& objects) {
    KyrListPtrKyrIOrxObject list;
    for (KyrIOrxObject* object : objects) list.Append(object);
    return KyrVqLog::check(&factory_, list, kCaller);
  }
  static std::string ErrText() { return KyrOrxOutput::GetErr().GetText(); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrGeoFactory otherFactory_;
};

// Sound models, given whole or in parts (null entries are skipped).
struct SoundCase {
  const char* name;
  std::function<std::vector<KyrIOrxObject*>(KyrTestBrep&)> make;
  /// Names the row in the test output.
  friend void PrintTo(const SoundCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqLogSoundTest : public KyrVqLogCheckTest,
                          public ::testing::WithParamInterface<SoundCase> {};

TEST_P(KyrVqLogSoundTest, SoundModel_NoFaultNoLine) {
  const std::vector<KyrIOrxObject*> objects = GetParam().make(brep_);
  EXPECT_EQ(Check(objects), 0);
  EXPECT_EQ(ErrText(), "");
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Models, KyrVqLogSoundTest,
    ::testing::Values(
        SoundCase{"CubeBody",
                  [](KyrTestBrep& b) {
                    b.MakeClosedCube();
                    return std::vector<KyrIOrxObject*>{b.Body()->GetInterface()};
                  }},
        SoundCase{"CubeFacesAndVolume",
                  [](KyrTestBrep& b) {
                    const KyrTestBrep::Solid cube = b.MakeClosedCube();
                    std::vector<KyrIOrxObject*> objects{nullptr, cube.volumes[0]->GetInterface()};
                    for (KyrVqFace* face : cube.faces) objects.push_back(face->GetInterface());
                    return objects;
                  }},
        SoundCase{"TwoCubesBody",
                  [](KyrTestBrep& b) {
                    b.MakeTwoCubes();
                    return std::vector<KyrIOrxObject*>{b.Body()->GetInterface()};
                  }},
        SoundCase{"OpenShellBody",
                  [](KyrTestBrep& b) {
                    b.MakeOpenShell();
                    return std::vector<KyrIOrxObject*>{b.Body()->GetInterface()};
                  }},
        SoundCase{"WireBody",
                  [](KyrTestBrep& b) {
                    b.MakeWire();
                    return std::vector<KyrIOrxObject*>{b.Body()->GetInterface()};
                  }},
        SoundCase{"Nothing", [](KyrTestBrep&) { return std::vector<KyrIOrxObject*>{}; }}),
    [](const ::testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// Damaged models: `damage` breaks the closed cube of the fixture's body and answers the objects
// to check and the one line expected.
struct DamageCase {
  const char* name;
  std::function<void(KyrGeoFactory& factory, KyrGeoFactory& other, KyrTestBrep& brep,
                     std::vector<KyrIOrxObject*>& objects, std::string& expected)>
      damage;
  /// Names the row in the test output.
  friend void PrintTo(const DamageCase& row, std::ostream* os) { *os << row.name; }
};

class KyrVqLogDamageTest : public KyrVqLogCheckTest,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(KyrVqLogDamageTest, DamagedModel_OneFaultWithItsLine) {
  std::vector<KyrIOrxObject*> objects;
  std::string expected;
  removedCells.clear();
  GetParam().damage(factory_, otherFactory_, brep_, objects, expected);
  EXPECT_EQ(Check(objects), 1);
  EXPECT_EQ(ErrText(), expected);
  // The cells marked as being removed are given back to the factory's own teardown.
  for (KyrOrxObject* removed : removedCells) removed->ClearStateBits(KyrOrxObject::kBeingRemoved);
}

// The edge's upward link to `loop` is dropped: the loop still names the edge.
void DropUpwardLink(KyrVqEdge* edge, KyrVqLoop* loop) {
  const int count = edge->GetNumberOfUpwardLinks(0);
  for (int i = 0; i < count; ++i) {
    KyrVqTopology* owner = nullptr;
    KyrVqLinkType link;
    edge->GetUpwardLink(i, owner, link);
    if (owner == loop) {
      edge->RemoveUpwardLink(loop, link);
      return;
    }
  }
  ADD_FAILURE() << "the edge has no upward link to the loop";
}

INSTANTIATE_TEST_SUITE_P(
    Models, KyrVqLogDamageTest,
    ::testing::Values(
        DamageCase{"BodyOfAnotherFactory",
                   [](KyrGeoFactory&, KyrGeoFactory& other, KyrTestBrep& b,
                      std::vector<KyrIOrxObject*>& objects, std::string& expected) {
                     KyrTestBrep stranger(other);
                     stranger.MakeClosedCube();
                     b.MakeClosedCube();
                     objects = {b.Body()->GetInterface(), stranger.Body()->GetInterface()};
                     expected = Line(stranger.Body(), "belongs to another factory");
                   }},
        DamageCase{"EdgeNotBoundingItsFaceBack",
                   [](KyrGeoFactory&, KyrGeoFactory&, KyrTestBrep& b,
                      std::vector<KyrIOrxObject*>& objects, std::string& expected) {
                     const KyrTestBrep::Solid cube = b.MakeClosedCube();
                     KyrVqFace* face = cube.faces[0];
                     KyrVqEdge* edge = b.Edge({0, 0, 0}, {1, 0, 0});
                     DropUpwardLink(edge, KyrTestBrep::Loops(face)[0]);
                     objects = {b.Body()->GetInterface()};
                     expected = Line(face, "is bounded by a cell that does not bound it back: " +
                                               Named(edge));
                   }},
        DamageCase{"RemovedFaceStillInItsShell",
                   [](KyrGeoFactory&, KyrGeoFactory&, KyrTestBrep& b,
                      std::vector<KyrIOrxObject*>& objects, std::string& expected) {
                     const KyrTestBrep::Solid cube = b.MakeClosedCube();
                     KyrVqFace* face = cube.faces[2];
                     // Caught in the middle of its removal from the factory.
                     face->SetStateBits(KyrOrxObject::kBeingRemoved);
                     removedCells.push_back(face);
                     objects = {cube.volumes[0]->GetInterface()};
                     expected = Line(cube.volumes[0], "names the removed cell " + Named(face));
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Loops whose edges do not chain: the square's edge from (1,0) to (1,1) is given another vertex
// at one end or at both, so that it shares no vertex with the edge before it, or with neither
// neighbour. Such a loop bounds nothing, whatever its points say; the check-up counts each break
// with its own line and finds the loop sound again once the vertices are given back.
TEST_F(KyrVqLogCheckTest, LoopWhoseEdgesDoNotChain_OneFaultPerBreak) {
  struct Case {
    const char* what;
    bool start, end;
    int breaks;
  };
  const Case cases[] = {{"start", true, false, 1}, {"end", false, true, 1}, {"both", true, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrTestBrep brep(factory_);
    KyrVqFace* face =
        brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    KyrOrxOutput::RedirectStandardToStrings(true);
    ASSERT_EQ(Check({face->GetInterface()}), 0) << ErrText();

    KyrVqLoop* loop = KyrTestBrep::Loops(face)[0];
    KyrVqEdge* edge = brep.Edge({1, 0, 0}, {1, 1, 0});
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    edge->GetVerticesImpl(&start, &end);
    KyrVqVertex* stranger =
        KyrOrxTopologyImpl::GetImplementVqVertex(brep.Body()->CreateVertex());
    KyrVqVertex* other = KyrOrxTopologyImpl::GetImplementVqVertex(brep.Body()->CreateVertex());
    if (c.start) edge->SetStartVertex(stranger, 1);
    if (c.end) edge->SetEndVertex(other, 1);

    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(Check({face->GetInterface()}), c.breaks);
    const std::string text = ErrText();
    const std::string line = std::string("<** ") + kCaller + " : " + Named(loop) +
                             " : holds an edge that shares no vertex with the next one: ";
    size_t lines = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
      ++lines;
    EXPECT_EQ(lines, static_cast<size_t>(c.breaks)) << text;

    edge->SetStartVertex(start, 1);
    edge->SetEndVertex(end, 1);
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(Check({face->GetInterface()}), 0) << ErrText();
  }
}

}  // namespace
