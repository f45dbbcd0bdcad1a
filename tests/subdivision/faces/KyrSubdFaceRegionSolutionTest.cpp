// A surface solution of two faces (a region where their supports coincide, given by its boundary
// curves): the engine makes two linked confused faces, one on each support, each with one
// confused loop of confusion limit edges along the boundary, their corners on model vertices
// shared through the call's vertex table.
//
// Two planes never answer a region: the operator's region amender gives one to the run.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectionCurve.h"
#include "KyrIntersectionSurSur.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPLine.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

using KyrSubdTest::CodeOf;

namespace {

using KyrIntersectionSurSurHooks::Curve;
using KyrIntersectionSurSurHooks::Region;

// The corners of the common part [0.5, 1] x [0, 1] of the two squares, in the parameters of A
// (x, y); B's parameters are (x - 0.5, y).
const double kCorners[4][2] = {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}};

class KyrSubdFaceRegionSolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
    // Two coplanar unit squares of z = 0, B shifted by 0.5 along x, each on its own plane.
    a_ = brep_
             .MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
             ->GetSubdFace();
    b_ = brep_
             .MakeFace(KyrMathPoint(0.5, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
             ->GetSubdFace();
  }
  void TearDown() override {
    KyrSubdSettingsHooks::Reset();
    GiveBackConfusedFaces();
  }
  /// Gives back what the intersections left: the confused faces in the faces go as a boolean's
  /// cleaning takes them (the faces' own clearing would only unlink them), and those answered in
  /// results (kept by Answered) go with their partners. A test that makes new faces runs it
  /// before, so that the faces it drops take theirs along.
  void GiveBackConfusedFaces() {
    KyrSubdArrayOccurenceP faces;
    for (KyrSubdFace* face : {a_, b_})
      if (face) faces.Add(face);
    KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters*) {
      KyrSubdBooleanOperators::CleanEngineDataOfCells(faces, 1);
      for (KyrSubdOccurence* answer : answered_) {
        KyrSubdConfusedFace* face = KyrSubdOccurence::IsLive(answer)
                                        ? answer->CastToConfusedFace() : nullptr;
        KyrSubdOccurence* partner = face ? face->GetConfusedFace() : nullptr;
        for (KyrSubdOccurence* one : {static_cast<KyrSubdOccurence*>(face), partner}) {
          if (!KyrSubdOccurence::IsLive(one)) continue;
          try {
            one->IsolateAndDelete();
          } catch (KyrError& error) {
            // Isolated but for the face it lies in, which does not list it: it goes as it is.
            error.Flush();
            if (KyrSubdOccurence::IsLive(one))
              KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(one);
          }
        }
      }
    });
    answered_.clear();
  }
  /// Keeps the occurrences of `results` for GiveBackConfusedFaces.
  void Answered(KyrSubdArrayOccurenceP& results) {
    for (int i = 0; i < results.GetCount(); ++i) answered_.push_back(results[i]);
  }

  /// The boundary curve from corner `from` to corner `to`: a p-line on each support and their
  /// intersection curve, made on the operator's factory.
  static KyrEdgeCurve* Side(KyrGeoFactory& factory, KyrSurface* surfaceA, KyrSurface* surfaceB,
                            int from, int to) {
    KyrPCurve* onA = factory.CreatePLine(surfaceA, KyrSurParam(kCorners[from][0], kCorners[from][1]),
                                         KyrSurParam(kCorners[to][0], kCorners[to][1]));
    KyrPCurve* onB =
        factory.CreatePLine(surfaceB, KyrSurParam(kCorners[from][0] - 0.5, kCorners[from][1]),
                            KyrSurParam(kCorners[to][0] - 0.5, kCorners[to][1]));
    return factory.CreateIntersectionCurve(onA, onB);
  }

  /// The region bounded by the four sides of the common square, each along the boundary and
  /// numbered by its corners, with the region orientations `onA`, `onB`.
  static Region Square(KyrGeoFactory& factory, KyrSurface* surfaceA, KyrSurface* surfaceB,
                       short onA, short onB) {
    Region region;
    for (int i = 0; i < 4; ++i) {
      region.curves.push_back(Side(factory, surfaceA, surfaceB, i, (i + 1) % 4));
      region.orientations.push_back(1);
      region.starts.push_back(i);
      region.ends.push_back((i + 1) % 4);
    }
    region.orientation[0] = onA;
    region.orientation[1] = onB;
    return region;
  }

  /// The region between A and an upright B on x = 0.5 (parameters (y, z)), bounded by two
  /// curves along their common line, there and back, with the region orientations 1, 1. A
  /// boundary curve is the intersection of its two p-curves, so it must lie on both planes.
  static Region Lens(KyrGeoFactory& factory, KyrSurface* surfaceA, KyrSurface* surfaceB) {
    Region region;
    for (int i = 0; i < 2; ++i) {
      const double from = i, to = 1 - i;
      KyrPCurve* onA =
          factory.CreatePLine(surfaceA, KyrSurParam(0.5, from), KyrSurParam(0.5, to));
      KyrPCurve* onB = factory.CreatePLine(surfaceB, KyrSurParam(from, 0), KyrSurParam(to, 0));
      region.curves.push_back(factory.CreateIntersectionCurve(onA, onB));
      region.orientations.push_back(1);
      region.starts.push_back(i);
      region.ends.push_back(1 - i);
    }
    region.orientation[0] = 1;
    region.orientation[1] = 1;
    return region;
  }

  /// B upright on x = 0.5, so that the supports are not identical and the face/face road runs
  /// the operator.
  void MakeUprightB() {
    b_ = brep_
             .MakeFace(KyrMathPoint(0.5, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                       {{{-0.5, -0.5}, {1.5, -0.5}, {1.5, 0.5}, {-0.5, 0.5}}})
             ->GetSubdFace();
  }

  /// Runs `body` in a session of operation `operation` below the level of the extrusion case,
  /// the operator answering no curve and the regions `regions` makes.
  void InSession(int operation,
                 std::function<void(KyrGeoFactory&, KyrSurface*, KyrSurface*, std::vector<Region>&)>
                     regions,
                 std::function<void()> body) {
    auto* configuration = new KyrSoftwareConfiguration();
    configuration->SetOrxLevel("Orx_Versionning_SameSurface_RelimitationOptimisation",
                               KyrOrxVersionLevel_Boolean_Perfo - 1);
    {
      KyrIntersectionSurSurHooks::ScopedAmender noCurves(
          [](KyrGeoFactory&, KyrSurface*, const KyrSurLimits&, KyrSurface*, const KyrSurLimits&,
             std::vector<Curve>& curves) { curves.clear(); });
      KyrIntersectionSurSurHooks::ScopedRegionAmender amender(
          [&](KyrGeoFactory& factory, KyrSurface* surface1, const KyrSurLimits&,
              KyrSurface* surface2, const KyrSurLimits&, std::vector<Region>& out) {
            ++runs_;
            regions(factory, surface1, surface2, out);
          });
      KyrSubdSession session(KyrSubdBooleanTrue, 0);
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->SetConfiguration(configuration);
      parameters->_ContainerBody = brep_.Body();
      parameters->_OperationType = static_cast<KyrSubdOperation>(operation);
      body();
      session.SubdCleaner(nullptr);
    }
    configuration->Release();
  }

  static KyrVqLoop* OnlyLoop(KyrSubdFace* face) {
    KyrVqLocatedDomains* domains = face->GetDomains();
    EXPECT_EQ(domains->Size(), 1);
    KyrVqDomain* domain = domains->Size() == 1 ? (*domains)[0] : nullptr;
    return domain ? domain->CastToLoop() : nullptr;
  }

  static std::vector<KyrSubdConfusionLimitEdge*> LimitsOf(KyrVqLoop* loop) {
    std::vector<KyrSubdConfusionLimitEdge*> limits;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge && limits.size() < 10;) {
      auto* limit = dynamic_cast<KyrSubdConfusionLimitEdge*>(edge);
      EXPECT_NE(limit, nullptr) << "the loop holds confusion limit edges only";
      limits.push_back(limit);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    return limits;
  }

  /// The model vertex of the start of each edge of `loop` along it, checking that every edge
  /// ends on the model vertex where the next one starts.
  static std::vector<KyrVqCell*> CornersOf(KyrVqLoop* loop) {
    std::vector<KyrSubdConfusionLimitEdge*> limits = LimitsOf(loop);
    std::vector<KyrVqCell*> corners;
    for (std::size_t i = 0; i < limits.size(); ++i) {
      if (!limits[i]) continue;
      corners.push_back(limits[i]->GetStart()->GetClass());
      KyrSubdConfusionLimitEdge* next = limits[(i + 1) % limits.size()];
      if (next) {
        EXPECT_EQ(limits[i]->GetEnd()->GetClass(), next->GetStart()->GetClass());
      }
    }
    return corners;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrSubdFace* a_ = nullptr;
  KyrSubdFace* b_ = nullptr;
  int runs_ = 0;
  std::vector<KyrSubdOccurence*> answered_;
};

// The shells' road: the confused faces go among the faces' contents of their own dimension;
// every boundary edge carries the sign code of the region orientations' product.
TEST_F(KyrSubdFaceRegionSolutionTest, FourCurves_TwoLinkedConfusedFacesOfFourLimitsEach) {
  struct Row {
    short onA, onB;
    int sign;
  };
  const Row rows[] = {{1, 1, 3}, {1, -1, 4}, {-1, 1, 4}, {-1, -1, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE("region orientations " + std::to_string(row.onA) + ", " +
                 std::to_string(row.onB));
    GiveBackConfusedFaces();
    SetUp();
    runs_ = 0;
    InSession(
        0,
        [&](KyrGeoFactory& factory, KyrSurface* s1, KyrSurface* s2, std::vector<Region>& out) {
          out.push_back(Square(factory, s1, s2, row.onA, row.onB));
        },
        [&] {
          KyrSubdArrayOccurenceP results;
          KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                         results);
          EXPECT_TRUE(NoOwedMemberMet());
          EXPECT_EQ(results.GetCount(), 0);
          ASSERT_EQ(a_->GetIsoDimContentsCount(), 1);
          ASSERT_EQ(b_->GetIsoDimContentsCount(), 1);
          auto* onA = dynamic_cast<KyrSubdConfusedFace*>((*a_->GetIsoDimContents())[0]);
          auto* onB = dynamic_cast<KyrSubdConfusedFace*>((*b_->GetIsoDimContents())[0]);
          ASSERT_NE(onA, nullptr);
          ASSERT_NE(onB, nullptr);
          EXPECT_EQ(onA->GetSupportSurface(), a_->GetSupportSurface());
          EXPECT_EQ(onB->GetSupportSurface(), b_->GetSupportSurface());
          EXPECT_EQ(onA->GetConfusedFace(), onB);
          EXPECT_EQ(onB->GetConfusedFace(), onA);
          EXPECT_EQ(onA->GetIdentical(), KyrSubdBooleanFalse);
          EXPECT_EQ(onA->GetComplete(), KyrSubdBooleanFalse);
          EXPECT_EQ(onB->GetComplete(), KyrSubdBooleanFalse);
          EXPECT_EQ(onA->GetOriVsClass(), static_cast<KyrSubdBoolean>(row.onA));
          EXPECT_EQ(onB->GetOriVsClass(), static_cast<KyrSubdBoolean>(row.onB));
          KyrVqLoop* loopA = OnlyLoop(onA);
          KyrVqLoop* loopB = OnlyLoop(onB);
          ASSERT_NE(loopA, nullptr);
          ASSERT_NE(loopB, nullptr);
          std::vector<KyrSubdConfusionLimitEdge*> limitsA = LimitsOf(loopA);
          std::vector<KyrSubdConfusionLimitEdge*> limitsB = LimitsOf(loopB);
          ASSERT_EQ(limitsA.size(), 4u);
          ASSERT_EQ(limitsB.size(), 4u);
          for (std::size_t i = 0; i < 4; ++i) {
            ASSERT_NE(limitsA[i], nullptr);
            ASSERT_NE(limitsB[i], nullptr);
            KyrSubdIntersectionEdge* holderA = limitsA[i]->GetLimit();
            KyrSubdIntersectionEdge* holderB = limitsB[i]->GetLimit();
            ASSERT_TRUE(KyrSubdOccurence::IsLive(holderA));
            ASSERT_TRUE(KyrSubdOccurence::IsLive(holderB));
            EXPECT_EQ(holderA->GetInter(), holderB) << "side " << i << ": one linked pair";
            EXPECT_EQ(holderA->GetIntersectionSign(), row.sign);
            EXPECT_EQ(holderB->GetIntersectionSign(), row.sign);
            EXPECT_NE(holderA->GetClass(), nullptr) << "a model edge per boundary curve";
          }
          // Four distinct corners, the same model vertices on both sides and on the
          // intersection edges the limits stand on.
          std::vector<KyrVqCell*> cornersA = CornersOf(loopA);
          std::vector<KyrVqCell*> cornersB = CornersOf(loopB);
          ASSERT_EQ(cornersA.size(), 4u);
          EXPECT_EQ(std::set<KyrVqCell*>(cornersA.begin(), cornersA.end()).size(), 4u);
          EXPECT_EQ(cornersA, cornersB);
          for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NE(cornersA[i], nullptr);
            EXPECT_EQ(limitsA[i]->GetLimit()->GetStart()->GetClass(), cornersA[i]);
            EXPECT_EQ(limitsB[i]->GetLimit()->GetEnd()->GetClass(), cornersA[(i + 1) % 4]);
          }
        });
    EXPECT_EQ(runs_, 1);
  }
}

