/*
 * Collects objects during a live operation and writes them in batches to debug model dumps. The
 * manifold overload of Save reduces its input to cells, the cell overload builds one body from
 * them, and both end in the object overload, the one place that appends to objects_. That overload
 * calls the manifold overload again for each context of a contextual manifold, so one call can
 * record several objects. Flush writes the list and empties it.
 */
#include "KyrGMLiveNOrx.h"

#include <cstdint>
#include <string>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrContextualManifold.h"
#include "KyrGeoFactory.h"
#include "KyrGMTessformUtilities.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectName.h"
#include "KyrOrxObject.h"
#include "KyrRawColl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrUnicodeString.h"
#include "KyrVq_NOrx.h"
#include "live/KyrCellManifold.h"

KYR_DEFINE_POOL(KyrGMLiveNOrx, kyrorxPoolTEMP, 4)

namespace {
constexpr const char* kSwitch = "GMLiveNOrx";
// The flushes of every dump of the process; one debugging thread, no lock.
int32_t sFlushCounter = 0;
}  // namespace

bool KyrGMLiveNOrx::IsActive() { return KyrVq_NOrx::GetDebug(kSwitch) != nullptr; }

KyrGMLiveNOrx::KyrGMLiveNOrx(KyrGeoFactory* factory)
    : active_(IsActive()), configuration_(new KyrSoftwareConfiguration()), factory_(factory) {}

KyrGMLiveNOrx::~KyrGMLiveNOrx() {
  if (active_) Flush("AutoFlush");
  configuration_->Release();
  configuration_ = nullptr;
}

void KyrGMLiveNOrx::Save(const KyrListPtrKyrCell& cells, const char* name) {
  if (!active_) return;
  KyrListPtrKyrTopology topologies;
  for (int i = 1; i <= cells.Size(); ++i)
    if (cells[i]) topologies.Append(cells[i]);
  // A list holding nothing but null cells counts as empty here, so the body builder is not called
  // without topologies.
  if (topologies.Size() == 0 || !factory_) return;
  KyrBody* body = KyrSubdBooleanOperators::CreateBodyFromTopologies(factory_, configuration_,
                                                                     topologies);
  if (body) Save(body, name);
}

void KyrGMLiveNOrx::Save(const KyrListPtrKyrCellManifold& manifolds, const char* name) {
  if (!active_) return;
  KyrListPtrKyrCell cells;
  KyrGMTessformUtilities::GetCells(manifolds, cells);
  Save(cells, name);
}

void KyrGMLiveNOrx::Save(KyrIOrxObject* object, const char* name) {
  if (!active_ || !object) return;
  if (name && *name)
    if (auto* body = dynamic_cast<KyrBody*>(object))
      KyrIOrxObjectPutName(body, KyrUnicodeString(name));
  objects_.Append(object);
  auto* contextual = dynamic_cast<KyrContextualManifold*>(object);
  if (!contextual) return;
  KyrListPtrKyrCellManifold contexts;
  KyrRawCollint sides;
  contextual->GetContextManifolds(contexts, &sides);
  // The persistent tag names the manifold as its record does; one never streamed has none and
  // is told apart by its tag in the factory.
  KyrOrxObject* impl = object->GetImpl();
  int tagOfObject = impl ? impl->GetPersistentTag() : 0;
  if (tagOfObject == 0 && impl) tagOfObject = impl->GetTag();
  const unsigned tag = static_cast<unsigned>(tagOfObject);
  for (int i = 1; i <= contexts.Size(); ++i) {
    KyrListPtrKyrCellManifold context;
    context.Append(contexts[i]);
    // The side list may be shorter than the context list; a context without a side is named with
    // 0.
    const int side = i <= sides.Size() ? sides[i] : 0;
    // For name "Cut", tag 12, side 1 and the second context this gives "Cut_12_1_2"; a null name
    // leaves "_12_1_2".
    const std::string contextName = std::string(name ? name : "") + "_" + std::to_string(tag) +
                                    "_" + std::to_string(side) + "_" + std::to_string(i);
    Save(context, contextName.c_str());
  }
}

void KyrGMLiveNOrx::Flush(const char* name) {
  if (active_ && objects_.Size() > 0) {
    // Counting before the key is built makes the first dump of the process number 1, as in
    // "1_AutoFlush".
    ++sFlushCounter;
    const std::string key = std::to_string(sFlushCounter) + "_" + (name ? name : "");
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(key.c_str()))
      dump->SaveFederator(objects_, nullptr, "", 1);
  }
  // The list is emptied even when no dump was obtained for the key, so objects do not carry over
  // into the next flush.
  objects_.RemoveAll();
}
