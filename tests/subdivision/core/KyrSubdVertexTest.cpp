// The engine vertex: identity, the class link and its reference, the refused and neutral
// answers of the base, and its boundaries against the AutoCheck_NoIsoDim level.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "KyrCartesianPoint.h"
#include "KyrCircle.h"
#include "KyrCloneManager.h"
#include "KyrCrvParam.h"
#include "KyrCylinder.h"
#include "KyrEdgeCurve.h"
#include "KyrGeoFactory.h"
#include "KyrLine.h"
#include "KyrMacroPoint.h"
#include "KyrMathAxis.h"
#include "KyrMathBox.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxDebug.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxWeakTopologicalLinks.h"
#include "KyrPLine.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoolean.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdTestOccurrence.h"
#include "KyrSubdVertex.h"
#include "KyrSubdVertexInFace.h"
#include "KyrSurParam.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::NotYetBuiltMember;
using KyrSubdTest::Occurrence;

namespace {

// Exercises the base engine vertex through small subclasses that can live on the stack, together
// with model vertices and points made by a factory. The tests follow what a vertex holds on to,
// namely its class, support point, twin and contents, and check reference counts and links both
// when these are set and when they are dropped. Geometry comes next: boxes, distances, meetings of
// two vertices and positions along an edge, all measured against the factory resolution. That
// resolution is read through a global factory, so a test that needs it calls SetFactory first and
// resets the settings at its end. Stack vertices must let go of their links before they are
// destroyed.
constexpr unsigned kAbort = 0x2000d;
// Marks an operation that the base vertex leaves to its kinds, whereas kAbort marks a broken
// precondition or an impossible state.
constexpr unsigned kNotOffered = 0x20002;

// A vertex that can be made on the stack and deleted normally.
class Vertex : public KyrSubdVertex {};

// A vertex that records its twin and what its drawing saw.
class TwinVertex : public KyrSubdVertex {
 public:
  // The base refuses both twin accessors, so LinkTwin can only work on a kind that overrides them
  // as here.
  KyrSubdVertex* GetTwin() override { return twin; }
  void SetTwin(KyrSubdVertex* vertex) override { twin = vertex; }
  void VisuVertex(int red, int, int) override {
    colour = red;
    // Read while the drawing runs, because Visu puts the flag back before it returns and a later
    // look would miss the change.
    eventsDuringVisu = KyrOrxDebug::EventsOnImplicit();
  }
  KyrSubdVertex* twin = nullptr;
  int colour = -1;
  bool eventsDuringVisu = false;
};

// The factory is a member and so outlives the stack vertices of a test body, which may still hold
// references on its objects.
class KyrSubdVertexTest : public ::testing::Test {
 protected:
  KyrVqVertex* NewModelVertex() {
    return KyrTestModel::Make(factory_, &KyrVqVertex::CreationOrx)->CastToVertex();
  }
  KyrGeoFactory factory_;
};

}  // namespace

TEST_F(KyrSubdVertexTest, NewVertex_IsAnEngineVertexWithoutClassOrPoint) {
  Vertex v;
  EXPECT_EQ(v.GetSubdType(), 0xFF000001u);
  EXPECT_TRUE(KyrSubdOccurence::IsSubdTypeOf(v.GetSubdType(), KyrSubdOccurence::kVertexType));
  EXPECT_FALSE(KyrSubdOccurence::IsSubdTypeOf(v.GetSubdType(), KyrSubdOccurence::kEdgeType));
  EXPECT_STREQ(v.IsA(), "KyrSubdVertex");
  EXPECT_EQ(v.GetDimension(), 0);
  EXPECT_EQ(v.GetClass(), nullptr);
  EXPECT_EQ(v.RetrieveClass(), nullptr);
  EXPECT_EQ(v.GetSupportPoint(), nullptr);
  // GetPoint answers null for a missing point, while RetrievePoint on the same kind of vertex
  // aborts.
  EXPECT_EQ(v.GetPoint(), nullptr);
  EXPECT_EQ(v.CastToBoundingVertex(), nullptr);
  EXPECT_EQ(v.IsBV(), KyrSubdBooleanFalse);
}

