// The compatible sewing's check of the scars of the skins it laid down: a scar that closes passes,
// one open chain fails with the skin's bad-signature diagnosis although each of its edges is
// there.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KyrDomain.h"
#include "KyrMathPoint.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdMultiVolume.h"
#include "KyrSubdMultiVolumeSewingSupport.h"
#include "KyrTestModel.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"

namespace {

// A one-face skin in the plane x = 0.5 against the unit cube, laid down on the cube's faces
// y = 0, y = 1 and z = 0 along its edges there. The square of side 1 lies on the top z = 1 as
// well: its four scar edges close and the sewing goes through. The pentagon whose roof, from
// (y, z) = (1, 0.8) up to (0.5, 0.9) and down to (0, 0.8), runs inside the cube has three scar
// edges, each on its model edge, in one open chain from (0.5, 0, 0.8) round the bottom to
// (0.5, 1, 0.8). Against the open shell of the cube (free shells: the touch-down does not check
// its lay-down) the scar check fails with the skin's bad-signature diagnosis; against the
// closed cube the touch-down finds the roof left off the body first and refuses the lay-down.
TEST_F(KyrSubdMultiVolumeSewingTest, CompatibleSewing_AnOpenScarChainFailsTheCheck) {
  struct Row {
    const char* what;
    std::vector<std::pair<double, double>> corners;  // (y, z) in the plane x = 0.5
    bool openShell;                                  // the cube's open shell, else the cube
    int skins;                                       // made by the sewing
    int scarEdges;                                   // laid down on the cube
    const char* error;
  };
  const std::vector<std::pair<double, double>> pentagon = {
      {0, 0}, {1, 0}, {1, 0.8}, {0.5, 0.9}, {0, 0.8}};
  const Row rows[] = {
      {"closed scar", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false, 1, 4, ""},
      {"open chain", pentagon, true, 1, 3, "TopObInBoolIncompleteCut_ERR_4503"},
      {"roof off the closed cube", pentagon, false, 0, 0, "TopObInBoolIncompleteLayDown_ERR_4504"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    KyrTestBrep trimming(factory_), skinBrep(factory_);
    if (row.openShell)
      trimming.MakeOpenShell();
    else
      trimming.MakeClosedCube();
    KyrVqFace* face = skinBrep.MakeFace(KyrMathPoint(0.5, 0, 0), KyrMathVector(0, 1, 0),
                                        KyrMathVector(0, 0, 1), {row.corners});
    KyrVqShell* shell = skinBrep.Body()->CreateShellInContainer(3);
    shell->AddCellImpl(face, 1);
    skinBrep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    std::string error;
    unsigned code = 0;
    int skinCount = 0;
    int scarEdges = 0;
    InSession(0, [&](KyrSubdParameters* parameters) {
      parameters->_OperationType = KyrSubdOperationSewing;
      parameters->_CouplingCriterion = &KyrSubdIntersectionVertex::AreCompatibleForCoupling;
      parameters->_ContainerBody = skinBrep.Body();
      auto* body = new KyrSubdMultiVolume();
      auto* skin = new KyrSubdMultiVolume();
      body->FillWithBody(trimming.Body());
      skin->FillWithBody(skinBrep.Body());
      code = KyrTestModel::SubdCodeOf([&] {
        error = OperatorErrorOf(
            [&] { body->CompatibleSewing(skin, KyrSubdBooleanFalse, -1, nullptr, 1); });
      });
      KyrSubdArrayIntersectionSkinP skins;
      skin->RetrieveAllSkins(&skins, nullptr, nullptr);
      skinCount = skins.GetCount();
      if (skinCount == 1) {
        scarEdges = skins[0]->GetScar().GetCount();
        for (int i = 0; i < scarEdges; ++i) {
          EXPECT_NE(skins[0]->GetScar()[i]->GetVqEdge(), nullptr);
        }
      }
      body->DestroyComposites(KyrSubdBooleanFalse);
      skin->DestroyComposites(KyrSubdBooleanTrue);
      body->Destroy();
      skin->Destroy();
      KyrSubdOccurence* gone = body;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      gone = skin;
      KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(gone);
      parameters->_ContainerBody = nullptr;
    });
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(skinCount, row.skins);
    EXPECT_EQ(scarEdges, row.scarEdges);
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
