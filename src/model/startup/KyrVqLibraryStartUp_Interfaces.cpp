// The interface meta-classes of the operator interfaces that the library exports: each ties an
// interface to its parent interface and to the implementation class whose objects it presents.
// They are constructed in this order when the library is loaded and destroyed in the reverse
// order when it is unloaded. Each interface object's class owns its meta-class (with its root
// and linked makers), registered by calling its _MetaClass accessor.

#include "KyrBodyDatumiser.h"
#include "KyrChecker.h"
#include "KyrEdgeToCanonic.h"
#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrGMDRepLabelServices.h"
#include "KyrIOrxPositionPtFaceOperatorImpl.h"
#include "KyrIOrxPositionPtVolOperatorImpl.h"
#include "KyrIOrxSmartBodyDuplicatorImpl.h"
#include "KyrIOrxTopEdgePropagationImpl.h"
#include "KyrIOrxTopOperatorImpl.h"
#include "KyrIOrxTopPropagationEdgeImpl.h"
#include "KyrIOrxTopRelimitByVolumeImpl.h"
#include "KyrIPGMBodyDatumiserImpl.h"
#include "KyrIPGMCheckerImpl.h"
#include "KyrIPGMDRepLabelServicesImpl.h"
#include "KyrIPGMEdgeToCanonicImpl.h"
#include "KyrIPGMExplicitCheckOperatorImpl.h"
#include "KyrIPGMFaceBoundaryIntersectionCheckerImpl.h"
#include "KyrIPGMIntersectionCheckerImpl.h"
#include "KyrIPGMPositionPtVolOperatorImpl.h"
#include "KyrIPGMRunnerOperatorImpl.h"
#include "KyrIPGMShellIntersectionCheckerImpl.h"
#include "KyrIPGMSimplifyOperatorImpl.h"
#include "KyrIPGMSmartBodyDuplicatorImpl.h"
#include "KyrIPGMTopBodyHealerOperatorImpl.h"
#include "KyrIPGMTopBooleanOperatorImpl.h"
#include "KyrIPGMTopCheckJournalImpl.h"
#include "KyrIPGMTopCreateBodyImpl.h"
#include "KyrIPGMTopEdgePropagationImpl.h"
#include "KyrIPGMTopFaceHealerOperatorImpl.h"
#include "KyrIPGMTopGNCommonEdgeDataImpl.h"
#include "KyrIPGMTopGNCommonTopologyDataImpl.h"
#include "KyrIPGMTopGeometricalMappingImpl.h"
#include "KyrIPGMTopModifyImpl.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrIPGMTopPropagationEdgeImpl.h"
#include "KyrIPGMTopPropagationFaceImpl.h"
#include "KyrIPGMTopRelimitByVolumeImpl.h"
#include "KyrIPGMTopSplitBySkinImpl.h"
#include "KyrIPGMTopToolsCreateDomainsImpl.h"
#include "KyrIPGMTopToolsDuplicateDomainsImpl.h"
#include "KyrIPGMTopWireHealerOperatorImpl.h"
#include "KyrIPGMTopWireMultiTrimImpl.h"
#include "KyrIPGMTopologicalOperatorImpl.h"
#include "KyrIPGMWireIntersectionCheckerImpl.h"
#include "KyrIntersectionChecker.h"
#include "KyrObjectModel.h"
#include "KyrOperatorItfImpl.h"
#include "KyrOrxItfImpl.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrPositionPtFaceOperator.h"
#include "KyrPositionPtVolOperator.h"
#include "KyrShellIntersectionChecker.h"
#include "KyrSimplifyOperator.h"
#include "KyrSmartBodyDuplicator.h"
#include "KyrTopBodyHealerOperator.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCreateBody.h"
#include "KyrTopEdgePropagation.h"
#include "KyrTopFaceHealerOperator.h"
#include "KyrTopGeometricalMapping.h"
#include "KyrTopModify.h"
#include "KyrTopOperator.h"
#include "KyrTopPropagationEdge.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopRelimitByVolume.h"
#include "KyrTopSplitBySkin.h"
#include "KyrTopToolsCreateDomains.h"
#include "KyrTopToolsDuplicateDomains.h"
#include "KyrTopWireHealerOperator.h"
#include "KyrTopWireMultiTrim.h"
#include "KyrTopologicalOperator.h"
#include "KyrWireIntersectionChecker.h"

