// The small services of the factory hook: the estimated position of a vertex, a domain no
// longer touched, the cleaner replace mode of a factory's topology.

#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrOrxContainer.h"
#include "KyrOrxContainerCleanerMode.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPoint.h"
#include "KyrVertex.h"
#include "KyrVqDomain.h"
#include "KyrVqVertex.h"

void KyrOrxTopoVqMODEL::EstimateBaryCenter(KyrVertex* vertex, KyrMathPoint& point,
                                           KyrSoftwareConfiguration* configuration) {
  if (!vertex) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  if (KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex)) {
    vq->EstimateBaryCenter(point, configuration);
    return;
  }
  // The interface of a vertex of another library offers its point alone.
  KyrPoint* own = vertex->GetPoint();
  if (!own) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  point = own->GetMathPoint();
}

void KyrOrxTopoVqMODEL::ResetTouched(KyrDomain* domain) {
  if (KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr)
    vq->SetTouched(false);
}

void KyrOrxTopoVqMODEL::SetCleanerReplaceMode(KyrGeoFactory* factory, short mode) {
  KyrOrxContainer* container = factory ? factory->GetImplContainer() : nullptr;
  if (!container) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxContainerSetCleanerReplaceMode(container, mode);
}
