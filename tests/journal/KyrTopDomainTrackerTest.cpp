// The domain tracker: into which output domains an input domain went, and how, from the journal
// of cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrJournalToolsTestBodies.h"
#include "KyrListTypes.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTestOwedMembers.h"
#include "KyrTopDomainTracker.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"

namespace {
KyrCell* Itf(KyrVqTopology* topology) { return static_cast<KyrCell*>(topology->GetInterface()); }
constexpr auto& List = KyrJournalToolsTestBodies::List;

// Sets an environment switch of the journal of domains for one scope.
class ScopedSwitch {
 public:
  explicit ScopedSwitch(const char* name) : name_(name) {
    ::setenv(name_, "", 1);
    KyrReadOnceHooks::ForgetAll();
  }
  ~ScopedSwitch() {
    ::unsetenv(name_);
    KyrReadOnceHooks::ForgetAll();
  }

 private:
  const char* name_;
};

// The verdicts of one call of Track.
struct Verdicts {
  KyrListPtrKyrDomain domains;
  std::vector<int> types;
  KyrListPtrKyrCell untouched;
  // The type given to `domain`, 0 when it got none.
  int TypeOf(KyrDomain* domain) const {
    for (int i = 1; i <= domains.Size(); ++i)
      if (domains[i] == domain) return types[i - 1];
    return 0;
  }
};

// An input cube and output bodies in one factory, with a journal of cells on a default
// configuration.
class KyrTopDomainTrackerTest : public ::testing::Test {
 protected:
  KyrTopDomainTrackerTest()
      : configuration_(new KyrSoftwareConfiguration()), journal_(configuration_) {}
  ~KyrTopDomainTrackerTest() override { configuration_->Release(); }
  void SetUp() override {
    solid_ = input_.MakeClosedCube();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }

  KyrDomain* InputLump() const { return input_.BodyItf()->GetDomain(1); }
  // A unit cube in `brep` whose one shell holds the six faces with orientation -1 (inwards).
  KyrDomain* MakeInwardCube(KyrTestBrep& brep) {
    const std::array<KyrVqFace*, 6> faces = brep.MakeUnitCube();
    KyrVqShell* shell = brep.Body()->CreateShellInContainer(1);
    for (KyrVqFace* face : faces) shell->AddCellImpl(face, -1);
    KyrVqLump* lump = brep.Body()->CreateLumpInContainer();
    KyrVqVolume* volume = KyrOrxTopologyImpl::GetImplementVqVolume(brep.Body()->CreateVolume());
    volume->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 1);
    lump->AddCellImpl(volume, 1);
    auto* domain = static_cast<KyrDomain*>(lump->GetInterface());
    brep.Body()->AddDomain(domain, 3);
    return domain;
  }
  // Each input face modified into the face of the same place of `output`.
  void ReportModifications(const KyrTestBrep& output) {
    for (size_t f = 0; f < solid_.faces.size(); ++f)
      journal_.Report(KyrOrxJournal::Modification, List({Itf(solid_.faces[f])}),
                      List({Itf(output.Faces()[f])}));
  }
  Verdicts Track(KyrDomain* domain, KyrBody* inputBody, KyrBody* output) {
    KyrListPtrKyrBody inputs;
    inputs.Append(inputBody);
    std::unique_ptr<KyrTopDomainTracker> tracker(
        KyrTopDomainTracker::Create(&journal_, inputs, output));
    Verdicts verdicts;
    EXPECT_NE(tracker, nullptr);
    if (!tracker) return verdicts;
    KyrListPtrKyrDomain domains;
    domains.Append(domain);
    tracker->SetInputDomains(domains);
    tracker->Track(domain, verdicts.domains, verdicts.types, verdicts.untouched);
    EXPECT_EQ(static_cast<size_t>(verdicts.domains.Size()), verdicts.types.size());
    return verdicts;
  }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_;
  KyrOrxJournalList journal_;
  KyrTestBrep input_{factory_};
  KyrTestBrep::Solid solid_;
};

// Every face of the input lump reappears in one output lump with the opposite orientation, and
// no face of that lump comes from another input domain: the lump check holds and the output lump
// is a modification of the input lump.
TEST_F(KyrTopDomainTrackerTest, LumpReappearingReversed_AModificationByTheLumpCheck) {
  KyrTestBrep output(factory_);
  KyrDomain* reversed = MakeInwardCube(output);
  ReportModifications(output);
  const Verdicts verdicts = Track(InputLump(), input_.BodyItf(), output.BodyItf());
  EXPECT_EQ(verdicts.TypeOf(reversed), 16);
  EXPECT_EQ(verdicts.TypeOf(nullptr), 0) << "the lump is not deleted";
  EXPECT_EQ(verdicts.untouched.Size(), 0);
}

// With "KyrComputeDomainJournal_InactivateEvolution_3" on there is no lump check: the reversed
// output lump gets no entry.
TEST_F(KyrTopDomainTrackerTest, LumpReappearingReversedWithoutTheLumpCheck_NoEntryForTheLump) {
  ScopedSwitch noLumpCheck("KyrComputeDomainJournal_InactivateEvolution_3");
  KyrTestBrep output(factory_);
  KyrDomain* reversed = MakeInwardCube(output);
  ReportModifications(output);
  const Verdicts verdicts = Track(InputLump(), input_.BodyItf(), output.BodyItf());
  EXPECT_EQ(verdicts.TypeOf(reversed), 0);
  EXPECT_EQ(verdicts.domains.Locate(reversed), 0);
}

