/*
 * Carries manifold names from the input bodies of an operation to its output body.
 * CreateImageManifolds first gathers the named manifolds into a map with the live body each was
 * found in. CarryThroughJournal then deals with manifolds the journal shows as replaced and
 * removes them from the map, and CarryUnchanged files the names of those the output still
 * contains. That order matters: in strict mode the last step expects to find everything left in
 * the map.
 */
#include "KyrDRepNameCarrierAgent.h"

#include <algorithm>
#include <memory>
#include <new>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrCellManifoldsManager.h"
#include "KyrDMAgentContext.h"
#include "KyrDRepLabelOrx.h"
#include "KyrDRepName.h"
#include "KyrError.h"
#include "KyrGMDRepLabelUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxJournalItem.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxObjectHashTable.h"
#include "KyrtfoAgentInputDataCarrier.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldParamId.h"

KYR_DEFINE_POOL(KyrDRepNameCarrierAgent, kyrorxPoolTEMP, 3)

namespace {
// The line comes from the caller so that the error points at the failed check and not at this
// helper.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

KyrOrxContainer* ContainerOf(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? impl->GetContainer() : nullptr;
}

// The declarative manifolds of the cell manifolds of `objects`, each once, in order. A cell
// manifold without declarative manifold counts as one null entry: an item whose only parent or
// child it is raises, and one where it stands beside others has more than one.
void DeclarativeOf(const KyrListPtrKyrIOrxObject& objects, KyrListPtrKyrDeclarativeManifold& out,
                   const KyrListPtrKyrDeclarativeManifold* handled) {
  for (KyrIOrxObject* object : objects) {
    auto* cellManifold = dynamic_cast<KyrCellManifold*>(object);
    if (!cellManifold) Invalid(__LINE__);
    KyrDeclarativeManifold* declarative = cellManifold->GetDeclarativeManifold();
    if (out.Locate(declarative) != 0) continue;
    // Skipping handled parents can make an item usable: with parents A and B and A already
    // handled, B counts as the single parent.
    if (handled && handled->Locate(declarative) != 0) continue;
    out.Append(declarative);
  }
}

KyrDRepNameCarrierAgent::NamedMap::iterator Find(KyrDRepNameCarrierAgent::NamedMap& named,
                                                  KyrDeclarativeManifold* manifold) {
  return std::find_if(named.begin(), named.end(),
                      [&](const auto& entry) { return entry.first == manifold; });
}
}  // namespace

long KyrDRepNameCarrierAgent::CreateImageManifolds() {
  KyrCellManifoldsManager* manager = GetCellManifoldsManager();
  auto* output =
      manager ? dynamic_cast<KyrLiveBodyOrx*>(manager->GetOutputLiveBody()) : nullptr;
  if (!output) return KYR_E_FAIL;
  std::vector<KyrLiveBodyOrx*> inputs;
  // Input bodies are numbered from 1; null ones and those of another implementation are left out.
  for (int i = 1; i <= manager->GetNbOfInputBodies(); ++i)
    if (auto* live = dynamic_cast<KyrLiveBodyOrx*>(manager->GetInputLiveBody(i)))
      inputs.push_back(live);
  NamedMap named;
  // Inputs go first because CollectNamed keeps the first entry for a manifold: one also found in a
  // context body stays paired with its input body.
  CollectNamed(inputs, named);
  // Then the live bodies of the agent context that are not inputs.
  KyrDMAgentContext* context = GetAgentContext();
  if (KyrListPtrKyrLiveBody* listed = context ? context->GetInputLiveBodies() : nullptr) {
    std::vector<KyrLiveBodyOrx*> more;
    for (KyrLiveBody* live : *listed) {
      auto* orx = dynamic_cast<KyrLiveBodyOrx*>(live);
      if (orx && std::find(inputs.begin(), inputs.end(), orx) == inputs.end()) more.push_back(orx);
    }
    CollectNamed(more, named);
  }
  if (named.empty()) return 0;
  long status = CarryThroughJournal(GetCellManifoldJournal(), named, output);
  // A failed journal step ends the run with its own status, and the unchanged manifolds are not
  // filed.
  if (!KyrFailed(status)) {
    KyrtfoAgentInputDataCarrier* carrier = manager->GetAgentInputDataCarrier();
    status = CarryUnchanged(named, output, carrier && carrier->GetLocalBuild());
  }
  return status;
}

void KyrDRepNameCarrierAgent::CollectNamed(const std::vector<KyrLiveBodyOrx*>& liveBodies,
                                           NamedMap& named) {
  std::vector<KyrLiveBodyOrx*> met;
  for (KyrLiveBodyOrx* live : liveBodies) {
    if (!live || std::find(met.begin(), met.end(), live) != met.end()) continue;
    met.push_back(live);
    KyrOrxObjectHashTable manifolds;
    live->GetManifoldWithPersistentName(manifolds);
    for (int i = 0; i < manifolds.Size(); ++i) {
      KyrOrxObject* impl = manifolds.Get(i);
      auto* manifold = impl ? dynamic_cast<KyrDeclarativeManifold*>(impl->GetInterface()) : nullptr;
      if (manifold && Find(named, manifold) == named.end()) named.emplace_back(manifold, live);
    }
  }
}

