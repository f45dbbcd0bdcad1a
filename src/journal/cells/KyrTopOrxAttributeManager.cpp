/*
 * Routes each label to the hidden-seam or the imprint manager and keeps the context of the current
 * propagation in file-level variables. The setters store that context and the getters return it;
 * the functions that take one label branch on it, while PropagateOrxAttribute takes a mask and
 * runs the seams before the imprints. The context pointers are plain copies: no reference is taken
 * and nothing is deleted here, so the objects set must outlive their use.
 */
#include "KyrTopOrxAttributeManager.h"

#include "KyrOrxImprintAttribute.h"
#include "KyrTopHiddenSeamCellManager.h"
#include "KyrTopImprintCellManager.h"
#include "KyrTopOrxAttributeCells.h"
#include "KyrTraversalIdOnlyAttributes.h"

namespace Cells = KyrTopOrxAttributeCells;

// Being static, these lists belong to the process: what one propagation leaves in them is still
// there for the next unless it is emptied.
KyrListPtrKyrBody KyrTopOrxAttributeManager::_ListOfAllBodies;
KyrListPtrKyrBody KyrTopOrxAttributeManager::_ListOfInputBody;
KyrListPtrKyrBody KyrTopOrxAttributeManager::_ListOfOutputBody;
KyrListPtrKyrOrxJournal KyrTopOrxAttributeManager::_ListOfOrxJournal;
KyrRawCollint KyrTopOrxAttributeManager::_ListOfDimOfAllBodies;

namespace {
// The context of the current propagation (one at a time).
KyrOrxCellTrackerImp* contextTracker = nullptr;
KyrSoftwareConfiguration* contextConfiguration = nullptr;
KyrTopOperator* contextOperator = nullptr;
bool mustHSAttributeOnEachInputBody = false;

// The imprint rule: never a vertex; an edge unless it bounds exactly one cell of `body`; a face
// when faces are allowed; a volume always.
bool ImprintAdmissible(KyrCell* cell, KyrBody* body, bool facesAllowed) {
  return KyrTopImprintCellManager::IsCellAdmissibleToCarryOrxAttribute(cell, body,
                                                                       facesAllowed ? 1 : 0);
}
}  // namespace

void KyrTopOrxAttributeManager::SetCellTracker(KyrOrxCellTrackerImp* tracker) {
  contextTracker = tracker;
}
void KyrTopOrxAttributeManager::SetSoftwareConfiguration(KyrSoftwareConfiguration* configuration) {
  contextConfiguration = configuration;
}
void KyrTopOrxAttributeManager::SetTopOperator(KyrTopOperator* op) { contextOperator = op; }
KyrOrxCellTrackerImp* KyrTopOrxAttributeManager::GetCellTracker() { return contextTracker; }
KyrSoftwareConfiguration* KyrTopOrxAttributeManager::GetSoftwareConfiguration() {
  return contextConfiguration;
}
KyrTopOperator* KyrTopOrxAttributeManager::GetTopOperator() { return contextOperator; }
void KyrTopOrxAttributeManager::SetMustHSAttributeOnEachInputBody(bool on) {
  // Like the context pointers, the flag keeps its value until the next call, so a run that needs
  // it off must set it so.
  mustHSAttributeOnEachInputBody = on;
}
bool KyrTopOrxAttributeManager::GetMustHSAttributeOnEachInputBody() {
  return mustHSAttributeOnEachInputBody;
}

KyrOrxAttribute* KyrTopOrxAttributeManager::IsOrxAttribute(KyrCell* cell, const int& label,
                                                           KyrCellHashTable*) {
  if (!cell) return nullptr;
  switch (label) {
    case KyrTopOrxAttributeLabel_HiddenSeam:
      // The dimension is tested before the lookup, so a face (2) or a volume (3) gives null for
      // label 1 whatever attributes it holds, and so does a negative dimension.
      return Cells::Dim(cell) >= 0 && Cells::Dim(cell) < 2
                 ? Cells::FindAttribute(cell, KyrOrxSeamAttribute::GetId())
                 : nullptr;
    // Both labels share one lookup, so a result that is not null says that an imprint is there but
    // not whether it is of kind 16 or 256.
    case KyrTopOrxAttributeLabel_OldImprint:
    case KyrTopOrxAttributeLabel_Imprint:
      return Cells::FindAttribute(cell, KyrOrxImprintAttribute::GetId());
    default:
      return nullptr;
  }
}

