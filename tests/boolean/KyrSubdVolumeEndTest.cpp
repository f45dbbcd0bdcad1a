// A model volume that goes while a boolean's session is open: its engine volume waits in the
// session's garbage collector, and the volume's shells must not keep naming the volume that
// went (the collector, when it deletes the engine volume later, would read it).

#include <gtest/gtest.h>

#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestBrep.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

TEST(KyrSubdVolumeEndTest, AVolumeThatGoesInASession_LeavesNoShellNamingIt) {
  KyrGeoFactory factory;
  KyrTestBrep brep(factory);
  KyrTestBrep::Solid box = brep.MakeClosedBox(KyrMathPoint(0, 0, 0), KyrMathPoint(1, 1, 1));
  ASSERT_EQ(box.volumes.size(), 1u);
  KyrVqVolume* volume = box.volumes[0];
  KyrVqShell* shell = box.shells[0];
  ASSERT_NE(volume->GetSubdVolume(), nullptr);
  ASSERT_EQ(shell->GetNbOwnerEntries(), 1u);
  ASSERT_EQ(shell->GetOwnerEntry(0), volume);
  shell->AddRef();  // the shell outlives its volume
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    auto* collector = new KyrSubdGarbageCollector();
    p->_GarbageCollector = collector;
    box.lump->RemoveCellImpl(volume, 1);
    // The volume is gone and its engine volume waits in the collector.
    EXPECT_EQ(shell->GetNbOwnerEntries(), 0u);
    p->_GarbageCollector = nullptr;
    collector->Flush();
    delete collector;
  });
  EXPECT_EQ(shell->GetNbOwnerEntries(), 0u);
  shell->Release();
  ::SetFactory(nullptr);
}

}  // namespace
