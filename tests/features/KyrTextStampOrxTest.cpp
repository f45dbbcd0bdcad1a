// The text stamp: its identity, the texts collected from an object in chain order, its dump and
// its record read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrTestBrep.h"
#include "KyrTextStampOrx.h"
#include "KyrVqFace.h"

namespace {

TEST(KyrTextStampOrxTest, Identity_AndDumpOfOneStamp) {
  KyrTextStampOrx::KyrOrxAttrIdSecureInit();
  EXPECT_EQ(KyrTextStampOrx::KyrOrxAttrIdSecureInit(), KyrTextStampOrx::KyrOrxAttrIdSecureInit());
  KyrOrxAttribute* made = KyrTextStampOrx::CreateAttribute();
  auto* stamp = dynamic_cast<KyrTextStampOrx*>(made);
  ASSERT_NE(stamp, nullptr);
  EXPECT_TRUE(stamp->IsOfId(KyrTextStampOrx::GetId()));
  EXPECT_EQ(&stamp->GetOrxAttrId(), &KyrTextStampOrx::GetId());
  EXPECT_TRUE(stamp->GetText().IsNull());
  KyrTextStampOrx named(KyrUnicodeString("hole A"));
  *stamp = named;
  EXPECT_STREQ(stamp->GetText().CastToCharPtr(), "hole A");
  KyrTextStampOrx copy(named);
  std::ostringstream text;
  {
    KyrOrxOutput out(text);
    copy.Dump(out);
  }
  EXPECT_EQ(text.str(), " hole A ");
  made->Release();
}

// Stamps "a" and "b" on one object give "a b"; an object without stamps, or null, the empty
// text; other attributes of the object are not read.
TEST(KyrTextStampOrxTest, CollectedTexts_InChainOrder) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid cube = brep.MakeClosedCube();
  KyrIOrxObject* stamped = cube.faces[0]->GetInterface();
  KyrIOrxObject* bare = cube.faces[1]->GetInterface();
  for (const char* t : {"a", "b"}) {
    auto* stamp = new KyrTextStampOrx(KyrUnicodeString(t));
    stamp->PutOn(stamped);
    stamp->Release();  // the object holds it
  }
  KyrTextStampOrx(KyrUnicodeString("x")).PutOn(nullptr);
  KyrUnicodeString text("left over");
  KyrTextStampOrx::Dump(stamped, text);
  EXPECT_STREQ(text.CastToCharPtr(), "a b");  // the chain keeps the order they were put in
  KyrTextStampOrx::Dump(bare, text);
  EXPECT_TRUE(text.IsNull());
  text = KyrUnicodeString("left over");
  KyrTextStampOrx::Dump(nullptr, text);
  EXPECT_TRUE(text.IsNull());
}

// The record is the text alone; an empty text is one empty string.
TEST(KyrTextStampOrxTest, Record_ReadsBackTheText) {
  for (const char* t : {"", "thread M8"}) {
    SCOPED_TRACE(t);
    KyrOrxStream out;
    out.GetImpl()->StartWriting();
    KyrTextStampOrx(KyrUnicodeString(t)).Stream(out);
    const std::vector<uint8_t> bytes = out.GetImpl()->GetBytes();
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    KyrTextStampOrx back(KyrUnicodeString("old"));
    back.UnStream(in);
    EXPECT_STREQ(back.GetText().CastToCharPtr(), t);
    EXPECT_EQ(in.GetImpl()->GetPosition(), bytes.size());
  }
}

}  // namespace
