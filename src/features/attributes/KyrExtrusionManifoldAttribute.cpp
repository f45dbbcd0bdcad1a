/*
 * Holds the data of an extrusion: a direction, a list of prototypes with the extruded manifolds,
 * and the support, end, exit and dress-up lists around them. The data exists in two forms, plain
 * faces or cell manifolds, and the queries fall back to the faces where the manifold list is
 * empty. The stream version decides which lists a record contains, so Stream and UnStream must
 * test it in the same way. Cloning and imaging map each list through a clone manager or a journal.
 * The attribute owns its prototypes and one reference to its configuration, but not the faces and
 * manifolds it points to.
 */
#include "KyrExtrusionManifoldAttribute.h"

#include <cmath>
#include <string>

#include "KyrAttrIdSecuring.h"
#include "KyrCell.h"
#include "KyrCellManifoldExtrusionNavigator.h"
#include "KyrCellManifoldGroupCarrier.h"
#include "KyrCellManifoldsManager.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFeatureCellComparison.h"
#include "KyrFeatureImages.h"
#include "KyrFeaturePortionFactory.h"
#include "KyrGeoFactory.h"
#include "KyrHoleManifoldAttribute.h"
#include "KyrManifoldAttributeLinkList.h"
#include "KyrMatchLists.h"
#include "KyrMathPoint.h"
#include "KyrMathTransformation.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrPadPocketManifoldAttribute.h"
#include "KyrPrototypeExtrusion.h"
#include "KyrRawColl.h"
#include "KyrSlotManifoldAttribute.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrString.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrTopOpIntError.h"
#include "KyrTransfoManager.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrCellManifold.h"
#include "live/KyrFeaturePortion.h"

KYR_DEFINE_POOL(KyrExtrusionManifoldAttribute, kyrorxPoolTEMP, 32)

namespace {
// The identifier is created on first use, so it is ready whichever static initialiser asks first,
// including the one further down that secures it. It is not deleted, so it stays valid while other
// statics are destroyed.
KyrOrxAttrId& Id() {
  static KyrOrxAttrId* id = new KyrOrxAttrId;
  return *id;
}
// Null until the securing step has run, and GetAttributeDef hands it out as it is. This pointer
// and the marker below have constant initial values, so they are set before any initialiser that
// runs code at load.
const KyrOrxAttributeDef* gDefinition = nullptr;
short gMarker = 0;

const char* const kMappingError = "Bodies Mapping Error : ";

void WriteFaces(KyrOrxOutput& out, const KyrListPtrKyrFace& faces) {
  for (KyrFace* face : faces) out << KyrFeatureImages::TagOf(face) << "  ";
}

// A manifold with tag 12 and cells 31 and 32 is written as "12 (Faces:31 32)" followed by two
// spaces. A null entry gets an empty face list, so the number of entries stays visible in the
// dump.
void WriteManifolds(KyrOrxOutput& out, const KyrListPtrKyrCellManifold& manifolds) {
  for (KyrCellManifold* manifold : manifolds) {
    out << KyrFeatureImages::TagOf(manifold) << " "
        << "(Faces:";
    if (manifold) {
      KyrListPtrKyrCell cells;
      manifold->GetCells(cells);
      // These lists count from 1, hence the loop bounds here and throughout the code below.
      for (int i = 1; i <= cells.Size(); ++i)
        out << (i > 1 ? " " : "") << KyrFeatureImages::TagOf(cells[i]);
    }
    out << ")  ";
  }
}

void WriteFaceListLine(KyrOrxOutput& out, const char* title, const KyrListPtrKyrFace& faces) {
  out << title;
  WriteFaces(out, faces);
  out << "\n";
}

void WriteManifoldListLine(KyrOrxOutput& out, const char* title,
                           const KyrListPtrKyrCellManifold& manifolds) {
  out << title;
  WriteManifolds(out, manifolds);
  out << "\n";
}

// Whether the list, its images and the entries of the list among its images all count the same.
bool SameAsItsImages(KyrOrxJournalList* journal, const KyrListPtrKyrCellManifold& list) {
  // Three counts are compared. A list of A and B with images A and B gives 2, 2, 2 and passes;
  // images A and C leave 1 in common and fail; images A, B and D fail on the size. The order of
  // the entries does not matter.
  KyrListPtrKyrCellManifold images;
  KyrFeatureImages::ImageCellManifolds(journal, list, images);
  int common = 0;
  for (KyrCellManifold* manifold : list)
    if (images.Locate(manifold) > 0) ++common;
  return list.Size() == images.Size() && list.Size() == common;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction.

void KyrExtrusionManifoldAttribute::TakeConfiguration(KyrSoftwareConfiguration* configuration) {
  // Overwrites the pointer without releasing what it held, so it suits an attribute that has no
  // configuration yet, as in the constructors. A null configuration is kept as null after the
  // KyrOrxnull call, and later users of the pointer test for that.
  configuration_ = configuration;
  if (configuration_)
    configuration_->AddRef();
  else
    KyrOrxnull(__FILE__, __LINE__);
}

// Wraps the given extrusion manifolds in one new prototype, which is the shape that the
// single-prototype overload of ImageThroughJournal requires.
KyrExtrusionManifoldAttribute::KyrExtrusionManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrCellManifold& extrusions, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& ends, const KyrListPtrKyrCellManifold& exits, const char* name)
    : KyrManifoldAttribute(name),
      direction_(direction),
      supports_(supports),
      ends_(ends),
      exits_(exits) {
  // The prototype is made before the configuration is taken: a constructor that throws runs no
  // destructor, so a reference taken first would never be given back.
  auto* prototype = new KyrPrototypeExtrusion;
  if (!prototype) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  TakeConfiguration(configuration);
  prototype->SetExtrusionManifolds(extrusions);
  // From here on the destructor deletes the prototype along with the rest of the list.
  prototypes_.Append(prototype);
}

// Makes the face form. The prototype list stays empty, and that is what tells GetExtrFaces,
// GetFactory, CloneData and Dump to work from the face lists.
KyrExtrusionManifoldAttribute::KyrExtrusionManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrFace& extrusions, const KyrListPtrKyrFace& supports,
    const KyrListPtrKyrFace& ends, const KyrListPtrKyrFace& exits, const char* name)
    : KyrManifoldAttribute(name),
      direction_(direction),
      extrusionFaces_(extrusions),
      supportFaces_(supports),
      endFaces_(ends),
      exitFaces_(exits) {
  TakeConfiguration(configuration);
}

