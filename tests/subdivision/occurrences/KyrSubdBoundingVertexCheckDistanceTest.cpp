// The distance check of a smart projection at a bounding vertex: the projections kept at the
// vertex (their confusion limit lies on an edge of the projection data) and the others must
// agree in length within the threshold, else the input error is raised with a diagnosis on a
// body made of the vertex's edges.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "subdivision/intersection/KyrSubdIntersectionTest.h"
#include "KyrCartesianPoint.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxDiagnosis.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopOpInError.h"
#include "KyrVqBody.h"

using namespace KyrSubdIntersectionTest;

namespace {

constexpr const char* kCheckDistance = "TopObInSmartProjCheckDistance_ERR_4515";

// One intersection vertex placed at the checked vertex: its confusion limit on side 1 lies on
// a confused edge whose projection result stands at the given distance from it.
struct Placed {
  KyrSubdIntersectionVertex vertex;
  KyrSubdIntersectionVertex result;
  KyrSubdConfusedEdge confused;
  KyrSubdConfusionLimitVertex limit;
};

class KyrSubdBoundingVertexCheckDistanceTest : public OwedMembersCheck {
 protected:
  void SetUp() override {
    OwedMembersCheck::SetUp();
    SetFactory(&factory_);
    session_ = std::make_unique<KyrSubdSession>(KyrSubdBooleanTrue, 1);
  }
  void TearDown() override {
    for (auto& p : placed_) {
      v_.UnlinkIsoDimContent(&p->vertex, 0);
      p->vertex.UnlinkConfusionLimit(0);
      p->confused.SetProjectionResult(nullptr);
      p->limit.SetEdge(nullptr);
      p->vertex.SetSupportPoint(nullptr);
      p->result.SetSupportPoint(nullptr);
    }
    placed_.clear();
    if (session_) session_->SubdCleaner(nullptr);
    session_.reset();
    // The diagnosis bodies were made active in the factory: nothing may keep them once it goes.
    KyrVqForceInactiveEveryBody(&factory_);
    SetFactory(nullptr);
    OwedMembersCheck::TearDown();
  }
  // Places at the vertex one projection of length `distance`; it is kept when its confused
  // edge is listed in `edges_`.
  void Place(double distance, bool kept) {
    placed_.push_back(std::make_unique<Placed>());
    Placed& p = *placed_.back();
    p.vertex.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
    p.result.StoreContainerDimension(2);
    p.result.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, distance)));
    p.confused.SetProjectionResult(&p.result);
    p.limit.SetOriVsEdge(KyrSubdBooleanTrue);
    p.limit.SetEdge(&p.confused);
    p.vertex.SetConfusionLimit(0, &p.limit);
    v_.LinkIsoDimContent(&p.vertex, 0);
    // Read as a vertex inside a face: its point is the plain point it rests on, without the
    // p-curve of an edge at the bounding vertex.
    p.vertex.StoreContainerDimension(2);
    if (kept) edges_.Add(&p.confused);
  }
  // The message of the input error the check raises, "" when it passes.
  std::string Check(int* diagnoses = nullptr) {
    try {
      v_.CheckDistance(&edges_);
    } catch (const KyrTopOpInError& error) {
      if (diagnoses) *diagnoses = error.GetDiagnosisCount();
      return error.GetMessageId();
    }
    return "";
  }

  KyrGeoFactory factory_;
  std::unique_ptr<KyrSubdSession> session_;
  KyrSubdBoundingVertex v_;
  KyrSubdArrayOccurenceP edges_;
  std::vector<std::unique_ptr<Placed>> placed_;
};

struct DistanceCase {
  const char* name;
  std::vector<double> kept;
  std::vector<double> others;
  bool raises;
  /// Names the row in the test output.
  friend void PrintTo(const DistanceCase& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdBoundingVertexCheckDistanceCases
    : public KyrSubdBoundingVertexCheckDistanceTest,
      public ::testing::WithParamInterface<DistanceCase> {};

}  // namespace

// The resolution (0.001) is the threshold: the kept projections may be longer than the others
// by at most that much; shorter kept ones, or one kind alone, never raise.
TEST_P(KyrSubdBoundingVertexCheckDistanceCases, RaisesOnlyWhenKeptAreLongerBeyondTheThreshold) {
  const DistanceCase& c = GetParam();
  for (double d : c.kept) Place(d, true);
  for (double d : c.others) Place(d, false);
  int diagnoses = -1;
  EXPECT_EQ(Check(&diagnoses), c.raises ? kCheckDistance : "");
  if (c.raises) {
    EXPECT_EQ(diagnoses, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, KyrSubdBoundingVertexCheckDistanceCases,
    ::testing::Values(DistanceCase{"Nothing", {}, {}, false},
                      DistanceCase{"KeptOnly", {1.0, 5.0}, {}, false},
                      DistanceCase{"OthersOnly", {}, {1.0, 5.0}, false},
                      DistanceCase{"Equal", {2.0}, {2.0}, false},
                      DistanceCase{"WithinThreshold", {2.0005}, {2.0}, false},
                      DistanceCase{"KeptShorter", {1.0}, {2.0}, false},
                      DistanceCase{"KeptLonger", {2.5}, {2.0}, true},
                      DistanceCase{"LongestKeptAgainstShortestOther", {1.0, 3.0}, {2.5, 4.0}, true}),
    [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

// The diagnosis of the refused check is located on a body of the session's factory.
TEST_F(KyrSubdBoundingVertexCheckDistanceTest, DiagnosisLocatedOnANewBody) {
  Place(3.0, true);
  Place(1.0, false);
  try {
    v_.CheckDistance(&edges_);
    FAIL() << "the check passed";
  } catch (const KyrTopOpInError& error) {
    ASSERT_EQ(error.GetDiagnosisCount(), 1);
    KyrListPtrKyrBody shown, inputs, contexts;
    error.GetDiagnosisList()[1]->GetLocationWithInputBodies(shown, inputs, contexts);
    EXPECT_GE(shown.Size() + inputs.Size(), 1);
  }
}

// A placed vertex without projection result, or no edge array, is an engine error.
TEST_F(KyrSubdBoundingVertexCheckDistanceTest, MissingProjectionResultOrArrayIsAnEngineError) {
  EXPECT_EQ(SubdCodeOf([&] { v_.CheckDistance(nullptr); }), kAbort);
  Place(1.0, true);
  placed_.back()->confused.SetProjectionResult(nullptr);
  EXPECT_EQ(SubdCodeOf([&] { v_.CheckDistance(&edges_); }), kAbort);
}

// Outside a session the diagnosis body cannot be made: the refused check still raises its own
// input error, without diagnosis, and not the failure of the body.
TEST_F(KyrSubdBoundingVertexCheckDistanceTest, NoDiagnosisBody_TheInputErrorRaisedBare) {
  session_->SubdCleaner(nullptr);
  session_.reset();
  Place(3.0, true);
  Place(1.0, false);
  int diagnoses = -1;
  EXPECT_EQ(Check(&diagnoses), kCheckDistance);
  EXPECT_EQ(diagnoses, 0);
}
