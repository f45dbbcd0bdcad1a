// Which intersection vertices of a vertex are copied onto a new vertex for one face: those lying
// on a vertex of that face are; those inside the face (iso-dimension 2), on another face's
// vertex, or holding a confusion limit are not.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "KyrMathPoint.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrTestLyingIV.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexDuplicateIVFixture.h"

namespace {

enum class Place { kOnTheFacesVertex, kInsideTheFace, kOnAnotherFacesVertex, kHoldingALimit };

struct DuplicateRow {
  const char* name;
  Place place;
  int copies;  // the occurrences the new vertex gets
  /// Names the row in the test output.
  friend void PrintTo(const DuplicateRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqVertexDuplicateIVRows : public KyrVqVertexDuplicateIV,
                                   public ::testing::WithParamInterface<DuplicateRow> {};

// The corner (0, 0, 0) is on the faces z = 0 (faces[0]) and y = 0 (faces[2]) of the cube; its
// intersection vertex lies as the row says and the copy is asked for the face z = 0.
TEST_P(KyrVqVertexDuplicateIVRows, CopiesOnlyThoseOnTheFacesBorder) {
  const DuplicateRow& row = GetParam();
  KyrVqVertex* corner = brep_.Vertex(KyrMathPoint(0, 0, 0));
  KyrVqVertex* fresh = brep_.Vertex(KyrMathPoint(9, 0, 0));
  KyrSubdBoundingVertex* onFace = OccurrenceOn(corner, cube_.faces[0]);
  KyrSubdBoundingVertex* onOther = OccurrenceOn(corner, cube_.faces[2]);
  ASSERT_TRUE(onFace && onOther);
  KyrSubdBoundingFace* face = onFace->GetEdge()->RetrieveFace();
  ASSERT_NE(face, nullptr);
  const int before = fresh->GetSubdVerticesCount();
  KyrSubdConfusionLimitVertex limit;
  limit.SetOriVsEdge(KyrSubdBooleanTrue);  // a start limit, as corner 0 wants
  std::optional<KyrTestLyingIV> lying;
  if (row.place == Place::kInsideTheFace)
    lying.emplace(face, onFace->GetSupportPoint(), corner);
  else
    lying.emplace(row.place == Place::kOnAnotherFacesVertex ? onOther : onFace, corner);
  KyrSubdIntersectionVertex* iv = lying->Get();
  iv->SetLyingOn(KyrSubdBooleanTrue);
  if (row.place == Place::kHoldingALimit) iv->SetConfusionLimit(0, &limit);
  InSession([&] { corner->DuplicateIVOnReference(face, fresh); });
  EXPECT_EQ(fresh->GetSubdVerticesCount(), before + row.copies);
  if (row.copies > 0) {
    KyrSubdIntersectionVertex* copy =
        fresh->GetSubdVertices()[fresh->GetSubdVerticesCount() - 1]->CastToIntersectionVertex();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, iv);
    EXPECT_EQ(copy->GetSupportPoint(), iv->GetSupportPoint());
    EXPECT_EQ(copy->GetContainer(), onFace);
  }
  if (row.place == Place::kHoldingALimit) iv->UnlinkConfusionLimit(0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqVertexDuplicateIVRows,
    ::testing::Values(DuplicateRow{"OnTheFacesVertex_Copied", Place::kOnTheFacesVertex, 1},
                      DuplicateRow{"InsideTheFace_Skipped", Place::kInsideTheFace, 0},
                      DuplicateRow{"OnAnotherFacesVertex_Skipped", Place::kOnAnotherFacesVertex, 0},
                      DuplicateRow{"HoldingALimit_Skipped", Place::kHoldingALimit, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