TEST_F(KyrSubdVertexTest, SetClass_HoldsOneReferenceOnTheModelVertex) {
  KyrVqVertex* model = NewModelVertex();
  // Counts are compared with this starting value and not with a fixed number. The last check also
  // applies it to the second model vertex, which relies on both being created with the same count.
  const unsigned long before = model->GetRefCount();
  Vertex v;
  v.SetClass(model);
  EXPECT_EQ(v.GetClass(), model);
  EXPECT_EQ(model->GetRefCount(), before + 1);
  v.SetClass(model);  // the same class: nothing changes
  EXPECT_EQ(model->GetRefCount(), before + 1);

  KyrVqVertex* other = NewModelVertex();
  // Replacing the class gives back the reference on the old one and takes one on the new one.
  v.SetClass(other);
  EXPECT_EQ(model->GetRefCount(), before);
  EXPECT_EQ(v.GetVqVertex(), other);

  v.PreDeleteClean();  // releases the class
  EXPECT_EQ(v.GetClass(), nullptr);
  EXPECT_EQ(other->GetRefCount(), before);
}

TEST_F(KyrSubdVertexTest, BaseVertex_RefusesWhatOnlyItsKindsOffer) {
  Vertex v;
  KyrVqShell* first = nullptr;
  KyrVqShell* second = nullptr;
  KyrMathPoint point;
  EXPECT_EQ(CodeOf([&] { v.GetPOEC(); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.GetSupportOccurence(); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.RetrieveShells(first, second); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.IsMultiConfused(); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.SetMultiConfused(KyrSubdBooleanTrue); }), kNotOffered);
  // Missing points are impossible states.
  EXPECT_EQ(CodeOf([&] { v.RetrievePoint(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.GetMathPoint(point); }), kAbort);
}

TEST_F(KyrSubdVertexTest, SupportPoint_HoldsAReferenceAndAWeakLinkUntilCleared) {
  Vertex v;
  // Clearing a point that was never set is allowed and changes nothing.
  v.SetSupportPoint(nullptr);
  EXPECT_EQ(v.GetSupportPoint(), nullptr);
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3));
  const unsigned long references = point->GetRefCount();
  v.SetSupportPoint(point);
  EXPECT_EQ(v.GetSupportPoint(), point);
  EXPECT_EQ(point->GetRefCount(), references + 1);
  // Besides the counted reference, the point keeps a weak link that leads back to the vertex. Both
  // have to appear and disappear together.
  EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(point, &v), 1);
  // Setting the same point again must not count twice, or the single clear below would leave a
  // reference behind.
  v.SetSupportPoint(point);
  EXPECT_EQ(point->GetRefCount(), references + 1);
  v.SetSupportPoint(nullptr);
  EXPECT_EQ(v.GetSupportPoint(), nullptr);
  EXPECT_EQ(point->GetRefCount(), references);
  EXPECT_EQ(KyrOrxWeakTopologicalLinks::Count(point), 0);
}

// Boundaries of a vertex: rows give the level of the session's configuration (-1: no session),
// whether an intersection vertex is placed at the vertex, the dimension asked and the recursion
// flag, and what the result holds.
struct BoundaryRow {
  const char* name;
  // An offset of -10 gives a configuration ten below the constant and 0 gives the constant itself.
  // The value 1000 is a marker and is never added to it.
  int levelOffset;  // added to the AutoCheck_NoIsoDim constant; 1000 = no session
  bool withContent;
  int dimension;
  KyrSubdBoolean recursive;
  const char* expected;  // "self", "content" or ""
};

void PrintTo(const BoundaryRow& row, std::ostream* os) { *os << row.name; }

class KyrSubdVertexBoundaries : public ::testing::TestWithParam<BoundaryRow> {};

