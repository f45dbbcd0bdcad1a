/*
 * Checks the attribute that carries fast-run parameters as a byte buffer: its identifier, its
 * cast, the comparison of two buffers, the look-up on a body and its stream record. Filled makes
 * an attribute with a buffer, Framed writes one between two sentinels and ReadFramed reads it
 * back, so the stream tests see both the content and where the reader stopped. Attributes made
 * with new are reference counted, and each test gives back the references it holds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrFastRunAttribute.h"
#include "KyrFastRunParameters.h"
#include "KyrGeoFactory.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrTestBrep.h"
#include "KyrVqBody.h"

namespace {

// An attribute of another streamable class, to check that look-ups keep to their own class.
class OtherAttribute : public KyrOrxStreamAttribute {
 public:
  OtherAttribute() : KyrOrxStreamAttribute("OtherAttribute") {
    // The identifier is built once, on the first construction, and is shared by all instances; it
    // is not deleted, so the pointer kept in id_ stays valid for each of them.
    static KyrOrxAttrId* id = [] {
      auto* made = new KyrOrxAttrId;
      const KyrOrxAttributeDef* definition = nullptr;
      made->SecureInit("KyrFastRunTestOtherAttribute", "FastRunTest",
                       KyrOrxAttrId::Root("KyrOrxStreamAttribute"), 1, nullptr, 0, definition);
      return made;
    }();
    id_ = id;
  }
  const KyrOrxAttrId& GetOrxAttrId() const override { return *id_; }

 private:
  const KyrOrxAttrId* id_;
};

// An attribute with a filled buffer; the caller holds its one reference.
KyrFastRunAttribute* Filled(KyrFastRunTestOptions options) {
  auto* attribute = new KyrFastRunAttribute;
  attribute->CreateBuffer(512);
  attribute->FillBuffer(&KyrFastRunTestWriteOptions, &options);
  return attribute;
}

// The record of `attribute` framed by two sentinels, as it sits among other fields of a stream.
std::vector<uint8_t> Framed(const KyrFastRunAttribute& attribute) {
  KyrOrxStream out;
  out.WriteLong(-1, "");
  attribute.Stream(out);
  out.WriteLong(-2, "");
  return out.GetImpl()->GetBytes();
}

// Reads a record written by Framed (or laid out as one) into `attribute`; answers whether both
// sentinels were found, so that the stream went on after the record.
bool ReadFramed(const std::vector<uint8_t>& bytes, KyrFastRunAttribute& attribute) {
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  // Both start at 0, which is neither sentinel, so a read that leaves them untouched fails the
  // check. An UnStream that stops short of the record's end or runs past it makes the second read
  // miss -2.
  int32_t before = 0;
  int32_t after = 0;
  in.ReadLong(before, "");
  attribute.UnStream(in);
  in.ReadLong(after, "");
  return before == -1 && after == -2;
}

}  // namespace

TEST(KyrFastRunAttributeTest, Identifier_NameDomainParentAndCreation) {
  const KyrOrxAttributeDef* def = KyrFastRunAttribute::GetAttributeDef();
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->name, "KyrFastRunAttribute");
  EXPECT_EQ(def->domain, "FastRun");
  ASSERT_NE(def->parent, nullptr);
  EXPECT_EQ(def->parent->name, "KyrOrxStreamAttribute");
  EXPECT_EQ(KyrOrxAttrId::Find("KyrFastRunAttribute", "FastRun"), def);
  EXPECT_EQ(KyrFastRunAttribute::KyrOrxAttrIdSecureInit(), KyrOrxAttrId::kRootMarker);
  // Asking again after the explicit initialisation must give the same definition, since
  // identifiers are compared by address here.
  EXPECT_EQ(KyrFastRunAttribute::GetAttributeDef(), def);

  KyrOrxAttribute* made = def->creation();
  // The cast gives the same object under its own type and no reference to give back, so the one
  // Release on `made` ends the use of both pointers.
  KyrFastRunAttribute* cast = KyrFastRunAttribute::Cast(made);
  ASSERT_NE(cast, nullptr);
  EXPECT_EQ(cast->GetName(), "KyrFastRunAttribute");
  EXPECT_EQ(&cast->GetOrxAttrId(), &KyrFastRunAttribute::GetId());
  EXPECT_EQ(cast->GetAttributeDefinition(), def);
  EXPECT_EQ(cast->GetStreamTool().GetBuffer(), nullptr);
  made->Release();
}

TEST(KyrFastRunAttributeTest, Cast_OnlyFastRunAttributes) {
  auto* other = new OtherAttribute;
  EXPECT_EQ(KyrFastRunAttribute::Cast(other), nullptr);
  EXPECT_EQ(KyrFastRunAttribute::Cast(nullptr), nullptr);
  other->Release();
}

// The comparisons the fast-run context makes between the attribute of the old result and the
// new one: only two buffers of equal bytes count as unchanged parameters.
TEST(KyrFastRunAttributeTest, Comparisons_EqualOnlyForTwoEqualBuffers) {
  KyrFastRunTestOptions changed;
  changed.flag = 0;
  KyrFastRunAttribute* a = Filled({});
  KyrFastRunAttribute* same = Filled({});
  KyrFastRunAttribute* different = Filled(changed);
  auto* empty = new KyrFastRunAttribute;
  struct Case {
    const char* what;
    // Borrowed pointers: the table owns no reference, and null stands for a result without the
    // attribute.
    const KyrFastRunAttribute* left;
    const KyrFastRunAttribute* right;
    unsigned char identical;
    uint32_t equalBytes;
  };
  // Changing the flag leaves bytes 0 to 49 equal and makes byte 50 the first to differ, hence 50.
  // A side without attribute or buffer gives 0 for both answers, so a missing old result is not
  // taken for unchanged parameters.
  const Case cases[] = {
      {"same options", a, same, 1, static_cast<uint32_t>(kKyrFastRunTestBlockLength)},
      {"one option changed", a, different, 0, 50},
      {"old without buffer", empty, a, 0, 0},
      {"new without buffer", a, empty, 0, 0},
      {"no old attribute", nullptr, a, 0, 0},
      {"no new attribute", a, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KyrFastRunAttribute::AttributesAreIdentical(c.left, c.right), c.identical);
    EXPECT_EQ(KyrFastRunAttribute::GetNumberOfStartingEqualBytes(c.left, c.right), c.equalBytes);
  }
  a->Release();
  same->Release();
  different->Release();
  empty->Release();
}

TEST(KyrFastRunAttributeTest, OnBody_FoundWhileTheBodyCarriesIt) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  brep.MakeClosedCube();
  KyrVqBody* body = brep.Body();
  EXPECT_EQ(KyrFastRunAttribute::GetFastRunAttributeOnBody(nullptr), nullptr);
  EXPECT_EQ(KyrFastRunAttribute::GetFastRunAttributeOnBody(brep.BodyItf()), nullptr);

  // An attribute of another class stays on the body for the rest of the test, so the later look-up
  // has to pick the right one of two.
  auto* other = new OtherAttribute;
  body->AddAttribute(other);
  other->Release();
  EXPECT_EQ(KyrFastRunAttribute::GetFastRunAttributeOnBody(brep.BodyItf()), nullptr);

  KyrFastRunAttribute* attribute = Filled({});
  body->AddAttribute(attribute);
  attribute->Release();
  // After the test's own Release, the count of 1 is the body's reference.
  EXPECT_EQ(attribute->GetRefCount(), 1u);
  EXPECT_EQ(KyrFastRunAttribute::GetFastRunAttributeOnBody(brep.BodyItf()), attribute);

  // The body holds the only reference, so a second one is taken before the removal; without it the
  // attribute could be gone by the last Release.
  attribute->AddRef();
  EXPECT_TRUE(body->RemoveAttribute(attribute));
  EXPECT_EQ(KyrFastRunAttribute::GetFastRunAttributeOnBody(brep.BodyItf()), nullptr);
  attribute->Release();
}

TEST(KyrFastRunAttributeTest, RecordWithoutBuffer_ByteLayoutAndReadBackWithoutBuffer) {
  KyrFastRunAttribute empty;
  KyrOrxStream out;
  empty.Stream(out);
  // The block header takes 7 bytes and gives a length of 8, low byte first: 3 for the version
  // short ('h', then 1) and 5 for the buffer length ('u', then 0). An absent buffer is thus
  // written as length 0.
  const std::vector<uint8_t> expected = {'{', 1, 0, 8, 0, 0, 0, 'h', 1, 0, 'u', 0, 0, 0, 0};
  EXPECT_EQ(out.GetImpl()->GetBytes(), expected);

  KyrFastRunAttribute read;
  // The reader starts with a buffer, so finding none afterwards shows that UnStream dropped it.
  read.CreateBuffer(16);
  ASSERT_TRUE(ReadFramed(Framed(empty), read));
  EXPECT_EQ(read.GetStreamTool().GetBuffer(), nullptr);
}

TEST(KyrFastRunAttributeTest, RecordWithBuffer_ReadBackIdentical) {
  KyrFastRunAttribute* written = Filled({});
  const std::vector<uint8_t> bytes = Framed(*written);
  // Sentinel (5), header block (7), short (3), length (5), then the buffer and a sentinel.
  ASSERT_EQ(bytes.size(), 5 + 7 + 3 + 5 + kKyrFastRunTestBlockLength + 5);
  // Offset 15 is 5 + 7 + 3, the tag of the length field. The next byte is the low byte of the
  // length, which equals the whole length only while the block stays below 256 bytes.
  EXPECT_EQ(bytes[15], 'u');
  EXPECT_EQ(bytes[16], kKyrFastRunTestBlockLength);

  KyrFastRunAttribute read;
  ASSERT_TRUE(ReadFramed(bytes, read));
  EXPECT_EQ(read.GetStreamTool().GetLength(), kKyrFastRunTestBlockLength);
  EXPECT_EQ(KyrFastRunAttribute::AttributesAreIdentical(&read, written), 1);
  KyrFastRunTestOptions options{};
  read.InterpretBuffer(&KyrFastRunTestReadOptions, &options);
  EXPECT_EQ(options.tolerance, 1e-3);
  written->Release();
}

// Records a reader cannot take: the attribute is left without buffer and the stream goes on
// after the record.
TEST(KyrFastRunAttributeTest, UnreadableRecord_NoBufferAndStreamGoesOn) {
  struct Case {
    const char* what;
    short version;
    uint32_t length;
    // Payload bytes really written, whatever `length` announces.
    int bytesPresent;
  };
  // The first two rows have a consistent length, so only the version can refuse them; the last two
  // have a good version and a length larger than what follows. 0xffffffff is the largest 32-bit
  // value: added to a 32-bit position it would wrap, 20 becoming 19.
  const Case cases[] = {
      {"record version 2", 2, 3, 3},
      {"record version 0", 0, 3, 3},
      {"length beyond the record", 1, 1000, 2},
      {"length of the whole stream", 1, 0xffffffffu, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KyrOrxStream out;
    out.WriteLong(-1, "");
    // The fields are written by hand in the order Stream uses, as Stream itself would not produce
    // such records. The header block around them carries the record's real size, which lets a
    // reader find the closing sentinel without relying on the false length.
    out.OpenWriteStreamHeader(1);
    out.WriteShort(c.version, "");
    out.WriteULong(c.length, "");
    for (int i = 0; i < c.bytesPresent; ++i) out.WriteUChar(7, "");
    out.CloseWriteStreamHeader();
    out.WriteLong(-2, "");
    KyrFastRunAttribute read;
    read.CreateBuffer(16);
    EXPECT_TRUE(ReadFramed(out.GetImpl()->GetBytes(), read));
    EXPECT_EQ(read.GetStreamTool().GetBuffer(), nullptr);
  }
}
