// The interface meta-classes of the operator interfaces that the library exports: each ties an
// interface to its parent interface and to the implementation class whose objects it presents.
// They are constructed in this order when the library is loaded and destroyed in the reverse
// order when it is unloaded. An interface whose interface object is built owns its meta-class
// (with its root and linked makers) and is registered by calling its _MetaClass accessor; the
// others are registered here without makers until their interface objects are built.

#include "KyrBodyDatumiser.h"
#include "KyrChecker.h"
#include "KyrEdgeToCanonic.h"
#include "KyrExplicitCheckOperator.h"
#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrGMDRepLabelServices.h"
#include "KyrIOrxTopOperatorImpl.h"
#include "KyrIPGMTopOperatorImpl.h"
#include "KyrIntersectionChecker.h"
#include "KyrObjectModel.h"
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
#include "KyrTopGNCommonEdgeData.h"
#include "KyrTopGNCommonTopologyData.h"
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
// Comes first because the entries below pass this pointer as their parent by value. Objects in one
// source file are initialised from top to bottom, so an entry moved above this line would read a
// null pointer and lose its parent.
const KyrOrxItfMetaClass* const sIOrxTopOperator =
    KyrIOrxTopOperatorImpl::KyrIOrxTopOperator_MetaClass();
// The arguments are the interface id, the parent, the meta-class of the implementation, and two
// empty places for the makers. The parent here is fetched from the platform by name, so this
// interface does not descend from sIOrxTopOperator as the other entries of this family do.
const KyrOrxItfMetaClass sIOrxPositionPtFaceOperatorMeta(
    KyrOrxInterfaceId("KyrIOrxPositionPtFaceOperator"),
    KyrOrxPlatformItfMetaClass("KyrIOrxVirtual"), KyrPositionPtFaceOperator::StaticMetaClass(),
    nullptr, nullptr);
// Unlike the point and face operator above, this one has the operator interface as its parent. Its
// implementation class is bound a second time further down, under the KyrIPGM id.
const KyrOrxItfMetaClass sIOrxPositionPtVolOperatorMeta(
    KyrOrxInterfaceId("KyrIOrxPositionPtVolOperator"), sIOrxTopOperator,
    KyrPositionPtVolOperator::StaticMetaClass(), nullptr, nullptr);
// One implementation class may present several interfaces: KyrSmartBodyDuplicator is tied to this
// id here and to KyrIPGMSmartBodyDuplicator below. A change to that class therefore concerns both
// entries.
const KyrOrxItfMetaClass sIOrxSmartBodyDuplicatorMeta(
    KyrOrxInterfaceId("KyrIOrxSmartBodyDuplicator"), sIOrxTopOperator,
    KyrSmartBodyDuplicator::StaticMetaClass(), nullptr, nullptr);
// KyrTopEdgePropagation and KyrTopPropagationEdge, used in the next entry, are two different
// classes whose names differ only in word order. Id and implementation must be kept matched when
// either entry is edited.
const KyrOrxItfMetaClass sIOrxTopEdgePropagationMeta(KyrOrxInterfaceId("KyrIOrxTopEdgePropagation"),
                                                     sIOrxTopOperator,
                                                     KyrTopEdgePropagation::StaticMetaClass(),
                                                     nullptr, nullptr);
const KyrOrxItfMetaClass sIOrxTopPropagationEdgeMeta(KyrOrxInterfaceId("KyrIOrxTopPropagationEdge"),
                                                     sIOrxTopOperator,
                                                     KyrTopPropagationEdge::StaticMetaClass(),
                                                     nullptr, nullptr);
// Last entry of the KyrIOrx family. Its class is bound again below with sIPGMTopOperator as the
// parent, so the two interfaces share an implementation but not a line of parents.
const KyrOrxItfMetaClass sIOrxTopRelimitByVolumeMeta(KyrOrxInterfaceId("KyrIOrxTopRelimitByVolume"),
                                                     sIOrxTopOperator,
                                                     KyrTopRelimitByVolume::StaticMetaClass(),
                                                     nullptr, nullptr);
