/*
 * Owns the recognition objects built over a shell's cells: vertex, edge and face records, wires,
 * skins and propagators. A record is found again from its cell through an attribute that holds the
 * record's address, under a key private to this container; wires and skins have no cell and are
 * found by comparing their edges or faces. Creators put each new object in the list of its kind,
 * and that list owns it until DeleteAll. Face records must exist before faces can be classified,
 * and the attributes must leave the cells before the records are deleted.
 */
#include "KyrTopRecContainer.h"

#include <cstring>

#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrMathVector.h"
#include "live/KyrRecognizerContext.h"
#include "KyrOrxAttrId.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxOperator.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "KyrTopData.h"
#include "KyrTopDecSki.h"
#include "KyrTopOpInError.h"
#include "KyrTopOperator.h"
#include "KyrTopPpgCyl.h"
#include "KyrTopPpgDrf.h"
#include "KyrTopPpgDrp.h"
#include "KyrTopPpgDsk.h"
#include "KyrTopPpgPln.h"
#include "KyrTopPpgPrf.h"
#include "KyrTopPpgTab.h"
#include "KyrTopRecContext.h"
#include "KyrTopRecEdg.h"
#include "KyrTopRecFac.h"
#include "KyrTopRecSki.h"
#include "KyrTopRecVtx.h"
#include "KyrTopRecWir.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqSwitch.h"
#include "live/KyrLiveBody.h"

KYR_DEFINE_POOL(KyrTopRecContainer, kyrorxPoolTEMP, 1)

namespace {
constexpr double kPi = 3.14159265358979323846;
// 30 degrees, and 15 degrees for the perpendicular tolerance below, both in radians.
const double kCoarseAngularTol = kPi / 6.0;
const double kPerpAngularTol = kPi / 12.0;

// Gives -1 for a null cell or one without an implementation, which callers must test before using
// the result as an index into keys_.
short DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : -1;
}

// Indexes run from 1 to the list size, and anything outside throws. A null entry within the range
// is reported, then returned, so the two cases stay distinct.
template <typename T>
T* At(const KyrListPtrOf<T>& list, int i) {
  if (i < 1 || i > list.Size()) KyrTopRecObj::ThrowBadTopology();
  T* entry = list[i];
  if (!entry) KyrOrxnull(__FILE__, __LINE__);
  return entry;
}

// Emptying the list after the deletes leaves no dangling pointers behind and makes a second call
// harmless.
template <typename T>
void DeleteList(KyrListPtrOf<T>& list) {
  for (T* object : list) delete object;
  list.RemoveAll();
}
}  // namespace

KyrTopRecContainer::KyrTopRecContainer(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body,
                                       KyrShell* shell)
    : body_(body), shell_(shell), factory_(factory), data_(data) {
  // The lines that follow test each pointer again, so construction can carry on if the null report
  // returns; without a factory the default tolerances are used.
  if (!factory || !data || !body || !shell) KyrOrxnull(__FILE__, __LINE__);
  liveBody_ = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  configuration_ = data ? data->GetSoftwareConfiguration() : nullptr;
  const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrTolerance::Default();
  resolution_ = tolerance.GetResolution();
  internalTol_ = tolerance.GetInternalTolerance();
  angularTol_ = tolerance.GetAngleTolerance();
  // Key 0 serves vertices, key 1 edges and key 2 faces, so the index is the cell's dimension.
  // Fresh keys let several containers mark the same cells without reading each other's records.
  for (int& key : keys_) key = KyrGiveUniqueAttributeKey();
  dumpLevel_ = KyrVqSwitch::DebugInteger("Recog_Dump");
}

// The attributes go first because RemoveCellKeys reaches the cells through the records that
// DeleteAll frees. In the other order the cells would keep addresses of deleted objects.
KyrTopRecContainer::~KyrTopRecContainer() {
  RemoveCellKeys();
  DeleteAll();
  body_ = nullptr;
  liveBody_ = nullptr;
  shell_ = nullptr;
  context_ = nullptr;
  operator_ = nullptr;
}

