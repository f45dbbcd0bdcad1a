// The declarative base's default images over several image cell manifolds and its support test,
// on the live body of a box.

#include <gtest/gtest.h>

#include <string>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrDatumManifold.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrOrxOutput.h"
#include "KyrTopOpInError.h"
#include "KyrVqEdge.h"

namespace {
using namespace kyr_canonical_test;

class KyrDeclarativeImageTest : public LiveCubeTest {
 protected:
  // A cell manifold over the edge from `a` to `b` of the cube.
  KyrCellManifold* EdgeManifold(const KyrMathPoint& a, const KyrMathPoint& b) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(brep_.Edge(a, b)->GetInterface()));
    return live_->CreateCellManifold(cells);
  }
  KyrDatumManifoldOrx* Source() {
    return dynamic_cast<KyrDatumManifoldOrx*>(MakeDatum({cms_[0]})->GetImpl());
  }
};

// Image cell manifolds without faces end up together in one datum; one with faces goes to the
// face selection, whose faces then wait for the datum; a null one is invalid internal data.
TEST_F(KyrDeclarativeImageTest, DefaultImages_OverSeveralImageCellManifolds) {
  KyrCellManifold* e1 = EdgeManifold(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 0, 0));
  KyrCellManifold* e2 = EdgeManifold(KyrMathPoint(0, 0, 0), KyrMathPoint(0, 1, 0));
  ASSERT_NE(e1, nullptr);
  ASSERT_NE(e2, nullptr);
  KyrDatumManifoldOrx* source = Source();
  KyrListPtrKyrDeclarativeManifold antecedents, result;
  KyrListPtrKyrCellManifold edges = List({e1, e2});
  source->CreateImageManifolds(live_, antecedents, edges, nullptr, result);
  ASSERT_EQ(result.Size(), 1);
  ASSERT_NE(result[1], nullptr);
  KyrListPtrKyrCellManifold rep;
  result[1]->GetCellManifolds(rep);
  ASSERT_EQ(rep.Size(), 2);
  EXPECT_EQ(rep[1], e1);
  EXPECT_EQ(rep[2], e2);
  EXPECT_EQ(e2->GetDeclarativeManifold(), result[1]);

  // A cell manifold with a face gets the datum of the faces its selection reaches; the one
  // without faces comes last, alone.
  KyrListPtrKyrCellManifold withFace = List({cms_[1], e1});
  EXPECT_EQ(OwedMemberMetBy([&] {
              source->CreateImageManifolds(live_, antecedents, withFace, nullptr, result);
            }),
            "");
  ASSERT_EQ(result.Size(), 2);
  KyrListPtrKyrCellManifold first, last;
  ASSERT_NE(result[1], nullptr);
  ASSERT_NE(result[2], nullptr);
  result[1]->GetCellManifolds(first);
  result[2]->GetCellManifolds(last);
  ASSERT_EQ(first.Size(), 1);
  EXPECT_EQ(first[1], cms_[1]);
  ASSERT_EQ(last.Size(), 1);
  EXPECT_EQ(last[1], e1);
  // Two faces at a sharp edge: no tangency joins them, each gets its own datum.
  KyrListPtrKyrCellManifold twoFaces = List({cms_[1], cms_[2]});
  source->CreateImageManifolds(live_, antecedents, twoFaces, nullptr, result);
  ASSERT_EQ(result.Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    KyrListPtrKyrCellManifold rep;
    ASSERT_NE(result[i], nullptr);
    result[i]->GetCellManifolds(rep);
    ASSERT_EQ(rep.Size(), 1) << i;
    EXPECT_EQ(rep[1], cms_[static_cast<size_t>(i)]) << i;
  }

  KyrListPtrKyrCellManifold withNull = List({nullptr, e1});
  KyrOrxOutput::RedirectStandardToStrings(true);
  try {
    source->CreateImageManifolds(live_, antecedents, withNull, nullptr, result);
    ADD_FAILURE() << "no error";
  } catch (const KyrTopOpInError& error) {
    EXPECT_EQ(error.GetMessageId(), "TopOpInAllTopo_ERR_7505");
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
}

// A face of the given cell manifolds shares a support with this manifold when it lies on the
// surface of one of its faces: the same plane object, or a coincident plane.
TEST_F(KyrDeclarativeImageTest, SharesSupportWith_TheSameOrACoincidentPlane) {
  KyrDatumManifoldOrx* source = Source();  // face 0, z = 0
  KyrVqFace* twin = brep_.MakeFace(KyrMathPoint(0, 0, 0), KyrMathVector(1, 0, 0),
                                   KyrMathVector(0, 1, 0), {{{2, 2}, {3, 2}, {3, 3}}});
  KyrVqFace* above = brep_.MakeFace(KyrMathPoint(0, 0, 0.5), KyrMathVector(1, 0, 0),
                                    KyrMathVector(0, 1, 0), {{{2, 2}, {3, 2}, {3, 3}}});
  KyrListPtrKyrCell twinCells, aboveCells;
  twinCells.Append(CellOf(twin));
  aboveCells.Append(CellOf(above));
  KyrCellManifold* onTwin = live_->CreateCellManifold(twinCells);
  KyrCellManifold* onAbove = live_->CreateCellManifold(aboveCells);
  ASSERT_NE(onTwin, nullptr);
  ASSERT_NE(onAbove, nullptr);
  EXPECT_TRUE(source->SharesSupportWith(List({cms_[0]})));
  EXPECT_TRUE(source->SharesSupportWith(List({cms_[3], onTwin})));
  EXPECT_FALSE(source->SharesSupportWith(List({onAbove, cms_[1]})));
  EXPECT_FALSE(source->SharesSupportWith(List({})));
}
}  // namespace
