// Confusion limit vertices (sides and their rule against the orientation on the edge, the
// filling of side outputs, the interior disconnection) and confusion limit edges (flattened
// partners and internal adjacents, isolation, position and separation).

#include <gtest/gtest.h>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSurParam.h"
#include "KyrIOrxObject.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdDisconnectIntError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrVqEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestHeldEdge.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;
constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
constexpr KyrSubdBoolean U = KyrSubdBooleanUnset;

class KyrSubdConfusionLimitVertexSides : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override {
    vertex_.SetLimit(nullptr);
    EXPECT_TRUE(NoOwedMemberMet());
  }
  KyrSubdConfusionLimitVertex vertex_;
  KyrSubdIntersectionVertex limit_;
};

}  // namespace

TEST_F(KyrSubdConfusionLimitVertexSides, StartAndEndSides_StoreTheirCodesAndRefuseUnset) {
  EXPECT_EQ(vertex_.GetSide(), 4);
  vertex_.SetStartSide(T);
  EXPECT_EQ(vertex_.GetSide(), 0);
  vertex_.SetStartSide(F);
  EXPECT_EQ(vertex_.GetSide(), 1);
  vertex_.SetEndSide(T);
  EXPECT_EQ(vertex_.GetSide(), 3);
  vertex_.SetEndSide(F);
  EXPECT_EQ(vertex_.GetSide(), 2);
  EXPECT_EQ(CodeOf([&] { vertex_.SetStartSide(U); }), kAbort);
  EXPECT_EQ(CodeOf([&] { vertex_.SetEndSide(static_cast<KyrSubdBoolean>(0)); }), kAbort);
  EXPECT_EQ(vertex_.GetSide(), 2);
}

TEST_F(KyrSubdConfusionLimitVertexSides, SetSide_ChecksTheOrientationOnlyWithALimit) {
  // Without limit every code passes, whatever the orientation.
  for (int code = 0; code < 6; ++code) vertex_.SetSide(code);
  vertex_.SetLimit(&limit_);
  struct Row {
    KyrSubdBoolean orientation;
    int code;
    bool refused;
  };
  const Row rows[] = {{T, 0, false}, {T, 1, false}, {T, 2, true},  {T, 3, true},
                      {T, 4, false}, {T, 5, false}, {F, 0, true},  {F, 1, true},
                      {F, 2, false}, {F, 3, false}, {F, 4, false}, {F, 5, false},
                      {U, 0, true},  {U, 3, true},  {U, 4, true},  {U, 5, true}};
  for (const Row& row : rows) {
    vertex_.SetOriVsEdge(row.orientation);
    EXPECT_EQ(CodeOf([&] { vertex_.SetSide(row.code); }), row.refused ? kAbort : 0u)
        << "orientation " << row.orientation << " code " << row.code;
    // The code stays stored, refused or not.
    EXPECT_EQ(vertex_.GetSide(), row.code);
  }
}

TEST_F(KyrSubdConfusionLimitVertexSides, FillSides_StoreByCodeAndRefuseUnset) {
  struct Row {
    int code;
    int startSlot;  // 1 first, 2 second, 0 none
    int endSlot;
  };
  const Row rows[] = {{0, 2, 0}, {1, 1, 0}, {2, 0, 1}, {3, 0, 2}, {5, 0, 0}};
  for (const Row& row : rows) {
    vertex_.SetSide(row.code);
    KyrSubdConfusionLimitVertex* first = nullptr;
    KyrSubdConfusionLimitVertex* second = nullptr;
    vertex_.FillStartSides(first, second);
    EXPECT_EQ(first, row.startSlot == 1 ? &vertex_ : nullptr) << row.code;
    EXPECT_EQ(second, row.startSlot == 2 ? &vertex_ : nullptr) << row.code;
    first = second = nullptr;
    vertex_.FillEndSides(first, second);
    EXPECT_EQ(first, row.endSlot == 1 ? &vertex_ : nullptr) << row.code;
    EXPECT_EQ(second, row.endSlot == 2 ? &vertex_ : nullptr) << row.code;
  }
  vertex_.SetSide(4);
  KyrSubdConfusionLimitVertex* first = nullptr;
  KyrSubdConfusionLimitVertex* second = nullptr;
  EXPECT_EQ(CodeOf([&] { vertex_.FillStartSides(first, second); }), kAbort);
  EXPECT_EQ(CodeOf([&] { vertex_.FillEndSides(first, second); }), kAbort);
}

