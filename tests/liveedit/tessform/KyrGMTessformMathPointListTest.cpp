// The point-list record of the live-edit mathematics read into a list that already holds points,
// and the lowest corner of a box along a diagonal direction.

#include <gtest/gtest.h>

#include "KyrGMTessformMathUtilities.h"
#include "KyrMathBox.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"

namespace {
using M = KyrGMTessformMathUtilities;

TEST(KyrGMTessformMathPointListTest, UnStream_AppendsToTheListHeld) {
  KyrListValKyrMathPoint written;
  written.Append(KyrMathPoint(1, 2, 3));
  written.Append(KyrMathPoint(-4, 5.5, 0));
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  M::StreamMathPointList(written, out);
  KyrOrxStream in;
  in.BeginRead(out.EndWrite());
  KyrListValKyrMathPoint read;
  read.Append(KyrMathPoint(9, 9, 9));
  M::UnStreamMathPointList(read, in);
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  ASSERT_EQ(read.Size(), 3);
  EXPECT_EQ(read[1], KyrMathPoint(9, 9, 9)) << "kept";
  EXPECT_EQ(read[2], KyrMathPoint(1, 2, 3));
  EXPECT_EQ(read[3], KyrMathPoint(-4, 5.5, 0));
}

// Along (1, 1, 1) only the corner (xmin, ymin, zmin) is lowest.
TEST(KyrGMTessformMathPointListTest, MinPoint_AlongTheDiagonal) {
  const KyrMathBox box(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 2, 3));
  KyrMathPoint corner(7, 7, 7);
  M::GetMinPoint(box, KyrMathVector(1, 1, 1), corner, 1e-9);
  EXPECT_EQ(corner, KyrMathPoint(0, 0, 0));
}

}  // namespace