// Copies the list but not the prototypes in it. The attribute takes them over and deletes them in
// its destructor, so the caller must not delete them or give them to a second attribute.
KyrExtrusionManifoldAttribute::KyrExtrusionManifoldAttribute(
    KyrSoftwareConfiguration* configuration, const KyrMathVector& direction,
    const KyrListPtrKyrPrototypeExtrusion& prototypes, const KyrListPtrKyrCellManifold& supports,
    const KyrListPtrKyrCellManifold& supportDressUps, const KyrListPtrKyrCellManifold& ends,
    const KyrListPtrKyrCellManifold& endDressUps, const KyrListPtrKyrCellManifold& exits,
    const char* name)
    : KyrManifoldAttribute(name),
      direction_(direction),
      prototypes_(prototypes),
      supports_(supports),
      ends_(ends),
      exits_(exits),
      supportDressUps_(supportDressUps),
      endDressUps_(endDressUps) {
  TakeConfiguration(configuration);
  // Collects the manifolds of each list in turn as links for GetLinksOrx. Nothing filters
  // duplicates, so a manifold that plays two roles is entered twice.
  AddMemberAsLink(prototypes_);
  AddMemberAsLink(supports_);
  AddMemberAsLink(supportDressUps_);
  AddMemberAsLink(ends_);
  AddMemberAsLink(endDressUps_);
  AddMemberAsLink(exits_);
}

// Makes an empty attribute with a zero direction, to be filled afterwards by UnStream or
// CloneData.
KyrExtrusionManifoldAttribute::KyrExtrusionManifoldAttribute(const char* name)
    : KyrManifoldAttribute(name), direction_(0.0, 0.0, 0.0) {
  // The configuration of the current level, of which the attribute holds the only reference.
  configuration_ = new KyrSoftwareConfiguration;
}

KyrExtrusionManifoldAttribute::~KyrExtrusionManifoldAttribute() {
  if (configuration_) configuration_->Release();
  configuration_ = nullptr;
  // The prototypes belong to this attribute. Deleting a null entry does nothing, so the list may
  // contain nulls.
  for (int i = prototypes_.Size(); i >= 1; --i) delete prototypes_[i];
  prototypes_.RemoveAll();
}

void KyrExtrusionManifoldAttribute::AddMemberAsLink(
    const KyrListPtrKyrPrototypeExtrusion& prototypes) {
  for (KyrPrototypeExtrusion* prototype : prototypes) AddMemberAsLink(prototype);
}

// Null entries are left out, so `links_` holds no null from these lists.
void KyrExtrusionManifoldAttribute::AddMemberAsLink(const KyrListPtrKyrCellManifold& manifolds) {
  for (KyrCellManifold* manifold : manifolds)
    if (manifold) links_.push_back(manifold);
}

// A prototype is not a link itself; its extrusion manifolds and the manifolds of its two
// transitions are entered in its place.
void KyrExtrusionManifoldAttribute::AddMemberAsLink(const KyrPrototypeExtrusion* prototype) {
  if (!prototype) return;
  KyrListPtrKyrCellManifold list;
  prototype->GetExtrusionManifolds(list);
  AddMemberAsLink(list);
  prototype->GetTransitionManifolds1(list);
  AddMemberAsLink(list);
  prototype->GetTransitionManifolds2(list);
  AddMemberAsLink(list);
}

// ---------------------------------------------------------------------------------------------
// Identifier.

short KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit() {
  return KyrAttrIdSecuring::SecureOnce(
      gMarker, Id(), "KyrExtrusionManifoldAttribute", "Orx_DRep", "KyrManifoldAttribute",
      &KyrExtrusionManifoldAttribute::CreateAttribute, gDefinition);
}

// The identifier is secured when the library is loaded.
namespace {
// The variable exists for the call in its initialiser; its value is not read, hence the
// maybe_unused mark.
[[maybe_unused]] const short gSecuredAtLoad =
    KyrExtrusionManifoldAttribute::KyrOrxAttrIdSecureInit();
}  // namespace

const KyrOrxAttrId& KyrExtrusionManifoldAttribute::GetId() { return Id(); }

const KyrOrxAttributeDef* KyrExtrusionManifoldAttribute::GetAttributeDef() { return gDefinition; }

// This function is handed over when the identifier is secured, and it gives an empty attribute
// whose content has still to be read.
KyrOrxAttribute* KyrExtrusionManifoldAttribute::CreateAttribute() {
  return new KyrExtrusionManifoldAttribute;
}

const KyrOrxAttrId& KyrExtrusionManifoldAttribute::GetOrxAttrId() const { return Id(); }

const KyrOrxAttributeDef* KyrExtrusionManifoldAttribute::GetAttributeDefinition() const {
  return gDefinition;
}

// ---------------------------------------------------------------------------------------------
// Queries and settings.

