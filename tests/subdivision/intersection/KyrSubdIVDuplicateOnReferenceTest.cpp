// The copy of a lying-on intersection vertex inside an edge onto another model vertex: the copy
// lies in the same edge at the same point, is an occurrence of the other vertex and no longer
// lies on; a multi-confused copy counts once more in the flattening of the edge's face. A vertex
// that does not lie on, or no vertex to copy onto, is refused and nothing is made.

#include <gtest/gtest.h>

#include <vector>

#include "KyrCrvParam.h"
#include "KyrCurve.h"
#include "KyrGeoFactory.h"
#include "KyrMacroPoint.h"
#include "KyrMathPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrTestModel::ChainOf;
using KyrTestModel::SubdCodeOf;

// A point on the edge curve of `edge`, halfway between its ends.
KyrPointOnEdgeCurve* MiddleOf(KyrGeoFactory& factory, KyrSubdBoundingEdge* edge) {
  KyrPointOnEdgeCurve* start = edge->GetStart()->GetPOEC();
  KyrCurve* curve = nullptr;
  KyrCrvParam from;
  if (!start || !start->GetPair(1, curve, from)) return nullptr;
  KyrCrvParam to;
  if (!edge->GetEnd()->GetPOEC()->GetParam(curve, to)) return nullptr;
  return factory.CreatePointOnEdgeCurve(
      curve, KyrCrvParam(0.5 * (from.GetParam() + to.GetParam())), start->GetEdgeCurve());
}

TEST(KyrSubdIVDuplicateOnReference, InsideAnEdge_CopyOnTheOtherVertexInTheSameEdge) {
  KyrGeoFactory factory;
  SetFactory(&factory);
  ForgetOwedMembersMet();
  KyrTestBrep brep(factory);
  KyrVqFace* face =
      brep.MakeFace({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdBoundingEdge* edge = ChainOf(KyrTestBrep::Loops(face)[0])[0];
  // The vertex copied onto is a corner of another face: a vertex that the model uses.
  brep.MakeFace({0, 0, 5}, {1, 0, 0}, {0, 1, 0}, {{{0, 0}, {1, 0}, {1, 1}}});
  KyrVqVertex* other = brep.Vertex(KyrMathPoint(0, 0, 5));
  const int otherOccurrences = other->GetSubdVerticesCount();
  auto* otherPoints = dynamic_cast<KyrMacroPoint*>(other->GetGeometry());
  ASSERT_NE(otherPoints, nullptr);
  KyrSubdBoundingFace* own = edge->RetrieveFace();
  ASSERT_NE(own, nullptr);

  struct Row {
    const char* name;
    KyrSubdBoolean lyingOn;
    KyrSubdBoolean multiConfused;
    bool toOther;
    unsigned code;
    int flattenedRise;
  };
  const Row rows[] = {
      {"LyingOn", KyrSubdBooleanTrue, KyrSubdBooleanFalse, true, 0, 0},
      {"MultiConfused", KyrSubdBooleanTrue, KyrSubdBooleanTrue, true, 0, 1},
      {"NotLyingOn", KyrSubdBooleanFalse, KyrSubdBooleanFalse, true, 0x2000du, 0},
      {"NoVertex", KyrSubdBooleanTrue, KyrSubdBooleanFalse, false, 0x2000du, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
      KyrPointOnEdgeCurve* middle = MiddleOf(factory, edge);
      ASSERT_NE(middle, nullptr);
      KyrSubdIntersectionVertex* iv = KyrSubdIntersectionVertex::Create(middle, nullptr, 7);
      edge->LinkLowerDimContent(iv, 0);
      iv->SetLyingOn(row.lyingOn);
      iv->SetMultiConfused(row.multiConfused);
      iv->SetCrossing(3);
      const int contents = edge->GetLowerDimContentsCount();
      const int flattened = own->GetFlattened();
      const int points = otherPoints->GetNumberOfPoints();

      KyrSubdIntersectionVertex* copy = nullptr;
      EXPECT_EQ(SubdCodeOf([&] { copy = iv->DuplicateOnReference(row.toOther ? other : nullptr); }),
                row.code);
      EXPECT_TRUE(NoOwedMemberMet());
      if (row.code) {
        EXPECT_EQ(copy, nullptr);
        EXPECT_EQ(edge->GetLowerDimContentsCount(), contents) << "nothing made";
        EXPECT_EQ(other->GetSubdVerticesCount(), otherOccurrences);
      } else {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetContainer(), edge);
        EXPECT_EQ(copy->GetContainerDimension(), 1);
        EXPECT_EQ(copy->GetCuttingKind(), 7);
        EXPECT_EQ(edge->GetLowerDimContentsCount(), contents + 1);
        EXPECT_EQ(copy->GetSupportPoint(), middle);
        EXPECT_EQ(copy->GetClass(), other);
        EXPECT_EQ(otherPoints->GetNumberOfPoints(), points + 1);
        EXPECT_EQ(copy->IsLyingOn(), KyrSubdBooleanFalse);
        EXPECT_EQ(copy->GetMultiConfused(), row.multiConfused);
        EXPECT_EQ(copy->GetCrossing(), 3);
        EXPECT_EQ(own->GetFlattened(), flattened + row.flattenedRise);
        copy->IsolateAndDelete();
        EXPECT_EQ(other->GetSubdVerticesCount(), otherOccurrences);
        if (row.flattenedRise) own->UpdateFlattened(-1);
      }
      iv->SetLyingOn(KyrSubdBooleanFalse);
      iv->IsolateAndDelete();
      EXPECT_EQ(edge->GetLowerDimContentsCount(), contents - 1);
    });
  }
  KyrSubdSettingsHooks::Reset();
}

}  // namespace