TEST_F(KyrSubdConfusionLimitVertexSides, Class_IsTheLimitsAndTheTwinInterIsTheLimit) {
  EXPECT_EQ(vertex_.RetrieveClass(), nullptr);
  EXPECT_EQ(vertex_.GetTwinInter(), nullptr);
  vertex_.SetLimit(&limit_);
  EXPECT_EQ(vertex_.GetTwinInter(), &limit_);
  EXPECT_EQ(vertex_.RetrieveClass(), limit_.RetrieveClass());
  EXPECT_EQ(vertex_.IsModifiable(), T);
  KyrSubdArrayOccurenceP linked(0);
  vertex_.GetLinkedToDuplicateWith(linked);
  ASSERT_EQ(linked.GetCount(), 1);
  EXPECT_EQ(linked[0], &limit_);
}

TEST(KyrSubdConfusionLimitVertex, DisconnectInterior_AloneAppendsItselfTwoContentsFail) {
  ForgetOwedMembersMet();
  KyrSubdConfusionLimitVertex vertex;
  KyrSubdArrayOccurenceP results(0);
  EXPECT_EQ(vertex.DisconnectInterior(results), KyrSubdStatusKept);
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], &vertex);

  KyrSubdArrayOccurenceP none(0);
  KyrSubdTest::Occurrence first("first", 0), second("second", 0);
  vertex.LinkIsoDimContent(&first, 0);
  vertex.LinkIsoDimContent(&second, 0);
  unsigned code = 0;
  try {
    vertex.DisconnectInterior(none);
  } catch (const KyrSubdDisconnectIntError& e) {
    code = e.GetId();
  }
  EXPECT_EQ(code, 0x20005u);
  EXPECT_EQ(none.GetCount(), 0);
  vertex.UnlinkIsoDimContent(&first, 0);
  vertex.UnlinkIsoDimContent(&second, 0);
  vertex.CompactIsoDimContents();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusionLimitVertex, TouchDownAndDuplication_AreNotForALimitVertex) {
  KyrSubdConfusionLimitVertex vertex;
  KyrSubdArrayOccurenceP results(0);
  EXPECT_EQ(CodeOf([&] {
              vertex.TouchDownTopology(nullptr, T, T, results, 0.0, nullptr);
            }),
            0x20002u);
  EXPECT_EQ(vertex.duplicate(nullptr, nullptr, nullptr), nullptr);
}

