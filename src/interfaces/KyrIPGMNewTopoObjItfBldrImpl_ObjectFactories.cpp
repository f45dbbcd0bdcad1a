// Object factories: internal objects returned unwrapped.
#include <new>

#include "KyrContextForFastRunExt.h"
#include "KyrDRepLabelRequestOrx.h"
#include "KyrDRepNavigatorBridgeImpl.h"
#include "KyrDisconnectGateway.h"
#include "KyrDoubleManifoldParamImpl.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrFaceAnalyzerImpl.h"
#include "KyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrIntManifoldParamImpl.h"
#include "KyrManifoldModificationOrx.h"
#include "KyrNullManifoldParamImpl.h"
#include "KyrTopAnalysisToolsImpl.h"
#include "KyrTopJournalTools.h"
#include "KyrTransfoManifoldParamImpl.h"
#include "KyrVectorManifoldParamImpl.h"
#include "KyrWallFacesAnalyzerImpl.h"

KyrTopJournalTools* KyrIPGMNewTopoObjItfBldrImpl::NewKyrTopJournalTools(
    KyrOrxJournalList* journal, KyrBody* outputBody, KyrSoftwareConfiguration* configuration) {
  return new (std::nothrow) KyrTopJournalTools(journal, outputBody, configuration);
}

KyrDisconnectGateway* KyrIPGMNewTopoObjItfBldrImpl::NewKyrDisconnectGateway(
    KyrDisconnectEngine* engine, KyrSoftwareConfiguration* configuration) {
  return new (std::nothrow) KyrDisconnectGateway(engine, configuration);
}

KyrDisconnectGateway* KyrIPGMNewTopoObjItfBldrImpl::NewKyrDisconnectGateway2(
    KyrDisconnectEngine* engine, KyrSoftwareConfiguration* configuration) {
  return new (std::nothrow) KyrDisconnectGateway(engine, configuration);
}

KyrFaceAnalyzerImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrFaceAnalyzerImpl(
    KyrSoftwareConfiguration* configuration, KyrCellManifold* manifold) {
  return new (std::nothrow) KyrFaceAnalyzerImpl(configuration, manifold);
}

KyrFaceAnalyzerImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrFaceAnalyzerImpl(
    KyrSoftwareConfiguration* configuration, KyrCellManifold* manifold, KyrLiveBody* liveBody,
    unsigned char flag) {
  return new (std::nothrow) KyrFaceAnalyzerImpl(configuration, manifold, liveBody, flag);
}

KyrFaceAnalyzerImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrFaceAnalyzerImpl(
    KyrSoftwareConfiguration* configuration, KyrFace* face, unsigned char flag, KyrBody* body) {
  return new (std::nothrow) KyrFaceAnalyzerImpl(configuration, face, flag, body);
}

KyrFaceAnalyzerImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrFaceAnalyzerImpl(
    KyrSoftwareConfiguration* configuration, KyrFace* face, KyrBody* body,
    unsigned char useGeometry, unsigned char useRecognition) {
  return new (std::nothrow)
      KyrFaceAnalyzerImpl(configuration, face, body, useGeometry, useRecognition);
}

KyrWallFacesAnalyzerImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrWallFacesAnalyzerImpl(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrFace* first,
    KyrFace* second, unsigned char logicalOffsetCheck, unsigned char pointProjectionCheck,
    unsigned char normalProjectionCheck, KyrBody* body) {
  return new (std::nothrow)
      KyrWallFacesAnalyzerImpl(factory, configuration, first, second, logicalOffsetCheck,
                               pointProjectionCheck, normalProjectionCheck, body);
}

KyrTopAnalysisToolsImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrTopAnalysisToolsImpl(
    KyrSoftwareConfiguration* configuration, KyrGeoFactory* factory, KyrBody* body) {
  return new (std::nothrow) KyrTopAnalysisToolsImpl(configuration, factory, body);
}

KyrExplicitCheck* KyrIPGMNewTopoObjItfBldrImpl::NewKyrExplicitCheck() {
  return new KyrExplicitCheck();
}

KyrExplicitCheck* KyrIPGMNewTopoObjItfBldrImpl::NewKyrExplicitCheck(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  return new KyrExplicitCheck(factory, configuration);
}

KyrContextForFastRunExt* KyrIPGMNewTopoObjItfBldrImpl::NewKyrContextForFastRunExt() {
  return new KyrContextForFastRunExt();
}

KyrDRepNavigatorBridgeImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrDRepNavigatorBridgeImpl(
    const KyrTopData& data, KyrLiveBody* liveBody) {
  return new (std::nothrow) KyrDRepNavigatorBridgeImpl(data, liveBody);
}

KyrDoubleManifoldParamImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrDoubleManifoldParamImpl(
    int key, int description, double value) {
  return new KyrDoubleManifoldParamImpl(key, description, value);
}

KyrIntManifoldParamImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrIntManifoldParamImpl(int key,
                                                                                  int description,
                                                                                  int value) {
  return new KyrIntManifoldParamImpl(key, description, value);
}

KyrVectorManifoldParamImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrVectorManifoldParamImpl(
    int key, int description, const KyrMathVector& value) {
  return new KyrVectorManifoldParamImpl(key, description, value);
}

KyrTransfoManifoldParamImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrTransfoManifoldParamImpl(
    int key, int description, const KyrMathTransformation& value) {
  return new KyrTransfoManifoldParamImpl(key, description, value);
}

KyrNullManifoldParamImpl* KyrIPGMNewTopoObjItfBldrImpl::NewKyrNullManifoldParamImpl(
    int key, int description) {
  return new KyrNullManifoldParamImpl(key, description);
}

KyrManifoldModificationOrx* KyrIPGMNewTopoObjItfBldrImpl::NewManifoldModification(
    const KyrListPtrKyrBody& bodies, const KyrDRepLabel* label, KyrManifold* manifold,
    KyrManifoldParamId* identifier, KyrSoftwareConfiguration* configuration) {
  return new KyrManifoldModificationOrx(bodies, nullptr, label, manifold, identifier,
                                        configuration);
}

KyrManifoldModificationOrx* KyrIPGMNewTopoObjItfBldrImpl::NewManifoldModification(
    const KyrListPtrKyrBody& bodies, KyrBody* body, KyrManifold* manifold,
    KyrManifoldParamId* identifier, KyrSoftwareConfiguration* configuration) {
  return new KyrManifoldModificationOrx(bodies, body, nullptr, manifold, identifier, configuration);
}

KyrDRepLabelRequest* KyrIPGMNewTopoObjItfBldrImpl::NewLabelRequest(
    KyrBody* body, KyrManifold* manifold, KyrSoftwareConfiguration* configuration) {
  KyrDRepLabelRequestOrx* request =
      new KyrDRepLabelRequestOrx(body, nullptr, manifold, configuration);
  return request ? static_cast<KyrDRepLabelRequest*>(request) : nullptr;
}

KyrDRepLabelRequest* KyrIPGMNewTopoObjItfBldrImpl::NewLabelRequest(
    KyrBody* body, const KyrDRepLabel* label, KyrSoftwareConfiguration* configuration) {
  KyrDRepLabelRequestOrx* request = new KyrDRepLabelRequestOrx(body, label, nullptr, configuration);
  return request ? static_cast<KyrDRepLabelRequest*>(request) : nullptr;
}
