// The homogenisation of two confused edges of one confusion: the references of their rings, the
// merge of the other ring into the kept class (members on the kept edge's points, in its
// direction or against it), the kept reference when one side carries an intersection edge, and
// the absorption of one intersection edge by the other.

#include <gtest/gtest.h>

#include "subdivision/homogenisation/KyrSubdConfusionHomogenizeFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "KyrMacroPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayProjectionDataP.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdHomogenisationTest.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdProjectionData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

int RingSize(KyrSubdConfusedEdge* edge) {
  int n = 1;
  for (KyrSubdConfusedEdge* m = edge->GetReport(); m && m != edge; m = m->GetReport()) ++n;
  return n;
}

}  // namespace

// Without intersection edges the other ring joins this edge's class member by member. The
// relative orientation of the two confusions is that of the two edges and of their carriers
// against their classes: each member turns by it, and takes this edge's points in its direction
// when it then runs along this edge, crosswise when against. The rings become one, and no member
// is marked the reference.
TEST_F(KyrSubdConfusionHomogenizeTest, NoIntersectionEdges_TheOtherRingJoinsTheClass) {
  struct Row {
    const char* name;
    KyrSubdBoolean carrierSense;  // of the other ring's carriers against their class
    KyrSubdBoolean otherSense;    // of the other ring's members against their class
    KyrSubdBoolean sense;         // of the members against this edge's class afterwards
  };
  const Row rows[] = {
      {"all along", KyrSubdBooleanTrue, KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {"members against their class", KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {"carriers against their class", KyrSubdBooleanFalse, KyrSubdBooleanTrue,
       KyrSubdBooleanFalse},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue);
    KyrVqEdge* other = ModelEdge();
    KyrVqEdge* along = ModelEdge();
    KyrSubdConfusedEdge* b = Zone(0.3, 0.7, row.otherSense, other, along, row.carrierSense);
    KyrSubdConfusedEdge* c = Zone(0.3, 0.7, row.otherSense, other, along, row.carrierSense);
    KyrSubdConfusedEdge::MergeConfusionRings(b, c);
    ForgetOwedMembersMet();
    a->HomogenizeConfusions(b, nullptr);
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(RingSize(a), 3);
    EXPECT_TRUE(a->IsInReportRing(b) == KyrSubdBooleanTrue &&
                a->IsInReportRing(c) == KyrSubdBooleanTrue);
    EXPECT_EQ(a->GetVqEdge()->GetSubdEdgesCount(), 3);
    KyrPoint* first = a->GetStart()->GetSupportPoint();
    KyrPoint* last = a->GetEnd()->GetSupportPoint();
    for (KyrSubdConfusedEdge* m : {b, c}) {
      EXPECT_EQ(m->GetVqEdge(), a->GetVqEdge());
      const bool crosswise = row.sense == KyrSubdBooleanFalse;
      EXPECT_EQ(m->GetOriVsClass(), row.sense);
      EXPECT_EQ(m->GetStart()->GetSupportPoint(), crosswise ? last : first);
      EXPECT_EQ(m->GetEnd()->GetSupportPoint(), crosswise ? first : last);
      EXPECT_EQ(m->GetRedondancyReference(), KyrSubdBooleanFalse);
    }
  }
}

// Two edges already on one class only join one ring; an edge marked the reference without
// intersection edges is refused.
TEST_F(KyrSubdConfusionHomogenizeTest, NoIntersectionEdges_OneClassAndMarkedReference) {
  KyrVqEdge* model = ModelEdge();
  KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue, model);
  KyrSubdConfusedEdge* b = Zone(0.2, 0.6, KyrSubdBooleanTrue, model);
  KyrPoint* before = b->GetStart()->GetSupportPoint();
  a->HomogenizeConfusions(b, nullptr);
  EXPECT_EQ(RingSize(a), 2);
  EXPECT_EQ(b->GetStart()->GetSupportPoint(), before);

  KyrSubdConfusedEdge* c = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* d = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  d->SetRedondancyReference(KyrSubdBooleanTrue);
  EXPECT_THROW(c->HomogenizeConfusions(d, nullptr), KyrSubdInternalError);
  EXPECT_EQ(c->GetReport(), nullptr);
}

