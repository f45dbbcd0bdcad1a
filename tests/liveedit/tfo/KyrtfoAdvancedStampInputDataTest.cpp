// The input of the advanced stamp operator: its parameters' record of version 3 and the older
// ones, the direction made unit on reading, refused versions, the dump texts, and the input
// data that owns its parameters and refuses its accessors without them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrMathDirection.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrtfoAdvancedStampInputData.h"

namespace {

using Specific = KyrtfoAdvancedStampInputSpecificData;

// Checks the parameter object and its owner by reading all parameters at once into a plain struct
// and comparing field by field. Bytes come either from the object's own Stream or from Record,
// which can also write older layouts and versions that are refused; both go through ReadBack. The
// hook counter is reset before each hand-written record, so its count tells whether that one read
// was reported. The last tests compare dump texts and follow ownership through copy and
// assignment.
struct Values {
  short orientation = 0;
  double radius = 0, angle = 0, height = 0;
  bool fillet = false, trim = false, curve = false;
  KyrMathDirection direction;
  int kind = -1;
};

// GetData fills nine references in this order. Radius, angle and height are all doubles and three
// others are booleans, so a swapped pair would still compile; the tests use differing numbers to
// expose it.
Values Read(const Specific& data) {
  Values v;
  data.GetData(v.orientation, v.radius, v.fillet, v.direction, v.angle, v.height, v.kind, v.trim,
               v.curve);
  return v;
}

// A record written field by field: the version, the orientation from version 3, then the
// radius to the trim support, and the curve representation from version 2.
std::vector<uint8_t> Record(short version, double x, double y, double z) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  out.WriteShort(version, "iVersion");
  // Written as -1 because records without this field read back as 1, so the two cases stay
  // distinguishable.
  if (version >= 3) out.WriteShort(-1);
  out.WriteDouble(2.5);
  out.WriteBoolean(true);
  out.WriteDouble(x);
  out.WriteDouble(y);
  out.WriteDouble(z);
  out.WriteDouble(12.0);
  out.WriteDouble(40.0);
  out.WriteLong(1);
  out.WriteBoolean(true);
  // Written as true because a version 1 record, which lacks it, reads back as false.
  if (version >= 2) out.WriteBoolean(true);
  return out.GetImpl()->TakeBytes();
}

// The caller's bytes outlive the whole read, so the stream may work from the bare pointer.
// UnStream returns a new object for the caller to delete, or null when it refuses the record.
std::unique_ptr<Specific> ReadBack(const std::vector<uint8_t>& bytes) {
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  return std::unique_ptr<Specific>(Specific::UnStream(in));
}

TEST(KyrtfoAdvancedStampInputDataTest, RecordWrittenThenReadGivesEveryField) {
  ForgetOwedMembersMet();
  // Trim is false between two true booleans, and the kind is 2 where the hand-written records use
  // 1, so a field read from the wrong place shows up.
  const Specific data(-1, 2.5, true, KyrMathDirection(0, 0, 1), 12.0, 40.0, 2, false, true);
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  data.Stream(out);
  std::unique_ptr<Specific> read = ReadBack(out.GetImpl()->TakeBytes());
  ASSERT_NE(read, nullptr);
  const Values v = Read(*read);
  EXPECT_EQ(v.orientation, -1);
  EXPECT_EQ(v.radius, 2.5);
  EXPECT_TRUE(v.fillet);
  EXPECT_EQ(v.direction.GetZ(), 1.0);
  EXPECT_EQ(v.angle, 12.0);
  EXPECT_EQ(v.height, 40.0);
  EXPECT_EQ(v.kind, 2);
  EXPECT_FALSE(v.trim);
  EXPECT_TRUE(v.curve);
  EXPECT_EQ(read->GetFilletRadius(), 2.5);
  EXPECT_TRUE(read->GetFilletRepresentation());
  EXPECT_TRUE(NoOwedMemberMet());
}

