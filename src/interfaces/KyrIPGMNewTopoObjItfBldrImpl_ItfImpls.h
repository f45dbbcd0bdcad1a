#pragma once

// The interface-object classes the builder's operator factories wrap their operators in (and its
// record factories their generic-naming records), one row per interface: a factory whose
// interface has no row stops at its marker.

#include "KyrIOrxPositionPtFaceOperatorImpl.h"
#include "KyrIOrxPositionPtVolOperatorImpl.h"
#include "KyrIOrxTopEdgePropagationImpl.h"
#include "KyrIOrxTopPropagationEdgeImpl.h"
#include "KyrIOrxTopRelimitByVolumeImpl.h"
#include "KyrIPGMBodyDatumiserImpl.h"
#include "KyrIPGMCheckerImpl.h"
#include "KyrIPGMDRepLabelServicesImpl.h"
#include "KyrIPGMEdgeToCanonicImpl.h"
#include "KyrIPGMExplicitCheckOperatorImpl.h"
#include "KyrIPGMFaceBoundaryIntersectionCheckerImpl.h"
#include "KyrIPGMNewTopoObjItfBldrImpl_Wrap.h"
#include "KyrIPGMPositionPtVolOperatorImpl.h"
#include "KyrIPGMShellIntersectionCheckerImpl.h"
#include "KyrIPGMSimplifyOperatorImpl.h"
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

template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIOrxPositionPtFaceOperator> {
  using type = KyrIOrxPositionPtFaceOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIOrxPositionPtVolOperator> {
  using type = KyrIOrxPositionPtVolOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIOrxTopEdgePropagation> {
  using type = KyrIOrxTopEdgePropagationImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIOrxTopPropagationEdge> {
  using type = KyrIOrxTopPropagationEdgeImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIOrxTopRelimitByVolume> {
  using type = KyrIOrxTopRelimitByVolumeImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMBodyDatumiser> {
  using type = KyrIPGMBodyDatumiserImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMChecker> {
  using type = KyrIPGMCheckerImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMDRepLabelServices> {
  using type = KyrIPGMDRepLabelServicesImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMEdgeToCanonic> {
  using type = KyrIPGMEdgeToCanonicImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMExplicitCheckOperator> {
  using type = KyrIPGMExplicitCheckOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMFaceBoundaryIntersectionChecker> {
  using type = KyrIPGMFaceBoundaryIntersectionCheckerImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMPositionPtVolOperator> {
  using type = KyrIPGMPositionPtVolOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMShellIntersectionChecker> {
  using type = KyrIPGMShellIntersectionCheckerImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMSimplifyOperator> {
  using type = KyrIPGMSimplifyOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopBodyHealerOperator> {
  using type = KyrIPGMTopBodyHealerOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopBooleanOperator> {
  using type = KyrIPGMTopBooleanOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopCheckJournal> {
  using type = KyrIPGMTopCheckJournalImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopCreateBody> {
  using type = KyrIPGMTopCreateBodyImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopEdgePropagation> {
  using type = KyrIPGMTopEdgePropagationImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopFaceHealerOperator> {
  using type = KyrIPGMTopFaceHealerOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopGNCommonEdgeData> {
  using type = KyrIPGMTopGNCommonEdgeDataImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopGNCommonTopologyData> {
  using type = KyrIPGMTopGNCommonTopologyDataImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopGeometricalMapping> {
  using type = KyrIPGMTopGeometricalMappingImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopModify> {
  using type = KyrIPGMTopModifyImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopPropagationEdge> {
  using type = KyrIPGMTopPropagationEdgeImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopPropagationFace> {
  using type = KyrIPGMTopPropagationFaceImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopRelimitByVolume> {
  using type = KyrIPGMTopRelimitByVolumeImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopSplitBySkin> {
  using type = KyrIPGMTopSplitBySkinImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopToolsCreateDomains> {
  using type = KyrIPGMTopToolsCreateDomainsImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopToolsDuplicateDomains> {
  using type = KyrIPGMTopToolsDuplicateDomainsImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopWireHealerOperator> {
  using type = KyrIPGMTopWireHealerOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopWireMultiTrim> {
  using type = KyrIPGMTopWireMultiTrimImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMTopologicalOperator> {
  using type = KyrIPGMTopologicalOperatorImpl;
};
template <>
struct KyrIPGMNewTopoObjItfBldrItfImpl<KyrIPGMWireIntersectionChecker> {
  using type = KyrIPGMWireIntersectionCheckerImpl;
};
