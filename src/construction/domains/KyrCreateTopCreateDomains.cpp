// The creation functions of the create-domains tool and its one-call form.

#include "KyrCreateTopCreateDomains.h"

#include "CallTopToolsCreateDomains.h"
#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqTopToolsCreateDomains.h"

namespace {

// Every creation refuses more orientations than cells before it makes anything.
void CheckOrientationCount(const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations) {
  // Fewer orientations than cells are accepted: 3 cells with 2 orientations pass, 3 cells with 4
  // do not.
  if (orientations.Size() > cells.Size()) KyrVqThrowModelError(KyrVqModelErrorInconsistentLinks);
}

// The factory of a tool made on a body; a missing body or factory is a null report.
KyrGeoFactory* FactoryOf(KyrBody* body) {
  // A null body and a body without a factory end the same way; the creation functions then answer
  // null without making a tool.
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!factory) KyrOrxnull(__FILE__, __LINE__);
  return factory;
}

// A new tool, or null after a null report when the pool has no memory.
KyrVqTopToolsCreateDomains* Made(KyrVqTopToolsCreateDomains* tool) {
  if (!tool) KyrOrxnull(__FILE__, __LINE__);
  return tool;
}

// The tool's caller finishes the body itself: the tool leaves its result open.
KyrTopToolsCreateDomains* Finish(KyrVqTopToolsCreateDomains* tool) {
  // Every creation function ends here, so the tool used by CallTopToolsCreateDomains also runs
  // with freezing off.
  tool->SetFreezeMode(KyrBodyFreezeMode_Off);
  return tool;
}

// Takes the body a failed call made, with the domains the run put in it, out of its factory.
// The body is inactivated first: the cells active in its context would otherwise keep it alive
// outside the factory.
void RemoveFromFactory(KyrBody* body) {
  // A run that failed before making its body leaves nothing to remove. Otherwise the domains are
  // taken off at position 1 until none is left, because positions count from 1 and shift down
  // after each removal.
  if (!body) return;
  KyrOrxObject* impl = body->GetBoundImplementation();
  // Without an implementation or a container, or with a removal already under way, there is
  // nothing to take out.
  if (!impl || !impl->GetContainer() || impl->IsBeingRemoved()) return;
  while (body->GetNbDomains() > 0) body->RemoveDomain(body->GetDomain(1), 1);
  if (KyrOrxTopologyImpl::GetImplementVqBody(body)) KyrVqForceInactive(body);
  // Comes last, since the steps above still work on the body through its implementation.
  impl->GetContainer()->Remove(impl);
}

}  // namespace

KyrTopToolsCreateDomains* KyrCreateTopCreateDomains(KyrBody* body, const KyrListPtrKyrCell& cells,
                                                    const KyrRawCollint& orientations,
                                                    KyrListPtrKyrDomain* domains,
                                                    const KyrTopData& data) {
  CheckOrientationCount(cells, orientations);
  KyrGeoFactory* factory = FactoryOf(body);
  if (!factory) return nullptr;
  KyrVqTopToolsCreateDomains* tool = Made(new KyrVqTopToolsCreateDomains(factory, data));
  if (!tool) return nullptr;
  // The three closing arguments are addDomain on, dedicated off and no reference cell.
  tool->SetInputs(body, cells, orientations, domains, 1, 0, nullptr);
  return Finish(tool);
}

