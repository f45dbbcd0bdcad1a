// Projection of an engine vertex onto a face: the coinciding points of the face's surface become
// intersection vertices with their own model vertices, kept only where the face holds them.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCartesianPoint.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrInclusionPtSur.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingBox.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// The member named by the not-yet-built error that `f` raises ("" when none).
std::string OwedMemberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KyrError& e) {
    return e.GetParameters().empty() ? std::string("?") : e.GetParameters().front();
  }
  return "";
}

struct ProjectionCase {
  const char* name;
  KyrMathPoint point;
  bool strict;   // resolution only, else the class's gap
  int expected;  // intersection vertices answered
  // An image outside the face is isolated, and its model vertex drops the image's point.
  bool collectsAnImage = false;
};
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

// The engine-vertex helpers of the projection tests, for any parameter type.
template <class Param>
class ProjectionFixture : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { KyrSubdSettingsHooks::Reset(); }

  // Runs `work` in a session whose new model cells go to the fixture's body.
  template <class Work>
  void InSession(Work work) {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
      parameters->_ContainerBody = brep_.Body();
      try {
        work();
      } catch (...) {
        parameters->_ContainerBody = nullptr;
        throw;
      }
      parameters->_ContainerBody = nullptr;
    });
  }

  // An engine vertex on a cartesian point at `at`, its class a model vertex there.
  KyrSubdIntersectionVertex* SourceAt(const KyrMathPoint& at) {
    auto* vertex =
        KyrSubdIntersectionVertex::CreateOnPoint(factory_.CreateCartesianPoint(at), nullptr, 9);
    vertex->SetClass(brep_.Vertex(at));
    return vertex;
  }

  static void Collect(KyrSubdOccurence* occurrence) {
    auto* vertex = static_cast<KyrSubdIntersectionVertex*>(occurrence);
    if (vertex->GetContainer()) vertex->RemoveFromContainer();
    if (KyrVqVertex* model = vertex->GetVqVertex()) model->RemoveOccurence(vertex, 0);
    vertex->SetClass(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

using KyrSubdProjectionVertexTest = ProjectionFixture<ProjectionCase>;

// Two points of the plane z = 0 that the inclusion answers for one projected vertex, as a
// surface with two sheets near the vertex would, and how many of them the face keeps.
struct TwoSolutionsCase {
  const char* name;
  KyrMathPoint first;
  KyrMathPoint second;
  int expected;  // vertices answered
  bool secondAlone = false;  // one vertex answered: at the second solution
  // A solution on the face's boundary is split onto the boundary edge it lies on: its vertex
  // sits inside that edge rather than in the face.
  bool firstOnEdge = false;
  bool secondOnEdge = false;
};
void PrintTo(const TwoSolutionsCase& c, std::ostream* os) { *os << c.name; }

using KyrSubdProjectionTwoSolutionsTest = ProjectionFixture<TwoSolutionsCase>;

}  // namespace

// The square [0, 3]^2 with the hole [1, 2]^2 on the plane z = 0.
TEST_P(KyrSubdProjectionVertexTest, OntoAFace_KeepsThePointsTheFaceHolds) {
  const ProjectionCase& c = GetParam();
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFaceSurface* engineFace = face->GetSubdFace();
  KyrSubdIntersectionVertex* source = SourceAt(c.point);
  KyrSubdArrayOccurenceP results;
  const std::string stop = OwedMemberOf([&] {
    InSession([&] {
      source->IsProjectedXYZOnFace(engineFace, engineFace->CalculateBoxOnSupport(),
                                   c.strict ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, results,
                                   nullptr, KyrSubdBooleanFalse);
    });
  });
  EXPECT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(results.GetCount(), c.expected);
  for (int i = 0; i < results.GetCount(); ++i) {
    auto* image = static_cast<KyrSubdVertex*>(results[i]);
    ASSERT_NE(image->CastToIntersectionVertex(), nullptr);
    // Each image is a point of the face with a model vertex of its own, in the session's body.
    EXPECT_EQ(image->GetContainer(), engineFace);
    ASSERT_NE(image->GetVqVertex(), nullptr);
    EXPECT_NE(image->GetVqVertex(), source->GetVqVertex());
    KyrMathPoint at;
    EXPECT_EQ(image->GetMathPoint(at), nullptr);
    EXPECT_NEAR(at.GetX(), c.point.GetX(), 1e-9);
    EXPECT_NEAR(at.GetY(), c.point.GetY(), 1e-9);
    EXPECT_NEAR(at.GetZ(), 0.0, 1e-12);
    Collect(image);
  }
  Collect(source);
}

INSTANTIATE_TEST_SUITE_P(
    FaceWithHole, KyrSubdProjectionVertexTest,
    ::testing::Values(ProjectionCase{"OnTheFace", KyrMathPoint(0.5, 0.5, 0), true, 1},
                      ProjectionCase{"InTheHole", KyrMathPoint(1.5, 1.5, 0), true, 0, true},
                      ProjectionCase{"BeyondTheBox", KyrMathPoint(5, 5, 0), true, 0},
                      ProjectionCase{"WithinTheResolution", KyrMathPoint(2.5, 0.5, 1e-9), true, 1},
                      ProjectionCase{"AboveTheFace", KyrMathPoint(2.5, 0.5, 1e-2), true, 0},
                      ProjectionCase{"AboveTheFaceByTheGap", KyrMathPoint(2.5, 0.5, 1e-2), false,
                                     0}),
    [](const auto& info) { return std::string(info.param.name); });

// A face surface met by a vertex records that it has cuttings; a miss leaves it as it was.
TEST_F(KyrSubdProjectionVertexTest, IntersectedByAFace_MarksTheFaceCutOnlyWhenMet) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFaceSurface* engineFace = face->GetSubdFace();
  KyrSubdIntersectionVertex* miss = SourceAt(KyrMathPoint(5, 5, 0));
  KyrSubdIntersectionVertex* hit = SourceAt(KyrMathPoint(0.5, 2.5, 0));
  KyrSubdArrayOccurenceP results;
  InSession([&] {
    miss->IsIntersectedByFace(engineFace, results);
    EXPECT_EQ(results.GetCount(), 0);
    EXPECT_EQ(engineFace->HasCuttings(), KyrSubdBooleanFalse);
    hit->IsIntersectedByFace(engineFace, results);
  });
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(engineFace->HasCuttings(), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
  engineFace->SetHasCuttings(KyrSubdBooleanFalse);
  Collect(results[0]);
  Collect(miss);
  Collect(hit);
}

// Preconditions: no box, or a vertex without class, are internal errors.
TEST_F(KyrSubdProjectionVertexTest, OntoAFace_RefusesMissingBoxOrClass) {
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFaceSurface* engineFace = face->GetSubdFace();
  KyrSubdIntersectionVertex* source = SourceAt(KyrMathPoint(0.5, 0.5, 0));
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              source->IsProjectedXYZOnFace(engineFace, nullptr, KyrSubdBooleanTrue, results,
                                           nullptr, KyrSubdBooleanFalse);
            }),
            0x2000du);
  KyrVqVertex* model = source->GetVqVertex();
  source->SetClass(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] {
              source->IsProjectedXYZOnFace(engineFace, engineFace->CalculateBoxOnSupport(),
                                           KyrSubdBooleanTrue, results, nullptr,
                                           KyrSubdBooleanFalse);
            }),
            0x2000du);
  EXPECT_EQ(results.GetCount(), 0);
  source->SetClass(model);
  Collect(source);
}

