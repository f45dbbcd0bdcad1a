// The ray classifier on a model volume read back from the object stream: the loops of its faces
// keep their edges as compact blocks until first walked, and the first walk (the classification
// of a ray's crossings inside a face) resets the boxes of the face and its neighbours while the
// other rays of the face still test against them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPositionPtClientVol.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrVolume.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

struct ReadVolumeRow {
  KyrMathPoint point;
  short expected;
};

TEST(KyrPositionPtClientVolReadVolumeTest, VolumeReadFromAStream_GivesTheRightPositions) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  const ReadVolumeRow rows[] = {{KyrMathPoint(0.5, 0.5, 0.5), -1},
                                {KyrMathPoint(0.1, 0.8, 0.3), -1},
                                {KyrMathPoint(2.0, 0.5, 0.5), 1},
                                {KyrMathPoint(0.5, 0.5, 1.0), 2}};
  for (const ReadVolumeRow& row : rows) {
    KyrGeoFactory source;
    KyrTestBrep brep(source);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    std::vector<KyrOrxObject*> roots{cube.volumes[0]};
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.WriteObjects(roots);
    const std::vector<uint8_t> bytes = out.EndWrite();

    KyrGeoFactory target;
    KyrOrxStream in;
    in.BeginRead(bytes);
    const std::vector<KyrOrxObject*> read = in.ReadObjects(target);
    ASSERT_EQ(read.size(), 1u);
    auto* volume = dynamic_cast<KyrVqVolume*>(read[0]);
    ASSERT_NE(volume, nullptr);
    int faces = 0, compact = 0;
    KyrVqLocatedDomains* domains = volume->GetDomains();
    for (int i = 0; domains && i < domains->Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      short location = 0;
      domains->Access(i, domain, location);
      auto* shell = dynamic_cast<KyrVqShell*>(domain);
      for (int f = 1; shell && f <= shell->GetNbCellUses(); ++f) {
        short inShell = 1;
        auto* face = dynamic_cast<KyrVqFace*>(shell->GetCellImpl(f, &inShell));
        if (!face) continue;
        ++faces;
        if (face->GetSubdFace()->GetFirstOuterLoop()->IsCompactFirstEdge()) ++compact;
      }
    }
    ASSERT_EQ(faces, 6);
    ASSERT_EQ(compact, 6);

    KyrPositionPtClientVol classifier(nullptr, row.point);
    classifier.SetVolume(static_cast<KyrVolume*>(volume->GetInterface()));
    classifier.Run();
    EXPECT_EQ(classifier.GetPosition(), row.expected)
        << row.point.GetX() << " " << row.point.GetY() << " " << row.point.GetZ();
  }
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
