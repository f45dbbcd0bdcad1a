// The point-against-volume operator on faces read back from the object stream: their loops keep
// their edges as compact blocks until first walked. The answer must be the right one from the
// first operator on, and the same for every operator made on the same faces after it.

#include <gtest/gtest.h>

#include <vector>

#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrPositionPtVolOperator.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdFaceSurface.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"

namespace {

class KyrPositionPtVolReadFacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetOwedMembersMet();
    configuration_ = new KyrSoftwareConfiguration();
  }
  void TearDown() override {
    configuration_->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }

  // The faces of a closed unit cube written to a stream and read into `target`; asserts that
  // their loops came back as compact blocks (else the case would not test what it means to).
  std::vector<KyrFace*> ReadCubeFaces(KyrGeoFactory& target) {
    KyrGeoFactory source;
    KyrTestBrep brep(source);
    KyrTestBrep::Solid cube = brep.MakeClosedCube();
    std::vector<KyrOrxObject*> roots(cube.faces.begin(), cube.faces.end());
    KyrOrxStream out;
    out.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
    out.WriteObjects(roots);
    const std::vector<uint8_t> bytes = out.EndWrite();
    KyrOrxStream in;
    in.BeginRead(bytes);
    std::vector<KyrFace*> faces;
    int compact = 0;
    for (KyrOrxObject* object : in.ReadObjects(target)) {
      auto* face = dynamic_cast<KyrVqFace*>(object);
      EXPECT_NE(face, nullptr);
      if (!face) continue;
      if (face->GetSubdFace()->GetFirstOuterLoop()->IsCompactFirstEdge()) ++compact;
      faces.push_back(static_cast<KyrFace*>(face->GetInterface()));
    }
    EXPECT_EQ(faces.size(), 6u);
    EXPECT_EQ(compact, 6);
    return faces;
  }

  KyrSoftwareConfiguration* configuration_ = nullptr;
};

TEST_F(KyrPositionPtVolReadFacesTest, EveryOperatorOnReadFaces_GivesTheSameRightAnswer) {
  struct Case {
    KyrMathPoint point;
    short position;
  };
  const Case cases[] = {{KyrMathPoint(0.5, 0.25, 0.75), -1},
                        {KyrMathPoint(0.5, 0.5, 0.5), -1},
                        {KyrMathPoint(0.9, 0.1, 0.2), -1},
                        {KyrMathPoint(2.0, 0.5, 0.5), 1},
                        {KyrMathPoint(0.5, 0.5, 1.0), 2}};
  for (bool withData : {true, false}) {
    for (const Case& c : cases) {
      KyrGeoFactory factory;
      std::vector<KyrFace*> faces = ReadCubeFaces(factory);
      const std::vector<short> orientations(faces.size(), -1);
      KyrTopData data(configuration_);
      for (int turn = 0; turn < 2; ++turn) {
        const int count = static_cast<int>(faces.size());
        KyrPositionPtVolOperator* op =
            withData ? KyrCreatePositionPtVolOperator(&factory, &data, c.point, faces.data(), count,
                                                      orientations.data())
                     : KyrCreatePositionPtVolOperator(&factory, c.point, faces.data(), count,
                                                      orientations.data());
        ASSERT_EQ(op->Run(), 0);
        EXPECT_EQ(op->GetPosition(), c.position)
            << "data " << withData << " point " << c.point.GetX() << " " << c.point.GetY() << " "
            << c.point.GetZ() << " turn " << turn;
        op->Release();
      }
    }
  }
}

}  // namespace
