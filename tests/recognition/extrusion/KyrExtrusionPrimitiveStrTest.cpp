// The extrusion primitive record: comparisons of face sets, types and vectors, the residue of
// its sub-sets, and the stream round trip that finds the faces again by persistent tag.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyrError.h"
#include "KyrExtrusionPrimitiveStr.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqFace.h"
#include "live/KyrGMLiveExtrusionPrimitive.h"

namespace {
class KyrExtrusionPrimitiveStrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    int tag = 100;
    for (KyrVqFace* face : brep_.MakeUnitCube()) {
      face->SetPersistentTag(tag++);
      faces_.push_back(static_cast<KyrFace*>(face->GetInterface()));
    }
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  // A record of a primitive of `vector`, type `type` and the cube faces `indices`.
  KyrExtrusionPrimitiveStr* Record(std::initializer_list<int> indices, const KyrMathVector& vector,
                                   int type = 3) {
    KyrListPtrKyrFace faces;
    for (int i : indices) faces.Append(faces_[static_cast<size_t>(i)]);
    primitives_.push_back(std::make_unique<KyrGMLiveExtrusionPrimitive>(vector, faces));
    primitives_.back()->SetPrimitiveExtrude(faces);
    primitives_.back()->SetExtrusionType(type);
    records_.push_back(std::make_unique<KyrExtrusionPrimitiveStr>());
    records_.back()->SetPrimitive(primitives_.back().get());
    return records_.back().get();
  }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  std::vector<KyrFace*> faces_;
  std::vector<std::unique_ptr<KyrGMLiveExtrusionPrimitive>> primitives_;
  std::vector<std::unique_ptr<KyrExtrusionPrimitiveStr>> records_;
};

// The comparison of two records, from the first: same faces in any order with parallel or
// opposite vectors are the same; another type or a vector a degree off differ in that; face
// sets included either way; equal counts and tag sums with other faces differ.
TEST_F(KyrExtrusionPrimitiveStrTest, CompareTo_Table) {
  const double degree = 3.14159265358979323846 / 180.0;
  const KyrMathVector z(0, 0, 1), tilted(std::sin(degree), 0, std::cos(degree));
  const struct {
    const char* name;
    KyrExtrusionPrimitiveStr* a;
    KyrExtrusionPrimitiveStr* b;
    KyrExtrusionPrimitiveStr::CompType expected;
  } kCases[] = {
      {"SameFacesOtherOrder", Record({0, 1, 2}, z), Record({2, 0, 1}, z),
       KyrExtrusionPrimitiveStr::CompSame},
      {"OppositeVectors", Record({0, 1}, z), Record({1, 0}, z * -1.0),
       KyrExtrusionPrimitiveStr::CompSame},
      {"OneDegreeApart", Record({0, 1}, z), Record({0, 1}, tilted),
       KyrExtrusionPrimitiveStr::CompOtherDirection},
      {"OtherType", Record({0, 1}, z, 3), Record({0, 1}, z, 2),
       KyrExtrusionPrimitiveStr::CompOtherType},
      {"Including", Record({0, 1, 2}, z), Record({0, 2}, z),
       KyrExtrusionPrimitiveStr::CompIncluding},
      {"Included", Record({0, 2}, z), Record({0, 1, 2}, z),
       KyrExtrusionPrimitiveStr::CompIncluded},
      // Tags 100 + 103 = 101 + 102.
      {"EqualTagSumsOtherFaces", Record({0, 3}, z), Record({1, 2}, z),
       KyrExtrusionPrimitiveStr::CompDifferent},
      {"DifferentSizesNotIncluded", Record({0, 4, 5}, z), Record({1, 2}, z),
       KyrExtrusionPrimitiveStr::CompDifferent},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.a->CompareTo(c.b), c.expected) << c.name;
}

// The residue of the sub-sets: 0 when they cover the faces exactly, the count left otherwise;
// a sub-set added twice gives 100; a sub-set with a foreign face makes the next answer -1000.
TEST_F(KyrExtrusionPrimitiveStrTest, GetResEns_CoverDuplicatesAndForeignFaces) {
  const KyrMathVector z(0, 0, 1);
  KyrExtrusionPrimitiveStr* whole = Record({0, 1, 2, 3}, z);
  whole->AddSousEns(Record({0, 1}, z));
  EXPECT_EQ(whole->GetResEns(), 2);
  whole->AddSousEns(Record({2, 3}, z));
  EXPECT_EQ(whole->GetResEns(), 0);

  KyrExtrusionPrimitiveStr* twice = Record({0, 1}, z);
  KyrExtrusionPrimitiveStr* sub = Record({0}, z);
  twice->AddSousEns(sub);
  twice->AddSousEns(sub);
  EXPECT_EQ(twice->GetResEns(), 100);

  KyrExtrusionPrimitiveStr* foreign = Record({0, 1}, z);
  foreign->AddSousEns(Record({1, 5}, z));
  EXPECT_EQ(foreign->GetResEns(), 1);
  EXPECT_EQ(foreign->GetDuplicates(), -10);
  EXPECT_EQ(foreign->GetResEns(), -1000);
}

// Streamed and read back, a record has the vector, type, faces and tag sum it was written with
// and no primitive; reading into a record that already has a tag sum is refused.
TEST_F(KyrExtrusionPrimitiveStrTest, Stream_RoundTripFindsTheFaces) {
  KyrExtrusionPrimitiveStr* written = Record({4, 1, 2}, KyrMathVector(0, 1, 0), 2);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  written->Stream(out);
  const std::vector<uint8_t> bytes = out.EndWrite();

  KyrExtrusionPrimitiveStr read;
  KyrOrxStream in;
  in.BeginRead(bytes);
  read.UnStream(in, &factory_);
  EXPECT_EQ(read.GetVector(), KyrMathVector(0, 1, 0));
  EXPECT_EQ(read.GetExtrusionType(), 2);
  EXPECT_EQ(read.GetTagSum(), 104u + 101u + 102u);
  KyrListPtrKyrFace faces;
  read.GetExtrFaces(faces);
  ASSERT_EQ(faces.Size(), 3);
  EXPECT_EQ(faces[1], faces_[4]);
  EXPECT_EQ(faces[3], faces_[2]);
  EXPECT_EQ(read.CompareTo(written), KyrExtrusionPrimitiveStr::CompSame);
  std::unique_ptr<KyrGMLiveExtrusionPrimitive> built(read.BuildPrimitive());
  EXPECT_EQ(built->GetExtrusionType(), 2);

  KyrOrxStream again;
  again.BeginRead(bytes);
  std::string message;
  try {
    written->UnStream(again, &factory_);
  } catch (const KyrError& error) {
    message = error.GetMessageId();
  }
  EXPECT_EQ(message, "TopOpIntInvalidInput");
}

// A face list whose count does not fit the stream's short is refused before anything is written.
TEST_F(KyrExtrusionPrimitiveStrTest, Stream_RefusesMoreFacesThanTheCountHolds) {
  KyrExtrusionPrimitiveStr record;
  KyrListPtrKyrFace faces;
  for (int i = 0; i < 32768; ++i) faces.Append(faces_[static_cast<size_t>(i % 6)]);
  KyrOrxStream out;
  out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
  std::string message;
  try {
    record.StreamFaceList(out, faces);
  } catch (const KyrError& error) {
    message = error.GetMessageId();
  }
  EXPECT_EQ(message, "TopOpIntInvalidInput");
  faces.RemovePosition(1);
  EXPECT_NO_THROW(record.StreamFaceList(out, faces)) << "32767 faces still fit";
}
}  // namespace
