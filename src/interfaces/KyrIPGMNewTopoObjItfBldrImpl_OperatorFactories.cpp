// Operator factories: new operators wrapped in their interface objects.
#include <new>

#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrCreateTopCreateDomains.h"
#include "KyrEdgeToCanonic.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrGMDRepLabelServices.h"
#include "KyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrIPGMNewTopoObjItfBldrImpl_ItfImpls.h"
#include "KyrOrxTopoVqMODEL.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrPositionPtVolOperator.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrSimplifyOperator.h"
#include "KyrTopBodyHealerOperator.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCreateBody.h"
#include "KyrTopEdgePropagation.h"
#include "KyrTopFaceHealerOperator.h"
#include "KyrTopGeometricalMapping.h"
#include "KyrTopModify.h"
#include "KyrTopPropagationEdge.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopRelimitByVolume.h"
#include "KyrTopSplitBySkin.h"
#include "KyrTopToolsDuplicateDomains.h"
#include "KyrTopWireHealerOperator.h"
#include "KyrTopWireMultiTrim.h"
#include "KyrTopologicalOperator.h"
#include "KyrWireIntersectionChecker.h"

KyrIOrxTopPropagationEdge* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePropagationEdge(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrListPtrKyrCell* startCells,
    KyrBody::KyrPropagationTypePr3 type, KyrListPtrKyrEdge* rollingEdges) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIOrxTopPropagationEdge>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePropagationEdge", [&] {
        return ::KyrCreatePropagationEdge(factory, data, body, startCells, type, rollingEdges);
      });
}

KyrIPGMTopPropagationEdge* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePropagationEdge(
    KyrGeoFactory* factory, KyrTopData* data) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopPropagationEdge>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePropagationEdge",
      [&] { return ::KyrCreatePropagationEdge(factory, data); });
}

KyrIPGMTopPropagationEdge* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePropagationEdge2(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrListPtrKyrCell* startCells,
    KyrBody::KyrPropagationTypePr3 type, KyrListPtrKyrEdge* rollingEdges) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopPropagationEdge>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePropagationEdge2", [&] {
        return ::KyrCreatePropagationEdge(factory, data, body, startCells, type, rollingEdges);
      });
}

KyrIOrxPositionPtFaceOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtFaceOperator(
    KyrGeoFactory* factory, const KyrSurParam& point, KyrFace* face) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIOrxPositionPtFaceOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtFaceOperator",
      [&] { return ::KyrCreatePositionPtFaceOperator(factory, point, face); });
}

KyrIOrxPositionPtFaceOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtFaceOperator(
    KyrGeoFactory* factory, int count, const KyrSurParam* points, KyrFace* face) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIOrxPositionPtFaceOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtFaceOperator",
      [&] { return ::KyrCreatePositionPtFaceOperator(factory, count, points, face); });
}

KyrIOrxPositionPtFaceOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtFaceOperator(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, const KyrSurParam& point,
    KyrFace* face) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIOrxPositionPtFaceOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtFaceOperator",
      [&] { return ::KyrCreatePositionPtFaceOperator(factory, configuration, point, face); });
}

KyrIOrxPositionPtFaceOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtFaceOperator(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int count,
    const KyrSurParam* points, KyrFace* face) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIOrxPositionPtFaceOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtFaceOperator", [&] {
        return ::KyrCreatePositionPtFaceOperator(factory, configuration, count, points, face);
      });
}

KyrIOrxPositionPtVolOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator(
    KyrGeoFactory* factory, const KyrMathPoint& point, KyrVolume* volume) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIOrxPositionPtVolOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator",
      [&] { return ::KyrCreatePositionPtVolOperator(factory, point, volume); });
}

KyrIPGMPositionPtVolOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator(
    KyrGeoFactory* factory, const KyrMathPoint& point, KyrFace** faces, int count,
    const short* orientations) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMPositionPtVolOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator",
      [&] { return ::KyrCreatePositionPtVolOperator(factory, point, faces, count, orientations); });
}

KyrIPGMPositionPtVolOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator2(
    KyrGeoFactory* factory, const KyrMathPoint& point, KyrVolume* volume) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMPositionPtVolOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator2",
      [&] { return ::KyrCreatePositionPtVolOperator(factory, point, volume); });
}

KyrIPGMPositionPtVolOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator(
    KyrGeoFactory* factory, KyrTopData* data, const KyrMathPoint& point, KyrFace** faces, int count,
    const short* orientations) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMPositionPtVolOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator", [&] {
        return ::KyrCreatePositionPtVolOperator(factory, data, point, faces, count, orientations);
      });
}

KyrIPGMPositionPtVolOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator(
    KyrGeoFactory* factory, KyrTopData* data, const KyrMathPoint& point, KyrVolume* volume) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMPositionPtVolOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePositionPtVolOperator",
      [&] { return ::KyrCreatePositionPtVolOperator(factory, data, point, volume); });
}

