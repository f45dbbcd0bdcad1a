// The volume duplication memory of a boolean run: its life in the session parameters, its
// filling from the operands, and how duplicates and transfers lead back to the originals.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrSubdVolumeDuplicationMemory.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqVolume.h"

namespace {

using KyrTestModel::SubdCodeOf;
using Memory = KyrSubdVolumeDuplicationMemory;

// Transfer takes cells of the geometric model, while the table is keyed by model volumes, so tests
// pass volumes through here. The downcast relies on a volume's interface being a cell.
KyrCell* Itf(KyrVqVolume* volume) { return static_cast<KyrCell*>(volume->GetInterface()); }

// The operands are two overlapping boxes in separate bodies. A third body holds two boxes that
// play the part of duplicates: nothing is really copied, the tests only declare which box is the
// image of which volume.
class KyrSubdVolumeDuplicationMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    a_ = first_.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 2, 2));
    b_ = second_.MakeClosedBox(KyrMathPoint(1, 1, 1), KyrMathPoint(3, 3, 3));
    // The order of these two calls matters to Copy, which tells the boxes apart by their position
    // in the body.
    copies_.MakeClosedBox(KyrMathPoint(5, 5, 5), KyrMathPoint(6, 6, 6));
    copies_.MakeClosedBox(KyrMathPoint(7, 7, 7), KyrMathPoint(8, 8, 8));
  }
  void TearDown() override {
    EXPECT_TRUE(NoOwedMemberMet());
    // Each session opened by a test must be closed again by its end, or the level would carry over
    // into the next test.
    EXPECT_EQ(KyrSubdSession::GetGlobalLevel(), 0);
  }

  // Runs `body` in a session whose memory is filled from both operands (with a null entry
  // between them); the memory is deleted afterwards.
  template <class Body>
  void WithFilledMemory(Body body) {
    // An ASSERT that fails inside `body` returns from that lambda alone, so the memory is still
    // deleted before the session closes.
    KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
      Memory* memory = Memory::Create();
      ASSERT_NE(memory, nullptr);
      KyrListPtrKyrBody bodies;
      bodies.Append(first_.BodyItf());
      // Fill has to step over the null and still reach the second operand. The null takes no place
      // in the table: the volumes of the two bodies end up at indices 0 and 1.
      bodies.Append(nullptr);
      bodies.Append(second_.BodyItf());
      memory->Fill(bodies);
      body(memory, p);
      Memory::Delete();
    });
  }

  // A duplicator that reports `copy` as the image of each `input`.
  KyrVqSmartBodyDuplicator* Duplicator(
      std::initializer_list<std::pair<KyrVqVolume*, KyrVqVolume*>> pairs) {
    // The caller owns the duplicator and deletes it. With an empty list it is one that has logged
    // nothing.
    auto* smart = new KyrVqSmartBodyDuplicator(&factory_, nullptr, copies_.Body(), nullptr);
    for (const auto& [input, copy] : pairs) smart->LogDuplication(input, copy);
    return smart;
  }

  // The model volume of the copies' body at `index` (0 or 1).
  KyrVqVolume* Copy(int index) {
    KyrListPtrKyrCell cells;
    copies_.BodyItf()->GetAllCells(cells, 3);
    // The cell list counts from 1, hence the shift: Copy(0) reads cells[1] and Copy(1) reads
    // cells[2].
    return KyrOrxTopologyImpl::GetImplementVqVolume(cells[index + 1]);
  }

  // Declared before the three breps because their initializers take it by reference; members are
  // built in declaration order and destroyed in reverse.
  KyrGeoFactory factory_;
  KyrTestBrep first_{factory_};
  KyrTestBrep second_{factory_};
  KyrTestBrep copies_{factory_};
  KyrTestBrep::Solid a_;
  KyrTestBrep::Solid b_;
};