TEST(KyrSubdConfusionLimitEdge, NewEdge_HasNoLimitNoPartnerAndAnUnsetPosition) {
  ForgetOwedMembersMet();
  KyrSubdConfusionLimitEdge edge;
  EXPECT_EQ(edge.GetLimit(), nullptr);
  EXPECT_EQ(edge.RetrieveIE(), nullptr);
  EXPECT_EQ(edge.RetrieveClass(), nullptr);
  EXPECT_EQ(edge.RetrieveClassifiableOcc(), nullptr);
  EXPECT_EQ(edge.GetFlattened(), nullptr);
  EXPECT_EQ(edge.GetInternalAdjacent(), nullptr);
  EXPECT_EQ(edge.GetFromFlattened(), F);
  EXPECT_EQ(edge.RetrievePositionVs2DDisconnector(), KyrSubdPositionUnset);
  EXPECT_EQ(edge._IsMultiConfusedReference(), T);
  EXPECT_EQ(edge.RetrieveLimitEdgeCurve(), nullptr);
  edge.SetToSimplify(T);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusionLimitEdge, IsolatingOneOfAFlattenedPair_LeavesTheOtherFromFlattened) {
  ForgetOwedMembersMet();
  KyrSubdConfusionLimitEdge first, second;
  first.SetFlattened(&second);
  second.SetFlattened(&first);
  first.Isolate();
  EXPECT_EQ(first.GetFlattened(), nullptr);
  EXPECT_EQ(second.GetFlattened(), nullptr);
  EXPECT_EQ(second.GetFromFlattened(), T);
  EXPECT_EQ(first.GetFromFlattened(), F);
  second.Isolate();
  EXPECT_EQ(second.GetFromFlattened(), T);
  EXPECT_EQ(first.GetFromFlattened(), F);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusionLimitEdge, PartnerThatNamesAnother_RaisesOnIsolateAnswersFalseOnClean) {
  ForgetOwedMembersMet();
  KyrSubdConfusionLimitEdge edge, partner, third;
  edge.SetFlattened(&partner);
  partner.SetFlattened(&third);
  EXPECT_EQ(CodeOf([&] { edge.Isolate(); }), kAbort);
  EXPECT_EQ(edge.IsolateCleaner(), F);
  // The partner link stays unchanged when the cleaner disagrees.
  EXPECT_EQ(edge.GetFlattened(), &partner);
  EXPECT_EQ(partner.GetFlattened(), &third);
  EXPECT_EQ(partner.GetFromFlattened(), F);
  edge.SetFlattened(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusionLimitEdge, InternalAdjacents_NameEachOther) {
  KyrSubdConfusionLimitEdge first, second;
  first.SetInternalAdjacent(&second);
  EXPECT_EQ(first.GetInternalAdjacent(), &second);
  EXPECT_EQ(second.GetInternalAdjacent(), &first);
  // A null adjacent is refused; the link is set before.
  EXPECT_EQ(CodeOf([&] { first.SetInternalAdjacent(nullptr); }), kAbort);
  EXPECT_EQ(first.GetInternalAdjacent(), nullptr);
}

TEST(KyrSubdConfusionLimitEdge, PositionAndSeparation_AskTheOtherOccurrence) {
  KyrSubdConfusionLimitEdge edge;
  KyrSubdPosition position = KyrSubdPositionIn;
  EXPECT_EQ(CodeOf([&] { edge.Position(nullptr, position); }), kAbort);
  KyrSubdTest::Occurrence other("other", 2);
  // The occurrence root knows no confusion limit edge.
  EXPECT_EQ(CodeOf([&] { edge.Position(&other, position); }), 0x20002u);
  KyrSubdOccurence* none = nullptr;
  KyrSubdArrayOccurenceP pieces(0);
  EXPECT_EQ(CodeOf([&] { edge.Separate(none, pieces); }), kAbort);
}

TEST(KyrSubdConfusionLimitEdge, Clone_OnceAMapAndPairsOfClonesNameEachOther) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrCloneManager manager(&factory, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  KyrSubdConfusionLimitEdge first, second, third;
  first.SetInternalAdjacent(&second);
  first.SetFlattened(&third);
  third.SetFlattened(&first);
  first.SetPropagPosiVs2DDisco(KyrSubdPositionIn);
  auto* clone = static_cast<KyrSubdConfusionLimitEdge*>(first.Clone(manager, map));
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, &first);
  EXPECT_EQ(first.Clone(manager, map), clone);
  EXPECT_EQ(clone->RetrievePositionVs2DDisconnector(), KyrSubdPositionIn);
  auto* adjacent = clone->GetInternalAdjacent();
  ASSERT_NE(adjacent, nullptr);
  EXPECT_NE(adjacent, &second);
  EXPECT_EQ(adjacent->GetInternalAdjacent(), clone);
  EXPECT_EQ(second.Clone(manager, map), adjacent);
  auto* flattened = static_cast<KyrSubdConfusionLimitEdge*>(clone->GetFlattened());
  ASSERT_NE(flattened, nullptr);
  EXPECT_EQ(flattened->GetFlattened(), clone);
  EXPECT_EQ(map.Size(), 3);
  for (KyrSubdConfusionLimitEdge* made : {clone, adjacent, flattened}) delete made;
  EXPECT_TRUE(NoOwedMemberMet());
}