// The three forms of the record, the direction read back unit, and the refused versions.
TEST(KyrtfoAdvancedStampInputDataTest, OlderRecordsDirectionsAndRefusedVersions) {
  struct Row {
    const char* name;
    short version;
    double x, y, z;
    short orientation;
    bool curve;
    double dx, dy, dz;
  };
  // The orientation column is -1 only for version 3, the only one of these records that carries
  // it. For the last row, (0, 0, 2) divided by its length 2 gives (0, 0, 1).
  const Row rows[] = {
      {"version 1: orientation 1, no curve", 1, 0, 1, 0, 1, false, 0, 1, 0},
      {"version 2: orientation 1", 2, 0, 1, 0, 1, true, 0, 1, 0},
      {"version 3", 3, 0, 1, 0, -1, true, 0, 1, 0},
      {"a null direction is the x axis", 3, 0, 0, 0, -1, true, 1, 0, 0},
      {"a direction of length 2 is made unit", 3, 0, 0, 2, -1, true, 0, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KyrOrxnullHooks::Reset();
    std::unique_ptr<Specific> read = ReadBack(Record(row.version, row.x, row.y, row.z));
    ASSERT_NE(read, nullptr);
    const Values v = Read(*read);
    EXPECT_EQ(v.orientation, row.orientation);
    EXPECT_EQ(v.curve, row.curve);
    EXPECT_EQ(v.radius, 2.5);
    EXPECT_EQ(v.kind, 1);
    EXPECT_TRUE(v.trim);
    EXPECT_EQ(v.direction.GetX(), row.dx);
    EXPECT_EQ(v.direction.GetY(), row.dy);
    EXPECT_EQ(v.direction.GetZ(), row.dz);
    // Even the null direction is replaced quietly, without a report to the hooks.
    EXPECT_EQ(KyrOrxnullHooks::Count(), 0);
  }
  // The nearest numbers outside the accepted range 1 to 3. Record lays out 0 like version 1 and 4
  // like version 3, so the fields are complete and only the version number can cause the refusal.
  for (short version : {0, 4}) {
    SCOPED_TRACE(version);
    KyrOrxnullHooks::Reset();
    EXPECT_EQ(ReadBack(Record(version, 0, 1, 0)), nullptr);
    EXPECT_GT(KyrOrxnullHooks::Count(), 0);
  }
  // Clears the reports the refusals left behind, so that no later test counts them.
  KyrOrxnullHooks::Reset();
}

TEST(KyrtfoAdvancedStampInputDataTest, DumpTexts) {
  // Kind 1 appears in the dump as the bare word Volumic, without a heading of its own.
  const Specific volumic(1, 2.5, true, KyrMathDirection(0, 0, 1), 12.0, 40.0, 1, true, false);
  KyrOrxOutput out;
  volumic.Dump(out);
  const std::string header =
      "# ----------------------------------------\n"
      "#     AdvancedStampInputSpecificData      \n"
      "# ----------------------------------------\n";
  EXPECT_EQ(out.GetText(), header +
                               "# Top Bottom Orientation\n1\n# Fillet Radius\n2.5\n"
                               "# Fillet Representation\nYES\n# Draft Direction\n0 0 1\n"
                               "# Draft Angle (degree)\n12\n# Height\n40\nVolumic\n"
                               "# Trim Support\nYES\n# Curve Representation\nNO\n");
  // A kind of 3 writes no line for the kind.
  const Specific other(1, 2.5, false, KyrMathDirection(0, 0, 1), 12.0, 40.0, 3, false, false);
  KyrOrxOutput second;
  other.Dump(second);
  // The height's value is followed directly by the next heading, which proves that nothing stands
  // between them.
  EXPECT_NE(second.GetText().find("# Height\n40\n# Trim Support\nNO\n"), std::string::npos);

  KyrPersistentBody* body = reinterpret_cast<KyrPersistentBody*>(&second);  // only named
  const KyrtfoAdvancedStampInputData data(body, 1, 2.5, true, KyrMathDirection(0, 0, 1), 12.0, 40.0,
                                          1, true, false);
  KyrOrxOutput third;
  data.DumpObj(third);
  // The owner writes its own header and then exactly the text of its parameters. Both objects were
  // given the same values, so the first dump serves as the expected tail.
  EXPECT_EQ(third.GetText(),
            "# --------------------------------\n#     AdvancedStampInputData      \n"
            "# --------------------------------\n" +
                out.GetText());
}

// The input data names the body and owns its parameters; a copy owns a copy of them; without a
// body the accessors refuse.
TEST(KyrtfoAdvancedStampInputDataTest, InputDataOwnsItsParametersAndRefusesWithoutBody) {
  int named = 0;
  auto* body = reinterpret_cast<KyrPersistentBody*>(&named);  // only named
  KyrtfoAdvancedStampInputData data(body, 1, 2.5, true, KyrMathDirection(0, 1, 0), 12.0, 40.0, 0,
                                    true, false);
  EXPECT_EQ(data.GetInputShapePBody(), body);
  KyrtfoAdvancedStampInputSpecificData* own = data.GetSpecificData();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetFilletRadius(), 2.5);
  KyrtfoAdvancedStampInputData copy(data);
  EXPECT_EQ(copy.GetInputShapePBody(), body);
  // Each object deletes its own parameters, so a shared pointer would be deleted twice when both
  // go out of scope.
  EXPECT_NE(copy.GetSpecificData(), own) << "a copy owns its own parameters";
  EXPECT_EQ(copy.GetSpecificData()->GetFilletRadius(), 2.5);
  // The numbers given are ordinary; the null body alone makes the accessor throw.
  KyrtfoAdvancedStampInputData none(nullptr, 1, 1.0, false, KyrMathDirection(1, 0, 0), 0, 0, 0,
                                    false, false);
  EXPECT_THROW(none.GetInputShapePBody(), KyrError);
  // Assignment must also work on a target that had no body, giving it the body and a fresh copy of
  // the parameters.
  none = data;
  EXPECT_EQ(none.GetInputShapePBody(), body);
  EXPECT_NE(none.GetSpecificData(), own);
}

}  // namespace