// A bare vertex is its own boundary only for a recursive request at dimension 0, and only below
// the level or without a session. With a content placed at it, the content is the answer instead,
// even above the level. A request at dimension 1 finds nothing in either case.
TEST_P(KyrSubdVertexBoundaries, Boundaries_FollowContentsDimensionAndLevel) {
  const BoundaryRow& row = GetParam();
  Vertex v;
  Occurrence content("IV", 0);
  if (row.withContent) v.LinkIsoDimContent(&content, 0);

  KyrSubdArrayOccurenceP result;
  KyrSubdArrayBoolean flags;
  // Kept as one lambda so that the call is identical inside and outside a session, and only the
  // configuration differs.
  auto run = [&] { v.GetBoundaries(result, row.dimension, row.recursive, &flags); };
  if (row.levelOffset == 1000) {
    run();
  } else {
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
      auto* configuration =
          new KyrSoftwareConfiguration(KyrOrxVersionLevel_AutoCheck_NoIsoDim + row.levelOffset);
      parameters->SetConfiguration(configuration);
      configuration->Release();
      run();
    });
  }

  const std::string expected = row.expected;
  if (expected.empty()) {
    EXPECT_EQ(result.GetCount(), 0);
  } else {
    ASSERT_EQ(result.GetCount(), 1);
    // The cast gives both arms of the conditional a common pointer type, since the vertex and the
    // content are of different classes.
    EXPECT_EQ(result[0], expected == "self" ? static_cast<KyrSubdOccurence*>(&v) : &content);
    // The flags run parallel to the results, one for each boundary found.
    ASSERT_EQ(flags.GetCount(), 1);
    EXPECT_EQ(flags[0], KyrSubdBooleanTrue);
  }
  // The content was declared after the vertex and is destroyed before it, so the link has to go
  // first.
  if (row.withContent) v.UnlinkIsoDimContent(&content, 0);
  v.PreDeleteClean();
}

// Offsets -10, 0 and 10 bracket the level: 0 already behaves like 10, so the new behaviour
// includes the level itself. The row names become part of the test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrSubdVertexBoundaries,
    ::testing::Values(
        BoundaryRow{"NoSessionBelowTheLevel_Self", 1000, false, 0, KyrSubdBooleanTrue, "self"},
        BoundaryRow{"OlderLevel_Self", -10, false, 0, KyrSubdBooleanTrue, "self"},
        BoundaryRow{"AtTheLevel_NoBoundary", 0, false, 0, KyrSubdBooleanTrue, ""},
        BoundaryRow{"NewerLevel_NoBoundary", 10, false, -1, KyrSubdBooleanTrue, ""},
        BoundaryRow{"DimensionOne_NoBoundary", -10, false, 1, KyrSubdBooleanTrue, ""},
        BoundaryRow{"NotRecursive_NoBoundary", -10, false, 0, KyrSubdBooleanFalse, ""},
        BoundaryRow{"Content_ReplacesTheVertex", 10, true, 0, KyrSubdBooleanTrue, "content"},
        BoundaryRow{"ContentDimensionOne_NoBoundary", 10, true, 1, KyrSubdBooleanTrue, ""}),
    [](const ::testing::TestParamInfo<BoundaryRow>& info) { return info.param.name; });

TEST_F(KyrSubdVertexTest, VertexOperations_BaseRefusesThem) {
  Vertex v;
  KyrCrvParam param;
  KyrMathPoint point;
  EXPECT_EQ(CodeOf([&] { v.RetrieveEdgeDomainLink(1); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.ReturnLoop(); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.GetCurve(); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.GetParamOnCurve(param); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.GetTwinInter(); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.DumpPoint(point, "P"); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.VisuVertex(1, 2, 3); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.AppendIfOnEdgeOfClass(nullptr, nullptr, nullptr); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.GetTwin(); }), kNotOffered);
  EXPECT_EQ(CodeOf([&] { v.SetTwin(nullptr); }), kNotOffered);
  // The calls from here on abort instead of answering that they are not offered: the vertex has no
  // support curve, and the other calls are given a null partner.
  EXPECT_EQ(CodeOf([&] { v.RetrieveSupportCurve(); }), kAbort);
  KyrSubdArrayOccurenceP results;
  EXPECT_EQ(CodeOf([&] { v.IntersectGeometry(nullptr, results); }), kAbort);
  // The value has no meaning; it only gives the call a position variable to work with.
  KyrSubdPosition position = static_cast<KyrSubdPosition>(0);
  EXPECT_EQ(CodeOf([&] { v.Position(nullptr, position); }), kAbort);
  KyrSubdOccurence* none = nullptr;
  KyrSubdArrayOccurenceP pieces;
  EXPECT_EQ(CodeOf([&] { v.Separate(none, pieces); }), kAbort);
}

