// The boolean entry points of the toolbox: the road each takes while the cut road, the
// pipeline's stages and the lower-dimension booleans are still owed, the refusals, and the state
// a failed run leaves behind.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathScaleStack.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanPipeline.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestModelDump.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

namespace {

// What MarkerOf answers when the run entered the pipeline before meeting any owed member.
constexpr const char* kPipeline = "(the pipeline)";

// Whether the run reached the pipeline's first point; the run is stopped there.
bool enteredPipeline = false;
void StopAtThePipeline(int point) {
  if (point != 0) return;
  enteredPipeline = true;
  KyrSubdBlockThrowInternalError();
}

using Entry = KyrBody* (KyrTopologicalOperator::*)(KyrBody*, KyrBody*,
                                                   KyrListPtrDynBoolSharedFaceData*);

class KyrSubdBooleanEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  // The toolbox made the fixture's factory the engine-wide one: the next test must not meet it.
  void TearDown() override {
    ::SetFactory(nullptr);
    ForgetOwedMembersMet();
  }

  // The owed member whose marker `f` met first; kPipeline when it met none before the run
  // reached the pipeline (where it is stopped); empty otherwise.
  static std::string MarkerOf(const std::function<void()>& f) {
    ForgetOwedMembersMet();
    enteredPipeline = false;
    const KyrSubdPipelineHook former = KyrSubdSetPipelineHook(&StopAtThePipeline);
    try {
      f();
    } catch (...) {
    }
    KyrSubdSetPipelineHook(former);
    std::string met = KyrNotYetBuiltHooks::MembersMet();
    if (met.empty() && enteredPipeline) return kPipeline;
    return met.substr(0, met.find(','));
  }

  // Topological data on a configuration of the newest level, without journal.
  struct Newest {
    Newest() { configuration->Release(); }
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrTopData data{configuration, nullptr};
  };

  KyrGeoFactory factory_;
  Newest newest_;
  KyrTopData& data_ = newest_.data;
  KyrTestBrep a_{factory_};
  KyrTestBrep b_{factory_};
};

TEST_F(KyrSubdBooleanEntryTest, RoadTableWhileTheRoadsAreOwed) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrBody* a = a_.BodyItf();
  KyrBody* b = b_.BodyItf();
  struct Case {
    const char* what;
    Entry entry;
    int level;  // of "Orx_Versionning_Boolean_KyrFaceOrder"
    short volumicSimplification;
    const char* member;
  };
  // The cut road goes through to its result without meeting an owed member.
  const char* cut = "";
  const char* pipe = kPipeline;
  const Case cases[] = {
      {"union below the new build", &KyrTopologicalOperator::Union, 6669, 1, cut},
      {"inter below the new build", &KyrTopologicalOperator::Inter, 100, 1, cut},
      {"diff below the new build", &KyrTopologicalOperator::Diff, 6669, 1, cut},
      {"union at the new build", &KyrTopologicalOperator::Union, 6670, 1, pipe},
      {"inter at the new build", &KyrTopologicalOperator::Inter, 6670, 1, pipe},
      {"diff at the new build", &KyrTopologicalOperator::Diff, 6670, 1, pipe},
      {"delta below its migration", &KyrTopologicalOperator::Delta, 6679, 1, cut},
      {"delta at its migration", &KyrTopologicalOperator::Delta, 6680, 1, pipe},
      {"no volumic simplification, above its level", &KyrTopologicalOperator::Union, 6670, 0, pipe},
      {"no volumic simplification, delta below migration", &KyrTopologicalOperator::Delta, 6670, 0,
       pipe},
      {"newest level", &KyrTopologicalOperator::Union, kKyrOrxCurrentVersionLevel, 1, pipe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", c.level);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    t.SetVolumicSimplification(c.volumicSimplification);
    EXPECT_EQ(MarkerOf([&] { (t.*c.entry)(a, b, nullptr); }), c.member);
  }
}

