#pragma once

// The bodies of the tests of the smartification on journals: an input, an old result and a new
// one on one factory, and the journals that take the input's faces to each result's.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

class KyrTestSmartifyBodies : public ::testing::Test {
 protected:
  void TearDown() override { configuration_->Release(); }

  /// Reports into each journal every face of the input modified into the face of the same rank
  /// of its result.
  void ReportEveryFace() {
    for (size_t k = 0; k < input_.Faces().size(); ++k) {
      KyrListPtrKyrIOrxObject from, toOld, toNew;
      from.Append(Cell(input_.Faces()[k]));
      toOld.Append(Cell(older_.Faces()[k]));
      toNew.Append(Cell(newer_.Faces()[k]));
      oldJournal_.Report(23, from, toOld);
      newJournal_.Report(23, from, toNew);
    }
  }

  static KyrCell* Cell(KyrVqFace* face) { return static_cast<KyrCell*>(face->GetInterface()); }

  KyrGeoFactory factory_;
  KyrSoftwareConfiguration* configuration_ = new KyrSoftwareConfiguration;
  KyrTopData data_{configuration_};
  KyrTestBrep input_{factory_};
  KyrTestBrep older_{factory_};
  KyrTestBrep newer_{factory_};
  KyrOrxJournalList oldJournal_{configuration_};
  KyrOrxJournalList newJournal_{configuration_};
};
