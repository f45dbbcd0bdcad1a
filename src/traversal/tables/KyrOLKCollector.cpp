/*
 * Manages a working body made by a factory: the constructor creates it, Add gives it a new shell
 * for the face, and the destructor asks the factory to remove it. The factory must therefore
 * outlive the collector. Two free functions give access to one process-wide object list and empty
 * it.
 */
#include "KyrOLKCollector.h"

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrVqBody.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"

KyrOLKCollector::KyrOLKCollector(KyrGeoFactory* factory) : factory_(factory) {
  if (factory_) body_ = factory_->CreateBody(1, "Unknown", nullptr, 0);
}

KyrOLKCollector::~KyrOLKCollector() {
  if (factory_ && body_) {
    // The factory is given the implementation object behind the body, not the body interface
    // itself.
    if (KyrOrxObject* impl = body_->GetImpl(1)) factory_->Remove(impl);
  }
  body_ = nullptr;
  factory_ = nullptr;
}

void KyrOLKCollector::Add(KyrFace* face) {
  KyrVqBody* body = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr;
  if (!body) return;
  KyrVqShell* shell = body->CreateShellInContainer(3);
  if (!shell) return;
  body->AddDomain(static_cast<KyrDomain*>(shell->GetInterface()), 3);
  if (KyrVqFace* vqFace = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr)
    shell->AddCellImpl(vqFace, 1);
}

KyrListPtrKyrIOrxObject& GetEdgeDomainUnStreamList() {
  // Made once, safely when two threads ask at once, and destroyed at process exit.
  static KyrListPtrKyrIOrxObject list;
  return list;
}

// Only the entries go; the list object stays, so references to it remain valid.
void PurgeEdgeDomainUnStreamList() { GetEdgeDomainUnStreamList().RemoveAll(); }
