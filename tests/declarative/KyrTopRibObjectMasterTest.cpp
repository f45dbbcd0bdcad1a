// The rib object's typed conversions of platform geometry, and the master operator it works for:
// how the master is set, copied and asked for warnings and journal inputs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyrAutoBaseColor.h"
#include "KyrAutoBaseGeometryContainer.h"
#include "KyrCell.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrFilletSurface.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrLoop.h"
#include "KyrMathBox.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxActivateDebug.h"
#include "KyrOrxDebug.h"
#include "KyrOrxMode.h"
#include "KyrOrxnull.h"
#include "KyrPCurve.h"
#include "KyrPoint.h"
#include "KyrPointOnSurface.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopRibObject.h"
#include "KyrTrace.h"
#include "KyrVqFace.h"
#include "KyrWire.h"

namespace {

// Opens the protected services of the rib object to the tests.
class Probe : public KyrTopRibObject {
 public:
  using KyrTopRibObject::AppendWarning;
  using KyrTopRibObject::GetInputObjectsForJournal;
  using KyrTopRibObject::GetWarningMode;
};

struct ConversionRow {
  const char* name;
  void* (*convert)(KyrIOrxObject* face, KyrGeometry* surface, bool null);
  bool onFace;    // converted object: the face (true) or its surface (false)
  bool converts;  // the object answers yes to the type
};

void PrintTo(const ConversionRow& row, std::ostream* os) { *os << row.name; }

// Each conversion seen through one signature: the face is an interface, the surface geometry.
template <class T, T* (*F)(KyrIOrxObject*)>
void* AsItf(KyrIOrxObject* face, KyrGeometry*, bool) {
  return F(face);
}
template <class T, T* (*F)(KyrGeometry*)>
void* AsGeo(KyrIOrxObject*, KyrGeometry* surface, bool null) {
  return F(null ? nullptr : surface);
}

const ConversionRow kRows[] = {
    {"SurfaceAsSurface", AsGeo<KyrSurface, &KyrTopRibObject::ConvertToSurface>, false, true},
    {"SurfaceAsCurve", AsGeo<KyrCurve, &KyrTopRibObject::ConvertToCurve>, false, false},
    {"FaceAsDomain", AsItf<KyrDomain, &KyrTopRibObject::ConvertToDomain>, true, false},
    {"FaceAsLoop", AsItf<KyrLoop, &KyrTopRibObject::ConvertToLoop>, true, false},
    {"FaceAsWire", AsItf<KyrWire, &KyrTopRibObject::ConvertToWire>, true, false},
    {"SurfaceAsPoint", AsGeo<KyrPoint, &KyrTopRibObject::ConvertToPoint>, false, false},
    {"SurfaceAsEdgeCurve", AsGeo<KyrEdgeCurve, &KyrTopRibObject::ConvertToEdgeCurve>, false, false},
    {"SurfaceAsPCurve", AsGeo<KyrPCurve, &KyrTopRibObject::ConvertToPCurve>, false, false},
    {"SurfaceAsFilletSurface", AsGeo<KyrFilletSurface, &KyrTopRibObject::ConvertToFilletSurface>,
     false, false},
    {"SurfaceAsPointOnSurface", AsGeo<KyrPointOnSurface, &KyrTopRibObject::ConvertToPointOnSurface>,
     false, false},
};

class KyrTopRibConversionTest : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(KyrTopRibConversionTest, Convert_AnswersTheObjectOnlyForItsType) {
  const ConversionRow& row = GetParam();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrTestBrep::Solid solid = brep.MakeClosedCube();
  auto* face = dynamic_cast<KyrFace*>(solid.faces[0]->GetInterface());
  ASSERT_NE(face, nullptr);
  KyrGeometry* surface = face->GetSurface();
  ASSERT_NE(surface, nullptr);
  const void* object = row.onFace ? static_cast<const void*>(static_cast<KyrIOrxObject*>(face))
                                  : static_cast<const void*>(surface);
  const long before = KyrOrxnullHooks::Count();
  void* converted = row.convert(face, surface, false);
  EXPECT_EQ(converted, row.converts ? object : nullptr);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + (row.converts ? 0 : 1));
  if (!row.onFace) {
    // A null pointer is always reported.
    EXPECT_EQ(row.convert(face, surface, true), nullptr);
    EXPECT_EQ(KyrOrxnullHooks::Count(), before + (row.converts ? 1 : 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, KyrTopRibConversionTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KyrTopRibMasterTest, Master_IsCopiedBySetterCopyAndAssignment) {
  ForgetOwedMembersMet();
  auto* op = reinterpret_cast<KyrTopOperator*>(0x10);  // never dereferenced here
  Probe first;
  first.SetMasterOperator(op);
  Probe second;
  second.SetMasterOperator(static_cast<KyrTopRibObject*>(&first));
  EXPECT_EQ(second.GetMasterOperator(), op);
  Probe copy(first);
  EXPECT_EQ(copy.GetMasterOperator(), op);
  EXPECT_NE(copy.GetTag(), first.GetTag());
  Probe assigned;
  assigned = first;
  EXPECT_EQ(assigned.GetMasterOperator(), op);
  second.SetMasterOperator(static_cast<KyrTopRibObject*>(nullptr));
  EXPECT_EQ(second.GetMasterOperator(), nullptr);
  first.SetMasterOperator(static_cast<KyrExtTopOperator*>(nullptr));
  EXPECT_EQ(first.GetMasterOperator(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrTopRibMasterTest, WithoutMaster_WarningsAreRefusedAndJournalInputsEmpty) {
  ForgetOwedMembersMet();
  Probe object;
  EXPECT_EQ(object.GetWarningMode(), 702);
  // A null diagnosis is ignored; a real one without a master is a ribbon internal error.
  EXPECT_EQ(RunStopOf([&] { object.AppendWarning(nullptr); }), "");
  bool defined = true;
  KyrListPtrKyrIOrxObject objects;
  objects.Append(nullptr);
  object.GetInputObjectsForJournal(defined, objects, KyrTopCheckJournalType{}, 0);
  EXPECT_FALSE(defined);
  EXPECT_EQ(objects.Size(), 0);
  EXPECT_EQ(object.GetLiveBodyOrx(nullptr), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// The debug display of a trace object: points, lines, triangles and boxes made in a factory.
class KyrTopRibDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // The end points of each line of `container`, in order.
  static std::vector<std::pair<KyrMathPoint, KyrMathPoint>> Ends(
      const KyrAutoBaseGeometryContainer& container) {
    std::vector<std::pair<KyrMathPoint, KyrMathPoint>> ends;
    for (KyrGeometry* geometry : container.GetObjects()) {
      auto* line = dynamic_cast<KyrLine*>(geometry);
      EXPECT_NE(line, nullptr);
      if (line) ends.emplace_back(line->GetOrigin(), line->GetOrigin() + line->GetVector());
    }
    return ends;
  }

  KyrGeoFactory factory_;
  KyrTopRibTraceObject object_;
  KyrAutoBaseColor red_{15, 0, 0, 0};
};

TEST_F(KyrTopRibDisplayTest, PointAndLine_ColouredInModeEightLinesShown) {
  KyrGeometry* point = object_.ShowPoint(&factory_, nullptr, KyrMathPoint(1, 2, 3), red_);
  ASSERT_NE(point, nullptr);
  int r = 0, g = 0, b = 0;
  ASSERT_TRUE(point->GetColor(r, g, b));
  EXPECT_EQ(r, 15);
  EXPECT_EQ(point->GetMode(), KyrOrxModeCreation);
  EXPECT_FALSE(KyrOrxDebug::IsShown(point));
  KyrGeometry* line =
      object_.ShowLine(&factory_, nullptr, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0), red_);
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(KyrOrxDebug::IsShown(line));
  EXPECT_EQ(line->GetMode(), KyrOrxModeCreation);
  // Points within the resolution make no line.
  EXPECT_EQ(object_.ShowLine(&factory_, nullptr, KyrMathPoint(0, 0, 0),
                             KyrMathPoint(factory_.GetResolution() / 2, 0, 0), red_),
            nullptr);
}

TEST_F(KyrTopRibDisplayTest, Triangle_TheSidesThatCanBeMade) {
  std::unique_ptr<KyrAutoBaseGeometryContainer> triangle(
      object_.ShowTriangle(&factory_, nullptr, KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0),
                           KyrMathPoint(0, 1, 0), red_));
  EXPECT_EQ(triangle->GetObjects().Size(), 3);
  std::unique_ptr<KyrAutoBaseGeometryContainer> flat(
      object_.ShowTriangle(&factory_, nullptr, KyrMathPoint(0, 0, 0), KyrMathPoint(0, 0, 0),
                           KyrMathPoint(0, 1, 0), red_));
  EXPECT_EQ(flat->GetObjects().Size(), 2);  // p1-p2 has no length
}

TEST_F(KyrTopRibDisplayTest, Boxes_TwelveEdgesInCornerOrderMovedForTheOrientedBox) {
  const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3));
  std::unique_ptr<KyrAutoBaseGeometryContainer> aabb(
      object_.ShowAABB(&factory_, nullptr, box, red_));
  const auto ends = Ends(*aabb);
  ASSERT_EQ(ends.size(), 12u);
  // Corner 0 first, with the edges to corners 1 (z), 2 (y) and 4 (x); corner 6 last, to 7.
  EXPECT_NEAR(ends[0].second.GetZ(), 3.0, 1e-12);
  EXPECT_NEAR(ends[1].second.GetY(), 2.0, 1e-12);
  EXPECT_NEAR(ends[2].second.GetX(), 1.0, 1e-12);
  EXPECT_NEAR(ends[11].first.DistanceTo(KyrMathPoint(1, 2, 0)), 0.0, 1e-12);
  EXPECT_NEAR(ends[11].second.DistanceTo(KyrMathPoint(1, 2, 3)), 0.0, 1e-12);
  const KyrMathTransformation shift = KyrMathTransformation::Translation(KyrMathVector(5, 0, 0));
  std::unique_ptr<KyrAutoBaseGeometryContainer> obb(
      object_.ShowOBB(&factory_, nullptr, box, shift, red_));
  const auto moved = Ends(*obb);
  ASSERT_EQ(moved.size(), 12u);
  for (size_t i = 0; i < moved.size(); ++i) {
    EXPECT_NEAR(moved[i].first.GetX(), ends[i].first.GetX() + 5.0, 1e-12);
    EXPECT_NEAR(moved[i].second.GetX(), ends[i].second.GetX() + 5.0, 1e-12);
  }
}

// A box flat in z: the edges along z have no length, the eight others are made.
TEST_F(KyrTopRibDisplayTest, Boxes_AFlatBoxHoldsOnlyTheEdgesThatCanBeMade) {
  const KyrMathBox flat(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 2, 1));
  std::unique_ptr<KyrAutoBaseGeometryContainer> aabb(
      object_.ShowAABB(&factory_, nullptr, flat, red_));
  const auto ends = Ends(*aabb);
  ASSERT_EQ(ends.size(), 8u);
  for (const auto& [from, to] : ends) {
    EXPECT_NEAR(from.GetZ(), 1.0, 1e-12);
    EXPECT_NEAR(to.GetZ(), 1.0, 1e-12);
    EXPECT_GT(from.DistanceTo(to), 0.5);
  }
}

}  // namespace

