// The bounding vertex: identity and pool, its edge binding and orientation, the answers it
// gives for its edge, touch, isolation and the dump.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <ostream>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSubdArrayBoundingVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqVertex.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

// Code that CodeOf gives when a call refuses its arguments or the vertex's state. The tests tell
// it apart from 0x2000c, raised by calls that need a twin record when there is none, from 0x20002,
// and from 0, which means that nothing was raised.
constexpr unsigned kAbort = 0x2000d;

// Builds the address text exactly as the dump writes it, blanks included, with upper-case hex
// digits: a pointer of value 0x1A2B gives " (0x1A2B) ". The longest 64-bit result takes 23 bytes
// with its terminator, so the 32-byte buffer is enough.
std::string Addr(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, " (0x%" PRIxPTR ") ", reinterpret_cast<uintptr_t>(p));
  return text;
}

}  // namespace

TEST(KyrSubdBoundingVertex, NewVertex_IsUnboundWithOrientationUnset) {
  KyrSubdBoundingVertex v;
  EXPECT_EQ(v.GetSubdType(), 0x0F000001u);
  EXPECT_TRUE(KyrSubdOccurence::IsSubdTypeOf(v.GetSubdType(), KyrSubdOccurence::kVertexType));
  EXPECT_STREQ(v.IsA(), "KyrSubdBoundingVertex");
  EXPECT_EQ(v.GetOrxSubdType(), 668);
  EXPECT_EQ(v.IsBV(), KyrSubdBooleanTrue);
  EXPECT_EQ(v.IsCLV(), KyrSubdBooleanFalse);
  EXPECT_EQ(v.IsIV(), KyrSubdBooleanFalse);
  EXPECT_EQ(v.CastToBoundingVertex(), &v);
  EXPECT_EQ(v.GetDimension(), 0);
  EXPECT_EQ(v.GetEdge(), nullptr);
  EXPECT_EQ(v.GetOriVsEdge(), KyrSubdBooleanUnset);
  EXPECT_EQ(v.GetAdjacentVertex(), nullptr);
  EXPECT_EQ(v.GetTwinData(), nullptr);
  EXPECT_EQ(v.GetSupportOccurence(), nullptr);
  EXPECT_EQ(v.GetPOEC(), nullptr);
  // Without twin data: no twin, not multi-confused, nothing to clean.
  EXPECT_EQ(v.GetTwinInter(), nullptr);
  EXPECT_EQ(v.RetrieveInterVertex(), nullptr);
  EXPECT_EQ(v.IsMultiConfused(), KyrSubdBooleanFalse);
  // With no record to hold the state, the setter has nowhere to write: the TRUE given here is
  // dropped without an error, and the answer stays FALSE.
  v.SetMultiConfused(KyrSubdBooleanTrue);
  v.CleanTwin(KyrSubdBooleanFalse);
  EXPECT_EQ(v.IsMultiConfused(), KyrSubdBooleanFalse);
  // Without edge: hidden, not lying on, no shells.
  EXPECT_EQ(v.IsHiddenOccurence(), KyrSubdBooleanTrue);
  // Starts as TRUE so that the FALSE expected below proves that the call writes its output
  // argument even when its answer is negative.
  KyrSubdBoolean representation = KyrSubdBooleanTrue;
  EXPECT_EQ(v.BelongsToLyingOn(representation), KyrSubdBooleanFalse);
  EXPECT_EQ(representation, KyrSubdBooleanFalse);
  // A non-null value that is only compared. Both pointers start non-null, so finding them null
  // afterwards shows that RetrieveShells overwrites each of them when there is no edge.
  KyrVqShell* first = reinterpret_cast<KyrVqShell*>(8);
  KyrVqShell* second = first;
  v.RetrieveShells(first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(CodeOf([&] { v.IsModifiable(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.GetHighestDomain(); }), 0x20002u);  // in no domain without edge
  char name[30] = {};
  v.GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, "BV");
  v.GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, "SubdBoundingVertex");
}

TEST(KyrSubdBoundingVertex, Allocation_UsesTheBoundingVertexPool) {
  // The counts are taken before the allocation and compared as differences, so vertices left alive
  // elsewhere in the same process do not disturb the result.
  const long live = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
  const long occurrences = KyrOrxPoolStats::Live("KyrSubdOccurence");
  // Held through the base class on purpose: the checks below show that the allocation is charged
  // to the pool of the class being created and that the base class's pool does not move.
  KyrSubdOccurence* v = new KyrSubdBoundingVertex;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdOccurence"), occurrences);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubdBoundingVertex"), kyrorxPoolTOPO);
  // This call takes the vertex over. With no collection under way it is released at once, which
  // brings the live count back to its first value, so no delete may follow.
  EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(v), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), live);
}

