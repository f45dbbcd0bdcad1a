// The references of pattern instances: two references of a box's manifolds, the answers per
// instance and per reference, the record read back from the factory, and the copies.

#include <gtest/gtest.h>

#include "KyrDRepLabelTestFixture.h"
#include "KyrDRepReferenceManager.h"
#include "KyrDomain.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxStreamError.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrVqLump.h"

namespace {

class KyrDRepReferenceManagerTest : public KyrBoxLabelFixture {
 protected:
  void SetUp() override {
    KyrBoxLabelFixture::SetUp();
    first_ = dynamic_cast<KyrDomain*>(solid_.lump->GetInterface());
    second_ = dynamic_cast<KyrDomain*>(brep_.MakeClosedCube().lump->GetInterface());
    ASSERT_NE(first_, nullptr);
    ASSERT_NE(second_, nullptr);
  }
  KyrCellManifold* Cm(size_t i) const {
    KyrListPtrKyrCellManifold cms;
    Datum(i)->GetCellManifolds(cms);
    return cms[1];
  }
  static KyrListValShort Numbers(std::initializer_list<short> numbers) {
    KyrListValShort list;
    for (short n : numbers) list.Append(n);
    return list;
  }
  // Reference 1: instances 0 and 1, manifold 0 and its cell manifold; reference 2: instances
  // 2, 4 and 3, manifolds 1 and 2.
  void Fill(KyrDRepReferenceManager& manager) {
    KyrListPtrKyrIOrxObject one;
    one.Append(Cm(0));
    one.Append(Datum(0));
    one.Append(nullptr);
    manager.SetReference(Numbers({0, 1}), first_, one, nullptr, new KyrOrxJournalList, 5);
    KyrListPtrKyrCellManifold cms;
    KyrListPtrKyrDeclarativeManifold dms;
    dms.Append(Datum(1));
    dms.Append(Datum(2));
    manager.SetReference(Numbers({2, 4, 3}), second_, cms, dms, KyrListPtrKyrCellManifoldGroup(),
                         nullptr, nullptr, 7);
  }
  void ExpectFilled(const KyrDRepReferenceManager& manager) {
    EXPECT_EQ(manager.GetNumberOfReferences(), 2);
    KyrDomain* domain = nullptr;
    KyrListPtrKyrCellManifold cms;
    KyrListPtrKyrDeclarativeManifold dms;
    KyrListPtrKyrCellManifoldGroup groups;
    manager.GetInstanceReference(4, domain, cms, dms, groups);
    EXPECT_EQ(domain, second_);
    EXPECT_EQ(cms.Size(), 0);
    ASSERT_EQ(dms.Size(), 2);
    EXPECT_EQ(dms[1], Datum(1));
    EXPECT_EQ(dms[2], Datum(2));
    manager.GetInstanceReference(1, domain, cms, dms, groups);
    EXPECT_EQ(domain, first_);
    ASSERT_EQ(cms.Size(), 1);
    EXPECT_EQ(cms[1], Cm(0));
    ASSERT_EQ(dms.Size(), 1);
    EXPECT_EQ(dms[1], Datum(0));
    KyrListValShort instances;
    short flag = 0;
    manager.GetReference(2, instances, domain, cms, dms, groups, flag);
    EXPECT_EQ(instances.Size(), 3);
    EXPECT_EQ(instances[1], 2);
    EXPECT_EQ(instances[2], 4);
    EXPECT_EQ(instances[3], 3);
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(domain, second_);
    manager.GetReference(1, instances, domain, cms, dms, groups, flag);
    EXPECT_EQ(flag, 5);
  }
  KyrDomain* first_ = nullptr;
  KyrDomain* second_ = nullptr;
};

TEST_F(KyrDRepReferenceManagerTest, InstancesAnswerTheirReference) {
  KyrDRepReferenceManager manager;
  Fill(manager);
  ExpectFilled(manager);
  // An instance never set leaves empty outputs; a reference without instances is an error.
  KyrDomain* domain = first_;
  KyrListPtrKyrCellManifold cms;
  cms.Append(Cm(3));
  KyrListPtrKyrDeclarativeManifold dms;
  KyrListPtrKyrCellManifoldGroup groups;
  manager.GetInstanceReference(9, domain, cms, dms, groups);
  EXPECT_EQ(domain, nullptr);
  EXPECT_EQ(cms.Size(), 0);
  KyrListValShort instances;
  short flag = 0;
  EXPECT_THROW(manager.GetReference(3, instances, domain, cms, dms, groups, flag), KyrTopOpInError);
}

TEST_F(KyrDRepReferenceManagerTest, Record_ReadsBackInstancesDomainsObjectsAndFlags) {
  KyrDRepReferenceManager manager;
  Fill(manager);
  KyrOrxStream out;
  StartWriting(out, 0);
  manager.Stream(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  KyrDRepReferenceManager read;
  KyrOrxStream in;
  StartReading(in, bytes, 0);
  read.UnStream(in, &factory_);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  ExpectFilled(read);
  // Without factory the objects read as null entries: nothing in the drawers, no domain.
  KyrDRepReferenceManager blind;
  KyrOrxStream again;
  StartReading(again, bytes, 0);
  blind.UnStream(again, nullptr);
  EXPECT_EQ(blind.GetNumberOfReferences(), 2);
  KyrDomain* domain = first_;
  KyrListPtrKyrCellManifold cms;
  KyrListPtrKyrDeclarativeManifold dms;
  KyrListPtrKyrCellManifoldGroup groups;
  blind.GetInstanceReference(0, domain, cms, dms, groups);
  EXPECT_EQ(domain, nullptr);
  EXPECT_EQ(dms.Size(), 0);
}

// A record whose reference carries a journal (a topological-data record, which the manager's
// own record never writes but reads) and ends before the flag after it raises the stream's
// error; the journal read is deleted with it (the leak checker of the address-sanitized build
// sees it otherwise). Given its flag, the record is read whole.
TEST_F(KyrDRepReferenceManagerTest, Record_CutShortAfterItsJournal_RaisesAndDeletesIt) {
  KyrOrxJournalList journal;
  KyrTopData withJournal(nullptr, &journal);
  for (const bool flagWritten : {false, true}) {
    SCOPED_TRACE(flagWritten);
    KyrOrxStream out;
    StartWriting(out, 0);
    out.WriteShort(0, "");  // version
    out.WriteShort(1, "");  // one reference
    out.WriteShort(0, "");  // no reference domain
    out.WriteShort(0, "");  // no instance
    for (int list = 0; list < 3; ++list) out.WriteULong(0, "");  // no object
    out.WriteShort(0, "");  // no instance domain
    out.WriteShort(1, "");  // a journal
    withJournal.Stream(&factory_, out);
    if (flagWritten) out.WriteShort(5, "");
    const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
    KyrDRepReferenceManager read;
    KyrOrxStream in;
    StartReading(in, bytes, 0);
    if (flagWritten) {
      read.UnStream(in, &factory_);
      EXPECT_EQ(read.GetNumberOfReferences(), 1);
    } else {
      EXPECT_THROW(read.UnStream(in, &factory_), KyrOrxStreamError);
      EXPECT_EQ(read.GetNumberOfReferences(), 0);
    }
  }
}

TEST_F(KyrDRepReferenceManagerTest, Copies_ShareTheJournalsWithoutFreeingThemTwice) {
  auto* manager = new KyrDRepReferenceManager;
  Fill(*manager);
  KyrDRepReferenceManager copy(*manager);
  KyrDRepReferenceManager assigned;
  assigned = *manager;
  delete manager;
  ExpectFilled(copy);
  ExpectFilled(assigned);
}

}  // namespace
