// Faces that rest on one support or on identical supports: the confused pair they make, the
// version switch that positions them first, and the filters run before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSurLimits.h"
#include "KyrSurface.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqBody.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrSubdBoundingEdge.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;

namespace {

constexpr const char* kRelimitation = "Orx_Versionning_SameSurface_RelimitationOptimisation";

class KyrSubdFaceSameSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override {
    // The confused faces a test made stay contents of its faces: they go before the model does.
    for (KyrSubdFace* face : made_) {
      while (KyrSubdArrayOccurenceP* contents = face->GetIsoDimContents()) {
        if (contents->GetCount() == 0) break;
        KyrSubdOccurence* content = (*contents)[0];
        content->Isolate();
        KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(content);
      }
    }
    KyrSubdSettingsHooks::Reset();
  }

  /// The unit square of the plane z = `z` moved by (dx, dy), on a plane of its own.
  KyrSubdFace* Square(double dx, double dy, double z = 0) {
    KyrSubdFace* face =
        brep_
            .MakeFace(KyrMathPoint(dx, dy, z), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
                      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
            ->GetSubdFace();
    made_.push_back(face);
    return face;
  }
  std::vector<KyrSubdFace*> made_;

  /// A unit square on the plane x = 5, far beside the unit cube: their common box is empty.
  KyrSubdFace* FarFace() {
    return brep_
        .MakeFace(KyrMathPoint(5, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1),
                  {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
        ->GetSubdFace();
  }

  /// Runs `body` in a session (boolean-like when `boolean`) whose configuration gives the
  /// relimitation switch `level` (the general level when negative) and the operation code.
  template <class Body>
  void InSession(int level, int operation, bool boolean, Body body) {
    auto* configuration = new KyrSoftwareConfiguration();
    if (level >= 0) configuration->SetOrxLevel(kRelimitation, level);
    {
      KyrSubdSession session(boolean ? KyrSubdBooleanTrue : KyrSubdBooleanFalse, 0);
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->SetConfiguration(configuration);
      parameters->_OperationType = static_cast<KyrSubdOperation>(operation);
      body();
      session.SubdCleaner(nullptr);
    }
    configuration->Release();
  }

  /// Checks the confused pair made for `a` and `b`: mutual, complete, linked into the faces.
  static void ExpectPair(KyrSubdFace* a, KyrSubdFace* b, const KyrSubdArrayOccurenceP& results,
                         KyrSubdBoolean identical) {
    ASSERT_EQ(results.GetCount(), 1);
    ASSERT_EQ(a->GetIsoDimContentsCount(), 1);
    ASSERT_EQ(b->GetIsoDimContentsCount(), 1);
    auto* onA = dynamic_cast<KyrSubdConfusedFace*>((*a->GetIsoDimContents())[0]);
    auto* onB = dynamic_cast<KyrSubdConfusedFace*>((*b->GetIsoDimContents())[0]);
    ASSERT_NE(onA, nullptr);
    ASSERT_NE(onB, nullptr);
    EXPECT_EQ(results[0], onB) << "B's confused face is the result";
    EXPECT_EQ(onA->GetConfusedFace(), onB);
    EXPECT_EQ(onB->GetConfusedFace(), onA);
    for (KyrSubdConfusedFace* face : {onA, onB}) {
      EXPECT_EQ(face->GetComplete(), KyrSubdBooleanTrue);
      EXPECT_EQ(face->GetIdentical(), identical);
    }
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

TEST_F(KyrSubdFaceSameSurfaceTest, OneSupport_BelowTheSwitchMakesAPairNotIdentical) {
  KyrSubdFace* a = Square(0, 0);
  KyrSubdFace* b = Square(0.5, 0.5);
  b->SetSupportSurface(a->GetSupportSurface());
  KyrSubdArrayOccurenceP results;
  InSession(0, 0, false, [&] {
    EXPECT_EQ(KyrSubdFace::IntersectSameSurface(a, b, KyrSubdBooleanTrue, KyrSubdBooleanFalse,
                                                results, KyrSubdBooleanUnset),
              KyrSubdBooleanTrue);
  });
  ExpectPair(a, b, results, KyrSubdBooleanFalse);
  EXPECT_EQ(static_cast<KyrSubdFace*>(results[0])->GetSupportSurface(), a->GetSupportSurface());
  EXPECT_EQ(a->GetHomogenize(), KyrSubdBooleanTrue) << "asked for A only";
  EXPECT_NE(b->GetHomogenize(), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceSameSurfaceTest, OneSupport_FromTheSwitchOnPositionsTheFacesFirst) {
  KyrSubdFace* a = Square(0, 0);
  KyrSubdFace* b = Square(3, 0);
  b->SetSupportSurface(a->GetSupportSurface());
  KyrSubdArrayOccurenceP results;
  // B keeps the parameters of its own plane on A's surface, so that its loop lies on A's loop
  // there: the loops do not cross, but their positions come out on the boundary (3), which
  // the positioning of the faces refuses.
  InSession(-1, 0, false, [&] {
    ForgetOwedMembersMet();
    EXPECT_EQ(CodeOf([&] {
                KyrSubdFace::IntersectSameSurface(a, b, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                                  results, KyrSubdBooleanUnset);
              }),
              0x2000du);
    EXPECT_TRUE(NoOwedMemberMet());
  });
  EXPECT_EQ(results.GetCount(), 0) << "nothing made before the positions are known";
}

TEST_F(KyrSubdFaceSameSurfaceTest, TwoSupports_AnIdenticalPlaneMakesAPairAParallelOneNothing) {
  KyrSubdFace* a = Square(0, 0);
  KyrSubdFace* beside = Square(2, 0);      // the same plane z = 0, another object
  KyrSubdFace* above = Square(0, 0, 1.0);  // the plane z = 1
  ASSERT_NE(a->GetSupportSurface(), beside->GetSupportSurface());

  KyrSubdArrayOccurenceP none;
  InSession(0, 0, false, [&] {
    EXPECT_EQ(KyrSubdFace::IntersectSameSurface(a, above, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                                                none, KyrSubdBooleanFalse),
              KyrSubdBooleanFalse);
  });
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(a->GetIsoDimContentsCount(), 0);
  EXPECT_NE(a->GetHomogenize(), KyrSubdBooleanTrue) << "no pair, no homogenisation";

  KyrSubdArrayOccurenceP results;
  InSession(0, 0, false, [&] {
    EXPECT_EQ(KyrSubdFace::IntersectSameSurface(a, beside, KyrSubdBooleanFalse,
                                                KyrSubdBooleanFalse, results, KyrSubdBooleanFalse),
              KyrSubdBooleanTrue);
  });
  ExpectPair(a, beside, results, KyrSubdBooleanFalse);
  auto* onA = static_cast<KyrSubdConfusedFace*>((*a->GetIsoDimContents())[0]);
  EXPECT_EQ(onA->GetSupportSurface(), a->GetSupportSurface());
  EXPECT_EQ(static_cast<KyrSubdFace*>(results[0])->GetSupportSurface(),
            beside->GetSupportSurface());
  EXPECT_NE(onA->GetTransformation2D(), nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceSameSurfaceTest, Filters_ExtrudeCaseNeverUnderCodeEightAndArgumentsChecked) {
  KyrSubdFace* a = Square(0, 0);
  KyrSubdFace* b = Square(0, 0, 1.0);
  InSession(-1, 8, true, [&] {
    EXPECT_EQ(KyrSubdFace::IsExtrudeCase(a, b), KyrSubdBooleanFalse);
  });
  EXPECT_EQ(KyrSubdFace::AreShellsRelated(a, b), KyrSubdBooleanFalse) << "faces of no shell";
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(CodeOf([&] {
              KyrSubdFace::IntersectSameSurface(a, nullptr, KyrSubdBooleanFalse,
                                                KyrSubdBooleanFalse, results, KyrSubdBooleanUnset);
            }),
            0x2000du);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::AreShellsRelated(a, nullptr); }), 0x2000du);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST_F(KyrSubdFaceSameSurfaceTest, RestrictLimitsToBox_KeepsThePatchesThatMeetTheBox) {
  KyrSubdFace* face = Square(0, 0);
  struct Row {
    const char* name;
    KyrMathBox box;
    bool empty;
  };
  const Row rows[] = {
      {"Meeting", KyrMathBox(KyrMathPoint(0.5, 0.5, -1), KyrMathPoint(2, 2, 1)), false},
      {"Above", KyrMathBox(KyrMathPoint(0, 0, 5), KyrMathPoint(1, 1, 6)), true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSurLimits limits(0, 0, 1, 1);
    KyrMathBox box = row.box;
    KyrSubdFace::RestrictLimitsToBox(face, limits, &box);
    EXPECT_EQ(limits.IsEmpty(), row.empty);
    if (!row.empty) {
      EXPECT_TRUE(limits.IsContaining(KyrSurLimits(0, 0, 1, 1)));
    }
  }
  KyrSurLimits empty;
  empty.SetToEmpty();
  KyrMathBox box(KyrMathPoint(0, 0, -1), KyrMathPoint(1, 1, 1));
  KyrSubdFace::RestrictLimitsToBox(face, empty, &box);
  EXPECT_TRUE(empty.IsEmpty()) << "empty limits stay empty";
  KyrSurLimits limits(0, 0, 1, 1);
  EXPECT_EQ(CodeOf([&] { KyrSubdFace::RestrictLimitsToBox(nullptr, limits, &box); }), 0x2000du);
}

TEST_F(KyrSubdFaceSameSurfaceTest, IsIntersectedByFace_RunsTheOperatorOnlyWithinTheCommonBox) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();   // y = 0
  KyrSubdFace* far = FarFace();
  KyrSubdArrayOccurenceP results;
  // A level with the box filters of the model faces but before the extrude case is looked for.
  ASSERT_LT(KyrOrxVersionLevel_Boolean_OBBFiltering, KyrOrxVersionLevel_Boolean_Perfo);
  InSession(KyrOrxVersionLevel_Boolean_Perfo - 1, 0, false, [&] {
    bottom->IsIntersectedByFace(far, results);
    EXPECT_TRUE(NoOwedMemberMet()) << "no solution read";
    EXPECT_EQ(results.GetCount(), 0);
    // Two faces along one edge: their supports cross on a line, read as a curve solution.
    // Two faces along one edge: their supports cross on a line, read as a curve solution that
    // becomes one linked pair of intersection edges, the result on the front face.
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    bottom->IsIntersectedByFace(front, results);
    EXPECT_TRUE(NoOwedMemberMet()) << "the curve path is built";
    ASSERT_EQ(results.GetCount(), 1);
    auto* edge = dynamic_cast<KyrSubdIntersectionEdge*>(results[0]);
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(edge->GetInter(), nullptr);
    EXPECT_EQ(edge->GetInter()->GetInter(), edge);
    EXPECT_NE(edge->GetClass(), nullptr) << "the pair's model edge";
  });
  EXPECT_EQ(CodeOf([&] { bottom->IsIntersectedByFace(nullptr, results); }), 0x2000du);
}

TEST_F(KyrSubdFaceSameSurfaceTest, IsIntersectedByFace_OnOneSupportGivesThePairAlone) {
  KyrSubdFace* a = Square(0, 0);
  KyrSubdFace* b = Square(0.5, 0.5);
  b->SetSupportSurface(a->GetSupportSurface());
  KyrSubdArrayOccurenceP results;
  InSession(0, 0, false, [&] { a->IsIntersectedByFace(b, results); });
  ASSERT_EQ(results.GetCount(), 1);
  auto* onB = dynamic_cast<KyrSubdConfusedFace*>(results[0]);
  ASSERT_NE(onB, nullptr);
  ASSERT_NE(onB->GetConfusedFace(), nullptr);
  EXPECT_EQ(onB->GetConfusedFace()->GetConfusedFace(), onB);
  EXPECT_EQ(onB->GetIdentical(), KyrSubdBooleanFalse);
  EXPECT_EQ(onB->GetSupportSurface(), a->GetSupportSurface());
  EXPECT_EQ(a->GetIsoDimContentsCount(), 0) << "not linked into the faces here";
  EXPECT_EQ(b->GetIsoDimContentsCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
  // The pair belongs to the caller.
  KyrSubdOccurence* pair[2] = {onB->GetConfusedFace(), onB};
  onB->Isolate();
  for (KyrSubdOccurence* face : pair) KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(face);
}

TEST_F(KyrSubdFaceSameSurfaceTest, IntersectSupports_MarksTheFacesThenIntersectsInTheCommonBox) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrSubdFace* bottom = cube.faces[0]->GetSubdFace();  // z = 0
  KyrSubdFace* front = cube.faces[2]->GetSubdFace();   // y = 0
  KyrSubdFace* far = FarFace();
  KyrSubdArrayOccurenceP results;
  InSession(-1, 0, false, [&] {
    KyrSubdFace::IntersectSupports(bottom, far, KyrSubdBooleanFalse, KyrSubdBooleanTrue, results);
    EXPECT_TRUE(NoOwedMemberMet()) << "the common box is empty: no operator";
    EXPECT_EQ(results.GetCount(), 0);
    EXPECT_EQ(far->GetHomogenize(), KyrSubdBooleanTrue);
    EXPECT_NE(bottom->GetHomogenize(), KyrSubdBooleanTrue);
    // The supports cross on a line: its edge on B goes into B's contents and the partner into
    // A's; nothing is appended to the results.
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    const int lowerA = bottom->GetLowerDimContentsCount();
    const int lowerB = front->GetLowerDimContentsCount();
    KyrSubdFace::IntersectSupports(bottom, front, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                   results);
    EXPECT_TRUE(NoOwedMemberMet()) << "the curve path is built";
    EXPECT_EQ(results.GetCount(), 0);
    ASSERT_EQ(bottom->GetLowerDimContentsCount(), lowerA + 1);
    ASSERT_EQ(front->GetLowerDimContentsCount(), lowerB + 1);
    auto* onB = dynamic_cast<KyrSubdIntersectionEdge*>(
        (*front->GetLowerDimContents())[front->GetLowerDimContentsCount() - 1]);
    ASSERT_NE(onB, nullptr);
    EXPECT_EQ((*bottom->GetLowerDimContents())[bottom->GetLowerDimContentsCount() - 1],
              onB->GetInter());
  });
}

}  // namespace

TEST_F(KyrSubdFaceSameSurfaceTest, RelativePositions_IntersectTheLoopsBeforePositioning) {
  // Two overlapping squares of the plane z = 0, each on a plane object of its own: the
  // positions start undetermined and the loops are intersected pair by pair, their edges in
  // space; loops that cross leave both positions undetermined.
  KyrSubdFace* a = Square(0, 0);
  KyrSubdFace* b = Square(0.5, 0.5);
  KyrSubdPosition ofA = KyrSubdPositionIn;
  KyrSubdPosition ofB = KyrSubdPositionIn;
  InSession(-1, 0, false, [&] {
    KyrSubdSession::GetParameters()->_ContainerBody = brep_.Body();
    EXPECT_EQ(NotYetBuiltMember([&] {
                KyrSubdFace::ComputeRelativePositions(
                    a, KyrSubdSession::GetParameters()->_SoftwareConfiguration, b, ofA, ofB);
              }),
              "");
    KyrSubdSession::GetParameters()->_ContainerBody = nullptr;
  });
  EXPECT_EQ(ofA, KyrSubdPositionUnknown);
  EXPECT_EQ(ofB, KyrSubdPositionUnknown);
}

// Faces on one plane object, with the relimitation switch on (the general level). Their
// relative positions: loops that cross leave both undetermined, disjoint faces are outside each
// other, a face inside the other is IN and the other OUT. The pair follows: not identical for
// crossing loops; none at all for disjoint faces, though the call still answers that the faces
// coincide (nothing is left to intersect). (A face inside the other goes on to carry its loops
// onto the confused faces, which is not reached here.)
TEST_F(KyrSubdFaceSameSurfaceTest, OneSupport_FromTheSwitchOnThePositionsDecideThePair) {
  struct Row {
    const char* name;
    double lo, hi;  // B is the square [lo, hi]^2, A the unit square
    KyrSubdPosition ofA, ofB;
    int pairs;      // confused faces appended to the results, -1 when the pair is not made here
  };
  const Row rows[] = {
      {"Crossing", 0.5, 1.5, KyrSubdPositionUnknown, KyrSubdPositionUnknown, 1},
      {"Disjoint", 3.0, 4.0, KyrSubdPositionOut, KyrSubdPositionOut, 0},
      {"BInsideA", 0.25, 0.75, KyrSubdPositionOut, KyrSubdPositionIn, -1},
  };
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrPlane* plane = factory_.CreatePlane(origin, u, v);
    KyrSubdFace* a =
        brep_.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}})
            ->GetSubdFace();
    KyrSubdFace* b = brep_
                         .MakeFaceOnPlane(plane, origin, u, v,
                                          {{{row.lo, row.lo},
                                            {row.hi, row.lo},
                                            {row.hi, row.hi},
                                            {row.lo, row.hi}}})
                         ->GetSubdFace();
    made_.push_back(a);
    made_.push_back(b);
    ASSERT_EQ(a->GetSupportSurface(), b->GetSupportSurface());
    KyrSubdArrayOccurenceP results;
    KyrSubdPosition ofA = KyrSubdPositionBoundary, ofB = KyrSubdPositionBoundary;
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    ForgetOwedMembersMet();
    InSession(-1, 0, false, [&] {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      parameters->_ContainerBody = brep_.Body();
      EXPECT_EQ(NotYetBuiltMember([&] {
                  KyrSubdFace::ComputeRelativePositions(a, parameters->_SoftwareConfiguration, b,
                                                        ofA, ofB);
                  if (row.pairs >= 0)
                    answer = KyrSubdFace::IntersectSameSurface(
                        a, b, KyrSubdBooleanFalse, KyrSubdBooleanFalse, results,
                        KyrSubdBooleanUnset);
                }),
                "");
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(ofA, row.ofA);
    EXPECT_EQ(ofB, row.ofB);
    EXPECT_TRUE(NoOwedMemberMet());
    if (row.pairs < 0) continue;
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    if (row.pairs == 0) {
      EXPECT_EQ(results.GetCount(), 0);
      EXPECT_EQ(a->GetIsoDimContentsCount(), 0);
      EXPECT_EQ(b->GetIsoDimContentsCount(), 0);
    } else {
      ExpectPair(a, b, results, KyrSubdBooleanFalse);
    }
  }
}

namespace {

// The loops of `face` and how many of their bounding edges carry the mark, summed over the
// loops: {loops, edges, marked}.
std::vector<int> LoopCounts(KyrSubdFace* face) {
  int loops = 0, edges = 0, marked = 0;
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    ++loops;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      ++edges;
      if (edge->GetMark() == 1) ++marked;
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
  return {loops, edges, marked};
}

}  // namespace

// A face inside the other on one plane object (each in a shell of its own, in a boolean
// session): the pair is identical, both confused faces carry a copy of the inner face's loop,
// complete, with every edge of the copies marked; the faces' own edges are not marked.
TEST_F(KyrSubdFaceSameSurfaceTest, OneSupport_AFaceInsideTheOtherCarriesItsLoopsOntoThePair) {
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrPlane* plane = factory_.CreatePlane(origin, u, v);
  KyrVqFace* outer =
      brep_.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* inner = brep_.MakeFaceOnPlane(plane, origin, u, v,
                                           {{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75},
                                             {0.25, 0.75}}});
  for (KyrVqFace* face : {outer, inner}) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
  }
  KyrSubdFace* a = outer->GetSubdFace();
  KyrSubdFace* b = inner->GetSubdFace();
  made_.push_back(a);
  made_.push_back(b);
  KyrSubdArrayOccurenceP results;
  std::string met = "not run";
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  InSession(-1, 0, true, [&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ContainerBody = brep_.Body();
    met = NotYetBuiltMember([&] {
      answer = KyrSubdFace::IntersectSameSurface(a, b, KyrSubdBooleanFalse, KyrSubdBooleanFalse,
                                                 results, KyrSubdBooleanUnset);
    });
    parameters->_ContainerBody = nullptr;
    if (!met.empty()) return;
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    ExpectPair(a, b, results, KyrSubdBooleanTrue);
    auto* onA = static_cast<KyrSubdConfusedFace*>((*a->GetIsoDimContents())[0]);
    auto* onB = static_cast<KyrSubdConfusedFace*>((*b->GetIsoDimContents())[0]);
    EXPECT_EQ(LoopCounts(onB), (std::vector<int>{1, 4, 4})) << "the inner face's loop";
    EXPECT_EQ(LoopCounts(onA), (std::vector<int>{1, 4, 4})) << "copied from B's confused face";
    EXPECT_EQ(LoopCounts(a)[2], 0);
    EXPECT_EQ(LoopCounts(b)[2], 0);
  });
  EXPECT_EQ(met, "");
  EXPECT_TRUE(NoOwedMemberMet());
}

