// The engine edge: flag word and its tri-state nibbles, the class and support references, the
// binding of its vertices, the queries refused at this level, touch and isolation.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrPLine.h"
#include "KyrPlane.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSurParam.h"
#include "KyrTestModel.h"
#include "KyrVqEdge.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

// Codes that CodeOf hands back when a call throws, compared with the exact code each test expects.
// kAbort stands for a state that forbids the call, kBrokenLink for confused partners that do not
// agree, kNotOffered for a query this class does not answer. The tests build edges on the stack,
// change one link or nibble at a time, and read it back through the getters, the flag word or
// reference counts.
constexpr unsigned kAbort = 0x2000d;
constexpr unsigned kBrokenLink = 0x2000c;
constexpr unsigned kNotOffered = 0x20002;

// The plain engine edge as the engine's kinds see it (only the boundaries are left out).
class Edge : public KyrSubdEdge {
 public:
  using KyrSubdEdge::KyrSubdEdge;
};

class KyrSubdEdgeTest : public ::testing::Test {
 protected:
  KyrLine* NewLine() { return factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)); }
  // Lives as long as the fixture, so edges on a test's stack are gone before the factory that made
  // their curves.
  KyrGeoFactory factory_;
};

}  // namespace

// Pins the whole word, so a changed default in any nibble fails here even when no getter below
// reads it. Queries on missing links answer null instead of throwing.
TEST_F(KyrSubdEdgeTest, NewEdge_HasTheDefaultFlagWordAndNoLinks) {
  Edge e;
  EXPECT_EQ(e.GetFlagWord(), 0x0F222F00u);
  EXPECT_EQ(e.GetSubdType(), 0xFF01u);
  EXPECT_STREQ(e.IsA(), "KyrSubdEdge");
  EXPECT_EQ(e.GetDimension(), 1);
  EXPECT_EQ(e.CastToEdge(), &e);
  EXPECT_EQ(e.GetOriVsClass(), KyrSubdBooleanUnset);
  EXPECT_EQ(e.GetMultiConfused(), KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetStopPropagation(), KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetScarCount(), 0);
  EXPECT_EQ(e.IsInScarIntersectionSkin(), 0);
  EXPECT_EQ(e.IsInsertedInDomain(), 0);
  EXPECT_EQ(e.GetClass(), nullptr);
  EXPECT_EQ(e.GetSupportCurve(), nullptr);
  EXPECT_EQ(e.GetStart(), nullptr);
  EXPECT_EQ(e.GetEnd(), nullptr);
  EXPECT_EQ(e.GetConfusedEdge(), nullptr);
  EXPECT_EQ(e.GetBox(), nullptr);
  EXPECT_EQ(e.GetStartClass(), nullptr);
  EXPECT_EQ(e.GetAdjacentEdge(nullptr, 0), nullptr);
}

// Tri-state nibbles: what is written and what is read back, for each nibble of the edge.
struct NibbleRow {
  const char* name;
  KyrSubdBoolean written;
  KyrSubdBoolean read;
};
// GoogleTest finds this by its name and argument type; without it a failing row would be printed
// as raw bytes.
void PrintTo(const NibbleRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdEdgeNibbles : public ::testing::TestWithParam<NibbleRow> {};

// Each nibble holds four bits, so minus one is kept as 0xF and anything outside 1, -1 and 0 as 2,
// which reads back as Unset. That is how the default word can show 2 for an unset nibble and F for
// a false one.
TEST_P(KyrSubdEdgeNibbles, Nibbles_StoreOneMinusOneZeroAndTwoForTheRest) {
  const NibbleRow& row = GetParam();
  Edge e;
  e.SetOriVsClass(row.written);
  EXPECT_EQ(e.GetOriVsClass(), row.read);
  // Resets the nibble first; otherwise the read after the update could pass on the value
  // SetOriVsClass had left.
  e.UpdateOriVsClass(KyrSubdBooleanUnset);
  e.UpdateOriVsClass(row.written);
  EXPECT_EQ(e.GetOriVsClass(), row.read);
  e.SetStopPropagation(row.written);
  EXPECT_EQ(e.GetStopPropagation(), row.read);
  // The other nibbles are left as they are.
  EXPECT_EQ(e.GetMultiConfused(), KyrSubdBooleanFalse);
  // The mask covers bits 8 to 11 and 16 to 23, which neither setter may touch. A value written
  // without being cut to its nibble, such as a sign-extended -1, would spill into them.
  EXPECT_EQ(e.GetFlagWord() & 0x00FF0F00u, 0x00220F00u);
}

// Five and MinusSeven are the out-of-range rows. Cut to four bits, -7 would be 9, yet it has to
// read as Unset. The row names become part of the test names, which take only letters, digits and
// underscores, hence no "-7".
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdEdgeNibbles,
    ::testing::Values(
        NibbleRow{"True", KyrSubdBooleanTrue, KyrSubdBooleanTrue},
        NibbleRow{"False", KyrSubdBooleanFalse, KyrSubdBooleanFalse},
        NibbleRow{"Zero", static_cast<KyrSubdBoolean>(0), static_cast<KyrSubdBoolean>(0)},
        NibbleRow{"Unset", KyrSubdBooleanUnset, KyrSubdBooleanUnset},
        NibbleRow{"Five", static_cast<KyrSubdBoolean>(5), KyrSubdBooleanUnset},
        NibbleRow{"MinusSeven", static_cast<KyrSubdBoolean>(-7), KyrSubdBooleanUnset}),
    [](const ::testing::TestParamInfo<NibbleRow>& info) { return info.param.name; });

