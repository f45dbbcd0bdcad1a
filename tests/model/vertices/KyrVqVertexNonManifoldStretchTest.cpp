// The non-manifold report of a vertex met by two shells, with a third intersection vertex of the
// merged class lying inside an edge that ends at the vertex: from the level of the stretched
// cuttings that one is moved onto the edge's end at the vertex; at older levels, or when only one
// shell meets the vertex, it stays where it is.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestLyingIV.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

struct StretchRow {
  const char* name;
  int level;    // the general level of the session
  bool moved;   // whether the intersection vertex inside the edge goes onto its end
  bool twoShells = true;  // whether the second shell's occurrence carries one too
  /// Names the row in the test output.
  friend void PrintTo(const StretchRow& row, std::ostream* os) { *os << row.name; }
};

class KyrVqVertexNonManifoldStretchTest : public ::testing::TestWithParam<StretchRow> {
 protected:
  void SetUp() override {
    SetFactory(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    KyrSubdSettingsHooks::Reset();
  }
  // The bounding occurrence of `vertex` on an edge of `face`'s loop.
  static KyrSubdBoundingVertex* OccurrenceOn(KyrVqVertex* vertex, KyrVqFace* face) {
    for (int i = 0; i < vertex->GetSubdVerticesCount(); ++i) {
      KyrSubdBoundingVertex* bounding = vertex->GetSubdVertices()[i]->CastToBoundingVertex();
      KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
      KyrSubdBoundingFace* own = edge ? edge->RetrieveFace() : nullptr;
      if (own && own->GetClass() == face) return bounding;
    }
    return nullptr;
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The vertex (1, 0, 0) of the two cubes: the bottom face of each cube belongs to one shell only,
// and an intersection vertex of p (then of q) lies on the vertex's occurrence there. A third one,
// of p, lies inside the engine edge of the first occurrence, at the vertex's point.
TEST_P(KyrVqVertexNonManifoldStretchTest, IntersectionVertexInsideAnEdgeOfTheVertex) {
  const StretchRow& row = GetParam();
  KyrTestBrep::Solid cubes = brep_.MakeTwoCubes();
  KyrVqVertex* vertex = brep_.Vertex(KyrMathPoint(1, 0, 0));
  KyrVqVertex* p = brep_.Vertex(KyrMathPoint(7, 0, 0));
  KyrVqVertex* q = brep_.Vertex(KyrMathPoint(8, 0, 0));
  KyrSubdBoundingVertex* onFirst = OccurrenceOn(vertex, cubes.faces[0]);
  KyrSubdBoundingVertex* onSecond = OccurrenceOn(vertex, cubes.faces[6]);
  ASSERT_TRUE(onFirst && onSecond);
  KyrSubdEdge* edge = onFirst->GetEdge();
  ASSERT_NE(edge, nullptr);
  ASSERT_EQ(edge->IsEC(), KyrSubdBooleanTrue);
  KyrSubdBoundingVertex* end = edge->GetStart() && edge->GetStart()->GetClass() == vertex
                                   ? edge->GetStart()
                                   : edge->GetEnd();
  ASSERT_EQ(end, onFirst);
  KyrTestLyingIV first(onFirst, p);
  std::optional<KyrTestLyingIV> second;
  if (row.twoShells) second.emplace(onSecond, q);
  KyrTestLyingIV inside(edge, onFirst->GetSupportPoint(), p);

  auto* configuration = new KyrSoftwareConfiguration(row.level);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    parameters->_ContainerBody = brep_.Body();
    parameters->_SoftwareConfiguration = configuration;
    vertex->NonManifoldReport();
    parameters->_SoftwareConfiguration = nullptr;
  });
  configuration->Release();

  if (second) {
    EXPECT_EQ(second->Get()->GetClass(), p) << "the second shell's vertex joins the first one's";
  }
  EXPECT_EQ(inside.Get()->GetClass(), p);
  if (row.moved) {
    EXPECT_EQ(inside.Get()->GetContainer(), end);
    EXPECT_EQ(inside.Get()->GetContainerDimension(), 0);
  } else {
    EXPECT_EQ(inside.Get()->GetContainer(), edge);
    EXPECT_EQ(inside.Get()->GetContainerDimension(), 1);
  }
  EXPECT_EQ(first.Get()->GetContainer(), onFirst) << "one already on the vertex stays";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrVqVertexNonManifoldStretchTest,
    ::testing::Values(
        StretchRow{"AtTheLevel_Moved", KyrOrxVersionLevel_VertexNonManifoldReport_StretchCuttings,
                   true},
        StretchRow{"BelowTheLevel_Kept",
                   KyrOrxVersionLevel_VertexNonManifoldReport_StretchCuttings - 1, false},
        // Met by one shell only, the vertex is no non-manifold place: nothing is reported.
        StretchRow{"OneShell_Kept", KyrOrxVersionLevel_VertexNonManifoldReport_StretchCuttings,
                   false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