TEST_F(KyrSubdVolumeDuplicationMemoryTest, LivesInTheSessionParameters_OneAtATime) {
  EXPECT_EQ(SubdCodeOf([] { Memory::Create(); }), 0x2000du) << "no session";
  EXPECT_EQ(SubdCodeOf([] { Memory::Delete(); }), 0x2000du) << "no session";
  // Asking for the current memory outside a session is allowed and answers null, unlike Create and
  // Delete, which raise an error there.
  EXPECT_EQ(Memory::GetCurrent(), nullptr);
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    Memory::Delete();  // none yet: nothing happens
    Memory* memory = Memory::Create();
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(p->_VolumeDuplicationMemory, memory);
    EXPECT_EQ(Memory::GetCurrent(), memory);
    EXPECT_EQ(memory->GetTable(), nullptr) << "empty until filled";
    EXPECT_EQ(SubdCodeOf([] { Memory::Create(); }), 0x2000du) << "a second one";
    // The refused Create must leave the first memory in place, neither replaced nor cleared.
    EXPECT_EQ(p->_VolumeDuplicationMemory, memory);
    Memory::Delete();
    EXPECT_EQ(p->_VolumeDuplicationMemory, nullptr);
    EXPECT_EQ(Memory::GetCurrent(), nullptr);
    // The first Delete cleared the session's pointer, so a repeated one finds nothing and is
    // harmless.
    Memory::Delete();
  });
}

TEST_F(KyrSubdVolumeDuplicationMemoryTest, Fill_MapsEveryOperandVolumeToItselfInBodyOrder) {
  WithFilledMemory([&](Memory* memory, KyrSubdParameters*) {
    const KyrOrxHashTableWithAssoc* table = memory->GetTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Size(), 2);
    EXPECT_EQ(table->GetKey(0), a_.volumes[0]);
    EXPECT_EQ(table->GetAssoc(0), a_.volumes[0]);
    EXPECT_EQ(table->GetKey(1), b_.volumes[0]);
    EXPECT_EQ(table->GetAssoc(1), b_.volumes[0]);
    KyrListPtrKyrBody again;
    again.Append(first_.BodyItf());
    // The refusal depends on the memory being filled already, not on what the list holds; the two
    // entries stay as they were.
    EXPECT_EQ(SubdCodeOf([&] { memory->Fill(again); }), 0x2000du) << "filled twice";
    EXPECT_EQ(memory->GetTable()->Size(), 2);
  });
}

// A duplicate of a duplicate still leads to the operand's original, and volumes the duplicator
// left alone add nothing.
TEST_F(KyrSubdVolumeDuplicationMemoryTest, RecordDuplication_LeadsEveryImageBackToTheOriginal) {
  WithFilledMemory([&](Memory* memory, KyrSubdParameters*) {
    KyrVqVolume* a = a_.volumes[0];
    KyrVqVolume* b = b_.volumes[0];
    KyrVqSmartBodyDuplicator* once = Duplicator({{a, Copy(0)}});
    memory->RecordDuplication(once);
    // This pointer is read again after the next recording, so the memory must extend the same
    // table rather than build a new one.
    const KyrOrxHashTableWithAssoc* table = memory->GetTable();
    ASSERT_EQ(table->Size(), 3);
    EXPECT_EQ(table->LocateAssoc(Copy(0)), a);
    EXPECT_EQ(table->LocateAssoc(b), b);

    // Copy(0) is now the input. Its own entry leads to `a`, so Copy(1) is stored with `a`: two
    // operands and two images make four entries, the newest at index 3.
    KyrVqSmartBodyDuplicator* twice = Duplicator({{Copy(0), Copy(1)}});
    memory->RecordDuplication(twice);
    ASSERT_EQ(table->Size(), 4);
    EXPECT_EQ(table->LocateAssoc(Copy(1)), a) << "the original, not the first copy";
    EXPECT_EQ(table->GetKey(3), Copy(1));

    EXPECT_EQ(SubdCodeOf([&] { memory->RecordDuplication(nullptr); }), 0x2000du);
    delete once;
    delete twice;
  });
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters*) {
    Memory* unfilled = Memory::Create();
    KyrVqSmartBodyDuplicator* smart = Duplicator({});
    // Without Fill there is no table in which to look up an original, so even a duplicator that
    // logged nothing is refused.
    EXPECT_EQ(SubdCodeOf([&] { unfilled->RecordDuplication(smart); }), 0x2000du);
    delete smart;
    Memory::Delete();
  });
}

