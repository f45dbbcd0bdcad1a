#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournalInfo.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrTestBrep.h"
#include "KyrTestModel.h"
#include "KyrTestOwedMembers.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLump.h"
#include "KyrVqVertex.h"
#include "KyrVqVolume.h"

/// Two separate closed unit cubes in one factory, the first standing for the input of a run and
/// the second for its output, and a journal of cells on a default configuration that a test
/// fills by hand. Faces are numbered as the fixture makes them: 0 z = 0, 1 z = 1, 2 y = 0,
/// 3 y = 1, 4 x = 0, 5 x = 1.
class KyrOrxCellTrackerTestBodies {
 public:
  using P = KyrMathPoint;

  KyrOrxCellTrackerTestBodies() {
    solids_[0] = breps_[0].MakeClosedCube();
    solids_[1] = breps_[1].MakeClosedCube();
    configuration_ = new KyrSoftwareConfiguration();
    journal_ = new KyrOrxJournalList(configuration_);
  }
  ~KyrOrxCellTrackerTestBodies() {
    delete journal_;
    configuration_->Release();
  }
  KyrOrxCellTrackerTestBodies(const KyrOrxCellTrackerTestBodies&) = delete;
  KyrOrxCellTrackerTestBodies& operator=(const KyrOrxCellTrackerTestBodies&) = delete;

  KyrBody* Input() const { return breps_[0].BodyItf(); }
  KyrBody* Output() const { return breps_[1].BodyItf(); }
  /// Face `f` of cube `i` (0 input, 1 output).
  KyrCell* Face(int i, int f) const { return Itf(solids_[i].faces[static_cast<std::size_t>(f)]); }
  KyrCell* Edge(int i, const P& a, const P& b) { return Itf(breps_[i].Edge(a, b)); }
  KyrCell* Vertex(int i, const P& p) { return Itf(breps_[i].Vertex(p)); }
  KyrCell* Volume(int i) const { return Itf(solids_[i].volumes[0]); }

  /// A body holding the input cube's lump: every cell of the input persists in it (a copy that
  /// changed nothing).
  KyrBody* SharingInput() {
    if (!sharing_) {
      sharing_ = KyrTestModel::Make(factory_, &KyrVqBody::CreationOrx)->CastToBody();
      sharing_->AddDomain(static_cast<KyrDomain*>(solids_[0].lump->GetInterface()), 3);
    }
    return static_cast<KyrBody*>(sharing_->GetInterface());
  }

  /// An open shell (the unit cube without its face x = 1) in a body of its own.
  KyrBody* Skin() {
    if (!skinMade_) {
      skin_.MakeOpenShell();
      skinMade_ = true;
    }
    return skin_.BodyItf();
  }
  KyrCell* SkinEdge(const P& a, const P& b) { return Itf(skin_.Edge(a, b)); }
  KyrCell* SkinFace(int f) const { return Itf(skin_.Faces()[static_cast<std::size_t>(f)]); }

  KyrOrxJournalList& Journal() const { return *journal_; }
  KyrSoftwareConfiguration* Configuration() const { return configuration_; }

  /// Reports an item of `type` from `firsts` to `lasts` with an information of `number` when it
  /// is not negative.
  void Report(int type, std::initializer_list<KyrCell*> firsts,
              std::initializer_list<KyrCell*> lasts, int number = -1) {
    KyrListPtrKyrIOrxObject from, to;
    for (KyrCell* cell : firsts) from.Append(cell);
    for (KyrCell* cell : lasts) to.Append(cell);
    KyrOrxJournalInfo* info = number >= 0 ? new KyrOrxJournalInfo(number) : nullptr;
    journal_->Report(type, from, to, info);
    if (info) info->Release();
  }
  /// Reports every face of the input modified into the face of the same number of the output.
  void ModifyEveryFace() {
    for (int f = 0; f < 6; ++f) Report(KyrOrxJournal::Modification, {Face(0, f)}, {Face(1, f)});
  }

  /// A tracker for the operator `name` (null: none) with the output cube registered with the
  /// journal.
  std::unique_ptr<KyrOrxCellTrackerImp> Tracker(const char* name = nullptr) {
    const KyrString text(name ? name : "");
    auto tracker = std::make_unique<KyrOrxCellTrackerImp>(
        configuration_, KyrOrxJournalMode_Reported, name ? &text : nullptr);
    tracker->AddOutputBody(Output(), journal_);
    return tracker;
  }

  static KyrCell* Itf(KyrVqTopology* topology) {
    return static_cast<KyrCell*>(topology->GetInterface());
  }
  /// A list of cells.
  static KyrListPtrKyrCell List(std::initializer_list<KyrCell*> cells) {
    KyrListPtrKyrCell list;
    for (KyrCell* cell : cells) list.Append(cell);
    return list;
  }

 private:
  KyrGeoFactory factory_;
  KyrTestBrep breps_[2] = {KyrTestBrep(factory_), KyrTestBrep(factory_)};
  KyrTestBrep skin_{factory_};
  bool skinMade_ = false;
  KyrTestBrep::Solid solids_[2];
  KyrVqBody* sharing_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  KyrOrxJournalList* journal_ = nullptr;
};

/// The fixture of the cell tracker tests on these bodies: the null report counter is reset and
/// the owed members forgotten before each test, and none of them may be met by its end.
class KyrOrxCellTrackerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    KyrOrxnullHooks::Reset();
    ForgetOwedMembersMet();
  }
  void TearDown() override { EXPECT_TRUE(NoOwedMemberMet()); }
  KyrOrxCellTrackerTestBodies bodies_;
};
