// The edge curve: identity and pool, the modifiable mark, the twin data as seen without any,
// the model-side answers and the dump of the bounding-edge family.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSubdAdjacentLink.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqFace.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

using KyrSubdTest::CodeOf;

namespace {

// Code expected below from calls that need twin data the edge curve doesn't have. The internal
// error, 0x2000d, is a different code, so the two cases can't be confused.
constexpr unsigned kBrokenLink = 0x2000c;

// Builds the address text as the dump writes it, with the space before the bracket and the one
// after it: a pointer of value 0x1f40 gives " (0x1f40) ". Both spaces count, because the dump is
// compared character by character.
std::string Addr(const void* p) {
  // A 64-bit address takes at most 16 hex digits, so with the six other characters and the
  // terminator 23 bytes are enough.
  char text[32];
  std::snprintf(text, sizeof text, " (0x%" PRIxPTR ") ", reinterpret_cast<uintptr_t>(p));
  return text;
}

}  // namespace

TEST(KyrSubdEdgeCurve, NewEdgeCurve_IsAnEdgeCurveOfTheBoundingEdgeFamily) {
  KyrSubdEdgeCurve e;
  EXPECT_EQ(e.GetSubdType(), 0x201u);
  // The type code has to answer to each wider family as well as to its own value. The face type
  // checked after the loop shows that the test can also say no.
  for (uint32_t family : {KyrSubdOccurence::kBoundingEdgeType, KyrSubdOccurence::kEdgeType,
                          KyrSubdOccurence::kUpperDimContainerType})
    EXPECT_TRUE(KyrSubdOccurence::IsSubdTypeOf(e.GetSubdType(), family)) << std::hex << family;
  EXPECT_FALSE(KyrSubdOccurence::IsSubdTypeOf(e.GetSubdType(), KyrSubdOccurence::kFaceType));
  EXPECT_STREQ(e.IsA(), "KyrSubdEdgeCurve");
  EXPECT_EQ(e.GetOrxSubdType(), 679);
  EXPECT_EQ(e.IsEC(), KyrSubdBooleanTrue);
  EXPECT_EQ(e.IsIE(), KyrSubdBooleanFalse);
  // The three casts must give back this very object, not a copy or a null pointer.
  EXPECT_EQ(e.CastToEdgeCurve(), &e);
  EXPECT_EQ(e.CastToBoundingEdge(), &e);
  EXPECT_EQ(e.CastToEdge(), &e);
  EXPECT_EQ(e.IsHiddenOccurence(), KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetVqTopologyLeader(), nullptr);
  EXPECT_EQ(e.GetTwinData(), nullptr);
  EXPECT_EQ(e.GetAdjacentLinks(), nullptr);
  EXPECT_EQ(e.IsModifiable(), KyrSubdBooleanUnset);
  // The second GetName overwrites the short name in the same buffer. "SubdEdgeCurve" needs 14
  // bytes with its terminator.
  char name[30] = {};
  e.GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, "EC");
  e.GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, "SubdEdgeCurve");
}

TEST(KyrSubdEdgeCurve, Allocation_UsesTheEdgeCurvePoolAndFreesItsVertices) {
  // The live counts belong to the whole process, so the test compares them with their values at
  // the start and not with zero.
  const long curves = KyrOrxPoolStats::Live("KyrSubdEdgeCurve");
  const long vertices = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
  // The constructor with three null arguments makes its own two bounding vertices, which is why
  // the vertex count grows by two. A default-built edge curve has none, as the dump test shows
  // with NULL_START and NULL_END.
  KyrSubdEdgeCurve* e = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdEdgeCurve"), curves + 1);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), vertices + 2);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdEdgeCurve"), 300);
  EXPECT_EQ(KyrOrxPoolStats::BlockCount("KyrSubdBoundingVertex"), 500);
  e->IsolateAndDelete();
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdEdgeCurve"), curves);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), vertices);
}

