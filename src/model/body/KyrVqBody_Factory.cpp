// The body as factory of the cells, domains and manifold objects of its geometry factory: one
// creation sequence shared by every kind of object, the dispatchers by dimension, and the forms
// that answer the implementation of the new object.

#include <new>

#include "KyrBoneChamfer.h"
#include "KyrBoneChamferOrx.h"
#include "KyrBoneFillet.h"
#include "KyrBoneFilletOrx.h"
#include "KyrButtonManifold.h"
#include "KyrButtonManifoldOrx.h"
#include "KyrCastCache.h"
#include "KyrCell.h"
#include "KyrCellManifoldGroupOrx.h"
#include "KyrCellManifoldOrx.h"
#include "KyrContextualManifoldGroupOrx.h"
#include "KyrConeManifoldOrx.h"
#include "KyrCylinderManifoldOrx.h"
#include "KyrDatumManifold.h"
#include "KyrDatumManifoldOrx.h"
#include "KyrDistanceHVertex.h"
#include "KyrDistanceHVertexOrx.h"
#include "KyrDomain.h"
#include "KyrDraftManifold.h"
#include "KyrDraftManifoldOrx.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFactoryProtected.h"
#include "KyrHEdge.h"
#include "KyrHEdgeOrx.h"
#include "KyrHierarchicalManifoldGroupOrx.h"
#include "KyrIntersectionHVertex.h"
#include "KyrIntersectionHVertexOrx.h"
#include "KyrIOrxObject.h"
#include "KyrJointChamfer.h"
#include "KyrJointChamferOrx.h"
#include "KyrJointFillet.h"
#include "KyrJointFilletOrx.h"
#include "KyrLocation.h"
#include "KyrLoop.h"
#include "KyrLump.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxDebug.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrRatioHVertexOrx.h"
#include "KyrPlaneManifoldOrx.h"
#include "KyrShell.h"
#include "KyrSphereManifoldOrx.h"
#include "KyrSubdivisionManifoldOrx.h"
#include "KyrTopObjInternalError.h"
#include "KyrTorusManifoldOrx.h"
#include "KyrVertex.h"
#include "KyrVertexInFace.h"
#include "KyrVertexInVolume.h"
#include "KyrVolume.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLump.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"
#include "KyrVqWire.h"
#include "KyrWire.h"
#include "live/KyrCellManifold.h"
#include "live/KyrManifoldGroups.h"
#include "live/KyrConeManifold.h"
#include "live/KyrCylinderManifold.h"
#include "live/KyrPlaneManifold.h"
#include "live/KyrSphereManifold.h"
#include "live/KyrSubdivisionManifold.h"
#include "live/KyrTorusManifold.h"