void KyrExtrusionManifoldAttribute::GetDirection(KyrMathVector& direction) const {
  direction = direction_;
}

int KyrExtrusionManifoldAttribute::GetBothSideDirectionState() const {
  return bothSideDirectionState_;
}

// State 1 lets IsEquivalentTo accept the opposite direction as equal, while 0 demands the same
// sense. Any other value throws before the current state is changed.
void KyrExtrusionManifoldAttribute::SetBothSideDirectionState(int state) {
  if (state != 0 && state != 1)
    KYR_THROW(KyrTopOpIntError(51, "TopOpIntInvalidInput", "KyrTopologicalOperators"));
  bothSideDirectionState_ = state;
}

// Replaces the content of `faces`. With no prototypes the stored faces are the answer; otherwise
// the faces are derived from the manifolds of the prototypes, and the stored ones are ignored.
void KyrExtrusionManifoldAttribute::GetExtrFaces(KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  if (prototypes_.Size() == 0) {
    faces.Append(extrusionFaces_);
    return;
  }
  KyrListPtrKyrCellManifold manifolds;
  GetExtrManifolds(manifolds);
  KyrFeatureImages::FacesOf(manifolds, faces);
}

namespace {
// The form is chosen for each role on its own, so supports may come from manifolds while ends come
// from stored faces. The output is emptied first and must therefore not be the same list as
// `older`.
void RoleFaces(const KyrListPtrKyrCellManifold& manifolds, const KyrListPtrKyrFace& older,
               KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  if (manifolds.Size() == 0)
    faces.Append(older);
  else
    KyrFeatureImages::FacesOf(manifolds, faces);
}
}  // namespace

void KyrExtrusionManifoldAttribute::GetSupports(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds = supports_;
}
void KyrExtrusionManifoldAttribute::GetSupports(KyrListPtrKyrFace& faces) const {
  RoleFaces(supports_, supportFaces_, faces);
}
void KyrExtrusionManifoldAttribute::GetEnds(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds = ends_;
}
void KyrExtrusionManifoldAttribute::GetEnds(KyrListPtrKyrFace& faces) const {
  RoleFaces(ends_, endFaces_, faces);
}
void KyrExtrusionManifoldAttribute::GetExits(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds = exits_;
}
void KyrExtrusionManifoldAttribute::GetExits(KyrListPtrKyrFace& faces) const {
  RoleFaces(exits_, exitFaces_, faces);
}
void KyrExtrusionManifoldAttribute::GetSupportDressUps(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds = supportDressUps_;
}
void KyrExtrusionManifoldAttribute::GetSupportDressUps(KyrListPtrKyrFace& faces) const {
  RoleFaces(supportDressUps_, supportDressUpFaces_, faces);
}
void KyrExtrusionManifoldAttribute::GetEndDressUps(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds = endDressUps_;
}
void KyrExtrusionManifoldAttribute::GetEndDressUps(KyrListPtrKyrFace& faces) const {
  RoleFaces(endDressUps_, endDressUpFaces_, faces);
}

// A manifold given several times is kept once. The overload for faces below stores its list
// unchanged, duplicates included.
void KyrExtrusionManifoldAttribute::SetSupportDressUps(const KyrListPtrKyrCellManifold& manifolds) {
  supportDressUps_ = manifolds;
  supportDressUps_.RemoveDuplicates();
}
void KyrExtrusionManifoldAttribute::SetSupportDressUps(const KyrListPtrKyrFace& faces) {
  supportDressUpFaces_ = faces;
}
void KyrExtrusionManifoldAttribute::SetEndDressUps(const KyrListPtrKyrCellManifold& manifolds) {
  endDressUps_ = manifolds;
  endDressUps_.RemoveDuplicates();
}
void KyrExtrusionManifoldAttribute::SetEndDressUps(const KyrListPtrKyrFace& faces) {
  endDressUpFaces_ = faces;
}

// Hands out the attribute's own prototypes, not copies. They stay owned here, so the caller must
// not delete them or use them after the attribute is gone.
void KyrExtrusionManifoldAttribute::GetPrototypeList(
    KyrListPtrKyrPrototypeExtrusion& prototypes) const {
  prototypes.RemoveAll();
  prototypes.Append(prototypes_);
}

// Joins the extrusion manifolds of the prototypes in prototype order. Duplicates are kept, unlike
// in GetTransitionManifolds.
void KyrExtrusionManifoldAttribute::GetExtrManifolds(KyrListPtrKyrCellManifold& manifolds) const {
  manifolds.RemoveAll();
  for (KyrPrototypeExtrusion* prototype : prototypes_) {
    if (!prototype) continue;
    KyrListPtrKyrCellManifold own;
    prototype->GetExtrusionManifolds(own);
    manifolds.Append(own);
  }
}

void KyrExtrusionManifoldAttribute::GetTransitionManifolds(
    KyrListPtrKyrCellManifold& manifolds) const {
  manifolds.RemoveAll();
  for (KyrPrototypeExtrusion* prototype : prototypes_) {
    if (!prototype) continue;
    KyrListPtrKyrCellManifold own;
    prototype->GetTransitionManifolds1(own);
    manifolds.Append(own);
    prototype->GetTransitionManifolds2(own);
    manifolds.Append(own);
  }
  // A manifold may serve as a transition more than once, within a prototype or between two of
  // them, and is reported a single time.
  manifolds.RemoveDuplicates();
}

short KyrExtrusionManifoldAttribute::GetStreamVersion() const { return streamVersion_; }

void KyrExtrusionManifoldAttribute::SetStreamVersion(const short& version) {
  streamVersion_ = version;
}

