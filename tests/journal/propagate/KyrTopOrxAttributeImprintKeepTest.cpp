// The imprint completion without copy mode: an imprint edge of an input body that the result
// still holds and that no imprint item names is kept by one item of its own; in copy mode the
// same edge is no candidate at all.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrPlane.h"
#include "KyrPropagateTestSupport.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrTopOrxAttributePropagatorEngine.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

using KyrPropagateTest::Itf;
using Engine = KyrTopOrxAttributePropagatorEngine;

namespace {

TEST(KyrTopOrxAttributeImprintKeep, UnnamedImprintEdgeStillInTheResult_KeptOnlyWithoutCopyMode) {
  for (const unsigned char copyMode : {0, 1}) {
    SCOPED_TRACE(copyMode ? "copy mode" : "no copy mode");
    ForgetOwedMembersMet();
    KyrGeoFactory factory;
    KyrTestBrep brep(factory);
    const KyrMathPoint origin(0, 0, 0);
    const KyrMathVector u(1, 0, 0);
    const KyrMathVector v(0, 1, 0);
    KyrPlane* plane = factory.CreatePlane(origin, u, v);
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(3);
    std::vector<KyrVqFace*> faces;
    faces.push_back(brep.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
    faces.push_back(brep.MakeFaceOnPlane(plane, origin, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}));
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
    brep.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
    KyrCell* seam = Itf(brep.Edge({1, 0, 0}, {1, 1, 0}));
    ASSERT_NE(seam, nullptr);
    ASSERT_EQ(KyrTopImprintCellServices::SetImprint(seam), 0);

    KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
    {
      KyrOrxJournalList journal(configuration);
      // The body is the operation's input and its result; the journal modifies both faces into
      // themselves.
      for (KyrVqFace* face : faces) {
        KyrListPtrKyrIOrxObject same;
        same.Append(Itf(face));
        journal.Report(KyrOrxJournal::Modification, same, same);
      }
      KyrListPtrKyrBody inputs, outputs;
      inputs.Append(brep.BodyItf());
      outputs.Append(brep.BodyItf());
      KyrListPtrKyrOrxJournal journals;
      journals.Append(&journal);
      std::unique_ptr<Engine> engine(Engine::CreateKyrTopOrxAttributePropagatorEngine(
          configuration, inputs, outputs, journals, KyrTopOrxAttributeLabel_Imprint));
      ASSERT_NE(engine, nullptr);
      engine->SetInputBodiesInCopyMode(copyMode);
      long status = -1;
      KYR_PROPAGATE_RUN_OR_SKIP(status = engine->Run());
      EXPECT_EQ(status, 0);
      std::vector<KyrOrxJournalItem*> items;
      if (KyrOrxJournalList* internal = journal.GetInternalJournal()) internal->CollectItems(items);
      if (copyMode) {
        EXPECT_TRUE(items.empty());
      } else {
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0]->GetType(), KyrOrxJournal::Keep);
        ASSERT_EQ(items[0]->GetFirstObjs().Size(), 1);
        EXPECT_EQ(items[0]->GetFirstObjs()[1], seam);
        EXPECT_EQ(items[0]->GetLastObjs().Size(), 0);
      }
    }
    configuration->Release();
    EXPECT_TRUE(NoOwedMemberMet());
  }
}

}  // namespace
