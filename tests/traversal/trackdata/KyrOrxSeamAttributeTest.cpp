// The seam attribute of hidden-seam cells: its unordered pairs, its record, dumps and clone
// report; and the imprint attribute and its UUID.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCloneManager.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrListPtrOf.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxImprintAttributeDummy.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxSeamAttribute.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopHiddenSeamCellQuery.h"
#include "KyrTestOwedMembers.h"
#include "KyrUuid.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqVertex.h"

namespace {

// Exercises the seam attribute, which keeps unordered pairs of cells, through its edits, stream
// record, dumps and clone report, and then the imprint attribute, which carries a UUID. The
// fixture supplies three edges to pair and a vertex to carry the attribute. Pair records hold cell
// tags, so the two block helpers open a factory around the writing and the reading to let tags be
// turned back into cells. An attribute created off its cell belongs to the test, which releases
// it; a linked one is held by its cell.
KyrCell* Itf(KyrOrxObject* object) { return static_cast<KyrCell*>(object->GetInterface()); }

// Writes with `write` inside a factory block of `factory`, as the model's records are written.
template <class Write>
std::vector<uint8_t> WrittenInBlock(KyrGeoFactory& factory, Write write) {
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // The factory block lies inside the stream's own begin and end, and must be closed before
  // EndWrite hands over the bytes.
  out.GetImpl()->OpenFactoryForWrite(&factory, 0);
  write(out);
  out.GetImpl()->CloseFactoryForWrite();
  return out.EndWrite();
}

// Counterpart of WrittenInBlock: `target` is the factory in which the tags are looked up. The
// check for leftover bytes comes after `read`, so a reader that takes less than was written fails
// even if its pairs look right.
template <class Read>
void ReadInBlock(const std::vector<uint8_t>& bytes, KyrGeoFactory& target, Read read) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&target, 0);
  read(in);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  in.GetImpl()->CloseFactoryForRead();
}

class KyrOrxSeamAttributeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    // The three edges form a chain, (0,0,0) to (1,0,0) to (1,1,0) to (0,1,0), and the seam vertex
    // is placed where a_ and b_ meet.
    a_ = Itf(brep_.Edge({0, 0, 0}, {1, 0, 0}));
    b_ = Itf(brep_.Edge({1, 0, 0}, {1, 1, 0}));
    c_ = Itf(brep_.Edge({1, 1, 0}, {0, 1, 0}));
    seamCell_ = Itf(brep_.Vertex({1, 0, 0}));
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A new attribute held by the test.
  KyrOrxSeamAttribute* Make() {
    // The 0 leaves the attribute off the cell, so the caller has the only reference and must end
    // with Release.
    return KyrOrxSeamAttribute::CreateKyrOrxSeamAttribute(seamCell_, 0);
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrCell* a_ = nullptr;
  KyrCell* b_ = nullptr;
  KyrCell* c_ = nullptr;
  KyrCell* seamCell_ = nullptr;
};

TEST_F(KyrOrxSeamAttributeTest, Identifier_SecuredUnderTheStreamedAttribute) {
  const KyrOrxAttributeDef* def = KyrOrxSeamAttribute::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "KyrOrxSeamAttribute");
  EXPECT_EQ(def->domain, "NoAppDef");
  EXPECT_EQ(def->parent->name, "KyrOrxStreamAttribute");
  EXPECT_EQ(KyrOrxSeamAttribute::KyrOrxAttrIdSecureInit(), KyrOrxAttrId::kRootMarker);
  // The definition's creation function gives an attribute without pairs. The checked cast proves
  // its type before the static cast relies on it, and the test releases it.
  KyrOrxAttribute* made = def->creation();
  ASSERT_NE(dynamic_cast<KyrOrxSeamAttribute*>(made), nullptr);
  EXPECT_EQ(static_cast<KyrOrxSeamAttribute*>(made)->Size(), 0);
  made->Release();
}

