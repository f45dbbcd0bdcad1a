// The image of a draft carried by a live operation whose input data give a transformation: the
// image takes the direction the input data move the pulling direction to. When the image faces
// are still a draft of it the image is kept; when they stand against it the draft is lost: the
// image is removed from the live body and the loss is reported on the image cells.

#include <gtest/gtest.h>

#include <cmath>

#include "KyrCanonicalManifoldTestSupport.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDeclarativeManifoldCarrier.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrDraftSwitches.h"
#include "KyrLiveBodyOrx.h"
#include "KyrTestBrep.h"
#include "KyrVqFace.h"
#include "KyrMathConstants.h"
#include "KyrMathDirection.h"
#include "KyrMathTransformation.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxJournalList.h"
#include "KyrPersistentCellInfra.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopOpInError.h"
#include "KyrtfoAgentInputDataCarrier.h"

namespace {
using namespace kyr_canonical_test;

class KyrDraftTransformedImage : public LiveCubeTest {};

// The sides of the cube drafted at angle 0 about z, neutral on the bottom: a quarter turn about
// z keeps them a draft about z; a quarter turn about x sends the pulling direction along y, to
// which two of them stand square.
TEST_F(KyrDraftTransformedImage, KeptWhileStillADraftLostOtherwise) {
  const struct {
    const char* name;
    KyrMathDirection axis;
    bool kept;
  } rows[] = {{"TurnAboutTheDirection", KyrMathDirection(0, 0, 1), true},
              {"TurnAcrossTheDirection", KyrMathDirection(1, 0, 0), false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    ASSERT_NE(draft, nullptr);
    double pull[3] = {0, 0, 1};
    KyrListPtrKyrCellManifold cells = List({cms_[2], cms_[3], cms_[4], cms_[5]}),
                              neutral = List({cms_[0]}), unaffected = List({cms_[1]});
    draft->SetDraftData(cells, neutral, unaffected, KyrLiveTypeDraftReflect, 4, pull, 0.0, 0);
    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal(configuration);
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    KyrCellManifoldsManager manager(&factory_, configuration, inputs, brep_.BodyItf(), &journal);
    KyrPersistentCellInfra infra(factory_, configuration, nullptr);
    manager.SetLiveInfra(&infra);
    KyrtfoAgentInputDataCarrier input;
    input.SetGlobalTransformation(
        KyrMathTransformation::Rotation(KyrMathPoint(0, 0, 0), row.axis, KyrPI / 2));
    manager.SetAgentInputDataCarrier(&input);
    KyrDeclarativeManifoldCarrier carrier;
    carrier.SetCellManifoldsManager(&manager);
    KyrListPtrKyrCellManifold images = List({cms_[2], cms_[3], cms_[4], cms_[5]}),
                              contexts = List({cms_[0], cms_[1]});
    KyrRawCollint sides;
    sides.Append(0);
    sides.Append(1);
    KyrListPtrKyrFace faces;
    const int links = static_cast<int>(live_->GetLinks().size());
    KyrDeclarativeManifold* made =
        dynamic_cast<KyrDraftManifoldOrx*>(draft->GetImpl())
            ->CreateContextualImage(live_, images, sides, contexts, &carrier, faces);
    carrier.SetCellManifoldsManager(nullptr);
    manager.SetAgentInputDataCarrier(nullptr);
    manager.SetLiveInfra(nullptr);
    EXPECT_EQ(made != nullptr, row.kept);
    KyrTopOpInError* warning = infra.GetLastWarning();
    if (row.kept) {
      double direction[3] = {0, 0, 0};
      ASSERT_TRUE(made->GetAsDraftManifold()->GetPullingDirection(direction));
      EXPECT_NEAR(std::fabs(direction[2]), 1.0, 1e-12);
      EXPECT_EQ(warning, nullptr);
    } else {
      EXPECT_EQ(static_cast<int>(live_->GetLinks().size()), links) << "the image is removed";
      ASSERT_NE(warning, nullptr);
      int lost = 0;
      for (KyrOrxDiagnosis* diagnosis : warning->GetDiagnosisList())
        if (diagnosis && diagnosis->GetMessageId() == "TopOpInWarningRedoFeatureLost_WNG_8807" &&
            diagnosis->GetCatalog() == "KyrTopologicalOperators")
          ++lost;
      EXPECT_EQ(lost, 1) << "the loss reported once among the infrastructure's warnings";
    }
    configuration->Release();
  }
}


// The complementary-shell mode: the image of a draft carried onto another body whose face lies
// on the drafted face's very surface but turned against its shell takes the opposite angle; a
// face kept in the same sense keeps the angle, and with the mode off the angle never changes.
TEST_F(KyrDraftTransformedImage, ComplementaryShell_AFaceTurnedAgainstItsShellNegatesTheAngle) {
  struct Row {
    const char* name;
    int mode;
    bool turned;
    double angle;
  };
  for (const Row& row : {Row{"TurnedFace", 1, true, -0.1}, Row{"SameSense", 1, false, 0.1},
                         Row{"ModeOff", 0, true, 0.1}}) {
    SCOPED_TRACE(row.name);
    KyrDraftManifold* draft = live_->CreateDraftManifold();
    ASSERT_NE(draft, nullptr);
    double pull[3] = {0, 0, 1};
    KyrListPtrKyrCellManifold cells = List({cms_[2]}), neutral = List({cms_[0]}), unaffected;
    draft->SetDraftData(cells, neutral, unaffected, KyrLiveTypeDraftNeutral, 0, pull, 0.1, 0);

    // The other body: a second unit cube whose face y = 0 is put on the first cube's surface.
    KyrTestBrep other(factory_);
    KyrTestBrep::Solid solid = other.MakeClosedCube();
    short first = 1, own = 1;
    KyrSurface* surface = solid_.faces[2]->GetSurface(&first);
    solid.faces[2]->GetSurface(&own);
    solid.faces[2]->SetSurface(surface, static_cast<short>(row.turned ? -own : own));
    auto* result =
        dynamic_cast<KyrLiveBodyOrx*>(KyrLiveBodyOrx::CreateLiveBody(other.BodyItf(), nullptr));
    ASSERT_NE(result, nullptr);
    KyrListPtrKyrCell imageCells, bottomCells;
    imageCells.Append(CellOf(solid.faces[2]));
    bottomCells.Append(CellOf(solid.faces[0]));
    KyrListPtrKyrCellManifold images = List({result->CreateCellManifold(imageCells)}),
                              contexts = List({result->CreateCellManifold(bottomCells)});
    KyrRawCollint sides;
    sides.Append(0);

    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    KyrOrxJournalList journal(configuration);
    KyrListPtrKyrBody inputs;
    inputs.Append(brep_.BodyItf());
    KyrCellManifoldsManager manager(&factory_, configuration, inputs, other.BodyItf(), &journal);
    KyrDeclarativeManifoldCarrier carrier;
    carrier.SetCellManifoldsManager(&manager);
    KyrDraftSwitchesHooks::SetComplementaryDraftShell(row.mode);
    KyrListPtrKyrFace faces;
    KyrDeclarativeManifold* made =
        dynamic_cast<KyrDraftManifoldOrx*>(draft->GetImpl())
            ->CreateContextualImage(result, images, sides, contexts, &carrier, faces);
    KyrDraftSwitchesHooks::SetComplementaryDraftShell(0);
    carrier.SetCellManifoldsManager(nullptr);
    ASSERT_NE(made, nullptr);
    double angle = 0.0;
    ASSERT_TRUE(made->GetAsDraftManifold()->GetDraftAngle(angle));
    EXPECT_DOUBLE_EQ(angle, row.angle);
    live_->Remove(static_cast<KyrDeclarativeManifold*>(draft));
    configuration->Release();
  }
}

}  // namespace
