// The lay-down of wires' record without target and projected object: its covered faces.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrExtOrxReplay.h"
#include "KyrLoaderRecordsFixture.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTopLayDownWiresOnShellOrx.h"

namespace {

using namespace KyrLoaderRecords;

// A record without target and without projected object takes its covered faces from the third
// uncopied input on: the loaded operator covers the recorded faces, in order.
TEST(KyrLayDownCoveredFacesRecordTest, NoTargetNoProjected_CoveredFacesFromPositionThree) {
  KyrOrxnullHooks::Reset();
  KyrOrxOutput::RedirectStandardToStrings(true);
  Scene scene;
  KyrTestBrep& cube = scene.NewBrep();
  KyrTestBrep& wires = scene.NewBrep();
  scene.solid = cube.MakeClosedCube();
  KyrVqWire* wire = wires.Body()->CreateWireInContainer();
  wire->AddCellImpl(wires.Edge(KyrMathPoint(0.2, 0.5, 0), KyrMathPoint(0.8, 0.5, 0)), 1);
  wires.Body()->AddDomain(static_cast<KyrDomain*>(wire->GetInterface()), 3);
  KyrTopData data = scene.Data();
  auto* recorded = static_cast<KyrTopLayDownWiresOnShellOrx*>(KyrCreateLayDownWiresOnShell(
      &scene.Factory(), &data, nullptr, wires.BodyItf(), cube.BodyItf()));
  ASSERT_NE(recorded, nullptr);
  scene.SetOp(recorded);
  recorded->SetTolerance(2.0 * KyrSubdGetLayDownTolerance());
  KyrListPtrKyrFace faces;
  for (int i : {2, 0, 4}) faces.Append(static_cast<KyrFace*>(scene.solid.faces[i]->GetInterface()));
  recorded->SetCoveredFaces(faces);

  KyrExtOrxReplay replay;
  auto* op = dynamic_cast<KyrTopLayDownWiresOnShellOrx*>(
      Load("TopLayDownWiresOnShell", scene.Record(), replay));
  ASSERT_NE(op, nullptr) << KyrOrxOutput::GetOut().GetText();
  EXPECT_EQ(op->GetTargetShell(), nullptr);
  EXPECT_EQ(op->GetProjectedWire(), nullptr);
  KyrListPtrKyrFace covered;
  op->GetCoveredFaces(covered);
  ASSERT_EQ(covered.Size(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(TagOf(covered[i]), TagOf(faces[i])) << i;
  }
  op->Release();
  replay.Close();
  KyrOrxOutput::RedirectStandardToStrings(false);
}

}  // namespace