// Does nothing unless RegisterRecObj has stored at least one attribute. The cells must still be
// alive here, since the attributes are deleted through them.
void KyrTopRecContainer::RemoveCellKeys() {
  if (!keysUsed_) return;
  for (KyrTopRecVtx* v : vertices_)
    if (v && v->GetVertex()) v->GetVertex()->DeleteAttribute(keys_[0]);
  for (KyrTopRecEdg* e : edges_)
    if (e && e->GetEdge()) e->GetEdge()->DeleteAttribute(keys_[1]);
  for (KyrTopRecFac* f : faces_)
    if (f && f->GetFace()) f->GetFace()->DeleteAttribute(keys_[2]);
  keysUsed_ = false;
}

// Deletes in the order of the list table, the profile propagators before the disk propagators.
void KyrTopRecContainer::DeleteAll() {
  DeleteList(vertices_);
  DeleteList(edges_);
  DeleteList(faces_);
  DeleteList(wires_);
  DeleteList(skins_);
  DeleteList(decorationSkins_);
  DeleteList(skins4_);
  DeleteList(skins5_);
  // Propagators are deleted after the faces and skins they refer to, so their destructors must not
  // use those objects.
  DeleteList(plnPpgs_);
  DeleteList(cylPpgs_);
  DeleteList(tabPpgs_);
  DeleteList(drfPpgs_);
  DeleteList(drpPpgs_);
  DeleteList(prfPpgs_);
  DeleteList(dskPpgs_);
  // These five lists only borrow faces owned by faces_, which are already deleted by now; they are
  // emptied and must not be passed to DeleteList.
  planar_.RemoveAll();
  cylindrical_.RemoveAll();
  tabulated_.RemoveAll();
  conical_.RemoveAll();
  drafted_.RemoveAll();
}

// An operator can be set once; a second call throws, even with the same pointer.
void KyrTopRecContainer::SetOperator(KyrExtTopOperator* op) {
  if (operator_) KyrTopRecObj::ThrowInvalidInput();
  operator_ = op;
}

// The tolerances are copied now, so later changes in the context are not seen until this is called
// again. A null context leaves the old copies in place, but the getters then answer 0.0 because
// they test the context first.
void KyrTopRecContainer::SetRecognizerContext(KyrRecognizerContext* context) {
  recognizerContext_ = context;
  if (!context) return;
  recognizerLinearTol_ = context->GetLinearTol();
  recognizerAngularTol_ = context->GetAngularTol();
}

// Handing an object to this method gives it to the container, which deletes it through that list.
// The object comes back so that a creator can build, store and return in one line.
template <typename T>
T* KyrTopRecContainer::Append(KyrListPtrOf<T>& list, T* object) {
  list.Append(object);
  return object;
}

// Creators ------------------------------------------------------------------------------------

KyrTopRecFac* KyrTopRecContainer::CreateRecFac(KyrFace* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // A face has at most one record, so a second creation for the same face is an error here;
  // callers that may meet a face again use GetOrCreateRecFac.
  if (GetRecObjOfCell(face)) KyrTopRecObj::ThrowBadTopology();
  // The record joins the owning list before it is registered, so it is still freed with the
  // container if registration throws.
  KyrTopRecFac* object = Append(faces_, new KyrTopRecFac(face, this));
  RegisterRecObj(face, object);
  return object;
}

KyrTopRecFac* KyrTopRecContainer::GetOrCreateRecFac(KyrFace* face, bool* created) {
  if (created) *created = false;
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // An existing record leaves the created flag false, which tells the caller that any first-time
  // set-up has been done or started elsewhere.
  if (KyrTopRecObj* object = GetRecObjOfCell(face)) return object->GetAsRecFac();
  if (created) *created = true;
  return CreateRecFac(face);
}

KyrTopRecEdg* KyrTopRecContainer::GetOrCreateRecEdg(KyrEdge* edge, bool* created) {
  if (created) *created = false;
  if (!edge) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (KyrTopRecObj* object = GetRecObjOfCell(edge)) return object->GetAsRecEdg();
  KyrTopRecEdg* object = Append(edges_, new KyrTopRecEdg(edge, this));
  RegisterRecObj(edge, object);
  if (created) *created = true;
  return object;
}