TEST(KyrSubdEdgeCurve, DeletedWithoutIsolation_GivesBackItsBoundingVertices) {
  const long curves = KyrOrxPoolStats::Live("KyrSubdEdgeCurve");
  const long vertices = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
  // The pointer has the base type because the call below takes it by reference and sets it to
  // null. A pointer to the derived type could not be bound there.
  KyrSubdOccurence* e = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
  // With no isolation first, TRUE goes with an immediate deletion here: both live counts are back
  // at their starting values right after the call.
  EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(e), KyrSubdBooleanTrue);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdEdgeCurve"), curves);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), vertices);
}

TEST(KyrSubdEdgeCurve, ExhaustedVertexPool_IsAnInternalError) {
  const long vertices = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
  // The edge curve below is a local object and takes nothing from its own pool, so the one failing
  // allocation falls on a bounding vertex.
  KyrOrxPoolStats::FailNextAllocations(1);
  EXPECT_EQ(CodeOf([&] { KyrSubdEdgeCurve e(nullptr, nullptr, nullptr); }), 0x2000du);
  // The failed construction must leave no vertex behind, so the count is the one taken before it.
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), vertices);
}

// The modifiable mark: written value and value read back.
TEST(KyrSubdEdgeCurve, SetIsModifiable_StoresATriState) {
  KyrSubdEdgeCurve e;
  // Each row is the value written and the value read back. -1, 0 and 1 come back unchanged;
  // anything else reads as 2, so 7 and -3 both give 2. All rows use the same object, so each write
  // must also replace the previous value completely.
  const std::pair<int, int> rows[] = {{1, 1}, {-1, -1}, {0, 0}, {7, 2}, {-3, 2}, {2, 2}};
  for (const auto& [written, read] : rows) {
    e.SetIsModifiable(static_cast<KyrSubdBoolean>(written));
    EXPECT_EQ(e.IsModifiable(), read) << written;
  }
  // Other nibbles are untouched.
  EXPECT_EQ(e.GetOriVsClass(), KyrSubdBooleanUnset);
  EXPECT_EQ(e.GetOriVsEdgeDomain(), KyrSubdBooleanUnset);
}

TEST(KyrSubdEdgeCurve, TwinDataQueries_WithoutTwinDataAreABrokenLink) {
  KyrSubdEdgeCurve e;
  // The argument decides what missing twin data means: with FALSE the answer is null, with TRUE,
  // the first call in the list below, it is an error.
  EXPECT_EQ(e.GetTwin(KyrSubdBooleanFalse), nullptr);
  // Each call has its own lambda because an error ends the lambda it is raised in; put together,
  // the first would hide the rest. The setters fail too, even when given null.
  const std::function<void()> calls[] = {
      [&] { e.GetTwin(KyrSubdBooleanTrue); },
      [&] { e.GetLeft(); },
      [&] { e.GetRight(); },
      [&] { e.SetTwin(nullptr); },
      [&] { e.SetLeft(nullptr); },
      [&] { e.SetRight(nullptr); },
      [&] { e.GetInter(); },
      [&] { e.SetInter(nullptr); },
  };
  for (const auto& call : calls) EXPECT_EQ(CodeOf(call), kBrokenLink);
}

TEST(KyrSubdEdgeCurve, LinkedToDuplicateWith_AreItsTwoVertices) {
  KyrSubdEdgeCurve* e = new KyrSubdEdgeCurve(nullptr, nullptr, nullptr);
  KyrSubdArrayOccurenceP linked;
  e->GetLinkedToDuplicateWith(linked);
  // A fatal check, since the two lines below index the array. The order matters as well: start
  // first, then end.
  ASSERT_EQ(linked.GetCount(), 2);
  EXPECT_EQ(linked[0], e->GetStart());
  EXPECT_EQ(linked[1], e->GetEnd());
  // A bounding vertex answers for its edge.
  EXPECT_EQ(e->GetStart()->IsHiddenOccurence(), KyrSubdBooleanFalse);
  KyrSubdArrayOccurenceP fromVertex;
  // The relation runs both ways: the edge curve names its two vertices, and a vertex names the
  // single edge curve it bounds.
  e->GetStart()->GetLinkedToDuplicateWith(fromVertex);
  ASSERT_EQ(fromVertex.GetCount(), 1);
  EXPECT_EQ(fromVertex[0], e);
  e->IsolateAndDelete();
}