// Two regions of one call side by side share their common corners: the model vertices made for
// the first region's points are found again in the call's table by the second.
TEST_F(KyrSubdFaceRegionSolutionTest, TwoRegions_ShareTheirCommonCornersThroughTheTable) {
  InSession(
      0,
      [&](KyrGeoFactory& factory, KyrSurface* s1, KyrSurface* s2, std::vector<Region>& out) {
        out.push_back(Square(factory, s1, s2, 1, 1));
        // [1, 1.5] x [0, 1] in A's parameters, its corners numbered 1, 4, 5, 2: it shares the
        // points 1 (1, 0) and 2 (1, 1) with the first square.
        const double corners[4][2] = {{1, 0}, {1.5, 0}, {1.5, 1}, {1, 1}};
        const int numbers[4] = {1, 4, 5, 2};
        Region region;
        for (int i = 0; i < 4; ++i) {
          const int j = (i + 1) % 4;
          KyrPCurve* onA = factory.CreatePLine(s1, KyrSurParam(corners[i][0], corners[i][1]),
                                               KyrSurParam(corners[j][0], corners[j][1]));
          KyrPCurve* onB =
              factory.CreatePLine(s2, KyrSurParam(corners[i][0] - 0.5, corners[i][1]),
                                  KyrSurParam(corners[j][0] - 0.5, corners[j][1]));
          region.curves.push_back(factory.CreateIntersectionCurve(onA, onB));
          region.orientations.push_back(1);
          region.starts.push_back(numbers[i]);
          region.ends.push_back(numbers[j]);
        }
        region.orientation[0] = 1;
        region.orientation[1] = 1;
        out.push_back(region);
      },
      [&] {
        KyrSubdArrayOccurenceP results;
        KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                       results);
        EXPECT_TRUE(NoOwedMemberMet());
        ASSERT_EQ(b_->GetIsoDimContentsCount(), 2);
        std::vector<KyrVqCell*> corners[2];
        for (int k = 0; k < 2; ++k) {
          auto* onB = dynamic_cast<KyrSubdConfusedFace*>((*b_->GetIsoDimContents())[k]);
          ASSERT_NE(onB, nullptr);
          KyrVqLoop* loop = OnlyLoop(onB);
          ASSERT_NE(loop, nullptr);
          corners[k] = CornersOf(loop);
          ASSERT_EQ(corners[k].size(), 4u);
        }
        EXPECT_EQ(corners[1][0], corners[0][1]) << "point 1 is one model vertex";
        EXPECT_EQ(corners[1][3], corners[0][2]) << "point 2 is one model vertex";
        std::set<KyrVqCell*> all(corners[0].begin(), corners[0].end());
        all.insert(corners[1].begin(), corners[1].end());
        EXPECT_EQ(all.size(), 6u);
      });
}