bool KyrTopOrxAttributeManager::IsCellAdmissibleToCarryOrxAttribute(KyrCell* cell, KyrBody* body,
                                                                    const int& label,
                                                                    unsigned char facesImprint) {
  if (!cell) return false;
  switch (label) {
    case KyrTopOrxAttributeLabel_HiddenSeam:
      // The faces option has no effect on seams: 0 is passed whatever `facesImprint` holds.
      return KyrTopHiddenSeamCellManager::IsCellAdmissibleToCarryOrxAttribute(cell, body, 0);
    case KyrTopOrxAttributeLabel_OldImprint:
      // Faces are allowed here regardless of `facesImprint`; with that option at 0, a face can be
      // admissible for 16 and still be refused for 256.
      return ImprintAdmissible(cell, body, true);
    case KyrTopOrxAttributeLabel_Imprint:
      return ImprintAdmissible(cell, body, facesImprint != 0);
    default:
      return false;
  }
}

bool KyrTopOrxAttributeManager::IsTrackingOverAllInputBodies(const int& label) {
  return label == KyrTopOrxAttributeLabel_HiddenSeam ||
         label == KyrTopOrxAttributeLabel_OldImprint || label == KyrTopOrxAttributeLabel_Imprint;
}

bool KyrTopOrxAttributeManager::IsTrackingOverAllSrcCells(const int& label) {
  return label == KyrTopOrxAttributeLabel_Imprint;
}

bool KyrTopOrxAttributeManager::CheckIfSearchRequiredForBoderedCells(KyrCell* cell,
                                                                     const int& label,
                                                                     int foundMask,
                                                                     unsigned char edgesAllowed,
                                                                     int& secondLevel) {
  KyrRawCollint found;
  // The managers take the found labels as a list, so a mask of 17 is unpacked into 1 and 16.
  KyrTopOrxAttributeLabelTable::LabelsOfMask(foundMask, found);
  KyrRawCollint none;
  int flag = 0;
  if (label == KyrTopOrxAttributeLabel_HiddenSeam) {
    if (!KyrTopHiddenSeamCellManager::CheckIfHiddenSeamSearchRequiredForBoderedCells(
            cell, cell, found, none, flag))
      return false;
    // The only place that writes `secondLevel`: the other returns leave it as it came, so the
    // caller must give it a starting value.
    secondLevel = 1;
    return true;
  }
  if (label == KyrTopOrxAttributeLabel_OldImprint || label == KyrTopOrxAttributeLabel_Imprint)
    return KyrTopImprintCellManager::CheckIfImprintCellSearchRequiredForBoderedCells(
        cell, cell, found, none, edgesAllowed, flag);
  return false;
}

bool KyrTopOrxAttributeManager::PropagateOrxAttribute(
    KyrTopOrxAttributePropagateOption option, KyrCell* cell, KyrBody* body,
    KyrCellHashTable* cells, KyrListPtrKyrTopCellWithOrxAttribute& records, int& mask,
    KyrTopHashTableOfCellWithOrxAttributesState* faces,
    KyrTopHashTableOfCellWithOrxAttributesState* edges,
    KyrTopHashTableOfCellWithOrxAttributesState* others) {
  if (!cell || !body || !cells || mask == 0 || !faces || !edges || !others) return false;
  bool seamAnswer = false;
  if (mask & KyrTopOrxAttributeLabel_HiddenSeam)
    seamAnswer = KyrTopHiddenSeamCellManager::PropagateOrxAttribute(option, cell, body, cells,
                                                                    records, faces, edges, others);
  // Tested on its own, not as an alternative to the seam test, so a false seam answer does not
  // stop the imprints. The two imprint bits share one call: masks 16, 256 and 272 each run the
  // imprint manager once.
  if (mask & (KyrTopOrxAttributeLabel_OldImprint | KyrTopOrxAttributeLabel_Imprint))
    return KyrTopImprintCellManager::PropagateOrxAttribute(option, cell, body, cells, records,
                                                           faces, edges, others);
  return seamAnswer;
}

void KyrTopOrxAttributeManager::Dump(KyrOrxOutput& out, const KyrRawCollint& labels,
                                     KyrCell* cell, KyrBody* body) {
  if (!cell) return;
  for (int i = 1; i <= labels.Size(); ++i) {
    if (labels[i] == KyrTopOrxAttributeLabel_HiddenSeam)
      KyrTopHiddenSeamCellManager::Dump(out, cell, body);
    else if (labels[i] == KyrTopOrxAttributeLabel_OldImprint)
      KyrTopImprintCellManager::Dump(out, cell, body);
  }
}
