// The small services of the persistent-cell machinery: thread contexts, the attribute manager
// over one attribute class, the container of debug geometry and the split face set.

#include <gtest/gtest.h>

#include "KyrAutoBaseAttributeManager.h"
#include "KyrAutoBaseColor.h"
#include "KyrAutoBaseGeometryContainer.h"
#include "KyrAutoBaseSplitFaceSet.h"
#include "KyrCartesianPoint.h"
#include "KyrFace.h"
#include "KyrPersistentCellAttr.h"
#include "KyrPersistentTestFixture.h"
#include "KyrShell.h"
#include "KyrVqEdgeSharpnessAttr.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

class KyrAutoBaseServices : public KyrPersistentTest {
 protected:
  unsigned long RefsOf(KyrCell* cell) {
    const unsigned long refs = cell->AddRef() - 1;
    cell->Release();
    return refs;
  }
};

TEST_F(KyrAutoBaseServices, ThreadContext_FactoryAndNumber) {
  KyrAutoBaseThreadContext second(geoFactory_, 3);
  EXPECT_EQ(second.GetFactory(), &geoFactory_);
  EXPECT_EQ(&second.Factory(), &geoFactory_);
  EXPECT_EQ(second.GetThreadId(), 3);
  EXPECT_EQ(&second.ConstDeref(), &second);
  EXPECT_EQ(context_.GetThreadId(), 0);
}

TEST_F(KyrAutoBaseServices, AttributeManager_PutsOnlyItsClassAndTakesEverythingOff) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrCell* face = CellOf(cube.faces[0]);
  const unsigned long refs = RefsOf(face);
  {
    KyrAutoBaseAttributeManager manager(&KyrPersistentCellAttr::GetId());
    KyrOrxAttribute* foreign = new KyrVqEdgeSharpnessAttr();
    EXPECT_EQ(manager.PutAttributeOnCell(face, foreign), 0);
    EXPECT_EQ(manager.GetNbRecordedCells(), 0);
    foreign->Release();
    EXPECT_EQ(manager.PutAttributeOnCell(nullptr, nullptr), 0);
    auto* own = new KyrPersistentCellAttr();
    EXPECT_EQ(manager.PutAttributeOnCell(face, own), 1);
    own->Release();
    EXPECT_EQ(manager.GetNbRecordedCells(), 1);
    EXPECT_EQ(RefsOf(face), refs + 1);
    EXPECT_EQ(KyrPersistentCellAttr::GetOn(face), own);
    manager.ReleaseAttributes();
    EXPECT_EQ(manager.GetNbRecordedCells(), 0);
    EXPECT_EQ(KyrPersistentCellAttr::GetOn(face), nullptr);
    EXPECT_EQ(RefsOf(face), refs);
    // A second manager's put is released by its destructor.
    KyrAutoBaseAttributeManager other(&KyrPersistentCellAttr::GetId());
    auto* again = new KyrPersistentCellAttr();
    other.PutAttributeOnCell(face, again);
    again->Release();
  }
  EXPECT_EQ(KyrPersistentCellAttr::GetOn(face), nullptr);
  EXPECT_EQ(RefsOf(face), refs);
}

TEST_F(KyrAutoBaseServices, GeometryContainer_RemovesEachObjectOnce) {
  const int before = geoFactory_.Size();
  {
    KyrAutoBaseGeometryContainer container(geoFactory_);
    container.Append(geoFactory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
    container.Append(geoFactory_.CreateCartesianPoint(KyrMathPoint(1, 0, 0)));
    EXPECT_EQ(geoFactory_.Size(), before + 2);
    KyrAutoBaseColor color;
    color.red = 15;
    container.Show(color);
    int r = 0, g = 0, b = 0;
    ASSERT_TRUE(container.GetObjects()[1]->GetColor(r, g, b));
    EXPECT_EQ(r, 15);
    container.Delete();
    EXPECT_EQ(geoFactory_.Size(), before);
    ASSERT_EQ(container.GetObjects().Size(), 2);
    EXPECT_EQ(container.GetObjects()[1], nullptr);
  }
  EXPECT_EQ(geoFactory_.Size(), before);
}

TEST_F(KyrAutoBaseServices, GeometryContainer_MergeIntoHandsTheObjectsOver) {
  const int before = geoFactory_.Size();
  KyrAutoBaseGeometryContainer target(geoFactory_);
  {
    KyrAutoBaseGeometryContainer source(geoFactory_);
    source.Append(geoFactory_.CreateCartesianPoint(KyrMathPoint(0, 0, 0)));
    source.MergeInto(target);
    EXPECT_EQ(source.GetObjects().Size(), 0);
  }
  EXPECT_EQ(geoFactory_.Size(), before + 1);
  target.Delete();
  EXPECT_EQ(geoFactory_.Size(), before);
}

TEST_F(KyrAutoBaseServices, SplitFaceSet_FacesOrientationsAndCells) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrListPtrKyrFace faces;
  faces.Append(static_cast<KyrFace*>(CellOf(cube.faces[0])));
  faces.Append(static_cast<KyrFace*>(CellOf(cube.faces[1])));
  faces.Append(static_cast<KyrFace*>(CellOf(cube.faces[0])));
  auto* shell = static_cast<KyrShell*>(cube.shells[0]->GetInterface());
  const unsigned long refs = RefsOf(faces[1]);
  {
    KyrAutoBaseSplitFaceSet set(faces, 4, shell, 5, configuration_);
    EXPECT_EQ(RefsOf(faces[1]), refs + 2);
    KyrAutoBaseSplitFaceSet copy(set);
    EXPECT_EQ(RefsOf(faces[1]), refs + 4);
    EXPECT_EQ(copy.GetLocation(), 4);
    EXPECT_EQ(copy.GetSecondaryLocation(), 5);
    KyrRawCollint orientations;
    EXPECT_EQ(set.GetFaceList(&orientations).Size(), 3);
    ASSERT_EQ(orientations.Size(), 3);
    EXPECT_EQ(orientations[1], 1);
    KyrListPtrKyrCell cells;
    set.GetAllCells(cells, 2);
    EXPECT_EQ(cells.Size(), 2);
    set.GetAllCells(cells, 1);
    EXPECT_EQ(cells.Size(), 8) << "two opposite faces of the cube share no edge";
    set.GetAllCells(cells, 0);
    EXPECT_EQ(cells.Size(), 8);
  }
  EXPECT_EQ(RefsOf(faces[1]), refs);
  KyrAutoBaseSplitFaceSet empty(KyrListPtrKyrFace(), 0, nullptr, 0, configuration_);
  EXPECT_FALSE(empty.IsIntersectedBy(brep_.BodyItf(), nullptr));
}

}  // namespace
