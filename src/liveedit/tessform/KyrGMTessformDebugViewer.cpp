/*
 * Gathers the cells of a declarative manifold, has a body built from them, colours and displays
 * it, and can then halt at a debug check point. Each body made is kept in a list that the
 * destructor walks to take the bodies out of the factory. The factory is held as a plain pointer
 * and must therefore outlive the viewer.
 */
#include "KyrGMTessformDebugViewer.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrGeoFactory.h"
#include "KyrOrxActivateDebug.h"
#include "KyrOrxDebug.h"
#include "KyrOrxObject.h"
#include "KyrPersistentUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrGMTessformDebugViewer, kyrorxPoolTEMP, 3)

namespace {
// A null object, or one without bound implementation, is passed over without error.
void Colour(KyrIOrxObject* object, int red, int green, int blue) {
  if (KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr)
    impl->PutColor(red, green, blue);
}
}  // namespace

KyrGMTessformDebugViewer::KyrGMTessformDebugViewer(KyrSoftwareConfiguration* configuration,
                                                   KyrGeoFactory* factory)
    : configuration_(configuration), factory_(factory) {
  if (configuration_) configuration_->AddRef();
}

KyrGMTessformDebugViewer::~KyrGMTessformDebugViewer() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
  for (KyrBody* body : bodies_) {
    // The factory removes implementations, not interfaces, so each body is resolved to its
    // implementation first.
    KyrOrxObject* impl = body ? body->GetBoundImplementation() : nullptr;
    if (impl && factory_) factory_->Remove(impl);
  }
  bodies_.RemoveAll();
}

void KyrGMTessformDebugViewer::ShowDeclarativeManifold(KyrDeclarativeManifold* manifold,
                                                       KyrLiveBody* liveBody, int red, int green,
                                                       int blue, bool stop, const char* text) {
  if (!manifold || !liveBody || !liveBody->GetBody()) return;
  KyrListPtrKyrCellManifold cellManifolds;
  manifold->GetCellManifolds(cellManifolds);
  KyrListPtrKyrCell cells;
  for (KyrCellManifold* cellManifold : cellManifolds)
    if (cellManifold) cellManifold->GetCells(cells);
  KyrPersistentUtilities utilities(factory_, configuration_);
  KyrBody* body = utilities.CreateBodyFromCellPack(cells, nullptr, nullptr);
  if (body) {
    bodies_.Append(body);
    for (KyrCell* cell : cells) Colour(cell, red, green, blue);
    Colour(body, red, green, blue);
    KyrOrxDebug::Show(body->GetBoundImplementation());
  }
  if (stop) {
    KyrOrxActivateDebug debug("DeclarativeManifold");
    // The debug mode ends when this local object is destroyed at the end of the block, so it has
    // to stay alive across the check point.
    debug.SetSwitchOffOnDelete(true);
    KyrOrxActivateDebug::SetDebugMode(1);
    debug.CheckPoint(text);
  }
}