long KyrDRepNameCarrierAgent::CarryThroughJournal(KyrOrxJournalList* journal, NamedMap& named,
                                                  KyrLiveBodyOrx* output) const {
  // Without a journal no replacement is known, so the full map passes on to CarryUnchanged.
  if (!journal || !output) return 0;
  KyrOrxContainer* factory = output->GetBody() ? ContainerOf(output->GetBody()) : nullptr;
  if (!factory) Invalid(__LINE__);
  long status = 0;
  KyrListPtrKyrDeclarativeManifold handled;
  std::vector<KyrOrxJournalItem*> items;
  journal->CollectItems(items);
  for (KyrOrxJournalItem* item : items) {
    if (named.empty() || KyrFailed(status)) break;
    KyrListPtrKyrDeclarativeManifold parents;
    DeclarativeOf(item->GetFirstObjs(), parents, &handled);
    // Items with no parent left, or with several, give no single source for a name; their parents
    // stay in the map.
    if (parents.Size() != 1) continue;
    KyrDeclarativeManifold* parent = parents[1];
    if (!parent) Invalid(__LINE__);
    const int type = item->GetType();
    if (!parent->HasDRepName()) continue;
    // A parent in another container than the output body always goes on. In the same container
    // type 23 goes on, type 21 is skipped, and other types go on when strict mode is off. A
    // skipped parent stays in the map for a later item or for CarryUnchanged.
    if (!(ContainerOf(parent) != factory || type == 23 || (type != 21 && !strict_))) continue;
    KyrListPtrKyrDeclarativeManifold children;
    DeclarativeOf(item->GetLastObjs(), children, nullptr);
    auto entry = Find(named, parent);
    if (entry == named.end()) continue;
    KyrListPtrKyrManifoldParamId identifiers;
    // The lookup uses the live body stored with the parent, since the name was published there and
    // not in the output.
    KyrDRepName* name =
        KyrGMDRepLabelUtilities::IsPublishedManifold(entry->second, parent, &identifiers);
    bool real = false;
    // One identifier that is not a null parameter is enough to make the loss of this name an error
    // in strict mode.
    for (KyrManifoldParamId* identifier : identifiers)
      if (identifier && !identifier->GetAsNullManifoldParam()) real = true;
    if (children.Size() == 1) {
      KyrDeclarativeManifold* child = children[1];
      if (!parent->HasDRepName()) Invalid(__LINE__);
      // Only a manifold of the parent's named kind takes its name (two joint chamfers are not
      // of one kind).
      if (KyrGMTessformUtilities::HaveDeclarativeManifoldsSameType(parent, child)) {
        KyrListPtrKyrManifold one;
        one.Append(child);
        // Within one container the child receives the parent's own name and published identifiers.
        // Across containers a label is made on the child, and the name it holds is filed with an
        // empty identifier list.
        if (ContainerOf(parent) == ContainerOf(child)) {
          status = KyrGMDRepLabelUtilities::PushLabelRequest(output, name, one, identifiers);
        } else {
          // The label must live until the request has been pushed, because the name is taken from
          // it.
          std::unique_ptr<KyrDRepLabel> label(child->CreateDRepLabel(output));
          if (label)
            status = KyrGMDRepLabelUtilities::PushLabelRequest(
                output, KyrGMDRepLabelUtilities::GetDRepName(label.get()), one,
                KyrListPtrKyrManifoldParamId());
        }
      }
      // Marked even when the kinds differ and nothing was filed, so later items no longer count
      // this parent.
      handled.Append(parent);
    } else if (strict_ && real) {
      Invalid(__LINE__);
    }
    // The entry leaves the map whether or not its name was carried, so CarryUnchanged neither
    // files nor counts it. With three named manifolds and one erased here, the strict count there
    // is made against two.
    named.erase(entry);
  }
  return status;
}

long KyrDRepNameCarrierAgent::CarryUnchanged(const NamedMap& named, KyrLiveBodyOrx* output,
                                             bool localBuild) const {
  if (!output) return KYR_E_FAIL;
  if (named.empty()) return 0;
  size_t found = 0;
  for (const auto& entry : named) {
    KyrDeclarativeManifold* manifold = entry.first;
    // A manifold the output does not contain is passed over without being counted, which the
    // strict check below notices.
    if (output->Contains(manifold) != KYR_S_OK) continue;
    if (!manifold->HasDRepName()) Invalid(__LINE__);
    KyrListPtrKyrManifoldParamId identifiers;
    KyrDRepName* name =
        KyrGMDRepLabelUtilities::IsPublishedManifold(entry.second, manifold, &identifiers);
    KyrListPtrKyrManifold one;
    one.Append(manifold);
    KyrGMDRepLabelUtilities::PushLabelRequest(output, name, one, identifiers);
    ++found;
  }
  // With five entries and four found, a strict agent raises unless the build is local; without
  // strict mode the missing one is accepted.
  if (strict_ && found != named.size() && !localBuild) Invalid(__LINE__);
  return 0;
}

KyrDRepNameCarrierAgent* KyrCreateDRepNameCarrierAgent(bool strict) {
  return new KyrDRepNameCarrierAgent(strict);
}