// The model edge an edge curve stands for is its own class, made nothing new; without class the
// question is the engine's internal error.
TEST(KyrSubdEdgeCurve, ComputeAdequatEdge_IsItsModelEdge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // Forgotten only after the model is built, so that the check further down covers just the calls
  // on the edge curve.
  ForgetOwedMembersMet();
  KyrSubdEdgeCurve curve;
  EXPECT_EQ(CodeOf([&] { curve.ComputeAdequatEdge(); }), 0x2000du);
  model->LinkOccurence(&curve);
  // The count is taken after linking; an equal count afterwards shows that the answer was the
  // existing model edge and that the factory got no new object.
  const int objects = factory.Size();
  EXPECT_EQ(curve.ComputeAdequatEdge(), model);
  EXPECT_EQ(factory.Size(), objects);
  EXPECT_TRUE(NoOwedMemberMet());
  // The curve is a local object declared after the factory, so it is destroyed first. Without this
  // call the model edge would still list it at that point.
  model->RemoveOccurence(&curve, 0);
}

TEST(KyrSubdEdgeCurve, Dump_ShortAndFullForms) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdEdgeCurve e, next;
  // One neighbour is set so that the full dump shows a link with an address among the null ones.
  e.SetNextInEdgeDomain(&next);
  e.SubdDumpDebug(KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxOutput::GetOut().GetText(), "EC" + Addr(&e));

  // Without this the short form would still stand in front of the full one in the collected text.
  KyrOrxOutput::GetOut().ClearText();
  e.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  // The text is already copied, and the redirection ends before the first fatal check, so a
  // failure there can't leave it on for later tests.
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string tail =
      "  _LowerDimContents     :  AUCUNE\n"
      "  _Class                :  (NULL)\n"
      "  _Curve                :  (NULL)\n"
      "  _Start ==> _End       :  NULL_START ==> NULL_END\n"
      "  _ConfusedEdge         :  (NULL)\n"
      "  _MultiConfused        :  _FALSE_\n"
      "  _OriVsEdgeDomain      :  _UNSET_\n"
      "  _IsModifiable         :  _UNSET_\n"
      "  _EdgeDomain           :  (NULL)\n"
      "  _PreviousInEdgeDomain :  (NULL)\n"
      "  _NextInEdgeDomain     :  EC" +
      Addr(&next) + "\n" + "  _TwinData             :  (NULL)\n";
  // If the text were shorter than the tail, the unsigned subtraction below would wrap round and
  // substr would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_NE(text.find(" SubdEdgeCurve" + Addr(&e)), std::string::npos);
}

// A clone stands where the edge curve stands: modifiable, on its support, in its domain with its
// orientations; an edge curve with twin data has its clone made with twin data too.
TEST(KyrSubdEdgeCurveOnACube, CloneSelf_CopiesThePlaceOfTheEdgeCurve) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdBoundingEdge* edge = KyrTestBrep::Loops(cube.faces[0]).front()->GetFirstEdge();
  ASSERT_NE(edge, nullptr);
  KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  // The order is fixed: BecomeTwin changes the source curve for good, so the case without twin
  // data has to come first.
  for (bool twin : {false, true}) {
    SCOPED_TRACE(twin ? "with twin data" : "without twin data");
    if (twin) curve->BecomeTwin(1);
    KyrSubdOccurence* made = curve->CloneSelf();
    ASSERT_NE(made, nullptr);
    KyrSubdEdgeCurve* clone = made->CastToEdgeCurve();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, curve);
    EXPECT_EQ(clone->IsModifiable(), KyrSubdBooleanTrue);
    EXPECT_EQ(clone->GetSupportCurve(), curve->GetSupportCurve());
    EXPECT_EQ(clone->GetOriVsClass(), curve->GetOriVsClass());
    EXPECT_EQ(clone->ReturnEdgeDomain(), curve->ReturnEdgeDomain());
    EXPECT_EQ(clone->GetOriVsEdgeDomain(), curve->GetOriVsEdgeDomain());
    EXPECT_EQ(clone->GetTwinData() != nullptr, twin);
    EXPECT_EQ(clone->GetClass(), nullptr) << "the clone is no occurrence of the class yet";
    // The clone carries the loop as its domain, so that reference is dropped before the clone is
    // isolated and deleted.
    clone->SetEdgeDomain(nullptr);
    clone->IsolateAndDelete();
  }
}

