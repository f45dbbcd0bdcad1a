// The fillet face specification: created with its values, found back only on a face that carries
// a fillet specification (not a chamfer one), cloned without the up-to-date mark, read back
// through the ribbons reorder tracker's fillet readers, and its support geometries read by the
// relimiting of a ribbon.

#include "KyrGMFilletFaceDescription.h"

#include <gtest/gtest.h>

#include "KyrBoneFillet.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGMChamferFaceDescription.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxVersionLevels.h"
#include "KyrRibbonsReorderTracker.h"
#include "KyrSurface.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "recognition/KyrTestRibbonSorterStrip.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

namespace {

// Puts specifications on the faces of a closed cube, directly or through the tracker, and reads
// them back; a strip of faces then drives the ribbon relimiting from the support geometries stored
// in one. On the cube, geometries and ribbons are addresses compared by identity, whereas the
// strip needs a real surface. Specifications made by hand are released by the test, while those
// the tracker records are taken off the face with CleanRibbonFaceSpec. That step matters because
// the first record on a face wins over later ones.
constexpr long kFailure = static_cast<long>(0x80004005L);

class KyrGMFilletFaceSpecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    solid_ = brep_.MakeClosedCube();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  // The index follows the face order of the cube and is not range-checked; the dynamic_cast gives
  // null if the interface is not a face.
  KyrFace* Face(int i) {
    return dynamic_cast<KyrFace*>(solid_.faces[static_cast<size_t>(i)]->GetInterface());
  }
  // Only the identity of this pointer has a meaning. An int lies behind it, so a call through it
  // would be undefined behaviour, and it may only go to code that stores it and hands it back.
  KyrGeometry* Geometry(int i) { return reinterpret_cast<KyrGeometry*>(&supports_[i]); }
  // A non-null address that differs from both geometries, under the same restriction: compare it,
  // never call through it.
  KyrDynFilletRibbon* Ribbon() { return reinterpret_cast<KyrDynFilletRibbon*>(&factory_); }

  KyrGeoFactory factory_;
  KyrTestBrep brep_{factory_};
  KyrTestBrep::Solid solid_;
  int supports_[2] = {0, 0};  // stand for two opaque support geometries
};

TEST_F(KyrGMFilletFaceSpecTest, FoundOnlyOnFilletFaces_CloneKeepsValuesAndRibbonNotUpToDate) {
  // The radius 2.5 and section value 0.7 differ from the defaults 0.0 and 0.5, so a clone that
  // lost them would be noticed. The second support is left null on purpose, to follow a missing
  // geometry through the copy.
  KyrGMFilletFaceSpec* spec =
      KyrGMFilletFaceSpec::Create(KyrFilletTypeTritangent, 2.5, KyrFilletRadiusVariable,
                                  KyrFilletSectionConic, 0.7, Geometry(0), nullptr);
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(spec->GetRibbon(), nullptr);
  EXPECT_FALSE(spec->IsUpToDate());
  spec->SetRibbon(Ribbon());
  // Set before cloning: the mark starts out false, so only a true one on the original can show
  // that Clone drops it.
  spec->SetUpToDate(true);
  KyrGMRibbonFaceSpec::PutOnObject(spec, Face(0));
  auto* chamfer = new KyrGMChamferFaceSpec(3, 1.0, 1.0, nullptr, nullptr);
  KyrGMRibbonFaceSpec::PutOnObject(chamfer, Face(1));

  EXPECT_EQ(KyrGMFilletFaceSpec::GetFromFace(Face(0)), spec);
  EXPECT_EQ(KyrGMFilletFaceSpec::GetFromFace(Face(1)), nullptr) << "a chamfer specification";
  EXPECT_EQ(KyrGMFilletFaceSpec::GetFromFace(Face(2)), nullptr) << "no specification";
  EXPECT_EQ(KyrGMFilletFaceSpec::GetFromFace(nullptr), nullptr);
  EXPECT_EQ(spec->GetAsChamferFaceSpec(), nullptr);

  KyrGMRibbonFaceSpec* copy = spec->Clone();
  ASSERT_NE(copy, nullptr);
  // Clone returns the base type, and this gives the same object as a fillet specification. It is
  // therefore released once, through copy.
  KyrGMFilletFaceSpec* clone = copy->GetAsFilletFaceSpec();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, spec);
  EXPECT_EQ(clone->GetRibbon(), Ribbon());
  EXPECT_FALSE(clone->IsUpToDate()) << "the up-to-date mark is not copied";
  EXPECT_EQ(clone->GetFilletType(), KyrFilletTypeTritangent);
  EXPECT_EQ(clone->GetRadius(), 2.5);
  EXPECT_EQ(clone->GetRadiusType(), KyrFilletRadiusVariable);
  EXPECT_EQ(clone->GetSectionType(), KyrFilletSectionConic);
  EXPECT_EQ(clone->GetSectionValue(), 0.7);
  KyrGeometry* first = nullptr;
  // Starts non-null so that the null found after the call proves the reader wrote it.
  KyrGeometry* second = Geometry(1);
  clone->GetSupportGeometries(first, second);
  EXPECT_EQ(first, Geometry(0));
  EXPECT_EQ(second, nullptr) << "a missing support geometry stays null";
  copy->Release();
  spec->Release();
  chamfer->Release();
}

