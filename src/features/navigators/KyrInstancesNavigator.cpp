/*
 * Checks that the attributes carried by a tree of cell-manifold groups fit together. The
 * constructor takes the instances specification from the top group; CheckModel then starts
 * CheckGroup there, and CheckGroup goes down through the sons and adds up the inconsistencies.
 * When it meets a reference group it asks the owning navigator, a pattern's or an offset's, which
 * cell manifolds are its references. With an output, an inconsistency is written and the walk goes
 * on; without one it becomes an error that CheckModel turns into a count.
 */
#include "KyrInstancesNavigator.h"

#include "KyrCellManifoldOffsetNavigator.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrError.h"
#include "KyrFeatureImages.h"
#include "KyrInstancesManifoldDefinitionAttribute.h"
#include "KyrNotYetBuilt.h"
#include "KyrOffsetReferenceManifoldAttribute.h"
#include "KyrOrxOutput.h"
#include "KyrPatternReferenceManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopOpInError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldAttribute.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrInstancesNavigator, kyrorxPoolTEMP, 32)

KyrInstancesNavigator::KyrInstancesNavigator(KyrSoftwareConfiguration* configuration,
                                             KyrCellManifoldGroup* group,
                                             KyrCellManifoldGroupNavigator* owner)
    : configuration_(configuration), group_(group), owner_(owner) {
  // The reference is taken before the attribute is tested, so the failing branch below must give
  // it back itself: the destructor does not run for an object whose constructor throws.
  if (configuration_) configuration_->AddRef();
  KyrManifoldAttribute* attribute = group_ ? group_->GetManifoldAttribute() : nullptr;
  specification_ = attribute ? attribute->GetAsInstancesManifoldSpecificationAttribute() : nullptr;
  if (!specification_) {
    if (configuration_) configuration_->Release();
    configuration_ = nullptr;
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
}

KyrInstancesNavigator::~KyrInstancesNavigator() {
  if (configuration_) configuration_->Release();
}

long KyrInstancesNavigator::CheckModel(int& errors, KyrOrxOutput* out) {
  errors = 0;
  try {
    return CheckGroup(group_, errors, out);
  } catch (KyrError& error) {
    // An error that says something is not yet built goes on to the caller; another is flushed and
    // shows up as a count, because the status returned is then 0.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    // A throw from a son's check leaves that son's count behind in its parent's childErrors. With
    // one bad grandson and no output, errors is still 0 here and becomes 1.
    if (errors == 0) errors = 1;
  }
  return 0;
}

namespace {
enum class Kind { kNone, kSpecification, kInstance, kReference, kLateralFaces };

// The tests run in order and the first non-null answer decides, so an attribute that answers to
// several kinds is classed by the earliest.
Kind KindOf(KyrManifoldAttribute* attribute) {
  if (attribute->GetAsInstancesManifoldSpecificationAttribute()) return Kind::kSpecification;
  if (attribute->GetAsInstancesManifoldAttribute()) return Kind::kInstance;
  if (attribute->GetAsInstancesReferenceManifoldAttribute()) return Kind::kReference;
  if (attribute->GetAsOffsetLateralFacesManifoldAttribute()) return Kind::kLateralFaces;
  return Kind::kNone;
}

// Writes one inconsistency of `group` on `out`; without output an inconsistency is an error.
void Report(KyrOrxOutput* out, KyrCellManifoldGroup* group, const char* what, int line) {
  if (!out) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
  // A message that cannot be written must not stop the check: apart from the two kinds passed on
  // below, the error is flushed and the walk continues.
  try {
    *out << "Erreur dans la KyrCellManifoldGroup#" << KyrFeatureImages::TagOf(group) << what
         << "\n";
  } catch (KyrTopOpInError&) {
    throw;
  } catch (KyrError& error) {
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
  }
}
}  // namespace

long KyrInstancesNavigator::CheckGroup(KyrCellManifoldGroup* group, int& errors,
                                       KyrOrxOutput* out) {
  KyrManifoldAttribute* attribute = group ? group->GetManifoldAttribute() : nullptr;
  // These are preconditions rather than inconsistencies: a son without attribute or a missing
  // owner ends the check with a throw, even when there is an output.
  if (!attribute || !owner_) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  errors = 0;
  const Kind kind = KindOf(attribute);
  if (kind == Kind::kNone) {
    // Counted before the throw, so that for the top group CheckModel finds 1 already in errors.
    ++errors;
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  if (kind == Kind::kReference) {
    // The group's reference cell manifold (a pattern's, or an offset's single one) must be one
    // of the owner's reference cell manifolds.
    KyrCellManifold* own = nullptr;
    KyrListPtrKyrCellManifold references;
    auto* pattern = dynamic_cast<KyrCellManifoldPatternNavigator*>(owner_);
    auto* offset = dynamic_cast<KyrCellManifoldOffsetNavigator*>(owner_);
    if (auto* reference = dynamic_cast<KyrPatternReferenceManifoldAttribute*>(attribute)) {
      own = reference->GetReferenceCellManifold();
    } else if (auto* offsetReference = attribute->GetAsOffsetReferenceManifoldAttribute()) {
      own = offsetReference->GetReferenceCellManifold();
    } else {
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    }
    // At most one of the two lists is asked for, the pattern's first; an owner that is neither
    // cannot say what its references are.
    if (pattern)
      pattern->GetReferenceCellManifolds(references);
    else if (offset)
      offset->GetReferenceCellManifolds(references);
    else
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    // With no references there is nothing to compare with, so the check stops instead of counting
    // a mismatch.
    if (references.Size() == 0) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    // Locate answers 0 for an element that is not in the list.
    if (references.Locate(own) == 0) {
      ++errors;
      if (!out) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      try {
        *out << "Erreur dans la KyrCellManifoldGroup#" << KyrFeatureImages::TagOf(group)
             << " : La RefCellManifold#" << KyrFeatureImages::TagOf(own)
             << " de l'attribut n'appartient pas aux KyrCellManifolds de la Reference" << "\n";
      } catch (KyrTopOpInError&) {
        throw;
      } catch (KyrError& error) {
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        error.Flush();
      }
    }
  }
  KyrListPtrKyrCellManifoldGroup children;
  group->GetSons(children);
  // A reference group must be a leaf. Sons found under it are reported once for the group, then
  // still checked below.
  if (kind == Kind::kReference && children.Size() > 0) {
    ++errors;
    Report(out, group,
           " : L'attribut est un KyrInstancesReferenceManifoldAttribute alors que le group "
           "possède des fils ",
           __LINE__);
  }
  for (KyrCellManifoldGroup* child : children) {
    KyrManifoldAttribute* own = child ? child->GetManifoldAttribute() : nullptr;
    if (!own) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    const Kind childKind = KindOf(own);
    // Two rules for each son: a specification holds instances, references or lateral faces, and an
    // instance sits directly under a specification. A specification under a specification breaks
    // the first, an instance under an instance the second, while a reference under an instance
    // passes both.
    const bool underSpecification =
        kind != Kind::kSpecification || childKind == Kind::kInstance ||
        childKind == Kind::kReference || childKind == Kind::kLateralFaces;
    const bool instanceUnderSpecification =
        childKind != Kind::kInstance || kind == Kind::kSpecification;
    if (!underSpecification || !instanceUnderSpecification) {
      ++errors;
      Report(out, group, " : Incoherence entre l'attribut et les fils du groupe ", __LINE__);
    }
    // CheckGroup sets its count to 0 on entry, so the son needs a count of its own; passing errors
    // would wipe what was found so far.
    int childErrors = 0;
    CheckGroup(child, childErrors, out);
    errors += childErrors;
  }
  return 0;
}
