// Dynamic metadata read into an object that already holds an entry: nothing is read and the
// stream is left where it was.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrtfoDynMetaData.h"

namespace {

TEST(KyrtfoDynMetaDataCases, UnStreamIntoAFilledObject_LeavesTheStreamWhereItWas) {
  KyrtfoDynMetaData written;
  bool flag = true;
  written.AttachData(&flag, DynMetaData_Boolean);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  written.Stream(out);
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrOrxStream in;
  in.BeginRead(bytes);
  const uint32_t before = in.GetNumberOfBytesToRead();
  ASSERT_GT(before, 0u);
  KyrtfoDynMetaData full;
  bool other = false;
  full.AttachData(&other, DynMetaData_Boolean);
  full.UnStream(in);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), before);
  EXPECT_EQ(full.Size(), 1);
  EXPECT_EQ(full.GetData(1), &other);
}

}  // namespace
