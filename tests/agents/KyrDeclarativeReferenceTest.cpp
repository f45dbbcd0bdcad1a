// The declarative reference on the surface of a box's face (made by cloning, by moving a
// reference, never twice; its record and dump; its inconsistencies), the hash table of
// declarative manifolds, and the agent that may remove declarative manifolds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KyrCell.h"
#include "KyrDatumManifold.h"
#include "KyrDeclarativeManifoldHashTable.h"
#include "KyrDeclarativeManifoldUpgradeAgent.h"
#include "KyrDeclarativeReference.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamFormatLevels.h"
#include "KyrOrxStreamImpl.h"
#include "KyrSurParam.h"
#include "KyrMathPoint.h"
#include "KyrListTypes.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"

namespace {
// The error that RunStopOf must return when the code it runs is stopped for inconsistent data.
// When nothing stops the code, the answer is an empty string.
constexpr const char* kInvalidInternalData = "TopOpInAllTopo_ERR_7505";

// The smallest concrete agent on the upgrade base: it creates no images and fills in the functions
// the base leaves open, so that the right to remove manifolds can be tested by itself.
class UpgradeAgent : public KyrDeclarativeManifoldUpgradeAgent {
 public:
  UpgradeAgent() : KyrDeclarativeManifoldUpgradeAgent("UpgradeAgent") {}
  // Answers the identifier of the agent base instead of registering a class of its own, so its
  // definition is that of the base.
  const KyrOrxAttrId& GetOrxAttrId() const override { return KyrDeclarativeManifoldAgent::GetId(); }
  long CreateImageManifolds() override { return 0; }
  int GetPriority() override { return 30; }
  bool IsAllowedToWorkOnCellManifoldWithoutAdvancedParentDeclarativeManifold() override {
    return false;
  }
  KyrDeclarativeManifoldAgent* Clone() override { return new UpgradeAgent; }
};

// The number of declarative reference attributes hung on `geometry`.
int CountReferences(const KyrOrxObject* geometry) {
  // Counting the attributes is needed because KyrPGMGetDeclarativeReference returns a single
  // object: a second reference hung on the same geometry would not show there.
  int count = 0;
  for (KyrOrxAttribute* attribute : geometry->GetAttributes())
    if (dynamic_cast<KyrDeclarativeReference*>(attribute) != nullptr) ++count;
  return count;
}

class KyrDeclarativeReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    solid_ = brep_.MakeClosedCube();
    // Done after the box is built, so that TearDown judges what the test itself met.
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrSurface* SurfaceOf(int i) {
    // The index counts from 0, with 0 to 5 for the box. A face whose interface is not a KyrFace
    // gives null, so the tests check the result before they rely on it.
    auto* face = dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
    return face != nullptr ? face->GetSurface() : nullptr;
  }

  KyrGeoFactory factory_;
  // Initialized from factory_, which therefore has to stay declared above it.
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  KyrSoftwareConfiguration configuration_;
};