TEST_F(KyrOrxSeamAttributeTest, Pairs_AreUnorderedAndKeptOnce) {
  KyrOrxSeamAttribute* seam = Make();
  // The return value tells whether the pair was added: (b_, a_) is the pair already stored, so it
  // gives 0 and the size stays 1.
  EXPECT_EQ(seam->SetHiddenSeamCell(a_, b_), 1);
  EXPECT_EQ(seam->SetHiddenSeamCell(b_, a_), 0);
  EXPECT_EQ(seam->Size(), 1);
  EXPECT_EQ(seam->IsHiddenSeamCell(b_, a_), 1);
  EXPECT_EQ(seam->IsHiddenSeamCell(a_, c_), 0);
  EXPECT_EQ(seam->SetHiddenSeamCell(c_, b_), 1);
  KyrCell* first = nullptr;
  KyrCell* second = nullptr;
  // Indices start at 0, so 1 is the second pair. It comes back as (c_, b_), the order it was given
  // in, although matching ignores order.
  seam->GetIncidentCells(1, first, second);
  EXPECT_EQ(first, c_);
  EXPECT_EQ(second, b_);
  EXPECT_EQ(seam->RemoveHiddenSeam(b_, a_), 1);
  EXPECT_EQ(seam->RemoveHiddenSeam(a_, b_), 0);
  EXPECT_EQ(seam->Size(), 1);
  // A duplicate or an absent pair is an ordinary answer and is not reported as a null.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  seam->Release();
}

// Each pair holds a reference on its two cells, dropped with the pair.
TEST_F(KyrOrxSeamAttributeTest, Pairs_HoldTheirCells) {
  const unsigned long before = a_->GetImpl()->GetRefCount();
  KyrOrxSeamAttribute* seam = Make();
  seam->SetHiddenSeamCell(a_, b_);
  EXPECT_EQ(a_->GetImpl()->GetRefCount(), before + 1);
  seam->RemoveHiddenSeam(a_, b_);
  EXPECT_EQ(a_->GetImpl()->GetRefCount(), before);
  // The pair is set again so that this time the attribute's end, and not a removal, has to drop
  // the reference.
  seam->SetHiddenSeamCell(a_, b_);
  seam->Release();
  EXPECT_EQ(a_->GetImpl()->GetRefCount(), before);
}

// A null cell is reported and answers 0: nothing is recorded, found or removed.
TEST_F(KyrOrxSeamAttributeTest, NullCells_ReportedAndAnswerZero) {
  KyrOrxSeamAttribute* seam = Make();
  EXPECT_EQ(seam->SetHiddenSeamCell(nullptr, b_), 0);
  EXPECT_EQ(seam->IsHiddenSeamCell(a_, nullptr), 0);
  EXPECT_EQ(seam->RemoveHiddenSeam(nullptr, nullptr), 0);
  EXPECT_EQ(seam->Size(), 0);
  EXPECT_EQ(KyrOrxSeamAttribute::CreateKyrOrxSeamAttribute(nullptr, 1), nullptr);
  // One report for each of the four calls: the removal with two null cells counts once, not twice.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 4);
  seam->Release();
}

TEST_F(KyrOrxSeamAttributeTest, LinkedCreation_PutsTheAttributeOnTheCell) {
  EXPECT_EQ(KyrOrxSeamAttribute::GetOn(seamCell_), nullptr);
  // With 1 the attribute is put on the cell, which holds the single reference; the returned
  // pointer is borrowed, so there is no Release here.
  KyrOrxSeamAttribute* seam = KyrOrxSeamAttribute::CreateKyrOrxSeamAttribute(seamCell_, 1);
  EXPECT_EQ(KyrOrxSeamAttribute::GetOn(seamCell_), seam);
  EXPECT_EQ(seam->GetRefCount(), 1u);  // held by the cell
}

TEST_F(KyrOrxSeamAttributeTest, OtherIncidentCell_IsThePartnerFoundInTheTable) {
  KyrOrxSeamAttribute* seam = Make();
  // a_ is in two pairs, once first and once second. With only c_ in the table the answer must be
  // c_, so the table decides between the partners and the place within the pair does not matter.
  seam->SetHiddenSeamCell(a_, b_);
  seam->SetHiddenSeamCell(c_, a_);
  KyrCellHashTable cells;
  cells.Insert(c_);
  KyrCell* other = nullptr;
  seam->GetTheOtherIncidentCell(&cells, a_, other);
  EXPECT_EQ(other, c_);
  cells.RemoveAll();
  // Cleared so that the c_ found before cannot remain: the check then holds whether the method
  // writes null or leaves the argument alone.
  other = nullptr;
  seam->GetTheOtherIncidentCell(&cells, a_, other);
  EXPECT_EQ(other, nullptr);
  seam->Release();
}

