/*
 * Builds, empties and destroys a body, and presents it as `KyrBody` through a tie whose operations
 * forward to it. A static dictionary entry connects the two classes with the function that makes
 * the tie; the constructor binds through that dictionary, then prepares the domain list, the
 * upward circle and the empty box. Class-wide trace values, settled at the first body, decide
 * whether a body is named and announced to the traces. Clear and the destructor share the helpers
 * that give back what the body holds through raw pointers; these leave null behind, so both may
 * run on the same body.
 */
#include "KyrVqBody.h"

#include <cstdio>

#include "KyrBody.h"
#include "KyrCellHashTable.h"
#include "KyrMathAdvancedBox.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxInternalErrorReport.h"
#include "KyrOrxTie.h"
#include "KyrOrxnull.h"
#include "KyrUnicodeString.h"
#include "KyrVqActivateTraces.h"

namespace {
/// Presents `KyrBody` on a `KyrVqBody`: each operation of the interface forwards, with its
/// arguments unchanged, to the body's member of the same name. A tie is used only while it is
/// bound to its body.
class TIEKyrBodyKyrVqBody : public KyrOrxTie<KyrBody> {
 public:
  explicit TIEKyrBodyKyrVqBody(KyrVqBody* impl) : KyrOrxTie<KyrBody>(impl) {}