TEST_F(KyrDeclarativeReferenceTest, WithClone_PutsOneReferenceThatASecondCallKeeps) {
  KyrSurface* surface = SurfaceOf(0);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(KyrPGMGetDeclarativeReference(surface), nullptr);
  KyrDeclarativeReference::CreateDeclarativeReferenceWithClone(surface, &factory_, &configuration_);
  KyrOrxObject* reference = KyrPGMGetDeclarativeReference(surface);
  ASSERT_NE(reference, nullptr);
  EXPECT_NE(reference, surface) << "a private copy";
  EXPECT_NE(dynamic_cast<KyrSurface*>(reference), nullptr);
  // The second call must find the existing reference and leave it alone; the pointer comparison
  // below would notice a fresh clone put in its place.
  KyrDeclarativeReference::CreateDeclarativeReferenceWithClone(surface, &factory_, &configuration_);
  EXPECT_EQ(KyrPGMGetDeclarativeReference(surface), reference);
  const KyrMathTransformation shift =
      KyrMathTransformation::Translation(KyrMathVector(0.0, 0.0, 2.0));
  // The same rule holds for the call with a transformation: as the surface already has a
  // reference, the shift of 2 along z is not applied and no second attribute is added.
  KyrDeclarativeReference::CreateDeclarativeReferenceWithTransfo(surface, &factory_,
                                                                 &configuration_, &shift, reference);
  EXPECT_EQ(KyrPGMGetDeclarativeReference(surface), reference) << "the existing one stays";
  EXPECT_EQ(CountReferences(surface), 1);

  KyrSurface* image = SurfaceOf(1);
  // This surface has no reference yet, so one is made from the given reference. The result is a
  // new object, neither the source that was moved nor the surface it hangs on.
  KyrDeclarativeReference::CreateDeclarativeReferenceWithTransfo(image, &factory_, &configuration_,
                                                                 &shift, reference);
  KyrOrxObject* moved = KyrPGMGetDeclarativeReference(image);
  ASSERT_NE(moved, nullptr);
  EXPECT_NE(moved, reference);
  EXPECT_NE(moved, image);
  // The attribute found by FindOn and the free function must lead to the same object.
  EXPECT_EQ(KyrDeclarativeReference::FindOn(image)->GetReference(), moved);
}

TEST_F(KyrDeclarativeReferenceTest, Inconsistencies_ThrowTheInvalidInternalDataError) {
  KyrSurface* surface = SurfaceOf(0);
  KyrSurface* other = SurfaceOf(1);
  // Both arguments of the constructor are required; the two checks pass a null in one place each
  // while the other stays valid.
  EXPECT_EQ(RunStopOf([&] { KyrDeclarativeReference reference(nullptr, other); }),
            kInvalidInternalData);
  EXPECT_EQ(RunStopOf([&] { KyrDeclarativeReference reference(surface, nullptr); }),
            kInvalidInternalData);
  // The surface has no reference at this point, so the call cannot return early and really needs
  // the factory for the clone.
  EXPECT_EQ(RunStopOf([&] {
              KyrDeclarativeReference::CreateDeclarativeReferenceWithClone(surface, nullptr,
                                                                           &configuration_);
            }),
            kInvalidInternalData);
  KyrDeclarativeReference empty;
  // The refused null leaves the object empty, which is why the next call can still set a
  // reference.
  EXPECT_EQ(RunStopOf([&] { empty.SetReference(nullptr); }), kInvalidInternalData);
  empty.SetReference(other);
  EXPECT_EQ(empty.GetReference(), other);
  // A reference is set once. It cannot be exchanged afterwards, even for another valid surface.
  EXPECT_EQ(RunStopOf([&] { empty.SetReference(surface); }), kInvalidInternalData)
      << "a second reference";
}

TEST_F(KyrDeclarativeReferenceTest, RecordAndDump) {
  KyrDeclarativeReference empty;
  KyrOrxOutput out;
  empty.Dump(out);
  // An empty reference is still dumped, as NULL; a linked one shows the tag of its object instead.
  EXPECT_EQ(out.GetText(), "KyrDeclarativeReference = NULL\n");
  KyrDeclarativeReference linked;
  linked.SetReference(SurfaceOf(2));
  KyrOrxOutput linkedOut;
  linked.Dump(linkedOut);
  EXPECT_EQ(linkedOut.GetText(),
            "KyrDeclarativeReference = tag" + std::to_string(SurfaceOf(2)->GetTag()) + "\n");
  const KyrOrxAttributeDef* definition = KyrDeclarativeReference::GetAttributeDef();
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->name, "KyrDeclarativeReference");
  EXPECT_EQ(definition->domain, "Orx_DRep");

  struct Row {
    short version;
    bool reads;
  };
  // Version 0 is the record that Stream writes itself. Version 1 is written by hand as a bare
  // number, and the reader must refuse it instead of taking it for the version it knows.
  for (const Row& row : {Row{0, true}, Row{1, false}}) {
    SCOPED_TRACE(row.version);
    KyrOrxStream written;
    if (row.version == 0)
      empty.Stream(written);
    else
      written.WriteShort(row.version, "KyrDeclarativeReferenceVersion");
    std::vector<uint8_t> bytes = written.GetImpl()->TakeBytes();
    KyrOrxStream in;
    in.GetImpl()->StartReading(bytes.data(), bytes.size());
    KyrDeclarativeReference read;
    // The empty string stands for a read that ran through, the error name for one that was
    // stopped.
    EXPECT_EQ(RunStopOf([&] { read.UnStream(in); }), row.reads ? "" : kInvalidInternalData);
  }
}