TEST_F(KyrOrxSeamAttributeTest, Record_RoundTripsThroughTheFactoryTags) {
  KyrOrxSeamAttribute* seam = Make();
  seam->SetHiddenSeamCell(a_, b_);
  seam->SetHiddenSeamCell(b_, c_);
  const auto bytes = WrittenInBlock(factory_, [&](KyrOrxStream& out) { seam->Stream(out); });
  KyrOrxSeamAttribute* read = Make();
  // Read back into the same factory, where the tags still name the same cells; the checks below
  // ask for each pair in reverse.
  ReadInBlock(bytes, factory_, [&](KyrOrxStream& in) { read->UnStream(in); });
  ASSERT_EQ(read->Size(), 2);
  EXPECT_EQ(read->IsHiddenSeamCell(b_, a_), 1);
  EXPECT_EQ(read->IsHiddenSeamCell(c_, b_), 1);
  seam->Release();
  read->Release();
}

// Pairs with a zero tag, or whose tags name no cell, are skipped.
TEST_F(KyrOrxSeamAttributeTest, RecordWithUnknownTags_SkipsThosePairs) {
  const uint32_t tagA = static_cast<uint32_t>(a_->GetImpl()->GetTag());
  const uint32_t tagB = static_cast<uint32_t>(b_->GetImpl()->GetTag());
  const auto bytes = WrittenInBlock(factory_, [&](KyrOrxStream& out) {
    // A record is a count followed by two tags for each pair. Here there are three pairs, (A, B),
    // (A, 0) and (A, 999999), and only the first survives. The tags of skipped pairs must still be
    // consumed, or ReadInBlock would find bytes left over.
    out.WriteULong(3, "");
    out.WriteULong(tagA, "");
    out.WriteULong(tagB, "");
    out.WriteULong(tagA, "");
    out.WriteULong(0, "");
    out.WriteULong(tagA, "");
    out.WriteULong(999999, "");
  });
  KyrOrxSeamAttribute* read = Make();
  ReadInBlock(bytes, factory_, [&](KyrOrxStream& in) { read->UnStream(in); });
  EXPECT_EQ(read->Size(), 1);
  EXPECT_EQ(read->IsHiddenSeamCell(a_, b_), 1);
  read->Release();
}

TEST_F(KyrOrxSeamAttributeTest, RecordWithACountBeyondTheBytes_IsRefused) {
  const auto bytes = WrittenInBlock(factory_, [&](KyrOrxStream& out) {
    // The count claims 1,073,741,824 pairs while the tags of one follow. At two 4-byte tags a pair
    // that is 2^33 bytes, which wraps to 0 in 32 bits, so a size check must not be done in 32-bit
    // arithmetic.
    out.WriteULong(0x40000000u, "");
    out.WriteULong(1, "");
    out.WriteULong(2, "");
  });
  KyrOrxSeamAttribute* read = Make();
  // The stream is opened by hand because this read stops at the count, while ReadInBlock expects
  // all bytes to be consumed.
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.GetImpl()->OpenFactoryForRead(&factory_, 0);
  try {
    read->UnStream(in);
    ADD_FAILURE() << "the damaged count was read";
  } catch (KyrOrxStreamError& error) {
    EXPECT_EQ(error.GetNumber(), KyrOrxStreamError::kCountOutOfRange);
    error.Flush();
  }
  // The refusal comes before any pair is stored, so the attribute is still empty after the throw.
  EXPECT_EQ(read->Size(), 0);
  read->Release();
}

