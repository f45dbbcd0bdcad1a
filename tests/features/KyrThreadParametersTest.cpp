// The thread specification: its record, its value-by-value comparison, its consistency with the
// cylinder of its group, its axis moved with the body and the specification of an image.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrFeatureNavigatorTestSupport.h"
#include "KyrMathAxis.h"
#include "KyrMathDirection.h"
#include "KyrMathLine.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrThreadParameters.h"
#include "KyrTransfoManager.h"
#include "live/KyrCylinderManifold.h"

namespace {

// Tests thread specifications by building them from one set of default values, changing one thing
// and checking the outcome. The specifications go through an in-memory stream and back, are
// compared with each other, moved or imaged, and checked against the cylinder of a group. Text
// written on the standard output is captured, so that a mismatch is tested by its message as well
// as by the returned answer. The comparison, move and image cases are tables of rows; the cylinder
// checks share a fixture that supplies the live body. Specifications are counted objects, and each
// test releases the ones it makes.
KyrMathAxis AxisAt(const KyrMathPoint& origin) {
  KyrMathAxis axis;
  axis.Set(origin, KyrMathVector(1, 0, 0), KyrMathVector(0, 1, 0), KyrMathVector(0, 0, 1));
  return axis;
}

// The defaults agree with the cylinders used further down: support 6.0 is the diameter of a
// cylinder of radius 3, and diameter 8.0 that of one of radius 4. Changing either number here also
// changes what those tests expect. The two strings are plain pointers, so give them literals or
// text that outlives the use.
struct Values {
  double depth = 10.0, diameter = 8.0, nominal = 8.0, pitch = 1.25;
  int sense = 1;
  double support = 6.0;
  const char* description = "M8";
  int type = 0, display = 1;
  const char* key = "ISO-M8";
};

// The caller owns the result and must release it. Several neighbouring arguments are doubles, so a
// swapped pair would still compile; keep the order of the constructor. Without an axis the thread
// runs along z through the origin.
KyrThreadSpecParams* Make(const Values& v, const KyrMathAxis& axis = AxisAt({0, 0, 0})) {
  return new KyrThreadSpecParams(axis, v.depth, v.diameter, v.nominal, v.pitch, v.sense,
                                 v.support, v.description, v.type, v.display, v.key);
}

// The bytes are taken out of the stream before it goes out of scope, so a test can change them and
// hand them to Read.
std::vector<uint8_t> Record(const KyrThreadSpecParams& spec) {
  KyrOrxStream out;
  out.GetImpl()->StartWriting();
  spec.Stream(out);
  return out.GetImpl()->TakeBytes();
}

// Starts from the attribute that CreateAttribute makes, not from a copy of the written one, so the
// values a test sees afterwards can't be left over from the source. The caller releases the
// result.
KyrThreadSpecParams* Read(const std::vector<uint8_t>& bytes) {
  auto* read = dynamic_cast<KyrThreadSpecParams*>(KyrThreadSpecParams::CreateAttribute());
  KyrOrxStream in;
  in.GetImpl()->StartReading(bytes.data(), bytes.size());
  read->UnStream(in);
  // A reader that stops short of the end of the record would leave bytes here, even if the values
  // it did read were right.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  return read;
}

// What `work` writes on the standard output.
template <class Work>
std::string Printed(Work work) {
  // Several tests call this more than once and expect the text of the latest work alone, so they
  // rely on each redirection starting with empty text.
  KyrOrxOutput::RedirectStandardToStrings(true);
  work();
  // Copied into a string while the redirection is still on; the switch back to the normal output
  // comes after.
  const std::string text = KyrOrxOutput::GetOut().GetText();
  KyrOrxOutput::RedirectStandardToStrings(false);
  return text;
}

TEST(KyrThreadSpecParams, Record_ReadsBackEveryValue) {
  ForgetOwedMembersMet();
  // The three coordinates of the origin differ, so a record that mixed them up would not give 3
  // for z.
  KyrThreadSpecParams* spec = Make(Values{}, AxisAt({1, 2, 3}));
  KyrThreadSpecParams* read = Read(Record(*spec));
  EXPECT_EQ(read->GetStreamVersion(), 1);
  EXPECT_EQ(read->GetAxis().GetOrigin().GetZ(), 3.0);
  double depth, diameter, nominal, pitch, support;
  int sense, type, display;
  KyrString description, key;
  read->GetNumericalParam(depth, diameter, nominal, pitch, sense, support);
  read->GetDescriptionParam(description, type, display, key);
  EXPECT_EQ(depth, 10.0);
  EXPECT_EQ(diameter, 8.0);
  EXPECT_EQ(nominal, 8.0);
  EXPECT_EQ(pitch, 1.25);
  EXPECT_EQ(sense, 1);
  EXPECT_EQ(support, 6.0);
  EXPECT_STREQ(description.CastToCharPtr(), "M8");
  EXPECT_EQ(type, 0);
  EXPECT_EQ(display, 1);
  EXPECT_STREQ(key.CastToCharPtr(), "ISO-M8");
  KyrGeoFactory factory;
  // The comparison allows a tolerance taken from the factory, so it is weaker than the exact
  // checks above; it adds that the axis as a whole came back.
  EXPECT_TRUE(read->IsEquivalentTo(*spec, &factory));
  // A default specification writes zeros and empty strings and reads back equal to another.
  auto* empty = new KyrThreadSpecParams;
  KyrThreadSpecParams* readEmpty = Read(Record(*empty));
  readEmpty->GetDescriptionParam(description, type, display, key);
  EXPECT_STREQ(description.CastToCharPtr(), "");
  EXPECT_TRUE(readEmpty->IsEquivalentTo(*empty, &factory));
  for (KyrThreadSpecParams* s : {spec, read, empty, readEmpty}) s->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

TEST(KyrThreadSpecParams, Record_ANewerVersionIsReportedAndReadAllTheSame) {
  KyrThreadSpecParams* spec = Make(Values{});
  std::vector<uint8_t> bytes = Record(*spec);
  // Rewrite the version: the same record with version 2.
  KyrOrxStream out;
  // Two tiny records, holding only a header with version 2 and one with version 1, show where the
  // version is stored, so the test needs no fixed offset.
  out.GetImpl()->StartWriting();
  out.OpenWriteStreamHeader(1);
  out.WriteShort(2, "StreamVersion");
  out.CloseWriteStreamHeader();
  const std::vector<uint8_t> versionOnly = out.GetImpl()->TakeBytes();
  KyrOrxStream oneOut;
  oneOut.GetImpl()->StartWriting();
  oneOut.OpenWriteStreamHeader(1);
  oneOut.WriteShort(1, "StreamVersion");
  oneOut.CloseWriteStreamHeader();
  const std::vector<uint8_t> versionOne = oneOut.GetImpl()->TakeBytes();
  // Both short records differ in the version bytes only.
  ASSERT_EQ(versionOnly.size(), versionOne.size());
  std::vector<size_t> differing;
  for (size_t i = 0; i < versionOne.size(); ++i)
    if (versionOnly[i] != versionOne[i]) differing.push_back(i);
  // Versions 1 and 2 must differ in a single byte, because the patch below replaces just one.
  ASSERT_EQ(differing.size(), 1u);
  // The position found in the short record is used in the full one, which requires both to begin
  // with the same header layout. Fields added before the version would break this.
  bytes[differing[0]] = versionOnly[differing[0]];
  // The counter is not reset here, so the test compares it with its earlier value and expects
  // exactly one more report.
  const long before = KyrOrxnullHooks::Count();
  KyrThreadSpecParams* read = Read(bytes);
  EXPECT_EQ(KyrOrxnullHooks::Count(), before + 1);
  EXPECT_EQ(read->GetStreamVersion(), 2);
  double depth, diameter, nominal, pitch, support;
  int sense;
  read->GetNumericalParam(depth, diameter, nominal, pitch, sense, support);
  // The pitch comes after the header, so reading it correctly shows that the unknown version did
  // not stop or shift the rest of the reading.
  EXPECT_EQ(pitch, 1.25);
  spec->Release();
  read->Release();
}

// The message is given without its line end, which the test adds. A null message also means that
// nothing may be printed.
struct EquivalenceRow {
  const char* name;
  Values other;
  const char* message;  // null: equivalent
  /// Names the row in the test output.
  friend void PrintTo(const EquivalenceRow& row, std::ostream* os) { *os << row.name; }
};

class KyrThreadSpecEquivalence : public ::testing::TestWithParam<EquivalenceRow> {};

// Each row is compared with the default values. With a tolerance of 0.001, a depth of 10.0005 is
// off by 0.0005 and passes in silence, while 10.002 is off by 0.002 and gives the depth message.
TEST_P(KyrThreadSpecEquivalence, FirstMismatchIsPrinted) {
  const EquivalenceRow& row = GetParam();
  KyrGeoFactory factory;
  KyrThreadSpecParams* mine = Make(Values{});
  KyrThreadSpecParams* other = Make(row.other);
  bool equivalent = false;
  const std::string text = Printed([&] { equivalent = mine->IsEquivalentTo(*other, &factory); });
  EXPECT_EQ(equivalent, row.message == nullptr);
  EXPECT_EQ(text, row.message ? std::string(row.message) + "\n" : std::string());
  mine->Release();
  other->Release();
}

// Lets a table row state only what differs from the defaults. The parameter is a plain function
// pointer, so the lambda passed in can't capture anything.
Values With(void (*change)(Values&)) {
  Values v;
  change(v);
  return v;
}

// t is the resolution of the default factory, 0.001.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrThreadSpecEquivalence,
    ::testing::Values(
        EquivalenceRow{"Same", Values{}, nullptr},
        EquivalenceRow{"DepthWithinHalfTolerance",
                       With([](Values& v) { v.depth = 10.0005; }), nullptr},
        EquivalenceRow{"DepthBeyondTwiceTolerance", With([](Values& v) { v.depth = 10.002; }),
                       "Bodies Mapping Error : mismatch in ThreadSpecParam Depth"},
        EquivalenceRow{"Pitch", With([](Values& v) { v.pitch = 1.5; }),
                       "Bodies Mapping Error : mismatch in ThreadSpecParam Pitch"},
        EquivalenceRow{"Sense", With([](Values& v) { v.sense = -1; }),
                       "Bodies Mapping Error : mismatch in ThreadSpecParam Sens"},
        EquivalenceRow{"Support", With([](Values& v) { v.support = 7.0; }),
                       "Bodies Mapping Error : mismatch in ThreadSpecParam Support Diameter"},
        EquivalenceRow{"Type", With([](Values& v) { v.type = 1; }),
                       "Bodies Mapping Error : mismatch in ThreadSpecParam ThreadType"},
        EquivalenceRow{"OnlyTheKey", With([](Values& v) { v.key = "ISO-M8-fine"; }),
                       "Bodies Mapping Error : mismatch in ThreadSpecParam KeyOfThread"},
        EquivalenceRow{"DiameterBeforeKey", With([](Values& v) {
                         // Diameter and key both differ, yet only the diameter message is
                         // expected: the comparison stops at the first mismatch, and the diameter
                         // comes before the key.
                         v.diameter = 9.0;
                         v.key = "other";
                       }),
                       "Bodies Mapping Error : mismatch in ThreadSpecParam Diameter"}),
    [](const auto& info) { return info.param.name; });

TEST(KyrThreadSpecParams, IsEquivalentTo_OtherKindsAndAxes) {
  KyrGeoFactory factory;
  KyrThreadSpecParams* mine = Make(Values{});
  KyrForeignFeatureAttribute foreign;
  // Starts as true, so the false expected below has to come from the call.
  bool equivalent = true;
  std::string text = Printed([&] { equivalent = mine->IsEquivalentTo(foreign, &factory); });
  EXPECT_FALSE(equivalent);
  EXPECT_EQ(text, "Bodies Mapping Error : Attribute is not a KyrThreadSpecParams\n");
  EXPECT_FALSE(mine->HaveSameType(foreign));
  // The origin slides by 1 along the thread's own line. The line is the same, but the position on
  // it counts, so the axes are reported as different.
  KyrThreadSpecParams* moved = Make(Values{}, AxisAt({0, 0, 1}));
  EXPECT_TRUE(mine->HaveSameType(*moved));
  text = Printed([&] { equivalent = mine->IsEquivalentTo(*moved, &factory); });
  EXPECT_FALSE(equivalent);
  EXPECT_EQ(text, "Bodies Mapping Error : mismatch in ThreadSpecParam Axis\n");
  // A null factory raises an error instead of giving the answer false.
  EXPECT_THROW(mine->IsEquivalentTo(*moved, nullptr), KyrError);
  int r, g, b;
  mine->GetColor(r, g, b);
  // Packs the three colour parts into one number: 15 * 10000 + 8 * 100 + 15 = 150815, so red is
  // 15, green 8 and blue 15. The packing is clear only while green and blue stay below 100.
  EXPECT_EQ(r * 10000 + g * 100 + b, 150815);
  mine->Release();
  moved->Release();
}

// The translation is applied to a thread along z whose origin is (1, 1, 0); the expected origin
// must be worked out from that start.
struct MoveRow {
  const char* name;
  KyrMathVector translation;
  KyrMathPoint origin;  // expected
  /// Names the row in the test output.
  friend void PrintTo(const MoveRow& row, std::ostream* os) { *os << row.name; }
};

class KyrThreadSpecMove : public ::testing::TestWithParam<MoveRow> {};

// The line moves; the plane of the first two directions stays: the origin is where the moved
// line meets the unmoved plane.
TEST_P(KyrThreadSpecMove, Move3D_KeepsTheOriginInThePlane) {
  const MoveRow& row = GetParam();
  KyrThreadSpecParams* spec = Make(Values{}, AxisAt({1, 1, 0}));
  KyrTransfoManager manager(KyrMathTransformation::Translation(row.translation), nullptr,
                            KyrTransfoManager::kMoveType, nullptr);
  // Changes the specification itself and returns no new one, so there is only one object to
  // release.
  spec->Move3D(manager);
  const KyrMathPoint& origin = spec->GetAxis().GetOrigin();
  EXPECT_NEAR(origin.GetX(), row.origin.GetX(), 1e-12);
  EXPECT_NEAR(origin.GetY(), row.origin.GetY(), 1e-12);
  EXPECT_NEAR(origin.GetZ(), row.origin.GetZ(), 1e-12);
  // A translation must leave the direction of the thread alone.
  EXPECT_NEAR(spec->GetAxis().GetThirdDirection().GetZ(), 1.0, 1e-12);
  spec->Release();
}

// In the oblique row the line through (1, 1, 0) moves by (2, 0, 7) and passes through (3, 1, 7).
// It meets the unmoved plane z = 0 at (3, 1, 0), so the 7 along the thread leaves no trace.
INSTANTIATE_TEST_SUITE_P(
    Rows, KyrThreadSpecMove,
    ::testing::Values(MoveRow{"AlongTheThread", KyrMathVector(0, 0, 5), KyrMathPoint(1, 1, 0)},
                      MoveRow{"WithinThePlane", KyrMathVector(2, -1, 0), KyrMathPoint(3, 0, 0)},
                      MoveRow{"Oblique", KyrMathVector(2, 0, 7), KyrMathPoint(3, 1, 0)}),
    [](const auto& info) { return info.param.name; });

TEST(KyrThreadSpecParams, TransformedSpecification_IdentityCopiesAndTwoTransformations) {
  ForgetOwedMembersMet();
  KyrThreadSpecParams* spec = Make(Values{}, AxisAt({1, 1, 0}));
  const KyrMathTransformation identity;
  KyrListPtrKyrCellManifold none;
  // Even the identity gives a new object, which the test has to release apart from the source. No
  // plane transformation is passed here.
  KyrThreadSpecParams* copy = spec->CreateTransformedSpecParams(nullptr, identity, none, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, spec);
  KyrGeoFactory factory;
  EXPECT_TRUE(copy->IsEquivalentTo(*spec, &factory));
  // The line by T, the plane by P: here the plane is lifted by 4 along the thread.
  const KyrMathTransformation t = KyrMathTransformation::Translation(KyrMathVector(1, 0, 0));
  const KyrMathTransformation p = KyrMathTransformation::Translation(KyrMathVector(0, 0, 4));
  // The line moves to x = 2, y = 1 and the plane rises to z = 4, so they meet at (2, 1, 4). Using
  // one transformation for both would miss either the 2 or the 4.
  KyrThreadSpecParams* image = spec->CreateTransformedSpecParams(nullptr, t, none, &p);
  const KyrMathPoint& origin = image->GetAxis().GetOrigin();
  EXPECT_NEAR(origin.GetX(), 2.0, 1e-12);
  EXPECT_NEAR(origin.GetY(), 1.0, 1e-12);
  EXPECT_NEAR(origin.GetZ(), 4.0, 1e-12);
  // The image keeps the thread values; the clone too.
  double depth, diameter, nominal, pitch, support;
  int sense;
  image->GetNumericalParam(depth, diameter, nominal, pitch, sense, support);
  EXPECT_EQ(depth, 10.0);
  KyrTransfoManager cloning(identity, &factory, KyrTransfoManager::kCopyType, nullptr);
  KyrManifoldAttribute* clone = spec->Clone(cloning);
  EXPECT_TRUE(spec->IsEquivalentTo(*clone, &factory));
  // The casts give the list one element type, since the clone comes back as the base attribute.
  for (KyrManifoldAttribute* a : {static_cast<KyrManifoldAttribute*>(spec),
                                  static_cast<KyrManifoldAttribute*>(copy),
                                  static_cast<KyrManifoldAttribute*>(image), clone})
    a->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

class KyrThreadSpecCylinder : public KyrFeatureNavigatorFixture {
 protected:
  // A cylinder of `radius` on the first cell manifold, about the line through `through` along z.
  KyrCellManifoldGroup* ThreadedGroup(double radius, const KyrMathPoint& through) {
    // The cylinder and the group must be made on the same cell manifold, index 0 in both calls;
    // otherwise the group would have no cylinder to check against.
    KyrListPtrKyrCellManifold on = Cms({0});
    live_->CreateCylinderManifold()->Init(on, KyrMathLine(through, KyrMathDirection(0, 0, 1)),
                                          radius);
    return Group({0}, nullptr);
  }
};

TEST_F(KyrThreadSpecCylinder, CheckConsistency_SupportDiameterAndAxisAgainstTheCylinder) {
  KyrCellManifoldGroup* group = ThreadedGroup(3.0, KyrMathPoint(0, 0, 0));
  KyrThreadSpecParams* agreeing = Make(Values{});  // support 6, axis z through the origin
  std::string text = Printed([&] {
    EXPECT_EQ(agreeing->CheckConsistency(live_, group, KyrOrxOutput::GetOut()), 0);
  });
  EXPECT_EQ(text, "");
  Values wider;
  // Support 7 means a radius of 3.5 against the cylinder's 3, while the axis still agrees, so only
  // the radius message may appear.
  wider.support = 7.0;
  KyrThreadSpecParams* widerSpec = Make(wider);
  text = Printed([&] {
    EXPECT_EQ(widerSpec->CheckConsistency(live_, group, KyrOrxOutput::GetOut()), 0x80004005L);
  });
  // The text after the # sign is left out of the check, so the message is searched in pieces and
  // not compared as a whole.
  EXPECT_NE(text.find("Mismatch Radius between KyrCylinderManifold #"), std::string::npos) << text;
  EXPECT_NE(text.find(" and ThreadSpec support diameter : 7"), std::string::npos) << text;
  EXPECT_EQ(text.find("Mismatch Axis"), std::string::npos) << text;
  // The axis stays parallel to the cylinder's but lies 0.5 beside it, and the support is still 6.
  // This separates the axis message from the radius message.
  KyrThreadSpecParams* offAxis = Make(Values{}, AxisAt({0.5, 0, 0}));
  text = Printed([&] {
    EXPECT_EQ(offAxis->CheckConsistency(live_, group, KyrOrxOutput::GetOut()), 0x80004005L);
  });
  EXPECT_EQ(text.find("Mismatch Radius"), std::string::npos) << text;
  EXPECT_NE(text.find("KyrThreadSpecParams::CheckConsistency, Mismatch Axis with : \n"),
            std::string::npos)
      << text;
  // No live body: 1; a group without cylinder: 0.
  EXPECT_EQ(offAxis->CheckConsistency(nullptr, group, KyrOrxOutput::GetOut()), 1);
  // Cell manifold 1 carries no cylinder in this test, so even the specification that failed above
  // has nothing to disagree with.
  KyrCellManifoldGroup* plain = Group({1}, nullptr);
  EXPECT_EQ(offAxis->CheckConsistency(live_, plain, KyrOrxOutput::GetOut()), 0);
  for (KyrThreadSpecParams* s : {agreeing, widerSpec, offAxis}) s->Release();
}

TEST_F(KyrThreadSpecCylinder, CheckImageValidity_WithoutParentsOrCylinder) {
  KyrThreadSpecParams* spec = Make(Values{});
  KyrListPtrKyrCellManifoldGroup parents;
  KyrCellManifoldGroup* plain = Group({1}, nullptr);
  // The list of parents is still empty, and that alone makes the check fail.
  EXPECT_EQ(spec->CheckImageValidity(parents, plain, nullptr), 0x80004005L);
  // A parent without contexts and an image without declarative manifold: the contexts are
  // valid, and the diameter step never passed.
  parents.Append(Group({2}, nullptr));
  EXPECT_EQ(spec->CheckImageValidity(parents, plain, nullptr), 0x80004005L);
  spec->Release();
}

}  // namespace

namespace {

// The diameter step of the image check, with a manager that has a factory: a cylinder of the
// thread's diameter suits a type-0 thread only, a narrower one a type-1 thread only; a failure
// (and any other thread type) raises the invalid-internal-data error. A parent without contexts
// leaves the contexts valid, so a pass answers 0.
struct ImageRow {
  const char* name;
  int type;
  // Selects which of the two prepared groups is checked; no cylinder is made from it.
  double radius;
  bool raises;
};

TEST_F(KyrThreadSpecCylinder, CheckImageValidity_DiameterByThreadType) {
  KyrCellManifoldGroup* image = ThreadedGroup(4.0, KyrMathPoint(0, 0, 0));  // diameter 8
  KyrListPtrKyrCellManifold on = Cms({1});
  live_->CreateCylinderManifold()->Init(
      on, KyrMathLine(KyrMathPoint(0, 0, 0), KyrMathDirection(0, 0, 1)), 3.0);  // diameter 6
  // Made on cell manifold 1 like its cylinder, so it stays separate from the wider image on 0 and
  // the parent on 2.
  KyrCellManifoldGroup* narrower = Group({1}, nullptr);
  KyrListPtrKyrCellManifoldGroup parents;
  parents.Append(Group({2}, nullptr));
  KyrCellManifoldsManager manager(&factory_, configuration_, brep_.BodyItf());
  for (const ImageRow& row : {ImageRow{"type 0, same diameter", 0, 4.0, false},
                              ImageRow{"type 1, same diameter", 1, 4.0, true},
                              ImageRow{"type 0, narrower", 0, 3.0, true},
                              ImageRow{"type 1, narrower", 1, 3.0, false},
                              ImageRow{"type 2", 2, 4.0, true}}) {
    SCOPED_TRACE(row.name);
    Values values;
    // Only the type varies, so the thread's diameter remains 8. The cylinder of diameter 6
    // therefore raises for type 0 and passes for type 1, and the one of diameter 8 does the
    // reverse.
    values.type = row.type;
    KyrThreadSpecParams* spec = Make(values);  // diameter 8
    // The exact comparison works because the rows hold the same literal 4.0; a row with any other
    // radius gets the narrower group.
    KyrCellManifoldGroup* checked = row.radius == 4.0 ? image : narrower;
    if (row.raises) {
      EXPECT_THROW(spec->CheckImageValidity(parents, checked, &manager), KyrError);
    } else {
      EXPECT_EQ(spec->CheckImageValidity(parents, checked, &manager), 0);
    }
    spec->Release();
  }
}

}  // namespace