namespace {

// Set-up of a new cell or domain by the body (step 6 of the sequence).
struct CellSetUp {
  // Runs inside the try block of Create, so an error thrown by Set takes the cell out of its
  // container before it reaches the caller.
  void operator()(KyrVqCell* cell, KyrVqBody* body) const { cell->Set(body); }
};
// A manifold object of the live body needs no set-up: its owner fills it.
struct NoSetUp {
  // A template, so that one functor fits every manifold class. Neither argument is used, which
  // means the new object gets no link to the body from this step.
  template <class Impl>
  void operator()(Impl*, KyrVqBody*) const {}
};
struct DomainSetUp {
  // Carried here because Create hands its set-up only the object and the body; whatever else a
  // domain needs for Set must travel inside the functor.
  short location;
  void operator()(KyrVqDomain* domain, KyrVqBody* body) const { domain->Set(body, location); }
};

// The creation sequence: the object of class `Impl` is made in the implementation container of
// the body's factory and answered as its interface `Itf`. The object is pooled: a constructor
// that throws gives its memory back to the pool (the class's operator delete) and the error
// goes on. An object whose set-up throws is taken out of its container again before the error
// goes on, so that a refused creation leaves nothing behind.
template <class Impl, class Itf, class SetUp>
Itf* Create(KyrVqBody* body, const SetUp& setUp) {
  // The body serves only to find the factory here and as an argument of the set-up. A body without
  // a container has no factory, and the creation ends in a null report and a null result.
  KyrGeoFactoryOrx* factory = body->GetKyrGeoFactoryOrx();
  if (!factory) {
    KyrOrxnull();
    return nullptr;
  }
  // The implementation container is made on first need. It is read again afterwards, and a factory
  // that still has none gives null instead of an object without a container.
  if (!factory->GetImplContainer()) KyrGeoFactoryProtected::InitRootContainer(factory);
  KyrOrxContainer* container = factory->GetImplContainer();
  if (!container) {
    KyrOrxnull();
    return nullptr;
  }
  // From here on the object exists, so every later exit that fails has to take it out of the
  // container.
  Impl* object = new Impl(container);
  if (!object) {
    KyrOrxnull();
    return nullptr;
  }
  // The object is tied to its container before its interface is asked for and before its set-up
  // runs. The matching Add comes only at the end, once nothing in the set-up can refuse the object
  // any more.
  container->SetContainerImpl(object);
  // The state bit of the object decides which of two paths leads to its interface; both give the
  // untyped interface that is cast below and passed to the creation callback.
  KyrIOrxObject* itf = object->HasStateBits(KyrOrxObject::kItfThroughVirtual)
                           ? object->GetContainerInterface()
                           : object->GetTieInterface();
  // Each class of object is made through one or two interface paths: their casts are kept.
  thread_local KyrCastCache<Itf, KyrIOrxObject, 2> casts;
  // The cache is a static of this template, so each combination of Impl, Itf and SetUp has its
  // own, and being thread_local it is never shared between threads and needs no lock here.
  Itf* typed = casts.Cast(itf);
  if (!typed) {
    KyrOrxnull();
    // No exception is raised on this path, so the catch block below does not cover it and the
    // removal has to be done by hand.
    container->Remove(object);
    return nullptr;
  }
  // The set-up comes after the cast, so that an object of the wrong interface is dropped before
  // the body is involved, and before Add, so that Add receives an object already set up.
  try {
    setUp(object, body);
  } catch (...) {
    container->Remove(object);
    // A bare throw passes on the original error with its own type, whatever the set-up raised.
    throw;
  }
  container->Add(object, 1);
  // A non-zero creation mode marks the object and skips the callback, even when implicit events
  // are on. With mode 0 the callback is sent only if those events are on, and it comes after Add
  // so that a listener meets a complete object.
  if (factory->GetCreationMode() != 0)
    object->SetMode(8);
  else if (KyrOrxDebug::EventsOnImplicit())
    container->Callback(itf, 0);
  // Create makes no AddRef call of its own for the caller.
  return typed;
}

// Being noreturn, it lets CreateCell and CreateDomain end on this call without a return value. The
// member name ends up in the error, so pass the name of the calling method.
[[noreturn]] void WrongDimension(const char* member) {
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kWrongDimension, member, "KyrVqBody"));
}

// The implementation behind a new interface, with a null report when there is none.
template <class Impl>
Impl* Reported(Impl* impl) {
  // The null still goes on to the caller after the report, so users of the InContainer forms must
  // test what they receive.
  if (!impl) KyrOrxnull();
  return impl;
}

}  // namespace

// Answers null for a body that has no container; Create turns that into its own null result.
KyrGeoFactoryOrx* KyrVqBody::GetKyrGeoFactoryOrx() const {
  // The root container is the platform object's container (with the interface through a
  // virtual, the root-container query of this platform answers the same container).
  KyrOrxContainer* root = GetContainer();
  return root ? root->GetFactory() : nullptr;
}

// Cells -----------------------------------------------------------------------------------------

KyrCell* KyrVqBody::CreateCell(short dimension) {
  // Only 0 to 3 are accepted: 2 gives a face, while -1 or 4 throws the wrong-dimension error. A
  // null result therefore means that the creation failed, not that the dimension was wrong.
  switch (dimension) {
    case 0:
      return CreateVertex();
    case 1:
      return CreateEdge();
    case 2:
      return CreateFace();
    case 3:
      return CreateVolume();
    default:
      WrongDimension("CreateCell");
  }
}

KyrVolume* KyrVqBody::CreateVolume() { return Create<KyrVqVolume, KyrVolume>(this, CellSetUp{}); }
KyrFace* KyrVqBody::CreateFace() { return Create<KyrVqFace, KyrFace>(this, CellSetUp{}); }
KyrEdge* KyrVqBody::CreateEdge() { return Create<KyrVqEdge, KyrEdge>(this, CellSetUp{}); }
KyrVertex* KyrVqBody::CreateVertex() { return Create<KyrVqVertex, KyrVertex>(this, CellSetUp{}); }

// Domains ---------------------------------------------------------------------------------------

