// The input record of an edge-on-face projection as a worker process reads it: the curve and the
// surface come from the geometry list, the limits, direction, mode and distance from the stream;
// what the record writes it reads back the same; a read direction is made unit unless its squared
// length is exactly 1, and a zero one means none; a geometry list without curve or surface is
// refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrCrvLimits.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMProcUtilities.h"
#include "KyrMathDirection.h"
#include "KyrMathPoint.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrPlane.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdProjectEdgeOnFace.h"
#include "KyrSurLimits.h"

namespace {

struct Input {
  double low, high;
  bool withBox;
  double box[4];
  double x, y, z;
  int32_t mode;
  double distance;
};

// Writes `in` in the record's layout.
std::vector<uint8_t> BytesOf(const Input& in) {
  KyrOrxStream out;
  KyrMProcUtilities::BeginBuffer(out);
  out.WriteDouble(in.low, "");
  out.WriteDouble(in.high, "");
  KyrSurLimits limits(in.box[0], in.box[1], in.box[2], in.box[3]);
  if (!in.withBox) limits.SetToEmpty();
  out.GetImpl()->WriteSurLimits(limits, "");
  out.WriteDouble(in.x, "");
  out.WriteDouble(in.y, "");
  out.WriteDouble(in.z, "");
  out.WriteLong(in.mode, "");
  out.WriteDouble(in.distance, "");
  return out.GetImpl()->GetBytes();
}

void Read(KyrSubdProjectEdgeOnFace& record, const std::vector<uint8_t>& bytes,
          const KyrListPtrKyrIOrxObject& geometry) {
  KyrOrxStream in;
  KyrMProcUtilities::BeginReadBuffer(in, bytes.data(), static_cast<unsigned>(bytes.size()));
  record.ReadStream(in, geometry);
}

std::vector<uint8_t> Written(const KyrSubdProjectEdgeOnFace& record) {
  KyrOrxStream out;
  KyrMProcUtilities::BeginBuffer(out);
  record.WriteStream(out);
  return out.GetImpl()->GetBytes();
}

class KyrSubdProjectEdgeOnFaceStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    line_ = factory_.CreateLine(KyrMathPoint(0, 0, 1), KyrMathPoint(1, 0, 1));
    plane_ = factory_.CreatePlane(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1));
    ASSERT_NE(line_, nullptr);
    ASSERT_NE(plane_, nullptr);
    geometry_.Append(line_->GetInterface());
    geometry_.Append(plane_->GetInterface());
  }

  KyrGeoFactory factory_;
  KyrLine* line_ = nullptr;
  KyrPlane* plane_ = nullptr;
  KyrListPtrKyrIOrxObject geometry_;
};