KyrTopToolsCreateDomains* KyrCreateTopCreateDomains(KyrBody* body, const KyrListPtrKyrCell& cells,
                                                    const KyrRawCollint& orientations,
                                                    KyrListPtrKyrDomain* domains,
                                                    unsigned char addDomain, KyrCell* cell,
                                                    KyrSoftwareConfiguration* configuration,
                                                    unsigned char dedicated) {
  CheckOrientationCount(cells, orientations);
  // A reference cell is refused in this form, before the body is even looked at;
  // KyrCreateTopCreateDomainsDEDICATED is the one that takes it.
  if (cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrGeoFactory* factory = FactoryOf(body);
  if (!factory) return nullptr;
  KyrVqTopToolsCreateDomains* tool = nullptr;
  if (configuration) {
    const KyrTopData data(configuration, nullptr);
    tool = Made(new KyrVqTopToolsCreateDomains(factory, data));
  } else {
    // A null configuration is tolerated here: it prints a warning and the tool is made from the
    // factory alone, whereas the form that takes a factory answers null in that case.
    KyrOrxOutput::GetOut() << "!!  WARNING !! You are calling KyrTopToolsCreateDomains with a NULL "
                              "KyrSoftwareConfiguration !! "
                           << KyrOrxEndl;
    tool = Made(new KyrVqTopToolsCreateDomains(factory));
  }
  if (!tool) return nullptr;
  tool->SetInputs(body, cells, orientations, domains, addDomain, dedicated, nullptr);
  return Finish(tool);
}

KyrTopToolsCreateDomains* KyrCreateTopCreateDomains(KyrGeoFactory* factory, const KyrTopData& data,
                                                    const KyrListPtrKyrCell& cells,
                                                    const KyrRawCollint& orientations) {
  CheckOrientationCount(cells, orientations);
  if (!factory || !data.GetSoftwareConfiguration()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrVqTopToolsCreateDomains* tool = Made(new KyrVqTopToolsCreateDomains(factory, data));
  if (!tool) return nullptr;
  // No body is given, so the one made by the run has to be fetched with GetResult afterwards.
  tool->SetInputs(nullptr, cells, orientations, nullptr, 1, 0, nullptr);
  return Finish(tool);
}

KyrTopToolsCreateDomains* KyrCreateTopCreateDomainsDEDICATED(
    KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
    KyrListPtrKyrDomain* domains, const KyrTopData& data, unsigned char addDomain,
    KyrCell* referenceCell) {
  CheckOrientationCount(cells, orientations);
  KyrGeoFactory* factory = FactoryOf(body);
  if (!factory) return nullptr;
  KyrVqTopToolsCreateDomains* tool = Made(new KyrVqTopToolsCreateDomains(factory, data));
  if (!tool) return nullptr;
  // The dedicated flag is fixed at 1 here, and the reference cell is passed on as received, null
  // included.
  tool->SetInputs(body, cells, orientations, domains, addDomain, 1, referenceCell);
  return Finish(tool);
}

KyrBody* CallTopToolsCreateDomains(KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
                                   const KyrListPtrKyrCell& cells,
                                   const KyrRawCollint& orientations,
                                   unsigned char authorizeAnyOrientation,
                                   KyrListPtrKyrDomain* domains) {
  if (!factory || !configuration) return nullptr;
  // Declared outside the try block so that the handlers and the code after them can still remove
  // the body and release the tool.
  KyrTopToolsCreateDomains* tool = nullptr;
  KyrBody* result = nullptr;
  try {
    const KyrTopData data(configuration, nullptr);
    tool = KyrCreateTopCreateDomains(factory, data, cells, orientations);
    if (tool) {
      tool->AuthorizeAnyOrientation(authorizeAnyOrientation);
      // Any answer other than 0 leaves result null, and that null is what makes the end of the
      // function remove the body.
      if (tool->Run() == 0) {
        result = tool->GetResult();
        if (domains) tool->GetDomains(*domains);
      }
    }
  } catch (KyrError& error) {
    // Tested before Flush, because such an error must reach the caller. The rethrow skips the
    // common ending, so the clean-up is done here first.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (tool) {
        RemoveFromFactory(tool->GetResult());
        tool->Release();
      }
      throw;
    }
    error.Flush();
    // Needed when the error comes from GetDomains, after result was set: the reset sends the body
    // to removal below instead of returning it.
    result = nullptr;
  } catch (...) {
    // The tool is still null when the error arose while it was being made; then there is nothing
    // to undo.
    if (tool) {
      RemoveFromFactory(tool->GetResult());
      tool->Release();
    }
    throw;
  }
  if (tool) {
    // The body is asked from the tool, so its removal has to precede the Release. On success it
    // stays in the factory and just the tool goes.
    if (!result) RemoveFromFactory(tool->GetResult());
    tool->Release();
  }
  return result;
}
