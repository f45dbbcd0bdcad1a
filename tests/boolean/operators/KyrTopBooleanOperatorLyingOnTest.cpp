// The transfer of lying-on occurrences onto the images of replaced cells, and the points a
// vertex's intersection vertices rest on: a vertex of a lying body set as a cutting at the middle
// of the cube's edge from (0, 0, 0) to (1, 0, 0).

#include <gtest/gtest.h>

#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCrvParam.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"
#include "KyrVqWire.h"

namespace {

template <class Itf, class Impl>
Itf* ItfOf(Impl* impl) {
  return static_cast<Itf*>(impl->GetInterface());
}

class LyingOnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = cube_.MakeClosedCube();
    short orientation = 0;
    KyrEdgeCurve* curve = Edge01()->GetCurve(&orientation);
    middle_ = factory_.CreatePointOnEdgeCurve(curve->GetReferenceCurve(), KyrCrvParam(0.5), curve);
    // The lying body is a wire of one edge, from the vertex at the middle of the cube edge.
    KyrVqWire* wire = lying_.Body()->CreateWireInContainer();
    wire->AddCellImpl(lying_.Edge(KyrMathPoint(0.5, 0, 0), KyrMathPoint(0.5, -1, 0)), 1);
    lying_.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
    vertex_ = lying_.Vertex(KyrMathPoint(0.5, 0, 0));
  }
  void TearDown() override { ::SetFactory(nullptr); }

  KyrVqEdge* Edge01() { return cube_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0)); }
  // Sets the lying vertex at the middle of the cube edge on `face`'s side.
  void SetOn(KyrVqFace* face) {
    t_.SetCutting(ItfOf<KyrFace>(face), ItfOf<KyrEdge>(Edge01()), 2, ItfOf<KyrVertex>(vertex_),
                  middle_, nullptr);
  }
  // The lying vertex's intersection vertices.
  std::vector<KyrSubdIntersectionVertex*> Cuttings() {
    std::vector<KyrSubdIntersectionVertex*> found;
    KyrSubdArrayMemVertexP& occurrences = vertex_->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i)
      if (KyrSubdIntersectionVertex* iv = occurrences[i]->CastToIntersectionVertex())
        found.push_back(iv);
    return found;
  }
  // The lying vertex's one intersection vertex, null when it has none or several.
  KyrSubdIntersectionVertex* Cutting() {
    const std::vector<KyrSubdIntersectionVertex*> found = Cuttings();
    return found.size() == 1 ? found[0] : nullptr;
  }
  // Whether `container` holds `content` among its lower-dimension contents.
  static bool Holds(KyrSubdOccurence* container, KyrSubdOccurence* content) {
    KyrSubdArrayOccurenceP* contents = container->GetLowerDimContents();
    return contents && contents->Find(content) >= 0;
  }
  // Transfers the lying body's occurrences from `old` to `image`, both cells of the cube's body.
  void Transfer(KyrVqFace* old, KyrVqFace* image) {
    KyrListPtrKyrCell olds, images;
    olds.Append(ItfOf<KyrCell>(old));
    images.Append(ItfOf<KyrCell>(image));
    t_.TransfertLyingOn(lying_.BodyItf(), olds, cube_.BodyItf(), images, cube_.BodyItf());
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration configuration_;
  KyrTopData data_{&configuration_, nullptr};
  KyrTopBooleanOperator t_{&factory_, &data_, nullptr};
  KyrTestBrep cube_{factory_};
  KyrTestBrep lying_{factory_};
  KyrTestBrep::Solid solid_;
  KyrPointOnEdgeCurve* middle_ = nullptr;
  KyrVqVertex* vertex_ = nullptr;
};

// The cube edge is neither the replaced top face nor one of its cells: the vertex stays.
TEST_F(LyingOnTest, Transfer_VertexOnACellNeitherOldNorBorderStays) {
  SetOn(solid_.faces[0]);
  KyrSubdIntersectionVertex* cutting = Cutting();
  ASSERT_NE(cutting, nullptr);
  KyrSubdOccurence* container = cutting->GetContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(RunStopOf([&] { Transfer(solid_.faces[1], solid_.faces[0]); }), "");
  EXPECT_EQ(cutting->GetContainer(), container);
}

// The bottom face is replaced by a face that the cube edge also bounds: the vertex moves to the
// edge curve of the cube edge in that face, which held no contents before. Replaced by the top face, which the edge does not
// bound, there is no edge curve to move to and the transfer fails.
TEST_F(LyingOnTest, Transfer_VertexOnAnEdgeCurveOfAnOldFaceMovesToTheImageFace) {
  SetOn(solid_.faces[0]);
  KyrVqFace* image = cube_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, -1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrSubdIntersectionVertex* cutting = Cutting();
  ASSERT_NE(cutting, nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { Transfer(solid_.faces[0], solid_.faces[1]); }),
            0x2000du);
  KyrSubdOccurence* old = cutting->GetContainer();
  EXPECT_EQ(RunStopOf([&] { Transfer(solid_.faces[0], image); }), "");
  auto* moved = dynamic_cast<KyrSubdBoundingEdge*>(cutting->GetContainer());
  ASSERT_NE(moved, nullptr);
  // The vertex left the contents of its old container for those of the new one, which held
  // none before.
  EXPECT_FALSE(Holds(old, cutting));
  EXPECT_TRUE(Holds(moved, cutting));
  EXPECT_EQ(moved->GetClass(), Edge01());
  ASSERT_NE(moved->RetrieveFace(), nullptr);
  EXPECT_EQ(moved->RetrieveFace()->GetClass(), image);
}

// Two intersection vertices of the vertex, one in each face the cube edge bounds, rest on the
// same point: it is listed once.
TEST_F(LyingOnTest, RetrieveLyingOnOrCuttingPoint_OnePointForTwoVerticesOnIt) {
  int faces = 0;
  for (KyrVqFace* face : solid_.faces) {
    if (!Edge01()->GetSubdEdge(ItfOf<KyrFace>(face), 2)) continue;
    SetOn(face);
    ++faces;
  }
  ASSERT_EQ(faces, 2);
  ASSERT_EQ(Cuttings().size(), 2u);
  KyrListPtrKyrPoint points;
  ForgetOwedMembersMet();
  t_.RetrieveLyingOnOrCuttingPoint(ItfOf<KyrVertex>(vertex_), points);
  EXPECT_TRUE(NoOwedMemberMet());
  ASSERT_EQ(points.Size(), 1);
  EXPECT_EQ(points[1], static_cast<KyrPoint*>(middle_));
}

}  // namespace

namespace {

// A lying body holds vertices and edges only: one that also holds a face is refused at that face,
// and the vertex set on the replaced face's edge is not moved.
TEST_F(LyingOnTest, Transfer_LyingBodyWithAFaceIsRefused) {
  SetOn(solid_.faces[0]);
  KyrSubdIntersectionVertex* cutting = Cutting();
  ASSERT_NE(cutting, nullptr);
  KyrSubdOccurence* container = cutting->GetContainer();
  KyrVqFace* image = cube_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, -1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  ASSERT_NE(lying_.MakeOpenShell(), nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { Transfer(solid_.faces[0], image); }), 0x2000du);
  EXPECT_EQ(cutting->GetContainer(), container);
}

}  // namespace
