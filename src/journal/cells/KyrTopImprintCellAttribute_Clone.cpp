/*
 * Gives a cloned edge the imprint object shared in its own factory's container, making that object
 * on first need.
 */
#include "KyrOrxAttributeContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopImprintCellAttribute.h"

// A clone carries the shared attribute of its own factory, never the source's object.
KyrOrxAttribute* KyrTopImprintCellAttribute::ReportClonableAttributes(KyrCloneManager*,
                                                                      KyrOrxObject* source,
                                                                      KyrOrxObject* target) {
  if (!source || !target || source == target) return nullptr;
  // Both cells must be edges; any other pair leaves before a container is asked for.
  if (!source->IsATypeOf(KyrOrxTopologyImpl::kEdgeCode) ||
      !target->IsATypeOf(KyrOrxTopologyImpl::kEdgeCode))
    return nullptr;
  KyrOrxAttributeContainer* container = KyrOrxAttributeContainer::GetContainer(
      target->GetFactory(), KyrOrxAttributeContainer::kCreateMode);
  if (!container) return nullptr;
  KyrTopImprintCellAttribute* shared = GetShared(container);
  if (!shared) shared = CreateKyrTopImprintCellAttribute(container);
  if (!shared) return nullptr;
  // Compares objects, not just presence: a target that already carries this very object is not
  // given it twice.
  if (GetOn(target) != shared) target->AddAttribute(shared);
  return shared;
}