// Finds the factory through the container of the first non-null face or, when there are
// prototypes, the first non-null manifold of the first prototype. Later prototypes are not
// consulted. Null is returned only when there are neither prototypes nor faces; every other
// failure throws.
KyrGeoFactory* KyrExtrusionManifoldAttribute::GetFactory() {
  KyrIOrxObject* first = nullptr;
  if (prototypes_.Size() == 0) {
    if (extrusionFaces_.Size() == 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
    // The loop runs through the whole list but keeps the first face that is not null. If all are
    // null, `first` stays null and the check at the end throws.
    for (KyrFace* face : extrusionFaces_)
      if (face && !first) first = face;
  } else if (prototypes_[1]) {
    KyrListPtrKyrCellManifold manifolds;
    prototypes_[1]->GetExtrusionManifolds(manifolds);
    for (KyrCellManifold* manifold : manifolds)
      if (manifold && !first) first = manifold;
  }
  // A missing object, a missing implementation and a container of another type all end as a null
  // factory, so one check covers them.
  KyrOrxObject* impl = first ? first->GetImpl() : nullptr;
  auto* factory = impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
  if (!factory) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return factory;
}

// Works on the prototypes passed in, which need not be those of this attribute. The pieces are
// added to what `pieces` already holds, and null prototypes are passed over.
void KyrExtrusionManifoldAttribute::GetFeaturePiece(
    const KyrListPtrKyrPrototypeExtrusion& prototypes, KyrLiveBody* liveBody,
    KyrListValKyrFeaturePiece& pieces) const {
  if (!configuration_) KyrOrxnull(__FILE__, __LINE__);
  for (KyrPrototypeExtrusion* prototype : prototypes) {
    if (!prototype) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrListValKyrFeaturePiece own;
    prototype->GetFeaturePiece(liveBody, configuration_, own);
    for (int i = 1; i <= own.Size(); ++i) pieces.Append(own[i]);
  }
}

// Makes one piece from the whole manifold list, whereas the overload above collects the pieces of
// each prototype.
bool KyrExtrusionManifoldAttribute::GetFeaturePiece(const KyrListPtrKyrCellManifold& manifolds,
                                                    KyrLiveBody* liveBody,
                                                    KyrFeaturePiece& piece) const {
  if (manifolds.Size() == 0 || !configuration_) KyrOrxnull(__FILE__, __LINE__);
  KyrFeaturePiece made;
  const bool built =
      KyrFeaturePieceFactory::CreateFeaturePiece(manifolds, liveBody, configuration_, made);
  // The output is overwritten whether or not the piece was built, so the caller has to look at the
  // returned flag before using it.
  piece = made;
  return built;
}

void KyrExtrusionManifoldAttribute::GetLinksOrx(KyrListPtrKyrIOrxObject& links,
                                                KyrRawCollint* types,
                                                KyrListValKyrString* names) const {
  // Reports what AddMemberAsLink has gathered in `links_`; the role lists are not read again here.
  KyrAppendManifoldAttributeLinks(links_, links, types, names);
}

// ---------------------------------------------------------------------------------------------
// Operations of the feature attributes.

KyrManifoldAttribute* KyrExtrusionManifoldAttribute::CreateImageManifoldAttribute(
    KyrLiveBody*, const KyrListPtrKyrManifoldAttribute&) {
  return nullptr;
}

// Expects a freshly made clone, because prototypes are appended to whatever its list holds. The
// stream version goes along, so the clone has the same lists in its record as the source.
void KyrExtrusionManifoldAttribute::CloneData(KyrCloneManager& manager,
                                              KyrExtrusionManifoldAttribute& clone) const {
  clone.streamVersion_ = streamVersion_;
  clone.direction_ = direction_;
  if (prototypes_.Size() == 0) {
    clone.extrusionFaces_ = KyrFeatureImages::CloneFaces(manager, extrusionFaces_);
  } else {
    for (KyrPrototypeExtrusion* prototype : prototypes_) {
      // Null prototypes are dropped, so the clone can have fewer prototypes than the source and
      // different positions after the gap.
      if (!prototype) continue;
      auto* image = new KyrPrototypeExtrusion;
      if (!image) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
      KyrPrototypeExtrusion::ComputeImage(manager, *prototype, *image);
      clone.prototypes_.Append(image);
    }
  }
  // Clones one form of a role, by the same choice as RoleFaces. With no support manifolds and
  // three support faces, the clone receives faces only; with manifolds present, any stored faces
  // are left behind.
  auto role = [&](const KyrListPtrKyrCellManifold& manifolds, const KyrListPtrKyrFace& faces,
                  KyrListPtrKyrCellManifold& cloneManifolds, KyrListPtrKyrFace& cloneFaces) {
    if (manifolds.Size() == 0)
      cloneFaces = KyrFeatureImages::CloneFaces(manager, faces);
    else
      cloneManifolds = KyrFeatureImages::CloneCellManifolds(manager, manifolds);
  };
  role(supports_, supportFaces_, clone.supports_, clone.supportFaces_);
  role(ends_, endFaces_, clone.ends_, clone.endFaces_);
  role(exits_, exitFaces_, clone.exits_, clone.exitFaces_);
  role(supportDressUps_, supportDressUpFaces_, clone.supportDressUps_, clone.supportDressUpFaces_);
  role(endDressUps_, endDressUpFaces_, clone.endDressUps_, clone.endDressUpFaces_);
}

// If cloning fails halfway, the clone's reference is given up here and the exception goes on to
// the caller. The clone must not be touched after that.
void KyrExtrusionManifoldAttribute::CloneDataOrRelease(KyrCloneManager& manager,
                                                       KyrExtrusionManifoldAttribute& clone) const {
  try {
    CloneData(manager, clone);
  } catch (...) {
    clone.Release();
    throw;
  }
}

KyrManifoldAttribute* KyrExtrusionManifoldAttribute::Clone(KyrCloneManager& manager) {
  auto* clone = new KyrExtrusionManifoldAttribute;
  if (!clone) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  CloneDataOrRelease(manager, *clone);
  return clone;
}

// A transformation that scales also changes the length of the direction, so it is normalised
// afterwards: (0, 0, 1) scaled by 2 becomes (0, 0, 2) and then (0, 0, 1) again. Normalising also
// takes place when the manager has no transformation.
void KyrExtrusionManifoldAttribute::Move3D(KyrTransfoManager& manager) {
  if (const KyrMathTransformation* transformation = manager.GetMathTransformation())
    direction_ = (*transformation) * direction_;
  direction_.Normalize();
}

void KyrExtrusionManifoldAttribute::GetColor(int& red, int& green, int& blue) {
  red = 7;
  green = 0;
  blue = 0;
}

void KyrExtrusionManifoldAttribute::ImageThroughJournal(KyrOrxJournalList* journal,
                                                        KyrListPtrKyrPrototypeExtrusion& prototypes,
                                                        KyrListPtrKyrCellManifold& supports,
                                                        KyrListPtrKyrCellManifold& supportDressUps,
                                                        KyrListPtrKyrCellManifold& ends,
                                                        KyrListPtrKyrCellManifold& endDressUps,
                                                        KyrListPtrKyrCellManifold& exits) const {
  // Checked before any output is changed, so a missing journal leaves the caller's lists as they
  // were.
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // Empties the list without deleting what it pointed to. Prototypes the caller still owns through
  // this list must be dealt with before the call.
  prototypes.RemoveAll();
  // The images made are the caller's only once every one is made: on any way out before, they
  // go and the list is left empty.
  auto dropImages = [&prototypes] {
    for (KyrPrototypeExtrusion* made : prototypes) delete made;
    prototypes.RemoveAll();
  };
  for (KyrPrototypeExtrusion* prototype : prototypes_) {
    // A null prototype is an error here, whereas CloneData skips it. The images therefore
    // correspond to the prototypes one for one and in the same order.
    if (!prototype) {
      dropImages();
      KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
    }
    try {
      prototypes.Append(KyrPrototypeExtrusion::ComputeImage(journal, *prototype));
    } catch (...) {
      dropImages();
      throw;
    }
  }
  KyrFeatureImages::ImageCellManifolds(journal, supports_, supports);
  KyrFeatureImages::ImageCellManifolds(journal, supportDressUps_, supportDressUps);
  KyrFeatureImages::ImageCellManifolds(journal, ends_, ends);
  KyrFeatureImages::ImageCellManifolds(journal, endDressUps_, endDressUps);
  KyrFeatureImages::ImageCellManifolds(journal, exits_, exits);
}

// The short form for an attribute with exactly one prototype, giving its extrusion manifolds as a
// plain list. Zero prototypes, two or more, a null one or a missing journal throw. `file` and
// `line` come from the caller, so the error names the place of the call and not this one.
void KyrExtrusionManifoldAttribute::ImageThroughJournal(KyrOrxJournalList* journal,
                                                        KyrListPtrKyrCellManifold& extrusions,
                                                        KyrListPtrKyrCellManifold& supports,
                                                        KyrListPtrKyrCellManifold& ends,
                                                        KyrListPtrKyrCellManifold& exits,
                                                        const char* file, int line) const {
  if (prototypes_.Size() != 1 || !journal || !prototypes_[1])
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(file, line));
  KyrListPtrKyrCellManifold own;
  prototypes_[1]->GetExtrusionManifolds(own);
  KyrFeatureImages::ImageCellManifolds(journal, own, extrusions);
  KyrFeatureImages::ImageCellManifolds(journal, supports_, supports);
  KyrFeatureImages::ImageCellManifolds(journal, ends_, ends);
  KyrFeatureImages::ImageCellManifolds(journal, exits_, exits);
}