// The count stays between 0 and 2: taking off at 0 and putting in at 2 both abort, and a refused
// call leaves the count as it was.
TEST_F(KyrSubdEdgeTest, ScarCount_GoesFromZeroToTwoAndBack) {
  Edge e;
  EXPECT_EQ(CodeOf([&] { e.TakeOffScarIS(nullptr); }), kAbort);
  e.PutInScarIS(nullptr);
  e.PutInScarIS(nullptr);
  EXPECT_EQ(e.GetScarCount(), 2);
  EXPECT_EQ(e.IsInScarIntersectionSkin(), 1);
  EXPECT_EQ(CodeOf([&] { e.PutInScarIS(nullptr); }), kAbort);
  EXPECT_EQ(e.GetScarCount(), 2);
  // An edge held by a scar cannot be isolated.
  EXPECT_EQ(CodeOf([&] { e.Isolate(); }), kAbort);
  e.TakeOffScarIS(nullptr);
  e.TakeOffScarIS(nullptr);
  EXPECT_EQ(e.GetScarCount(), 0);
  // Compares the whole word, so a bit left behind by the count or by one of the refused calls
  // would show.
  EXPECT_EQ(e.GetFlagWord(), KyrSubdEdge::kDefaultFlags);
}

TEST_F(KyrSubdEdgeTest, InsertedInDomain_IsBitThirty) {
  Edge e;
  e.SetInsertedInDomain();
  EXPECT_EQ(e.IsInsertedInDomain(), 1);
  // With the default word 0x0F222F00 this gives 0x4F222F00; no other bit may move.
  EXPECT_EQ(e.GetFlagWord(), KyrSubdEdge::kDefaultFlags | (1u << 30));
  e.UnsetInsertedInDomain();
  EXPECT_EQ(e.GetFlagWord(), KyrSubdEdge::kDefaultFlags);
}

// Setting the same object twice must add one reference, not two. Counts are compared with those
// read before the edge exists, so whatever the maker already holds does not matter.
TEST_F(KyrSubdEdgeTest, ClassAndSupport_EachHoldOneReference) {
  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  KyrLine* line = NewLine();
  const unsigned long modelCount = model->GetRefCount();
  const unsigned long lineCount = line->GetRefCount();
  {
    Edge e;
    e.SetClass(model);
    e.SetClass(model);
    e.SetSupportCurve(line);
    e.SetSupportCurve(line);
    EXPECT_EQ(e.GetVqEdge(), model);
    EXPECT_EQ(e.RetrieveClass(), model);
    EXPECT_EQ(model->GetRefCount(), modelCount + 1);
    EXPECT_EQ(line->GetRefCount(), lineCount + 1);
    e.DeleteFromArrays();  // what runs before deletion releases both
    EXPECT_EQ(e.GetClass(), nullptr);
    EXPECT_EQ(e.GetSupportCurve(), nullptr);
  }
  // Read after the edge's destructor as well, so a second release there would be caught.
  EXPECT_EQ(model->GetRefCount(), modelCount);
  EXPECT_EQ(line->GetRefCount(), lineCount);
}