namespace {

// The "TopRib" debug object answers only for a switch that is on (the simulation of the
// interactive debug is not set in the tests), and the check and trace options follow it.
TEST(KyrTopRibDebugTest, DebugObject_OnlyForASwitchThatIsOn) {
  ForgetOwedMembersMet();
  KyrTrace* check = KyrTopRibObject::GetTrace("KyrTRibCheck");
  KyrTrace* verbose = KyrTopRibObject::GetTrace("KyrTRibVerbose");
  KyrTrace* sewing = KyrTopRibObject::GetTrace("KyrTRibSewing");
  const unsigned int savedCheck = KyrTopRibObject::_CheckOption;
  const unsigned int savedTrace = KyrTopRibObject::_TraceOption;
  KyrTopRibObject::_CheckOption = 0;
  KyrTopRibObject::_TraceOption = 0;
  for (int index : {-1, 0, 8, 20, 25}) EXPECT_EQ(GetTopRibDebug(index), nullptr) << index;
  EXPECT_EQ(KyrTopRibObject::GetCheckOption(), 0u);
  EXPECT_EQ(KyrTopRibObject::GetTraceOption(3), 0u);
  if (check && verbose && sewing) {
    check->SetActive(1);
    KyrOrxActivateDebug* debug = GetTopRibDebug(8);
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->GetName(), "TopRib");
    EXPECT_EQ(KyrOrxActivateDebug::GetDebugMode(), 1);
    EXPECT_EQ(GetTopRibDebug(8), debug);  // made once
    EXPECT_EQ(KyrTopRibObject::GetCheckOption(), 1u);
    EXPECT_EQ(KyrTopRibObject::_CheckOption, 1u);  // the answer is kept
    verbose->SetActive(1);
    EXPECT_EQ(KyrTopRibObject::GetTraceOption(3), 0u);  // switch 3 is off
    sewing->SetActive(1);
    EXPECT_EQ(KyrTopRibObject::GetTraceOption(3), 1u);
    check->SetActive(0);
    verbose->SetActive(0);
    sewing->SetActive(0);
    KyrOrxActivateDebug::SetDebugMode(0);
  }
  KyrTopRibObject::_CheckOption = savedCheck;
  KyrTopRibObject::_TraceOption = savedTrace;
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace

namespace {

// In a process of its own, read at load: with debugging available the switches are made, one
// switched on answers; the simulated interactive debug makes every index answer, 20 included.
TEST(KyrTopRibDebugTest, WithDebugging_SwitchesAnswerAndTheSimulationAnswersEveryIndex) {
  ::setenv("KyrOrxDebugAvailable", "1", 1);
  EXPECT_EXIT(
      {
        KyrTrace* sewing = KyrTopRibObject::GetTrace("KyrTRibSewing");
        bool ok = sewing != nullptr && GetTopRibDebug(3) == nullptr;
        if (ok) sewing->SetActive(1);
        ok = ok && GetTopRibDebug(3) != nullptr && GetTopRibDebug(4) == nullptr &&
             KyrOrxActivateDebug::GetDebugMode() == 1;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::setenv("KyrTopRibSimulateInteractiveDebug", "1", 1);
  EXPECT_EXIT(
      {
        const bool ok = GetTopRibDebug(20) != nullptr && GetTopRibDebug(24) != nullptr &&
                        KyrTopRibObject::GetCheckOption() == 1u;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("KyrTopRibSimulateInteractiveDebug");
  ::unsetenv("KyrOrxDebugAvailable");
}

// In a process of its own: a trace level given by "KyrTopRibTrace" answers every index as it
// stands; a check level by "KyrTopRibCheck" is the check option.
TEST(KyrTopRibDebugTest, Environment_TheTraceAndCheckLevelsAsGiven) {
  // The levels are read when the library loads: the child runs the binary afresh.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::setenv("KyrOrxDebugAvailable", "1", 1);
  ::setenv("KyrTopRibTrace", "3", 1);
  ::setenv("KyrTopRibCheck", "2", 1);
  EXPECT_EXIT(
      {
        const bool ok = KyrTopRibObject::GetTraceOption(5) == 3u &&
                        KyrTopRibObject::GetTraceOption(0) == 3u &&
                        KyrTopRibObject::GetCheckOption() == 2u;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::unsetenv("KyrTopRibTrace");
  ::unsetenv("KyrTopRibCheck");
  ::unsetenv("KyrOrxDebugAvailable");
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