// Gives the journal of cell manifolds or throws, so callers can use the result without testing it
// for null.
KyrOrxJournalList* KyrExtrusionManifoldAttribute::JournalOf(KyrCellManifoldsManager* manager) {
  KyrOrxJournalList* journal = manager ? manager->GetCellManifoldJournal() : nullptr;
  if (!journal) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return journal;
}

// Takes the journal from the carrier and leaves the comparison to AreImagesEqualToParents. A null
// carrier throws instead of answering false.
bool KyrExtrusionManifoldAttribute::AreSpecificDatasImagesEqualToParents(
    KyrCellManifoldGroupCarrier* carrier) {
  if (!carrier) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return AreImagesEqualToParents(carrier->GetCellManifoldJournal());
}

// Covers the five role lists and stops at the first one that differs from its images. The
// prototypes, and with them the extruded manifolds, take no part in the answer.
bool KyrExtrusionManifoldAttribute::AreImagesEqualToParents(KyrOrxJournalList* journal) const {
  for (const KyrListPtrKyrCellManifold* list :
       {&supports_, &supportDressUps_, &ends_, &endDressUps_, &exits_})
    if (!SameAsItsImages(journal, *list)) return false;
  return true;
}

bool KyrExtrusionManifoldAttribute::HaveSameType(KyrManifoldAttribute& other) {
  return other.GetAsExtrusionManifoldAttribute() != nullptr;
}

