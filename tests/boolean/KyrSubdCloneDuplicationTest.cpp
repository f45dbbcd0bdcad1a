// Full duplication through a clone manager, the touched objects of a factory, the occurrences
// common to two arrays and the adjacency of a cell to a list of cells.

#include <gtest/gtest.h>

#include <memory>

#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdMultiVolume.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrDomain.h"
#include "KyrVqDomain.h"
#include "KyrVqVolume.h"
#include "KyrVqLump.h"
#include "KyrVqFace.h"

namespace {

namespace ops = KyrSubdBooleanOperators;

class KyrSubdCloneDuplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetOwedMembersMet(); }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
};

// The copy is made of new cells; with the manager handed over, it can still be asked for the
// images afterwards.
TEST_F(KyrSubdCloneDuplicationTest, FullTopologyDuplication_MakesNewCells) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrCloneManager* manager = nullptr;
  KyrTopology* copy = ops::FullTopologyDuplication(&factory_, nullptr, brep_.BodyItf(), &manager);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(manager, nullptr);
  std::unique_ptr<KyrCloneManager> owned(manager);
  EXPECT_NE(copy, brep_.BodyItf());
  KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(copy);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->GetNbDomains(), 1);
  KyrVqDomain* lump = KyrOrxTopologyImpl::GetImplementVqDomain(static_cast<KyrIOrxObject*>(body->GetDomain(1)));
  ASSERT_NE(lump, nullptr);
  EXPECT_NE(lump, static_cast<KyrVqDomain*>(cube.lump));
  // Each face of the cube has its image among the copy's cells.
  for (KyrVqFace* face : cube.faces) {
    KyrIOrxObject* image = manager->ReadImage(face->GetInterface());
    EXPECT_NE(image, nullptr);
    EXPECT_NE(image, face->GetInterface());
  }
  // A list with null entries: they are skipped, the others copied in order.
  KyrListPtrKyrTopology topologies;
  topologies.Append(nullptr);
  topologies.Append(brep_.BodyItf());
  KyrListPtrKyrTopology copies;
  ops::FullTopologyDuplicationOfList(&factory_, nullptr, topologies, copies);
  ASSERT_EQ(copies.Size(), 1);
  EXPECT_NE(copies[1], nullptr);
  EXPECT_NE(copies[1], copy);
}

TEST_F(KyrSubdCloneDuplicationTest, IsAdjacentToCells_AnswersAtTheFirstCommonBorder) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  auto itf = [](KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); };
  KyrListPtrKyrCell none;
  EXPECT_EQ(ops::IsAdjacentToCells(itf(cube.faces[0]), none), 0);
  KyrListPtrKyrCell opposite;
  opposite.Append(itf(cube.faces[1]));  // z = 1 against z = 0: no common edge
  EXPECT_EQ(ops::IsAdjacentToCells(itf(cube.faces[0]), opposite), 0);
  opposite.Append(itf(cube.faces[2]));  // y = 0 meets z = 0 along an edge
  EXPECT_EQ(ops::IsAdjacentToCells(itf(cube.faces[0]), opposite), 1);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { ops::IsAdjacentToCells(nullptr, opposite); }),
            0x2000du);
}

TEST_F(KyrSubdCloneDuplicationTest, TouchedObjectsAndCommonOccurrences) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrAdaptiveHashTable touched;
  ops::GetAllTouchedObjectsInFactory(nullptr, touched);
  EXPECT_EQ(touched.Size(), 0);
  for (KyrVqFace* face : cube.faces) ASSERT_FALSE(face->IsTouched());
  const int before = touched.Size();
  ops::GetAllTouchedObjectsInFactory(&factory_, touched);
  const int untouchedCount = touched.Size() - before;
  cube.faces[3]->Touch(brep_.BodyItf());
  KyrAdaptiveHashTable after;
  ops::GetAllTouchedObjectsInFactory(&factory_, after);
  EXPECT_TRUE(after.Locate(cube.faces[3]->GetInterface()));
  EXPECT_GT(after.Size(), untouchedCount);

  KyrSubdMultiVolume a, b, c;
  KyrSubdArrayOccurenceP first;
  KyrSubdArrayOccurenceP second;
  KyrSubdArrayOccurenceP common;
  first.Add(&a);
  first.Add(&b);
  first.Add(&c);
  second.Add(&c);
  second.Add(&a);
  ops::GetCommonOccurrences(first, second, common);
  ASSERT_EQ(common.GetCount(), 2);
  EXPECT_EQ(common[0], &a);  // in the first array's order
  EXPECT_EQ(common[1], &c);
  second.Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { ops::GetCommonOccurrences(first, second, common); }),
            0x2000du);
}

// A factory with nothing touched adds nothing to the set and keeps what it held.
TEST_F(KyrSubdCloneDuplicationTest, GetAllTouchedObjectsInFactory_NothingTouchedKeepsTheSet) {
  KyrTestBrep::Solid cube = brep_.MakeClosedCube();
  KyrGeoFactory empty;
  KyrAdaptiveHashTable touched;
  touched.Insert(cube.faces[0]->GetInterface());
  ops::GetAllTouchedObjectsInFactory(&empty, touched);
  EXPECT_EQ(touched.Size(), 1);
  EXPECT_TRUE(touched.Locate(cube.faces[0]->GetInterface()));
}

TEST_F(KyrSubdCloneDuplicationTest, RecursiveDestroyOccurrences_RefusesANullEntry) {
  KyrSubdArrayOccurenceP empty;
  ops::RecursiveDestroyOccurrences(empty);
  KyrSubdArrayOccurenceP withNull;
  withNull.Add(nullptr);
  EXPECT_EQ(KyrTestModel::SubdCodeOf([&] { ops::RecursiveDestroyOccurrences(withNull); }),
            0x2000du);
}

}  // namespace
