// The interior disconnection of a confused face: a flattened face that nothing is left of is
// replaced by no piece, so its twin goes too, and leaves the session's working list without
// pieces; a face kept whole drops its loops without edges, and so does its twin; a replaced face
// needs a live twin.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "subdivision/core/KyrSubdTestOccurrence.h"
#include "KyrGeoFactory.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

using KyrSubdTest::CodeOf;

namespace {

constexpr unsigned kAbort = 0x2000d;

// Runs `body` in a union session whose working list is `list` (may be null).
std::string InSession(KyrSubdArrayOccurenceP* list, const std::function<void()>& body) {
  std::string stop;
  KyrSubdGarbageCollector garbage;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* parameters) {
    auto* configuration = new KyrSoftwareConfiguration();
    parameters->SetConfiguration(configuration);
    configuration->Release();
    parameters->_OperationType = KyrSubdOperationUnion;
    parameters->_CurrentOccurences = list;
    parameters->_GarbageCollector = &garbage;
    stop = KyrSubdTest::NotYetBuiltMember(body);
    parameters->_GarbageCollector = nullptr;
    parameters->_CurrentOccurences = nullptr;
  });
  garbage.Flush();
  return stop;
}

class KyrSubdConfusedFaceDisconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
    SetFactory(&factory_);
  }
  void TearDown() override { SetFactory(nullptr); }
  KyrGeoFactory factory_;
};

// A flattened face without loops is cut into nothing: status 2, no piece, and its twin is
// isolated and collected; a working list that held the twin loses it and gains nothing.
TEST_F(KyrSubdConfusedFaceDisconnectTest, NothingLeft_TheTwinGoesAndLeavesTheWorkingList) {
  for (const bool listed : {false, true}) {
    SCOPED_TRACE(listed ? "twin in the working list" : "no working list");
    auto* face = new KyrSubdConfusedFace(nullptr);
    auto* twin = new KyrSubdConfusedFace(nullptr);
    face->SetConfusedFace(twin);
    twin->SetConfusedFace(face);
    face->SetFlattened(1);
    KyrSubdArrayOccurenceP list(2);
    auto* bystander = new KyrSubdConfusedFace(nullptr);
    list.Add(bystander);
    if (listed) list.Add(twin);
    KyrSubdArrayOccurenceP pieces(2);
    KyrSubdStatus status = KyrSubdStatusUnset;
    bool twinLive = true;
    ASSERT_EQ(InSession(listed ? &list : nullptr, [&] {
                status = face->DisconnectInterior(pieces);
                KyrSubdOccurence* checked = twin;
                twinLive = KyrSubdOccurence::IsLive(checked);
                face->SetConfusedFace(nullptr);
                KyrSubdOccurence* dead = face;
                KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
                dead = bystander;
                KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
              }),
              "");
    EXPECT_TRUE(NoOwedMemberMet());
    EXPECT_EQ(status, KyrSubdStatusReplaced);
    EXPECT_EQ(pieces.GetCount(), 0);
    EXPECT_FALSE(twinLive);
    EXPECT_EQ(list.GetCount(), 1) << "only the bystander stays listed";
  }
}

TEST_F(KyrSubdConfusedFaceDisconnectTest, ReplacedWithoutTwin_IsRefused) {
  auto* face = new KyrSubdConfusedFace(nullptr);
  face->SetFlattened(1);
  KyrSubdArrayOccurenceP pieces(2);
  unsigned code = 0;
  ASSERT_EQ(InSession(nullptr, [&] {
              code = CodeOf([&] { face->DisconnectInterior(pieces); });
              KyrSubdOccurence* dead = face;
              KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
            }),
            "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(code, kAbort);
}

// Nothing cuts a face whose loop has no edge: the face is its own piece (status 1) and the
// empty loops of the face and of its twin leave them.
TEST_F(KyrSubdConfusedFaceDisconnectTest, KeptWhole_EmptyLoopsLeaveTheFaceAndItsTwin) {
  auto* face = new KyrSubdConfusedFace(nullptr);
  auto* twin = new KyrSubdConfusedFace(nullptr);
  face->SetConfusedFace(twin);
  twin->SetConfusedFace(face);
  face->AddExternalLoop(face->CreateLoop(), 1);
  twin->AddExternalLoop(twin->CreateLoop(), 1);
  KyrSubdArrayOccurenceP pieces(2);
  KyrSubdStatus status = KyrSubdStatusUnset;
  int faceLoops = -1, twinLoops = -1;
  const std::string stop = InSession(nullptr, [&] {
    status = face->DisconnectInterior(pieces);
    faceLoops = face->GetDomains()->Size();
    twinLoops = twin->GetDomains()->Size();
    face->Isolate();
    KyrSubdOccurence* dead = face;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
    dead = twin;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(dead);
  });
  ASSERT_EQ(stop, "");
  EXPECT_TRUE(NoOwedMemberMet());
  EXPECT_EQ(status, KyrSubdStatusKept);
  ASSERT_EQ(pieces.GetCount(), 1);
  EXPECT_EQ(pieces[0], face);
  EXPECT_EQ(faceLoops, 0);
  EXPECT_EQ(twinLoops, 0);
}

}  // namespace
