// Counterparts through persistent cells: the cell manifolds that hold the faces representing
// the faces of given cell manifolds, the bodies of persistent bodies, and persistent cells
// sorted by kind; on a live cube made an input of an infrastructure.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLivePersistentCellInformer.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathPoint.h"
#include "KyrPersistentCell.h"
#include "KyrPersistentCellInfra.h"
#include "persistent/KyrPersistentTestFixture.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {
// Builds two closed cubes, makes only the first live with one cell manifold per face, and enters
// both as inputs of one infrastructure, so the second serves as a target without a live body. The
// tests go from cell manifolds or cells through persistent cells and back, and compare what
// returns with the fixture's own pointers. The result lists count from 1, and Locate answers 0 for
// an entry that is absent.
class PersistentImages : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    cube_ = brep_.MakeClosedCube();
    plain_.MakeClosedCube();
    live_ = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
    ASSERT_NE(live_, nullptr);
    for (int i = 0; i < 6; ++i) {
      KyrListPtrKyrCell cells;
      cells.Append(Face(i));
      // Manifold i holds face i alone, so finding manifolds_[2] in a result stands for finding
      // face 2.
      manifolds_[i] = live_->CreateCellManifold(cells);
    }
    infra_ = new KyrPersistentCellInfra(geoFactory_, configuration_, nullptr);
    input_ = infra_->AppendInputBody(brep_.BodyItf(), informer_, true);
    other_ = infra_->AppendInputBody(plain_.BodyItf(), informer_, true);
    ASSERT_NE(input_, nullptr);
    ASSERT_NE(other_, nullptr);
  }
  void TearDown() override {
    // Deleted before the base tear-down because it was built on the base's factory and
    // configuration. It is still null when an assertion stops SetUp early, which delete accepts.
    delete infra_;
    KyrPersistentTest::TearDown();
  }
  KyrFace* Face(int i) const { return static_cast<KyrFace*>(CellOf(cube_.faces[static_cast<size_t>(i)])); }

  KyrTestBrep plain_{geoFactory_};
  KyrTestBrep::Solid cube_;
  KyrLiveBodyOrx* live_ = nullptr;
  KyrCellManifold* manifolds_[6] = {};
  KyrPersistentCellInfra* infra_ = nullptr;
  KyrGMLivePersistentCellInformer informer_;
  KyrPersistentBody* input_ = nullptr;
  KyrPersistentBody* other_ = nullptr;
};

TEST_F(PersistentImages, ImageCellManifolds_InALiveTarget) {
  KyrListPtrKyrCellManifold given, out;
  given.Append(manifolds_[2]);
  given.Append(manifolds_[0]);
  // Manifold 5 is no image of the given two, so a call that merely appended would leave three
  // entries instead of two.
  out.Append(manifolds_[5]);
  ASSERT_EQ(KyrGMTessformUtilities::GetImageCellManifold(given, *infra_, input_, *input_, out), 0);
  ASSERT_EQ(out.Size(), 2) << "emptied first, one entry per representing face";
  EXPECT_NE(out.Locate(manifolds_[0]), 0);
  EXPECT_NE(out.Locate(manifolds_[2]), 0);
  // The list still holds the two images of the previous call, so a size of 2 also shows that they
  // are not added again.
  ASSERT_EQ(KyrGMTessformUtilities::GetImageAndAncestorCellManifold(given, *infra_, input_, *input_,
                                                                    out, true),
            0);
  EXPECT_EQ(out.Size(), 2) << "input faces have no ancestors";
  // The failure must also clear the output: the two entries left by the call before have to be
  // gone.
  EXPECT_EQ(KyrGMTessformUtilities::GetImageCellManifold(given, *infra_, input_, *other_, out),
            static_cast<long>(0x80004005))
      << "the plain cube is not live";
  EXPECT_EQ(out.Size(), 0);
}

TEST_F(PersistentImages, BodiesAndPersistentCellsByKind) {
  KyrListPtrKyrPersistentBody bodies;
  bodies.Append(input_);
  bodies.Append(nullptr);
  bodies.Append(other_);
  KyrListPtrKyrBody out;
  // The null entry takes position 1, so the two bodies land at 2 and 3.
  out.Append(nullptr);
  KyrGMTessformUtilities::GetBodiesFromPersistentBodies(bodies, out, *infra_);
  ASSERT_EQ(out.Size(), 3) << "appended, the null persistent body skipped";
  EXPECT_EQ(out[2], brep_.BodyItf());
  EXPECT_EQ(out[3], plain_.BodyItf());

  KyrEdge* edge = static_cast<KyrEdge*>(CellOf(brep_.Edge(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0))));
  KyrListPtrKyrFace twoFaces;
  twoFaces.Append(Face(0));
  twoFaces.Append(Face(1));
  KyrListPtrKyrEdge oneEdge;
  oneEdge.Append(edge);
  KyrListPtrKyrPersistentFace pFaces;
  KyrListPtrKyrPersistentEdge pEdges;
  infra_->GetListOfPersistentFacesInContainer(twoFaces, pFaces, input_);
  infra_->GetListOfPersistentEdgesInContainer(oneEdge, pEdges, input_);
  ASSERT_EQ(pFaces.Size(), 2);
  KyrListPtrKyrPersistentCell cells;
  // The mixed list runs face 1, the edge, null, face 2, face 1 again, so that each sorting call
  // meets a foreign kind, a null and a repeat.
  cells.Append(pFaces[1]);
  for (KyrPersistentEdge* pEdge : pEdges) cells.Append(pEdge);
  cells.Append(nullptr);
  cells.Append(pFaces[2]);
  cells.Append(pFaces[1]);
  KyrListPtrKyrPersistentFace faces;
  KyrListPtrKyrPersistentEdge edges;
  KyrListPtrKyrPersistentVertex vertices;
  KyrGMTessformUtilities::GetPersistentFaces(cells, faces);
  KyrGMTessformUtilities::GetPersistentEdges(cells, edges);
  KyrGMTessformUtilities::GetPersistentVertices(cells, vertices);
  EXPECT_EQ(faces, pFaces) << "in order, each once";
  EXPECT_EQ(edges, pEdges);
  EXPECT_EQ(vertices.Size(), 0);
  // Two faces, a null and the same two faces make five entries, of which four must come back:
  // unlike the sorting by kind, this conversion does not remove repeats.
  KyrListPtrKyrPersistentFace twice = faces;
  twice.Append(nullptr);
  twice.Append(faces);
  KyrListPtrKyrPersistentCell back;
  KyrGMTessformUtilities::GetPersistentCells(twice, back);
  EXPECT_EQ(back.Size(), 2 * faces.Size()) << "nulls out, repeats kept";
}
}  // namespace