// Tells whether the record contains the two dress-up lists. The version they start at depends on
// the kind of feature: a hole has them at version 11 but not at 10, a slot from 2, a pad or pocket
// from 1, and other extrusions not at all. The answer rests on `streamVersion_`, so a reader has
// to set the version before asking.
bool KyrExtrusionManifoldAttribute::DecorationStreamed() {
  if (GetAsPadPocketManifoldAttribute()) return streamVersion_ >= 1;
  if (GetAsHoleManifoldAttribute()) return streamVersion_ >= 11;
  if (GetAsSlotManifoldAttribute()) return streamVersion_ >= 2;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Records.

void KyrExtrusionManifoldAttribute::StreamFaceList(KyrOrxStream& stream,
                                                   const KyrListPtrKyrFace& list) {
  KyrFeatureImages::StreamFaceList(stream, list);
}

void KyrExtrusionManifoldAttribute::StreamCellManifoldList(KyrOrxStream& stream,
                                                           const KyrListPtrKyrCellManifold& list) {
  KyrPrototypeExtrusion::StreamCellManifoldList(stream, list);
}

void KyrExtrusionManifoldAttribute::StreamPrototypeExtrusionList(
    KyrOrxStream& stream, const KyrListPtrKyrPrototypeExtrusion& list) {
  // The count includes null entries, so one prototype record must follow for each of them.
  stream.WriteLong(list.Size(), "");
  for (KyrPrototypeExtrusion* prototype : list) {
    if (prototype) {
      prototype->Stream(stream);
    } else {
      // A null entry is written as an empty prototype so that the count stays readable.
      KyrOrxnull(__FILE__, __LINE__);
      KyrPrototypeExtrusion().Stream(stream);
    }
  }
}

void KyrExtrusionManifoldAttribute::UnStreamFaceList(KyrOrxStream& stream,
                                                     KyrListPtrKyrFace& list) {
  KyrFeatureImages::UnStreamFaceList(stream, list);
}

void KyrExtrusionManifoldAttribute::UnStreamCellManifoldList(KyrOrxStream& stream,
                                                             KyrListPtrKyrCellManifold& list) {
  KyrPrototypeExtrusion::UnStreamCellManifoldList(stream, list);
}

// Empties the list without deleting its prototypes, so the caller has to delete them beforehand,
// as UnStream does. A prototype that cannot be made is left out, and the list then ends up shorter
// than the recorded count.
void KyrExtrusionManifoldAttribute::UnStreamPrototypeExtrusionList(
    KyrOrxStream& stream, KyrListPtrKyrPrototypeExtrusion& list) {
  list.RemoveAll();
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    KyrPrototypeExtrusion* prototype = KyrPrototypeExtrusion::CreateAndUnstream(stream);
    if (prototype)
      list.Append(prototype);
    else
      KyrOrxnull(__FILE__, __LINE__);
  }
}

// Writes the version, the direction, the face lists and, from version 11, the prototypes and
// manifold lists. A pad at version 5 has five face lists: three basic ones and two for dress-ups.
// At version 6 the exits make it six, and at version 11 the prototypes and five manifold lists
// follow. Any change of order or condition has to be made in UnStream too.
void KyrExtrusionManifoldAttribute::Stream(KyrOrxStream& stream) const {
  // DecorationStreamed is not a const member, so the constness is cast away for the call; it reads
  // the version and the kind and changes neither.
  auto& self = const_cast<KyrExtrusionManifoldAttribute&>(*this);
  const bool decoration = self.DecorationStreamed();
  // An empty list written in place of each face list keeps the layout that UnStream expects, where
  // every list has a fixed position.
  const KyrListPtrKyrFace none;
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(streamVersion_, "Stream version");
  stream.WriteDouble(direction_.GetX(), "");
  stream.WriteDouble(direction_.GetY(), "");
  stream.WriteDouble(direction_.GetZ(), "");
  // The face form is never written: an attribute of this writer holds cell manifolds.
  StreamFaceList(stream, none);
  StreamFaceList(stream, none);
  StreamFaceList(stream, none);
  if (streamVersion_ >= 6) StreamFaceList(stream, none);
  if (decoration) {
    StreamFaceList(stream, none);
    StreamFaceList(stream, none);
  }
  if (streamVersion_ >= 11) {
    StreamPrototypeExtrusionList(stream, prototypes_);
    StreamCellManifoldList(stream, supports_);
    StreamCellManifoldList(stream, ends_);
    StreamCellManifoldList(stream, exits_);
    if (decoration) {
      StreamCellManifoldList(stream, supportDressUps_);
      StreamCellManifoldList(stream, endDressUps_);
    }
  }
  stream.CloseWriteStreamHeader();
}

// Mirrors Stream, but fills the face lists from the record instead of ignoring them, so a record
// in the face form can be read as well.
void KyrExtrusionManifoldAttribute::UnStream(KyrOrxStream& stream) {
  KyrStreamHeaderMark mark = stream.OpenReadStreamHeader(1);
  short version = -1;
  stream.ReadShort(version, "Stream version");
  // The unsigned comparison catches two cases at once: a version above the current one, and a
  // negative one, since -1 becomes 65535 in a 16-bit short.
  if (static_cast<unsigned short>(version) > static_cast<unsigned short>(kStreamVersion))
    KyrOrxnull(__FILE__, __LINE__);
  // Stored before DecorationStreamed is asked, because the answer depends on it. The attribute
  // keeps the version of its record and uses it again when it is written.
  SetStreamVersion(version);
  double x = 0.0, y = 0.0, z = 0.0;
  stream.ReadDouble(x, "");
  stream.ReadDouble(y, "");
  stream.ReadDouble(z, "");
  direction_.SetCoord(x, y, z);
  const bool decoration = DecorationStreamed();
  UnStreamFaceList(stream, extrusionFaces_);
  UnStreamFaceList(stream, supportFaces_);
  UnStreamFaceList(stream, endFaces_);
  if (streamVersion_ >= 6) UnStreamFaceList(stream, exitFaces_);
  if (decoration) {
    UnStreamFaceList(stream, supportDressUpFaces_);
    UnStreamFaceList(stream, endDressUpFaces_);
  }
  if (streamVersion_ >= 11) {
    // The old prototypes are deleted now because the next call clears the list and their pointers
    // would be lost.
    for (int i = prototypes_.Size(); i >= 1; --i) delete prototypes_[i];
    UnStreamPrototypeExtrusionList(stream, prototypes_);
    UnStreamCellManifoldList(stream, supports_);
    UnStreamCellManifoldList(stream, ends_);
    UnStreamCellManifoldList(stream, exits_);
    if (decoration) {
      UnStreamCellManifoldList(stream, supportDressUps_);
      UnStreamCellManifoldList(stream, endDressUps_);
    }
  }
  stream.CloseReadStreamHeader(mark);
}