KyrIPGMBodyDatumiser* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFactoryDatumiser(
    KyrGeoFactory* factory, const KyrTopData& data) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMBodyDatumiser>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFactoryDatumiser",
      [&] { return ::KyrCreateFactoryDatumiser(factory, data); });
}

KyrIPGMBodyDatumiser* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateBodyDatumiser(
    KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies, const KyrTopData& data,
    const KyrListPtrKyrIOrxObject* objects) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMBodyDatumiser>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateBodyDatumiser",
      [&] { return ::KyrCreateBodyDatumiser(factory, bodies, data, objects); });
}

KyrIPGMBodyDatumiser* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateBodyDatumiser(
    KyrGeoFactory* factory, KyrBody* body, const KyrTopData& data,
    const KyrListPtrKyrIOrxObject* objects) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMBodyDatumiser>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateBodyDatumiser",
      [&] { return ::KyrCreateBodyDatumiser(factory, body, data, objects); });
}

KyrIPGMSimplifyOperator* KyrIPGMNewTopoObjItfBldrImpl::NewKyrSimplifyOperator(
    KyrGeoFactory* factory, const KyrTopData* data) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMSimplifyOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::NewKyrSimplifyOperator",
      [&] { return new KyrSimplifyOperator(factory, data); });
}

KyrIPGMTopBooleanOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopBooleanOperator(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* creationBody) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopBooleanOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopBooleanOperator",
      [&] { return ::KyrCreateTopBooleanOperator(factory, data, creationBody); });
}

KyrIPGMTopBooleanOperator* KyrIPGMNewTopoObjItfBldrImpl::NewKyrTopBooleanOperator(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* creationBody) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopBooleanOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::NewKyrTopBooleanOperator",
      [&] { return new KyrTopBooleanOperator(factory, data, creationBody); });
}

KyrIPGMTopCheckJournal* KyrIPGMNewTopoObjItfBldrImpl::NewKyrTopCheckJournal(KyrTopOperator* op,
                                                                            KyrGeoFactory* factory,
                                                                            const KyrTopData& data,
                                                                            KyrBody* output) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopCheckJournal>(
      "KyrIPGMNewTopoObjItfBldrImpl::NewKyrTopCheckJournal",
      [&] { return new KyrTopCheckJournal(op, factory, data, output); });
}

KyrIPGMTopCheckJournal* KyrIPGMNewTopoObjItfBldrImpl::NewKyrTopCheckJournal(
    KyrOrxJournalList* journal, KyrBody* result) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopCheckJournal>(
      "KyrIPGMNewTopoObjItfBldrImpl::NewKyrTopCheckJournal",
      [&] { return new KyrTopCheckJournal(journal, result); });
}

KyrIPGMTopModify* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateModify(KyrBody* inside,
                                                                const KyrTopData& data,
                                                                unsigned int vertexMapType) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopModify>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateModify",
      [&] { return ::KyrCreateModify(inside, data, vertexMapType); });
}

KyrIPGMTopToolsCreateDomains* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateDomains(
    KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
    KyrListPtrKyrDomain* domains, const KyrTopData& data) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopToolsCreateDomains>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateDomains",
      [&] { return ::KyrCreateTopCreateDomains(body, cells, orientations, domains, data); });
}

KyrIPGMTopToolsCreateDomains* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateDomains(
    KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
    KyrListPtrKyrDomain* domains, unsigned char addDomain, KyrCell* cell,
    KyrSoftwareConfiguration* configuration, unsigned char dedicated) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopToolsCreateDomains>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateDomains", [&] {
        return ::KyrCreateTopCreateDomains(body, cells, orientations, domains, addDomain, cell,
                                           configuration, dedicated);
      });
}

KyrIPGMTopToolsCreateDomains* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateDomainsDEDICATED(
    KyrBody* body, const KyrListPtrKyrCell& cells, const KyrRawCollint& orientations,
    KyrListPtrKyrDomain* domains, const KyrTopData& data, unsigned char addDomain,
    KyrCell* referenceCell) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopToolsCreateDomains>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateDomainsDEDICATED", [&] {
        return ::KyrCreateTopCreateDomainsDEDICATED(body, cells, orientations, domains, data,
                                                    addDomain, referenceCell);
      });
}

KyrIPGMTopToolsDuplicateDomains* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopToolsDuplicateDomains(
    KyrBody* body, short lowDimension, short highDimension, KyrListPtrKyrDomain& domains,
    const KyrTopData& data, KyrTopology* target, unsigned char invert) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopToolsDuplicateDomains>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopToolsDuplicateDomains", [&] {
        return ::KyrCreateTopToolsDuplicateDomains(body, lowDimension, highDimension, domains, data,
                                                   target, invert);
      });
}

KyrIPGMTopBodyHealerOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateBodyHealerOperator(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopBodyHealerOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateBodyHealerOperator",
      [&] { return ::KyrCreateBodyHealerOperator(factory, data, body); });
}

KyrIPGMFaceBoundaryIntersectionChecker*
KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFaceBoundaryIntersectionChecker(KyrGeoFactory* factory,
                                                                       KyrTopData* data,
                                                                       KyrBody* body) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMFaceBoundaryIntersectionChecker>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFaceBoundaryIntersectionChecker",
      [&] { return ::KyrCreateFaceBoundaryIntersectionChecker(factory, data, body); });
}

KyrIPGMTopFaceHealerOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFaceHealerOperator(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopFaceHealerOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateFaceHealerOperator",
      [&] { return ::KyrCreateFaceHealerOperator(factory, data, body); });
}

KyrIPGMTopPropagationFace* KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePropagationFace(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrListPtrKyrFace* startFaces) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopPropagationFace>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreatePropagationFace",
      [&] { return ::KyrCreatePropagationFace(factory, data, body, startFaces); });
}

KyrIOrxTopRelimitByVolume* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateRelimitByVolume(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* bodyToRelimit, KyrBody* solid) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIOrxTopRelimitByVolume>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateRelimitByVolume",
      [&] { return ::KyrCreateRelimitByVolume(factory, data, bodyToRelimit, solid); });
}

KyrIPGMTopRelimitByVolume* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateRelimitByVolume2(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* bodyToRelimit, KyrBody* solid) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopRelimitByVolume>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateRelimitByVolume2",
      [&] { return ::KyrCreateRelimitByVolume(factory, data, bodyToRelimit, solid); });
}

KyrIPGMShellIntersectionChecker* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateShellIntersectionChecker(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMShellIntersectionChecker>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateShellIntersectionChecker",
      [&] { return ::KyrCreateShellIntersectionChecker(factory, data, body); });
}

KyrIPGMTopSplitBySkin* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateSplitBySkin(KyrGeoFactory* factory,
                                                                          KyrTopData* data,
                                                                          KyrBody* body,
                                                                          KyrBody* skin) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopSplitBySkin>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateSplitBySkin",
      [&] { return ::KyrCreateSplitBySkin(factory, data, body, skin); });
}

KyrIPGMTopSplitBySkin* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateSplitBySkin(KyrGeoFactory* factory,
                                                                          KyrTopData* data,
                                                                          KyrBody* body,
                                                                          KyrPlane* plane) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopSplitBySkin>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateSplitBySkin",
      [&] { return ::KyrCreateSplitBySkin(factory, data, body, plane); });
}

KyrIPGMTopSplitBySkin* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateSplitBySkin(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrSurface* surface,
    const KyrSurLimits* limits) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopSplitBySkin>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateSplitBySkin",
      [&] { return ::KyrCreateSplitBySkin(factory, data, body, surface, limits); });
}

KyrIPGMWireIntersectionChecker* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateWireIntersectionChecker(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMWireIntersectionChecker>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateWireIntersectionChecker",
      [&] { return ::KyrCreateWireIntersectionChecker(factory, data, body); });
}

KyrIOrxTopEdgePropagation* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopEdgePropagation(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrEdge* startEdge) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIOrxTopEdgePropagation>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopEdgePropagation",
      [&] { return ::KyrCreateTopEdgePropagation(factory, data, body, startEdge); });
}

KyrIPGMTopEdgePropagation* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopEdgePropagation2(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body, KyrEdge* startEdge) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopEdgePropagation>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopEdgePropagation2",
      [&] { return ::KyrCreateTopEdgePropagation(factory, data, body, startEdge); });
}

KyrIPGMTopWireHealerOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateWireHealerOperator(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopWireHealerOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateWireHealerOperator",
      [&] { return ::KyrCreateWireHealerOperator(factory, data, body); });
}

KyrIPGMTopWireMultiTrim* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateWireMultiTrim(
    KyrGeoFactory* factory, KyrTopData* data, KyrBody* input, KyrListPtrKyrBody* wireBodies) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopWireMultiTrim>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateWireMultiTrim",
      [&] { return ::KyrCreateWireMultiTrim(factory, data, input, wireBodies); });
}

KyrIPGMChecker* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateBodyChecker(KyrGeoFactory* factory,
                                                                   KyrTopData* data, KyrBody* body,
                                                                   KyrListPtrKyrCell* cells) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMChecker>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateBodyChecker",
      [&] { return ::KyrCreateBodyChecker(factory, data, body, cells); });
}