TEST_F(KyrSubdVertexTest, LinkTwin_WithoutClassTwinsOnly) {
  TwinVertex a, b;
  // One call links both sides, so the caller must not repeat it from the other vertex.
  a.LinkTwin(&b);
  EXPECT_EQ(a.twin, &b);
  EXPECT_EQ(b.twin, &a);
  EXPECT_EQ(a.GetClass(), nullptr);
  EXPECT_EQ(b.GetClass(), nullptr);
  EXPECT_EQ(CodeOf([&] { a.LinkTwin(nullptr); }), kAbort);
  // A partner marked as collected is refused even though the two are already twins.
  b.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { a.LinkTwin(&b); }), kAbort);
  b.SetCollectorMark(KyrSubdOccurence::kLiveMark);
}

TEST_F(KyrSubdVertexTest, LinkTwin_OneClassIsSharedTwoClassesFail) {
  TwinVertex a, b, c;
  KyrVqVertex* first = NewModelVertex();
  first->LinkOccurence(&a);
  a.LinkTwin(&b);
  // The vertex without a class takes over the class of its twin.
  EXPECT_EQ(b.GetVqVertex(), first);
  EXPECT_EQ(b.twin, &a);

  KyrVqVertex* second = NewModelVertex();
  second->LinkOccurence(&c);
  EXPECT_EQ(CodeOf([&] { a.LinkTwin(&c); }), kAbort);
  // The clash of classes is found before the partner is touched, so a failed call leaves it
  // without a twin and with its own class.
  EXPECT_EQ(c.twin, nullptr);  // nothing is linked
  EXPECT_EQ(c.GetVqVertex(), second);
  // The second vertex has to be removed as well, because it got its class through LinkTwin and not
  // through a call in this test.
  for (TwinVertex* v : {&a, &b, &c}) v->GetVqVertex()->RemoveOccurence(v, 0);
}

TEST_F(KyrSubdVertexTest, ComputeBox_WithoutClassUsesTheFactoryResolution) {
  // GetFactoryResolution reads the global factory, so this has to come before it.
  SetFactory(&factory_);
  const double resolution = GetFactoryResolution();
  Vertex v;
  v.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 2, 3)));
  KyrMathBox* box = v.ComputeBox();
  ASSERT_NE(box, nullptr);
  // The box reaches one resolution from the point on both sides, here from 1 - resolution to 1 +
  // resolution in x.
  EXPECT_DOUBLE_EQ(box->GetLow().GetX(), 1 - resolution);
  EXPECT_DOUBLE_EQ(box->GetHigh().GetX(), 1 + resolution);
  EXPECT_DOUBLE_EQ(box->GetLow().GetY(), 2 - resolution);
  EXPECT_DOUBLE_EQ(box->GetHigh().GetZ(), 3 + resolution);
  // The box is allocated for the caller, who deletes it.
  delete box;
  v.SetSupportPoint(nullptr);
  EXPECT_EQ(CodeOf([&] { v.ComputeBox(); }), kAbort);
  // The global factory points at a member of the fixture and must not remain set once the test is
  // over.
  KyrSubdSettingsHooks::Reset();
}

// The state tells apart the two reasons for a null answer: 0 when no content has a class, and -1
// when the classes differ. It is 1 when a common class is returned.
TEST_F(KyrSubdVertexTest, ClassOfIsoDimContents_IsTheirCommonClass) {
  Vertex v;
  // A value that none of the outcomes uses, so reading 0 afterwards proves that the call wrote it.
  int state = 7;
  EXPECT_EQ(v.GetClassOfIsoDimContents(state), nullptr);
  EXPECT_EQ(state, 0);
  KyrVqVertex* first = NewModelVertex();
  KyrVqVertex* second = NewModelVertex();
  Occurrence one("IV", 0), two("IV", 0);
  v.LinkIsoDimContent(&one, 0);
  v.LinkIsoDimContent(&two, 0);
  EXPECT_EQ(v.GetClassOfIsoDimContents(state), nullptr);  // both without class
  EXPECT_EQ(state, 0);
  one.SetClass(first);
  two.SetClass(first);
  EXPECT_EQ(v.GetClassOfIsoDimContents(state), first);
  EXPECT_EQ(state, 1);
  two.SetClass(second);
  EXPECT_EQ(v.GetClassOfIsoDimContents(state), nullptr);
  EXPECT_EQ(state, -1);
  // Both contents are destroyed before the vertex, so they are unlinked while all three still
  // exist.
  v.UnlinkIsoDimContent(&one, 0);
  v.UnlinkIsoDimContent(&two, 0);
  v.CompactIsoDimContents();
}

