// The relimitation of a face/face intersection line by a face that touches it at one corner: the
// face cuts the line there into two pieces, both outside it, and the corner is what the
// relimitation keeps of the line. The dissolution of the first piece hands the corner's vertex
// on; the second piece, the last to end there, must leave it alive.

#include <gtest/gtest.h>

#include <string>

#include "subdivision/interfaceface/KyrSubdPlanarPairTest.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrTopOpInError.h"

namespace {

class KyrSubdRelimitTouchingPointTest : public KyrSubdPlanarPairTest {};

// The floor z = 0 and a wall of the plane x = 0.5 standing on its corner (0.5, 0.5, 0): their
// line x = 0.5 on the floor meets the wall at that corner only. Whichever face relimits first,
// the relimitation runs through, and what it keeps is live.
TEST_F(KyrSubdRelimitTouchingPointTest, TheCornerTouchingTheLineOutlivesBothPieces) {
  for (const bool wallFirst : {false, true}) {
    SCOPED_TRACE(wallFirst ? "the wall first" : "the floor first");
    KyrSubdFaceSurface* floor = Floor();
    KyrSubdFaceSurface* wall = Triangle(KyrMathPoint(0.5, 0, 0), KyrMathVector(0, 1, 0),
                                        KyrMathVector(0, 0, 1), {{0, 1}, {1, 1}, {0.5, 0}});
    KyrSubdInterFaceFace* driver = wallFirst ? Driver(wall, floor) : Driver(floor, wall);
    InSession([&](KyrSubdParameters* parameters) {
      KyrSubdGarbageCollector collector;
      struct Installed {
        KyrSubdParameters* parameters;
        ~Installed() { parameters->_GarbageCollector = nullptr; }
      } installed{parameters};
      parameters->_GarbageCollector = &collector;
      KyrSubdArrayOccurenceP pending;
      parameters->_CurrentOccurences = &pending;
      driver->Compute();
      ASSERT_GT(driver->GetResults()->GetCount(), 0);
      KyrSubdArrayOccurenceP kept;
      std::string stop;
      try {
        driver->Relimit(&kept, nullptr);
      } catch (const KyrTopOpInError& error) {
        stop = error.GetMessageId();
      }
      parameters->_CurrentOccurences = nullptr;
      EXPECT_EQ(stop, "");
      for (int i = 0; i < kept.GetCount(); ++i)
        EXPECT_TRUE(KyrSubdOccurence::IsLive(kept[i])) << "kept piece " << i;
    });
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

// The wall alone relimits the copy of the line that lies in it: the line is cut at the wall's
// corner into two pieces outside the wall, and the corner's vertex is kept, once and live.
TEST_F(KyrSubdRelimitTouchingPointTest, TheWallKeepsItsCornerOnceAndLive) {
  KyrSubdFaceSurface* floor = Floor();
  KyrSubdFaceSurface* wall = Triangle(KyrMathPoint(0.5, 0, 0), KyrMathVector(0, 1, 0),
                                      KyrMathVector(0, 0, 1), {{0, 1}, {1, 1}, {0.5, 0}});
  KyrSubdInterFaceFace* driver = Driver(floor, wall);
  InSession([&](KyrSubdParameters* parameters) {
    KyrSubdGarbageCollector collector;
    struct Installed {
      KyrSubdParameters* parameters;
      ~Installed() { parameters->_GarbageCollector = nullptr; }
    } installed{parameters};
    parameters->_GarbageCollector = &collector;
    driver->Compute();
    // Of the pair the driver made, the edge on the wall's surface.
    KyrSubdOccurence* line = nullptr;
    for (int i = 0; i < driver->GetResults()->GetCount(); ++i) {
      auto* edge = dynamic_cast<KyrSubdIntersectionEdge*>((*driver->GetResults())[i]);
      for (KyrSubdIntersectionEdge* side : {edge, edge ? edge->GetInter() : nullptr})
        if (side && side->ReturnSurface() == wall->GetSupportSurface()) line = side;
    }
    ASSERT_NE(line, nullptr) << "the copy of the line in the wall";
    KyrSubdArrayOccurenceP kept;
    wall->Relimit(&line, &kept);
    ASSERT_EQ(kept.GetCount(), 1);
    EXPECT_EQ(kept[0]->IsIV(), KyrSubdBooleanTrue);
    EXPECT_TRUE(KyrSubdOccurence::IsLive(kept[0]));
  });
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
