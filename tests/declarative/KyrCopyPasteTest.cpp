// The copy-paste attribute of a body and the declarative copy-and-paste functions: the attribute
// carries its own copy of the context, writes and reads it back, refuses unknown versions; the
// functions put it on a body, find it, compare its context and decide whether a paste may
// keep the body's declarative representation.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "KyrDRepBehavior.h"
#include "KyrDRepLabelTestFixture.h"
#include "KyrError.h"
#include "KyrOrxObject.h"
#include "KyrVqBody.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTextStampOrx.h"
#include "KyrTolerance.h"
#include "KyrTopOpInError.h"
#include "KyrtfoCopyPasteAttribut.h"
#include "live/KyrDeclarativeContext.h"

namespace {

// Exercises the copy-paste attribute on its own first, then the functions that attach it to a body
// and consult it. Record and Read form the round trip the attribute tests share: one turns an
// attribute into bytes, the other builds a new attribute from bytes, passing on any error. The
// later tests use a box body with a context made for each test, and the last one sends the body
// itself through a stream. Contexts and attributes are counted references, so tests release the
// ones they create.
std::vector<uint8_t> Record(const KyrtfoCopyPasteAttribut& attribute) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  attribute.Stream(out);
  return out.GetImpl()->TakeBytes();
}

// An attribute made by the identifier's creation function and read from `bytes`.
KyrtfoCopyPasteAttribut* Read(const std::vector<uint8_t>& bytes) {
  auto* read = dynamic_cast<KyrtfoCopyPasteAttribut*>(KyrtfoCopyPasteAttribut::CreateAttribute());
  // The non-fatal check is used because a fatal one needs a function that returns void.
  EXPECT_NE(read, nullptr);
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  try {
    read->UnStream(in);
  } catch (...) {
    // The new attribute is released before the error goes on, so rows that expect a refusal do not
    // leak it.
    read->Release();
    throw;
  }
  // Bytes left over would mean that writing and reading disagree about the layout of the record.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  return read;
}