TEST_F(KyrSubdVertexTest, Visu_DrawsWithTheImplicitEventsOnAndRestoresThem) {
  TwinVertex v;
  // Starting with the flag off means that the true value seen during drawing can only come from
  // Visu.
  KyrOrxDebug::SetEventsOnImplicit(false);
  v.Visu(5, 0, 0);
  EXPECT_EQ(v.colour, 5);
  EXPECT_TRUE(v.eventsDuringVisu);
  EXPECT_FALSE(KyrOrxDebug::EventsOnImplicit());
  // The second round starts with the flag on, which shows that Visu restores the earlier value and
  // does not simply switch it off.
  KyrOrxDebug::SetEventsOnImplicit(true);
  v.Visu(6, 0, 0);
  EXPECT_TRUE(KyrOrxDebug::EventsOnImplicit());
  KyrOrxDebug::Reset();
}

TEST_F(KyrSubdVertexTest, CopyData_TakesTheClonesOfPointAndClass) {
  KyrCloneManager manager(&factory_, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  KyrSubdBoundingVertex source, target;
  KyrCartesianPoint* point = factory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0));
  KyrCartesianPoint* image = factory_.CreateCartesianPoint(KyrMathPoint(2, 0, 0));
  source.SetSupportPoint(point);
  // The qualified name bypasses virtual dispatch, so only the base part of the copy runs on the
  // bounding vertex.
  target.KyrSubdVertex::CopyData(&source, manager, map);  // no known clone: no point
  EXPECT_EQ(target.GetSupportPoint(), nullptr);
  manager.Add(point, image);
  KyrVqVertex* cell = NewModelVertex();
  KyrVqVertex* cellImage = NewModelVertex();
  cell->LinkOccurence(&source);
  // A missing clone is tolerated for the point but not for the class, which aborts the copy. The
  // point has already been set by then, so the target is left half filled.
  EXPECT_EQ(CodeOf([&] { target.KyrSubdVertex::CopyData(&source, manager, map); }), kAbort);
  EXPECT_EQ(target.GetSupportPoint(), image);  // the point came first
  manager.Add(cell, cellImage);
  target.KyrSubdVertex::CopyData(&source, manager, map);
  EXPECT_EQ(target.GetVqVertex(), cellImage);
  Vertex plain;
  // Both are engine vertices, yet a source of another kind than the target is refused.
  EXPECT_EQ(CodeOf([&] { target.KyrSubdVertex::CopyData(&plain, manager, map); }), kAbort);
  // Both cells still list stack vertices, and these entries must go before the vertices do.
  cell->RemoveOccurence(&source, 0);
  cellImage->RemoveOccurence(&target, 0);
  source.SetSupportPoint(nullptr);
  target.SetSupportPoint(nullptr);
}

TEST_F(KyrSubdVertexTest, IsolateCleaner_OutsideASessionLeavesTheClass) {
  Vertex v;
  KyrVqVertex* cell = NewModelVertex();
  cell->LinkOccurence(&v);
  v.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0)));
  ASSERT_NE(v.GetClassItf(), nullptr);  // the class presents its interface
  EXPECT_EQ(v.IsolateCleaner(), KyrSubdBooleanTrue);
  // The point is dropped and the class link is cut from both sides: the vertex has no class and
  // the cell no longer counts it.
  EXPECT_EQ(v.GetSupportPoint(), nullptr);
  EXPECT_EQ(v.GetVqVertex(), nullptr);
  EXPECT_EQ(cell->GetSubdVerticesCount(), 0);
}

