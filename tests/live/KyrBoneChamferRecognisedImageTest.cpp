// The image of a bone chamfer whose values are recognised again on its image face: the face's
// chamfer section gives the values; a recognised kind the image can carry (0, 2, 6, 8) becomes
// the chamfer's own, any other leaves the old kind.

#include <gtest/gtest.h>

#include "KyrBoneChamfer.h"
#include "KyrBoneChamferOrx.h"
#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrFilletSurface.h"
#include "KyrMathConstants.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestOwedMembers.h"
#include "analysis/KyrTestSurfaceOnPlane.h"

namespace {
using namespace kyr_canonical_test;

// A procedural chamfer of a given section, laid on a plane.
class ChamferOnPlane : public KyrTestOnPlane<KyrProceduralFilletSurface> {
 public:
  ChamferOnPlane(KyrOrxContainer* container, KyrSurface* plane, int code, double first,
                 double second)
      : KyrTestOnPlane(container, plane), code_(code), first_(first), second_(second) {}
  bool GetSection(int& code, double& first, double& second) const override {
    code = code_;
    first = first_;
    second = second_;
    return true;
  }

 private:
  int code_;
  double first_, second_;
};

class KyrBoneChamferRecognisedImage : public LiveCubeTest {
 protected:
  // A square face above the cube on a chamfer of section `code`, as a cell manifold.
  KyrCellManifold* ChamferFace(int code, double first, double second) {
    KyrVqFace* face = brep_.MakeFace(KyrMathPoint(0, 0, 9), KyrMathVector(1, 0, 0),
                                     KyrMathVector(0, 1, 0), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    face->SetSurface(new ChamferOnPlane(&factory_, KyrTestBrep::PlaneOf(face), code, first, second),
                     1);
    return Over(kyr_live_test::CellOf(face));
  }
  // A chamfer of `type` and values 2 and 3 on cell manifold 0, between 1 (side 0) and 2 (side 1).
  KyrBoneChamfer* Chamfer(KyrLiveTypeChamfer type) {
    KyrBoneChamfer* chamfer = live_->CreateBoneChamfer();
    if (!chamfer) return nullptr;
    KyrListPtrKyrCellManifold rep = List({cms_[0]}), left = List({cms_[1]}),
                              right = List({cms_[2]});
    chamfer->Init(rep, left, right, type, 2, 3);
    return chamfer;
  }
  // The image `chamfer`'s implementation makes over `images` with its two contexts, through
  // `agent`; null when the chamfer has no implementation of its class.
  KyrDeclarativeManifold* ImageOf(KyrBoneChamfer* chamfer, KyrListPtrKyrCellManifold& images,
                                  KyrDeclarativeManifoldCarrierBase* agent) {
    KyrListPtrKyrCellManifold contexts = List({cms_[1], cms_[2]});
    KyrRawCollint sides;
    sides.Append(0);
    sides.Append(1);
    KyrListPtrKyrFace faces;
    auto* impl = dynamic_cast<KyrBoneChamferOrx*>(chamfer->GetImpl());
    EXPECT_NE(impl, nullptr);
    return impl ? impl->CreateContextualImage(live_, images, sides, contexts, agent, faces)
                : nullptr;
  }
};

TEST_F(KyrBoneChamferRecognisedImage, RecognisedKind_KeptOnlyWhenTheImageCanCarryIt) {
  const struct {
    const char* name;
    int code;  // of the image face's section
    double first, second;
    int kind;  // of the image and, afterwards, of the antecedent
    double left, right;
  } rows[] = {
      // Code 4 is a distance and an angle in radians: kind 2, the angle in degrees.
      {"DistanceAngle", 4, 0.4, 0.5, KyrLiveTypeChamferd1a1, 0.4, 0.5 * 180.0 / KyrPI},
      // Code 5 stays kind 5, which the image cannot carry: the old kind d1d2 stays.
      {"OtherKind", 5, 0.4, 0.6, KyrLiveTypeChamferd1d2, 0.4, 0.6},
      // Code 3 is two distances: kind 0.
      {"TwoDistances", 3, 0.2, 0.3, KyrLiveTypeChamferd1d2, 0.2, 0.3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrBoneChamfer* chamfer = Chamfer(KyrLiveTypeChamferd1d2);
    ASSERT_NE(chamfer, nullptr);
    KyrListPtrKyrCellManifold images = List({ChamferFace(row.code, row.first, row.second)});
    KyrDeclarativeManifold* made = ImageOf(chamfer, images, nullptr);
    ASSERT_NE(made, nullptr);
    KyrBoneChamfer* image = made->GetAsBoneChamfer();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(static_cast<int>(image->GetChamferType()), row.kind);
    EXPECT_EQ(static_cast<int>(chamfer->GetChamferType()), row.kind) << "the antecedent's kind";
    double l = 0, r = 0;
    image->GetValues(l, r);
    EXPECT_DOUBLE_EQ(l, row.left);
    EXPECT_DOUBLE_EQ(r, row.right);
  }
}

// An approximate two-distance chamfer whose image keeps one of its support faces keeps its own
// values from the level of the approximate chamfers on; below it the image face is recognised
// again (its chamfer section gives two other distances, kind 0).
TEST_F(KyrBoneChamferRecognisedImage, ApproximateChamfer_KeepsItsValuesFromItsLevel) {
  const struct {
    const char* name;
    int level;  // of "CreateContextualImageDM" in the manager's configuration; 0: the newest
    int kind;
    double left, right;
  } rows[] = {
      {"Newest", 0, KyrLiveTypeChamferApproxd1d2, 2, 3},
      {"BelowTheLevel", KyrOrxVersionLevel_ChamferRecognizer_ApproxD1D2 - 1, KyrLiveTypeChamferd1d2,
       0.2, 0.3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    if (row.level) configuration->SetOrxLevel("CreateContextualImageDM", row.level);
    KyrCellManifoldsManager manager(&factory_, configuration, brep_.BodyItf());
    KyrOrxJournalList journal(configuration);
    KyrDeclarativeManifoldCarrier carrier;
    carrier.SetCellManifoldsManager(&manager);
    carrier.SetCellManifoldJournal(&journal);
    KyrBoneChamfer* chamfer = Chamfer(KyrLiveTypeChamferApproxd1d2);
    ASSERT_NE(chamfer, nullptr);
    // The image holds the chamfer's own face (its support kept) and, after it, the chamfer face.
    KyrListPtrKyrCellManifold images = List({cms_[0], ChamferFace(3, 0.2, 0.3)});
    KyrDeclarativeManifold* made = ImageOf(chamfer, images, &carrier);
    carrier.SetCellManifoldsManager(nullptr);
    carrier.SetCellManifoldJournal(nullptr);
    ASSERT_NE(made, nullptr);
    KyrBoneChamfer* image = made->GetAsBoneChamfer();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(static_cast<int>(image->GetChamferType()), row.kind);
    double l = 0, r = 0;
    image->GetValues(l, r);
    EXPECT_DOUBLE_EQ(l, row.left);
    EXPECT_DOUBLE_EQ(r, row.right);
    configuration->Release();
  }
}

}  // namespace
