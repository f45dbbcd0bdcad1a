/*
 * Holds the part of a cell's behaviour that does not depend on its dimension. Adding and removing
 * a bounding cell starts here: public handles are resolved to model cells and domains, bad input
 * is reported, and the class's own Impl method then does the change. Orientation accessors throw
 * by default, so a class that has an orientation must override them. The remaining queries read
 * the located domains, the infinite marks and the bounding box without changing the cell.
 */
#include "KyrVqCell.h"

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVisuDataStored.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqName.h"
#include "KyrVqSelfCheck.h"
#include "KyrVqThrowModelError.h"
#include "KyrVq_FREEZE.h"

KYR_VQ_DEFINE_META(KyrVqCell, KyrVqTopObject)

KyrVqCell::KyrVqCell(KyrOrxContainer* container, short dimension, KyrVqBody* body)
    : KyrVqTopObject(container, dimension, body) {}

// The cell owns its display record, so a record handed to it must not be deleted elsewhere; a null
// pointer is fine here.
KyrVqCell::~KyrVqCell() { delete visuData_; }

void KyrVqCell::CheckFreeze(const char* operation) const {
  if (KyrVq_FREEZE::IsRefused(this)) KyrVq_FREEZE::Error(this, operation);
}

// Bounding cells ------------------------------------------------------------------------------

void KyrVqCell::AddBoundingCell(KyrCell* cell, short orientation, KyrDomain* domain, KyrGeometry* geometry) {
  if (!cell) {
    KyrOrxnull();
    return;
  }
  KyrVqCell* vqCell = KyrOrxTopologyImpl::GetControlledVqCell(cell);
  if (!vqCell) {
    KyrOrxnull();
    return;
  }
  KyrVqDomain* vqDomain = nullptr;
  // A vertex or an edge may come without a domain, and the Impl method then receives null; a face
  // without one is refused before anything is added.
  if (domain) {
    vqDomain = KyrOrxTopologyImpl::GetControlledVqDomain(domain);
  } else if (vqCell->GetDimension() >= 2) {
    KyrVqSelfCheck::Error("KyrVqCell::AddBoundingCell", "NULL DOMAIN POINTER", "ABORT");
    return;
  }
  // Only an edge is split in two here: orientation 0 on a vertex or a face reaches the Impl method
  // unchanged.
  if (orientation == 0 && vqCell->GetDimension() == 1) {
    AddBoundingCellImpl(vqCell, 1, vqDomain, geometry);
    AddBoundingCellImpl(vqCell, -1, vqDomain, geometry);
  } else {
    AddBoundingCellImpl(vqCell, orientation, vqDomain, geometry);
  }
}

void KyrVqCell::RemoveBoundingCell(KyrCell* cell, unsigned char flag) {
  KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetControlledVqCell(cell) : nullptr;
  if (!vqCell) {
    KyrOrxnull();
    return;
  }
  RemoveBoundingCellImpl(vqCell, 0, flag);
}

// Per-class operations ------------------------------------------------------------------------

short KyrVqCell::GetGeometryOrientation() { KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension); }

void KyrVqCell::SetGeometryOrientation(short) { KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kWrongDimension); }

int KyrVqCell::GetNbInternalDomains() {
  const KyrVqLocatedDomains* domains = GetDomains();
  if (!domains) return 0;
  int count = 0;
  for (int i = 0; i < domains->Size(); ++i) {
    const KyrVqDomain* domain = (*domains)[i];
    // The location is read from the domain itself, and null entries are skipped: locations -1, 1,
    // -1 give 2.
    if (domain && domain->GetLocation() == -1) ++count;
  }
  return count;
}

void KyrVqCell::RemoveUpwardLink(KyrSubdOccurence*) {}

// The marks come first: the loops of a flagged face may bound a finite stretch of its plane, and
// an edge marked infinite may run over a bounded stretch of its line.
unsigned char KyrVqCell::HasInfiniteGeometry() {
  // The qualified name bypasses virtual dispatch, so the face's own mark needs the separate test
  // below.
  if (KyrOrxObject::GetInfinite()) return 1;
  const KyrVqFace* face = CastToFace();
  if (face && face->GetInfinite()) return 1;
  return HasBoundingBoxInfiniteGeometry();
}

// Dump ----------------------------------------------------------------------------------------

const char* KyrVqCell::LocationWord(short location) {
  switch (location) {
    case -1: return " Inner";
    case 0: return " Neutral";
    case 1: return " Outer";
    case 2: return " Full";
    case 3: return " In 3D";
    case 4: return " In 2D";
    default: return " Unknown";
  }
}

void KyrVqCell::Dump(KyrOrxOutput& out) const {
  const KyrVqLocatedDomains* domains = GetDomains();
  if (domains && domains->Size() > 0) {
    out << " " << domains->Size() << " Domains  : " << "\n";
    for (int i = 0; i < domains->Size(); ++i) {
      KyrVqDomain* domain = nullptr;
      // Access fills both variables; the location printed is the one it returns for entry i.
      short location = 0;
      domains->Access(i, domain, location);
      out << " [" << i << "] " << LocationWord(location) << " ";
      KyrVqName(out, domain, KyrVqNameShort);
      out << "\n";
    }
  }
  KyrVqTopology::Dump(out);
}