// The piece a cut makes of a limit edge: its orientation, edge domain and propagated position,
// and no end vertices of its own (the cut links its own; any made here would be lost).
TEST(KyrSubdConfusionLimitEdge, CloneSelf_CopiesTheStatesWithoutEndVertices) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrPlane* plane = factory.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                        KyrMathVector(0, 1, 0));
  KyrPLine* support = factory.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 0));
  KyrSubdConfusionLimitEdge edge;
  edge.SetSupportCurve(support);
  edge.SetOriVsClass(KyrSubdBooleanFalse);
  edge.SetPropagPosiVs2DDisco(KyrSubdPositionIn);
  auto* clone = static_cast<KyrSubdConfusionLimitEdge*>(edge.CloneSelf());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetStart(), nullptr);
  EXPECT_EQ(clone->GetEnd(), nullptr);
  EXPECT_EQ(clone->RetrievePCurve(), support);
  EXPECT_EQ(clone->GetOriVsClass(), KyrSubdBooleanFalse);
  EXPECT_EQ(clone->RetrievePositionVs2DDisconnector(), KyrSubdPositionIn);
  delete clone;
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrSubdConfusionLimitVertex, Clone_CopiesTheSideOnceAMapAndRefusesOtherKinds) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrCloneManager manager(&factory, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  KyrSubdConfusionLimitVertex vertex;
  vertex.SetEndSide(KyrSubdBooleanFalse);
  vertex.SetOriVsEdge(KyrSubdBooleanFalse);
  auto* clone = static_cast<KyrSubdConfusionLimitVertex*>(vertex.Clone(manager, map));
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->IsCLV(), KyrSubdBooleanTrue);
  EXPECT_EQ(clone->GetSide(), 2);
  EXPECT_EQ(clone->GetOriVsEdge(), KyrSubdBooleanFalse);
  EXPECT_EQ(clone->GetLimit(), nullptr);
  EXPECT_EQ(vertex.Clone(manager, map), clone);
  KyrSubdBoundingVertex plain;
  EXPECT_EQ(CodeOf([&] { clone->CopyData(&plain, manager, map); }), kAbort);
  delete clone;
  EXPECT_TRUE(NoOwedMemberMet());
}

// A single content of another model vertex: the content's model vertex absorbs the limit's, the
// content is isolated and the limit vertex stands alone.
TEST_F(KyrSubdConfusionLimitVertexSides, DisconnectInterior_OneContentOfAnotherClassMergesThem) {
  KyrGeoFactory factory;
  KyrVqVertex* kept = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  KyrVqVertex* absorbed = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  // Both are kept for the checks once they have left their factory: the isolated content was
  // the kept vertex's only occurrence.
  absorbed->GetInterface()->AddRef();
  kept->GetInterface()->AddRef();
  limit_.SetClass(absorbed);
  vertex_.SetLimit(&limit_);
  auto* content = new KyrSubdIntersectionVertex();
  content->SetClass(kept);
  vertex_.LinkIsoDimContent(content, 0);
  KyrSubdArrayOccurenceP results(0);
  auto* configuration = new KyrSoftwareConfiguration();
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->SetConfiguration(configuration);
    EXPECT_EQ(vertex_.DisconnectInterior(results), KyrSubdStatusKept);
  });
  configuration->Release();
  ASSERT_EQ(results.GetCount(), 1);
  EXPECT_EQ(results[0], &vertex_);
  EXPECT_EQ(vertex_.GetIsoDimContentsCount(), 0);
  EXPECT_TRUE(absorbed->IsBeingRemoved());
  vertex_.SetLimit(nullptr);
  limit_.SetClass(nullptr);
  absorbed->GetInterface()->Release();
  kept->GetInterface()->Release();
}