KyrDomain* KyrVqBody::CreateDomain(short dimension, short highDimension, short location) {
  // The pair of dimensions picks the class, since the first alone is ambiguous: (1, 2) is a loop
  // but (1, 3) is a wire, and (0, 2) is a vertex in a face but (0, 3) a vertex in a volume. The
  // location reaches only loops and shells; the other kinds have a fixed one and ignore the
  // argument without notice.
  if (highDimension == 2) {
    if (dimension == 0) return CreateVertexInFace();
    if (dimension == 1) return CreateLoop(location);
  } else if (highDimension == 3) {
    switch (dimension) {
      case 0:
        return CreateVertexInVolume();
      case 1:
        return CreateWire();
      case 2:
        return CreateShell(location);
      case 3:
        return CreateLump();
      default:
        break;
    }
  }
  // Reached by every pair not handled above, for instance (2, 2), (4, 3) or any high dimension
  // other than 2 and 3.
  WrongDimension("CreateDomain");
}

KyrLump* KyrVqBody::CreateLump() {
  // A lump takes no location from the caller; wires and vertices in volumes are given the same
  // fixed value.
  return Create<KyrVqLump, KyrLump>(this, DomainSetUp{KyrLocationIn3DSpace});
}
KyrShell* KyrVqBody::CreateShell(short location) {
  // The location goes to the shell's Set unchecked by the body, so the caller answers for its
  // value.
  return Create<KyrVqShell, KyrShell>(this, DomainSetUp{location});
}
KyrWire* KyrVqBody::CreateWire() {
  return Create<KyrVqWire, KyrWire>(this, DomainSetUp{KyrLocationIn3DSpace});
}
KyrVertexInVolume* KyrVqBody::CreateVertexInVolume() {
  return Create<KyrVqVertexInVolume, KyrVertexInVolume>(this, DomainSetUp{KyrLocationIn3DSpace});
}
KyrLoop* KyrVqBody::CreateLoop(short location) {
  // As for a shell, the caller's location is passed on as it is.
  return Create<KyrVqLoop, KyrLoop>(this, DomainSetUp{location});
}
KyrVertexInFace* KyrVqBody::CreateVertexInFace() {
  // The only domain kind created here with KyrLocationFull as its fixed location.
  return Create<KyrVqVertexInFace, KyrVertexInFace>(this, DomainSetUp{KyrLocationFull});
}

// Implementation forms --------------------------------------------------------------------------

KyrVqCell* KyrVqBody::CreateCellInContainer(short dimension) {
  // A wrong dimension leaves as an error thrown by CreateCell and never gets as far as the null
  // report.
  return Reported(KyrOrxTopologyImpl::GetImplementVqCell(CreateCell(dimension)));
}
KyrVqDomain* KyrVqBody::CreateDomainInContainer(short dimension, short highDimension,
                                                short location) {
  // The location is dropped for kinds other than loops and shells, exactly as in CreateDomain.
  return Reported(
      KyrOrxTopologyImpl::GetImplementVqDomain(CreateDomain(dimension, highDimension, location)));
}
KyrVqEdge* KyrVqBody::CreateEdgeInContainer() {
  // The object is created through its interface first and its implementation is looked up
  // afterwards, so both forms share one creation sequence and the same callback.
  return Reported(KyrOrxTopologyImpl::GetImplementVqEdge(CreateEdge()));
}
KyrVqFace* KyrVqBody::CreateFaceInContainer() {
  return Reported(KyrOrxTopologyImpl::GetImplementVqFace(CreateFace()));
}
KyrVqVertex* KyrVqBody::CreateVertexInContainer() {
  return Reported(KyrOrxTopologyImpl::GetImplementVqVertex(CreateVertex()));
}
KyrVqVolume* KyrVqBody::CreateVolumeInContainer() {
  return Reported(KyrOrxTopologyImpl::GetImplementVqVolume(CreateVolume()));
}
KyrVqLoop* KyrVqBody::CreateLoopInContainer(short location) {
  return Reported(KyrOrxTopologyImpl::GetImplementVqLoop(CreateLoop(location)));
}
KyrVqLump* KyrVqBody::CreateLumpInContainer() {
  return Reported(KyrOrxTopologyImpl::GetImplementVqLump(CreateLump()));
}
KyrVqShell* KyrVqBody::CreateShellInContainer(short location) {
  return Reported(KyrOrxTopologyImpl::GetImplementVqShell(CreateShell(location)));
}
KyrVqWire* KyrVqBody::CreateWireInContainer() {
  return Reported(KyrOrxTopologyImpl::GetImplementVqWire(CreateWire()));
}
KyrVqVertexInFace* KyrVqBody::CreateVertexInFaceInContainer() {
  return Reported(KyrOrxTopologyImpl::GetImplementVqVertexInFace(CreateVertexInFace()));
}
KyrVqVertexInVolume* KyrVqBody::CreateVertexInVolumeInContainer() {
  return Reported(KyrOrxTopologyImpl::GetImplementVqVertexInVolume(CreateVertexInVolume()));
}