  KyrMathBox GetBoundingBox() override { return Body()->GetBoundingBox(); }
  void GetBoundingBox(KyrMathBox& box) override { Body()->GetBoundingBox(box); }
  int GetAdvancedBoundingBox(KyrMathAdvancedBox& box) override {
    return Body()->GetAdvancedBoundingBox(box);
  }
  bool IsAdvancedBoundingBoxTypeAvailable(int type) override {
    return Body()->IsAdvancedBoundingBoxTypeAvailable(type);
  }
  void Move3D(KyrTransfoManager& manager) override { Body()->Move3D(manager); }
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override {
    return Body()->CloneAndMove3D(manager);
  }
  bool IsDeepConfused() override { return Body()->IsDeepConfused(); }
  // The body's member throws the model internal error 0x20001, and the tie lets it pass to the
  // caller.
  void ApplyTransformation(const KyrMathTransformation& transformation) override {
    Body()->ApplyTransformation(transformation);
  }
  KyrCellHashTable* GetAllCells(short dimension) override { return Body()->GetAllCells(dimension); }
  void GetAllCells(KyrListPtrKyrCell& cells, short dimension) override {
    Body()->GetAllCells(cells, dimension);
  }
  void GetCellNumbers(int* nbVertices, int* nbEdges, int* nbFaces, int* nbVolumes) override {
    Body()->GetCellNumbers(nbVertices, nbEdges, nbFaces, nbVolumes);
  }
  unsigned char IsInside(KyrBody* body, KyrTopology* container,
                         unsigned char computeInverseLinks) override {
    return static_cast<unsigned char>(Body()->IsInside(body, container, computeInverseLinks));
  }
  // Reduces the answer to exactly 1 or 0, whatever non-zero value the body gives.
  unsigned char IsTouched() override { return Body()->IsTouched() ? 1 : 0; }
  void Touch(KyrBody* body) override { Body()->Touch(body); }
  void GetAllDomains(short lowDimension, short highDimension,
                     KyrListPtrKyrDomain& domains) override {
    Body()->GetAllDomains(lowDimension, highDimension, domains);
  }
  void PropagateQuery(KyrIOrxObject* caller, KyrOrxQueryManager* manager) override {
    Body()->PropagateQuery(caller, manager);
  }
  int GetNbDomains() override { return Body()->GetNbDomains(); }
  KyrDomain* GetDomain(int index, short* location) override {
    return Body()->GetDomain(index, location);
  }
  void AddDomainWithLocation(KyrDomain* domain, short location) override {
    Body()->AddDomainWithLocation(domain, location);
  }
  void RemoveDomain(KyrDomain* domain, unsigned char removeFromFactory) override {
    Body()->RemoveDomain(domain, removeFromFactory);
  }
  unsigned char HasInfiniteGeometry() override { return Body()->HasInfiniteGeometry(); }
  int GetBoundedTopObjects(KyrBody* body, KyrTopology** objects, short* orientations, int size,
                           KyrDomain** domains, KyrGeometry** geometries) override {
    return Body()->GetBoundedTopObjects(body, objects, orientations, size, domains, geometries);
  }
  int GetBoundaryTopObjects(KyrTopology** objects, short* orientations, int size,
                            KyrDomain** domains, KyrGeometry** geometries) override {
    return Body()->GetBoundaryTopObjects(objects, orientations, size, domains, geometries);
  }
  int IsBoundaryOfTopObject(KyrTopology* other, short* orientations, int size, KyrDomain** domains,
                            KyrGeometry** geometries) override {
    // The interface has no counterpart for the body's last argument, so a call through `KyrBody`
    // passes 0 for it; another value needs a direct call on the body.
    return Body()->IsBoundaryOfTopObject(other, orientations, size, domains, geometries, 0);
  }
  KyrCell* CreateCell(short dimension) override { return Body()->CreateCell(dimension); }
  KyrVolume* CreateVolume() override { return Body()->CreateVolume(); }
  KyrFace* CreateFace() override { return Body()->CreateFace(); }
  KyrEdge* CreateEdge() override { return Body()->CreateEdge(); }
  KyrVertex* CreateVertex() override { return Body()->CreateVertex(); }
  KyrDomain* CreateDomain(short dimension, short highDimension, short location) override {
    return Body()->CreateDomain(dimension, highDimension, location);
  }
  KyrLump* CreateLump() override { return Body()->CreateLump(); }
  KyrShell* CreateShell(short location) override { return Body()->CreateShell(location); }
  KyrWire* CreateWire() override { return Body()->CreateWire(); }
  KyrVertexInVolume* CreateVertexInVolume() override { return Body()->CreateVertexInVolume(); }
  KyrLoop* CreateLoop(short location) override { return Body()->CreateLoop(location); }
  KyrVertexInFace* CreateVertexInFace() override { return Body()->CreateVertexInFace(); }
  // Differs from AddDomainWithLocation above: the body's AddDomain also marks the body modified
  // when its dynamic object asks for difference tracking.
  void AddDomain(KyrDomain* domain, short location) override {
    Body()->AddDomain(domain, location);
  }
  KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody* input, KyrTopData& data) override {
    return Body()->CreateSmartDuplicator(input, data);
  }
  KyrSmartBodyDuplicator* CreateSmartDuplicator(KyrBody* input,
                                                KyrOrxJournalList* journal) override {
    return Body()->CreateSmartDuplicator(input, journal);
  }
  KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody* input, KyrTopData& data) override {
    return Body()->CreateISmartDuplicator(input, data);
  }
  KyrIOrxSmartBodyDuplicator* CreateISmartDuplicator(KyrBody* input,
                                                     KyrOrxJournalList* journal) override {
    return Body()->CreateISmartDuplicator(input, journal);
  }
  void GetCellsHighestDimension(int& dimension, unsigned char& homogeneous, unsigned char* manifold,
                                KyrListPtrKyrCell* nonManifoldCells) override {
    Body()->GetCellsHighestDimension(dimension, homogeneous, manifold, nonManifoldCells);
  }
  void GroupCells(const KyrListPtrKyrCell* cells,
                  KyrListPtrKyrConnectedCellsIterator& groups) override {
    Body()->GroupCells(cells, groups);
  }
  KyrListPtrKyrCell GroupCells(const KyrListPtrKyrCell* cells,
                               KyrRawCollKyrLONG32& sizes) override {
    return Body()->GroupCells(cells, sizes);
  }
  KyrTopLyingOnDiagnostic IsLyingOn(KyrBody* other) override { return Body()->IsLyingOn(other); }
  void Freeze() override { Body()->Freeze(); }
  KyrGeoFactory* GetFactory() override { return Body()->GetFactory(); }
  void CleanTouch() override { Body()->CleanTouch(); }
  KyrListPtrKyrCell KyrEdgePropagate(KyrListPtrKyrCell* edges, KyrPropagationTypePr3 type,
                                     KyrListPtrKyrEdge* rollingEdges) override {
    return Body()->KyrEdgePropagate(edges, type, rollingEdges);
  }
  KyrListPtrKyrFace KyrFacePropagate(KyrListPtrKyrFace* faces) override {
    return Body()->KyrFacePropagate(faces);
  }
  KyrListPtrKyrCell CommonEdges(const KyrListPtrKyrCell* first, const KyrListPtrKyrCell* second,
                                KyrRawCollKyrLONG32& orientations,
                                KyrRawCollKyrLONG32& sizes) override {
    return Body()->CommonEdges(first, second, orientations, sizes);
  }
  KyrListPtrKyrCell CellNeighbours(const KyrListPtrKyrCell* cells,
                                   const KyrRawCollKyrLONG32* orientations,
                                   KyrRawCollKyrLONG32& runSizes, short mode) override {
    return Body()->CellNeighbours(cells, orientations, runSizes, mode);
  }
  KyrListPtrKyrCell SelectEdgesFromFaces(const KyrListPtrKyrFace* faces) override {
    return Body()->SelectEdgesFromFaces(faces);
  }
  KyrListPtrKyrFace FacePropagateReflectLine(KyrReflectPropagationType type,
                                             const KyrMathVector& direction, double angle,
                                             KyrListPtrKyrFace* faces) override {
    return Body()->FacePropagateReflectLine(type, direction, angle, faces);
  }
  unsigned char CheckWiresIntersection(KyrSurface* surface) override {
    return Body()->CheckWiresIntersection(surface);
  }

 private:
  // The cast is not checked at run time. It holds because the constructor accepts nothing but a
  // `KyrVqBody*`.
  KyrVqBody* Body() const { return static_cast<KyrVqBody*>(impl_); }
};