TEST_F(KyrSubdConfusionLimitVertexSides, FullDump_NamesTheLimitAndItsModelVertexLine) {
  vertex_.SetLimit(&limit_);
  KyrOrxOutput::RedirectStandardToStrings(true);
  vertex_.SubdDumpDebug(F);
  const std::string full = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_NE(full.find("  Dump VqVertex[] Of _Limit\n"), std::string::npos) << full;
  EXPECT_EQ(full.find("KO ****"), std::string::npos) << full;
  EXPECT_NE(full.find("  _GeometricType        =  "), std::string::npos) << full;
}

// A confusion limit edge has no model edge of its own: asked whether its class must be
// duplicated, it answers with its limit's model edge instead of a broken-link error, and only a
// limit edge that follows no limit is refused.
TEST(KyrSubdConfusionLimitEdge, DuplicateClassIfNecessary_TakesTheLimitsModelEdge) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  ASSERT_NE(model, nullptr);
  KyrSubdIntersectionEdge limit;
  limit.SetClass(model);
  KyrSubdConfusionLimitEdge followed, alone;
  limit.LinkConfusionLimit(0, &followed);
  ASSERT_EQ(followed.GetLimit(), &limit);
  struct Row {
    const char* name;
    KyrSubdConfusionLimitEdge* edge;
    unsigned code;
  };
  const Row rows[] = {{"with a limit", &followed, 0}, {"without a limit", &alone, 0x2000c}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(CodeOf([&] { row.edge->DuplicateClassIfNecessary(); }), row.code);
  }
  EXPECT_EQ(limit.GetVqEdge(), model);
  EXPECT_EQ(followed.GetVqEdge(), nullptr);
  limit.DetachConfusionLimit(0);
  limit.SetClass(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The boundary disconnection of a limit edge checks its end vertices and leaves an edge whose
// ends hold nothing untouched; with something to cut it goes on to the limit, which must be
// there.
TEST(KyrSubdConfusionLimitEdge, DisconnectBoundary_NeedsItsVerticesAndSkipsEmptyEnds) {
  KyrSubdConfusionLimitEdge bare;
  KyrTestHeldEdge<KyrSubdConfusionLimitEdge> empty, holding;
  ASSERT_NE(holding.GetEnd(), nullptr);
  auto* content = new KyrSubdIntersectionVertex();
  holding.GetEnd()->LinkIsoDimContent(content, 0);
  struct Row {
    const char* name;
    KyrSubdConfusionLimitEdge* edge;
    unsigned code;
  };
  const Row rows[] = {{"no end vertices", &bare, kAbort},
                      {"ends without contents", &empty, 0},
                      {"an end with a content, no limit", &holding, kAbort}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ForgetOwedMembersMet();
    unsigned code = 0;
    const std::string member = OwedMemberMetBy(
        [&] { code = CodeOf([&] { row.edge->DisconnectBoundary(F); }); });
    EXPECT_EQ(code, row.code);
    EXPECT_TRUE(member.empty()) << member;
  }
  // Nothing was cut: the content stays where it was put.
  EXPECT_EQ(holding.GetEnd()->GetIsoDimContentsCount(), 1);
  holding.GetEnd()->UnlinkIsoDimContent(content, 0);
  delete content;
}

// The class queries of an engine edge reach a confusion limit edge's class through its limit:
// turning the edge against its class turns the limit's model edge, and putting it in its
// limit's class does not link the limit edge itself (its class stays its limit's); a limit edge
// that follows no limit yet (a piece of a cut limit edge) takes the orientation but no class: it
// takes its limit's once attached, and a class of its own would make its class queries raise.
TEST(KyrSubdConfusionLimitEdge, ClassQueries_GoThroughTheLimit) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  ASSERT_NE(model, nullptr);
  KyrSubdIntersectionEdge limit, classed;
  for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(&limit), static_cast<KyrSubdEdge*>(&classed)}) {
    model->LinkOccurence(edge);
    edge->SetOriVsClass(T);
  }
  KyrSubdConfusionLimitEdge followed, alone;
  limit.LinkConfusionLimit(0, &followed);
  followed.SetOriVsClass(T);

  // Turned against its class, the limit edge turns the occurrences of its limit's model edge.
  EXPECT_EQ(CodeOf([&] { followed.ChangeOriVsClass(F); }), 0u);
  EXPECT_EQ(limit.GetOriVsClass(), F);
  EXPECT_EQ(classed.GetOriVsClass(), F);
  limit.SetOriVsClass(T);
  classed.SetOriVsClass(T);

  struct Row {
    const char* name;
    KyrSubdConfusionLimitEdge* edge;
    KyrVqCell* linked;
  };
  const Row rows[] = {{"with a limit", &followed, nullptr}, {"without a limit", &alone, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.edge->SetOriVsClass(U);
    EXPECT_EQ(CodeOf([&] { classed.UpdateClassAndOri(row.edge, F); }), 0u);
    EXPECT_EQ(row.edge->GetClass(), row.linked);
    EXPECT_EQ(row.edge->GetOriVsClass(), F) << "the orientation is taken";
  }
  EXPECT_EQ(model->GetOccurences().GetCount(), 2);
  EXPECT_EQ(CodeOf([&] { alone.RetrieveClass(); }), 0u) << "no class of its own";
  limit.DetachConfusionLimit(0);
  for (KyrSubdEdge* edge : {static_cast<KyrSubdEdge*>(&limit), static_cast<KyrSubdEdge*>(&classed)})
    model->RemoveOccurence(edge, 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The extremity of a limit that corresponds to a vertex of its limit edge: the two edges are
// compared by the classes they retrieve, the limit edge's being its limit's; a limit edge that
// follows no limit has none and does not match the limit.
TEST(KyrSubdConfusionLimitEdge, CorrespondingVertexOnTheLimit_ComparesRetrievedClasses) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrVqEdge* model = KyrTestModel::Make(factory, &KyrVqEdge::CreationOrx)->CastToEdge();
  ASSERT_NE(model, nullptr);
  KyrSubdIntersectionEdge limit;
  model->LinkOccurence(&limit);
  KyrSubdConfusionLimitEdge followed, alone;
  limit.LinkConfusionLimit(0, &followed);
  KyrSubdBoundingVertex ends[6];
  KyrSubdEdge* edges[] = {&limit, &followed, &alone};
  for (int i = 0; i < 3; ++i) {
    edges[i]->LinkStart(&ends[2 * i]);
    edges[i]->LinkEnd(&ends[2 * i + 1]);
    edges[i]->SetOriVsClass(T);
  }
  struct Row {
    const char* name;
    KyrSubdConfusionLimitEdge* edge;
    KyrSubdBoolean limitVsClass;
    KyrSubdBoundingVertex* expected;  // null: the classes differ
  };
  const Row rows[] = {
      {"along the limit", &followed, T, limit.GetStart()},
      {"against the limit", &followed, F, limit.GetEnd()},
      {"no limit", &alone, T, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    limit.SetOriVsClass(row.limitVsClass);
    KyrSubdBoundingVertex* found = nullptr;
    const unsigned code = CodeOf(
        [&] { found = row.edge->GetStart()->RetrieveCorrespondingVertexOnEdge(row.edge, &limit); });
    EXPECT_EQ(code, row.expected ? 0u : kAbort);
    EXPECT_EQ(found, row.expected);
  }
  limit.DetachConfusionLimit(0);
  model->RemoveOccurence(&limit, 0);
  for (KyrSubdEdge* edge : edges) {
    edge->LinkStart(nullptr);
    edge->LinkEnd(nullptr);
  }
  for (KyrSubdBoundingVertex& end : ends) end.SetEdge(nullptr);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The pieces of a limit edge are the limit edges that the limit's pieces hold at the corner at
// which the limit holds it, in the pieces' order; the interior disconnection needs a limit with
// a model edge and a session.
TEST(KyrSubdConfusionLimitEdge, LimitPiecesAndInteriorDisconnectionNeeds) {
  ForgetOwedMembersMet();
  KyrSubdIntersectionEdge limit, first, second;
  KyrSubdConfusionLimitEdge edge, other, firstPiece, secondPiece, stray;
  limit.LinkConfusionLimit(0, &other);
  limit.LinkConfusionLimit(2, &edge);
  first.LinkConfusionLimit(0, &stray);
  first.LinkConfusionLimit(2, &firstPiece);
  second.LinkConfusionLimit(2, &secondPiece);
  KyrSubdArrayOccurenceP pieces, result;
  pieces.Add(&first);
  pieces.Add(&second);
  edge.CollectLimitPieces(pieces, result);
  ASSERT_EQ(result.GetCount(), 2);
  EXPECT_EQ(result[0], &firstPiece);
  EXPECT_EQ(result[1], &secondPiece);

  KyrSubdArrayOccurenceP nullPiece, out;
  nullPiece.Add(nullptr);
  EXPECT_EQ(CodeOf([&] { edge.CollectLimitPieces(nullPiece, out); }), kAbort);
  KyrSubdConfusionLimitEdge bare;
  EXPECT_EQ(CodeOf([&] { bare.CollectLimitPieces(pieces, out); }), kAbort) << "no limit";
  EXPECT_EQ(CodeOf([&] { firstPiece.EdgeDisconnectInterior(out, nullptr, nullptr); }), kAbort)
      << "a limit without model edge";
  EXPECT_EQ(CodeOf([&] { bare.EdgeDisconnectInterior(out, nullptr, nullptr); }), kAbort)
      << "no limit";
  EXPECT_EQ(out.GetCount(), 0);

  for (KyrSubdIntersectionEdge* holder : {&limit, &first, &second})
    for (int corner = 0; corner < 4; ++corner)
      if (holder->GetConfusionLimit(corner)) holder->DetachConfusionLimit(corner);
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// Isolated, a limit vertex leaves the corner of its limit that holds it (corner 2 here); the
// limits at the three other corners stay.
TEST(KyrSubdConfusionLimitVertex, Isolate_ClearsOnlyItsOwnCornerOfTheLimit) {
  ForgetOwedMembersMet();
  KyrSubdSession::GetUnsetCLV();
  KyrSubdIntersectionVertex limit;
  KyrSubdConfusionLimitVertex corners[4];
  for (int corner = 0; corner < 4; ++corner) {
    corners[corner].SetOriVsEdge(corner < 2 ? KyrSubdBooleanTrue : KyrSubdBooleanFalse);
    limit.SetConfusionLimit(corner, &corners[corner]);
  }
  ASSERT_EQ(corners[2].GetLimit(), &limit);
  corners[2].Isolate();
  EXPECT_EQ(corners[2].GetLimit(), nullptr);
  EXPECT_EQ(limit.GetSetConfusionLimit(2), nullptr);
  for (int corner : {0, 1, 3}) {
    EXPECT_EQ(limit.GetSetConfusionLimit(corner), &corners[corner]) << corner;
    EXPECT_EQ(corners[corner].GetLimit(), &limit) << corner;
  }
  for (int corner : {0, 1, 3}) limit.UnlinkConfusionLimit(corner);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The engine dump of a limit vertex in line (TRUE) is the bounding vertex's only.
TEST_F(KyrSubdConfusionLimitVertexSides, InLineDump_IsTheBoundingVertexDumpOnly) {
  vertex_.SetLimit(&limit_);
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrOrxOutput::GetOut().ClearText();
  vertex_.KyrSubdBoundingVertex::SubdDumpDebug(T);
  const std::string base = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  vertex_.SubdDumpDebug(T);
  const std::string inLine = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_EQ(inLine, base);
  EXPECT_EQ(inLine.find("_Limit"), std::string::npos) << inLine;
}

}  // namespace
