// The bounding vertex: identity and pool, its edge binding and orientation, the answers it
// gives for its edge, touch, isolation and the dump.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "../core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxOutput.h"
#include "KyrOrxPool.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"

using KyrSubdTest::CodeOf;
using KyrSubdTest::Occurrence;

namespace {

constexpr unsigned kAbort = 0x2000d;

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
  v.SetMultiConfused(KyrSubdBooleanTrue);
  v.CleanTwin(KyrSubdBooleanFalse);
  EXPECT_EQ(v.IsMultiConfused(), KyrSubdBooleanFalse);
  // Without edge: hidden, not lying on, no shells.
  EXPECT_EQ(v.IsHiddenOccurence(), KyrSubdBooleanTrue);
  KyrSubdBoolean representation = KyrSubdBooleanTrue;
  EXPECT_EQ(v.BelongsToLyingOn(representation), KyrSubdBooleanFalse);
  EXPECT_EQ(representation, KyrSubdBooleanFalse);
  KyrVqShell* first = reinterpret_cast<KyrVqShell*>(8);
  KyrVqShell* second = first;
  v.RetrieveShells(first, second);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(CodeOf([&] { v.IsModifiable(); }), kAbort);
  char name[30] = {};
  v.GetName(name, KyrSubdBooleanTrue);
  EXPECT_STREQ(name, "BV");
  v.GetName(name, KyrSubdBooleanFalse);
  EXPECT_STREQ(name, "SubdBoundingVertex");
}

TEST(KyrSubdBoundingVertex, Allocation_UsesTheBoundingVertexPool) {
  const long live = KyrOrxPoolStats::Live("KyrSubdBoundingVertex");
  const long occurrences = KyrOrxPoolStats::Live("KyrSubdOccurence");
  KyrSubdOccurence* v = new KyrSubdBoundingVertex;
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), live + 1);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdOccurence"), occurrences);
  EXPECT_EQ(KyrOrxPoolStats::Family("KyrSubdBoundingVertex"), kyrorxPoolTOPO);
  EXPECT_EQ(KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(v), KyrSubdBooleanTrue);
  EXPECT_EQ(KyrOrxPoolStats::Live("KyrSubdBoundingVertex"), live);
}

TEST(KyrSubdBoundingVertex, SetEdge_DetachesTheVertexFromItsFormerEdge) {
  KyrSubdEdgeCurve first, second;
  KyrSubdBoundingVertex v;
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
  e.LinkStart(&v);
  EXPECT_EQ(v.GetSupportOccurence(), &e);
  EXPECT_EQ(v.IsHiddenOccurence(), KyrSubdBooleanFalse);
  EXPECT_EQ(v.GetVqTopologyLeader(), nullptr);  // the edge curve's domain
  e.SetIsModifiable(KyrSubdBooleanTrue);
  EXPECT_EQ(v.IsModifiable(), KyrSubdBooleanTrue);
  e.SetIsModifiable(KyrSubdBooleanFalse);
  EXPECT_EQ(v.IsModifiable(), KyrSubdBooleanFalse);
  e.SetCollectorMark(KyrSubdOccurence::kCollectedMark);
  EXPECT_EQ(CodeOf([&] { v.IsModifiable(); }), kAbort);
  e.SetCollectorMark(KyrSubdOccurence::kLiveMark);
}

TEST(KyrSubdBoundingVertex, IsTouched_WhenIntersectionVerticesArePlacedAtIt) {
  KyrSubdBoundingVertex v;
  EXPECT_EQ(v.IsTouched(), KyrSubdBooleanFalse);
  Occurrence cutting("IV", 0);
  v.LinkIsoDimContent(&cutting, 0);
  EXPECT_EQ(v.IsTouched(), KyrSubdBooleanTrue);
  v.UnlinkIsoDimContent(&cutting, 0);
  v.CompactIsoDimContents();
}

TEST(KyrSubdBoundingVertex, Isolate_ClearsTheEdgeLinkOfItsOrientation) {
  KyrSubdEdgeCurve e;
  KyrSubdBoundingVertex start, end;
  e.LinkStart(&start);
  e.LinkEnd(&end);
  end.Isolate();
  EXPECT_EQ(e.GetEnd(), nullptr);
  EXPECT_EQ(e.GetStart(), &start);
  start.SetOriVsEdge(KyrSubdBooleanUnset);
  EXPECT_EQ(CodeOf([&] { start.Isolate(); }), kAbort);
  EXPECT_EQ(e.GetStart(), &start);
}

TEST(KyrSubdBoundingVertex, Dump_FullFormWritesEdgeOrientationNeighbourAndTwinData) {
  KyrOrxOutput::RedirectStandardToStrings(true);
  KyrSubdBoundingVertex lone, bound;
  lone.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string loneText = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();

  KyrSubdEdgeCurve e;
  e.LinkEnd(&bound);
  bound.SubdDumpDebug(KyrSubdBooleanFalse);
  const std::string boundText = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::GetOut().ClearText();
  bound.SubdDumpDebug(KyrSubdBooleanTrue);
  const std::string shortText = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);

  const std::string loneTail =
      "  _IsoDimContents       :  AUCUNE\n"
      "  _Point                :  (NULL)\n"
      "\n"
      "  _Edge                 :  (NULL)\n"
      "  _OriVsEdge            =  _UNSET_\n"
      "  _AdjacentVertex       :  (NULL)\n"
      "  _TwinData             :  (NULL)\n";
  ASSERT_GE(loneText.size(), loneTail.size());
  EXPECT_EQ(loneText.substr(loneText.size() - loneTail.size()), loneTail);
  EXPECT_NE(loneText.find(" SubdBoundingVertex" + Addr(&lone)), std::string::npos);

  EXPECT_NE(boundText.find("  _Edge                 :  EC" + Addr(&e) +
                           "\n"
                           "  _OriVsEdge            =  _FALSE_\n"),
            std::string::npos);
  EXPECT_EQ(shortText, "BV" + Addr(&bound));
}