// Two vertices whose classes are `gap` resolutions apart.
class KyrSubdVertexMeeting : public KyrSubdVertexTest {
 protected:
  // The point is wrapped in a macro point, so a test can give the same model vertex further
  // positions. The distance test casts to that type and depends on it.
  KyrVqVertex* ModelVertexAt(double x) {
    KyrVqVertex* cell = NewModelVertex();
    KyrMacroPoint* macro = factory_.CreateMacroPoint();
    macro->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(x, 0, 0)));
    cell->SetPoint(macro, 0);
    return cell;
  }
};

TEST_F(KyrSubdVertexMeeting, MinDistance_IsTheNearestPairOfPositions) {
  KyrVqVertex* a = ModelVertexAt(0.0);
  KyrVqVertex* b = ModelVertexAt(0.5);
  KyrMacroPoint* macro = static_cast<KyrMacroPoint*>(b->GetPoint());
  macro->AddPoint(factory_.CreateCartesianPoint(KyrMathPoint(0.25, 0, 0)));
  // The pairs are 0 with 0.5 and 0 with 0.25, and the smaller distance wins whichever vertex is
  // asked.
  EXPECT_DOUBLE_EQ(a->MinDistanceTo(b), 0.25);
  EXPECT_DOUBLE_EQ(b->MinDistanceTo(a), 0.25);
  EXPECT_EQ(CodeOf([&] { a->MinDistanceTo(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a->MinDistanceTo(NewModelVertex()); }), kAbort);  // no point
}

TEST_F(KyrSubdVertexMeeting, IsIntersectedByVertex_IsStrictAtOneResolution) {
  SetFactory(&factory_);
  const double resolution = GetFactoryResolution();
  Vertex a, b, farther;
  KyrVqVertex* first = ModelVertexAt(0.0);
  KyrVqVertex* second = ModelVertexAt(resolution);
  KyrVqVertex* third = ModelVertexAt(3 * resolution);
  a.SetClass(first);
  b.SetClass(second);
  farther.SetClass(third);
  KyrSubdArrayOccurenceP results;
  a.IsIntersectedByVertex(&b, results);  // exactly one resolution apart: no meeting
  a.IsIntersectedByVertex(&farther, results);
  EXPECT_EQ(results.GetCount(), 0);
  EXPECT_EQ(a.GetIsoDimContentsCount(), 0);
  // The distance is measured between the classes, so a vertex without one cannot be tested.
  Vertex unclassed;
  EXPECT_EQ(CodeOf([&] { unclassed.IsIntersectedByVertex(&a, results); }), kAbort);
  EXPECT_EQ(CodeOf([&] { a.IsIntersectedByVertex(nullptr, results); }), kAbort);
  // Closer than the resolution they meet: a pair of twin intersection vertices, one placed at
  // each vertex on its point.
  KyrVqVertex* near = ModelVertexAt(resolution / 2);
  Vertex close;
  close.SetClass(near);
  // The classes decide whether the vertices meet, but the new intersection vertices rest on these
  // support points, so both must be set before the call.
  a.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
  close.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(resolution / 2, 0, 0)));
  // The pair's model vertex is made in the session's container body.
  KyrTestBrep brep(factory_);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 0, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep.Body();
    a.IsIntersectedByVertex(&close, results);
    parameters->_ContainerBody = nullptr;
  });
  // Only the intersection vertex on the argument is added to the results; the one on the calling
  // vertex is reached through the link between them.
  ASSERT_EQ(results.GetCount(), 1);
  KyrSubdIntersectionVertex* onClose = results[0]->CastToIntersectionVertex();
  ASSERT_NE(onClose, nullptr);
  KyrSubdIntersectionVertex* onA = KyrSubdIntersectionVertexGetInter(onClose);
  ASSERT_NE(onA, nullptr);
  EXPECT_EQ(onA->GetInterLink(), onClose);
  EXPECT_EQ(onClose->GetContainer(), &close);
  EXPECT_EQ(onClose->GetSupportPoint(), close.GetSupportPoint());
  EXPECT_EQ(onA->GetContainer(), &a);
  EXPECT_EQ(onA->GetSupportPoint(), a.GetSupportPoint());
  EXPECT_EQ(onA->GetContainerDimension(), 0);
  EXPECT_EQ(onA->GetCuttingKind(), 9);
  EXPECT_EQ(onA->GetOrigin(), KyrSubdBooleanTrue);
  EXPECT_EQ(onA->GetTopoStatus(), -1);
  EXPECT_EQ(a.GetIsoDimContentsCount(), 1);
  EXPECT_EQ(close.GetIsoDimContentsCount(), 1);
  ASSERT_NE(onA->GetVqVertex(), nullptr) << "the pair shares one new model vertex";
  EXPECT_EQ(onA->GetVqVertex(), onClose->GetVqVertex());
  KyrVqVertex* pair = onA->GetVqVertex();
  // Each twin leaves the shared model vertex and its container before it is disposed of, so
  // neither keeps a pointer to a dead object.
  for (KyrSubdIntersectionVertex* iv : {onA, onClose}) {
    pair->RemoveOccurence(iv, 0);
    iv->GetContainer()->UnlinkIsoDimContent(iv, 0);
    KyrSubdOccurence* dead = iv;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  }
  for (Vertex* v : {&a, &b, &farther, &close}) v->PreDeleteClean();
  KyrSubdSettingsHooks::Reset();
}

