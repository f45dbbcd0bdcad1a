// Sharpness records of bodies and loose faces: the cube's edges, the reflex edge of an L-shaped
// prism, a non-manifold edge, the identity of records and where the samples lie.

#include <gtest/gtest.h>

#include <set>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSharpnessContext.h"
#include "KyrSharpnessRecord.h"
#include "KyrSharpnessTestShapes.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopSharpness.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

class KyrSharpnessRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    for (KyrGemSharpness* record : records_) delete record;
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  // Counts of the records by (kind, convexity).
  struct Counts {
    int convex = 0, concave = 0, smooth = 0, other = 0;
  };
  Counts Count() const {
    Counts counts;
    for (KyrGemSharpness* r : records_) {
      const KyrTopSharpness& s = r->GetGlobalSharpness();
      if (s.sharpness == KyrTopSharpness::kSharp && s.convexity == KyrTopSharpness::kConvex)
        ++counts.convex;
      else if (s.sharpness == KyrTopSharpness::kSharp && s.convexity == KyrTopSharpness::kConcave)
        ++counts.concave;
      else if (s.sharpness == KyrTopSharpness::kSmooth)
        ++counts.smooth;
      else
        ++counts.other;
    }
    return counts;
  }
  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrListPtrKyrGemSharpness records_;
};

// The cube: one record per edge, each with its faces' orientations in the closed shell, sharp
// and convex, the five samples agreeing from the start vertex to the end vertex (verdict 1);
// none is ambiguous.
TEST_F(KyrSharpnessRecordTest, Cube_TwelveConvexRecordsWithVerdictOne) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrGemSharpness::GetSharpnesses(brep_.BodyItf(), 5, records_, 0);
  ASSERT_EQ(records_.Size(), 12);
  std::set<KyrEdge*> edges;
  for (KyrGemSharpness* r : records_) {
    edges.insert(r->GetEdge());
    EXPECT_EQ(r->GetVerdict(), 1);
    EXPECT_TRUE(r->IsComputed());
    EXPECT_EQ(r->GetFirstOrientation(), 1);
    EXPECT_EQ(r->GetSecondOrientation(), 1);
    EXPECT_EQ(r->GetShell(), ShellItf(cube.shells[0]));
    EXPECT_EQ(r->GetBody(), brep_.BodyItf());
    ASSERT_EQ(r->GetSampleCount(), 5);
    for (int k = 0; k < 5; ++k) {
      EXPECT_FLOAT_EQ(r->GetSample(k).ratio, 0.25f * k);
      EXPECT_EQ(r->GetSample(k).sharpness.sharpness, KyrTopSharpness::kSharp);
      EXPECT_EQ(r->GetSample(k).sharpness.convexity, KyrTopSharpness::kConvex);
    }
  }
  EXPECT_EQ(edges.size(), 12u);
  EXPECT_EQ(Count().convex, 12);
  // Evaluated again with the same count: the stored verdict, no new samples.
  EXPECT_EQ(records_[1]->Run(ShellItf(cube.shells[0]), 5), 1);
  KyrListPtrKyrGemSharpness ambiguous;
  KyrGemSharpness::GetSharpnesses(brep_.BodyItf(), 5, ambiguous, 1);
  EXPECT_EQ(ambiguous.Size(), 0);
  // The evaluation shell went away again: the body keeps its one lump.
  EXPECT_EQ(brep_.BodyItf()->GetNbDomains(), 1);
}

// Sample positions: two samples at the two vertices, one at the start vertex.
TEST_F(KyrSharpnessRecordTest, SampleCounts_TwoAtTheVerticesOneAtTheStart) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  for (int n : {1, 2}) {
    KyrListPtrKyrGemSharpness records;
    KyrGemSharpness::GetSharpnesses(brep_.BodyItf(), n, records, 0);
    ASSERT_EQ(records.Size(), 12);
    for (KyrGemSharpness* r : records) {
      ASSERT_EQ(r->GetSampleCount(), n);
      EXPECT_FLOAT_EQ(r->GetSample(0).ratio, 0.0f);
      if (n == 2) {
        EXPECT_FLOAT_EQ(r->GetSample(1).ratio, 1.0f);
      }
      EXPECT_EQ(r->GetVerdict(), 1);
      delete r;
    }
  }
}

// The L-shaped prism: 18 edges, one of them (the vertical edge at the reflex corner) concave,
// the others convex; all verdicts 1.
TEST_F(KyrSharpnessRecordTest, LShapedPrism_OneConcaveRecord) {
  MakePrism(brep_, LShape());
  KyrGemSharpness::GetSharpnesses(brep_.BodyItf(), 3, records_, 0);
  ASSERT_EQ(records_.Size(), 18);
  const Counts counts = Count();
  EXPECT_EQ(counts.concave, 1);
  EXPECT_EQ(counts.convex, 17);
  for (KyrGemSharpness* r : records_) {
    EXPECT_EQ(r->GetVerdict(), 1);
    if (r->GetGlobalSharpness().convexity == KyrTopSharpness::kConcave) {
      EXPECT_EQ(r->GetEdge(), EdgeItf(brep_.Edge(KyrMathPoint(1, 1, 0), KyrMathPoint(1, 1, 1))));
    }
  }
}

