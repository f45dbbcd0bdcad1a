// The run of the sewing of a skin on one body given as both trimming body and skin: refused
// with the operator's own message.

#include <gtest/gtest.h>

#include "KyrBody.h"
#include "KyrGeoFactory.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopSewSkin.h"

namespace {

// The same body as trimming body and skin: the engine's generic internal error becomes the
// operator's "same input" error.
TEST(KyrTopSewSkinSameInput, SameBodyTwice_SameInputError) {
  ForgetOwedMembersMet();
  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrGeoFactory factory;
    KyrOrxJournalList journal(configuration);
    KyrTopData data(configuration, &journal);
    KyrTestBrep body(factory);
    body.MakeOpenShell();
    KyrTopSewSkin* op = KyrCreateSewSkin(&factory, &data, body.BodyItf(), body.BodyItf());
    ASSERT_NE(op, nullptr);
    KyrOrxOutput::RedirectStandardToStrings(true);
    EXPECT_EQ(RunStopOf([&] { op->Run(); }), "TopOpInSameInput_ERR_5050");
    KyrOrxOutput::RedirectStandardToStrings(false);
    op->Release();
  }
  configuration->Release();
}

}  // namespace