// Root of most of the KyrIPGM entries that follow, and it must stay above them for the same reason
// as sIOrxTopOperator: they copy the pointer's value while they are being constructed.
const KyrOrxItfMetaClass* const sIPGMTopOperator =
    KyrIPGMTopOperatorImpl::KyrIPGMTopOperator_MetaClass();
// Presents KyrTopOperator itself, yet its parent is the platform's KyrIPGMVirtual and not
// sIPGMTopOperator. An object seen through this interface is thus not declared to be a
// KyrIPGMTopOperator by this entry.
const KyrOrxItfMetaClass sIPGMRunnerOperatorMeta(KyrOrxInterfaceId("KyrIPGMRunnerOperator"),
                                                 KyrOrxPlatformItfMetaClass("KyrIPGMVirtual"),
                                                 KyrTopOperator::StaticMetaClass(), nullptr,
                                                 nullptr);
// The parent is KyrIPGMOperator, looked up by name on the platform, which is a different interface
// from the KyrIPGMTopOperator held in sIPGMTopOperator. The explicit check operator below uses the
// same parent.
const KyrOrxItfMetaClass sIPGMEdgeToCanonicMeta(KyrOrxInterfaceId("KyrIPGMEdgeToCanonic"),
                                                KyrOrxPlatformItfMetaClass("KyrIPGMOperator"),
                                                KyrEdgeToCanonic::StaticMetaClass(), nullptr,
                                                nullptr);
