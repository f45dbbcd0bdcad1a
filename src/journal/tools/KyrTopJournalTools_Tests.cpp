// Tests of the journal tools on lists of parents and children: dimensions, increase of
// dimension, wire and shell inputs, sharing, and the item type a report should have.

#include "CellHashTableAssocList.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrOrxJournal.h"
#include "KyrSubdInternalError.h"
#include "KyrTopJournalTools.h"
#include "KyrTopJournalToolsCells.h"

namespace {
using KyrTopJournalToolsCells::AsCell;
using KyrTopJournalToolsCells::DimensionOf;
using KyrTopJournalToolsCells::IsFace;

// Null entries are skipped, so a list of one cell and two nulls counts as 1; GetGoodTypeForReport
// bases its one-or-several decisions on this count and not on Size().
int CountNonNull(const KyrListPtrKyrIOrxObject& objects) {
  int count = 0;
  for (KyrIOrxObject* object : objects) count += object ? 1 : 0;
  return count;
}

// Whether every non-null object is a cell of one dimension (no cell counts as one dimension).
bool SameDimension(const KyrListPtrKyrIOrxObject& objects) {
  // The value -2 marks that no cell has been met yet; the first cell replaces it and sets the
  // dimension the others must match.
  int dimension = -2;
  for (KyrIOrxObject* object : objects) {
    if (!object) continue;
    KyrCell* cell = AsCell(object);
    if (!cell) KyrSubdBlockThrowInternalError();
    const int d = DimensionOf(cell);
    if (dimension == -2) dimension = d;
    // The first mismatch ends the walk, so an object that is no cell raises the internal error
    // only if it comes before any mismatch.
    if (d != dimension) return false;
  }
  return true;
}
}  // namespace

bool KyrTopJournalTools::AllCellsHaveSameDimension(const KyrListPtrKyrIOrxObject& objects,
                                                   const KyrListPtrKyrIOrxObject&) {
  return SameDimension(objects);
}

// True when every object is a face, every child bounds something in the output body, and at least
// one parent bounded nothing in any input. For example, a free face of a shell that becomes a face
// of a volume gives true. The upward tables must have been built, since GetTableForOutputBody
// throws without them.
bool KyrTopJournalTools::IsIncreasingDimension(const KyrListPtrKyrIOrxObject& parents,
                                               const KyrListPtrKyrIOrxObject& children) {
  for (KyrIOrxObject* object : parents)
    if (object && !IsFace(object)) return false;
  for (KyrIOrxObject* object : children)
    if (object && !IsFace(object)) return false;
  const CellHashTableAssocList* output = GetTableForOutputBody();
  for (KyrIOrxObject* object : children) {
    // This comes after the face tests, so AsCell is applied to faces only. Without an output table
    // any non-null child gives false.
    if (object && (!output || output->GetNbAssoc(AsCell(object)) < 1)) return false;
  }
  for (KyrIOrxObject* object : parents) {
    // One such parent is enough; if every parent already bounded a higher cell, the dimension did
    // not increase.
    if (object && !HasUpperCellInAnInput(AsCell(object))) return true;
  }
  return false;
}

// Looks through the input tables in order and stops at the first with a link from the cell. The
// kind is fetched because GetTableForInputBody returns it, but it plays no part here.
bool KyrTopJournalTools::HasUpperCellInAnInput(KyrCell* cell) const {
  for (int i = 1; i <= inputBodies_.Size(); ++i) {
    int kind = 0;
    const CellHashTableAssocList* links = GetTableForInputBody(i, kind);
    if (links && links->GetNbAssoc(cell) >= 1) return true;
  }
  return false;
}

bool KyrTopJournalTools::IsInputBodiesWireAndShell(const KyrListPtrKyrBody& bodies) {
  bool wire = false;
  bool shell = false;
  for (KyrBody* body : bodies) {
    if (!body) continue;
    int dimension = -1;
    unsigned char homogeneous = 0;
    body->GetCellsHighestDimension(dimension, homogeneous);
    // The flags add up over the bodies: highest dimensions 1, 3 and 2 give true, while 1 and 3
    // give false because no body stops at dimension 2.
    wire = wire || dimension == 1;
    shell = shell || dimension == 2;
  }
  return wire && shell;
}

// The cell must be in each body of the list, whatever its length; an empty list gives true.
bool KyrTopJournalTools::IsCellSharedByBothBodies(KyrCell* cell, const KyrListPtrKyrBody& bodies) {
  for (KyrBody* body : bodies)
    if (!IsInBody(cell, body)) return false;
  return true;
}

int KyrTopJournalTools::GetGoodTypeForReport(const KyrListPtrKyrIOrxObject& parents,
                                             const KyrListPtrKyrIOrxObject& children,
                                             unsigned char sameDimension,
                                             unsigned char increasing) {
  const int nbChildren = CountNonNull(children);
  const int nbParents = CountNonNull(parents);
  // The order of the tests decides the type: no child gives 0 even when there are parents, and no
  // parent gives Creation before parents are compared.
  if (nbChildren == 0) return 0;
  if (nbParents == 0 || !sameDimension || !SameDimension(parents)) return KyrOrxJournal::Creation;
  // IsIncreasingDimension is reached only when the caller sets the flag, so the upward tables are
  // not needed otherwise.
  if (increasing && IsIncreasingDimension(parents, children)) return KyrOrxJournal::Creation;
  // Several parents win over several children: 2 parents with 3 children give Absorption, 1 parent
  // with 3 children gives Subdivision, and 1 with 1 gives Modification.
  if (nbParents >= 2) return KyrOrxJournal::Absorption;
  return nbChildren == 1 ? KyrOrxJournal::Modification : KyrOrxJournal::Subdivision;
}