// A lone edge is its own reference and answers its partner when that is an intersection edge;
// a lone marked edge keeps its mark.
TEST_F(KyrSubdConfusionHomogenizeTest, FindRedondancyReference_OfALoneEdge) {
  KyrSubdConfusedEdge* plain = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* carried = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdIntersectionEdge* edge = Partner(carried);
  carried->SetRedondancyReference(KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* reference = nullptr;
  EXPECT_EQ(plain->FindRedondancyReference(reference), nullptr);
  EXPECT_EQ(reference, plain);
  EXPECT_EQ(carried->FindRedondancyReference(reference), edge);
  EXPECT_EQ(reference, carried);
  EXPECT_EQ(carried->GetRedondancyReference(), KyrSubdBooleanTrue);
}

// Only the other side carries an intersection edge: its edge keeps the class, the first edge's
// ring joins it and it becomes the reference; without a coupling merged curve a marked first
// edge is refused.
TEST_F(KyrSubdConfusionHomogenizeTest, OneIntersectionEdge_ItsSideKeepsTheClassAndTheMark) {
  KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* b = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  Partner(b);
  ForgetOwedMembersMet();
  a->HomogenizeConfusions(b, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(a->GetVqEdge(), b->GetVqEdge());
  EXPECT_EQ(RingSize(a), 2);
  EXPECT_EQ(b->GetRedondancyReference(), KyrSubdBooleanTrue);
  EXPECT_EQ(a->GetRedondancyReference(), KyrSubdBooleanFalse);

  KyrSubdConfusedEdge* c = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* d = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  Partner(d);
  c->SetRedondancyReference(KyrSubdBooleanTrue);
  EXPECT_THROW(c->HomogenizeConfusions(d, nullptr), KyrSubdInternalError);
}

// Both sides carry intersection edges without edges in the other faces: by redundancy the first
// reference keeps its edge and absorbs the other's, which is let go (the second confused edge
// loses its partner); the two confused edges end in one class and one ring, the first one the
// reference.
TEST_F(KyrSubdConfusionHomogenizeTest, BothIntersectionEdges_TheFirstAbsorbsTheOther) {
  KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* b = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdIntersectionEdge* kept = Partner(a);
  KyrSubdIntersectionEdge* absorbed = Partner(b);
  ForgetOwedMembersMet();
  a->HomogenizeConfusions(b, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  // The absorbed edge went to the garbage (deleted outside a session).
  partners_.erase(std::find(partners_.begin(), partners_.end(), absorbed));
  EXPECT_EQ(a->GetConfusedEdge(), kept);
  EXPECT_EQ(kept->GetConfusedEdge(), a);
  EXPECT_EQ(b->GetConfusedEdge(), nullptr);
  EXPECT_EQ(a->GetVqEdge(), b->GetVqEdge());
  EXPECT_EQ(RingSize(a), 2);
  EXPECT_EQ(a->GetRedondancyReference(), KyrSubdBooleanTrue);
}

// In a ring, the first marked member whose carrier has this edge's carrier's class and whose
// partner is an intersection edge is the reference; every mark of that class is cleared, and a
// member on a carrier of another class keeps its mark. Without a marked member the edge itself
// is the reference, with its own partner.
TEST_F(KyrSubdConfusionHomogenizeTest, FindRedondancyReference_InARing) {
  KyrVqEdge* carried = ModelEdge();
  KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue, nullptr, carried);
  KyrSubdConfusedEdge* b = Zone(0.2, 0.6, KyrSubdBooleanTrue, nullptr, carried);
  KyrSubdConfusedEdge* c = Zone(0.2, 0.6, KyrSubdBooleanTrue, nullptr, carried);
  KyrSubdConfusedEdge* elsewhere = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdIntersectionEdge* onA = Partner(a);
  KyrSubdIntersectionEdge* onC = Partner(c);
  Partner(elsewhere);
  KyrSubdConfusedEdge::MergeConfusionRings(a, b);
  KyrSubdConfusedEdge::MergeConfusionRings(a, c);
  KyrSubdConfusedEdge::MergeConfusionRings(a, elsewhere);
  KyrSubdConfusedEdge* reference = nullptr;
  EXPECT_EQ(a->FindRedondancyReference(reference), onA);
  EXPECT_EQ(reference, a);

  b->SetRedondancyReference(KyrSubdBooleanTrue);  // no intersection edge: not the reference
  c->SetRedondancyReference(KyrSubdBooleanTrue);
  elsewhere->SetRedondancyReference(KyrSubdBooleanTrue);
  EXPECT_EQ(a->FindRedondancyReference(reference), onC);
  EXPECT_EQ(reference, c);
  EXPECT_EQ(b->GetRedondancyReference(), KyrSubdBooleanFalse);
  EXPECT_EQ(c->GetRedondancyReference(), KyrSubdBooleanFalse);
  EXPECT_EQ(elsewhere->GetRedondancyReference(), KyrSubdBooleanTrue);
  EXPECT_EQ(onC->GetAfterVsAfter(), 4);  // the reference's sides are unknown now
}

// Two confused edges without redundancy criteria of their own: one that is multi-confused, or a
// cut missing or without its linked edge, leaves nothing to compare and they count as one (the
// sides of two linked edges, when both are there, decide otherwise).
TEST_F(KyrSubdConfusionHomogenizeTest, HasSameRedondancyCriteria_WithoutCriteriaTheCutsDecide) {
  struct Row {
    const char* name;
    bool multiConfused;  // the first edge
    int partners;        // 0: none, 1: the first edge's only, 2: both
    bool inters;         // the partners linked to edges of their own
  };
  const Row rows[] = {
      {"multi-confused", true, 2, true},
      {"no partners", false, 0, false},
      {"one partner", false, 1, true},
      {"partners without linked edges", false, 2, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue);
    KyrSubdConfusedEdge* b = Zone(0.2, 0.6, KyrSubdBooleanTrue);
    KyrSubdConfusedEdge* sides[2] = {a, b};
    for (int i = 0; i < row.partners; ++i) {
      KyrSubdIntersectionEdge* partner = Partner(sides[i]);
      if (!row.inters) continue;
      auto* inter = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
      partners_.push_back(inter);
      partner->SetInter(inter);
      inter->SetInter(partner);
    }
    ForgetOwedMembersMet();
    InSession([&] {
      if (row.multiConfused) a->SetMultiConfused(KyrSubdBooleanTrue);
      EXPECT_EQ(a->HasSameRedondancyCriteria(b), KyrSubdBooleanTrue);
      EXPECT_EQ(b->HasSameRedondancyCriteria(a), KyrSubdBooleanTrue);
      a->SetMultiConfused(KyrSubdBooleanFalse);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    for (int i = 0; i < row.partners; ++i) {
      auto* partner = static_cast<KyrSubdIntersectionEdge*>(sides[i]->GetConfusedEdge());
      if (KyrSubdIntersectionEdge* inter = partner->GetInter()) {
        inter->SetInter(nullptr);
        partner->SetInter(nullptr);
      }
    }
  }
  KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { a->HasSameRedondancyCriteria(nullptr); }), 0x2000du);
}

// The projections of two confused edges onto edges of one class are one already: nothing is
// merged. Projections missing, or without a class, are refused.
TEST_F(KyrSubdConfusionHomogenizeTest, MergeProjectedConfusions_OneClassIsMergedAlready) {
  auto projection = [&](KyrVqEdge* model) {
    auto* edge = new KyrSubdIntersectionEdge(nullptr, nullptr, nullptr);
    if (model) model->LinkOccurence(edge);
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    partners_.push_back(edge);
    return edge;
  };
  KyrVqEdge* model = ModelEdge();
  KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* b = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  a->SetThisVsProjection(KyrSubdBooleanTrue);
  b->SetThisVsProjection(KyrSubdBooleanFalse);
  KyrSubdIntersectionEdge* ieA = projection(model);
  KyrSubdIntersectionEdge* ieB = projection(model);
  const unsigned kAbort = 0x2000du;
  using KyrTestModel::SubdCodeOf;
  EXPECT_EQ(SubdCodeOf([&] { a->MergeProjectedConfusions(b, KyrSubdBooleanTrue); }), kAbort)
      << "no projections";
  a->SetProjectionResult(ieA);
  EXPECT_EQ(SubdCodeOf([&] { a->MergeProjectedConfusions(b, KyrSubdBooleanTrue); }), kAbort)
      << "the other without projection";
  b->SetProjectionResult(ieB);
  ForgetOwedMembersMet();
  EXPECT_EQ(a->MergeProjectedConfusions(b, KyrSubdBooleanTrue), KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_NE(ieA->GetMultiConfused(), KyrSubdBooleanTrue) << "nothing merged";
  EXPECT_EQ(ieA->GetVqEdge(), model);
  EXPECT_EQ(ieB->GetVqEdge(), model);
  b->SetProjectionResult(projection(nullptr));
  EXPECT_EQ(SubdCodeOf([&] { a->MergeProjectedConfusions(b, KyrSubdBooleanTrue); }), kAbort)
      << "a projection without class";
  a->SetProjectionResult(nullptr);
  b->SetProjectionResult(nullptr);
}

// The records of confusions projected onto one intersection edge move to another: a record of a
// confusion on another edge moves (its edge now projected onto the new one, its sense turned by
// the merge's orientation); one whose confusion lies on the same edge between the same points is
// a duplicate: the model vertices at its ends join the held confusion's and its confused edge
// goes. The flag tells whether a moved confused edge had the class of the edge merged away.
TEST_F(KyrSubdConfusionHomogenizeTest, MergeProjectionData_RecordsMoveDuplicatesGo) {
  struct Row {
    const char* name;
    bool sameCarrier;  // the moving confusion on the held one's edge curve
    double from, to;   // the moving confusion's limits (the held one's: 0.2, 0.6)
    bool otherClass;   // the moving confused edge on the class of the edge merged away
    bool moves;
  };
  const Row rows[] = {
      {"on another edge curve", false, 0.2, 0.6, false, true},
      {"on another edge curve, of the merged class", false, 0.3, 0.7, true, true},
      {"on the same edge curve elsewhere", true, 0.3, 0.7, false, true},
      {"on the same edge curve between the same points", true, 0.2, 0.6, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* kept = Partner(Zone(0.0, 1.0, KyrSubdBooleanTrue));
    KyrSubdIntersectionEdge* merged = Partner(Zone(0.0, 1.0, KyrSubdBooleanTrue));
    KyrSubdConfusedEdge* held = Zone(0.2, 0.6, KyrSubdBooleanTrue);
    KyrSubdEdgeCurve* carrier = static_cast<KyrSubdEdgeCurve*>(held->GetContainer());
    KyrSubdConfusedEdge* moving =
        Zone(row.from, row.to, KyrSubdBooleanTrue, row.otherClass ? merged->GetVqEdge() : nullptr,
             nullptr, KyrSubdBooleanTrue, row.sameCarrier ? carrier : nullptr);
    auto standsOn = [](KyrSubdConfusedEdge* zone) {
      return zone->GetStart()->CastToCLV()->GetLimit();
    };
    KyrSubdIntersectionVertex* heldStart = standsOn(held);
    KyrSubdIntersectionVertex* movingStart = standsOn(moving);
    // The duplicate's limits are held back by their vertices, as its destruction asks, and
    // those vertices are occurrences of their model vertices, which a merge hands over.
    if (!row.moves)
      for (KyrSubdBoundingVertex* limit : {moving->GetStart(), moving->GetEnd()}) {
        KyrSubdIntersectionVertex* vertex = limit->CastToCLV()->GetLimit();
        KyrVqVertex* model = vertex->GetVqVertex();
        vertex->SetClass(nullptr);
        model->LinkOccurence(vertex);
        // Each limit keeps its own end of the edge (the start in corner 0, the end in corner 2),
        // so that the duplicate's isolation unhooks the end it stands for.
        const bool start = limit == moving->GetStart();
        limit->SetOriVsEdge(start ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
        limit->CastToCLV()->GetLimit()->SetConfusionLimit(start ? 0 : 2, limit->CastToCLV());
      }
    kept->LinkProjectionData(new KyrSubdProjectionData(nullptr, held));
    merged->LinkProjectionData(new KyrSubdProjectionData(nullptr, moving));
    moving->SetThisVsProjection(KyrSubdBooleanTrue);
    KyrSubdBoolean moved = KyrSubdBooleanUnset;
    ForgetOwedMembersMet();
    InSession([&] { kept->_MergeProjectionData(merged, KyrSubdBooleanFalse, &moved); });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(merged->GetProjectionSources(), nullptr);
    KyrSubdArrayProjectionDataP* sources = kept->GetProjectionSources();
    ASSERT_NE(sources, nullptr);
    ASSERT_EQ(sources->GetCount(), row.moves ? 2 : 1);
    EXPECT_EQ((*sources)[0]->GetConfusedEdge(), held);
    EXPECT_EQ(moved, row.moves && row.otherClass ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    if (row.moves) {
      EXPECT_EQ((*sources)[1]->GetConfusedEdge(), moving);
      EXPECT_EQ(moving->GetProjectionResult(), kept);
      EXPECT_EQ(moving->GetThisVsProjection(), KyrSubdBooleanFalse);
      EXPECT_NE(movingStart->GetVqVertex(), heldStart->GetVqVertex());
      kept->UnlinkProjectionData(moving);
    } else {
      EXPECT_EQ(movingStart->GetVqVertex(), heldStart->GetVqVertex());
      zones_.erase(std::find(zones_.begin(), zones_.end(), moving));
    }
    kept->UnlinkProjectionData(held);
  }
}

// A moved record whose mapping names the curve of the edge merged away, at either end, is read
// on the kept edge's curve afterwards: the mapping is composed with the map between the two
// curves, which the edge curve they share gives (here the merged edge's line runs the other
// way, s = 1 - t). A mapping naming neither curve, or edges on one curve, stays as it is.
TEST_F(KyrSubdConfusionHomogenizeTest, MergeProjectionData_AMovedMappingIsReadOnTheKeptCurve) {
  KyrPLine* reversed = factory_.CreatePLine(plane_, KyrSurParam(10, 0), KyrSurParam(0, 0));
  KyrPLine* elsewhere = factory_.CreatePLine(plane_, KyrSurParam(0, 5), KyrSurParam(10, 5));
  KyrEdgeCurve* shared = factory_.CreateEdgeCurve(pline_);
  ASSERT_TRUE(shared->AddCurve(reversed, KyrMapX(-1.0, 1.0)));
  KyrVqEdge* model = ModelEdge();
  model->SetCurve(shared, 1);
  model->SetVerticesPointsOnEdgeCurve(
      factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(0.0), shared),
      factory_.CreatePointOnEdgeCurve(pline_, KyrCrvParam(1.0), shared));
  auto onCurve = [&](KyrCurve* curve) {
    auto* edge = new KyrSubdIntersectionEdge(curve, nullptr, nullptr);
    model->LinkOccurence(edge);
    edge->SetOriVsClass(KyrSubdBooleanTrue);
    partners_.push_back(edge);
    return edge;
  };
  const KyrMapX given(2.0, 0.1);
  struct Row {
    const char* name;
    bool sameCurve;          // the merged edge on the kept edge's line
    const KyrCurve* first;   // the curves the mapping names
    const KyrCurve* paired;
    KyrMapX expected;        // its coefficients after the merge
    const KyrCurve* firstAfter;
    const KyrCurve* pairedAfter;
  };
  const Row rows[] = {
      {"gives the merged curve", false, elsewhere, reversed, KyrMapX(-2.0, 0.9), elsewhere,
       pline_},
      {"reads the merged curve", false, reversed, elsewhere, KyrMapX(-2.0, 2.1), pline_,
       elsewhere},
      {"names neither curve", false, elsewhere, elsewhere, given, elsewhere, elsewhere},
      {"edges on one curve", true, elsewhere, pline_, given, elsewhere, pline_},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdIntersectionEdge* kept = onCurve(pline_);
    KyrSubdIntersectionEdge* merged = onCurve(row.sameCurve ? pline_ : reversed);
    KyrSubdConfusedEdge* moving = Zone(0.2, 0.6, KyrSubdBooleanTrue);
    auto* mapping = new KyrMapX(given);
    mapping->SetCurves(row.first, row.paired);
    moving->SetProjectionMapping(mapping);
    merged->LinkProjectionData(new KyrSubdProjectionData(nullptr, moving));
    moving->SetThisVsProjection(KyrSubdBooleanTrue);
    ForgetOwedMembersMet();
    InSession([&] { kept->_MergeProjectionData(merged, KyrSubdBooleanTrue, nullptr); });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    ASSERT_EQ(moving->GetProjectionResult(), kept);
    const KyrMapX* after = moving->GetProjectionMapping();
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->GetScale(), row.expected.GetScale(), 1e-12);
    EXPECT_NEAR(after->GetOffset(), row.expected.GetOffset(), 1e-12);
    EXPECT_EQ(after->GetFirstCurve(), row.firstAfter);
    EXPECT_EQ(after->GetPairedCurve(), row.pairedAfter);
    kept->UnlinkProjectionData(moving);
  }
}

// The projections of two confused edges lie on edges of two model edges that share the line's
// curve. The model vertices at their ends become one, end against end, or crosswise when the
// confusions run opposite ways against their projections; under a homogenisation distance above
// 100 resolutions only ends closer than 100 resolutions are merged, and so under an unset one
// from the smart-projection level on (below it, every end is merged). The second projection then
// joins the first's model edge on that curve, both multi-confused.
TEST_F(KyrSubdConfusionHomogenizeTest, MergeProjectedConfusions_TheEndsBecomeOneVertex) {
  struct Row {
    const char* name;
    KyrSubdBoolean otherVsProjection;    // of the second confusion (the first runs along its own)
    double distance;                     // the session's homogenisation distance
    double otherStart, otherEnd;         // where the second projection's ends lie on the line
    int startMergedWith, endMergedWith;  // 0, 1: the first projection's start or end; -1: none
    int level = -1;  // of "Orx_Versionning_KeepMultiConfused" (-1: the newest)
  };
  const int smart = KyrOrxVersionLevel_SmartProjection_HomogenizeConfusion;
  const double near = 1e-6;  // a parameter step of 1e-5 along the line, under 100 resolutions
  const Row rows[] = {
      {"EndAgainstEnd", KyrSubdBooleanTrue, 0.0, 0.25, 0.65, 0, 1},
      {"Crosswise", KyrSubdBooleanFalse, 0.0, 0.25, 0.65, 1, 0},
      {"StrictOnlyTheNearEnd", KyrSubdBooleanTrue, 1.0, 0.2 + near, 0.65, 0, -1},
      {"StrictBothNear", KyrSubdBooleanTrue, 1.0, 0.2, 0.6 + near, 0, 1},
      // An unset distance is strict only from the smart-projection level on.
      {"UnsetBelowItsLevel_FarEndsToo", KyrSubdBooleanTrue, -1.0, 0.25, 0.65, 0, 1, smart - 1},
      {"UnsetFromItsLevel_OnlyTheNearEnd", KyrSubdBooleanTrue, -1.0, 0.2 + near, 0.65, 0, -1,
       smart},
      {"UnsetNewest_OnlyTheNearEnd", KyrSubdBooleanTrue, -1.0, 0.2 + near, 0.65, 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Two projections on the line, each on a model edge of its own carried by the line's curve,
    // with model vertices at their ends on the points where they stand.
    auto projection = [&](double a, double b) {
      auto* edge = new KyrSubdIntersectionEdge(pline_, Point(a), Point(b));
      KyrVqEdge* model = ModelEdge();
      model->SetGeometry(curve_, 1);
      model->LinkOccurence(edge);
      edge->SetOriVsClass(KyrSubdBooleanTrue);
      for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()}) {
        KyrVqVertex* vertex = ModelVertex();
        KyrMacroPoint* macro = factory_.CreateMacroPoint();
        macro->AddPoint(end->RetrievePOEC());
        vertex->SetPoint(macro, 1);
        vertex->LinkOccurence(end);
      }
      partners_.push_back(edge);
      return edge;
    };
    KyrSubdIntersectionEdge* ieA = projection(0.2, 0.6);
    KyrSubdIntersectionEdge* ieB = projection(row.otherStart, row.otherEnd);
    KyrVqVertex* endsA[2] = {ieA->GetStart()->GetVqVertex(), ieA->GetEnd()->GetVqVertex()};
    KyrVqVertex* endsB[2] = {ieB->GetStart()->GetVqVertex(), ieB->GetEnd()->GetVqVertex()};
    KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue);
    KyrSubdConfusedEdge* b = Zone(0.2, 0.6, KyrSubdBooleanTrue);
    a->SetThisVsProjection(KyrSubdBooleanTrue);
    b->SetThisVsProjection(row.otherVsProjection);
    a->SetProjectionResult(ieA);
    b->SetProjectionResult(ieB);

    ForgetOwedMembersMet();
    if (row.level >= 0) {
      configuration_->SetOrxLevel("Orx_Versionning_KeepMultiConfused", row.level);
    } else {
      configuration_->ResetOrxLevel("Orx_Versionning_KeepMultiConfused");
    }
    KyrSubdBoolean answer = KyrSubdBooleanUnset;
    InSession([&] {
      KyrSubdSession::GetParameters()->_ConfusionHomogenizationDistance = row.distance;
      answer = a->MergeProjectedConfusions(b, KyrSubdBooleanTrue);
    });
    EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
    EXPECT_EQ(answer, KyrSubdBooleanTrue);
    const int merged[2] = {row.startMergedWith, row.endMergedWith};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "the second projection's start" : "its end");
      KyrVqVertex* now = (i == 0 ? ieB->GetStart() : ieB->GetEnd())->GetVqVertex();
      EXPECT_EQ(now, merged[i] < 0 ? endsB[i] : endsA[merged[i]]);
    }
    EXPECT_EQ(ieB->GetVqEdge(), ieA->GetVqEdge()) << "one model edge on the shared curve";
    EXPECT_EQ(ieA->GetMultiConfused(), KyrSubdBooleanTrue);
    EXPECT_EQ(ieB->GetMultiConfused(), KyrSubdBooleanTrue);

    a->SetProjectionResult(nullptr);
    b->SetProjectionResult(nullptr);
    for (KyrSubdIntersectionEdge* edge : {ieA, ieB})
      for (KyrSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
        if (KyrVqVertex* vertex = end->GetVqVertex()) vertex->RemoveOccurence(end, 0);
  }
}

// Two lone confused edges of two classes, without intersection edges or marks: the other's
// class is merged into this edge's and the two make a ring of two.
TEST_F(KyrSubdConfusionHomogenizeTest, NoIntersectionEdges_TwoLoneEdgesMakeARingOfTwo) {
  KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrSubdConfusedEdge* b = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  ASSERT_NE(a->GetVqEdge(), b->GetVqEdge());
  ForgetOwedMembersMet();
  a->HomogenizeConfusions(b, nullptr);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  EXPECT_EQ(b->GetVqEdge(), a->GetVqEdge());
  EXPECT_EQ(RingSize(a), 2);
  EXPECT_EQ(a->GetReport(), b);
  EXPECT_EQ(b->GetReport(), a);
}

// Moved member by member, a ring of three takes this edge's class and extremity points; the
// class it leaves, now without subdivision edge, goes from the factory.
TEST_F(KyrSubdConfusionHomogenizeTest, MergeIntoClass_ARingOfThreeLeavesItsEmptiedClass) {
  KyrSubdConfusedEdge* a = Zone(0.2, 0.6, KyrSubdBooleanTrue);
  KyrVqEdge* old = ModelEdge();
  KyrVqEdge* carried = ModelEdge();
  KyrSubdConfusedEdge* ring[3];
  for (KyrSubdConfusedEdge*& m : ring) m = Zone(0.3, 0.7, KyrSubdBooleanTrue, old, carried);
  KyrSubdConfusedEdge::MergeConfusionRings(ring[0], ring[1]);
  KyrSubdConfusedEdge::MergeConfusionRings(ring[0], ring[2]);
  const int objects = factory_.Size();
  ForgetOwedMembersMet();
  EXPECT_EQ(a->MergeIntoClass(ring[0], KyrSubdBooleanTrue, KyrSubdBooleanFalse),
            KyrSubdBooleanFalse);
  EXPECT_TRUE(NoOwedMemberMet()) << KyrNotYetBuiltHooks::MembersMet();
  for (KyrSubdConfusedEdge* m : ring) {
    EXPECT_EQ(m->GetVqEdge(), a->GetVqEdge());
    EXPECT_EQ(m->GetOriVsClass(), KyrSubdBooleanTrue);
    EXPECT_EQ(m->GetStart()->GetSupportPoint(), a->GetStart()->GetSupportPoint());
    EXPECT_EQ(m->GetEnd()->GetSupportPoint(), a->GetEnd()->GetSupportPoint());
  }
  EXPECT_EQ(a->GetVqEdge()->GetSubdEdgesCount(), 4);
  EXPECT_EQ(factory_.Size(), objects - 1);
}
