// Seeds of recognition and their container, and the recognizer and declarative contexts that
// carry the recognition bounds.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathStream.h"
#include "KyrMathStreamImpl.h"
#include "KyrOrxOutput.h"
#include "KyrTolerance.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrDeclarativeContext.h"
#include "live/KyrRecognizerContext.h"

namespace {
// Seeds never look inside their faces: distinct addresses stand for distinct faces.
KyrFace* FakeFace(int index) {
  // The static array gives the same address for the same index on each call, so faces can be
  // compared by pointer. Indices run from 0 to 15, and the result must never be dereferenced.
  static char storage[16];
  return reinterpret_cast<KyrFace*>(&storage[index]);
}

KyrListPtrKyrFace Faces(std::initializer_list<int> indices) {
  KyrListPtrKyrFace faces;
  for (int index : indices) faces.Append(FakeFace(index));
  return faces;
}

// A seed that counts its deletions.
class CountedSeed : public KyrDRepSeed {
 public:
  // The counter is held by reference, so it has to be declared before the seeds and outlive them.
  CountedSeed(const KyrListPtrKyrFace& faces, int& deleted)
      : KyrDRepSeed(faces), deleted_(deleted) {}
  ~CountedSeed() override { ++deleted_; }

 private:
  int& deleted_;
};

TEST(KyrDRepSeedTest, RepresentationQueriesOverSeedLists) {
  int deleted = 0;
  // Seeds a and b share face 2 while c stands apart, which lets the queries below show both how
  // repeats are handled and which seed wins.
  CountedSeed a(Faces({1, 2}), deleted), b(Faces({2, 3}), deleted), c(Faces({4}), deleted);
  KyrListPtrKyrDRepSeed seeds;
  seeds.Append(&a);
  // The null entry stays in the list for the queries that follow, so each of them has to step over
  // it.
  seeds.Append(nullptr);
  seeds.Append(&b);
  seeds.Append(&c);

  KyrListPtrKyrFace rep;
  c.GetRep(rep);
  ASSERT_EQ(rep.Size(), 1);
  EXPECT_EQ(rep[1], FakeFace(4)) << "a seed on one face gives exactly that face";

  // The list starts with 3; a adds 1 and 2, b brings only repeats, and c adds 4. The result is 3,
  // 1, 2, 4, so with positions counted from 1, face 1 is at position 2 and face 4 at position 4.
  KyrListPtrKyrFace all = Faces({3});
  KyrDRepSeed::GetAllReps(seeds, all);
  EXPECT_EQ(all.Size(), 4) << "3 was there; 1, 2, 4 added once each";
  EXPECT_EQ(all[2], FakeFace(1));
  EXPECT_EQ(all[4], FakeFace(4));

  EXPECT_EQ(KyrDRepSeed::Locate(FakeFace(2), seeds), &a) << "the first seed holding the face";
  EXPECT_EQ(KyrDRepSeed::Locate(FakeFace(3), seeds), &b);
  EXPECT_EQ(KyrDRepSeed::Locate(FakeFace(5), seeds), nullptr);
  EXPECT_EQ(KyrDRepSeed::Locate(nullptr, seeds), nullptr);

  KyrListPtrKyrDRepSeed pieces;
  pieces.Append(&c);
  // The pieces come in the order of the seed list, not of the faces: face 3 is asked first, yet a
  // precedes b. Seed c holds face 4 but is already in the list, so it is not added again and the
  // size is 3.
  KyrDRepSeed::GetAllPieces(seeds, Faces({3, 2, 4}), pieces);
  ASSERT_EQ(pieces.Size(), 3);
  EXPECT_EQ(pieces[2], &a);
  EXPECT_EQ(pieces[3], &b);

  EXPECT_TRUE(a.HasSameRepAs(&a));
  // The faces are compared as a set: 2, 1, 2 matches 1, 2 in spite of the other order and the
  // repeated face.
  KyrDRepSeed reordered(Faces({2, 1, 2}));
  EXPECT_TRUE(a.HasSameRepAs(&reordered));
  EXPECT_FALSE(a.HasSameRepAs(&b));
  EXPECT_FALSE(a.HasSameRepAs(&c));
  EXPECT_FALSE(c.HasSameRepAs(nullptr));
  // SetRep replaces the faces instead of adding to them; otherwise a would hold 1, 2, 4 and differ
  // from c.
  a.SetRep(Faces({4}));
  EXPECT_TRUE(a.HasSameRepAs(&c));

  // The base answers null in every kind cast.
  EXPECT_EQ(c.GetAsFilletPiece(), nullptr);
  EXPECT_EQ(c.GetAsChamferRibbonPiece(), nullptr);
  EXPECT_EQ(c.GetAsDraftPiece(), nullptr);
  EXPECT_EQ(c.GetAsExtrusionPrimitive(), nullptr);
  EXPECT_EQ(deleted, 0);
}

// Two ways out of the container are told apart by the counter: removal deletes the seed, release
// hands it back to the caller alive. What is still held at the end goes with the container.
TEST(KyrDRepSeedsContainerTest, OwnsAndDeletesItsSeeds) {
  int deleted = 0;
  auto* a = new CountedSeed(Faces({1}), deleted);
  auto* b = new CountedSeed(Faces({2}), deleted);
  auto* c = new CountedSeed(Faces({3}), deleted);
  {
    KyrDRepSeedsContainer container;
    container.AddRecogPrimitive(a);
    container.AddRecogPrimitive(nullptr);
    container.AddRecogPrimitive(b);
    // Holding a twice would lead to a second deletion of the same seed when the container goes.
    container.AddRecogPrimitive(a);
    container.AddRecogPrimitive(c);
    EXPECT_EQ(container.GetNumberOfRecogPrimitives(), 3) << "null and a repeat are ignored";

    KyrListPtrKyrDRepSeed seeds;
    // The null takes position 1, so the seeds a, b and c land at positions 2 to 4.
    seeds.Append(nullptr);
    container.GetRecogPrimitives(seeds);
    ASSERT_EQ(seeds.Size(), 4) << "appended after what the list held";
    EXPECT_EQ(seeds[2], a);
    EXPECT_EQ(seeds[4], c);

    EXPECT_TRUE(container.RemoveRecogPrimitive(b));
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(container.RemoveRecogPrimitive(b)) << "no longer held";
    // From here on the test owns c again and has to delete it itself; the counter stays at 1.
    EXPECT_TRUE(container.ReleaseRecogPrimitive(c));
    EXPECT_FALSE(container.HoldsRecogPrimitive(c));
    EXPECT_TRUE(container.HoldsRecogPrimitive(a));
    EXPECT_EQ(deleted, 1);
  }
  EXPECT_EQ(deleted, 2) << "the container deleted the seed it still held";
  // The container is gone and did not touch c, so this is its only deletion and brings the counter
  // from 2 to 3.
  delete c;
  EXPECT_EQ(deleted, 3);
}

// The fillet opening-angle limits of a declarative context: absent until set (the getters leave
// their argument alone), duplicated and compared with the context, not part of its record.
TEST(KyrDeclarativeContextTest, FilletOpeningAngles) {
  KyrDeclarativeContext* context = new KyrDeclarativeContext(0, 0.02, 0.005, 0.001);
  double value = -1.0;
  EXPECT_FALSE(context->GetBiTangentFilletMaxAngle(value));
  EXPECT_FALSE(context->GetTriTangentFilletMinAngle(value));
  EXPECT_FALSE(context->GetFilletOpeningAngleMax(value));
  // One check covers the three getters above: had one of them written to its argument, the value
  // would no longer be -1.
  EXPECT_EQ(value, -1.0);
  // Taken before the limits are set, this duplicate is the reference both for the comparison below
  // and for the context read back from the record.
  KyrDeclarativeContext* plain = context->Duplicate();
  context->SetFilletOpeningAngles(2.5, 2.0, 3.3);
  EXPECT_FALSE(context->IsEqual(plain)) << "the limits take part in the comparison";
  const struct {
    const char* name;
    bool (KyrDeclarativeContext::*get)(double&) const;
    double expected;
  } rows[] = {{"biTangentMax", &KyrDeclarativeContext::GetBiTangentFilletMaxAngle, 2.5},
              {"triTangentMin", &KyrDeclarativeContext::GetTriTangentFilletMinAngle, 2.0},
              {"filletMax", &KyrDeclarativeContext::GetFilletOpeningAngleMax, 3.3}};
  KyrDeclarativeContext* copy = context->Duplicate();
  EXPECT_TRUE(copy->IsEqual(context));
  // Scaling comes after the equality check because it is meant to change the copy's lengths; the
  // loop then shows that the angles kept their values.
  copy->Scale(2.0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    value = -1.0;
    EXPECT_TRUE((context->*row.get)(value));
    EXPECT_EQ(value, row.expected);
    // The value is reset between the two calls, or a getter of the copy that wrote nothing would
    // pass with the result left by the original.
    value = -1.0;
    EXPECT_TRUE((copy->*row.get)(value));
    EXPECT_EQ(value, row.expected) << "duplicated; angles do not scale";
  }
  // The record gives back a context without them.
  KyrMathStreamImpl out;
  out.StartWriting();
  {
    // The inner scope ends the writing stream before the bytes are fetched.
    KyrMathStream stream(&out);
    context->Write(stream);
  }
  // StartReading receives just a pointer and a size, so the named vector keeps the bytes alive for
  // the whole reading.
  const std::vector<uint8_t> bytes = out.GetBytes();
  KyrMathStreamImpl in;
  in.StartReading(bytes.data(), bytes.size());
  KyrMathStream stream(&in);
  KyrDeclarativeContext* read = KyrDeclarativeContext::KyrLoadDeclarativeContext(stream, nullptr);
  ASSERT_NE(read, nullptr);
  // The written context had the limits set, yet what is read equals the duplicate made before
  // that, so a round trip through the record loses them.
  EXPECT_TRUE(read->IsEqual(plain));
  EXPECT_FALSE(read->GetFilletOpeningAngleMax(value));
  for (KyrDeclarativeContext* c : {context, plain, copy, read}) c->Release();
}

TEST(KyrRecognizerContextTest, DefaultsBoundsAndRecord) {
  KyrGeoFactory factory;
  // Expected tolerances are derived from the factory's resolution instead of fixed numbers, so the
  // test follows a change of that default.
  const double resolution = factory.GetTolerance().GetResolution();
  KyrRecognizerParams params(nullptr, &factory);
  EXPECT_EQ(params.GetLinearTol(), resolution);
  EXPECT_EQ(params.GetMergeTol(), 10.0 * resolution);

  KyrRecognizerContext empty(nullptr, params);
  double value = -1.0;
  EXPECT_FALSE(empty.GetFilletRadiusMax(value));
  EXPECT_EQ(value, -1.0) << "an absent bound leaves its argument alone";
  double minimum = 0.0, maximum = 0.0;
  // With no chamfer bounds the range comes back reversed, minimum pi and maximum 0, so no angle
  // lies within it. Callers must not take the two values for a usable interval.
  empty.GetChamferAngles(minimum, maximum);
  EXPECT_DOUBLE_EQ(minimum, 3.14159265358979323846);
  EXPECT_EQ(maximum, 0.0);
  EXPECT_EQ(KyrRecognizerContext::GetMergeTol(nullptr, &factory), 10.0 * resolution);
  // With neither context nor factory, the resolution of the default tolerance is the fallback.
  EXPECT_EQ(KyrRecognizerContext::GetLinearTol(nullptr, nullptr),
            KyrTolerance::Default().GetResolution());
  double linear = 0, angular = 0, merge = 0, radius = 0;
  KyrRecognizerContext::GetInitTolerances(nullptr, &factory, linear, angular, merge, radius);
  EXPECT_EQ(merge, 10.0 * resolution);
  EXPECT_EQ(radius, params.GetRadiusTol());

  // A declarative context's bounds, angle and distance go into the recognizer context.
  KyrDeclarativeContext* declarative = new KyrDeclarativeContext(0, 0.02, 0.005, 0.001);
  // One angle and one length are set on purpose, since Scale treats them differently: the distance
  // 4.0 becomes 8.0 under a factor of 2, the angle stays 0.1.
  declarative->SetBound(KyrRecognitionBounds::kDraftNeutralAngleMax, 0.1);
  declarative->SetBound(KyrRecognitionBounds::kChamferDistMax, 4.0);
  KyrDeclarativeContext* copy = declarative->Duplicate();
  EXPECT_TRUE(copy->IsEqual(declarative)) << "the bounds are duplicated";
  copy->Scale(2.0);
  EXPECT_TRUE(copy->GetChamferDistMax(value));
  EXPECT_EQ(value, 8.0) << "lengths scale";
  EXPECT_TRUE(copy->GetDraftNeutralAngleMax(value));
  EXPECT_EQ(value, 0.1) << "angles do not";
  copy->Release();

  KyrRecognizerContext context(nullptr, params);
  context.InitWithDeclarativeContext(declarative);
  // The test gives up its reference before the checks, so the recognizer context cannot rely on
  // the caller keeping the declarative one.
  declarative->Release();
  EXPECT_EQ(context.GetAngularTol(), 0.02);
  EXPECT_EQ(context.GetLinearTol(), 0.005);
  EXPECT_TRUE(context.GetDraftNeutralAngMax(value));
  EXPECT_EQ(value, 0.1);
  // A bound that the declarative context lacks remains absent after the transfer; it is not filled
  // with a default.
  EXPECT_FALSE(context.GetDraftAngMax(value));

  // The record gives back the same context.
  KyrMathStreamImpl out;
  out.StartWriting();
  {
    KyrMathStream stream(&out);
    context.Write(stream);
  }
  const std::vector<uint8_t> bytes = out.GetBytes();
  KyrMathStreamImpl in;
  in.StartReading(bytes.data(), bytes.size());
  KyrMathStream stream(&in);
  // The target starts with no bounds of its own, so those compared below can only come from the
  // record.
  KyrRecognizerContext read(nullptr, KyrRecognizerParams(nullptr, nullptr));
  ASSERT_TRUE(read.Load(stream));
  // Load has to consume the record to its last byte, or whatever follows it in a longer stream
  // would be read from the wrong place.
  EXPECT_EQ(in.GetNumberOfBytesToRead(), 0u);
  EXPECT_TRUE(read.GetBounds().IsEqual(context.GetBounds()));
  EXPECT_EQ(read.GetAngularTol(), 0.02);
  EXPECT_EQ(read.GetMergeTol(), context.GetMergeTol());

  KyrOrxOutput dump;
  read.Dump(dump);
  EXPECT_NE(dump.GetText().find("ChamferDistMax = 4"), std::string::npos) << dump.GetText();
}
}  // namespace