TEST(KyrSubdBoundingVertex, SetEdge_DetachesTheVertexFromItsFormerEdge) {
  KyrSubdEdgeCurve first, second;
  KyrSubdBoundingVertex v;
  // LinkEnd ties both sides, the edge's end and the vertex's edge, whereas SetEdge below writes
  // the vertex's side and only clears the link of the edge being left.
  first.LinkEnd(&v);
  v.SetEdge(&second);
  EXPECT_EQ(first.GetEnd(), nullptr);
  EXPECT_EQ(v.GetEdge(), &second);
  EXPECT_EQ(second.GetStart(), nullptr);  // the new edge's links are not set here
  v.SetEdge(&second);                     // the same edge: nothing changes
  EXPECT_EQ(v.GetEdge(), &second);
}

TEST(KyrSubdBoundingVertex, OnAnEdge_AnswersAsItsEdge) {
  KyrSubdEdgeCurve e;
  KyrSubdBoundingVertex v;
  // Being linked as the start is enough for the vertex to take its support, visibility and
  // modifiability from the edge; the modifiable flag is changed on the edge alone and the vertex's
  // answer follows.
  e.LinkStart(&v);
  EXPECT_EQ(v.GetSupportOccurence(), &e);
  EXPECT_EQ(v.IsHiddenOccurence(), KyrSubdBooleanFalse);
  EXPECT_EQ(v.GetVqTopologyLeader(), nullptr);  // the edge curve's domain
  e.SetIsModifiable(KyrSubdBooleanTrue);
  EXPECT_EQ(v.IsModifiable(), KyrSubdBooleanTrue);
  e.SetIsModifiable(KyrSubdBooleanFalse);
  EXPECT_EQ(v.IsModifiable(), KyrSubdBooleanFalse);
  // A collected edge is still reachable through the vertex but may no longer be questioned.
  // GetHighestDomain therefore gives kAbort here, not the 0x20002 it gives when there is no edge
  // at all.
  e.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { v.IsModifiable(); }), kAbort);
  EXPECT_EQ(CodeOf([&] { v.GetHighestDomain(); }), kAbort);
  // The live mark is put back so that the edge does not reach its destruction marked as collected.
  e.SetCollectorMark(KyrSubdOccurence::kLiveMark);
}

TEST(KyrSubdBoundingVertex, IsTouched_WhenIntersectionVerticesArePlacedAtIt) {
  KyrSubdBoundingVertex v;
  EXPECT_EQ(v.IsTouched(), KyrSubdBooleanFalse);
  Occurrence cutting("IV", 0);
  v.LinkIsoDimContent(&cutting, 0);
  EXPECT_EQ(v.IsTouched(), KyrSubdBooleanTrue);
  // The cutting is declared after the vertex and is destroyed before it, so it has to be unlinked
  // here or the vertex would still list an object that is gone.
  v.UnlinkIsoDimContent(&cutting, 0);
  v.CompactIsoDimContents();
}

TEST(KyrSubdBoundingVertex, Isolate_ClearsTheEdgeLinkOfItsOrientation) {
  KyrSubdEdgeCurve e;
  KyrSubdBoundingVertex start, end;
  e.LinkStart(&start);
  e.LinkEnd(&end);
  // The orientation selects which link of the edge is cleared: this vertex was linked as the end,
  // so the end goes to null and the start stays.
  end.Isolate();
  EXPECT_EQ(e.GetEnd(), nullptr);
  EXPECT_EQ(e.GetStart(), &start);
  // With the orientation unset there is no telling which end of the edge to clear. Isolate raises
  // the error before touching the edge, so the start link is still there afterwards.
  start.SetOriVsEdge(KyrSubdBooleanUnset);
  EXPECT_EQ(CodeOf([&] { start.Isolate(); }), kAbort);
  EXPECT_EQ(e.GetStart(), &start);
}