// Prints one of two layouts, chosen by whether there are prototypes. The face layout mentions
// dress-ups only if there are some; the prototype layout prints both dress-up lines even when they
// are empty.
void KyrExtrusionManifoldAttribute::Dump(KyrOrxOutput& out) const {
  KyrManifoldAttribute::Dump(out);
  out << "\n |->Extrusion Attributes: "
      << "\n";
  out << "      Direction: (" << direction_.GetX() << ", " << direction_.GetY() << ", "
      << direction_.GetZ() << ")\n";
  if (prototypes_.Size() == 0) {
    out << "      Faces of Extrusion     - tags: ";
    WriteFaces(out, extrusionFaces_);
    out << "\n      Support of Extrusion - tags: ";
    WriteFaces(out, supportFaces_);
    out << "\n      End of Extrusion        - tags: ";
    WriteFaces(out, endFaces_);
    out << "\n      Exit of Extrusion        - tags: ";
    WriteFaces(out, exitFaces_);
    if (supportDressUpFaces_.Size() != 0) {
      out << "\n      Support dress ups     - tags: ";
      WriteFaces(out, supportDressUpFaces_);
    }
    if (endDressUpFaces_.Size() != 0) {
      out << "\n      End dress ups            - tags: ";
      WriteFaces(out, endDressUpFaces_);
    }
    return;
  }
  out << "      Prototypes:";
  for (int i = 1; i <= prototypes_.Size(); ++i) {
    KyrListPtrKyrCellManifold list;
    out << "\n\t      Prototype #" << i;
    // A null prototype still gets its heading and three empty lines, so the numbering matches the
    // positions in the list.
    if (prototypes_[i]) prototypes_[i]->GetExtrusionManifolds(list);
    out << "\n\t      Face Manifolds of Extrusion     - tags: ";
    WriteManifolds(out, list);
    if (prototypes_[i]) prototypes_[i]->GetTransitionManifolds1(list);
    out << "\n\t      Face Manifolds of Transition1     - tags: ";
    WriteManifolds(out, list);
    if (prototypes_[i]) prototypes_[i]->GetTransitionManifolds2(list);
    out << "\n\t      Face Manifolds of Transition2     - tags: ";
    WriteManifolds(out, list);
  }
  out << "\n      Support Manifolds of Extrusion - tags: ";
  WriteManifolds(out, supports_);
  out << "\n      End Manifolds of Extrusion        - tags: ";
  WriteManifolds(out, ends_);
  out << "\n      Exit Manifolds of Extrusion        - tags: ";
  WriteManifolds(out, exits_);
  out << "\n      Support dress up manifolds     - tags: ";
  WriteManifolds(out, supportDressUps_);
  out << "\n      End/Exit dress up manifolds            - tags: ";
  WriteManifolds(out, endDressUps_);
}

// ---------------------------------------------------------------------------------------------
// Geometric comparison.