TEST_F(KyrSubdVolumeDuplicationMemoryTest, Transfer_GivesTheNewVolumeTheOldOnesOriginal) {
  WithFilledMemory([&](Memory* memory, KyrSubdParameters*) {
    KyrVqVolume* a = a_.volumes[0];
    KyrVqSmartBodyDuplicator* smart = Duplicator({{a, Copy(0)}});
    memory->RecordDuplication(smart);
    // The associations live in the memory's table, so the duplicator can go before they are used.
    delete smart;
    memory->Transfer(Itf(Copy(0)), Itf(Copy(1)));
    EXPECT_EQ(memory->GetTable()->LocateAssoc(Copy(1)), a);

    KyrCell* face = static_cast<KyrCell*>(a_.faces[0]->GetInterface());
    // Each row pairs one unacceptable cell with the valid volume `a`, so that the refusal can only
    // come from the bad one.
    const struct {
      const char* what;
      KyrCell* oldCell;
      KyrCell* newCell;
    } refused[] = {
        {"no old cell", nullptr, Itf(a)},
        {"no new cell", Itf(a), nullptr},
        {"a face for old", face, Itf(a)},
        {"a face for new", Itf(a), face},
    };
    for (const auto& c : refused) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(SubdCodeOf([&] { memory->Transfer(c.oldCell, c.newCell); }), 0x2000du);
    }
  });
  // An old volume the memory never saw.
  WithFilledMemory([&](Memory* memory, KyrSubdParameters*) {
    // This memory is a fresh one holding just the operands; the entry for Copy(0) went with the
    // previous memory. The refused transfer must not leave an entry for the new volume either.
    EXPECT_EQ(SubdCodeOf([&] { memory->Transfer(Itf(Copy(0)), Itf(Copy(1))); }), 0x2000du);
    EXPECT_EQ(memory->GetTable()->Locate(Copy(1)), 0);
  });
}

TEST_F(KyrSubdVolumeDuplicationMemoryTest, GetOriginalVolume_AnswersTheOriginalsEngineVolume) {
  WithFilledMemory([&](Memory* memory, KyrSubdParameters*) {
    KyrVqVolume* a = a_.volumes[0];
    KyrSubdVolume* original = a->GetSubdVolume();
    ASSERT_NE(original, nullptr);
    KyrVqSmartBodyDuplicator* smart = Duplicator({{a, Copy(0)}});
    memory->RecordDuplication(smart);
    delete smart;
    // The query goes from an engine volume to its model volume, through the table, and back to the
    // original's engine volume. An operand is mapped to itself, so it comes back unchanged.
    EXPECT_EQ(memory->GetOriginalVolume(original), original) << "an original is its own";
    ASSERT_NE(Copy(0)->GetSubdVolume(), nullptr);
    EXPECT_EQ(memory->GetOriginalVolume(Copy(0)->GetSubdVolume()), original);
    EXPECT_EQ(SubdCodeOf([&] { memory->GetOriginalVolume(nullptr); }), 0x2000du);
    EXPECT_EQ(SubdCodeOf([&] { memory->GetOriginalVolume(Copy(1)->GetSubdVolume()); }),
              0x2000du)
        << "a volume the memory never saw";
  });
}

}  // namespace

namespace {

// A duplicator recorded twice, or one that duplicated nothing, leaves the associations as they
// were: the table maps every image once, to its original.
TEST_F(KyrSubdVolumeDuplicationMemoryTest, RecordDuplication_AgainOrOfNothingChangesNothing) {
  WithFilledMemory([&](Memory* memory, KyrSubdParameters*) {
    KyrVqVolume* a = a_.volumes[0];
    KyrVqVolume* b = b_.volumes[0];
    KyrVqSmartBodyDuplicator* nothing = Duplicator({});
    memory->RecordDuplication(nothing);
    const KyrOrxHashTableWithAssoc* table = memory->GetTable();
    ASSERT_EQ(table->Size(), 2);
    KyrVqSmartBodyDuplicator* once = Duplicator({{a, Copy(0)}, {b, Copy(1)}});
    memory->RecordDuplication(once);
    // Both images are keys already, so the second pass must neither fail nor add entries: two
    // operands plus two images stay at four.
    memory->RecordDuplication(once);
    ASSERT_EQ(table->Size(), 4);
    EXPECT_EQ(table->LocateAssoc(Copy(0)), a);
    EXPECT_EQ(table->LocateAssoc(Copy(1)), b);
    EXPECT_EQ(table->LocateAssoc(a), a);
    EXPECT_EQ(table->LocateAssoc(b), b);
    delete nothing;
    delete once;
  });
}

}  // namespace