const KyrOrxItfMetaClass sIPGMExplicitCheckOperatorMeta(
    KyrOrxInterfaceId("KyrIPGMExplicitCheckOperator"),
    KyrOrxPlatformItfMetaClass("KyrIPGMOperator"), KyrExplicitCheckOperator::StaticMetaClass(),
    nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMBodyDatumiserMeta(KyrOrxInterfaceId("KyrIPGMBodyDatumiser"),
                                                sIPGMTopOperator,
                                                KyrBodyDatumiser::StaticMetaClass(), nullptr,
                                                nullptr);
// Start of a chain of three levels: checker, intersection checker, then the face boundary, shell
// and wire checkers. This is an object and not a pointer, so its child passes its address.
const KyrOrxItfMetaClass sIPGMCheckerMeta(KyrOrxInterfaceId("KyrIPGMChecker"), sIPGMTopOperator,
                                          KyrChecker::StaticMetaClass(), nullptr, nullptr);
// Has to stay between its parent above and its three children below. That order constructs each
// parent before its children and, as destruction runs in reverse, destroys it after them.
const KyrOrxItfMetaClass sIPGMIntersectionCheckerMeta(
    KyrOrxInterfaceId("KyrIPGMIntersectionChecker"), &sIPGMCheckerMeta,
    KyrIntersectionChecker::StaticMetaClass(), nullptr, nullptr);
// Its parent is the intersection checker and not the general checker, so the line of parents runs
// through both. The shell and wire checkers that follow are its siblings.
const KyrOrxItfMetaClass sIPGMFaceBoundaryIntersectionCheckerMeta(
    KyrOrxInterfaceId("KyrIPGMFaceBoundaryIntersectionChecker"), &sIPGMIntersectionCheckerMeta,
    KyrFaceBoundaryIntersectionChecker::StaticMetaClass(), nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMShellIntersectionCheckerMeta(
    KyrOrxInterfaceId("KyrIPGMShellIntersectionChecker"), &sIPGMIntersectionCheckerMeta,
    KyrShellIntersectionChecker::StaticMetaClass(), nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMWireIntersectionCheckerMeta(
    KyrOrxInterfaceId("KyrIPGMWireIntersectionChecker"), &sIPGMIntersectionCheckerMeta,
    KyrWireIntersectionChecker::StaticMetaClass(), nullptr, nullptr);
// The class name does not follow from the id by dropping the interface prefix, as it does for the
// neighbouring entries: the id ends in DRepLabelServices and the class is KyrGMDRepLabelServices.
// Search for both names when renaming.
const KyrOrxItfMetaClass sIPGMDRepLabelServicesMeta(KyrOrxInterfaceId("KyrIPGMDRepLabelServices"),
                                                    sIPGMTopOperator,
                                                    KyrGMDRepLabelServices::StaticMetaClass(),
                                                    nullptr, nullptr);
// Second binding of KyrPositionPtVolOperator. The point and face operator has no such counterpart
// in this list and is reachable only through its KyrIOrx id here.
const KyrOrxItfMetaClass sIPGMPositionPtVolOperatorMeta(
    KyrOrxInterfaceId("KyrIPGMPositionPtVolOperator"), sIPGMTopOperator,
    KyrPositionPtVolOperator::StaticMetaClass(), nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMSimplifyOperatorMeta(KyrOrxInterfaceId("KyrIPGMSimplifyOperator"),
                                                   sIPGMTopOperator,
                                                   KyrSimplifyOperator::StaticMetaClass(), nullptr,
                                                   nullptr);
const KyrOrxItfMetaClass sIPGMSmartBodyDuplicatorMeta(
    KyrOrxInterfaceId("KyrIPGMSmartBodyDuplicator"), sIPGMTopOperator,
    KyrSmartBodyDuplicator::StaticMetaClass(), nullptr, nullptr);
// The body, face and wire healers are three separate children of sIPGMTopOperator; none of them is
// the parent of another.
const KyrOrxItfMetaClass sIPGMTopBodyHealerOperatorMeta(
    KyrOrxInterfaceId("KyrIPGMTopBodyHealerOperator"), sIPGMTopOperator,
    KyrTopBodyHealerOperator::StaticMetaClass(), nullptr, nullptr);
// Serves as the parent of the boolean operator below, so it must be constructed before that entry.
const KyrOrxItfMetaClass sIPGMTopologicalOperatorMeta(
    KyrOrxInterfaceId("KyrIPGMTopologicalOperator"), sIPGMTopOperator,
    KyrTopologicalOperator::StaticMetaClass(), nullptr, nullptr);
// Sits two levels under sIPGMTopOperator, by way of the topological operator. Giving it
// sIPGMTopOperator directly would drop the KyrIPGMTopologicalOperator level from its line of
// parents.
const KyrOrxItfMetaClass sIPGMTopBooleanOperatorMeta(KyrOrxInterfaceId("KyrIPGMTopBooleanOperator"),
                                                     &sIPGMTopologicalOperatorMeta,
                                                     KyrTopBooleanOperator::StaticMetaClass(),
                                                     nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMTopCheckJournalMeta(KyrOrxInterfaceId("KyrIPGMTopCheckJournal"),
                                                  sIPGMTopOperator,
                                                  KyrTopCheckJournal::StaticMetaClass(), nullptr,
                                                  nullptr);
const KyrOrxItfMetaClass sIPGMTopCreateBodyMeta(KyrOrxInterfaceId("KyrIPGMTopCreateBody"),
                                                sIPGMTopOperator,
                                                KyrTopCreateBody::StaticMetaClass(), nullptr,
                                                nullptr);
const KyrOrxItfMetaClass sIPGMTopEdgePropagationMeta(KyrOrxInterfaceId("KyrIPGMTopEdgePropagation"),
                                                     sIPGMTopOperator,
                                                     KyrTopEdgePropagation::StaticMetaClass(),
                                                     nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMTopFaceHealerOperatorMeta(
    KyrOrxInterfaceId("KyrIPGMTopFaceHealerOperator"), sIPGMTopOperator,
    KyrTopFaceHealerOperator::StaticMetaClass(), nullptr, nullptr);
// The null parent makes this interface the root of a small hierarchy of its own, the only entry
// here without a parent. It describes data, and its one child is the edge data below.
const KyrOrxItfMetaClass sIPGMTopGNCommonTopologyDataMeta(
    KyrOrxInterfaceId("KyrIPGMTopGNCommonTopologyData"), nullptr,
    KyrTopGNCommonTopologyData::StaticMetaClass(), nullptr, nullptr);
// The address of the entry above ties edge data to the common topology data, so the pair has to
// keep this order.
const KyrOrxItfMetaClass sIPGMTopGNCommonEdgeDataMeta(
    KyrOrxInterfaceId("KyrIPGMTopGNCommonEdgeData"), &sIPGMTopGNCommonTopologyDataMeta,
    KyrTopGNCommonEdgeData::StaticMetaClass(), nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMTopGeometricalMappingMeta(
    KyrOrxInterfaceId("KyrIPGMTopGeometricalMapping"), sIPGMTopOperator,
    KyrTopGeometricalMapping::StaticMetaClass(), nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMTopModifyMeta(KyrOrxInterfaceId("KyrIPGMTopModify"), sIPGMTopOperator,
                                            KyrTopModify::StaticMetaClass(), nullptr, nullptr);
// The KyrIPGM side of KyrTopPropagationEdge; the similarly named KyrTopEdgePropagation has its own
// entry further up. The face variant that follows has no KyrIOrx twin in this list.
const KyrOrxItfMetaClass sIPGMTopPropagationEdgeMeta(KyrOrxInterfaceId("KyrIPGMTopPropagationEdge"),
                                                     sIPGMTopOperator,
                                                     KyrTopPropagationEdge::StaticMetaClass(),
                                                     nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMTopPropagationFaceMeta(KyrOrxInterfaceId("KyrIPGMTopPropagationFace"),
                                                     sIPGMTopOperator,
                                                     KyrTopPropagationFace::StaticMetaClass(),
                                                     nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMTopRelimitByVolumeMeta(KyrOrxInterfaceId("KyrIPGMTopRelimitByVolume"),
                                                     sIPGMTopOperator,
                                                     KyrTopRelimitByVolume::StaticMetaClass(),
                                                     nullptr, nullptr);
// Nothing in this file names this constant again, nor the other entries that are not parents.
// Constructing them is their whole use, so removing one as an unused variable would take its
// interface out of the registration.
const KyrOrxItfMetaClass sIPGMTopSplitBySkinMeta(KyrOrxInterfaceId("KyrIPGMTopSplitBySkin"),
                                                 sIPGMTopOperator,
                                                 KyrTopSplitBySkin::StaticMetaClass(), nullptr,
                                                 nullptr);
const KyrOrxItfMetaClass sIPGMTopToolsCreateDomainsMeta(
    KyrOrxInterfaceId("KyrIPGMTopToolsCreateDomains"), sIPGMTopOperator,
    KyrTopToolsCreateDomains::StaticMetaClass(), nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMTopToolsDuplicateDomainsMeta(
    KyrOrxInterfaceId("KyrIPGMTopToolsDuplicateDomains"), sIPGMTopOperator,
    KyrTopToolsDuplicateDomains::StaticMetaClass(), nullptr, nullptr);
const KyrOrxItfMetaClass sIPGMTopWireHealerOperatorMeta(
    KyrOrxInterfaceId("KyrIPGMTopWireHealerOperator"), sIPGMTopOperator,
    KyrTopWireHealerOperator::StaticMetaClass(), nullptr, nullptr);
// Constructed last and so destroyed first. A new interface can be added after it, provided that
// its parent is already defined above.
const KyrOrxItfMetaClass sIPGMTopWireMultiTrimMeta(KyrOrxInterfaceId("KyrIPGMTopWireMultiTrim"),
                                                   sIPGMTopOperator,
                                                   KyrTopWireMultiTrim::StaticMetaClass(), nullptr,
                                                   nullptr);
}  // namespace