TEST_F(KyrSubdVertexMeeting, VertexInFace_NearAnEndOfTheEdgeIsPositionThree) {
  SetFactory(&factory_);
  const double resolution = GetFactoryResolution();
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start, end;
  edge.LinkStart(&start);
  edge.LinkEnd(&end);
  start.SetClass(ModelVertexAt(0.0));
  end.SetClass(ModelVertexAt(1.0));
  KyrSubdVertexInFace inside(nullptr);
  EXPECT_EQ(CodeOf([&] { inside.IsPositionnedByEdge(&edge); }), kAbort);  // no class
  // Half a resolution short of the end at 1.0 counts as being at that end; a quarter past the
  // start does so below.
  inside.SetClass(ModelVertexAt(1.0 - resolution / 2));
  EXPECT_EQ(inside.IsPositionnedByEdge(&edge), 3);
  inside.SetClass(ModelVertexAt(resolution / 4));
  EXPECT_EQ(inside.IsPositionnedByEdge(&edge), 3);
  // The casts give the braced list one element type, without which the loop would not compile.
  for (KyrSubdVertex* v : {static_cast<KyrSubdVertex*>(&start), static_cast<KyrSubdVertex*>(&end),
                           static_cast<KyrSubdVertex*>(&inside)})
    v->SetClass(nullptr);
  KyrSubdSettingsHooks::Reset();
}