TEST_F(KyrSubdBooleanEntryTest, BodiesWithoutVolumeTakeTheLowerDimensionRoad) {
  a_.MakeOpenShell();
  b_.MakeWire();
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  // Every entry runs the compatible fusion of the occurrences to its end (the union, the
  // intersection and the difference through the toolbox's pairwise fusion): the pieces of the
  // wire lying on the shell's edges are positioned on a face through a p-curve on its surface
  // that they do not have, and the engine stops with its internal error.
  for (Entry entry : {&KyrTopologicalOperator::Union, &KyrTopologicalOperator::Inter,
                      &KyrTopologicalOperator::Diff, &KyrTopologicalOperator::Delta}) {
    const int before = factory_.Size();
    EXPECT_TRUE(
        EndsInTheEngineInternalError([&] { (t.*entry)(a_.BodyItf(), b_.BodyItf(), nullptr); }));
    EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 1);
    EXPECT_EQ(factory_.Size(), before) << "nothing of the failed run stays in the factory";
  }
  // One lump on either side is enough for the volume road.
  KyrTestBrep solid(factory_);
  solid.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
  EXPECT_EQ(MarkerOf([&] { t.Union(a_.BodyItf(), solid.BodyItf(), nullptr); }), kPipeline);
}

// A volume boolean fills its operands' multi-volumes under its own operation code, and wires
// take part only in the compatible, manifolder and self-intersection operations: an operand
// holding a wire beside a lump is refused with the engine's internal error on both roads, and
// the failed run leaves the operands as they were and nothing in the factory.
TEST_F(KyrSubdBooleanEntryTest, VolumeBooleansRefuseAnOperandHoldingAWire) {
  a_.MakeClosedBox(KyrMathPoint(0.5, -1, -1), KyrMathPoint(2, 2, 2));
  b_.MakeClosedBox(KyrMathPoint(-2, -2, -2), KyrMathPoint(-1, -1, -1));
  b_.MakeWire();
  struct Road {
    const char* what;
    int level;  // of "Orx_Versionning_Boolean_KyrFaceOrder", 0: the newest
  };
  for (const Road& road : {Road{"cut road", 6669}, Road{"newest level", 0}}) {
    auto* configuration = new KyrSoftwareConfiguration();
    if (road.level > 0)
      configuration->SetOrxLevel("Orx_Versionning_Boolean_KyrFaceOrder", road.level);
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    configuration->Release();
    KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
    for (Entry entry : {&KyrTopologicalOperator::Union, &KyrTopologicalOperator::Inter,
                        &KyrTopologicalOperator::Diff}) {
      SCOPED_TRACE(road.what);
      const int before = factory_.Size();
      ForgetOwedMembersMet();
      EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { (t.*entry)(a_.BodyItf(), b_.BodyItf(), nullptr); }),
                0x2000du);
      EXPECT_TRUE(NoOwedMemberMet());
      EXPECT_EQ(a_.BodyItf()->GetNbDomains(), 1);
      EXPECT_EQ(b_.BodyItf()->GetNbDomains(), 2);
      EXPECT_EQ(factory_.Size(), before);
      EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    }
  }
}

