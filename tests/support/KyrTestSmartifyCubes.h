#pragma once

// Three closed cubes for the tests of the smartification on journals: the input, the old result
// and the new one; each journal makes every face of the input the face of the same rank of its
// result (a modification), so the new result retrieves the six old faces.

#include <gtest/gtest.h>

#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTestBrep.h"
#include "KyrTopData.h"
#include "KyrVqFace.h"

class KyrTestSmartifyCubes : public ::testing::Test {
 protected:
  /// Sends the standard outputs to strings, makes the cubes and fills both journals.
  void SetUp() override {
    KyrOrxOutput::RedirectStandardToStrings(true);
    input_.MakeClosedCube();
    older_.MakeClosedCube();
    newer_.MakeClosedCube();
    for (size_t k = 0; k < input_.Faces().size(); ++k) {
      KyrListPtrKyrIOrxObject from, toOld, toNew;
      from.Append(Cell(input_.Faces()[k]));
      toOld.Append(Cell(older_.Faces()[k]));
      toNew.Append(Cell(newer_.Faces()[k]));
      oldJournal_.Report(23, from, toOld);
      newJournal_.Report(23, from, toNew);
    }
  }
  void TearDown() override {
    KyrOrxOutput::RedirectStandardToStrings(false);
    configuration_->Release();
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
