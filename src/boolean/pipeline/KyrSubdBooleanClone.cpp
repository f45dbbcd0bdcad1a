// Cloning of bodies: new domains that hold the very cells of existing ones (with the same
// orientations), so that a new body shares the cells of its sources instead of copying them.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrTopTools.h"
#include "KyrTopologicalOperator.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

namespace {

// The Vq body behind `body`; the engine internal error when there is none.
KyrVqBody* VqBodyOf(KyrBody* body) {
  KyrVqBody* vq = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError();
  return vq;
}

}  // namespace

// Builds the new domain through the target body but does not add it to that body's own list:
// CloneBodies and CloneBody do so with AddDomain on the returned pointer. A null argument gives
// null, while a failed lookup or creation raises the internal error.
KyrDomain* KyrTopologicalOperator::CloneDomain(KyrBody* target, KyrDomain* source) {
  if (!target || !source) return nullptr;
  KyrVqBody* body = VqBodyOf(target);
  KyrVqDomain* from = KyrOrxTopologyImpl::GetImplementVqDomain(source);
  if (!from) KyrSubdBlockThrowInternalError();
  const short low = from->GetLowDimension();
  KyrDomain* created = body->CreateDomain(low, 3, 3);
  // One test covers two failures, since a domain that was not created also leaves this pointer
  // null.
  KyrVqDomain* to = created ? KyrOrxTopologyImpl::GetImplementVqDomain(created) : nullptr;
  if (!to) KyrSubdBlockThrowInternalError();
  const int uses = from->GetNbCellUses();
  // Cell uses are numbered from 1 to the count inclusive. A source of low dimension 2 with six
  // uses gets six AddCell calls and never reaches CloneVolume.
  for (int i = 1; i <= uses; ++i) {
    short orientation = 0;
    KyrCell* cell = from->GetCell(i, &orientation);
    if (!cell) KyrSubdBlockThrowInternalError();
    if (low == 3) {
      // The new volume stays in the body; the lump keeps the source volume, as it was.
      CloneVolume(target, dynamic_cast<KyrVolume*>(cell));
    }
    to->AddCell(cell, orientation);
  }
  return created;
}

// Goes one level below the volume: each bounding domain is created anew, then filled with the
// source's own cells, so the two volumes have distinct domains but common cells.
KyrVolume* KyrTopologicalOperator::CloneVolume(KyrBody* target, KyrVolume* source) {
  if (!target || !source) return nullptr;
  KyrVqBody* body = VqBodyOf(target);
  KyrVqCell* from = KyrOrxTopologyImpl::GetImplementVqCell(source);
  if (!from) KyrSubdBlockThrowInternalError();
  KyrVolume* created = body->CreateVolume();
  KyrVqCell* to = created ? KyrOrxTopologyImpl::GetImplementVqCell(created) : nullptr;
  if (!to) KyrSubdBlockThrowInternalError();
  const int count = from->GetNbDomains();
  for (int d = 1; d <= count; ++d) {
    short location = 0;
    KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(from->GetDomain(d, &location));
    if (!domain) KyrSubdBlockThrowInternalError();
    // Both dimensions and the location come from the source domain here, whereas CloneDomain keeps
    // only the low dimension and passes 3 for the others.
    KyrDomain* made = body->CreateDomain(domain->GetLowDimension(), domain->GetHighDimension(),
                                         domain->GetLocation(nullptr));
    KyrVqDomain* copy = made ? KyrOrxTopologyImpl::GetImplementVqDomain(made) : nullptr;
    if (!copy) KyrSubdBlockThrowInternalError();
    to->AddDomainWithLocation(made, 10);
    const int uses = domain->GetNbCellUses();
    for (int i = 1; i <= uses; ++i) {
      short orientation = 0;
      KyrCell* cell = domain->GetCell(i, &orientation);
      if (!cell) KyrSubdBlockThrowInternalError();
      copy->AddCell(cell, orientation);
    }
  }
  return created;
}

// Gathers the domains of all sources in array order: bodies with 2 and 3 domains give one body
// with 5. A body listed twice is cloned twice, as nothing here looks for duplicates.
KyrBody* KyrTopologicalOperator::CloneBodies(KyrBody** bodies, int count) {
  if (!bodies || count < 1) return nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* created = factory->CreateBody(1, "", __FILE__, __LINE__);
  KyrVqBody* body = VqBodyOf(created);
  for (int b = 0; b < count; ++b) {
    // The array counts from 0 but domains count from 1. A null entry raises the internal error
    // instead of being skipped.
    KyrVqBody* source = VqBodyOf(bodies[b]);
    const int domains = source->GetNbDomains();
    for (int d = 1; d <= domains; ++d)
      body->AddDomain(CloneDomain(created, source->GetDomain(d)), 3);
  }
  return created;
}

KyrBody* KyrTopologicalOperator::CloneBody(KyrBody* source) {
  if (!source) return nullptr;
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  KyrBody* created = KyrTopTools::CreateBodyWithTheSameTypeOf(source, factory, 1);
  // Also catches a failed creation, because VqBodyOf raises the error on a null body.
  KyrVqBody* body = VqBodyOf(created);
  KyrVqBody* from = VqBodyOf(source);
  const int domains = from->GetNbDomains();
  for (int d = 1; d <= domains; ++d)
    body->AddDomain(CloneDomain(created, from->GetDomain(d)), 3);
  return created;
}