// The face/face road answers B's confused face in its results and links nothing into the faces.
TEST_F(KyrSubdFaceRegionSolutionTest, IsIntersectedByFace_AnswersTheConfusedFaceOnB) {
  MakeUprightB();
  InSession(
      0,
      [&](KyrGeoFactory& factory, KyrSurface* s1, KyrSurface* s2, std::vector<Region>& out) {
        out.push_back(Lens(factory, s1, s2));
      },
      [&] {
        KyrSubdArrayOccurenceP results;
        a_->IsIntersectedByFace(b_, results);
        Answered(results);
        EXPECT_TRUE(NoOwedMemberMet());
        ASSERT_EQ(results.GetCount(), 1);
        auto* onB = dynamic_cast<KyrSubdConfusedFace*>(results[0]);
        ASSERT_NE(onB, nullptr);
        EXPECT_EQ(onB->GetSupportSurface(), b_->GetSupportSurface());
        ASSERT_TRUE(KyrSubdOccurence::IsLive(onB->GetConfusedFace()));
        EXPECT_EQ(onB->GetConfusedFace()->GetSupportSurface(), a_->GetSupportSurface());
        EXPECT_EQ(a_->GetIsoDimContentsCount(), 0);
        EXPECT_EQ(b_->GetIsoDimContentsCount(), 0);
        KyrVqLoop* loop = OnlyLoop(onB);
        ASSERT_NE(loop, nullptr);
        std::vector<KyrVqCell*> corners = CornersOf(loop);
        ASSERT_EQ(corners.size(), 2u);
        EXPECT_NE(corners[0], corners[1]);
      });
  EXPECT_EQ(runs_, 1);
}

