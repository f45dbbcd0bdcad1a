// The geometric check of the intersection of two occurrences: shortcuts, the box test, the
// boolean and autocheck forms around a failed intersection, and the session left as found.

#include <gtest/gtest.h>

#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdCheckParameters.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "../edges/KyrSubdEdgeTestSession.h"

namespace {

using KyrSubdTest::CodeOf;

constexpr unsigned kAbort = 0x2000d;

// An occurrence whose raw intersection is empty or fails; the calls are counted.
class Probe : public KyrSubdTest::Occurrence {
 public:
  explicit Probe(std::string name, int dimension = 2)
      : KyrSubdTest::Occurrence(std::move(name), dimension) {}
  void IntersectGeometry(KyrSubdOccurence*, KyrSubdArrayOccurenceP&) override {
    ++intersections;
    if (fails) KyrSubdBlockThrowInternalError();
  }
  void GetMathBox(KyrMathBox& box) override { box = this->box; }
  int intersections = 0;
  bool fails = false;
  KyrMathBox box;
};

KyrMathBox BoxOf(double low, double high) {
  KyrMathBox box;
  box.AddInside(KyrMathPoint(low, low, low));
  box.AddInside(KyrMathPoint(high, high, high));
  return box;
}

// What the check left in the session parameters.
struct SessionState {
  bool collector = false;
  bool createdFaces = false;
  bool workList = false;
  KyrSubdBoolean found = KyrSubdBooleanUnset;
};
SessionState StateOf(KyrSubdParameters* parameters) {
  return {parameters->_GarbageCollector != nullptr, parameters->_CreatedConfusedFaces != nullptr,
          parameters->_CurrentOccurences != nullptr, parameters->_IntersectionFound};
}

class IntersectionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // Two cells: occurrences of no cell count as occurrences of one cell.
    a_.SetClass(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
    b_.SetClass(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
    a_.box = BoxOf(0, 1);
    b_.box = BoxOf(0.5, 2);
  }
  void TearDown() override {
    SetFactory(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Runs the check of a_ against b_ in a session and records the state it left.
  KyrSubdBoolean Check(unsigned char autocheck, KyrSubdBoolean adjacency = KyrSubdBooleanFalse,
                       KyrSubdArrayOccurenceP* remaining = nullptr) {
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      result = a_.CheckGeometricIntersectionNoBox(&check_, &b_, nullptr, nullptr, nullptr, nullptr,
                                                  adjacency, remaining, autocheck);
      left_ = StateOf(KyrSubdSession::GetParameters());
    });
    return result;
  }
  // Gives a_ and b_ one boundary each on the model vertex `shared`.
  void Share(KyrVqVertex* shared) {
    sharedA_.SetClass(shared);
    sharedB_.SetClass(shared);
    a_.AddBoundary(&sharedA_);
    b_.AddBoundary(&sharedB_);
  }
  KyrGeoFactory factory_;
  KyrSubdCheckParameters check_{&factory_, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr};
  Probe a_{"A"};
  Probe b_{"B"};
  KyrSubdTest::Occurrence sharedA_{"a", 0};
  KyrSubdTest::Occurrence sharedB_{"b", 0};
  SessionState left_;
};

TEST_F(IntersectionCheck, EmptyIntersection_AcceptableAndSessionLeftAsFound) {
  for (unsigned char autocheck : {0, 1}) {
    SCOPED_TRACE(autocheck);
    a_.intersections = b_.intersections = 0;
    EXPECT_EQ(Check(autocheck), KyrSubdBooleanTrue);
    EXPECT_EQ(a_.intersections + b_.intersections, 1);
    EXPECT_FALSE(left_.collector);
    EXPECT_FALSE(left_.createdFaces);
    EXPECT_FALSE(left_.workList);
    EXPECT_EQ(left_.found, KyrSubdBooleanFalse);
  }
}

// The collector a caller installed stays installed.
TEST_F(IntersectionCheck, CallersCollector_IsKept) {
  RunInConfiguredSession([&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    KyrSubdGarbageCollector* before = parameters->_GarbageCollector;
    KyrSubdGarbageCollector collector;
    parameters->_GarbageCollector = &collector;
    EXPECT_EQ(a_.CheckGeometricIntersectionNoBox(&check_, &b_, nullptr, nullptr, nullptr, nullptr,
                                                 KyrSubdBooleanFalse, nullptr, 0),
              KyrSubdBooleanTrue);
    EXPECT_EQ(parameters->_GarbageCollector, &collector);
    parameters->_GarbageCollector = before;
  });
}

TEST_F(IntersectionCheck, TwoOccurrencesOfOneCell_TrueWithoutIntersecting) {
  KyrVqCell* cell = KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  for (KyrVqCell* shared : {cell, static_cast<KyrVqCell*>(nullptr)}) {
    a_.SetClass(shared);
    b_.SetClass(shared);
    for (unsigned char autocheck : {0, 1}) {
      EXPECT_EQ(Check(autocheck), KyrSubdBooleanTrue);
      EXPECT_EQ(a_.intersections + b_.intersections, 0);
    }
  }
}

// Boolean form, adjacency mode TRUE: occurrences that share a cell are accepted at once; the
// autocheck form does not read the mode and intersects.
TEST_F(IntersectionCheck, AdjacencyModeWithCommonCell_TrueWithoutIntersecting) {
  Share(KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex());
  EXPECT_EQ(Check(0, KyrSubdBooleanTrue), KyrSubdBooleanTrue);
  EXPECT_EQ(a_.intersections + b_.intersections, 0);
  EXPECT_EQ(Check(1, KyrSubdBooleanTrue), KyrSubdBooleanTrue);
  EXPECT_EQ(a_.intersections + b_.intersections, 1);
}

// A failed intersection: the boolean form accepts the pair and hands over what was found; the
// autocheck form (no option control) absorbs the error in its outer recovery and answers FALSE.
TEST_F(IntersectionCheck, FailedIntersection_BooleanFormTrueAutocheckFalse) {
  b_.fails = true;
  a_.fails = true;
  KyrSubdArrayOccurenceP remaining;
  EXPECT_EQ(Check(0, KyrSubdBooleanFalse, &remaining), KyrSubdBooleanTrue);
  EXPECT_EQ(remaining.GetCount(), 0);
  EXPECT_FALSE(left_.collector);
  EXPECT_FALSE(left_.createdFaces);
  EXPECT_EQ(Check(1), KyrSubdBooleanFalse);
  EXPECT_FALSE(left_.collector);
  EXPECT_FALSE(left_.workList);
}

TEST_F(IntersectionCheck, BoxTest_DisjointBoxesComputeNothing) {
  struct Row {
    const char* name;
    double low, high;
    bool explicitBox;
    KyrSubdBoolean expected;
    int intersections;
  };
  const Row rows[] = {{"ApartFromGetMathBox", 5, 6, false, KyrSubdBooleanFalse, 0},
                      {"ApartFromGivenBox", 5, 6, true, KyrSubdBooleanFalse, 0},
                      {"MeetingBoxes", 0.5, 2, false, KyrSubdBooleanTrue, 1},
                      {"TouchingWithinResolution", 1 + 1e-9, 2, true, KyrSubdBooleanTrue, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    a_.intersections = b_.intersections = 0;
    KyrMathBox given = BoxOf(row.low, row.high);
    b_.box = row.explicitBox ? BoxOf(100, 101) : given;
    KyrSubdBoolean result = KyrSubdBooleanUnset;
    RunInConfiguredSession([&] {
      result = a_.CheckGeometricIntersection(&check_, &b_, nullptr, nullptr,
                                             row.explicitBox ? &given : nullptr, nullptr);
    });
    EXPECT_EQ(result, row.expected);
    EXPECT_EQ(a_.intersections + b_.intersections, row.intersections);
  }
}

TEST_F(IntersectionCheck, MissingInputs_RaiseTheEngineError) {
  KyrSubdTest::Occurrence dead("dead", 2);
  dead.SetCollectorMark(1);
  RunInConfiguredSession([&] {
    EXPECT_EQ(CodeOf([&] {
                a_.CheckGeometricIntersectionNoBox(nullptr, &b_, nullptr, nullptr, nullptr,
                                                   nullptr, KyrSubdBooleanFalse, nullptr, 0);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] {
                a_.CheckGeometricIntersectionNoBox(&check_, &dead, nullptr, nullptr, nullptr,
                                                   nullptr, KyrSubdBooleanFalse, nullptr, 0);
              }),
              kAbort);
    EXPECT_EQ(CodeOf([&] { a_.CheckGeometricIntersection(&check_, &a_, nullptr, nullptr, nullptr, nullptr); }),
              kAbort);
  });
  // Outside a session there is no configuration.
  EXPECT_EQ(CodeOf([&] {
              a_.CheckGeometricIntersectionNoBox(&check_, &b_, nullptr, nullptr, nullptr, nullptr,
                                                 KyrSubdBooleanFalse, nullptr, 0);
            }),
            kAbort);
  dead.SetCollectorMark(0);
}

// Checked against itself, a face surface is acceptable; any other occurrence is an error.
TEST(IntersectionCheckOnACube, AgainstItself_TrueForAFaceSurfaceOnly) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  SetFactory(&factory);
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdCheckParameters check(&factory, KyrSubdBooleanFalse, KyrSubdBooleanFalse, nullptr);
  KyrSubdFaceSurface* face = cube.faces[0]->GetSubdFace();
  ASSERT_NE(face, nullptr);
  KyrSubdTest::Occurrence plain("plain", 2);
  RunInConfiguredSession([&] {
    EXPECT_EQ(face->CheckGeometricIntersectionNoBox(&check, face, nullptr, nullptr, nullptr,
                                                    nullptr, KyrSubdBooleanFalse, nullptr, 1),
              KyrSubdBooleanTrue);
    EXPECT_EQ(CodeOf([&] {
                plain.CheckGeometricIntersectionNoBox(&check, &plain, nullptr, nullptr, nullptr,
                                                      nullptr, KyrSubdBooleanFalse, nullptr, 0);
              }),
              kAbort);
  });
  SetFactory(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