// Constructing this object is its whole effect: it runs during static initialization, and no code
// here reads the variable afterwards. The constructor of the body relies on the entry when it
// binds its tie.
KyrFillDictionary sKyrBodyBinding(KyrVqBody::MetaObject(), KyrBody::MetaObject(),
                                  &CreateTIEKyrBodyKyrVqBody, nullptr, 1);
}  // namespace

// `implementation` arrives without its type and is taken as a `KyrVqBody`, so it must be the
// address of such a body, not of some other subobject. The second argument is ignored.
KyrBaseUnknown* CreateTIEKyrBodyKyrVqBody(void* implementation, void*) {
  return Tie_Construct<TIEKyrBodyKyrVqBody, KyrVqBody>(implementation);
}

KYR_VQ_DEFINE_META(KyrVqBody, KyrVqTopObject)
KYR_VQ_DEFINE_CONCRETE(KyrVqBody, 0x8000004u, kyrorxPoolTOPO, 50)

int KyrVqBody::_NumberOfCreatedBodies = 0;
// A value set before the first body is built is kept by the constructor. Raising the flag later
// still gives names to the bodies built from then on, but leaves `_Index_EnsureInverseCache` at
// -1, since that is derived only once.
unsigned char KyrVqBody::_KyrVqActivateTraces = 0;
unsigned char KyrVqBody::_IsUnderActivate = 0;
int KyrVqBody::_Index_EnsureInverseCache = -1;