KyrIPGMTopGeometricalMapping* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopGeometricalMapping(
    const KyrTopData& data, const KyrListPtrKyrIOrxUnknown& objects, unsigned int strategy,
    unsigned int option, unsigned int filter) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopGeometricalMapping>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopGeometricalMapping",
      [&] { return ::KyrCreateTopGeometricalMapping(data, objects, strategy, option, filter); });
}

KyrIPGMTopGeometricalMapping* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopGeometricalMapping(
    const KyrTopData& data, KyrBody* body, unsigned int strategy, unsigned int option,
    unsigned int filter) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopGeometricalMapping>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopGeometricalMapping",
      [&] { return ::KyrCreateTopGeometricalMapping(data, body, strategy, option, filter); });
}

KyrIPGMTopologicalOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopologicalOperator(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* creationBody,
    KyrSubdContextForFastRunExt* context) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopologicalOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopologicalOperator",
      [&] { return ::KyrCreateTopologicalOperator(factory, data, creationBody, context); });
}

KyrIPGMTopCreateBody* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody(
    const KyrUnicodeString& role, const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
    const KyrTopData& data, const KyrListPtrKyrDomain& domains) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopCreateBody>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody",
      [&] { return ::KyrCreateTopCreateBody(role, inputs, factory, data, domains); });
}

KyrIPGMTopCreateBody* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody(
    const KyrUnicodeString& role, const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
    const KyrTopData& data, const KyrListPtrKyrDomain& domains, const KyrRawCollint& locations) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopCreateBody>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody",
      [&] { return ::KyrCreateTopCreateBody(role, inputs, factory, data, domains, locations); });
}

KyrIPGMTopCreateBody* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody(
    const KyrUnicodeString& role, KyrBody* input, KyrGeoFactory* factory, const KyrTopData& data,
    const KyrListPtrKyrDomain& domains, const KyrRawCollint& locations) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopCreateBody>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody",
      [&] { return ::KyrCreateTopCreateBody(role, input, factory, data, domains, locations); });
}

KyrIPGMTopCreateBody* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody(
    KyrGeoFactory* factory, const KyrTopData& data, const KyrListPtrKyrDomain& domains) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopCreateBody>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody",
      [&] { return ::KyrCreateTopCreateBody(factory, data, domains); });
}

KyrIPGMTopCreateBody* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody(
    KyrGeoFactory* factory, const KyrTopData& data, const KyrListPtrKyrDomain& domains,
    const KyrRawCollint& locations) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopCreateBody>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateTopCreateBody",
      [&] { return ::KyrCreateTopCreateBody(factory, data, domains, locations); });
}

KyrIPGMExplicitCheckOperator* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateExplicitCheckOperator(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMExplicitCheckOperator>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateExplicitCheckOperator",
      [&] { return ::KyrCreateExplicitCheckOperator(factory, configuration); });
}

KyrIPGMEdgeToCanonic* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateEdgeToCanonic(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrEdge* edge, int skill) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMEdgeToCanonic>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateEdgeToCanonic",
      [&] { return ::KyrCreateEdgeToCanonic(factory, configuration, edge, skill); });
}

KyrIPGMDRepLabelServices* KyrIPGMNewTopoObjItfBldrImpl::KyrCreateGMDRepLabelServices(
    KyrGeoFactory* factory, KyrTopData* data, const KyrListPtrKyrBody& inputs,
    const KyrListPtrKyrBody& outputs, KyrOrxJournalList* journal) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMDRepLabelServices>(
      "KyrIPGMNewTopoObjItfBldrImpl::KyrCreateGMDRepLabelServices",
      [&] { return ::KyrCreateGMDRepLabelServices(factory, data, inputs, outputs, journal); });
}

// The generic-naming records are wrapped as the operators are: the interface object owns its
// record, and a record whose interface object cannot be made is deleted.
KyrIPGMTopGNCommonTopologyData* KyrIPGMNewTopoObjItfBldrImpl::NewCommonTopologyData(
    KyrTopology* common, const KyrListPtrKyrTopology& bording, const KyrRawCollint& indices) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopGNCommonTopologyData>(
      "KyrIPGMNewTopoObjItfBldrImpl::NewCommonTopologyData",
      [&] { return new (std::nothrow) KyrTopGNCommonTopologyRecord(common, bording, indices); });
}

KyrIPGMTopGNCommonEdgeData* KyrIPGMNewTopoObjItfBldrImpl::NewCommonEdgeData(
    KyrTopology* edge, const KyrListPtrKyrTopology& bording, const KyrRawCollint& indices,
    short orientation, KyrDomain* domain) {
  return KyrIPGMNewTopoObjItfBldrWrap<KyrIPGMTopGNCommonEdgeData>(
      "KyrIPGMNewTopoObjItfBldrImpl::NewCommonEdgeData", [&] {
        return new (std::nothrow)
            KyrTopGNCommonEdgeRecord(edge, bording, indices, orientation, domain);
      });
}