// A complete pair of two overlapping squares on one support (each face in a shell of its own),
// separated twice by A in a boolean session. The first time the pair's face on B takes A's loop,
// is kept whole as the one piece and stops being complete, and its twin on A receives a copy of
// the loop. The second time the face is no longer complete: A's loop is cut against the face's
// own, which runs along it, so the disconnection gives the face back whole, and the twin
// receives nothing more.
TEST_F(KyrSubdFaceSameSurfaceTest, CompletePair_SeparatedTwiceCopiesOntoTheTwinOnce) {
  KyrSubdFace* a = Square(0, 0);
  KyrSubdFace* b = Square(0.5, 0.5);
  b->SetSupportSurface(a->GetSupportSurface());
  for (KyrSubdFace* face : {a, b}) {
    KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(dynamic_cast<KyrVqFace*>(face->GetClass()), 1);
  }
  KyrSubdArrayOccurenceP results;
  InSession(0, 0, false, [&] {
    KyrSubdFace::IntersectSameSurface(a, b, KyrSubdBooleanTrue, KyrSubdBooleanFalse, results,
                                      KyrSubdBooleanUnset);
  });
  ExpectPair(a, b, results, KyrSubdBooleanFalse);
  auto* onA = static_cast<KyrSubdConfusedFace*>((*a->GetIsoDimContents())[0]);
  auto* onB = static_cast<KyrSubdConfusedFace*>((*b->GetIsoDimContents())[0]);
  auto* separator = dynamic_cast<KyrSubdFaceSurface*>(a);
  ASSERT_NE(separator, nullptr);
  std::string met = "not run";
  InSession(-1, 0, true, [&] {
    KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
    parameters->_ContainerBody = brep_.Body();
    for (int time = 1; time <= 2; ++time) {
      SCOPED_TRACE(time);
      KyrSubdArrayOccurenceP pieces(2);
      KyrSubdStatus status = KyrSubdStatusUnset;
      met = NotYetBuiltMember([&] { status = onB->IsSeparatedByFaceSurface(separator, pieces); });
      if (!met.empty()) break;
      EXPECT_EQ(status, KyrSubdStatusKept);
      ASSERT_EQ(pieces.GetCount(), 1);
      EXPECT_EQ(pieces[0], onB);
      EXPECT_EQ(onB->GetComplete(), KyrSubdBooleanFalse);
      EXPECT_EQ(LoopCounts(onB)[0], 1) << "A's loop, once";
      EXPECT_EQ(LoopCounts(onB)[1], 4);
      EXPECT_EQ(LoopCounts(onA)[0], 1) << "the copy, made the first time only";
      EXPECT_EQ(LoopCounts(onA)[1], 4);
    }
    parameters->_ContainerBody = nullptr;
  });
  EXPECT_EQ(met, "");
  EXPECT_TRUE(NoOwedMemberMet());
}