// A body saved and read back keeps the declared shape of every face: each read surface carries
// one reference, a surface of its own read with the reference's tag, lying where the reference
// lay (the clones on the face, the moved copies two above it).
TEST_F(KyrDeclarativeReferenceTest, BodySavedAndRead_EverySurfaceKeepsItsReference) {
  const KyrMathVector shift(0.0, 0.0, 2.0);
  const KyrMathTransformation move = KyrMathTransformation::Translation(shift);
  for (int i = 0; i < 6; ++i) {
    KyrSurface* surface = SurfaceOf(i);
    ASSERT_NE(surface, nullptr);
    // Surfaces 0 to 2 get a clone in place and 3 to 5 a copy moved by the shift, so that the read
    // has to keep both kinds apart and cannot pass by making new clones.
    if (i < 3) {
      KyrDeclarativeReference::CreateDeclarativeReferenceWithClone(surface, &factory_,
                                                                   &configuration_);
    } else {
      // The source of the move is the surface itself, so the offset between surface and reference
      // is exactly the shift.
      KyrDeclarativeReference::CreateDeclarativeReferenceWithTransfo(surface, &factory_,
                                                                     &configuration_, &move,
                                                                     surface);
    }
    ASSERT_NE(KyrPGMGetDeclarativeReference(surface), nullptr) << i;
  }
  KyrOrxStream out;
  out.BeginWrite(kKyrOrxStreamLevelModelBlocks, 0, KyrOrxStreamImpl::kFormatCurrent);
  // The body alone is handed over; the surfaces and their references have to be written because
  // they hang on it.
  out.WriteObjects({brep_.Body()});
  const std::vector<uint8_t> bytes = out.EndWrite();

  // Reading goes into a second factory, so an object found there was read and is not one of the
  // originals still alive in factory_.
  KyrGeoFactory target;
  KyrOrxStream in;
  in.BeginRead(bytes);
  in.ReadObjects(target);
  int surfacesRead = 0;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    KyrSurface* original = SurfaceOf(i);
    auto* declared = dynamic_cast<KyrSurface*>(KyrPGMGetDeclarativeReference(original));
    ASSERT_NE(declared, nullptr);
    KyrSurface* read = nullptr;
    // Tags survive saving and reading, so they pair each original with its image. The loop goes on
    // when an object with that tag is not a surface and ends at the first one that is.
    for (KyrOrxObject* o = target.First(); o != nullptr && read == nullptr; o = target.Next(o))
      if (o->GetTag() == original->GetTag()) read = dynamic_cast<KyrSurface*>(o);
    ASSERT_NE(read, nullptr);
    ++surfacesRead;
    // The reader must not hang the reference twice, for instance once from the record and once by
    // making it again.
    EXPECT_EQ(CountReferences(read), 1);
    auto* back = dynamic_cast<KyrSurface*>(KyrPGMGetDeclarativeReference(read));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, read);
    EXPECT_NE(back, declared) << "read into the target, not the original";
    EXPECT_EQ(back->GetTag(), declared->GetTag());
    // Both surfaces are evaluated at the same parameters, so the difference of the two points is
    // the offset of the reference: zero for i = 1, and (0, 0, 2) for i = 4.
    const KyrSurParam param(0.25, 0.5);
    const KyrMathVector offset = back->EvalPoint(param) - read->EvalPoint(param);
    const KyrMathVector expected = i < 3 ? KyrMathVector(0.0, 0.0, 0.0) : shift;
    EXPECT_DOUBLE_EQ(offset.GetX(), expected.GetX());
    EXPECT_DOUBLE_EQ(offset.GetY(), expected.GetY());
    EXPECT_DOUBLE_EQ(offset.GetZ(), expected.GetZ());
  }
  EXPECT_EQ(surfacesRead, 6);
}