TEST_F(KyrGMFilletFaceSpecTest, DefaultsAreThoseOfAnUnspecifiedFillet) {
  // Built by the default constructor on the stack, so it is not released like the ones from
  // Create.
  KyrGMFilletFaceSpec spec;
  EXPECT_EQ(spec.GetRadius(), 0.0);
  EXPECT_EQ(spec.GetSectionValue(), 0.5);
  EXPECT_EQ(static_cast<int>(spec.GetFilletType()), 0);
  EXPECT_EQ(spec.GetRadiusType(), KyrFilletRadiusUnknown);
  EXPECT_EQ(spec.GetSectionType(), KyrFilletSectionUnknown);
  EXPECT_EQ(spec.GetAsFilletFaceSpec(), &spec);
}

// The tracker records the fillet specification of a face and its readers give it back; the
// fillet type and the section value stay as the caller set them.
TEST_F(KyrGMFilletFaceSpecTest, TrackerSetsAndReadsTheFilletSpecification) {
  auto* configuration = new KyrSoftwareConfiguration(kKyrOrxCurrentVersionLevel);
  {
    // The enclosing block ends the tracker's life before the configuration it was given is
    // released.
    KyrRibbonsReorderTracker tracker(configuration, 1);
    tracker.SetFilletFaceSpec(*Face(0), KyrFilletTypeBitangent, 4.0, KyrFilletRadiusConstant,
                              KyrFilletSectionCircular, 0.5, Geometry(0), Geometry(1), Ribbon());
    // A second record on the same face, with another radius, radius type, section type, supports
    // and ribbon, so anything it replaced would show in the checks below.
    tracker.SetFilletFaceSpec(*Face(0), KyrFilletTypeBitangent, 9.0, KyrFilletRadiusVariable,
                              KyrFilletSectionConic, 0.5, nullptr, nullptr, nullptr);
    // The type and the section value start at values the tracker was not given (tritangent against
    // bitangent, -1 against 0.5), which tells an output left alone from one written with the
    // recorded value.
    KyrFilletType type = KyrFilletTypeTritangent;
    double radius = 0, sectionValue = -1;
    KyrFilletRadiusType radiusType = KyrFilletRadiusUnknown;
    KyrFilletSectionType sectionType = KyrFilletSectionUnknown;
    KyrGeometry* first = nullptr;
    KyrGeometry* second = nullptr;
    KyrDynFilletRibbon* ribbon = nullptr;
    ASSERT_EQ(KyrRibbonsReorderTracker::GetFilletSpec(*Face(0), type, radius, radiusType,
                                                      sectionType, sectionValue, first, second,
                                                      ribbon),
              0);
    EXPECT_EQ(radius, 4.0) << "the first specification stays";
    EXPECT_EQ(radiusType, KyrFilletRadiusConstant);
    EXPECT_EQ(sectionType, KyrFilletSectionCircular);
    EXPECT_EQ(first, Geometry(0));
    EXPECT_EQ(second, Geometry(1));
    EXPECT_EQ(ribbon, Ribbon());
    EXPECT_EQ(type, KyrFilletTypeTritangent) << "the fillet type is left as given";
    EXPECT_EQ(sectionValue, -1) << "the section value is left as given";

    double r = 0;
    KyrFilletRadiusType rt = KyrFilletRadiusUnknown;
    KyrFilletSectionType st = KyrFilletSectionUnknown;
    EXPECT_EQ(tracker.GetRadius(*Face(0), r), 0);
    EXPECT_EQ(r, 4.0);
    EXPECT_EQ(tracker.GetRadiusType(*Face(0), rt), 0);
    EXPECT_EQ(rt, KyrFilletRadiusConstant);
    EXPECT_EQ(tracker.GetSectionType(*Face(0), st), 0);
    EXPECT_EQ(st, KyrFilletSectionCircular);

    // Neither the recorded 4.0 nor the initial 0, so a write by the failing reader would be seen.
    r = 7;
    EXPECT_EQ(tracker.GetRadius(*Face(1), r), kFailure);
    EXPECT_EQ(r, 7) << "nothing is written without a specification";
    EXPECT_EQ(tracker.GetRadiusType(*Face(1), rt), kFailure);
    EXPECT_EQ(tracker.GetSectionType(*Face(1), st), kFailure);
    KyrListPtrKyrFace faces;
    faces.Append(Face(0));
    // The tracker made this specification and the test holds no pointer to release, so it is taken
    // off through the face.
    KyrRibbonsReorderTracker::CleanRibbonFaceSpec(faces);
  }
  configuration->Release();
}

