// The cell manifold itself: its cells without repeats, its queries, its connectivity check,
// its copies, its links and its dump.

#include <gtest/gtest.h>

#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellManifoldOrx.h"
#include "KyrCloneManager.h"
#include "KyrDatumManifold.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxOutput.h"
#include "KyrPlane.h"
#include "KyrRawColl.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"

namespace {
KyrCell* CellOf(KyrVqFace* face) { return dynamic_cast<KyrCell*>(face->GetInterface()); }

KyrListPtrKyrCell Cells(std::initializer_list<KyrCell*> cells) {
  KyrListPtrKyrCell list;
  for (KyrCell* cell : cells) list.Append(cell);
  return list;
}

class KyrCellManifoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    manifold_ = new KyrCellManifoldOrx(&factory_);
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrCell* Face(int i) const { return CellOf(solid_.faces[static_cast<size_t>(i)]); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrCellManifoldOrx* manifold_ = nullptr;
};

TEST_F(KyrCellManifoldTest, SetCells_DropsRepeatsAndGetCellsAppends) {
  EXPECT_EQ(manifold_->GetDimension(), -1);
  EXPECT_EQ(manifold_->SetCells(Cells({Face(0), Face(1), Face(0)})), 0);
  EXPECT_EQ(manifold_->GetCellCount(), 2);
  KyrListPtrKyrCell held = Cells({Face(5)});
  manifold_->GetCells(held);
  ASSERT_EQ(held.Size(), 3);
  EXPECT_EQ(held[1], Face(5));
  EXPECT_EQ(held[2], Face(0));
  EXPECT_EQ(held[3], Face(1));
  EXPECT_EQ(manifold_->GetDimension(), 2);
  EXPECT_EQ(manifold_->SetCells(Cells({Face(4)})), 0);
  EXPECT_EQ(manifold_->GetCellCount(), 1);
  EXPECT_FALSE(manifold_->Contains(Face(0)));
  EXPECT_TRUE(manifold_->Contains(Face(4)));
  EXPECT_EQ(manifold_->SetCells(KyrListPtrKyrCell()), 0);
  EXPECT_EQ(manifold_->GetDimension(), -1);
}

TEST_F(KyrCellManifoldTest, BoundingBox_CoversItsCells) {
  manifold_->SetCells(Cells({Face(0), Face(1)}));
  KyrMathBox box = manifold_->GetCellManifoldInterface()->GetBoundingBox();
  ASSERT_FALSE(box.IsEmpty());
  KyrMathBox expected;
  expected.AddInside(KyrMathPoint(0, 0, 0));
  expected.AddInside(KyrMathPoint(1, 1, 1));
  EXPECT_TRUE(box.Intersects(expected));
}

// One cell is connected; two faces of the cube meet along a sharp edge only, so they are not
// one smoothly connected set.
TEST_F(KyrCellManifoldTest, CheckConnexity_PassesOneCellAndRefusesASharpJoin) {
  manifold_->SetCells(Cells({Face(0)}));
  EXPECT_EQ(manifold_->GetCellManifoldInterface()->Check(), 0);
  manifold_->SetCells(Cells({Face(0), Face(2)}));
  try {
    manifold_->CheckConnexity(nullptr);
    ADD_FAILURE() << "a sharp join passed";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20009u);
  }
  manifold_->SetCells(Cells({Face(0), nullptr}));
  try {
    manifold_->CheckConnexity(nullptr);
    ADD_FAILURE() << "a null cell passed";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20008u);
  }
}