TEST_F(KyrSubdBooleanEntryTest, UnionOfABodyWithItselfIsThatBody) {
  a_.MakeClosedCube();
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  const int sessions = KyrSubdSession::GetNbSession();
  EXPECT_EQ(t.Union(a_.BodyItf(), a_.BodyItf(), nullptr), a_.BodyItf());
  EXPECT_TRUE(NoOwedMemberMet());
  // Only the entry's own session was opened: the volume core never ran.
  EXPECT_EQ(KyrSubdSession::GetNbSession(), sessions + 1);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

TEST_F(KyrSubdBooleanEntryTest, RefusedOperandsAndSharedFaceData) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  KyrListPtrDynBoolSharedFaceData shared;
  KyrBody* a = a_.BodyItf();
  for (Entry entry : {&KyrTopologicalOperator::Union, &KyrTopologicalOperator::Inter,
                      &KyrTopologicalOperator::Diff, &KyrTopologicalOperator::Delta}) {
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { (t.*entry)(nullptr, a, nullptr); }), 0x2000du);
    EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { (t.*entry)(a, nullptr, nullptr); }), 0x2000du);
  }
  ForgetOwedMembersMet();
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.Inter(a, b_.BodyItf(), &shared); }), 0x2000du);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { t.Delta(a, b_.BodyItf(), &shared); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
  // Union and Diff accept it and go on to the pipeline.
  EXPECT_EQ(MarkerOf([&] { t.Union(a, b_.BodyItf(), &shared); }), kPipeline);
  EXPECT_EQ(MarkerOf([&] { t.Diff(a, b_.BodyItf(), &shared); }), kPipeline);
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
}

TEST_F(KyrSubdBooleanEntryTest, AFailedRunLeavesTheStateAsItWas) {
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  auto* configuration = new KyrSoftwareConfiguration();
  KyrOrxJournalList journal(configuration);
  KyrTopData data(configuration, &journal);
  configuration->Release();
  KyrTopologicalOperator t(&factory_, &data, nullptr, nullptr);
  const int scales = KyrMathScaleDepth();
  const int bodies = factory_.Size();
  for (Entry entry : {&KyrTopologicalOperator::Union, &KyrTopologicalOperator::Inter,
                      &KyrTopologicalOperator::Diff, &KyrTopologicalOperator::Delta}) {
    EXPECT_FALSE(MarkerOf([&] { (t.*entry)(a_.BodyItf(), b_.BodyItf(), nullptr); }).empty());
    EXPECT_EQ(VolumeBooleanRunning, 0);
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
    // The run's internal journal was merged back: the toolbox reports into the caller's again.
    EXPECT_EQ(t.GetJournal(), &journal);
    // Diff pops the scale it pushed, failure included.
    EXPECT_EQ(KyrMathScaleDepth(), scales);
    EXPECT_EQ(factory_.Size(), bodies);
  }
}

// What the session parameters held when the run reached the pipeline's first point: whether a
// faces-with-impasses array was installed, and how many faces it held then.
struct ImpassesSeen {
  bool reached = false;
  bool present = false;
  int count = -1;
};
ImpassesSeen impassesSeen;
void SeeImpassesAtThePipeline(int point) {
  if (point != 0) return;
  impassesSeen.reached = true;
  KyrSubdParameters* p = KyrSubdSession::GetParameters();
  impassesSeen.present = p && p->_FacesWithImpasses;
  impassesSeen.count = impassesSeen.present ? p->_FacesWithImpasses->GetCount() : -1;
  KyrSubdBlockThrowInternalError();
}