// The readers of the support geometries: the relimiting of a ribbon on B of the strip takes, next
// to the smooth neighbour C that a bone fillet holds, the faces around C that lie on a support
// geometry of C's fillet specification; a null support geometry stands for no face.
class KyrGMFilletFaceSpecStripTest : public KyrTestRibbonSorterStrip {};

TEST_F(KyrGMFilletFaceSpecStripTest, RelimitingReadsTheSupportGeometriesAndSkipsNullOnes) {
  // The strip's faces in one open shell of the body, where the neighbours of C are found.
  KyrVqShell* shell = brep_.Body()->CreateShellInContainer(3);
  for (KyrFace* face : faces_) shell->AddCellImpl(dynamic_cast<KyrVqFace*>(face->GetImpl()), 1);
  brep_.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrBoneFillet* bone = live_->CreateBoneFillet();
  KyrListPtrKyrCellManifold own, noContexts[2];
  // As used in this test, manifolds_[2], [3] and [4] go with B, C and D: the ribbon, the bone
  // fillet's own manifold and the expected limit.
  own.Append(manifolds_[3]);
  bone->Init(own, noContexts, 1.0);
  KyrGeometry* underD = D()->GetSurface();
  // A null surface would turn the first two rows into the third, and their expectations would no
  // longer make sense.
  ASSERT_NE(underD, nullptr);
  struct Row {
    const char* name;
    KyrGeometry* first;
    KyrGeometry* second;
    bool d;
  };
  KyrRibbonsReorderTracker tracker(configuration_, 1);
  // D's surface is tried in each of the two slots. In the row "second", the null first slot must
  // be passed over and the second still read, so D's manifold is found; in "neither", nothing
  // points to D and it must be absent.
  for (const Row& row : {Row{"first", underD, nullptr, true}, Row{"second", nullptr, underD, true},
                         Row{"neither", nullptr, nullptr, false}}) {
    tracker.SetFilletFaceSpec(*C(), KyrFilletTypeBitangent, 1.0, KyrFilletRadiusConstant,
                              KyrFilletSectionCircular, 0.5, row.first, row.second, nullptr);
    KyrGMLiveFilletUtilities utilities(configuration_);
    // Fresh lists for each row, so a manifold found in an earlier row cannot satisfy a later
    // check.
    KyrListPtrKyrCellManifold ribbon, supports[2], relimiting;
    ribbon.Append(manifolds_[2]);
    const KyrListPtrOf<KyrListPtrKyrCellManifold> groups;
    ASSERT_EQ(utilities.GetRibbonRelimitingCellManifolds(live_, ribbon, supports, 2, groups,
                                                         relimiting),
              0)
        << row.name;
    // Locate gives 0 when the manifold is not in the list, hence the comparison with 0 before
    // matching the expected flag.
    EXPECT_EQ(relimiting.Locate(manifolds_[4]) != 0, row.d) << row.name;
    EXPECT_EQ(relimiting.Locate(manifolds_[2]), 0) << row.name << ": not the ribbon itself";
    KyrListPtrKyrFace specified;
    specified.Append(C());
    // Needed between rows: the first record on a face stays, so without this the row "neither"
    // would still read D's surface from the row "first" and fail.
    KyrRibbonsReorderTracker::CleanRibbonFaceSpec(specified);
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
