// Persistent bodies reached through their protected members: a persistent body that was never
// given a body, and the orientation and type its views are told by the other containers.

#include <gtest/gtest.h>

#include "KyrPersistentTestFixture.h"
#include "KyrVqFace.h"

namespace {

// A persistent body the factory did not make: SetKyrBody and the notification are called by
// the test itself.
class KyrBarePersistentBody : public KyrPersistentBody {
 public:
  explicit KyrBarePersistentBody(KyrPersistentCellFactory& factory) : KyrPersistentBody(factory) {}
  using KyrPersistentBody::NotifyPersistentCellsOrientationAndType;
  using KyrPersistentBody::SetKyrBody;
};

class KyrPersistentBodyUnboundTest : public KyrPersistentTest {
 protected:
  void SetUp() override {
    KyrPersistentTest::SetUp();
    cube_ = brep_.MakeClosedCube();
  }
  KyrTestBrep::Solid cube_;
};

TEST_F(KyrPersistentBodyUnboundTest, AddPersistentCell_BeforeSetKyrBodyRecordsNothing) {
  KyrBarePersistentBody bare(*factory_);
  KyrPersistentCell* p = factory_->CreatePersistentEdge();
  bare.AddPersistentCell(p);
  EXPECT_EQ(bare.GetPersistentCells().Size(), 0);
  EXPECT_FALSE(bare.IsPersistentInside(p));
  bare.SetKyrBody(context_, brep_.BodyItf(), false, false, 7);
  bare.AddPersistentCell(p);
  bare.AddPersistentCell(p);
  EXPECT_EQ(bare.GetPersistentCells().Size(), 1);
  EXPECT_TRUE(bare.IsPersistentInside(p));
  bare.RemovePersistentCell(p);
}

// The notification keeps zero types when it looks for the single one: views typed 0 and 5
// give no type, where FindExistingPersistentCellsType answers 5. The orientation both views
// agree on is kept; a cell without persistent cells gets a new one.
TEST_F(KyrPersistentBodyUnboundTest, Notify_ZeroAndFiveGiveNoTypeButTheCommonOrientation) {
  KyrCell* face = CellOf(cube_.faces[0]);
  KyrPersistentBody* first = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  KyrPersistentBody* second = factory_->CreatePersistentBody(context_, brep_.BodyItf(), false);
  const int zero = 0;
  const int five = 5;
  KyrPersistentFace* a = factory_->CreatePersistentFace();
  a->SetRepresentationInContainer(context_, first, face, -1, &zero, 0);
  KyrPersistentFace* b = factory_->CreatePersistentFace();
  b->SetRepresentationInContainer(context_, second, face, -1, &five, 0);

  KyrBarePersistentBody bare(*factory_);
  bare.SetKyrBody(context_, brep_.BodyItf(), false, false, 7);
  int* found = bare.FindExistingPersistentCellsType(face, nullptr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, 5);
  delete found;

  bare.NotifyPersistentCellsOrientationAndType(face, context_);
  for (KyrPersistentFace* p : {a, b}) {
    KyrListPtrKyrCell cells;
    KyrRawCollint orientations;
    KyrRawCollint types;
    p->GetRepresentationInContainer(context_, &bare, cells, &orientations, 0, &types);
    ASSERT_EQ(cells.Size(), 1);
    EXPECT_EQ(cells[1], face);
    EXPECT_EQ(orientations[1], -1);
    EXPECT_EQ(types.Size(), 0) << "no type is given when 0 and 5 are both seen";
  }
  EXPECT_EQ(PCellsOf(face).Size(), 2) << "the existing persistent cells are used";

  KyrCell* other = CellOf(cube_.faces[1]);
  ASSERT_EQ(PCellsOf(other).Size(), 0);
  bare.NotifyPersistentCellsOrientationAndType(other, context_);
  const KyrListPtrKyrPersistentCell made = PCellsOf(other);
  ASSERT_EQ(made.Size(), 1);
  EXPECT_TRUE(bare.IsPersistentInside(made[1]));
  EXPECT_EQ(made[1]->GetCellRepresentation(context_, &bare), other);
}

}  // namespace
