// The model check-up around given objects: sound models answer 0 without a line; each damage
// is counted once with its own line on the error output.

#include <gtest/gtest.h>

#include <functional>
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

}  // namespace
