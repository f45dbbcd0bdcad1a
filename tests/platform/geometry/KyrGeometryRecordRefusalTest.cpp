// Damaged records of the circle are refused with the stream error its reader documents; an
// intersection curve keeps every member through its record.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "KyrCircle.h"
#include "KyrGeoFactory.h"
#include "KyrGeometricTypes.h"
#include "KyrIntersectionCurve.h"
#include "KyrLine.h"
#include "KyrMapX.h"
#include "KyrMathDirection.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrPLine.h"
#include "KyrPlane.h"

namespace {
constexpr int kLevel = kKyrOrxStreamLevelModelBlocks;

std::vector<uint8_t> Write(const std::vector<KyrOrxObject*>& roots) {
  KyrOrxStream out;
  out.BeginWrite(kLevel, 0);
  out.WriteObjects(roots);
  return out.EndWrite();
}

std::vector<KyrOrxObject*> Read(const std::vector<uint8_t>& bytes, KyrGeoFactory& target) {
  KyrOrxStream in;
  in.BeginRead(bytes);
  return in.ReadObjects(target);
}

// The offset of the one Double field of the stream whose value is `value` (its kind byte 'd'
// then its eight bytes).
size_t FindDouble(const std::vector<uint8_t>& bytes, double value) {
  uint8_t key[9] = {'d'};
  std::memcpy(key + 1, &value, sizeof value);
  size_t found = 0;
  int count = 0;
  for (size_t at = 0; at + sizeof key <= bytes.size(); ++at) {
    if (std::memcmp(bytes.data() + at, key, sizeof key) == 0) {
      found = at;
      ++count;
    }
  }
  EXPECT_EQ(count, 1) << value;
  return found;
}

void SetDouble(std::vector<uint8_t>& bytes, double from, double to) {
  const size_t at = FindDouble(bytes, from);
  std::memcpy(bytes.data() + at + 1, &to, sizeof to);
}

int ReadError(const std::vector<uint8_t>& bytes) {
  KyrGeoFactory target;
  try {
    Read(bytes, target);
  } catch (const KyrOrxStreamError& error) {
    return error.GetNumber();
  }
  return 0;
}

// A circle whose radius and frame are values found once in the stream.
class KyrCircleRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    circle_ = factory_.CreateCircle(KyrMathPoint(0.125, -7.375, 2.0625), KyrMathDirection(0, 0, 1),
                                    kRadius);
    ASSERT_NE(circle_, nullptr);
    bytes_ = Write({circle_});
  }
  static constexpr double kRadius = 0.8125;
  KyrGeoFactory factory_;
  KyrCircle* circle_ = nullptr;
  std::vector<uint8_t> bytes_;
};

struct CircleValueRow {
  const char* name;
  double from;  // a value written once
  double to;    // the value put in its place
  int number;   // the error expected, 0 for none
};
void PrintTo(const CircleValueRow& row, std::ostream* os) { *os << row.name; }
class KyrCircleRecordValueTest : public KyrCircleRecordTest,
                                 public ::testing::WithParamInterface<CircleValueRow> {};
}  // namespace

TEST_F(KyrCircleRecordTest, UndamagedRecord_IsReadBack) {
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots = Read(bytes_, target);
  ASSERT_EQ(roots.size(), 1u);
  auto* copy = dynamic_cast<KyrCircle*>(roots[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetRadius(), kRadius);
  EXPECT_EQ(copy->GetNormal(), circle_->GetNormal());
  EXPECT_EQ(copy->EvalPoint(KyrCrvParam(1.0)), circle_->EvalPoint(KyrCrvParam(1.0)));
}

TEST_P(KyrCircleRecordValueTest, DamagedValue_IsRefusedAsOutOfRange) {
  const CircleValueRow& row = GetParam();
  SetDouble(bytes_, row.from, row.to);
  EXPECT_EQ(ReadError(bytes_), row.number);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KyrCircleRecordValueTest,
    ::testing::Values(
        CircleValueRow{"ZeroRadius", 0.8125, 0.0, KyrOrxStreamError::kCountOutOfRange},
        CircleValueRow{"NegativeRadius", 0.8125, -0.8125, KyrOrxStreamError::kCountOutOfRange},
        CircleValueRow{"InfiniteRadius", 0.8125, 1.0 / 0.0, KyrOrxStreamError::kCountOutOfRange},
        CircleValueRow{"CentreNotANumber", -7.375, 0.0 / 0.0, KyrOrxStreamError::kCountOutOfRange},
        CircleValueRow{"CentreMoved", -7.375, 3.0, 0}),
    [](const ::testing::TestParamInfo<CircleValueRow>& info) {
      return std::string(info.param.name);
    });

// The frame of a circle about z is x, y: its direction fields hold 1 and 0. A direction that is
// not unit, or two that are not orthogonal, are refused.
TEST(KyrCircleRecordFrameTest, FrameNotOrthonormal_IsRefused) {
  struct Row {
    const char* name;
    KyrMathVector first;
    KyrMathVector second;
    int number;
  };
  const Row rows[] = {
      {"Orthonormal", {0.6, 0.8, 0}, {-0.8, 0.6, 0}, 0},
      {"FirstTooLong", {0.6, 0.8, 0.1}, {-0.8, 0.6, 0}, KyrOrxStreamError::kCountOutOfRange},
      {"SecondTooShort", {0.6, 0.8, 0}, {-0.7, 0.6, 0}, KyrOrxStreamError::kCountOutOfRange},
      {"NotOrthogonal", {0.6, 0.8, 0}, {0.8, 0.6, 0}, KyrOrxStreamError::kCountOutOfRange},
  };
  for (const Row& row : rows) {
    KyrGeoFactory factory;
    // The constructor trusts its arguments: the damaged frame is written as it stands.
    auto* circle = new KyrCircle(&factory, KyrMathPoint(), row.first, row.second, 1.0);
    EXPECT_EQ(ReadError(Write({circle})), row.number) << row.name;
  }
}

// An intersection curve that also holds a 3D line keeps it through its record.
TEST(KyrIntersectionCurveRecordTest, MemberThatIsNotAPCurve_IsReadBack) {
  KyrGeoFactory factory;
  KyrPlane* bottom = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, 0, -1));
  KyrPlane* front = factory.CreatePlane(KyrMathPoint(), KyrMathDirection(0, -1, 0));
  KyrPLine* onBottom = factory.CreatePLine(bottom, KyrSurParam(0, 0), KyrSurParam(1, 0));
  KyrPLine* onFront = factory.CreatePLine(front, KyrSurParam(0, 0), KyrSurParam(1, 0));
  KyrIntersectionCurve* curve = factory.CreateIntersectionCurve(onBottom, onFront);
  ASSERT_NE(curve, nullptr);
  KyrLine* line = factory.CreateLine(KyrMathPoint(0, 0, 0), KyrMathPoint(2, 0, 0));
  ASSERT_TRUE(curve->AddCurve(line, KyrMapX(0.5, 0.0)));
  KyrGeoFactory target;
  const std::vector<KyrOrxObject*> roots = Read(Write({curve}), target);
  ASSERT_EQ(roots.size(), 1u);
  auto* copy = dynamic_cast<KyrIntersectionCurve*>(roots[0]);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetNumberOfCurves(), 3);
  EXPECT_EQ(copy->GetCurve(3)->GetVolatileType(), KyrGeometricTypes::kLine);
  EXPECT_EQ(copy->GetMap(3), KyrMapX(0.5, 0.0));
}