// Two squares of one plane sharing an edge join smoothly there.
TEST(KyrCellManifoldCheckTest, CheckConnexity_JoinsTwoFacesOfOnePlaneAlongTheirEdge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrMathPoint o(0, 0, 0);
  const KyrMathVector u(1, 0, 0), v(0, 1, 0);
  KyrVqFace* a = brep.MakeFace(o, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
  KyrVqFace* b = brep.MakeFace(o, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  auto* manifold = new KyrCellManifoldOrx(&factory);
  manifold->SetCells(Cells({CellOf(a), CellOf(b)}));
  ForgetOwedMembersMet();
  EXPECT_EQ(manifold->CheckConnexity(nullptr), 0);
  EXPECT_TRUE(NoOwedMemberMet());
}

// Edges join at a vertex where their tangents agree within half a degree: two collinear edges
// of a wire pass, two edges at a right angle do not.
TEST(KyrCellManifoldCheckTest, CheckConnexity_JoinsEdgesAtATangentVertexOnly) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  auto edge = [&](double x0, double y0, double x1, double y1) {
    return dynamic_cast<KyrCell*>(
        brep.Edge(KyrMathPoint(x0, y0, 0), KyrMathPoint(x1, y1, 0))->GetInterface());
  };
  auto* manifold = new KyrCellManifoldOrx(&factory);
  manifold->SetCells(Cells({edge(0, 0, 1, 0), edge(1, 0, 2, 0)}));
  ForgetOwedMembersMet();
  EXPECT_EQ(manifold->CheckConnexity(nullptr), 0);
  manifold->SetCells(Cells({edge(0, 0, 1, 0), edge(1, 0, 1, 1)}));
  try {
    manifold->CheckConnexity(nullptr);
    ADD_FAILURE() << "a corner passed";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20009u);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A join uses up the bounding cell it went through: three collinear edges at one vertex, the
// first and the last running on both ways from it, the middle one lying along the last. The last
// joins the first there; the middle one, smooth with the first but not with the last, finds the
// vertex used up and stays apart, so the three are not one smoothly connected set.
TEST(KyrCellManifoldCheckTest, CheckConnexity_AJoinedVertexTakesNoThirdEdge) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  auto edge = [&](double x0, double x1) {
    return dynamic_cast<KyrCell*>(
        brep.Edge(KyrMathPoint(x0, 0, 0), KyrMathPoint(x1, 0, 0))->GetInterface());
  };
  KyrCell* before = edge(0, 1);
  KyrCell* along = edge(1, 2);
  KyrCell* farther = edge(1, 3);
  auto* manifold = new KyrCellManifoldOrx(&factory);
  ForgetOwedMembersMet();
  // Two of them at a time: the edges on both sides of the vertex join, the two on one side not.
  manifold->SetCells(Cells({before, farther}));
  EXPECT_EQ(manifold->CheckConnexity(nullptr), 0);
  manifold->SetCells(Cells({before, along}));
  EXPECT_EQ(manifold->CheckConnexity(nullptr), 0);
  manifold->SetCells(Cells({along, farther}));
  EXPECT_THROW(manifold->CheckConnexity(nullptr), KyrTopObjInternalError);
  manifold->SetCells(Cells({before, along, farther}));
  try {
    manifold->CheckConnexity(nullptr);
    ADD_FAILURE() << "a third edge joined through a vertex already used by a join";
  } catch (const KyrTopObjInternalError& error) {
    EXPECT_EQ(error.GetCode(), 0x20009u);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

// A copy through a manager that maps every cell onto itself is the cell manifold itself.
TEST_F(KyrCellManifoldTest, Clone_OntoItsOwnCells_IsItself) {
  manifold_->SetCells(Cells({Face(0), Face(1)}));
  KyrCloneManager manager(&factory_, 0, nullptr);
  manager.Add(static_cast<KyrIOrxObject*>(Face(0)), Face(0));
  manager.Add(static_cast<KyrIOrxObject*>(Face(1)), Face(1));
  EXPECT_EQ(manifold_->Clone(manager), manifold_->GetInterface());
}

TEST_F(KyrCellManifoldTest, GetLinksOrx_NamesTheCellsByPosition) {
  manifold_->SetCells(Cells({Face(2), Face(3)}));
  KyrListPtrKyrIOrxObject links;
  KyrRawCollint integers;
  integers.Append(7);
  KyrListValKyrString names;
  manifold_->GetLinksOrx(links, &integers, &names);
  ASSERT_EQ(links.Size(), 2);
  EXPECT_EQ(links[1], Face(2));
  ASSERT_EQ(names.Size(), 2);
  EXPECT_STREQ(names[2].CastToCharPtr(), "Cell 2");
  ASSERT_EQ(integers.Size(), 2);
  EXPECT_EQ(integers[1], 0);
}

// The dump line of a cell manifold owned by a datum, and of one without cells or owner.
TEST(KyrCellManifoldDumpTest, Dump_WritesItsCellsAndItsOwner) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  const KyrTestBrep::Solid solid = brep.MakeClosedCube();
  auto* live = dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  KyrListPtrKyrCell cells = Cells({CellOf(solid.faces[0]), CellOf(solid.faces[1])});
  KyrCellManifold* manifold = live->CreateCellManifold(cells);
  ASSERT_NE(manifold, nullptr);
  KyrOrxOutput out;
  manifold->GetImpl()->Dump(out);
  const std::string tag = std::to_string(manifold->GetPersistentTag());
  const std::string f0 = std::to_string(solid.faces[0]->GetTag());
  const std::string f1 = std::to_string(solid.faces[1]->GetTag());
  EXPECT_EQ(out.GetText(), " KyrCellManifold#" + tag + " :  Rep = {KyrVqFace#" + f0 +
                               ", KyrVqFace#" + f1 + "}, Owned by NULL\n");
  KyrDatumManifold* datum = live->CreateDatumManifold();
  KyrListPtrKyrCellManifold rep;
  rep.Append(manifold);
  datum->Init(rep);
  out.ClearText();
  manifold->GetImpl()->Dump(out);
  EXPECT_EQ(out.GetText(), " KyrCellManifold#" + tag + " :  Rep = {KyrVqFace#" + f0 +
                               ", KyrVqFace#" + f1 + "}, Owned by KyrDatumManifoldOrx#" +
                               std::to_string(datum->GetPersistentTag()) + "\n");
  out.ClearText();
  datum->GetImpl()->Dump(out);
  EXPECT_EQ(out.GetText(), " KyrDatumManifoldOrx_" + std::to_string(datum->GetPersistentTag()) +
                               " Rep={KyrCellManifoldOrx#" + tag + "}\n");
}
}  // namespace