// The first body of the process settles the class-wide trace values. The platform has neither
// the activation switches nor the activation framework: the traces stay off unless a test sets
// the flag.
KyrVqBody::KyrVqBody(KyrOrxContainer* container) : KyrVqTopObject(container, 4, nullptr) {
  // The count never goes down, so this block runs once per process, even if the first body is
  // destroyed before the second is made. A construction that fails further on has still used up
  // its number.
  if (++_NumberOfCreatedBodies == 1) {
    _IsUnderActivate = 0;
    if (!_KyrVqActivateTraces) _KyrVqActivateTraces = KyrVqActivateTraces::IsSwitchedOn() ? 1 : 0;
    _Index_EnsureInverseCache = _KyrVqActivateTraces ? 0 : -1;
  }
  // Must come before the test below, which asks for the tie that this call binds. Bodies with the
  // `kItfThroughVirtual` bit are exempt from the test, as they need no tie.
  BindTieFromDictionary(MetaObject());
  if (!HasStateBits(kItfThroughVirtual) && !GetTieInterface()) orxier(667);
  domains_.SetOwner(this);
  // The circle is made ready before the body becomes its own context, because topologies that take
  // the body as context are linked into it.
  InitializeUpwardCircle();
  SetUpwardLinksComputedForBody(this);
  // An empty box stands for "not computed": the first request for the box then computes it from
  // the domains.
  box3D_.SetToEmpty();
  if (_KyrVqActivateTraces) {
    char text[32];
    // The third body of the process is named "Unstream_#3". The prefix takes 10 characters, a
    // 32-bit count at most 11 with a sign, and the terminator 1, so 22 of the 32 bytes are enough.
    std::snprintf(text, sizeof text, "Unstream_#%d", _NumberOfCreatedBodies);
    name_ = new KyrUnicodeString(text);
    // The activation traces are told of the creation. A constructor that throws runs no
    // destructor: the name is given back here.
    try {
      // Comes last, so that the traces receive a body whose domains, circle, box and name are
      // already set up.
      KyrVqActivateTraces::FullSteps_CreateBody(0, this, nullptr, 0);
    } catch (...) {
      delete name_;
      name_ = nullptr;
      // The language then destroys the members and the base part. The origins and the table of
      // detected cells are still null at this point, so the name is the only thing to free by
      // hand.
      throw;
    }
  }
}

// The members `domains_` and `box3D_` are destroyed after this block, then the base part. After a
// Clear the pointers handled here are null and the block does nothing.
KyrVqBody::~KyrVqBody() {
  ClearDetectedUntrivialConnectivity();
  ReleaseOrigins();
  delete name_;
  name_ = nullptr;
}

void KyrVqBody::ReleaseOrigins() {
  if (originOfSmartLegacy_) originOfSmartLegacy_->Release();
  originOfSmartLegacy_ = nullptr;
  if (furtherOrigins_) {
    // The vector holds plain pointers, so deleting it would not drop the references; each is
    // released first. With three origins recorded, one is released from the field above and two
    // here.
    for (KyrVqTopology* origin : *furtherOrigins_) origin->Release();
    delete furtherOrigins_;
    furtherOrigins_ = nullptr;
  }
}

// The order matters: clearing the domains first removes their upward links, so that
// KeepUpwardLinksInsideBoundaries then finds the topologies left without links and takes them out
// of the circle. The base part is cleared last, once the body has let go of its own holdings.
void KyrVqBody::Clear() {
  domains_.Clear();
  Inactivate(1);
  KeepUpwardLinksInsideBoundaries();
  ReleaseOrigins();
  delete name_;
  name_ = nullptr;
  ClearDetectedUntrivialConnectivity();
  KyrVqTopology::Clear();
}

void KyrVqBody::SetDetectedCells(KyrCellHashTable* cells) {
  // Without this test, handing back the table already held would delete it and then store the
  // dangling pointer. Passing null destroys the current table and leaves none.
  if (cells == detectedCells_) return;
  delete detectedCells_;
  detectedCells_ = cells;
}

// `kDetectedConnectivity` stays as it was. While it is set and no table exists,
// HasBeenDetectedWithUntrivialConnectivity answers true for any cell, so forgetting a detection
// entirely also takes ClearStateFlags.
void KyrVqBody::ClearDetectedUntrivialConnectivity() {
  delete detectedCells_;
  detectedCells_ = nullptr;
}

// The level is not looked at: a body can be streamed at every level, and `flag` is set to 1 each
// time.
bool KyrVqBody::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqBody::GetType() const { return 500; }

int KyrVqBody::GetStaticMemoryBytes() const {
  return static_cast<int>(sizeof(KyrVqBody));
}

// The list object itself lies inside the body and is already counted by the `sizeof` of
// GetStaticMemoryBytes; this adds the heap bytes it reports to those of the base part.
int KyrVqBody::GetDynamicMemoryBytes() const {
  return domains_.GetDynamicMemoryBytes() + KyrVqTopObject::GetDynamicMemoryBytes();
}

// Gives a writable pointer to the member even from a const body; it is valid only as long as the
// body lives and must not be deleted. Changes made directly through it skip AddDomainImpl, which
// empties the cached 3D box after an addition.
KyrVqLocatedDomains* KyrVqBody::GetDomains() const {
  return const_cast<KyrVqLocatedDomains*>(&domains_);
}
