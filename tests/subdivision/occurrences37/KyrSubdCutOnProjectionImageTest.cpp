// Whether a cut of a wire edge at a vertex falls on the image of a projection datum: the point
// the vertex projects to, deposited on the datum's result edge, within the tolerance of its
// model vertex; and the answers without datum, result or projection.

#include <gtest/gtest.h>

#include <vector>

#include "subdivision/homogenisation/KyrSubdHomogenisationTest.h"
#include "KyrMacroPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqWire.h"

using KyrTestModel::SubdCodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// The first edge of a wire, a vertex `v` that bounds a zone projected onto the vertex `b` at
// (5, 0, 0), and data whose results are intersection edges along the x axis or beside it.
class KyrSubdCutOnProjectionImageTest : public ::testing::Test, public KyrSubdLinkedVertexFixture {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetUpEdge();
  }
  void TearDown() override {
    TearDownEdge();
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // A vertex with a model vertex that carries a point set of its own.
  KyrSubdIntersectionVertex* WithPoints(double t) {
    KyrSubdIntersectionVertex* v = Linked(t);
    v->GetVqVertex()->SetPoint(factory_.CreateMacroPoint(), 1);
    return v;
  }
  // A datum whose result is an intersection edge on the line y = `y` of the plane.
  KyrSubdConfusedEdge* DatumBeside(double y) {
    KyrPLine* line = factory_.CreatePLine(plane_, KyrSurParam(0, y), KyrSurParam(10, y));
    KyrEdgeCurve* curve = factory_.CreateEdgeCurve(line);
    auto* result = new KyrSubdIntersectionEdge(
        line, factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0), curve),
        factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(1), curve));
    KyrVqEdge* model = ModelEdge();
    model->SetGeometry(curve, 1);
    model->LinkOccurence(result);
    result->SetOriVsClass(KyrSubdBooleanTrue);
    auto* datum = new KyrSubdConfusedEdge();
    datum->SetProjectionResult(result);
    made_.push_back(datum);
    return datum;
  }
  // Gives back the confused edges the test made, each once it names no result.
  void ReleaseMade() {
    for (KyrSubdConfusedEdge* edge : made_) {
      edge->SetProjectionResult(nullptr);
      KyrSubdOccurence* occurrence = edge;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
    }
    made_.clear();
  }
  // Runs the check in a session of `level`.
  KyrSubdBoolean Check(KyrSubdBoundingEdge* edge, KyrSubdIntersectionVertex* v,
                       KyrSubdConfusedEdge* datum, int level = kKyrOrxCurrentVersionLevel) {
    auto* configuration = new KyrSoftwareConfiguration(level);
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    try {
      KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
        parameters->SetConfiguration(configuration);
        answer = edge->CheckCutOnProjectionImage(v, datum);
      });
    } catch (...) {
      configuration->Release();
      throw;
    }
    configuration->Release();
    return answer;
  }

  std::vector<KyrSubdConfusedEdge*> made_;
};

}  // namespace

TEST_F(KyrSubdCutOnProjectionImageTest, TheProjectedPointMustLieOnTheDatumsResult) {
  KyrTestBrep brep(factory_);
  KyrVqWire* wire = brep.MakeWire();
  KyrSubdBoundingEdge* first = nullptr;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters*) {
    first = wire->GetFirstEdge();
  });
  ASSERT_NE(first, nullptr);

  KyrSubdIntersectionVertex* v = WithPoints(0.2);
  KyrSubdIntersectionVertex* b = WithPoints(0.5);
  auto* zone = new KyrSubdConfusedEdge();
  made_.push_back(zone);
  zone->CreateLimitVertices(pline_, v, WithPoints(0.3), KyrSubdBooleanTrue);
  zone->SetProjectionResult(b);
  ASSERT_EQ(v->GetProjectionResult(), b);

  struct Row {
    const char* name;
    KyrSubdConfusedEdge* datum;
    KyrSubdBoolean answer;
  };
  const Row rows[] = {{"on the result", DatumBeside(0), KyrSubdBooleanTrue},
                      // Farther than the deposit reaches (the lay-down tolerance).
                      {"beside the result", DatumBeside(0.05), KyrSubdBooleanFalse},
                      {"a datum without result", made_.emplace_back(new KyrSubdConfusedEdge()),
                       KyrSubdBooleanFalse},
                      {"no datum", nullptr, KyrSubdBooleanFalse}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Check(first, v, row.datum), row.answer);
    EXPECT_TRUE(NoOwedMemberMet());
    if (KyrSubdIntersectionEdge* result =
            row.datum ? row.datum->GetProjectionResultEdge() : nullptr) {
      EXPECT_EQ(result->GetLowerDimContentsCount(), 0) << "the deposited vertex went";
    }
  }

  // A vertex that projects nowhere: refused below the safe-check level, FALSE from it on.
  KyrSubdIntersectionVertex* alone = WithPoints(0.7);
  EXPECT_EQ(SubdCodeOf([&] {
              Check(first, alone, DatumBeside(0), KyrOrxVersionLevel_SubdBE_SafeCheckCut - 1);
            }),
            kAbort);
  EXPECT_EQ(Check(first, alone, DatumBeside(0), KyrOrxVersionLevel_SubdBE_SafeCheckCut),
            KyrSubdBooleanFalse);
  // No vertex is refused.
  EXPECT_EQ(SubdCodeOf([&] { Check(first, nullptr, nullptr); }), kAbort);
  ReleaseMade();
}