TEST(KyrSubdBoundingVertex, Dump_FullFormWritesEdgeOrientationNeighbourAndTwinData) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdBoundingVertex lone, bound;
  lone.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string loneText = KyrOrxOutput::GetOut().GetText();
  // The output accumulates, so it is emptied after each dump; otherwise the short text, compared
  // as a whole below, would also hold the full dumps.
  KyrOrxOutput::GetOut().ClearText();

  KyrSubdEdgeCurve e;
  e.LinkEnd(&bound);
  bound.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string boundText = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  bound.SubdDumpDebug(KyrSubdBooleanTrue);
  const std::string shortText = KyrOrxOutput::GetOut().GetText();
  // Redirection ends before the first assertion, because a failing ASSERT leaves the test at once
  // and would keep the output redirected for the tests that follow.
  KyrOrxOutput::RedirectStandardToStrings(false);

  // Only the end of the dump is compared, from the contents line on, so the lines written before
  // it can change without breaking this check.
  const std::string loneTail =
      "  _IsoDimContents       :  AUCUNE\n"
      "  _Point                :  (NULL)\n"
      "\n"
      "  _Edge                 :  (NULL)\n"
      "  _OriVsEdge            =  _UNSET_\n"
      "  _AdjacentVertex       :  (NULL)\n"
      "  _TwinData             :  (NULL)\n";
  // Guards the subtraction below: sizes are unsigned, so a text shorter than the tail would wrap
  // to a huge offset and make substr throw.
  ASSERT_GE(loneText.size(), loneTail.size());
  EXPECT_EQ(loneText.substr(loneText.size() - loneTail.size()), loneTail);
  EXPECT_NE(loneText.find(" SubdBoundingVertex" + Addr(&lone)), std::string::npos);

  EXPECT_NE(boundText.find("  _Edge                 :  EC" + Addr(&e) +
                           "\n"
                           "  _OriVsEdge            =  _FALSE_\n"),
            std::string::npos);
  // The short form is the short name and the address alone, with no line break after them, hence
  // the comparison of the whole text.
  EXPECT_EQ(shortText, "BV" + Addr(&bound));
}

// ---- Twin data services -----------------------------------------------------------------

TEST(KyrSubdBoundingVertex, TwinDataServices_NeedTheRecord) {
  // Built without an argument, so it has no twin record. Calls that work through the record fail
  // with 0x2000c, while CleanTwin treats the missing record as nothing to do.
  KyrSubdBoundingVertex bare;
  bare.CleanTwin(KyrSubdBooleanTrue);  // nothing to clean
  EXPECT_EQ(CodeOf([&] { bare.Destroy(nullptr); }), 0x2000cu);
  EXPECT_EQ(CodeOf([&] { bare.GetTwin(); }), 0x2000cu);
  EXPECT_EQ(CodeOf([&] { bare.SetTwin(nullptr); }), 0x2000cu);
  EXPECT_EQ(CodeOf([&] { bare.LinkTwinInter(nullptr, 1); }), 0x2000cu);
  EXPECT_EQ(CodeOf([&] { bare.CheckNoOtherKeptInClass(); }), 0x2000cu);
  EXPECT_EQ(CodeOf([&] { bare.CopySupportPoint(nullptr); }), kAbort);
  EXPECT_EQ(CodeOf([&] { bare.ReservedOperation(); }), 0x20002u);

  bare.CreateTwinData();
  KyrSubdTwinVertexData* data = bare.GetTwinData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetOwner(), &bare);
  bare.CreateTwinData();  // a second call keeps the record
  EXPECT_EQ(bare.GetTwinData(), data);
  EXPECT_EQ(bare.GetTwin(), nullptr);
  EXPECT_EQ(bare.GetTwinInter(), nullptr);
  EXPECT_EQ(bare.RetrieveInterVertex(), nullptr);
  // The same call that failed before CreateTwinData now gives 0: a null twin is accepted, and it
  // was the missing record that was refused.
  EXPECT_EQ(CodeOf([&] { bare.SetTwin(nullptr); }), 0u);
  bare.CleanTwin(KyrSubdBooleanTrue);
  EXPECT_EQ(bare.GetTwinData(), nullptr);
}

