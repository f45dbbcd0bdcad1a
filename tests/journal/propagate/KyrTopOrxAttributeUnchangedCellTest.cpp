// The propagation pass asks the sources of an output cell input body by input body and stops
// after the body in which the cell is its own ancestor: an unchanged cell is never looked for in
// the inputs after it.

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
#include "KyrOrxJournalList.h"
#include "KyrPlane.h"
#include "KyrPropagateTestSupport.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopData.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOrxAttributeLabel.h"
#include "KyrTopOrxAttributePropagatorEngine.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

using KyrPropagateTest::Itf;
using KyrPropagateTest::NotedOperator;
using KyrPropagateTest::NotingTracker;
using Engine = KyrTopOrxAttributePropagatorEngine;

namespace {

TEST(KyrTopOrxAttributeUnchangedCell, OwnAncestor_StopsTheSearchOverLaterInputs) {
  ForgetOwedMembersMet();
  KyrGeoFactory factory;
  KyrTestBrep kept(factory);  // input and result at once
  KyrTestBrep other(factory);
  other.MakeClosedCube();
  const KyrMathPoint origin(0, 0, 0);
  const KyrMathVector u(1, 0, 0);
  const KyrMathVector v(0, 1, 0);
  KyrPlane* plane = factory.CreatePlane(origin, u, v);
  KyrVqShell* shell = kept.Body()->CreateShellInContainer(3);
  std::vector<KyrVqFace*> faces;
  faces.push_back(kept.MakeFaceOnPlane(plane, origin, u, v, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}));
  faces.push_back(kept.MakeFaceOnPlane(plane, origin, u, v, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}));
  for (KyrVqFace* face : faces) shell->AddCellImpl(face, 1);
  kept.Body()->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  KyrCell* seam = Itf(kept.Edge({1, 0, 0}, {1, 1, 0}));
  ASSERT_EQ(KyrTopImprintCellServices::SetImprint(seam), 0);

  KyrSoftwareConfiguration* configuration = new KyrSoftwareConfiguration();
  {
    KyrOrxJournalList journal(configuration);
    KyrListPtrKyrIOrxObject same;
    same.Append(seam);
    journal.Report(KyrOrxJournal::Modification, same, same);
    KyrTopData data(configuration);
    NotedOperator op(&factory, data, kept.BodyItf(), &journal);
    std::unique_ptr<Engine> engine(
        Engine::CreateKyrTopOrxAttributePropagatorEngine(&op, KyrTopOrxAttributeLabel_Imprint));
    ASSERT_NE(engine, nullptr);
    KyrListPtrKyrBody inputs, outputs;
    inputs.Append(kept.BodyItf());
    inputs.Append(other.BodyItf());
    outputs.Append(kept.BodyItf());
    KyrListPtrKyrOrxJournal journals;
    journals.Append(&journal);
    engine->SetInputBodies(inputs);
    engine->SetOutputBodies(outputs);
    engine->SetListOfOrxJounal(journals);
    NotingTracker::asked.RemoveAll();
    NotingTracker::questions.clear();
    long status = -1;
    KYR_PROPAGATE_RUN_OR_SKIP(status = engine->Run());
    EXPECT_EQ(status, 0);
    const int first = NotingTracker::CountAsked(seam, kept.BodyItf());
    const int later = NotingTracker::CountAsked(seam, other.BodyItf());
    // The journal scan asks the first input, which gives every label asked for; the propagation
    // pass asks it again, finds the seam its own ancestor there and asks no later input.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(KyrTopImprintCellServices::HasImprintAttribut(seam));
  }
  configuration->Release();
  EXPECT_TRUE(NoOwedMemberMet());
}

}  // namespace
