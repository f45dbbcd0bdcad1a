#pragma once

// A cell follower for the agent tests that gives a fixed list of created cells and nothing else.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellFollower.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"

namespace kyr_test {

/// A follower whose created cells are `created`; every other question has an empty answer.
class CreatedCellsFollower : public KyrCellFollower {
 public:
  CreatedCellsFollower(KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory,
                       KyrBody* body, const KyrListPtrKyrCell& created)
      : KyrCellFollower(configuration, factory, KyrListPtrKyrBody(), body), created_(created) {}
  void GetImageCells(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetImageCellsByCreation(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetParentCells(KyrCell*, KyrListPtrKyrCell&, KyrListPtrKyrBody&, unsigned char&,
                      int&) override {}
  void GetRelatedInputCells(KyrCell*, KyrBody*, KyrListPtrKyrCell&) override {}
  void GetCellsRepresentationsInOutputBody(const KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void GetCreatedCells(KyrListPtrKyrCell& out) override { out.Append(created_); }
  void GetSharedAndModifiedCells(KyrListPtrKyrCell&) override {}
  KyrCellFollower* Clone() override { return nullptr; }
  int GetCuttingCellsFromSubDivJournalItem(KyrListPtrKyrEdge&, KyrListPtrKyrVertex&) override {
    return 0;
  }

 private:
  KyrListPtrKyrCell created_;
};

}  // namespace kyr_test