TEST(KyrSubdBoundingVertex, CleanTwinAndIsolate_ReleaseTheTwinOnBothSides) {
  // The argument 1 gives each vertex its twin record at construction, so GetTwinData can be used
  // without calling CreateTwinData first.
  KyrSubdBoundingVertex a(1), b(1), c(1), d(1);
  a.GetTwinData()->LinkTwin(&b);
  // The two sides end differently: the cleaned vertex loses its whole record, while the twin keeps
  // its own record and only forgets its partner.
  a.CleanTwin(KyrSubdBooleanTrue);
  EXPECT_EQ(a.GetTwinData(), nullptr);
  EXPECT_EQ(b.GetTwinData()->GetTwin(), nullptr);

  c.GetTwinData()->LinkTwin(&d);
  // Isolate also releases the twin. This vertex lies on no edge, so its unset orientation is not
  // an error here as it is for a vertex on an edge.
  c.Isolate();
  EXPECT_EQ(c.GetTwinData(), nullptr);
  EXPECT_EQ(d.GetTwinData()->GetTwin(), nullptr);

  // Destroy: the twin forgets its twin, the record goes, the vertex is isolated.
  KyrSubdEdgeCurve e;
  KyrSubdBoundingVertex start(1);
  e.LinkStart(&start);
  // Needed for the Destroy below, which refuses to run when the twin lies on an edge that may not
  // be modified.
  e.SetIsModifiable(KyrSubdBooleanTrue);
  // Reuses the record that survived the cleaning of its first twin, which shows that a released
  // vertex can be paired again.
  b.GetTwinData()->LinkTwin(&start);
  b.Destroy(nullptr);
  EXPECT_EQ(b.GetTwinData(), nullptr);
  EXPECT_EQ(start.GetTwinData()->GetTwin(), nullptr);
  // Some of these have already lost their record and others still hold one; cleaning accepts both,
  // so the loop need not tell them apart.
  for (KyrSubdBoundingVertex* v : {&a, &b, &c, &d, &start}) v->CleanTwin(KyrSubdBooleanTrue);
}

// Destroy changes the twin as well, so it needs the twin's edge to be modifiable. The refusal
// comes before any unlinking: the twin still points back to the vertex afterwards.
TEST(KyrSubdBoundingVertex, Destroy_RefusesAnUnmodifiableTwin) {
  KyrSubdEdgeCurve frozen;
  KyrSubdBoundingVertex a(1), start(1);
  frozen.LinkStart(&start);
  frozen.SetIsModifiable(KyrSubdBooleanFalse);
  a.GetTwinData()->LinkTwin(&start);
  EXPECT_EQ(CodeOf([&] { a.Destroy(nullptr); }), kAbort);
  EXPECT_EQ(start.GetTwinData()->GetTwin(), &a);
  a.CleanTwin(KyrSubdBooleanTrue);
  start.CleanTwin(KyrSubdBooleanTrue);
}

TEST(KyrSubdBoundingVertex, AppendIfOnEdgeOfClass_OnlyForIntersectionOrConfusedEdges) {
  KyrSubdBoundingVertex v;
  KyrSubdArrayBoundingVertexP vertices;
  // The missing array is refused even though the vertex has no edge; with an array given, the same
  // vertex simply answers 0.
  EXPECT_EQ(CodeOf([&] { v.AppendIfOnEdgeOfClass(nullptr, nullptr, nullptr); }), kAbort);
  EXPECT_EQ(v.AppendIfOnEdgeOfClass(nullptr, &vertices, nullptr), 0);  // no edge
  KyrSubdEdgeCurve e;
  e.LinkStart(&v);
  EXPECT_EQ(v.AppendIfOnEdgeOfClass(nullptr, &vertices, nullptr), 0);  // an edge curve
  EXPECT_EQ(vertices.GetCount(), 0);
}

TEST(KyrSubdBoundingVertex, DumpWithTwinData_WritesTheRecord) {
  KyrSubdBoundingVertex a(1), b(1);
  a.GetTwinData()->LinkTwin(&b);
  KyrOrxOutput::RedirectStandardToStrings(true);
  a.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  const std::string tail =
      "  _TwinData             :  \n"
      "    _Inter              :  (NULL)\n"
      "    _Twin               :  BV" +
      Addr(&b) +
      "\n"
      "    _Left               :  (NULL)\n"
      "    _Right              :  (NULL)\n"
      "    _IsMultiConfused    =  _FALSE_\n"
      "    _PosiVs2DDisco      =  UNSET\n";
  // Same guard as for the dump without a record: it keeps the unsigned subtraction from wrapping
  // when the text is too short.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // The first call unties the pair and drops one record; the second is still needed for the record
  // that the other vertex keeps.
  a.CleanTwin(KyrSubdBooleanTrue);
  b.CleanTwin(KyrSubdBooleanTrue);
}