TEST(KyrtfoCopyPasteAttribut, CarriesItsOwnCopyOfTheContext) {
  ForgetOwedMembersMet();
  KyrDeclarativeContext* context = KyrDeclarativeContext::KyrCreateDeclarativeContext(3, nullptr);
  auto* attribute = new KyrtfoCopyPasteAttribut(context);
  ASSERT_NE(attribute->GetContext(), nullptr);
  // Different addresses with equal content show a copy, not a shared reference.
  EXPECT_NE(attribute->GetContext(), context);
  EXPECT_TRUE(attribute->GetContext()->IsEqual(context));
  // A later change of the caller's context does not reach the carried one.
  context->Scale(10.0);
  EXPECT_FALSE(attribute->GetContext()->IsEqual(context));
  context->Release();
  EXPECT_TRUE(attribute->IsOfId(KyrtfoCopyPasteAttribut::GetId()));
  ASSERT_NE(KyrtfoCopyPasteAttribut::GetAttributeDef(), nullptr);
  EXPECT_EQ(KyrtfoCopyPasteAttribut::GetAttributeDef()->name, "KyrtfoCopyPasteAttribut");
  EXPECT_EQ(KyrtfoCopyPasteAttribut::GetAttributeDef()->domain, "Orx_DRep");
  attribute->Release();
  // The constructor refuses a null context; an attribute without one comes from CreateAttribute
  // instead.
  EXPECT_THROW(KyrtfoCopyPasteAttribut(nullptr), KyrTopOpInError);
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrtfoCopyPasteAttribut, Record_ReadsBackTheContextOrItsAbsence) {
  ForgetOwedMembersMet();
  KyrDeclarativeContext* context = KyrDeclarativeContext::KyrCreateDeclarativeContext(1, nullptr);
  // Scaling moves the context away from its freshly created state, so a reader that merely made a
  // new context from the same argument would not pass the comparison.
  context->Scale(4.0);
  auto* attribute = new KyrtfoCopyPasteAttribut(context);
  KyrtfoCopyPasteAttribut* read = Read(Record(*attribute));
  ASSERT_NE(read->GetContext(), nullptr);
  EXPECT_TRUE(read->GetContext()->IsEqual(context));
  // An attribute without context writes the flag alone and reads back without one.
  auto* empty = dynamic_cast<KyrtfoCopyPasteAttribut*>(KyrtfoCopyPasteAttribut::CreateAttribute());
  // Kept in a variable because the same bytes are read twice: into a new attribute, and later over
  // one that holds a context.
  const std::vector<uint8_t> bytes = Record(*empty);
  KyrtfoCopyPasteAttribut* readEmpty = Read(bytes);
  EXPECT_EQ(readEmpty->GetContext(), nullptr);
  // Reading a record without context over an attribute that had one drops the old context.
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  read->UnStream(in);
  EXPECT_EQ(read->GetContext(), nullptr);
  for (KyrtfoCopyPasteAttribut* a : {attribute, read, empty, readEmpty}) a->Release();
  context->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

// One record to read and its expected outcome. When writeVersion is false nothing is written and
// version is ignored; accepted then separates a clean read from a refusal.
struct VersionRow {
  const char* name;
  bool writeVersion;
  short version;
  bool accepted;
  /// Names the row in the test output.
  friend void PrintTo(const VersionRow& row, std::ostream* os) { *os << row.name; }
};

class KyrtfoCopyPasteVersions : public ::testing::TestWithParam<VersionRow> {};

// Builds the record by hand, since the attribute's own writing offers no choice of version here.
// Row "One" writes 1 and a false flag and reads back without context; "Two" writes 2 and raises
// KyrTopOpInError; "Missing" gives the stream no data and raises KyrInputError.
TEST_P(KyrtfoCopyPasteVersions, OnlyVersionsZeroAndOneAreRead) {
  const VersionRow& row = GetParam();
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  if (row.writeVersion) {
    out.WriteShort(row.version, "CopyPasteAttributVersion");
    // The false flag says that no context follows, so an accepted record ends here and Read finds
    // 0 bytes left.
    out.WriteBoolean(false, "");
  }
  const std::vector<uint8_t> bytes = out.GetImpl()->TakeBytes();
  if (row.accepted) {
    KyrtfoCopyPasteAttribut* read = Read(bytes);
    EXPECT_EQ(read->GetContext(), nullptr);
    read->Release();
  } else if (row.writeVersion) {
    EXPECT_THROW(Read(bytes), KyrTopOpInError);
  } else {
    // A record without version is refused by the stream itself.
    EXPECT_THROW(Read(bytes), KyrInputError);
  }
}

// The values -1 and 2 lie just outside the accepted range 0 to 1, so both of its ends are tested.
// The row names become part of the test names and must stay unique.
INSTANTIATE_TEST_SUITE_P(Rows, KyrtfoCopyPasteVersions,
                         ::testing::Values(VersionRow{"Zero", true, 0, true},
                                           VersionRow{"One", true, 1, true},
                                           VersionRow{"Two", true, 2, false},
                                           VersionRow{"Negative", true, -1, false},
                                           VersionRow{"Missing", false, 0, false}),
                         [](const auto& info) { return info.param.name; });

// Gives each test a box body without a copy-paste attribute and a context the fixture owns.
class KyrCopyPasteFunctions : public KyrBoxLabelFixture {
 protected:
  void SetUp() override {
    KyrBoxLabelFixture::SetUp();
    context_ = KyrDeclarativeContext::KyrCreateDeclarativeContext(2, &configuration_);
  }
  void TearDown() override {
    // Releases the fixture's own reference while configuration_, whose address the context was
    // given, is still alive: members are destroyed after TearDown.
    context_->Release();
    KyrBoxLabelFixture::TearDown();
  }
  KyrBody* Body() { return brep_.BodyItf(); }

  KyrSoftwareConfiguration configuration_;
  KyrDeclarativeContext* context_ = nullptr;
};

TEST_F(KyrCopyPasteFunctions, AttachThenFindAndCompare) {
  EXPECT_FALSE(HasCopyPasteAttribut(Body()));
  // Zero here means "no match", also when the body has no attribute, while zero from
  // AttachContextForCopy below means success.
  EXPECT_EQ(CompareContextBeforePaste(Body(), context_, &configuration_), 0);
  EXPECT_EQ(AttachContextForCopy(Body(), context_, &configuration_), 0);
  EXPECT_TRUE(HasCopyPasteAttribut(Body()));
  EXPECT_EQ(CompareContextBeforePaste(Body(), context_, &configuration_), 1);
  // The attribute holds its own copy: the caller may release its context.
  KyrtfoCopyPasteAttribut* attribute = KyrtfoCopyPasteAttribut::FindOn(Body()->GetImpl());
  ASSERT_NE(attribute, nullptr);
  EXPECT_NE(attribute->GetContext(), context_);
  // Made from 4 where the attached context was made from 2, so the body has an attribute but the
  // comparison still answers 0.
  KyrDeclarativeContext* other = KyrDeclarativeContext::KyrCreateDeclarativeContext(4, nullptr);
  EXPECT_EQ(CompareContextBeforePaste(Body(), other, &configuration_), 0);
  other->Release();
  // Missing inputs.
  EXPECT_EQ(AttachContextForCopy(nullptr, context_, &configuration_), KYR_E_FAIL);
  EXPECT_EQ(AttachContextForCopy(Body(), nullptr, &configuration_), KYR_E_FAIL);
  EXPECT_FALSE(HasCopyPasteAttribut(nullptr));
  // A missing body or context is answered like a mismatch, whereas attaching reports a failure
  // code.
  EXPECT_EQ(CompareContextBeforePaste(nullptr, context_, &configuration_), 0);
  EXPECT_EQ(CompareContextBeforePaste(Body(), nullptr, &configuration_), 0);
}

TEST_F(KyrCopyPasteFunctions, IsAllowedForPaste_SameResolutionNeedsTheSameContext) {
  KyrGeoFactory sameResolution;
  // At the same resolution, a body without the attribute is refused: there is no context to
  // compare.
  EXPECT_FALSE(IsAllowedForPaste(&sameResolution, Body(), context_, &configuration_));
  ASSERT_EQ(AttachContextForCopy(Body(), context_, &configuration_), 0);
  EXPECT_TRUE(IsAllowedForPaste(&sameResolution, Body(), context_, &configuration_));
  KyrDeclarativeContext* other = KyrDeclarativeContext::KyrCreateDeclarativeContext(0, nullptr);
  // The attribute is present, but its context was made from 2 and this one from 0, so its presence
  // alone is not enough.
  EXPECT_FALSE(IsAllowedForPaste(&sameResolution, Body(), other, &configuration_));
  other->Release();
}

TEST_F(KyrCopyPasteFunctions, IsAllowedForPaste_OtherResolutionAllowsWithoutAttribute) {
  KyrTolerance tolerance;
  // Set before the factory is constructed from this tolerance, so that its resolution differs from
  // that of the box's factory.
  tolerance.SetResolution(0.01);
  KyrGeoFactory coarser(tolerance);
  EXPECT_FALSE(HasCopyPasteAttribut(Body()));
  // The body is as bare as in the refused case of the previous test; the difference in resolution
  // alone turns the answer to true.
  EXPECT_TRUE(IsAllowedForPaste(&coarser, Body(), context_, &configuration_));
}

// Each call leaves out one argument and keeps the other three valid, so each error can be traced
// to the missing one. Unlike CompareContextBeforePaste, a null body or context raises here.
TEST_F(KyrCopyPasteFunctions, IsAllowedForPaste_RaisesOnMissingInputs) {
  KyrGeoFactory target;
  EXPECT_THROW(IsAllowedForPaste(nullptr, Body(), context_, &configuration_), KyrTopOpInError);
  EXPECT_THROW(IsAllowedForPaste(&target, nullptr, context_, &configuration_), KyrTopOpInError);
  EXPECT_THROW(IsAllowedForPaste(&target, Body(), nullptr, &configuration_), KyrTopOpInError);
  EXPECT_THROW(IsAllowedForPaste(&target, Body(), context_, nullptr), KyrTopOpInError);
}

// The attribute is written with its body: the body read back carries its own copy-paste
// attribute with the same context.
TEST_F(KyrCopyPasteFunctions, WrittenAndReadWithItsBody) {
  ASSERT_EQ(AttachContextForCopy(Body(), context_, &configuration_), 0);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  // The body is the sole root handed over; the attribute is not listed, so it has to travel with
  // the body.
  out.WriteObjects({brep_.Body()});
  const std::vector<uint8_t> bytes = out.EndWrite();
  // Reading into a second factory makes new objects, so the attribute found below cannot be the
  // one attached above.
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  const std::vector<KyrOrxObject*> roots = in.ReadObjects(target);
  // Fatal, because roots[0] is used next and would be out of range on an empty result.
  ASSERT_EQ(roots.size(), 1u);
  auto* read = dynamic_cast<KyrBody*>(roots[0]->GetInterface());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(HasCopyPasteAttribut(read));
  // The comparison goes by content: the context read back matches context_ although it was rebuilt
  // from bytes.
  EXPECT_EQ(CompareContextBeforePaste(read, context_, &configuration_), 1);
}

}  // namespace
