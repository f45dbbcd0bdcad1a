/*
 * Extends the checker operator with the settings and results of a body check, forwarding each to a
 * KyrCheckerBodyImpl. The constructor hands that extension to KyrChecker, and
 * GetCheckerBodyExtensible finds it again as the derived type. The inherited modes and results
 * therefore reach the same object as the methods here. Settings and lists pass through unchanged,
 * with no copy or test made on the way.
 */
#include "KyrCheckerBody.h"

#include "KyrCheckerBodyImpl.h"
#include "KyrObjectModel.h"
#include "KyrSubdInternalError.h"

KyrCheckerBody::KyrCheckerBody(KyrGeoFactory* factory, KyrTopData* data,
                               KyrCheckerBodyImpl* extension)
    : KyrChecker(factory, data, extension) {}

KyrCheckerBody::~KyrCheckerBody() = default;

// The local static is initialised once, on the first call, and C++ makes concurrent first calls
// wait for it. The parent's meta-class is obtained during that initialisation.
const KyrOrxVirtualMetaClass* KyrCheckerBody::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrCheckerBody", KyrChecker::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrCheckerBody::GetMetaClass() const { return StaticMetaClass(); }

// This asks for more than the base's GetCheckerExtensible: an extension that is a KyrVqChecker but
// not a KyrCheckerBodyImpl passes there and raises the internal error here.
KyrCheckerBodyImpl* KyrCheckerBody::GetCheckerBodyExtensible() const {
  auto* extension = dynamic_cast<KyrCheckerBodyImpl*>(GetTopExtensible(false));
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}

void KyrCheckerBody::SetCellsToCheck(KyrListPtrKyrCell* cells) {
  GetCheckerBodyExtensible()->SetCellsToCheck(cells);
}
// The byte goes to the extension as it is. Unlike SetDiagnosisMode and SetFullCheckMode of the
// base, this does not pass through FromByte, so no value is refused at this level.
// SetExhaustiveCheck works the same way.
void KyrCheckerBody::SetKeepInvalidCells(unsigned char keep) {
  GetCheckerBodyExtensible()->SetKeepInvalidCells(keep);
}
unsigned char KyrCheckerBody::GetKeepInvalidCells() const {
  return GetCheckerBodyExtensible()->GetKeepInvalidCells();
}
void KyrCheckerBody::SetExhaustiveCheck(unsigned char exhaustive) {
  GetCheckerBodyExtensible()->SetExhaustiveCheck(exhaustive);
}
unsigned char KyrCheckerBody::GetExhaustiveCheck() const {
  return GetCheckerBodyExtensible()->GetExhaustiveCheck();
}
void KyrCheckerBody::SetPreviousValidBody(KyrBody* body) {
  GetCheckerBodyExtensible()->SetPreviousValidBody(body);
}
KyrBody* KyrCheckerBody::GetPreviousValidBody() const {
  return GetCheckerBodyExtensible()->GetPreviousValidBody();
}
// The two lists go over in one call, old cells first. Both have the same type, so swapped
// arguments would compile without a warning.
void KyrCheckerBody::AddCorrespondenceOldCellsNewCells(KyrListPtrKyrCell* oldCells,
                                                       KyrListPtrKyrCell* newCells) {
  GetCheckerBodyExtensible()->AddCorrespondenceOldCellsNewCells(oldCells, newCells);
}
int KyrCheckerBody::GetNbOfCorrespondence() const {
  return GetCheckerBodyExtensible()->GetNbOfCorrespondence();
}
// Fills two lists owned by the caller, in the same old then new order as
// AddCorrespondenceOldCellsNewCells. The index is not tested here but passed on to the extension.
void KyrCheckerBody::GetCorrespondenceOldCellsNewCells(KyrListPtrKyrCell& oldCells,
                                                       KyrListPtrKyrCell& newCells,
                                                       int index) const {
  GetCheckerBodyExtensible()->GetCorrespondenceOldCellsNewCells(oldCells, newCells, index);
}
// Answers the extension's own pointer, whereas GetCorrespondenceOldCellsNewCells works on lists
// supplied by the caller. The same holds for GetNewCellsToCheck and GetInvariantSolidBlock.
KyrListPtrKyrCell* KyrCheckerBody::GetCorrespondingPreviouslyValidCells(int index) const {
  return GetCheckerBodyExtensible()->GetCorrespondingPreviouslyValidCells(index);
}
KyrListPtrKyrCell* KyrCheckerBody::GetNewCellsToCheck(int index) const {
  return GetCheckerBodyExtensible()->GetNewCellsToCheck(index);
}
void KyrCheckerBody::AddInvariantSolidBlock(KyrListPtrKyrCell* cells) {
  GetCheckerBodyExtensible()->AddInvariantSolidBlock(cells);
}
int KyrCheckerBody::GetNbOfSolidBlocks() const {
  return GetCheckerBodyExtensible()->GetNbOfSolidBlocks();
}
KyrListPtrKyrCell* KyrCheckerBody::GetInvariantSolidBlock(int index) const {
  return GetCheckerBodyExtensible()->GetInvariantSolidBlock(index);
}
void KyrCheckerBody::SetVoBOptionControl(KyrOrxVoBOptionControl* control) {
  GetCheckerBodyExtensible()->SetVoBOptionControl(control);
}
void KyrCheckerBody::SetVoBModifiedEdges(KyrCellHashTable* edges) {
  GetCheckerBodyExtensible()->SetVoBModifiedEdges(edges);
}
// This and the three methods below take the caller's list by reference and do not empty it here,
// so a list used for several calls should be managed by the caller.
void KyrCheckerBody::GetInvalidCells(KyrListPtrKyrCell& cells) const {
  GetCheckerBodyExtensible()->GetInvalidCells(cells);
}
void KyrCheckerBody::GetInvalidIntersections(KyrListPtrKyrCell& cells) const {
  GetCheckerBodyExtensible()->GetInvalidIntersections(cells);
}
void KyrCheckerBody::GetDisconnectionsIssues(KyrListPtrKyrCell& cells) const {
  GetCheckerBodyExtensible()->GetDisconnectionsIssues(cells);
}
void KyrCheckerBody::GetInterioritiesIssues(KyrListPtrKyrDomain& domains) const {
  GetCheckerBodyExtensible()->GetInterioritiesIssues(domains);
}

// The answer is the same whatever the journal and the output hold, and neither is read.
bool KyrCheckerBody::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput&) { return true; }

int KyrCheckerBody::CheckOutput(KyrOrxOutput&) { return 0; }