KyrTopRecVtx* KyrTopRecContainer::GetOrCreateRecVtx(KyrVertex* vertex, bool* created) {
  if (created) *created = false;
  if (!vertex) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  if (KyrTopRecObj* object = GetRecObjOfCell(vertex)) return object->GetAsRecVtx();
  KyrTopRecVtx* object = Append(vertices_, new KyrTopRecVtx(vertex, this));
  RegisterRecObj(vertex, object);
  if (created) *created = true;
  return object;
}

// No cell stands for a wire, so identity rests on its edges: the existing wires are searched one
// by one, and the cost grows with their number.
KyrTopRecWir* KyrTopRecContainer::GetOrCreateRecWir(const KyrListPtrOf<KyrTopRecEdg>& edges,
                                                    bool* created) {
  if (created) *created = false;
  if (edges.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrTopRecWir* wire : wires_)
    if (wire && wire->HasSameEdges(edges)) return wire;
  if (created) *created = true;
  return Append(wires_, new KyrTopRecWir(this, edges));
}

// Strict form: when a skin with the same faces is already in skins_, the caller gets null, not the
// existing skin. It takes types 0, 2, 3 and 6, whereas GetOrCreateSkin takes 0 and 2 to 4.
KyrTopRecSki* KyrTopRecContainer::CreateSkin(const KyrListPtrOf<KyrTopRecFac>& faces,
                                             unsigned type) {
  if (type != 0 && type != 2 && type != 3 && type != 6) KyrTopRecObj::ThrowInvalidInput();
  if (faces.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrTopRecSki* skin : skins_)
    if (skin && skin->HasSameFaces(faces)) {
      KyrOrxnull(__FILE__, __LINE__);
      return nullptr;
    }
  return Append(skins_, new KyrTopRecSki(this, faces, type));
}