// Away from both ends the position is the distance from the vertex's point to the edge's
// curve (a line or a circle): within the resolution inside, beyond it outside, and unset when
// the platform cannot measure it (a curve it does not support, or none).
TEST_F(KyrSubdVertexMeeting, VertexInFace_AwayFromTheEndsIsPositionedByItsDistanceToTheCurve) {
  SetFactory(&factory_);
  // Empties the record of owed members, so the check after the loop covers this test alone.
  ForgetOwedMembersMet();
  const double resolution = GetFactoryResolution();
  KyrSubdEdgeCurve edge;
  KyrSubdBoundingVertex start, end;
  edge.LinkStart(&start);
  edge.LinkEnd(&end);
  start.SetClass(ModelVertexAt(0.0));
  end.SetClass(ModelVertexAt(1.0));
  KyrSubdVertexInFace inside(nullptr);
  // The class stays at 0.5, far from both ends, so the end rule never applies. What varies by row
  // is the support point, which is the one measured against the curve.
  inside.SetClass(ModelVertexAt(0.5));
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCircle* circle = factory_.CreateCircle(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1), 1.0);
  KyrMathAxis axis;
  axis.Set(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0),
           KyrMathVector(0, 0, 1));
  // A helix, which the platform does not measure.
  KyrPLine* helix = factory_.CreatePLine(factory_.CreateCylinder(axis, 1.0), KyrSurParam(0, 0),
                                         KyrSurParam(1, 1));
  struct Row {
    const char* name;
    KyrCurve* curve;
    double offset;  // the vertex's point is (0.5, offset, 0): off the line at its middle
    int position;
  };
  // On the circle of radius 1, (0.5, sqrt(0.75)) gives 0.25 + 0.75 = 1 and lies on it, while (0.5,
  // 0) is 0.5 away. A distance of exactly one resolution counts as outside, as it does for two
  // vertices.
  const Row rows[] = {
      {"on the line", line, 0.0, 1},
      {"within the resolution", line, resolution / 2, 1},
      {"at the resolution", line, resolution, -1},
      {"far off", line, 1.0, -1},
      {"half the radius off the circle", circle, 0.0, -1},
      {"on the circle", circle, std::sqrt(0.75), 1},
      {"unsupported curve", helix, 0.0, 4},
      {"no curve", nullptr, 0.0, 4},
  };
  for (const Row& row : rows) {
    edge.SetSupportCurve(row.curve);
    inside.SetSupportPoint(factory_.CreateCartesianPoint(KyrMathPoint(0.5, row.offset, 0)));
    EXPECT_EQ(inside.IsPositionnedByEdge(&edge), row.position) << row.name;
  }
  EXPECT_TRUE(NoOwedMemberMet());
  // Curve and point belong to the factory, so the edge and the vertex let go of them while it
  // still exists.
  edge.SetSupportCurve(nullptr);
  inside.SetSupportPoint(nullptr);
  for (KyrSubdVertex* v : {static_cast<KyrSubdVertex*>(&start), static_cast<KyrSubdVertex*>(&end),
                           static_cast<KyrSubdVertex*>(&inside)})
    v->SetClass(nullptr);
  KyrSubdSettingsHooks::Reset();
}

// A vertex on a line at a parameter, through a point on an edge curve.
class OnCurveVertex : public KyrSubdVertex {
 public:
  KyrPointOnEdgeCurve* GetPOEC() override { return poec; }
  KyrPoint* GetPoint() override { return own; }
  KyrCurve* GetCurve() override { return curve; }
  void GetParamOnCurve(KyrCrvParam& param) override { param.SetParam(parameter); }
  // All sources start empty, so the test can add them one by one and see which of them the
  // computation uses.
  KyrPointOnEdgeCurve* poec = nullptr;
  KyrPoint* own = nullptr;
  KyrCurve* curve = nullptr;
  double parameter = 0.0;
};

TEST_F(KyrSubdVertexTest, ComputeMathPoint_FromTheOwnPointOrTheCurve) {
  OnCurveVertex v;
  KyrMathPoint point;
  EXPECT_EQ(CodeOf([&] { v.ComputeMathPoint(point); }), kAbort);  // neither
  v.own = factory_.CreateCartesianPoint(KyrMathPoint(4, 5, 6));
  // A null return means success, and the coordinates are then in the argument.
  EXPECT_EQ(v.ComputeMathPoint(point), nullptr);
  EXPECT_DOUBLE_EQ(point.GetY(), 5);
  KyrLine* line = factory_.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  KyrEdgeCurve* edgeCurve = factory_.CreateEdgeCurve(line);
  v.poec = factory_.CreatePointOnEdgeCurve(line, KyrCrvParam(0.0), edgeCurve);
  ASSERT_NE(v.poec, nullptr);
  // The own point is still set, yet the call now fails: once there is a point on an edge curve, it
  // takes precedence and needs the curve.
  EXPECT_EQ(CodeOf([&] { v.ComputeMathPoint(point); }), kAbort);  // no curve
  v.curve = line;
  // A quarter of the line from 0 to 2 is x = 0.5. The point on the edge curve was made at
  // parameter 0, which would give x = 0, so the parameter comes from the vertex.
  v.parameter = 0.25;
  EXPECT_EQ(v.ComputeMathPoint(point), nullptr);
  EXPECT_DOUBLE_EQ(point.GetX(), 0.5);
  EXPECT_DOUBLE_EQ(point.GetY(), 0.0);
}