// Each solution of the inclusion becomes its own intersection vertex at that solution, in the
// order found, when the face holds it inside (1) or on its boundary (3); one in the hole (-1) is
// dropped and does not hide the other. The face is the square [0, 3]^2 with the hole [1, 2]^2.
// The inclusion gives the two solutions through its test solver: a plane has only one. A
// solution on the boundary ends inside the boundary edge it lies on.
TEST_P(KyrSubdProjectionTwoSolutionsTest, OntoAFace_GivesAVertexForEachSolutionTheFaceHolds) {
  const TwoSolutionsCase& c = GetParam();
  KyrVqFace* face = brep_.MakeFaceWithHole();
  KyrSubdFaceSurface* engineFace = face->GetSubdFace();
  KyrSubdIntersectionVertex* source = SourceAt(c.first);
  int runs = 0;
  KyrSubdArrayOccurenceP results;
  std::string stop;
  {
    const KyrInclusionPtSurHooks::ScopedSolver twoSheets(
        [&](const KyrMathPoint&, const KyrSurface& surface, double, const KyrSurLimits& limits,
            KyrGeoPointSolutions<KyrSurParam>& solutions) {
          ++runs;
          EXPECT_FALSE(limits.IsEmpty()) << "the projection looks inside the face's box";
          for (const KyrMathPoint& at : {c.first, c.second}) {
            KyrSurParam param;
            ASSERT_TRUE(surface.InvertPoint(at, param));
            solutions.Add(param, 0.0);
          }
        });
    stop = OwedMemberOf([&] {
      InSession([&] {
        source->IsProjectedXYZOnFace(engineFace, engineFace->CalculateBoxOnSupport(),
                                     KyrSubdBooleanTrue, results, nullptr, KyrSubdBooleanFalse);
      });
    });
  }
  EXPECT_FALSE(KyrInclusionPtSurHooks::HasSolver());
  EXPECT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(results.GetCount(), c.expected);

  // The kept solutions, in order: both, or one alone (the other lies in the hole, or the
  // positioning stopped at the second).
  const std::vector<KyrMathPoint> kept =
      c.expected == 2 ? std::vector<KyrMathPoint>{c.first, c.second}
                      : std::vector<KyrMathPoint>{c.secondAlone ? c.second : c.first};
  std::vector<KyrVqVertex*> models;
  for (int i = 0; i < results.GetCount(); ++i) {
    auto* image = static_cast<KyrSubdVertex*>(results[i]);
    ASSERT_NE(image->CastToIntersectionVertex(), nullptr);
    const bool onEdge = c.expected == 2 ? (i == 0 ? c.firstOnEdge : c.secondOnEdge)
                                        : (c.secondAlone ? c.secondOnEdge : c.firstOnEdge);
    if (onEdge) {
      EXPECT_EQ(image->GetContainerDimension(), 1) << i;
      EXPECT_EQ(image->CastToIntersectionVertex()->GetCuttingKind(), 7) << i;
    } else {
      EXPECT_EQ(image->GetContainer(), engineFace) << i;
    }
    KyrMathPoint at;
    EXPECT_EQ(image->GetMathPoint(at), nullptr);
    EXPECT_NEAR(at.DistanceTo(kept[i]), 0.0, 1e-9) << i;
    ASSERT_NE(image->GetVqVertex(), nullptr);
    EXPECT_NE(image->GetVqVertex(), source->GetVqVertex());
    for (KyrVqVertex* other : models) EXPECT_NE(image->GetVqVertex(), other);
    models.push_back(image->GetVqVertex());
  }
  for (int i = 0; i < results.GetCount(); ++i) Collect(results[i]);
  Collect(source);
}

INSTANTIATE_TEST_SUITE_P(
    FaceWithHole, KyrSubdProjectionTwoSolutionsTest,
    ::testing::Values(
        TwoSolutionsCase{"BothInside", KyrMathPoint(0.5, 0.5, 0), KyrMathPoint(2.5, 2.5, 0), 2},
        TwoSolutionsCase{"InsideAndOnTheOuterBoundary", KyrMathPoint(0.5, 0.5, 0),
                         KyrMathPoint(0, 1.5, 0), 2, false, false, true},
        TwoSolutionsCase{"BothOnTheBoundary", KyrMathPoint(1, 1.5, 0), KyrMathPoint(3, 0.5, 0),
                         2, false, true, true},
        TwoSolutionsCase{"SecondInTheHole", KyrMathPoint(2.5, 0.5, 0),
                         KyrMathPoint(1.5, 1.5, 0), 1},
        TwoSolutionsCase{"FirstInTheHole", KyrMathPoint(1.5, 1.5, 0), KyrMathPoint(0.5, 2.5, 0),
                         1, true}),
    [](const auto& info) { return std::string(info.param.name); });