KyrTopRecSki* KyrTopRecContainer::GetOrCreateSkin(const KyrListPtrOf<KyrTopRecFac>& faces,
                                                  bool* created, unsigned type) {
  if (created) *created = false;
  if (type != 0 && (type < 2 || type > 4)) KyrTopRecObj::ThrowInvalidInput();
  if (faces.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  // The match looks at the faces alone, so the skin returned may have been made with another type
  // than the one asked for.
  for (KyrTopRecSki* skin : skins_)
    if (skin && skin->HasSameFaces(faces)) return skin;
  if (created) *created = true;
  return Append(skins_, new KyrTopRecSki(this, faces, type));
}

// Searches and fills skins4_ only, so a set of faces may have one skin here and another in skins_.
KyrTopRecSki* KyrTopRecContainer::GetOrCreateSkin4(const KyrListPtrOf<KyrTopRecFac>& faces,
                                                   bool* created) {
  if (created) *created = false;
  if (faces.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrTopRecSki* skin : skins4_)
    if (skin && skin->HasSameFaces(faces)) return skin;
  if (created) *created = true;
  return Append(skins4_, new KyrTopRecSki(this, faces, 4));
}

// Looks in skins5_ first and then accepts a skin from skins_ that has not been abandoned. The
// result may therefore be of another type and owned by the other list; the created flag is true
// only for a new entry in skins5_.
KyrTopRecSki* KyrTopRecContainer::GetOrCreateSkin5(const KyrListPtrOf<KyrTopRecFac>& faces,
                                                   bool* created) {
  if (created) *created = false;
  if (faces.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  for (KyrTopRecSki* skin : skins5_)
    if (skin && skin->HasSameFaces(faces)) return skin;
  for (KyrTopRecSki* skin : skins_)
    if (skin && skin->HasSameFaces(faces) && !skin->IsAbandoned()) return skin;
  if (created) *created = true;
  return Append(skins5_, new KyrTopRecSki(this, faces, 5));
}

// There is no search for an equal skin, so calling this twice with the same faces gives two
// objects.
KyrTopDecSki* KyrTopRecContainer::CreateDecSki(const KyrListPtrOf<KyrTopRecFac>& faces) {
  if (faces.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return Append(decorationSkins_, new KyrTopDecSki(this, faces));
}

// Like the other propagator creators below, this makes a new object on every call, so one face can
// seed several propagators. The caller has to avoid unwanted repeats.
KyrTopPpgPln* KyrTopRecContainer::CreatePpgPln(KyrTopRecFac* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return Append(plnPpgs_, new KyrTopPpgPln(this, face));
}
KyrTopPpgCyl* KyrTopRecContainer::CreatePpgCyl(KyrTopRecFac* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return Append(cylPpgs_, new KyrTopPpgCyl(this, face));
}
KyrTopPpgTab* KyrTopRecContainer::CreatePpgTab(KyrTopRecFac* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return Append(tabPpgs_, new KyrTopPpgTab(this, face));
}
KyrTopPpgDrf* KyrTopRecContainer::CreatePpgDrf(KyrTopRecFac* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return Append(drfPpgs_, new KyrTopPpgDrf(this, face));
}
KyrTopPpgDsk* KyrTopRecContainer::CreatePpgDsk(KyrTopRecFac* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return Append(dskPpgs_, new KyrTopPpgDsk(this, face));
}
KyrTopPpgPrf* KyrTopRecContainer::CreatePpgPrf(KyrTopRecFac* face) {
  if (!face) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return Append(prfPpgs_, new KyrTopPpgPrf(this, face));
}
// The one propagator creator that starts from a skin instead of a face.
KyrTopPpgDrp* KyrTopRecContainer::CreatePpgDrp(KyrTopRecSki* skin) {
  if (!skin) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return Append(drpPpgs_, new KyrTopPpgDrp(this, skin));
}

// Look-up and classification ------------------------------------------------------------------

void KyrTopRecContainer::RegisterRecObj(KyrCell* cell, KyrTopRecObj* object) {
  if (!cell || !object) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // A cell's record is never replaced: overwriting the attribute would leave the first record in
  // its list but out of reach from the cell.
  if (GetRecObjOfCell(cell)) KyrTopRecObj::ThrowBadTopology();
  const short dimension = DimensionOf(cell);
  // The record's kind must be the cell's dimension plus one: a face has dimension 2, so it needs
  // kind 3 and is stored under keys_[2]. The range test also keeps the index inside the key table.
  if (dimension < 0 || dimension > 2 || !object->IsKind(static_cast<unsigned>(dimension + 1)))
    KyrTopRecObj::ThrowBadTopology();
  // The value stored is the address of the record, not its contents, so the record must outlive
  // the attribute.
  cell->PutAttribute(keys_[dimension], &object, static_cast<int>(sizeof(object)));
  keysUsed_ = true;
}

// Null means that the cell has no record yet, or that its dimension is unknown; the creators rely
// on this to decide whether to build one. Cells above dimension 2 throw, as they have no key.
KyrTopRecObj* KyrTopRecContainer::GetRecObjOfCell(KyrCell* cell) const {
  if (!cell) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  const short dimension = DimensionOf(cell);
  if (dimension > 2) KyrTopRecObj::ThrowBadTopology();
  if (dimension < 0) return nullptr;
  const unsigned char* datum = cell->GetAttribute(keys_[dimension]);
  if (!datum) return nullptr;
  KyrTopRecObj* object = nullptr;
  // The attribute is handed back as raw bytes, so the address is copied out with memcpy instead of
  // being read through a cast pointer, which could break alignment and aliasing rules.
  std::memcpy(&object, datum, sizeof(object));
  return object;
}

// Only vertex, edge and face records have a cell. Any other kind, like a null object, ends in the
// null report and a null result.
KyrCell* KyrTopRecContainer::GetCell(KyrTopRecObj* object) const {
  KyrCell* cell = nullptr;
  if (object) {
    if (KyrTopRecVtx* v = object->GetAsRecVtx()) cell = v->GetVertex();
    else if (KyrTopRecEdg* e = object->GetAsRecEdg()) cell = e->GetEdge();
    else if (KyrTopRecFac* f = object->GetAsRecFac()) cell = f->GetFace();
  }
  if (!cell) KyrOrxnull(__FILE__, __LINE__);
  return cell;
}

// Faces without a record are reported and skipped, so the output can be shorter than the input and
// positions need not match. Results are added to whatever the list already holds.
void KyrTopRecContainer::GetRecFacs(const KyrListPtrKyrFace& faces,
                                    KyrListPtrOf<KyrTopRecFac>& objects) const {
  for (KyrFace* face : faces) {
    KyrTopRecObj* object = GetRecObjOfCell(face);
    KyrTopRecFac* recFace = object ? object->GetAsRecFac() : nullptr;
    if (!recFace) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    objects.Append(recFace);
  }
}

void KyrTopRecContainer::GetFaces(const KyrListPtrOf<KyrTopRecFac>& objects,
                                  KyrListPtrKyrFace& faces) const {
  for (KyrTopRecFac* object : objects)
    if (object) faces.Append(object->GetFace());
}

namespace {
// Appends `face` to the list of its kind, the kinds tested in the order 1, 2, 4, 3, 7.
void Classify(KyrTopRecFac* face, KyrListPtrOf<KyrTopRecFac>& planar,
              KyrListPtrOf<KyrTopRecFac>& cylindrical, KyrListPtrOf<KyrTopRecFac>& conical,
              KyrListPtrOf<KyrTopRecFac>& tabulated, KyrListPtrOf<KyrTopRecFac>& drafted) {
  // The first test that holds decides, so a face lands in one list at most; a face of none of
  // these kinds is left out of all five.
  if (face->IsPlanar())
    planar.Append(face);
  else if (face->IsCylindrical())
    cylindrical.Append(face);
  else if (face->IsConical())
    conical.Append(face);
  else if (face->IsTabulatedCylinder())
    tabulated.Append(face);
  else if (face->IsDraft())
    drafted.Append(face);
}
}  // namespace

// The five lists must be empty, otherwise faces would be entered twice. Once any face has been
// classified, here or through ClassifyFaces, a further call throws.
void KyrTopRecContainer::ClassifyAllFaces() {
  if (planar_.Size() || cylindrical_.Size() || tabulated_.Size() || conical_.Size() ||
      drafted_.Size())
    KyrTopRecObj::ThrowInvalidInput();
  for (KyrTopRecFac* face : faces_)
    if (face) Classify(face, planar_, cylindrical_, conical_, tabulated_, drafted_);
}

// Classifies a chosen subset in place of all faces. An empty input throws, and faces without a
// record are passed over by GetRecFacs.
void KyrTopRecContainer::ClassifyFaces(const KyrListPtrKyrFace& faces) {
  if (faces.Size() == 0) KyrTopRecObj::ThrowInvalidInput();
  if (planar_.Size() || cylindrical_.Size() || tabulated_.Size() || conical_.Size() ||
      drafted_.Size())
    KyrTopRecObj::ThrowInvalidInput();
  KyrListPtrOf<KyrTopRecFac> objects;
  GetRecFacs(faces, objects);
  for (KyrTopRecFac* face : objects)
    Classify(face, planar_, cylindrical_, conical_, tabulated_, drafted_);
}

// Counts four propagator kinds only; the disk, profile and skin-based ones have their own
// accessors. GetPpgExt must cover exactly the same four lists.
int KyrTopRecContainer::GetNbPpgExt() const {
  return cylPpgs_.Size() + plnPpgs_.Size() + tabPpgs_.Size() + drfPpgs_.Size();
}

// One numbering runs over the cylinder, plane, tabulated and draft lists in that order. With 2, 3,
// 1 and 2 entries, i = 7 becomes 5, then 2, and ends at drfPpgs_[1]. Adding to an earlier list
// shifts the later numbers, so an index should not be kept across creations.
KyrTopPpgExt* KyrTopRecContainer::GetPpgExt(int i) const {
  if (i < 1 || i > GetNbPpgExt()) KyrTopRecObj::ThrowBadTopology();
  KyrTopPpgExt* ppg = nullptr;
  if (i <= cylPpgs_.Size())
    ppg = cylPpgs_[i];
  else if ((i -= cylPpgs_.Size()) <= plnPpgs_.Size())
    ppg = plnPpgs_[i];
  else if ((i -= plnPpgs_.Size()) <= tabPpgs_.Size())
    ppg = tabPpgs_[i];
  else
    ppg = drfPpgs_[i - tabPpgs_.Size()];
  if (!ppg) KyrOrxnull(__FILE__, __LINE__);
  return ppg;
}

// Profile propagators are not consulted, although their class shares the same base, because
// GetPpgExt does not number them.
bool KyrTopRecContainer::IsInExtrusionPropagator(KyrTopRecFac* face) const {
  for (int i = 1; i <= GetNbPpgExt(); ++i)
    if (KyrTopPpgExt* ppg = GetPpgExt(i); ppg && ppg->ContainsFace(face)) return true;
  return false;
}

bool KyrTopRecContainer::IsInDiskPropagator(KyrTopRecFac* face) const {
  for (KyrTopPpgDsk* ppg : dskPpgs_)
    if (ppg && ppg->ContainsFace(face)) return true;
  return false;
}

// A face held by several propagators yields one entry for each that has a direction, and equal
// directions are not merged. The list receives pointers, not copies of the vectors.
void KyrTopRecContainer::GetExtrusionDirectionsOfFace(KyrTopRecFac* face,
                                                      KyrListPtrOf<KyrMathVector>& out) const {
  for (int i = 1; i <= GetNbPpgExt(); ++i) {
    KyrTopPpgExt* ppg = GetPpgExt(i);
    if (!ppg || !ppg->ContainsFace(face)) continue;
    KyrMathVector* direction = nullptr;
    ppg->GetDirection(direction);
    if (direction) out.Append(direction);
  }
}

KyrTopRecSki* KyrTopRecContainer::FindSkin4ContainingFaces(
    const KyrListPtrOf<KyrTopRecFac>& faces) const {
  if (faces.Size() == 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  KyrTopRecSki* found = nullptr;
  for (KyrTopRecSki* skin : skins4_) {
    if (!skin || !skin->ContainsFaces(faces)) continue;
    // A second match makes the answer ambiguous, so null is returned; callers cannot tell this
    // from no match at all.
    if (found) return nullptr;
    found = skin;
  }
  return found;
}

// With an operator whose warning mode is on, the error becomes a warning and this method returns,
// so callers must be able to continue afterwards. Without one, or with warnings off, the error is
// thrown.
void KyrTopRecContainer::ReportError(KyrTopOpInError* error) const {
  if (!error) KyrTopRecObj::ThrowInvalidInput();
  KyrTopOperator* op = operator_ ? operator_->GetTopOperator() : nullptr;
  if (op && op->GetWarningMode() == kKyrOrxWarningOn) {
    // The diagnosis is built from the error's message and catalogue before the error is flushed.
    auto* diagnosis = new KyrOrxDiagnosis(error->GetMessageId().c_str(),
                                          error->GetCatalog().c_str());
    error->Flush();
    // The operator's warnings hold their own reference.
    operator_->AppendWarning(diagnosis);
    diagnosis->Release();
    return;
  }
  KYR_THROW(*error);
}

// Accessors -----------------------------------------------------------------------------------

KyrTopRecFac* KyrTopRecContainer::GetRecFac(int i) const { return At(faces_, i); }
KyrTopRecWir* KyrTopRecContainer::GetRecWir(int i) const { return At(wires_, i); }
KyrTopRecSki* KyrTopRecContainer::GetSkin(int i) const { return At(skins_, i); }
KyrTopDecSki* KyrTopRecContainer::GetDecSki(int i) const { return At(decorationSkins_, i); }
KyrTopRecSki* KyrTopRecContainer::GetSkin4(int i) const { return At(skins4_, i); }
KyrTopRecSki* KyrTopRecContainer::GetSkin5(int i) const { return At(skins5_, i); }
KyrTopPpgDrp* KyrTopRecContainer::GetPpgDrp(int i) const { return At(drpPpgs_, i); }
KyrTopPpgDsk* KyrTopRecContainer::GetPpgDsk(int i) const { return At(dskPpgs_, i); }
KyrTopPpgPrf* KyrTopRecContainer::GetPpgPrf(int i) const { return At(prfPpgs_, i); }
// The index counts within the planar list, not within faces_. This list and the four below stay
// empty until a classification has run, and until then every index throws.
KyrTopRecFac* KyrTopRecContainer::GetPlanarFace(int i) const { return At(planar_, i); }
KyrTopRecFac* KyrTopRecContainer::GetCylindricalFace(int i) const { return At(cylindrical_, i); }
KyrTopRecFac* KyrTopRecContainer::GetTabulatedFace(int i) const { return At(tabulated_, i); }
KyrTopRecFac* KyrTopRecContainer::GetConicalFace(int i) const { return At(conical_, i); }
KyrTopRecFac* KyrTopRecContainer::GetDraftedFace(int i) const { return At(drafted_, i); }

KyrShell* KyrTopRecContainer::GetShell() const {
  if (!shell_) KyrOrxnull(__FILE__, __LINE__);
  return shell_;
}

KyrGeoFactory* KyrTopRecContainer::GetGeoFactory() const {
  if (!factory_) KyrOrxnull(__FILE__, __LINE__);
  return factory_;
}

// A 0.0 result stands for a missing context, not for a real tolerance, so the context should be
// set before this is used.
double KyrTopRecContainer::GetRecognizerLinearTol() const {
  if (!recognizerContext_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  return recognizerLinearTol_;
}

double KyrTopRecContainer::GetRecognizerAngularTol() const {
  if (!recognizerContext_) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0.0;
  }
  return recognizerAngularTol_;
}

double KyrTopRecContainer::GetCoarseAngularTol() { return kCoarseAngularTol; }
double KyrTopRecContainer::GetPerpAngularTol() { return kPerpAngularTol; }

void KyrTopRecContainer::Dump() const {
  // Level 0 and levels from 10 upwards print nothing here.
  if (dumpLevel_ == 0 || dumpLevel_ >= 10) return;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  const char* separator = "\n---------------------------------------------------------------";
  out << "\n" << separator << "\n-------------  Dump KyrTopRecContainer : Debut ----------------"
      << separator;
  for (KyrTopRecVtx* v : vertices_)
    if (v) v->Dump(); else out << "\n  ************* Fatal : RVtx  = NULL";
  for (KyrTopRecEdg* e : edges_)
    if (e) e->Dump(); else out << "\n  ************* Fatal : REdg  = NULL";
  for (KyrTopRecFac* f : faces_)
    if (f) f->Dump(); else out << "\n  ************* Fatal : RFac  = NULL";
  for (KyrTopRecSki* s : skins_)
    if (s) s->Dump(); else out << "\n  ************* Fatal : RSki  = NULL";
  for (KyrTopRecWir* w : wires_)
    if (w) w->Dump(); else out << "\n  ************* Fatal : RWir  = NULL";
  // Extrusion propagators are printed twice: here in their common numbering, then again list by
  // list below.
  for (int i = 1; i <= GetNbPpgExt(); ++i)
    if (KyrTopPpgExt* p = GetPpgExt(i)) p->Dump(); else out << "\n  ************* Fatal : PpgExt  = NULL";
  for (KyrTopPpgPln* p : plnPpgs_)
    if (p) p->Dump(); else out << "\n  ************* Fatal : PpgPln  = NULL";
  for (KyrTopPpgCyl* p : cylPpgs_)
    if (p) p->Dump(); else out << "\n  ************* Fatal : PpgCyl  = NULL";
  for (KyrTopPpgDrf* p : drfPpgs_)
    if (p) p->Dump(); else out << "\n  ************* Fatal : PpgDrf  = NULL";
  for (KyrTopPpgTab* p : tabPpgs_)
    if (p) p->Dump(); else out << "\n  ************* Fatal : PpgTab  = NULL";
  for (KyrTopPpgDsk* p : dskPpgs_)
    if (p) p->Dump(); else out << "\n  ************* Fatal : PpgDsk  = NULL";
  out << "\n" << separator << "\n------------- Dump KyrTopRecContainer : Fin   ----------------"
      << separator << "\n";
}