short KyrExtrusionManifoldAttribute::CompareCells(KyrCell* first, KyrCell* second) {
  // The factory supplies the tolerance for the comparison. The result is 1 for matching faces and
  // 0 otherwise, and 0 also stands for cells that could not be compared, such as a cell that is
  // not a face.
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const double t = factory->GetTolerance().GetResolution();
  auto* a = dynamic_cast<KyrFace*>(first);
  auto* b = dynamic_cast<KyrFace*>(second);
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Each face is represented by one point. If a point cannot be found for either of them, the pair
  // counts as different.
  KyrMathPoint pa, pb;
  const bool okA = KyrFeatureCellComparison::MidPoint(a, pa);
  const bool okB = KyrFeatureCellComparison::MidPoint(b, pb);
  if (!okA || !okB) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Points within the tolerance settle the matter at once, so the distance to the face, which
  // needs the configuration, is computed just for the remaining pairs.
  if (pa.DistanceTo(pb) <= t) return 1;
  if (!configuration_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // The distance from the first point to the second face.
  return KyrFeatureCellComparison::IsNearFace(factory, configuration_, pa, b, t);
}

bool KyrExtrusionManifoldAttribute::CompareFaceLists(const KyrListPtrKyrFace& first,
                                                     const KyrListPtrKyrFace& second, bool trace) {
  // Pairs are judged by CompareCells, and a null entry in the first list matches nothing. The
  // second function writes out both lists for the trace. CompareCMList passes false for `trace`
  // because it calls this for trial pairs, where a mismatch is expected.
  return KyrMatchLists(
      first, second, [&](KyrFace* f, KyrFace* g) { return f && CompareCells(f, g) == 1; }, trace,
      [&](KyrOrxOutput& out) {
        WriteFaceListLine(out, "Facelist #1: ", first);
        WriteFaceListLine(out, "Facelist #2: ", second);
      },
      __FILE__, __LINE__);
}

bool KyrExtrusionManifoldAttribute::CompareCMList(const KyrListPtrKyrCellManifold& first,
                                                  const KyrListPtrKyrCellManifold& second) {
  // FacesOf takes a list, so the single manifold is wrapped in one to obtain its faces.
  const auto facesOf = [](KyrCellManifold* manifold) {
    KyrListPtrKyrCellManifold one;
    one.Append(manifold);
    KyrListPtrKyrFace faces;
    KyrFeatureImages::FacesOf(one, faces);
    return faces;
  };
  // Two manifolds match when their face lists do, which reduces the comparison of manifolds to
  // that of faces and finally to CompareCells.
  return KyrMatchLists(
      first, second,
      [&](KyrCellManifold* m, KyrCellManifold* n) {
        return m && CompareFaceLists(facesOf(n), facesOf(m), false);
      },
      true,
      [&](KyrOrxOutput& out) {
        WriteManifoldListLine(out, "ListPOfKyrCellManifold #1: ", first);
        WriteManifoldListLine(out, "ListPOfKyrCellManifold #2: ", second);
      },
      __FILE__, __LINE__);
}

// Prototypes are paired by position, so the same prototypes in another order do not match. Within
// a pair the extrusion manifolds are compared first, then transitions 1 with 1 and 2 with 2,
// stopping at the first difference.
bool KyrExtrusionManifoldAttribute::ComparePrototypeList(
    const KyrListPtrKyrPrototypeExtrusion& first, const KyrListPtrKyrPrototypeExtrusion& second) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (first.Size() != second.Size()) {
    out << kMappingError << "mismatch in size of ListPOfKyrPrototypeExtrusion objects"
        << "\n";
    return false;
  }
  for (int i = 1; i <= first.Size(); ++i) {
    KyrPrototypeExtrusion* a = first[i];
    KyrPrototypeExtrusion* b = second[i];
    if (!a || !b) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrListPtrKyrCellManifold la, lb;
    a->GetExtrusionManifolds(la);
    b->GetExtrusionManifolds(lb);
    bool same = CompareCMList(la, lb);
    if (same) {
      a->GetTransitionManifolds1(la);
      b->GetTransitionManifolds1(lb);
      same = CompareCMList(la, lb);
    }
    if (same) {
      a->GetTransitionManifolds2(la);
      b->GetTransitionManifolds2(lb);
      same = CompareCMList(la, lb);
    }
    if (!same) {
      out << kMappingError << "PrototypeLists do not match"
          << "\n";
      return false;
    }
  }
  return true;
}

// Goes from cheap to costly: the kind, the direction, the prototypes, then the faces of each role.
// The first difference ends the comparison with false.
bool KyrExtrusionManifoldAttribute::IsEquivalentTo(const KyrManifoldAttribute& otherAttribute,
                                                   KyrGeoFactory*) {
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  KyrGeoFactory* factory = GetFactory();
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  const double t = factory->GetTolerance().GetResolution();
  auto* other = const_cast<KyrManifoldAttribute&>(otherAttribute).GetAsExtrusionManifoldAttribute();
  if (!other) {
    out << kMappingError << "Attribute is not a KyrExtrusionManifoldAttribute"
        << "\n";
    return false;
  }
  // Compares the vectors as if they were points, by the length of their difference against the
  // factory's resolution. Directions of different length are therefore unequal even when they are
  // parallel.
  auto samePoint = [&](const KyrMathVector& a, const KyrMathVector& b) {
    return (a - b).Norm() <= t;
  };
  bool sameDirection = samePoint(direction_, other->direction_);
  // For (0, 0, 1) against (0, 0, -1) the first test sees a difference of length 2 and fails; the
  // reversed direction then gives 0 and passes. The state of this attribute decides, and that of
  // the other is not read.
  if (!sameDirection && bothSideDirectionState_ == 1)
    sameDirection = samePoint(-direction_, other->direction_);
  if (!sameDirection) {
    out << kMappingError << "mismatch in extrusion vector"
        << "\n";
    return false;
  }
  // Prototypes are part of the record from version 11 on, so they are compared when both
  // attributes have reached it. An older one on either side leaves the decision to the face
  // comparisons below.
  if (streamVersion_ > 10 && other->streamVersion_ > 10 &&
      !ComparePrototypeList(prototypes_, other->prototypes_))
    return false;
  // The comparison of roles uses faces whatever form each attribute holds, so one read from faces
  // can be set against one that has manifolds. The two lists are reused, since each query replaces
  // their content.
  KyrListPtrKyrFace mine, theirs;
  GetExtrFaces(mine);
  other->GetExtrFaces(theirs);
  if (!CompareFaceLists(mine, theirs, true)) return false;
  GetSupports(mine);
  other->GetSupports(theirs);
  if (!CompareFaceLists(mine, theirs, true)) return false;
  GetEnds(mine);
  other->GetEnds(theirs);
  if (!CompareFaceLists(mine, theirs, true)) return false;
  GetExits(mine);
  other->GetExits(theirs);
  if (!CompareFaceLists(mine, theirs, true)) return false;
  if (DecorationStreamed()) {
    GetSupportDressUps(mine);
    other->GetSupportDressUps(theirs);
    if (!CompareFaceLists(mine, theirs, true)) return false;
  }
  GetEndDressUps(mine);
  other->GetEndDressUps(theirs);
  return CompareFaceLists(mine, theirs, true);
}

KyrCellManifoldGroupNavigator* KyrExtrusionManifoldAttribute::CreateGroupNavigator(
    KyrLiveBody* liveBody, KyrTopData*, KyrCellManifoldGroup* group) {
  return KyrCreateCellManifoldExtrusionNavigator(liveBody, group);
}