// Under the clash code the confused faces made are checked, B's then A's: sound boundary curves
// keep them, on both roads.
TEST_F(KyrSubdFaceRegionSolutionTest, ClashCode_KeepsFacesOfSoundCurves) {
  for (const bool supports : {false, true}) {
    SCOPED_TRACE(supports ? "IntersectSupports" : "IsIntersectedByFace");
    GiveBackConfusedFaces();
    SetUp();
    if (!supports) MakeUprightB();
    InSession(
        8,
        [&](KyrGeoFactory& factory, KyrSurface* s1, KyrSurface* s2, std::vector<Region>& out) {
          out.push_back(supports ? Square(factory, s1, s2, 1, 1) : Lens(factory, s1, s2));
        },
        [&] {
          KyrSubdArrayOccurenceP results;
          if (supports)
            KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                           results);
          else
            a_->IsIntersectedByFace(b_, results);
          Answered(results);
          EXPECT_TRUE(NoOwedMemberMet());
          EXPECT_EQ(results.GetCount(), supports ? 0 : 1);
          EXPECT_EQ(a_->GetIsoDimContentsCount(), supports ? 1 : 0);
          EXPECT_EQ(b_->GetIsoDimContentsCount(), supports ? 1 : 0);
        });
  }
}

// A region bounded by one closed curve (its start and end one starting point): the curve's
// intersection edges are cut at their middle, so that each loop closes on two limit edges.
TEST_F(KyrSubdFaceRegionSolutionTest, SingleClosedCurve_IsCutAtItsMiddle) {
  InSession(
      0,
      [&](KyrGeoFactory& factory, KyrSurface* s1, KyrSurface* s2, std::vector<Region>& out) {
        Region region;
        region.curves.push_back(Side(factory, s1, s2, 0, 2));
        region.orientations.push_back(1);
        region.starts.push_back(0);
        region.ends.push_back(0);
        region.orientation[0] = 1;
        region.orientation[1] = 1;
        out.push_back(region);
      },
      [&] {
        KyrSubdArrayOccurenceP results;
        KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                       results);
        EXPECT_TRUE(NoOwedMemberMet());
        ASSERT_EQ(b_->GetIsoDimContentsCount(), 1);
        auto* onB = dynamic_cast<KyrSubdConfusedFace*>((*b_->GetIsoDimContents())[0]);
        ASSERT_NE(onB, nullptr);
        for (KyrSubdFace* face : {static_cast<KyrSubdFace*>(onB), onB->GetConfusedFace()}) {
          KyrVqLoop* loop = OnlyLoop(face);
          ASSERT_NE(loop, nullptr);
          std::vector<KyrSubdConfusionLimitEdge*> limits = LimitsOf(loop);
          ASSERT_EQ(limits.size(), 2u) << "the closed curve's limit is cut in two";
          std::vector<KyrVqCell*> corners = CornersOf(loop);
          ASSERT_EQ(corners.size(), 2u);
          EXPECT_NE(corners[0], corners[1]) << "no limit runs from a model vertex to itself";
          for (KyrSubdConfusionLimitEdge* limit : limits)
            EXPECT_TRUE(KyrSubdOccurence::IsLive(limit->GetLimit()));
        }
      });
}

