// The compatible fusion's record of the oldest form with a single copied body.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "KyrExtOrxReplay.h"
#include "KyrLoaderRecordsFixture.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopCompatible.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopOpInError.h"

namespace {

using namespace KyrLoaderRecords;

// Versions 1 and 2 fuse the first two copied bodies: with one copied body the loader hands the
// creation a null second body, which the creation refuses with its invalid-input error (every
// body it fuses must be a non-null body of the factory); the loader's guard lets that error go
// on and keeps nothing. From version 3 all copied bodies are fused, here the one. Neither road
// stops at a member still owed.
TEST(KyrCompatibleOneBodyRecordTest, OldestFormWithOneCopiedBody_RefusedByTheCreation) {
  KyrOrxnullHooks::Reset();
  ForgetOwedMembersMet();
  KyrOrxOutput::RedirectStandardToStrings(true);
  struct Row {
    short version;
    bool loads;
  } rows[] = {{1, false}, {2, false}, {3, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.version);
    Scene scene;
    KyrTestBrep& a = scene.NewBrep();
    Skin(a, 0);
    scene.first = a.Body();
    KyrTopData data = scene.Data();
    KyrListPtrKyrBody bodies;
    bodies.Append(a.BodyItf());
    scene.SetOp(KyrCreateCompatibleForWuz(&scene.Factory(), &data, bodies));
    ASSERT_NE(scene.Op(), nullptr);
    const std::vector<uint8_t> bytes = scene.CommonThen([&](KyrOrxStream& out) {
      out.OpenWriteStreamHeader(1);
      out.WriteShort(row.version, "iVersion");
      out.WriteShort(1, "NonManifoldAuthorized");
      out.CloseWriteStreamHeader();
    });
    KyrExtOrxReplay replay;
    if (!row.loads) {
      try {
        KyrOrxOperator* loaded = Load("TopCompatible", bytes, replay);
        ADD_FAILURE() << "loaded " << loaded;
        if (loaded) loaded->Release();
      } catch (const KyrTopOpInError& error) {
        EXPECT_EQ(error.GetMessageId(), "TopOpIntInvalidInput");
      }
      replay.Close();
      continue;
    }
    auto* op = dynamic_cast<KyrTopCompatibleOrx*>(Load("TopCompatible", bytes, replay));
    ASSERT_NE(op, nullptr) << KyrOrxOutput::GetErr().GetText();
    ASSERT_EQ(op->GetInputBodies().Size(), 1);
    EXPECT_EQ(TagOf(op->GetInputBodies()[1]), TagOf(Itf(scene.first)));
    EXPECT_EQ(op->GetNonManifoldAuthorized(), 1);
    op->Release();
    replay.Close();
  }
  KyrOrxOutput::RedirectStandardToStrings(false);
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