// Live-body manifold objects ---------------------------------------------------------------------

KyrCellManifold* KyrVqBody::CreateCellManifold() {
  // The implementation and interface classes are named, while the set-up type is deduced from the
  // argument. With NoSetUp the object is entered in the container still unfilled, and the caller
  // must fill it before relying on its contents.
  return Create<KyrCellManifoldOrx, KyrCellManifold>(this, NoSetUp{});
}
KyrCellManifoldGroup* KyrVqBody::CreateCellManifoldGroup() {
  // The groups follow the same path as single manifolds; their members are not set here.
  return Create<KyrCellManifoldGroupOrx, KyrCellManifoldGroup>(this, NoSetUp{});
}
KyrContextualManifoldGroup* KyrVqBody::CreateContextualManifoldGroup() {
  return Create<KyrContextualManifoldGroupOrx, KyrContextualManifoldGroup>(this, NoSetUp{});
}
KyrHierarchicalManifoldGroup* KyrVqBody::CreateHierarchicalManifoldGroup() {
  return Create<KyrHierarchicalManifoldGroupOrx, KyrHierarchicalManifoldGroup>(this, NoSetUp{});
}
KyrConeManifold* KyrVqBody::CreateConeManifold() {
  return Create<KyrConeManifoldOrx, KyrConeManifold>(this, NoSetUp{});
}
KyrCylinderManifold* KyrVqBody::CreateCylinderManifold() {
  return Create<KyrCylinderManifoldOrx, KyrCylinderManifold>(this, NoSetUp{});
}
KyrPlaneManifold* KyrVqBody::CreatePlaneManifold() {
  return Create<KyrPlaneManifoldOrx, KyrPlaneManifold>(this, NoSetUp{});
}
KyrSphereManifold* KyrVqBody::CreateSphereManifold() {
  return Create<KyrSphereManifoldOrx, KyrSphereManifold>(this, NoSetUp{});
}
KyrTorusManifold* KyrVqBody::CreateTorusManifold() {
  return Create<KyrTorusManifoldOrx, KyrTorusManifold>(this, NoSetUp{});
}
KyrSubdivisionManifold* KyrVqBody::CreateSubdivisionManifold() {
  return Create<KyrSubdivisionManifoldOrx, KyrSubdivisionManifold>(this, NoSetUp{});
}
KyrDatumManifold* KyrVqBody::CreateDatumManifold() {
  return Create<KyrDatumManifoldOrx, KyrDatumManifold>(this, NoSetUp{});
}
KyrDraftManifold* KyrVqBody::CreateDraftManifold() {
  return Create<KyrDraftManifoldOrx, KyrDraftManifold>(this, NoSetUp{});
}
KyrButtonManifold* KyrVqBody::CreateButtonManifold() {
  return Create<KyrButtonManifoldOrx, KyrButtonManifold>(this, NoSetUp{});
}
KyrBoneChamfer* KyrVqBody::CreateBoneChamfer() {
  return Create<KyrBoneChamferOrx, KyrBoneChamfer>(this, NoSetUp{});
}
KyrBoneFillet* KyrVqBody::CreateBoneFillet() {
  return Create<KyrBoneFilletOrx, KyrBoneFillet>(this, NoSetUp{});
}
KyrJointChamfer* KyrVqBody::CreateJointChamfer() {
  return Create<KyrJointChamferOrx, KyrJointChamfer>(this, NoSetUp{});
}
KyrJointFillet* KyrVqBody::CreateJointFillet() {
  return Create<KyrJointFilletOrx, KyrJointFillet>(this, NoSetUp{});
}
// A null result has the same causes as for the manifolds: no factory, no implementation container
// or a failed interface cast.
KyrHEdge* KyrVqBody::CreateHEdge() { return Create<KyrHEdgeOrx, KyrHEdge>(this, NoSetUp{}); }
KyrDistanceHVertex* KyrVqBody::CreateDistanceHVertex() {
  return Create<KyrDistanceHVertexOrx, KyrDistanceHVertex>(this, NoSetUp{});
}
KyrIntersectionHVertex* KyrVqBody::CreateIntersectionHVertex() {
  return Create<KyrIntersectionHVertexOrx, KyrIntersectionHVertex>(this, NoSetUp{});
}
KyrRatioHVertex* KyrVqBody::CreateRatioHVertex() {
  return Create<KyrRatioHVertexOrx, KyrRatioHVertex>(this, NoSetUp{});
}
