// A list of bodies read back after one of them left its factory: the entry stays, as a null.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoBodyUtil.h"

namespace {

TEST(KyrtfoTagStreamsCases, BodyListWithARemovedBody_NullInItsPlace) {
  KyrGeoFactory factory;
  KyrListPtrKyrBody bodies;
  for (const char* name : {"first", "second", "third"}) bodies.Append(factory.CreateBody(1, name));
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  KyrtfoBodyUtil::StreamBodyList(bodies, out);
  const std::vector<uint8_t> bytes = out.EndWrite();
  ASSERT_TRUE(factory.Remove(bodies[2]->GetImpl()));

  KyrOrxStream in;
  in.BeginRead(bytes);
  KyrListPtrKyrBody read;
  KyrtfoBodyUtil::UnStreamBodyList(read, in, &factory);
  ASSERT_EQ(read.Size(), 3);
  EXPECT_EQ(read[1], bodies[1]);
  EXPECT_EQ(read[2], nullptr);
  EXPECT_EQ(read[3], bodies[3]);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
}

}  // namespace