// As above, but one face of the output lump also comes from a face of a second input cube: the
// lump check fails on that face, so the reversed output lump is no modification of the first
// input lump (every body is a volume body and no image keeps its orientation).
TEST_F(KyrTopDomainTrackerTest, LumpReappearingReversedWithAFaceOfAnotherInput_NoModification) {
  KyrTestBrep other(factory_);
  const KyrTestBrep::Solid second = other.MakeClosedCube();
  KyrTestBrep output(factory_);
  KyrDomain* reversed = MakeInwardCube(output);
  ReportModifications(output);
  journal_.Report(KyrOrxJournal::Modification, List({Itf(second.faces[0])}),
                  List({Itf(output.Faces()[0])}));
  KyrListPtrKyrBody inputs;
  inputs.Append(input_.BodyItf());
  inputs.Append(other.BodyItf());
  std::unique_ptr<KyrTopDomainTracker> tracker(
      KyrTopDomainTracker::Create(&journal_, inputs, output.BodyItf()));
  ASSERT_NE(tracker, nullptr);
  KyrListPtrKyrDomain domains;
  domains.Append(InputLump());
  domains.Append(other.BodyItf()->GetDomain(1));
  tracker->SetInputDomains(domains);
  Verdicts verdicts;
  tracker->Track(InputLump(), verdicts.domains, verdicts.types, verdicts.untouched);
  EXPECT_EQ(verdicts.TypeOf(reversed), 0);
  EXPECT_EQ(verdicts.domains.Locate(reversed), 0);
}

// An input shell some of whose edges have images in an output wire: the wire, of another type,
// is created from the shell.
TEST_F(KyrTopDomainTrackerTest, ShellEdgesImagedInAWire_TheWireIsACreation) {
  KyrTestBrep skin(factory_);
  KyrDomain* shell = static_cast<KyrDomain*>(skin.MakeOpenShell()->GetInterface());
  KyrTestBrep line(factory_);
  KyrDomain* wire = static_cast<KyrDomain*>(line.MakeWire()->GetInterface());
  journal_.Report(KyrOrxJournal::Modification, List({Itf(skin.Edge({0, 0, 0}, {1, 0, 0}))}),
                  List({Itf(line.Edge({0, 0, 0}, {1, 0, 0}))}));
  journal_.Report(KyrOrxJournal::Modification, List({Itf(skin.Edge({1, 0, 0}, {1, 1, 0}))}),
                  List({Itf(line.Edge({1, 0, 0}, {1, 1, 0}))}));
  const Verdicts verdicts = Track(shell, skin.BodyItf(), line.BodyItf());
  EXPECT_EQ(verdicts.TypeOf(wire), 1);
}

// Every face of the input lump deleted, though each also has an image in an output lump: the
// input lump is deleted whatever else was found.
TEST_F(KyrTopDomainTrackerTest, EveryCellDeleted_DeletionWhateverElseWasFound) {
  KyrTestBrep output(factory_);
  output.MakeClosedCube();
  ReportModifications(output);
  KyrListPtrKyrIOrxObject faces;
  for (KyrVqFace* face : solid_.faces) faces.Append(Itf(face));
  journal_.Report(KyrOrxJournal::Deletion, faces, {});
  const Verdicts verdicts = Track(InputLump(), input_.BodyItf(), output.BodyItf());
  EXPECT_NE(std::find(verdicts.types.begin(), verdicts.types.end(), 256), verdicts.types.end());
  EXPECT_EQ(verdicts.TypeOf(nullptr), 256);
}

// With "KyrComputeDomainJournal_InactivateEvolution_5" on no image is followed: the modified
// faces are untouched, the deleted one is not, and no output domain is named.
TEST_F(KyrTopDomainTrackerTest, ImagesNotFollowed_OnlyUntouchedCellsAndDeletions) {
  ScopedSwitch noImages("KyrComputeDomainJournal_InactivateEvolution_5");
  KyrTestBrep output(factory_);
  output.MakeClosedCube();
  for (size_t f = 1; f < solid_.faces.size(); ++f)
    journal_.Report(KyrOrxJournal::Modification, List({Itf(solid_.faces[f])}),
                    List({Itf(output.Faces()[f])}));
  journal_.Report(KyrOrxJournal::Deletion, List({Itf(solid_.faces[0])}), {});
  const Verdicts some = Track(InputLump(), input_.BodyItf(), output.BodyItf());
  EXPECT_EQ(some.untouched.Size(), 5);
  EXPECT_EQ(some.untouched.Locate(Itf(solid_.faces[0])), 0);
  for (KyrDomain* domain : some.domains) {
    EXPECT_EQ(domain, nullptr) << "only a deletion of the input lump can be named";
  }

  for (size_t f = 1; f < solid_.faces.size(); ++f)
    journal_.Report(KyrOrxJournal::Deletion, List({Itf(solid_.faces[f])}), {});
  const Verdicts all = Track(InputLump(), input_.BodyItf(), output.BodyItf());
  ASSERT_EQ(all.types, (std::vector<int>{256}));
  EXPECT_EQ(all.domains[1], nullptr);
  EXPECT_EQ(all.untouched.Size(), 0);
}
}  // namespace
