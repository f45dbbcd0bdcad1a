#pragma once

#include "KyrCloneManager.h"
#include "KyrExtCloneManager.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

// Private helpers of the copies and moves of the model's objects through the clone and
// transformation managers (KyrVq*_Copy.cpp): the steps every copy of a cell takes.

/// A new empty object of the class of `source` in the manager's target factory, as a topology of
/// the model. Null after a null report without target factory or when none can be made.
inline KyrVqTopology* KyrVqCopyCreate(const KyrVqTopology& source, KyrCloneManager& manager) {
  KyrGeoFactory* target = manager.GetTargetFactory();
  KyrOrxObject* made = target ? source.CreateOfSameType(target) : nullptr;
  KyrVqTopology* copy = made ? made->CastToKyrVqTopology() : nullptr;
  if (!copy) KyrOrxnull(__FILE__, __LINE__);
  return copy;
}

/// Hands the clonable attributes of `source` to the manager's extended manager, for the pair
/// (source, `copy`); `copy` is null for a move in place. Nothing without attributes, without a
/// clonable one or without extended manager.
inline void KyrVqCopyReportAttributes(KyrVqTopology& source, KyrCloneManager& manager,
                                      KyrOrxObject* copy) {
  if (!source.HasAttributes()) return;
  KyrExtCloneManager* extension = manager.GetExtCloneManager();
  if (!extension) return;
  KyrListPtrKyrOrxAttribute attributes;
  if (!source.HasClonableAttribute(attributes)) return;
  extension->TodoReportClonableAttribute(source.GetInterface(),
                                         copy ? copy->GetInterface() : nullptr, attributes);
}

/// Lets `copy` join the upward context of the body being cloned, when there is one and it keeps
/// an upward-link cache.
inline void KyrVqCopyRegister(KyrVqTopology* copy) {
  if (copy && KyrVqBody::_CloneBody) copy->PropagateActivateWith(KyrVqBody::_CloneBody);
}

/// The image of `object` in the manager, as a topology of the model: null when there is none or
/// it is not a topology of the model (no report here; the callers report).
inline KyrVqTopology* KyrVqImageOf(KyrCloneManager& manager, KyrVqTopology* object) {
  KyrOrxObject* image = object ? manager.ComputeImage(object) : nullptr;
  return image ? image->CastToKyrVqTopology() : nullptr;
}