// Written after every cell has left its factory, the record is the count 0 alone and the
// attribute is left empty.
TEST_F(KyrOrxSeamAttributeTest, RecordAfterCellsLeftTheFactory_WritesZero) {
  KyrCell* p = Itf(brep_.Vertex({5, 5, 5}));
  KyrCell* q = Itf(brep_.Vertex({6, 6, 6}));
  KyrOrxSeamAttribute* seam = Make();
  seam->SetHiddenSeamCell(p, q);
  // The pair still holds references on both vertices, so they stay alive after leaving the
  // factory.
  factory_.Remove(p->GetImpl());
  factory_.Remove(q->GetImpl());
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  // Writing also changes the attribute: the pair whose cells have left is dropped, which is why
  // the size is 0 afterwards.
  seam->Stream(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  // With no factory block opened, these five bytes are everything written: the 'u' and a four-byte
  // count of 0.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'u', 0, 0, 0, 0}));
  EXPECT_EQ(seam->Size(), 0);
  seam->Release();
}

TEST_F(KyrOrxSeamAttributeTest, Dumps_NameThePairsOrNothing) {
  // A second body in the same factory, so that the pair exists but lies outside the body of the
  // fixture.
  KyrTestBrep other(factory_);
  KyrCell* x = Itf(other.Edge({0, 0, 0}, {0, 0, 1}));
  KyrCell* y = Itf(other.Edge({0, 0, 1}, {0, 1, 1}));
  KyrOrxSeamAttribute* seam = Make();
  seam->SetHiddenSeamCell(x, y);
  KyrOrxOutput out;
  // Without a body argument, a brief dump writes nothing even though a pair is present.
  out.SetBrief(true);
  seam->Dump(out);
  EXPECT_EQ(out.GetText(), "");
  out.SetBrief(false);
  seam->Dump(out);
  const std::string text = out.GetText();
  // A search from the end limited to position 0 finds the text only at the very start, so this is
  // a test of the prefix.
  EXPECT_EQ(text.rfind(" ATTRIBUT SEAM : [ ", 0), 0u) << text;
  EXPECT_NE(text.find(" - "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), " ] \n");
  // The pairs lie in the other body: the body dump lists none, in any mode.
  out.ClearText();
  out.SetBrief(true);
  // Given a body, the dump lists only pairs lying in it, and its heading appears even in brief
  // mode.
  seam->Dump(brep_.BodyItf(), out);
  EXPECT_EQ(out.GetText(), " ATTRIBUT SEAM : \n");
  seam->Release();
}

TEST_F(KyrOrxSeamAttributeTest, CloneReport_CarriesPairsWithImagesOnly) {
  KyrOrxSeamAttribute* seam = Make();
  seam->SetHiddenSeamCell(a_, b_);
  KyrOrxObject* source = seamCell_->GetImpl();
  // A bare vertex stands for the clone. The manager knows no images until Add is called, so the
  // first report finds nothing to carry.
  KyrOrxObject* clone = brep_.Vertex({9, 9, 9});
  KyrCloneManager manager(&factory_, KyrCloneManager::kCloneType, nullptr);
  // No image of the cells: nothing.
  EXPECT_EQ(seam->ReportClonableAttributes(&manager, source, clone), nullptr);
  EXPECT_EQ(KyrOrxSeamAttribute::GetOn(Itf(clone)), nullptr);
  EXPECT_EQ(seam->ReportClonableAttributes(&manager, source, source), nullptr);
  KyrOrxObject* imageA = brep_.Edge({0, 0, 9}, {1, 0, 9});
  KyrOrxObject* imageB = brep_.Edge({1, 0, 9}, {1, 1, 9});
  // With both images known, the pair (a_, b_) becomes (imageA, imageB) on the clone.
  manager.Add(a_->GetImpl(), imageA);
  manager.Add(b_->GetImpl(), imageB);
  KyrOrxAttribute* carried = seam->ReportClonableAttributes(&manager, source, clone);
  ASSERT_NE(carried, nullptr);
  KyrOrxSeamAttribute* onClone = KyrOrxSeamAttribute::GetOn(Itf(clone));
  // The report returns the attribute it has put on the clone, so the test releases only its own
  // `seam`.
  EXPECT_EQ(onClone, carried);
  EXPECT_EQ(onClone->Size(), 1);
  EXPECT_EQ(onClone->IsHiddenSeamCell(Itf(imageB), Itf(imageA)), 1);
  seam->Release();
}

// Into another factory the attribute follows only where the hidden-seam query is active; that
// query is asked of the journal services.
TEST_F(KyrOrxSeamAttributeTest, CloneReportIntoAnotherFactory_OnlyWhereItsHiddenSeamQueryIsActive) {
  KyrOrxSeamAttribute* seam = Make();
  seam->SetHiddenSeamCell(a_, b_);
  KyrGeoFactory elsewhere;
  KyrTestBrep copy(elsewhere);
  KyrOrxObject* clone = copy.Vertex({1, 0, 0});
  // This manager is never given images of a_ and b_, so the answer is null both before and after
  // the query is made active.
  KyrCloneManager manager(&elsewhere, KyrCloneManager::kCloneType, nullptr);
  // Into a factory whose hidden-seam query is not active, nothing is reported.
  EXPECT_EQ(OwedMemberMetBy([&] {
              EXPECT_EQ(seam->ReportClonableAttributes(&manager, seamCell_->GetImpl(), clone),
                        nullptr);
            }),
            "");
  // Active there, the report goes on to the images of the pairs (none in this manager).
  KyrTopHiddenSeamCellQuery::SetActive(&elsewhere);
  EXPECT_EQ(OwedMemberMetBy([&] {
              EXPECT_EQ(seam->ReportClonableAttributes(&manager, seamCell_->GetImpl(), clone),
                        nullptr);
            }),
            "");
  seam->Release();
}

// The imprint attribute.

TEST(KyrOrxImprintAttributeDummy, Creation_GivesOneSharedAttributeWithAFreshUuid) {
  KyrOrxnullHooks::Reset();
  KyrGeoFactory factory;
  KyrTestBrep brep{factory};
  KyrCell* e1 = Itf(brep.Edge({0, 0, 0}, {1, 0, 0}));
  KyrCell* e2 = Itf(brep.Edge({1, 0, 0}, {1, 1, 0}));
  EXPECT_EQ(CreateKyrOrxImprintAttribute(KyrListPtrKyrCell()), nullptr);
  KyrListPtrKyrCell cells;
  cells.Append(e1);
  // The null entry is skipped and does not stop the work: the cells on either side of it both get
  // the attribute.
  cells.Append(nullptr);
  cells.Append(e2);
  auto* shared = dynamic_cast<KyrOrxImprintAttributeDummy*>(CreateKyrOrxImprintAttribute(cells));
  ASSERT_NE(shared, nullptr);
  ASSERT_NE(shared->GetUuid(), nullptr);
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(e1->GetImpl(), KyrOrxImprintAttribute::GetId()), shared);
  EXPECT_EQ(KyrOrxStreamAttribute::FindOn(e2->GetImpl(), KyrOrxImprintAttribute::GetId()), shared);
  EXPECT_EQ(shared->GetRefCount(), 2u);  // one per cell

  // The 0 again means not linked: e1 keeps the shared attribute, and the test has to release this
  // one.
  auto* single = dynamic_cast<KyrOrxImprintAttributeDummy*>(CreateKyrOrxImprintAttribute(e1, 0));
  ASSERT_NE(single, nullptr);
  // Compares the UUID values, not the pointers, so the two must really differ.
  EXPECT_NE(*single->GetUuid(), *shared->GetUuid());
  single->Release();
  EXPECT_EQ(CreateKyrOrxImprintAttribute(nullptr, 1), nullptr);
  // Across the empty list, the null entry and the null cell, just one report is made.
  EXPECT_EQ(KyrOrxnullHooks::Count(), 1);
}