struct ImpassesRow {
  const char* name;
  Entry entry;
  int warningMode;
  bool present;
};
void PrintTo(const ImpassesRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdVolumeCoreImpassesTest : public KyrSubdBooleanEntryTest,
                                      public ::testing::WithParamInterface<ImpassesRow> {
 protected:
  void TestBody() override {}
};

// In warning mode 701 the volume core gathers the faces whose cutting ends in impasses into an
// array of the session, empty when the pipeline starts; another mode installs none. A run that
// fails leaves the sessions as they were, the array gone with them.
TEST_P(KyrSubdVolumeCoreImpassesTest, ArrayInstalledOnlyInWarningMode701) {
  const ImpassesRow& row = GetParam();
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  t.SetWarningMode(row.warningMode);
  ASSERT_EQ(t.GetWarningMode(), row.warningMode);
  impassesSeen = ImpassesSeen();
  const KyrSubdPipelineHook former = KyrSubdSetPipelineHook(&SeeImpassesAtThePipeline);
  const unsigned code =
      KyrTestModel::SubdCodeOf([&] { (t.*row.entry)(a_.BodyItf(), b_.BodyItf(), nullptr); });
  KyrSubdSetPipelineHook(former);
  EXPECT_EQ(code, 0x2000du);
  ASSERT_TRUE(impassesSeen.reached);
  EXPECT_EQ(impassesSeen.present, row.present);
  if (row.present) {
    EXPECT_EQ(impassesSeen.count, 0);
  }
  EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  EXPECT_EQ(VolumeBooleanRunning, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KyrSubdVolumeCoreImpassesTest,
    ::testing::Values(ImpassesRow{"Union701", &KyrTopologicalOperator::Union, 701, true},
                      ImpassesRow{"Inter701", &KyrTopologicalOperator::Inter, 701, true},
                      ImpassesRow{"Diff701", &KyrTopologicalOperator::Diff, 701, true},
                      ImpassesRow{"Delta701", &KyrTopologicalOperator::Delta, 701, true},
                      ImpassesRow{"Union702", &KyrTopologicalOperator::Union, 702, false},
                      ImpassesRow{"Diff703", &KyrTopologicalOperator::Diff, 703, false}),
    [](const ::testing::TestParamInfo<ImpassesRow>& info) { return info.param.name; });

struct CaptureRow {
  const char* name;  // the entry's debug switch
  Entry entry;
};
void PrintTo(const CaptureRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdBooleanEntryCaptureTest : public KyrSubdBooleanEntryTest,
                                       public ::testing::WithParamInterface<CaptureRow> {
 protected:
  void TestBody() override {}
};

// With the debug switch of its name on, an entry saves both operands, first then second, into
// the dump of that name before it runs; with the switch off nothing is written.
TEST_P(KyrSubdBooleanEntryCaptureTest, SwitchOfTheEntrysName_SavesBothOperandsInOrder) {
  const CaptureRow& row = GetParam();
  using namespace KyrTestModelDump;
  ScopedDirectory directory;
  ASSERT_FALSE(directory.Path().empty());
  a_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
  b_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
  KyrTopologicalOperator t(&factory_, &data_, nullptr, nullptr);
  {
    ScopedSetting off(SettingFor(directory.Path(), {"NoSuchSwitch"}).c_str());
    MarkerOf([&] { (t.*row.entry)(a_.BodyItf(), b_.BodyItf(), nullptr); });
    EXPECT_TRUE(FilesIn(directory.Path()).empty());
  }
  {
    ScopedSetting on(SettingFor(directory.Path(), {row.name}).c_str());
    MarkerOf([&] { (t.*row.entry)(a_.BodyItf(), b_.BodyItf(), nullptr); });
  }
  ASSERT_EQ(FilesIn(directory.Path()), std::vector<std::string>{std::string(row.name) + ".NOrx"});
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots =
      ReadDump(directory.Path() / (std::string(row.name) + ".NOrx"), target);
  ASSERT_EQ(roots.size(), 2u);
  std::vector<int> tags;
  for (KyrOrxObject* root : roots) {
    KyrVqTopology* topology = root->CastToKyrVqTopology();
    KyrVqBody* body = topology ? topology->CastToBody() : nullptr;
    ASSERT_NE(body, nullptr);
    tags.push_back(body->GetTag());
  }
  EXPECT_EQ(tags, (std::vector<int>{static_cast<int>(a_.Body()->GetTag()),
                                    static_cast<int>(b_.Body()->GetTag())}));
}

INSTANTIATE_TEST_SUITE_P(Entries, KyrSubdBooleanEntryCaptureTest,
                         ::testing::Values(CaptureRow{"Union", &KyrTopologicalOperator::Union},
                                           CaptureRow{"Inter", &KyrTopologicalOperator::Inter},
                                           CaptureRow{"Diff", &KyrTopologicalOperator::Diff},
                                           CaptureRow{"Delta", &KyrTopologicalOperator::Delta}),
                         [](const ::testing::TestParamInfo<CaptureRow>& info) {
                           return info.param.name;
                         });

}  // namespace