namespace {
const KyrOrxItfMetaClass* const sIOrxTopOperator =
    KyrIOrxTopOperatorImpl::KyrIOrxTopOperator_MetaClass();
const KyrOrxItfMetaClass* const sIOrxPositionPtFaceOperatorMeta =
    KyrIOrxPositionPtFaceOperatorImpl::KyrIOrxPositionPtFaceOperator_MetaClass();
const KyrOrxItfMetaClass* const sIOrxPositionPtVolOperatorMeta =
    KyrIOrxPositionPtVolOperatorImpl::KyrIOrxPositionPtVolOperator_MetaClass();
const KyrOrxItfMetaClass* const sIOrxSmartBodyDuplicatorMeta =
    KyrIOrxSmartBodyDuplicatorImpl::KyrIOrxSmartBodyDuplicator_MetaClass();
const KyrOrxItfMetaClass* const sIOrxTopEdgePropagationMeta =
    KyrIOrxTopEdgePropagationImpl::KyrIOrxTopEdgePropagation_MetaClass();
const KyrOrxItfMetaClass* const sIOrxTopPropagationEdgeMeta =
    KyrIOrxTopPropagationEdgeImpl::KyrIOrxTopPropagationEdge_MetaClass();
const KyrOrxItfMetaClass* const sIOrxTopRelimitByVolumeMeta =
    KyrIOrxTopRelimitByVolumeImpl::KyrIOrxTopRelimitByVolume_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopOperator =
    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMRunnerOperatorMeta =
    KyrIPGMRunnerOperatorImpl::KyrIPGMRunnerOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMEdgeToCanonicMeta =
    KyrIPGMEdgeToCanonicImpl::KyrIPGMEdgeToCanonic_MetaClass();
const KyrOrxItfMetaClass* const sIPGMExplicitCheckOperatorMeta =
    KyrIPGMExplicitCheckOperatorImpl::KyrIPGMExplicitCheckOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMBodyDatumiserMeta =
    KyrIPGMBodyDatumiserImpl::KyrIPGMBodyDatumiser_MetaClass();
const KyrOrxItfMetaClass* const sIPGMCheckerMeta = KyrIPGMCheckerImpl::KyrIPGMChecker_MetaClass();
const KyrOrxItfMetaClass* const sIPGMIntersectionCheckerMeta =
    KyrIPGMIntersectionCheckerImpl::KyrIPGMIntersectionChecker_MetaClass();
const KyrOrxItfMetaClass* const sIPGMFaceBoundaryIntersectionCheckerMeta =
    KyrIPGMFaceBoundaryIntersectionCheckerImpl::KyrIPGMFaceBoundaryIntersectionChecker_MetaClass();
const KyrOrxItfMetaClass* const sIPGMShellIntersectionCheckerMeta =
    KyrIPGMShellIntersectionCheckerImpl::KyrIPGMShellIntersectionChecker_MetaClass();
const KyrOrxItfMetaClass* const sIPGMWireIntersectionCheckerMeta =
    KyrIPGMWireIntersectionCheckerImpl::KyrIPGMWireIntersectionChecker_MetaClass();
const KyrOrxItfMetaClass* const sIPGMDRepLabelServicesMeta =
    KyrIPGMDRepLabelServicesImpl::KyrIPGMDRepLabelServices_MetaClass();
const KyrOrxItfMetaClass* const sIPGMPositionPtVolOperatorMeta =
    KyrIPGMPositionPtVolOperatorImpl::KyrIPGMPositionPtVolOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMSimplifyOperatorMeta =
    KyrIPGMSimplifyOperatorImpl::KyrIPGMSimplifyOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMSmartBodyDuplicatorMeta =
    KyrIPGMSmartBodyDuplicatorImpl::KyrIPGMSmartBodyDuplicator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopBodyHealerOperatorMeta =
    KyrIPGMTopBodyHealerOperatorImpl::KyrIPGMTopBodyHealerOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopologicalOperatorMeta =
    KyrIPGMTopologicalOperatorImpl::KyrIPGMTopologicalOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopBooleanOperatorMeta =
    KyrIPGMTopBooleanOperatorImpl::KyrIPGMTopBooleanOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopCheckJournalMeta =
    KyrIPGMTopCheckJournalImpl::KyrIPGMTopCheckJournal_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopCreateBodyMeta =
    KyrIPGMTopCreateBodyImpl::KyrIPGMTopCreateBody_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopEdgePropagationMeta =
    KyrIPGMTopEdgePropagationImpl::KyrIPGMTopEdgePropagation_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopFaceHealerOperatorMeta =
    KyrIPGMTopFaceHealerOperatorImpl::KyrIPGMTopFaceHealerOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopGNCommonTopologyDataMeta =
    KyrIPGMTopGNCommonTopologyDataImpl::KyrIPGMTopGNCommonTopologyData_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopGNCommonEdgeDataMeta =
    KyrIPGMTopGNCommonEdgeDataImpl::KyrIPGMTopGNCommonEdgeData_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopGeometricalMappingMeta =
    KyrIPGMTopGeometricalMappingImpl::KyrIPGMTopGeometricalMapping_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopModifyMeta =
    KyrIPGMTopModifyImpl::KyrIPGMTopModify_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopPropagationEdgeMeta =
    KyrIPGMTopPropagationEdgeImpl::KyrIPGMTopPropagationEdge_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopPropagationFaceMeta =
    KyrIPGMTopPropagationFaceImpl::KyrIPGMTopPropagationFace_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopRelimitByVolumeMeta =
    KyrIPGMTopRelimitByVolumeImpl::KyrIPGMTopRelimitByVolume_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopSplitBySkinMeta =
    KyrIPGMTopSplitBySkinImpl::KyrIPGMTopSplitBySkin_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopToolsCreateDomainsMeta =
    KyrIPGMTopToolsCreateDomainsImpl::KyrIPGMTopToolsCreateDomains_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopToolsDuplicateDomainsMeta =
    KyrIPGMTopToolsDuplicateDomainsImpl::KyrIPGMTopToolsDuplicateDomains_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopWireHealerOperatorMeta =
    KyrIPGMTopWireHealerOperatorImpl::KyrIPGMTopWireHealerOperator_MetaClass();
const KyrOrxItfMetaClass* const sIPGMTopWireMultiTrimMeta =
    KyrIPGMTopWireMultiTrimImpl::KyrIPGMTopWireMultiTrim_MetaClass();
}  // namespace