// ---- Cloning ----------------------------------------------------------------------------

TEST(KyrSubdBoundingVertex, Clone_OfAnAdjacentPairClonesEachOnceAndLinksTheClones) {
  KyrGeoFactory factory;
  KyrCloneManager manager(&factory, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  KyrSubdBoundingVertex a, b;
  a.SetAdjacentVertex(&b);
  a.SetOriVsEdge(KyrSubdBooleanTrue);
  b.SetOriVsEdge(KyrSubdBooleanFalse);
  // One call clones the pair: the neighbour is reached through the adjacency and its clone is
  // linked back to this one. The map keeps one entry per original, so asking for the neighbour's
  // clone later returns the existing one and the size stays 2.
  auto* ca = static_cast<KyrSubdBoundingVertex*>(a.Clone(manager, map));
  ASSERT_NE(ca, nullptr);
  auto* cb = ca->GetAdjacentVertex();
  ASSERT_NE(cb, nullptr);
  EXPECT_NE(ca, &a);
  EXPECT_NE(cb, &b);
  EXPECT_EQ(cb->GetAdjacentVertex(), ca);
  EXPECT_EQ(ca->GetOriVsEdge(), KyrSubdBooleanTrue);
  EXPECT_EQ(cb->GetOriVsEdge(), KyrSubdBooleanFalse);
  EXPECT_EQ(b.Clone(manager, map), cb);  // already cloned: the same clone
  EXPECT_EQ(map.Size(), 2);
  // The source must be a bounding vertex: another occurrence, even of dimension 0, is refused,
  // whereas a null source is accepted and changes nothing.
  EXPECT_EQ(CodeOf([&] {
              Occurrence plain("T", 0);
              ca->CopyData(&plain, manager, map);
            }),
            kAbort);
  ca->CopyData(nullptr, manager, map);  // nothing
  // The clones belong to the caller, and neither the manager nor the map is relied on to free
  // them.
  delete ca;
  delete cb;
}

TEST(KyrSubdBoundingVertex, CopyData_DetachesTheVertexFromItsFormerEdge) {
  KyrGeoFactory factory;
  KyrCloneManager manager(&factory, 0, nullptr);
  KyrOrxHashTableWithAssoc map;
  KyrSubdEdgeCurve sourceEdge, cloneEdge, former;
  KyrSubdBoundingVertex source, target;
  sourceEdge.LinkEnd(&source);
  former.LinkEnd(&target);
  // Registering the edge's clone beforehand lets CopyData translate the source's edge into this
  // one through the map, so the test controls which edge the target receives.
  map.Insert(&sourceEdge, &cloneEdge);  // the edge's clone is known
  target.CopyData(&source, manager, map);
  EXPECT_EQ(target.GetEdge(), &cloneEdge);
  EXPECT_EQ(former.GetEnd(), nullptr);
  EXPECT_EQ(cloneEdge.GetEnd(), nullptr);  // the new edge's link is not set here
  EXPECT_EQ(target.GetOriVsEdge(), KyrSubdBooleanFalse);
}

// CloneSelf copies whether there is a twin record, not the bindings: the clone starts without edge
// and with its orientation unset.
TEST(KyrSubdBoundingVertex, CloneSelf_KeepsThePointAndTheKindOfRecord) {
  KyrSubdBoundingVertex plain, met(1);
  KyrSubdOccurence* first = plain.CloneSelf();
  KyrSubdOccurence* second = met.CloneSelf();
  auto* a = static_cast<KyrSubdBoundingVertex*>(first);
  auto* b = static_cast<KyrSubdBoundingVertex*>(second);
  EXPECT_EQ(a->GetTwinData(), nullptr);
  ASSERT_NE(b->GetTwinData(), nullptr);
  // The clone has a record of its own, owned by the clone and not shared with the original, which
  // is why both are cleaned separately below.
  EXPECT_EQ(b->GetTwinData()->GetOwner(), b);
  EXPECT_EQ(b->GetEdge(), nullptr);
  EXPECT_EQ(b->GetOriVsEdge(), KyrSubdBooleanUnset);
  b->CleanTwin(KyrSubdBooleanTrue);
  met.CleanTwin(KyrSubdBooleanTrue);
  delete a;
  delete b;
}

TEST(KyrSubdBoundingVertex, CalculateTouched_ModeOneAnswersFromTheCacheTheSecondTime) {
  KyrGeoFactory factory;
  KyrSubdBoundingVertex v;
  EXPECT_EQ(CodeOf([&] { v.CalculateTouched(1); }), kAbort);  // no class
  auto* cell = KyrTestModel::Make(factory, &KyrVqVertex::CreationOrx)->CastToVertex();
  cell->LinkOccurence(&v);
  // Cleared first, so that the flag found set below can only come from the calculation.
  cell->SetTouched(false);
  Occurrence cutting("IV", 0);
  v.LinkIsoDimContent(&cutting, 0);
  // Mode 1 computes the first time, then stores the result in the cell as its touched flag and
  // marks the recalculation as done. Later calls in this mode read that flag: 1 when it is set, -1
  // when it is not.
  EXPECT_EQ(v.CalculateTouched(1), 1);
  EXPECT_TRUE(cell->IsTouched());
  EXPECT_EQ(cell->GetRecalculateDone(), 1);
  // The cached answer stands even when the vertex's cuttings change in between.
  v.UnlinkIsoDimContent(&cutting, 0);
  EXPECT_EQ(v.CalculateTouched(1), 1);
  // Changing the stored flag by hand changes the next answer to -1, which shows that the answer is
  // read from the cell.
  cell->SetTouched(false);
  EXPECT_EQ(v.CalculateTouched(1), -1);
  // Mode 0 computes again.
  v.LinkIsoDimContent(&cutting, 0);
  // The cell's flag is still cleared from the step above, so an answer of 1 can only come from
  // looking at the cutting just linked again.
  EXPECT_EQ(v.CalculateTouched(0), 1);
  v.UnlinkIsoDimContent(&cutting, 0);
  v.CompactIsoDimContents();
  // The factory that holds the cell is declared before the vertex and outlives it, so the cell
  // must drop the vertex here or it would keep a pointer to a destroyed object.
  cell->RemoveOccurence(&v, 0);
}

// A vertex without twin data: cleaning its twin does nothing; destroying it, which goes through
// its twin data, is a broken link.
TEST(KyrSubdBoundingVertex, WithoutTwinData_CleanTwinDoesNothingAndDestroyIsABrokenLink) {
  KyrSubdEdgeCurve e;
  KyrSubdBoundingVertex v;
  e.LinkStart(&v);
  ASSERT_EQ(v.GetTwinData(), nullptr);
  v.CleanTwin(KyrSubdBooleanTrue);
  EXPECT_EQ(v.GetTwinData(), nullptr);
  EXPECT_EQ(v.GetEdge(), &e);
  EXPECT_EQ(CodeOf([&] { v.Destroy(nullptr); }), 0x2000cu);
  // The vertex is declared after the edge and is destroyed first, so the edge's start is cleared
  // by hand while the vertex still exists.
  e.SetStart(nullptr);
}

// The cleaner's isolation of a vertex on an edge but of undetermined orientation on it answers
// FALSE where the plain isolation fails; the edge keeps its ends.
TEST(KyrSubdBoundingVertex, IsolateCleaner_UndeterminedOrientationAnswersFalse) {
  KyrSubdEdgeCurve e;
  KyrSubdBoundingVertex v;
  e.LinkStart(&v);
  v.SetOriVsEdge(KyrSubdBooleanUnset);
  // A refusal by return value: the cleaner's variant reports the same undetermined orientation
  // without raising, so a cleaning pass can go on to other vertices.
  EXPECT_EQ(v.IsolateCleaner(), KyrSubdBooleanFalse);
  EXPECT_EQ(e.GetStart(), &v);
  EXPECT_EQ(CodeOf([&] { v.Isolate(); }), kAbort);
  v.SetOriVsEdge(KyrSubdBooleanTrue);
  e.SetStart(nullptr);
}

namespace {

// Who is asked to set the multi-confusion state of the pair a/b (twins of each other), with c/d
// the twins at the other end of a's edge e (a its start, c its end).
enum class MultiConfusedSetter { kVertex, kTwinRecord, kEdge, kVertexAfterBoth };

// One row of the table: which setter is called, and the state each of the four vertices must show
// afterwards, including those that the setter must not reach.
struct MultiConfusedCase {
  const char* name;
  MultiConfusedSetter setter;
  KyrSubdBoolean a, b, c, d;  // the states expected afterwards
  /// Names the row in the test output.
  friend void PrintTo(const MultiConfusedCase& row, std::ostream* os) { *os << row.name; }
};

class KyrSubdBoundingVertexMultiConfusedTest : public ::testing::TestWithParam<MultiConfusedCase> {
};

}  // namespace

// The vertex's own setter writes its record only; the twin record's setter, which the
// propagation uses, tells the twin too; an edge reaches its two ends and not their twins, which
// stand on the other operand's edge.
TEST_P(KyrSubdBoundingVertexMultiConfusedTest, OwnSetterRecordsOnly_TheTwinRecordTellsTheTwin) {
  const MultiConfusedCase& row = GetParam();
  // This fixture has no set-up of its own, so the list of owed members is emptied here; otherwise
  // the final check could fail for something met by an earlier test.
  ForgetOwedMembersMet();
  constexpr KyrSubdBoolean T = KyrSubdBooleanTrue;
  constexpr KyrSubdBoolean F = KyrSubdBooleanFalse;
  KyrSubdBoundingVertex a(1), b(1), c(1), d(1);
  a.GetTwinData()->LinkTwin(&b);
  c.GetTwinData()->LinkTwin(&d);
  KyrSubdEdgeCurve e;
  e.LinkStart(&a);
  e.LinkEnd(&c);
  // Each record starts as FALSE explicitly, so every TRUE found later was written by the setter
  // under test.
  for (KyrSubdBoundingVertex* v : {&a, &b, &c, &d}) v->GetTwinData()->SetMultiConfusedRecord(F);
  switch (row.setter) {
    case MultiConfusedSetter::kVertex:
      a.SetMultiConfused(T);
      break;
    case MultiConfusedSetter::kTwinRecord:
      a.GetTwinData()->SetMultiConfused(T);
      break;
    case MultiConfusedSetter::kEdge:
      e.SetMultiConfused(T);
      break;
    case MultiConfusedSetter::kVertexAfterBoth:
      // These two calls bring all four vertices to TRUE, each record telling its twin. Only then
      // can the clearing of the first vertex show that its twin, and the pair at the other end,
      // keep their state.
      a.GetTwinData()->SetMultiConfused(T);
      c.GetTwinData()->SetMultiConfused(T);
      a.SetMultiConfused(F);
      break;
  }
  EXPECT_EQ(a.IsMultiConfused(), row.a);
  EXPECT_EQ(b.IsMultiConfused(), row.b);
  EXPECT_EQ(c.IsMultiConfused(), row.c);
  EXPECT_EQ(d.IsMultiConfused(), row.d);
  // The edge lets go of its ends first, then the records go; the owed-member check comes last so
  // that it covers this cleaning too.
  e.SetStart(nullptr);
  e.SetEnd(nullptr);
  for (KyrSubdBoundingVertex* v : {&a, &b, &c, &d}) v->CleanTwin(KyrSubdBooleanTrue);
  EXPECT_TRUE(NoOwedMemberMet());
}

// The four states of a row are in the order a, b, c, d. The vertex setter reaches a alone, the
// twin record a and b, the edge a and c, and the last row leaves b, c and d TRUE. The row's name
// becomes the test's suffix, so it must be unique and made of characters that googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Setters, KyrSubdBoundingVertexMultiConfusedTest,
    ::testing::Values(
        MultiConfusedCase{"VertexSetter", MultiConfusedSetter::kVertex, KyrSubdBooleanTrue,
                          KyrSubdBooleanFalse, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
        MultiConfusedCase{"TwinRecordSetter", MultiConfusedSetter::kTwinRecord, KyrSubdBooleanTrue,
                          KyrSubdBooleanTrue, KyrSubdBooleanFalse, KyrSubdBooleanFalse},
        MultiConfusedCase{"EdgeSetter", MultiConfusedSetter::kEdge, KyrSubdBooleanTrue,
                          KyrSubdBooleanFalse, KyrSubdBooleanTrue, KyrSubdBooleanFalse},
        MultiConfusedCase{"VertexClearsItselfOnly", MultiConfusedSetter::kVertexAfterBoth,
                          KyrSubdBooleanFalse, KyrSubdBooleanTrue, KyrSubdBooleanTrue,
                          KyrSubdBooleanTrue}),
    [](const ::testing::TestParamInfo<MultiConfusedCase>& info) { return info.param.name; });