// Two cubes sharing a face: each edge of the shared face bounds three faces of two shells, one
// record per pair (three).
TEST_F(KyrSharpnessRecordTest, NonManifoldEdge_ThreeRecords) {
  brep_.MakeTwoCubes();
  KyrGemSharpness::GetSharpnesses(brep_.BodyItf(), 3, records_, 0);
  KyrEdge* shared = EdgeItf(brep_.Edge(KyrMathPoint(1, 0, 0), KyrMathPoint(1, 1, 0)));
  int onShared = 0;
  for (KyrGemSharpness* r : records_) {
    if (r->GetEdge() != shared) continue;
    ++onShared;
  }
  EXPECT_EQ(onShared, 3);
  // 20 edges: 16 with two faces, 4 with three faces.
  EXPECT_EQ(records_.Size(), 16 + 4 * 3);
}

// Identity: faces swapped with both orientations negated is the same interface, one
// orientation negated is another; the key is the edge's persistent tag.
TEST_F(KyrSharpnessRecordTest, Identity_UnorderedFacesAndProductOfOrientations) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrEdge* e = EdgeItf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)));
  KyrFace* a = FaceItf(cube.faces[0]);
  KyrFace* b = FaceItf(cube.faces[2]);
  KyrGemSharpness r(e, a, 1, b, 1, nullptr, nullptr);
  KyrGemSharpness swapped(e, b, -1, a, -1, nullptr, nullptr);
  KyrGemSharpness oneNegated(e, b, -1, a, 1, nullptr, nullptr);
  EXPECT_EQ(r.IsEqual(&swapped), 1);
  EXPECT_EQ(r.IsEqual(&oneNegated), 0);
  EXPECT_EQ(KyrGemSharpness::CompareSharpInterface(&r, &swapped), 0);
  EXPECT_EQ(KyrGemSharpness::CompareSharpInterface(&r, &oneNegated), 1);
  EXPECT_EQ(KyrGemSharpness::CompareSharpInterface(&r, nullptr), 1);
  EXPECT_EQ(KyrGemSharpness::CompareSharpInterface(nullptr, &r), 0);
  KyrHashTabKyrGemSharpness table;
  table.Insert(&r);
  EXPECT_EQ(table.Find(&swapped), &r);
  EXPECT_EQ(table.Find(&oneNegated), nullptr);
}

// Contexts: the cube's twelve, consistent and evaluated on a temporary body at the given
// tolerance; none ambiguous.
TEST_F(KyrSharpnessRecordTest, Contexts_CubeConsistentOnATemporaryBody) {
  brep_.MakeClosedCube();
  KyrListPtrKyrSharpnessContext contexts;
  KyrSharpnessContext::GetSharpnessContexts(brep_.BodyItf(), 3, contexts, 0, 0.01);
  ASSERT_EQ(contexts.Size(), 12);
  for (KyrSharpnessContext* c : contexts) {
    EXPECT_EQ(c->IsConsistent(), 1);
    EXPECT_DOUBLE_EQ(c->GetTolerance(), 0.01);
    EXPECT_EQ(c->GetGlobalSharpness().convexity, KyrTopSharpness::kConvex);
    delete c;
  }
  KyrSharpnessContext::GetSharpnessContexts(brep_.BodyItf(), 3, contexts, 1, 0.01);
  EXPECT_EQ(contexts.Size(), 0);
  EXPECT_EQ(brep_.BodyItf()->GetNbDomains(), 1);
}

// Loose faces that belong to an active body (the cube's faces, its upward links computed): the
// records are made on a temporary body of the faces, which leaves the factory again; the cube
// keeps its lump.
TEST_F(KyrSharpnessRecordTest, LooseFacesOfAnActiveBody_TwelveRecordsAndNoBodyLeft) {
  const KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  cube.faces[0]->EnsureInverseCache(brep_.Body(), "test", 0);
  KyrListPtrKyrFace faces;
  for (KyrVqFace* face : cube.faces) faces.Append(static_cast<KyrFace*>(face->GetInterface()));
  auto bodiesIn = [this] {
    int bodies = 0;
    for (KyrOrxObject* o = factory_.First(); o; o = factory_.Next(o))
      bodies += dynamic_cast<KyrVqBody*>(o) ? 1 : 0;
    return bodies;
  };
  const int bodies = bodiesIn();
  try {
    KyrGemSharpness::GetSharpnesses(faces, 2, records_, 0);
  } catch (const KyrError& e) {
    FAIL() << e.GetText();
  }
  EXPECT_EQ(records_.Size(), 12);
  EXPECT_EQ(Count().convex, 12);
  EXPECT_EQ(bodiesIn(), bodies);
  EXPECT_EQ(brep_.BodyItf()->GetNbDomains(), 1);
}

}  // namespace

namespace {
// The factory collector: the cube body's twelve records, evaluated on a new body since no body
// is handed over; a frozen body likewise keeps its domains.
TEST(KyrSharpnessRecordFactoryTest, Factory_RecordsOfItsBodies) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  brep.Body()->Freeze();
  KyrListPtrKyrGemSharpness records;
  KyrGemSharpness::GetSharpnesses(&factory, 2, records, 0);
  EXPECT_EQ(records.Size(), 12);
  for (KyrGemSharpness* r : records) {
    EXPECT_EQ(r->GetVerdict(), 1);
    delete r;
  }
  KyrGemSharpness::GetSharpnesses(brep.BodyItf(), 2, records, 1);
  EXPECT_EQ(records.Size(), 0);
  EXPECT_EQ(brep.BodyItf()->GetNbDomains(), 1);
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
}
}  // namespace
