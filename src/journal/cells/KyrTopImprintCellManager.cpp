/*
 * Tests cells for imprint attributes and carries imprints from ancestor cells onto an output cell.
 * Propagation works from the labels recorded with each ancestor: an older imprint is handed on
 * during the scan, while newer ones are counted and decided on after it, through
 * KyrTopImprintCellServices. Nothing is kept between calls, but the records passed in may be
 * marked.
 */
#include "KyrTopImprintCellManager.h"

#include <utility>
#include <vector>

#include "KyrCell.h"
#include "KyrOrxImprintAttribute.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStreamAttribute.h"
#include "KyrTopCellWithOrxAttribute.h"
#include "KyrTopImprintCellServices.h"
#include "KyrTopOrxAttributeCells.h"

namespace Cells = KyrTopOrxAttributeCells;

bool KyrTopImprintCellManager::IsImprintCell(KyrCell* cell) {
  // The newer attribute's identifier is registered as a child of this older one, so a single
  // look-up serves both kinds.
  return Cells::FindAttribute(cell, KyrOrxImprintAttribute::GetId()) != nullptr;
}

bool KyrTopImprintCellManager::IsImprintCell(KyrCell* cell, KyrOrxAttribute*& attribute) {
  if (!cell) return false;
  attribute = Cells::FindAttribute(cell, KyrOrxImprintAttribute::GetId());
  return attribute != nullptr;
}

void KyrTopImprintCellManager::GetIncidCells(KyrCell* cell, KyrBody* body,
                                             KyrListPtrKyrCell& cells) {
  if (Cells::Dim(cell) != 1 || !body) return;
  KyrListPtrKyrCell bounded;
  Cells::BoundedCells(
      cell, body, bounded,
      "Throw from KyrOrxCellTrackerImp::ComputeAdjacentCellList : Cell not bolong to the body");
  // Cells already in the caller's list count as duplicates too, so the results of several edges
  // can be gathered in one list.
  for (KyrCell* c : bounded)
    if (!cells.Locate(c)) cells.Append(c);
}

bool KyrTopImprintCellManager::IsCellAdmissibleToCarryOrxAttribute(KyrCell* cell, KyrBody* body,
                                                                   unsigned char facesAllowed) {
  switch (Cells::Dim(cell)) {
    case 1: {
      if (!body) return true;
      KyrListPtrKyrCell bounded;
      Cells::BoundedCells(cell, body, bounded);
      // An edge that bounds no cell of the body, or two or more, is admitted; with exactly one it
      // is refused.
      return bounded.Size() != 1;
    }
    case 2:
      return facesAllowed != 0;
    case 3:
      return true;
    default:
      return false;
  }
}

bool KyrTopImprintCellManager::CheckIfImprintCellSearchRequiredForBoderedCells(
    KyrCell* cell, KyrCell*, const KyrRawCollint& labels, const KyrRawCollint&,
    unsigned char edgesAllowed, int& flag) {
  const int dimension = Cells::Dim(cell);
  if (dimension != 2 && !(dimension == 1 && edgesAllowed)) return false;
  if (labels.Locate(KyrTopOrxAttributeLabel_OldImprint) &&
      labels.Locate(KyrTopOrxAttributeLabel_Imprint))
    return false;
  // The flag is written on this path only; after a false answer it keeps the caller's value.
  flag = 1;
  return true;
}

void KyrTopImprintCellManager::Dump(KyrOrxOutput& out, KyrCell* cell, KyrBody*) {
  if (!cell) return;
  Cells::WriteName(out, cell);
  KyrOrxAttribute* attribute = nullptr;
  if (IsImprintCell(cell, attribute)) {
    out << " <  Imprint Cell  > "
        << "\n";
    if (auto* streamed = dynamic_cast<KyrOrxStreamAttribute*>(attribute)) streamed->Dump(out);
  } else {
    out << " <  Not Imprint Cell > "
        << "\n";
  }
}

