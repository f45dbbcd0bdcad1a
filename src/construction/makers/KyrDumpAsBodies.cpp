/*
 * Collects temporary bodies while an algorithm runs and dumps and removes them together on
 * destruction. The overloads of Save all end in the one taking a list of topologies, which makes
 * the body, and a non-null `factory_` serves as the on switch that each of them tests first.
 */
#include "KyrDumpAsBodies.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrOrxChainRecord.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopology.h"
#include "KyrVq_NOrx.h"
#include "NewTopoProtectedUtilities.h"

KYR_DEFINE_POOL(KyrDumpAsBodies, kyrorxPoolTEMP, 2)

KyrDumpAsBodies::KyrDumpAsBodies(KyrGeoFactory* factory, const KyrUnicodeString& name)
    : name_(name) {
  // Otherwise `factory_` keeps its null initializer, which is what makes the later calls do
  // nothing.
  if (KyrVq_NOrx::GetDebug("DumpAsBodies", "", 0)) factory_ = factory;
}

KyrDumpAsBodies::~KyrDumpAsBodies() {
  if (factory_) {
    // The dump comes before the removal because it reads the bodies; the removal happens even when
    // this second switch is off.
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(name_.CastToCharPtr(), "", 0))
      dump->SaveObjects(bodies_, "", 1);
    for (int i = 1; i <= bodies_.Size(); ++i)
      if (bodies_[i]) factory_->Remove(bodies_[i]->GetImpl());
    bodies_.RemoveAll();
  }
  factory_ = nullptr;
  name_ = KyrUnicodeString();
}

void KyrDumpAsBodies::Save(const KyrListPtrKyrTopology& topologies, const KyrUnicodeString& name) {
  if (!factory_ || topologies.Size() == 0) return;
  auto* configuration = new KyrSoftwareConfiguration();
  KyrBody* body = nullptr;
  try {
    body = NewTopoProtectedUtilities::CreateBodyFromTopologies(factory_, configuration, topologies);
  } catch (...) {
    // The configuration serves this one call, so it is released on the failing path too before the
    // error passes on.
    configuration->Release();
    throw;
  }
  configuration->Release();
  if (!body) return;
  KyrBodyPutName(body, name);
  bodies_.Append(body);
}

void KyrDumpAsBodies::Save(const KyrListPtrKyrCell& cells, const KyrUnicodeString& name) {
  if (!factory_ || cells.Size() == 0) return;
  KyrListPtrKyrTopology topologies;
  // These lists count from 1, so the bound is inclusive.
  for (int i = 1; i <= cells.Size(); ++i) topologies.Append(cells[i]);
  Save(topologies, name);
}

void KyrDumpAsBodies::Save(const KyrListPtrKyrFace& faces, const KyrUnicodeString& name) {
  if (!factory_ || faces.Size() == 0) return;
  KyrListPtrKyrTopology topologies;
  for (int i = 1; i <= faces.Size(); ++i) topologies.Append(faces[i]);
  Save(topologies, name);
}

void KyrDumpAsBodies::Save(KyrTopology* topology, const KyrUnicodeString& name) {
  if (!factory_ || !topology) return;
  KyrListPtrKyrTopology topologies;
  topologies.Append(topology);
  Save(topologies, name);
}