// Across the cube's shell an edge curve faces the other face's edge curve of its model edge,
// found from the sides when no record links them, and from the record once one does; no shell,
// no answer. The session's shell is left as it was.
TEST(KyrSubdEdgeCurveOnACube, GetAdjacentEdge_IsTheOtherFacesUseOfTheEdge) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrVqShell* shell = cube.shells[0];
  KyrVqEdge* model = brep.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  // One use for each of the two faces that meet at this edge; the two index accesses below rely on
  // it.
  ASSERT_EQ(model->GetSubdEdgesCount(), 2);
  KyrSubdEdgeCurve* a = model->GetSubdEdges()[0]->CastToEdgeCurve();
  KyrSubdEdgeCurve* b = model->GetSubdEdges()[1]->CastToEdgeCurve();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->GetAdjacentEdge(nullptr, 0), nullptr);
  EXPECT_EQ(a->GetAdjacentEdge(a->ReturnEdgeDomain(), 0), nullptr) << "a loop is no shell";
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    // No adjacency record has been made yet, so both answers come from the sides of the two faces.
    EXPECT_EQ(a->GetAdjacentEdge(shell, 0), b);
    EXPECT_EQ(b->GetAdjacentEdge(shell, 0), a);
    EXPECT_EQ(parameters->_CurrentShell, nullptr);
  });
  // A product of -1 means that one side is 1 and the other -1: the two uses lie on opposite sides
  // of the shell.
  EXPECT_EQ(a->GetSubdSide(shell, 0) * b->GetSubdSide(shell, 0), -1);
  // From here on a record links the two curves, and the same question is answered from it, now
  // outside the session.
  ASSERT_EQ(KyrSubdEdgeCheckAdjacency(a, b, shell), 0);
  EXPECT_EQ(a->GetAdjacentEdge(shell, 0), b);
  EXPECT_TRUE(NoOwedMemberMet());
}

namespace {

// The separation of a cube's edge curve by a face surface of the cube: a missing face or a dead
// end vertex is the internal error before anything is made.
TEST(KyrSubdEdgeCurveOnACube, IsSeparatedByFaceSurface_RefusesBrokenArguments) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrSubdEdgeCurve* curve =
      KyrTestBrep::Loops(cube.faces[0]).front()->GetFirstEdge()->CastToEdgeCurve();
  ASSERT_NE(curve, nullptr);
  auto* face = dynamic_cast<KyrSubdFaceSurface*>(cube.faces[1]->GetSubdFace());
  ASSERT_NE(face, nullptr);
  // Taken before the refused calls; the same count afterwards shows that neither of them made an
  // intersection edge.
  const long edges = KyrOrxPoolStats::Live("KyrSubdIntersectionEdge");
  KyrSubdArrayOccurenceP pieces(2);
  EXPECT_EQ(KyrSubdTest::CodeOf([&] { curve->IsSeparatedByFaceSurface(nullptr, pieces); }),
            0x2000du);
  // Kept so that it can be put back: the curve belongs to the cube, which must be whole again
  // before it is torn down.
  KyrSubdBoundingVertex* start = curve->GetStart();
  curve->SetStart(nullptr);
  EXPECT_EQ(KyrSubdTest::CodeOf([&] { curve->IsSeparatedByFaceSurface(face, pieces); }),
            0x2000du);
  curve->SetStart(start);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdIntersectionEdge"), edges);
  EXPECT_EQ(pieces.GetCount(), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