TEST_F(KyrSubdProjectEdgeOnFaceStreamTest, ReadsTheRecordAndWritesItBackTheSame) {
  struct Case {
    const char* name;
    Input in;
    bool direction;     // a direction is read
    double ex, ey, ez;  // the direction read
  };
  const Case cases[] = {
      {"direction (0, 0, 2) made unit", {0.25, 0.75, true, {0, 0, 2, 3}, 0, 0, 2, 5, 3.5},
       true, 0, 0, 1},
      {"unit direction kept", {0, 1, true, {-1, -1, 1, 1}, 0, -1, 0, 6, -1}, true, 0, -1, 0},
      {"non-unit oblique direction divided by its length",
       {0, 1, true, {0, 0, 1, 1}, 1, 2, 2, 5, 0.5}, true, 1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0},
      {"zero direction is none, no surface box", {2, 4, false, {0, 0, 0, 0}, 0, 0, 0, 5, 0},
       false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KyrSubdProjectEdgeOnFace record(nullptr);
    Read(record, BytesOf(c.in), geometry_);
    EXPECT_EQ(record.GetCurve(), line_);
    EXPECT_EQ(record.GetSurface(), plane_);
    ASSERT_NE(record.GetCurveLimits(), nullptr);
    EXPECT_DOUBLE_EQ(record.GetCurveLimits()->GetLow().GetParam(), c.in.low);
    EXPECT_DOUBLE_EQ(record.GetCurveLimits()->GetHigh().GetParam(), c.in.high);
    if (c.in.withBox) {
      ASSERT_NE(record.GetSurfaceLimits(), nullptr);
      double lu = 0, lv = 0, hu = 0, hv = 0;
      record.GetSurfaceLimits()->GetExtremities(lu, lv, hu, hv);
      EXPECT_DOUBLE_EQ(lu, c.in.box[0]);
      EXPECT_DOUBLE_EQ(lv, c.in.box[1]);
      EXPECT_DOUBLE_EQ(hu, c.in.box[2]);
      EXPECT_DOUBLE_EQ(hv, c.in.box[3]);
    } else {
      EXPECT_EQ(record.GetSurfaceLimits(), nullptr);
    }
    ASSERT_EQ(record.GetDirection() != nullptr, c.direction);
    if (c.direction) {
      EXPECT_DOUBLE_EQ(record.GetDirection()->GetX(), c.ex);
      EXPECT_DOUBLE_EQ(record.GetDirection()->GetY(), c.ey);
      EXPECT_DOUBLE_EQ(record.GetDirection()->GetZ(), c.ez);
    }
    EXPECT_EQ(record.GetMode(), c.in.mode);

    // What it writes is what it read, the direction as read; a second record reads it alike.
    Input back = c.in;
    back.x = c.ex;
    back.y = c.ey;
    back.z = c.ez;
    const std::vector<uint8_t> written = Written(record);
    EXPECT_EQ(written, BytesOf(back));
    KyrSubdProjectEdgeOnFace again(nullptr);
    Read(again, written, geometry_);
    EXPECT_EQ(Written(again), written);
  }
}

TEST_F(KyrSubdProjectEdgeOnFaceStreamTest, ARecordWithNothingSetWritesZerosAndAnEmptyBox) {
  KyrSubdProjectEdgeOnFace record(nullptr);
  record.SetMode(5);
  record.SetMaximumDistance(2.0);
  EXPECT_EQ(Written(record), BytesOf({0, 0, false, {0, 0, 0, 0}, 0, 0, 0, 5, 2.0}));
  // The worker task's names write and read the same record.
  KyrOrxStream out;
  KyrMProcUtilities::BeginBuffer(out);
  record.StreamInput(out);
  EXPECT_EQ(out.GetImpl()->GetBytes(), Written(record));
}

TEST_F(KyrSubdProjectEdgeOnFaceStreamTest, SetDirectionKeepsACopyAndNullClearsIt) {
  KyrSubdProjectEdgeOnFace record(nullptr);
  {
    KyrMathDirection direction(0, 1, 0);
    record.SetDirection(&direction);
  }
  ASSERT_NE(record.GetDirection(), nullptr);
  EXPECT_DOUBLE_EQ(record.GetDirection()->GetY(), 1.0);
  record.SetDirection(nullptr);
  EXPECT_EQ(record.GetDirection(), nullptr);
}

TEST_F(KyrSubdProjectEdgeOnFaceStreamTest, AGeometryListWithoutCurveOrSurfaceIsRefused) {
  const std::vector<uint8_t> bytes = BytesOf({0, 1, true, {0, 0, 1, 1}, 0, 0, 1, 5, 1});
  KyrListPtrKyrIOrxObject curveOnly;
  curveOnly.Append(line_->GetInterface());
  KyrListPtrKyrIOrxObject swapped;
  swapped.Append(plane_->GetInterface());
  swapped.Append(line_->GetInterface());
  const KyrListPtrKyrIOrxObject* lists[] = {&curveOnly, &swapped};
  for (const KyrListPtrKyrIOrxObject* list : lists) {
    KyrSubdProjectEdgeOnFace record(nullptr);
    EXPECT_THROW(Read(record, bytes, *list), KyrSubdInternalError);
    EXPECT_EQ(record.GetCurve(), nullptr);
  }
}

}  // namespace