TEST(KyrOrxImprintAttributeDummy, Record_RoundTripsTheUuid) {
  auto* written =
      static_cast<KyrOrxImprintAttributeDummy*>(KyrOrxImprintAttributeDummy::CreateAttribute());
  written->GenerateUuid();
  const KyrUuid* before = written->GetUuid();
  written->GenerateUuid();
  // Pointers are compared: the second call must leave the existing UUID object in place, not
  // replace it with an equal one.
  EXPECT_EQ(written->GetUuid(), before);  // kept once given
  KyrOrxStream out;
  // This record is written and read without a factory block, as it carries a UUID and no cell
  // tags.
  out.GetImpl()->StartWriting();
  written->Stream(out);
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  auto* read =
      static_cast<KyrOrxImprintAttributeDummy*>(KyrOrxImprintAttributeDummy::CreateAttribute());
  // A new attribute has no UUID, so the one found after UnStream can only come from the record.
  EXPECT_EQ(read->GetUuid(), nullptr);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  read->UnStream(in);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  ASSERT_NE(read->GetUuid(), nullptr);
  EXPECT_EQ(*read->GetUuid(), *written->GetUuid());
  // The text form must parse back to the same value; the temporary string lives until the
  // comparison is done.
  EXPECT_EQ(KyrUuid(written->GetUuid()->UUID_to_chaine().c_str()), *written->GetUuid());
  written->Release();
  read->Release();
}

TEST(KyrOrxImprintAttributeDummy, Dump_BriefOrFull) {
  auto* attribute =
      static_cast<KyrOrxImprintAttributeDummy*>(KyrOrxImprintAttributeDummy::CreateAttribute());
  KyrOrxOutput out;
  out.SetBrief(true);
  attribute->Dump(out);
  EXPECT_EQ(out.GetText(), "");  // no UUID yet
  attribute->GenerateUuid();
  const std::string uuid = attribute->GetUuid()->UUID_to_chaine();
  attribute->Dump(out);
  // The first dump added nothing, so the whole text can be matched without clearing it.
  EXPECT_EQ(out.GetText(), " UUid = " + uuid + "\n");
  out.ClearText();
  out.SetBrief(false);
  attribute->Dump(out);
  const std::string text = out.GetText();
  // The full dump surrounds the UUID line with other text, so it is searched for here rather than
  // compared whole.
  EXPECT_NE(text.find(" UUid = " + uuid + "\n"), std::string::npos);
  // The closing line is 30 characters long, counting its spaces and the newline.
  EXPECT_EQ(text.substr(text.size() - 30), " **** ******** ******* ***** \n");
  attribute->Release();
}

}  // namespace