// With no suitable support the Retrieve calls abort while the Return calls give null. A line is a
// curve but no PCurve, so it satisfies RetrieveCurve only; a PLine satisfies the PCurve queries
// and also yields the plane it was made on.
TEST_F(KyrSubdEdgeTest, SupportQueries_TellCurvesFromPCurves) {
  Edge e;
  EXPECT_EQ(CodeOf([&] { e.RetrieveCurve(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { e.RetrievePCurve(); }), kAbort);
  EXPECT_EQ(e.ReturnPCurve(), nullptr);
  EXPECT_EQ(e.ReturnSurface(), nullptr);

  KyrLine* line = NewLine();
  e.SetSupportCurve(line);
  EXPECT_EQ(e.RetrieveCurve(), line);
  EXPECT_EQ(e.HasParametricSupport(), line);
  EXPECT_EQ(e.ReturnPCurve(), nullptr);
  EXPECT_EQ(e.ReturnSurface(), nullptr);
  EXPECT_EQ(CodeOf([&] { e.RetrievePCurve(); }), kAbort);

  KyrPlane* plane = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
  KyrPLine* pline = factory_.CreatePLine(plane, KyrSurParam(0, 0), KyrSurParam(1, 1));
  e.SetSupportCurve(pline);
  EXPECT_EQ(e.ReturnPCurve(), pline);
  EXPECT_EQ(e.RetrievePCurve(), pline);
  EXPECT_EQ(e.ReturnSurface(), plane);

  KyrCurve* curve = nullptr;
  KyrPointOnEdgeCurve* start = nullptr;
  KyrPointOnEdgeCurve* end = nullptr;
  e.GetGeometry(curve, start, end);
  EXPECT_EQ(curve, pline);
  EXPECT_EQ(start, nullptr);
  EXPECT_EQ(end, nullptr);
  // Gives back the reference on the PLine by hand, since this test does not call DeleteFromArrays.
  e.SetSupportCurve(nullptr);
}

// Null points still give two distinct vertices, the start oriented True and the end False against
// the edge.
TEST_F(KyrSubdEdgeTest, ConstructorOnACurve_MakesAndBindsBothVertices) {
  KyrLine* line = NewLine();
  Edge e(line, nullptr, nullptr);
  EXPECT_EQ(e.GetSupportCurve(), line);
  // ASSERT rather than EXPECT, because the lines below dereference both vertices.
  ASSERT_NE(e.GetStart(), nullptr);
  ASSERT_NE(e.GetEnd(), nullptr);
  EXPECT_NE(e.GetStart(), e.GetEnd());
  EXPECT_EQ(e.GetStart()->GetEdge(), &e);
  EXPECT_EQ(e.GetStart()->GetOriVsEdge(), KyrSubdBooleanTrue);
  EXPECT_EQ(e.GetEnd()->GetEdge(), &e);
  EXPECT_EQ(e.GetEnd()->GetOriVsEdge(), KyrSubdBooleanFalse);
  e.Isolate();  // hands both vertices to the collector (deleted outside a session)
  EXPECT_EQ(e.GetStart(), nullptr);
  EXPECT_EQ(e.GetEnd(), nullptr);
  e.DeleteFromArrays();
}

TEST_F(KyrSubdEdgeTest, LinkStart_RebindsAVertexFromItsFormerEdge) {
  Edge first, second;
  KyrSubdBoundingVertex v;
  first.LinkStart(&v);
  EXPECT_EQ(first.GetStart(), &v);
  EXPECT_EQ(v.GetEdge(), &first);
  // A vertex bounds one edge at a time: linking it here empties the start of the first edge, and
  // its orientation turns from True to False because it is now an end.
  second.LinkEnd(&v);
  EXPECT_EQ(first.GetStart(), nullptr);
  EXPECT_EQ(second.GetEnd(), &v);
  EXPECT_EQ(v.GetEdge(), &second);
  EXPECT_EQ(v.GetOriVsEdge(), KyrSubdBooleanFalse);
  second.LinkEnd(nullptr);  // only clears the field
  EXPECT_EQ(second.GetEnd(), nullptr);
  // The vertex keeps its back link after a null link, so clearing both sides takes a separate call
  // on the vertex.
  EXPECT_EQ(v.GetEdge(), &second);
}

TEST_F(KyrSubdEdgeTest, PlainEdge_RefusesTheQueriesOfBoundingEdges) {
  Edge e;
  // Wrapping the calls as void functions lets queries with different return types share one array.
  const std::function<void()> refused[] = {
      [&] { e.GetInter(); },           [&] { e.SetInter(nullptr); },
      [&] { e.RetrieveEdgeDomain(); }, [&] { e.RetrieveLoop(); },
      [&] { e.ReturnLoop(); },         [&] { e.RetrieveWire(); },
      [&] { e.ReturnWire(); },         [&] { e.RetrieveContainerFace(nullptr); },
      [&] { e.GetOriVsEdgeDomain(); }, [&] { e.SetOriVsEdgeDomain(KyrSubdBooleanTrue); },
  };
  for (const auto& call : refused) EXPECT_EQ(CodeOf(call), kNotOffered);
  e.SetIsModifiable(KyrSubdBooleanFalse);  // nothing at this level
  EXPECT_EQ(e.GetFlagWord(), KyrSubdEdge::kDefaultFlags);
}

TEST_F(KyrSubdEdgeTest, MultiConfused_NeedsBothVerticesAndReachesThem) {
  Edge e;
  // The refusal must come before any write, as the next check on the nibble shows.
  EXPECT_EQ(CodeOf([&] { e.SetMultiConfused(KyrSubdBooleanTrue); }), kAbort);
  EXPECT_EQ(e.GetMultiConfused(), KyrSubdBooleanFalse);
  KyrSubdBoundingVertex start, end;
  e.LinkStart(&start);
  e.LinkEnd(&end);
  e.SetMultiConfused(KyrSubdBooleanTrue);
  EXPECT_EQ(e.GetMultiConfused(), KyrSubdBooleanTrue);
}

TEST_F(KyrSubdEdgeTest, IsTouched_ByContentsOrTouchedVertices) {
  Edge e;
  // Without end vertices the question aborts; it does not answer False.
  EXPECT_EQ(CodeOf([&] { e.IsTouched(); }), kAbort);
  KyrSubdBoundingVertex start, end;
  e.LinkStart(&start);
  e.LinkEnd(&end);
  EXPECT_EQ(e.IsTouched(), KyrSubdBooleanFalse);

  Occurrence cutting("IV", 0);
  end.LinkIsoDimContent(&cutting, 0);  // an intersection vertex placed at the end
  EXPECT_EQ(e.IsTouched(), KyrSubdBooleanTrue);
  // Empties the end again so that the model edge is the only possible cause of touch below, and so
  // that the vertex holds no link to the local occurrence when that goes.
  end.UnlinkIsoDimContent(&cutting, 0);
  end.CompactIsoDimContents();

  KyrVqEdge* model = KyrTestModel::Make(factory_, &KyrVqEdge::CreationOrx)->CastToEdge();
  e.SetClass(model);
  model->SetTouched(true);
  EXPECT_EQ(e.IsTouched(), KyrSubdBooleanTrue);
  model->SetTouched(false);
  EXPECT_EQ(e.IsTouched(), KyrSubdBooleanFalse);
  e.SetClass(nullptr);
}

// Covers the three states of a partner: it names this edge back and both links are cleared, it
// names nobody and only this link goes, or it names a third edge and the call is refused.
TEST_F(KyrSubdEdgeTest, Isolate_ClearsAMutualPartnerAndRefusesAOneWayOne) {
  Edge a, b, c;
  a.SetConfusedEdge(&b);
  b.SetConfusedEdge(&a);
  a.Isolate();
  EXPECT_EQ(a.GetConfusedEdge(), nullptr);
  EXPECT_EQ(b.GetConfusedEdge(), nullptr);
  EXPECT_EQ(a.RetrieveConfusedOccurence(), nullptr);

  a.SetConfusedEdge(&b);  // b names nobody: only a's link goes
  a.Isolate();
  EXPECT_EQ(a.GetConfusedEdge(), nullptr);

  a.SetConfusedEdge(&b);
  b.SetConfusedEdge(&c);
  EXPECT_EQ(CodeOf([&] { a.Isolate(); }), kBrokenLink);
}