// A reference record that names more than one linked object is damage, not a reference.
TEST_F(KyrDeclarativeReferenceTest, TwoStreamLinks_ThrowTheInvalidInternalDataError) {
  // Either link would be acceptable alone; it is the number of them that must stop the read.
  KyrListPtrKyrIOrxObject links;
  links.Append(SurfaceOf(0)->GetInterface());
  links.Append(SurfaceOf(1)->GetInterface());
  KyrDeclarativeReference read;
  EXPECT_EQ(RunStopOf([&] { read.SetStreamLinks(links); }), kInvalidInternalData);
  // The refusal comes before anything is stored, so the object does not keep the first of the two
  // links.
  EXPECT_EQ(read.GetReference(), nullptr);
}

TEST_F(KyrDeclarativeReferenceTest, ManifoldHashTable_AndTheAgentThatMayRemoveManifolds) {
  auto* live =
      dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(brep_.BodyItf(), nullptr));
  ASSERT_NE(live, nullptr);
  std::vector<KyrDeclarativeManifold*> datums;
  // Makes three datum manifolds, each represented by one cell manifold on a face of its own. Init
  // attaches that representation before the datum is used.
  for (int i = 0; i < 3; ++i) {
    KyrListPtrKyrCell cells;
    cells.Append(dynamic_cast<KyrCell*>(solid_.faces[static_cast<size_t>(i)]->GetInterface()));
    KyrListPtrKyrCellManifold rep;
    rep.Append(live->CreateCellManifold(cells));
    KyrDatumManifold* datum = live->CreateDatumManifold();
    datum->Init(rep);
    datums.push_back(datum);
  }
  KyrListPtrKyrDeclarativeManifold three;
  three.Append(datums[0]);
  three.Append(datums[1]);
  // The first datum is listed twice on purpose: the table keeps one entry for it, so three listed
  // items give a size of 2.
  three.Append(datums[0]);
  KyrDeclarativeManifoldHashTable table(three);
  EXPECT_EQ(table.Size(), 2);
  EXPECT_EQ(table.GetType(), 23134212u);
  EXPECT_EQ(table.GetAsDeclarativeHT(), &table);
  KyrListPtrKyrDeclarativeManifold more;
  more.Append(datums[1]);
  more.Append(datums[2]);
  // Insert returns the number of manifolds that were new: datums[1] is known already and datums[2]
  // is not, hence 1.
  EXPECT_EQ(table.Insert(more), 1);
  KyrListPtrKyrDeclarativeManifold listed;
  table.ConvertTo(listed);
  ASSERT_EQ(listed.Size(), 3);
  // The conversion follows the order of insertion, counted from 1, so the datum added last is at
  // 3.
  EXPECT_EQ(listed[3], datums[2]);
  // The return value counts real removals. The list names datums[0], datums[1] and datums[0]
  // again; the repeat finds nothing, so the result is 2 and datums[2] remains.
  EXPECT_EQ(table.Remove(three), 2);
  EXPECT_EQ(table.Size(), 1);

  UpgradeAgent agent;
  EXPECT_TRUE(agent.HasLicenseToKillDeclarativeManifold());
  // A null manifold is accepted and ignored.
  agent.KillDeclarativeManifold(nullptr);
  agent.KillDeclarativeManifold(datums[0]);  // no manager: nothing removed
  // Having the licence is not enough to remove a manifold: without a manager the call has no
  // effect, and the live body still counts its three datums.
  EXPECT_EQ(live->GetNbDeclarativeManifolds(), 3);
}
}  // namespace