// An output cell inherits the imprint of its ancestors: the older attribute object itself, or
// the newer attribute when every candidate ancestor below dimension 2 carried it.
bool KyrTopImprintCellManager::PropagateOrxAttribute(
    KyrTopOrxAttributePropagateOption option, KyrCell* cell, KyrBody* body,
    KyrCellHashTable* cells, KyrListPtrKyrTopCellWithOrxAttribute& records,
    KyrTopHashTableOfCellWithOrxAttributesState* faces,
    KyrTopHashTableOfCellWithOrxAttributesState* edges,
    KyrTopHashTableOfCellWithOrxAttributesState* others) {
  if (!cell || !body || !cells || !faces || !edges || !others || records.Size() == 0)
    return false;
  const bool seamVertices = KyrTopImprintCellServices::IsImprint_DecorateSeamEdges();
  bool answer = false;
  bool selfMet = false;
  // Dimension of the first ancestor below 2, or -1 until one is met; a later ancestor of the other
  // low dimension sets mixed.
  int commonDimension = -1;
  bool mixed = false;
  bool anyLow = false;
  int candidates = 0;
  int imprinted = 0;
  int firstLabels = 0;
  std::vector<std::pair<KyrTopCellWithOrxAttribute*, KyrCell*>> remembered;
  KyrListPtrKyrCell incident;
  bool incidentKnown = false;

  for (KyrTopCellWithOrxAttribute* record : records) {
    if (!record || answer) continue;
    for (int i = 1; i <= record->GetNbCells() && !answer; ++i) {
      KyrCell* ancestor = nullptr;
      int labels = 0;
      record->GetCell(i, ancestor, labels);
      if (!ancestor) continue;
      const int dimension = Cells::Dim(ancestor);
      // Vertices take part in the counts only when the seam switch allows them to be imprinted.
      const bool imprintable = dimension == 1 || (dimension == 0 && seamVertices);
      if (dimension >= 0 && dimension < 2) {
        if (!anyLow) {
          commonDimension = dimension;
          anyLow = true;
        } else if (dimension != commonDimension) {
          mixed = true;
        }
        if (imprintable) ++candidates;
      }
      // The first non-zero labels met decide after the scan whether the newer imprint is
      // considered at all, so the order of the records matters.
      if (firstLabels == 0 && labels != 0) firstLabels = labels;
      // An ancestor with both labels goes to the older branch and is not counted as imprinted.
      if (!(labels & KyrTopOrxAttributeLabel_OldImprint) &&
          (labels & KyrTopOrxAttributeLabel_Imprint)) {
        if (ancestor == cell || imprintable) remembered.emplace_back(record, ancestor);
        if (imprintable) ++imprinted;
        // The cell is its own ancestor and already labelled as imprinted, so the scan ends and no
        // SetImprint is needed later.
        if (ancestor == cell) {
          selfMet = true;
          answer = true;
        }
      } else if (labels & KyrTopOrxAttributeLabel_OldImprint) {
        bool ignored = false;
        if (Cells::Dim(cell) == 1) {
          // The incident cells are fetched once for all ancestors. A separate flag is needed
          // because an empty list is a valid result.
          if (!incidentKnown) {
            GetIncidCells(cell, body, incident);
            incidentKnown = true;
          }
          // An edge does not inherit the older imprint when a cell it bounds in the body is itself
          // imprinted.
          for (KyrCell* c : incident)
            if (IsImprintCell(c)) ignored = true;
        }
        KyrOrxAttribute* attribute = nullptr;
        if (!ignored && IsImprintCell(ancestor, attribute)) {
          if (KyrOrxObject* impl = cell->GetBoundImplementation()) {
            // A cell that already carries an imprint keeps it and gets no second one, yet the
            // answer is still true and ends the scan.
            if (!Cells::FindAttribute(cell, KyrOrxImprintAttribute::GetId()))
              impl->AddAttribute(attribute);
            answer = true;
          }
        }
      }
    }
  }

  if (firstLabels & KyrTopOrxAttributeLabel_Imprint) {
    if (!selfMet) {
      bool ok;
      // With low ancestors of one dimension, every candidate must be imprinted: 3 of 3 passes, 2
      // of 3 fails, and 0 of 0 fails too. With edges and vertices mixed, one imprinted candidate
      // is enough, provided that the seam switch is on and option is not zero.
      if (!mixed)
        ok = candidates >= 1 && imprinted == candidates;
      else
        ok = seamVertices && option && imprinted >= 1 && imprinted <= candidates;
      if (!ok) return answer;
    }
    // Marks are set only once the decision is positive, which is why the ancestors were remembered
    // during the scan.
    for (auto& [record, ancestor] : remembered) record->SetMark(ancestor, KyrTopOrxAttributeLabel_Imprint);
    if (!selfMet) KyrTopImprintCellServices::SetImprint(cell);
  }
  return answer;
}
