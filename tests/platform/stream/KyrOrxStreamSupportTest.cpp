/*
 * Exercises the parts that surround the object stream: the binder's tables, the tags of a
 * container, the reorder helper, the check of an object's type, the stream error and the file
 * helpers. Objects are made on factories local to a test. The binder's tables and the reorder
 * flags are shared by the whole program, so a test that changes a flag or adds a streaming
 * function sets it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamBinderTopo.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxValidObject.h"
#include "KyrStreamTestNode.h"
#include "KyrVq_MEMORY.h"

namespace {

int gBindingRuns = 0;
void CountingBinding() { ++gBindingRuns; }

TEST(KyrOrxStreamBinder, Binding_RunsOnceWhateverTheNumberOfStreams) {
  gBindingRuns = 0;
  KyrOrxStreamBinder::RegisterBinding(&CountingBinding);
  EXPECT_EQ(gBindingRuns, 0);
  KyrOrxStream first;
  // The first write runs the pending binding, 0 to 1; the second stream and the direct call below
  // find it done and leave 1.
  first.BeginWrite(1011, 0);
  EXPECT_EQ(gBindingRuns, 1);
  KyrOrxStream second;
  second.BeginWrite(1011, 0);
  KyrOrxStreamBinder::RunBindings();
  EXPECT_EQ(gBindingRuns, 1);
}

TEST(KyrOrxStreamBinder, Tables_AnswerWhatWasRegisteredPerFormatAndType) {
  KyrOrxStreamBinder::RunBindings();
  EXPECT_EQ(KyrOrxStreamBinder::FindConstructor(424242), nullptr);
  EXPECT_EQ(KyrOrxStreamBinder::FindStreaming(KyrOrxStreamImpl::kFormatV2R3, 424242), nullptr);
  auto writer = [](KyrOrxObject&, KyrOrxStream&) {};
  // The key is the format together with the type: the entry made for V2R3 is not found under V2R2.
  KyrOrxStreamBinder::RegisterStreaming(KyrOrxStreamImpl::kFormatV2R3, 424242, writer);
  EXPECT_NE(KyrOrxStreamBinder::FindStreaming(KyrOrxStreamImpl::kFormatV2R3, 424242), nullptr);
  EXPECT_EQ(KyrOrxStreamBinder::FindStreaming(KyrOrxStreamImpl::kFormatV2R2, 424242), nullptr);
  // Registering null takes the entry away, which leaves the type unknown again for later tests.
  KyrOrxStreamBinder::RegisterStreaming(KyrOrxStreamImpl::kFormatV2R3, 424242, nullptr);
  EXPECT_EQ(KyrOrxStreamBinder::FindStreaming(KyrOrxStreamImpl::kFormatV2R3, 424242), nullptr);
}

TEST(KyrOrxStreamBinder, TopologyLibrary_RegistersItsModelClassesByRecordType) {
  // Naming the library's binder loads the library; its start-up registered the binding, which
  // the stream runs before its first use.
  volatile auto keep = &KyrOrxStreamBinderTopo::Register;
  (void)keep;
  KyrOrxStreamBinder::RunBindings();
  KyrGeoFactory factory;
  for (int type : {500, 502, 510, 511, 512, 513, 520, 521, 523, 524, 525}) {
    KyrOrxStreamBinder::Constructor make = KyrOrxStreamBinder::FindConstructor(type);
    ASSERT_NE(make, nullptr) << type;
    auto* itf = dynamic_cast<KyrIOrxUnknown*>(make(&factory));
    ASSERT_NE(itf, nullptr) << type;
    KyrOrxObject* object = itf->GetImpl(0);
    ASSERT_NE(object, nullptr) << type;
    EXPECT_EQ(object->GetType(), type);
    EXPECT_EQ(object->GetContainer(), &factory) << type;
  }
}

TEST(KyrOrxContainer, RestoreTag_MovesTheTagAndKeepsLaterTagsAbove) {
  KyrGeoFactory factory;
  auto* a = new KyrStreamTestNode(&factory, KyrStreamTestNode::kLeafType);  // tag 1
  auto* b = new KyrStreamTestNode(&factory, KyrStreamTestNode::kLeafType);  // tag 2
  // b moves from 2 to 7: tag 2 falls free and the next object gets 8, one above the highest.
  EXPECT_TRUE(factory.RestoreTag(b, 7));
  EXPECT_EQ(b->GetTag(), 7);
  EXPECT_EQ(factory.FindObjectFromTag(7), b);
  EXPECT_EQ(factory.FindObjectFromTag(2), nullptr);
  auto* c = new KyrStreamTestNode(&factory, KyrStreamTestNode::kLeafType);
  EXPECT_EQ(c->GetTag(), 8);
  // The newest object gives its fresh tag back when it takes a lower one.
  auto* d = new KyrStreamTestNode(&factory, KyrStreamTestNode::kLeafType);  // tag 9
  // Tag 2 is free since b left it; d held 9, the latest tag given, so 9 goes to e.
  EXPECT_TRUE(factory.RestoreTag(d, 2));
  auto* e = new KyrStreamTestNode(&factory, KyrStreamTestNode::kLeafType);
  EXPECT_EQ(e->GetTag(), 9);

  struct Refused {
    const char* name;
    KyrOrxObject* object;
    int tag;
  };
  KyrGeoFactory other;
  auto* stranger = new KyrStreamTestNode(&other, KyrStreamTestNode::kLeafType);
  // Tag 7 is b's, the highest int would leave no greater tag for a next object, and the stranger
  // belongs to the other factory.
  for (const Refused& r : {Refused{"TagHeld", a, 7}, Refused{"ZeroTag", a, 0},
                           Refused{"NegativeTag", a, -3}, Refused{"HighestInt", a, 2147483647},
                           Refused{"NotHeld", stranger, 20},
                           Refused{"Null", nullptr, 20}}) {
    EXPECT_FALSE(factory.RestoreTag(r.object, r.tag)) << r.name;
  }
  EXPECT_EQ(a->GetTag(), 1);
  EXPECT_EQ(stranger->GetTag(), 1);
  // A tag held by the object itself is no conflict.
  EXPECT_TRUE(factory.RestoreTag(a, 1));
}

TEST(KyrVq_MEMORY, ReOrderRange_IsTheReversedOrderAndItsOwnInverse) {
  for (int n : {0, 1, 2, 5, 9, 20}) {
    std::vector<int> p(static_cast<std::size_t>(n));
    // For n = 5 the reversed order is 4 3 2 1 0: p[0] is 4 and p[4] is 0, back where it began.
    // With n = 0 the vector is empty and no entry is checked.
    KyrVq_MEMORY::ReOrderRange(n, p.data());
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (int i = 0; i < n; ++i) {
      // The bounds stop the test on failure because p[i] is used as an index just below.
      ASSERT_GE(p[i], 0);
      ASSERT_LT(p[i], n);
      EXPECT_FALSE(seen[p[i]]) << "n " << n;
      seen[p[i]] = true;
      EXPECT_EQ(p[p[i]], i) << "n " << n;
    }
    if (n > 1) {
      EXPECT_EQ(p[0], n - 1);
    }
  }
}

TEST(KyrVq_MEMORY, TestSetting_SetsOneByteOnly) {
  const bool before[4] = {KyrVq_MEMORY::IsReOrder(0), KyrVq_MEMORY::IsReOrder(1),
                          KyrVq_MEMORY::IsReOrder(2), KyrVq_MEMORY::IsReOrder(3)};
  KyrVq_MEMORY::SetReOrderForTest(2, !before[2]);
  EXPECT_EQ(KyrVq_MEMORY::IsReOrder(2), !before[2]);
  EXPECT_EQ(KyrVq_MEMORY::_ReOrder()[2] != 0, !before[2]);
  EXPECT_EQ(KyrVq_MEMORY::IsReOrder(1), before[1]);
  // Indices just outside 0 to 3 answer false.
  EXPECT_FALSE(KyrVq_MEMORY::IsReOrder(4));
  EXPECT_FALSE(KyrVq_MEMORY::IsReOrder(-1));
  // The flag outlives the test, so the value read at the start goes back.
  KyrVq_MEMORY::SetReOrderForTest(2, before[2]);
}

TEST(KyrOrxValidObject, AnswersTheObjectOnlyForItsType) {
  KyrGeoFactory factory;
  auto* node = new KyrStreamTestNode(&factory, KyrStreamTestNode::kLeafType);
  KyrIOrxObject* itf = node->GetInterface();
  // The type asked for is kTypeCode, not the kLeafType given at construction, and the answer is
  // the very pointer passed in.
  EXPECT_EQ(KyrOrxValidObject(itf, KyrStreamTestNode::kTypeCode), itf);
  EXPECT_EQ(KyrOrxValidObject(itf, 0x8100003), nullptr);
  EXPECT_EQ(KyrOrxValidObject(nullptr, KyrStreamTestNode::kTypeCode), nullptr);
}

TEST(KyrOrxStreamError, Identity_NamesTheNumberAndThePlace) {
  const KyrOrxStreamError e(KyrOrxStreamError::kBadReference, "record type 9101 tag 4");
  EXPECT_EQ(e.GetNumber(), 4);
  EXPECT_EQ(e.GetMessageId(), "StreamError_4");
  EXPECT_EQ(e.GetCatalog(), "KyrOrxStream");
  ASSERT_EQ(e.GetParameters().size(), 1u);
  EXPECT_TRUE(e.IsAKindOf("KyrInputError"));
  EXPECT_TRUE(e.IsAKindOf("KyrOrxStreamError"));
  // The copy comes back as a KyrError pointer but keeps its own class, and the caller deletes it.
  KyrError* copy = e.Clone();
  EXPECT_STREQ(copy->ClassName(), "KyrOrxStreamError");
  EXPECT_EQ(static_cast<KyrOrxStreamError*>(copy)->GetNumber(), 4);
  delete copy;
}

TEST(KyrOrxStream, Files_RoundTripAndMissingFileRaisesFileError) {
  const std::string path = ::testing::TempDir() + "kyr_stream_file_test.kyrs";
  // The 0 and 255 show that the contents are kept as raw bytes, not cut at a zero as text could
  // be.
  const std::vector<uint8_t> bytes = {'K', 'Y', 'R', 'S', 0, 1, 2, 255};
  KyrOrxStream::SaveFile(path.c_str(), bytes);
  EXPECT_EQ(KyrOrxStream::LoadFile(path.c_str()), bytes);
  std::remove(path.c_str());
  // It stays 0 if nothing is thrown.
  int number = 0;
  try {
    KyrOrxStream::LoadFile(path.c_str());
  } catch (const KyrOrxStreamError& e) {
    number = e.GetNumber();
  }
  EXPECT_EQ(number, KyrOrxStreamError::kFileError);
  number = 0;
  try {
    KyrOrxStream::SaveFile((::testing::TempDir() + "no/such/dir/x").c_str(), bytes);
  } catch (const KyrOrxStreamError& e) {
    number = e.GetNumber();
  }
  EXPECT_EQ(number, KyrOrxStreamError::kFileError);
}

}  // namespace