// Regions the engine does not make, and answers it cannot stand behind, on both roads.
TEST_F(KyrSubdFaceRegionSolutionTest, TooFewCurvesMakeNothingAndBadAnswersAreErrors) {
  struct Row {
    const char* name;
    int operation;
    int curves;  // boundary curves kept, -1: all
    std::function<void(Region&)> spoil;
    unsigned code;  // 0: no error, no confused face
    bool traced;
  };
  const Row rows[] = {
      {"no curve", 0, 0, [](Region&) {}, 0, false},
      {"one curve under the clash code", 8, 1, [](Region&) {}, 0, false},
      {"region orientation 0 on A", 0, -1, [](Region& r) { r.orientation[0] = 0; }, 0x20006u,
       false},
      {"region orientation 2 on B", 0, -1, [](Region& r) { r.orientation[1] = 2; }, 0x20006u,
       false},
      {"curve orientation 0", 0, -1, [](Region& r) { r.orientations[1] = 0; }, 0x20006u, false},
      {"null boundary curve", 0, -1, [](Region& r) { r.curves[1] = nullptr; }, 0x2000du, true},
  };
  for (const Row& row : rows) {
    for (const bool supports : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (supports ? " (IntersectSupports)" : ""));
      GiveBackConfusedFaces();
      SetUp();
      if (!supports) MakeUprightB();
      // A region refused half-way leaves none of what it had made: the pair of confused faces
      // it began is in no results and no face, so nothing else would give it back.
      const char* const kMade[] = {"KyrSubdConfusedFace", "KyrSubdConfusedLoop",
                                   "KyrSubdConfusionLimitEdge"};
      long before[3];
      for (int k = 0; k < 3; ++k) before[k] = KyrOrxPoolStats::Live(kMade[k]);
      KyrOrxOutput::RedirectStandardToStrings(true);
      InSession(
          row.operation,
          [&](KyrGeoFactory& factory, KyrSurface* s1, KyrSurface* s2, std::vector<Region>& out) {
            Region region = supports ? Square(factory, s1, s2, 1, 1) : Lens(factory, s1, s2);
            if (row.curves >= 0) {
              region.curves.resize(row.curves);
              region.orientations.resize(row.curves);
              region.starts.resize(row.curves);
              region.ends.resize(row.curves);
            }
            row.spoil(region);
            out.push_back(region);
          },
          [&] {
            KyrSubdArrayOccurenceP results;
            const unsigned code = CodeOf([&] {
              if (supports)
                KyrSubdFace::IntersectSupports(a_, b_, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                               results);
              else
                a_->IsIntersectedByFace(b_, results);
            });
            EXPECT_EQ(code, row.code);
            EXPECT_EQ(results.GetCount(), 0);
            EXPECT_EQ(a_->GetIsoDimContentsCount(), 0);
            EXPECT_EQ(b_->GetIsoDimContentsCount(), 0);
            EXPECT_TRUE(NoOwedMemberMet());
          });
      const std::string text = KyrOrxOutput::GetOut().GetText();
      KyrOrxOutput::RedirectStandardToStrings(false);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(KyrOrxPoolStats::Live(kMade[k]), before[k]) << kMade[k];
      const std::string expected =
          std::string(50, '<') +
          "\nKyrIntersectionSurSur::GetSurfaceBoundaries() applied to faces of Tag\n" +
          std::to_string(a_->GetClass()->GetTag()) + " and " +
          std::to_string(b_->GetClass()->GetTag()) + " has returned a list with nul pointer.\n" +
          std::string(50, '>') + "\n";
      if (row.traced)
        EXPECT_NE(text.find(expected), std::string::npos) << text;
      else
        EXPECT_EQ(text.find("GetSurfaceBoundaries"), std::string::npos) << text;
    }
  }
}

}  // namespace
