/*
 * Keeps a list of parameter modifications, in which an entry is identified by its manifold, its
 * body and its parameter key. The typed append methods look for an existing entry first and change
 * its value in place, or else create one; AppendModification shares an existing object and leaves
 * a duplicate out. The retrieval methods select entries by body, by faces or by manifold and hand
 * out plain pointers without adding references. The list owns one reference per entry, given back
 * by the destructor. Stream and UnStream must agree on the order of what they write and read.
 */
#include "KyrGlobalDRepModification.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrManifoldParamOrx.h"
#include "KyrMathStream.h"
#include "KyrOneDRepModification.h"
#include "KyrOrxOutput.h"
#include "KyrWeekVersioning.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDoubleManifoldParam.h"
#include "live/KyrManifold.h"
#include "live/KyrTransfoManifoldParam.h"
#include "live/KyrVectorManifoldParam.h"

namespace {
// The line is a parameter so that the error reports the place of the check and not this helper.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

// The faces of the cell manifolds of `manifold`.
void FacesOf(KyrManifold* manifold, KyrListPtrKyrFace& faces) {
  KyrListPtrKyrCellManifold cells;
  manifold->GetAllCellManifolds(cells);
  KyrGMTessformUtilities::GetFaces(cells, faces);
}

// Order is ignored, and an empty first list is included in any second one.
bool IsIncluded(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  for (KyrFace* face : first)
    if (second.Locate(face) == 0) return false;
  return true;
}

// With equal sizes, one-way inclusion is enough as long as neither list repeats a face: {F1, F2}
// and {F2, F1} are the same.
bool AreSame(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  return first.Size() == second.Size() && IsIncluded(first, second);
}
}  // namespace

KyrGlobalDRepModification::KyrGlobalDRepModification(KyrSoftwareConfiguration* configuration)
    : configuration_(configuration) {}

KyrGlobalDRepModification::~KyrGlobalDRepModification() {
  for (KyrOneDRepModification* m : modifications_)
    if (m) m->Release();
  modifications_.RemoveAll();
}

// For an index from 1 to Size(). Use Get when the index may be out of range, since it answers null
// instead of reading the list.
KyrOneDRepModification* KyrGlobalDRepModification::Checked(int index) const {
  KyrOneDRepModification* m = modifications_[index];
  if (!m) Invalid(__LINE__);
  return m;
}

namespace {
// Appends a new modification of (manifold, body) for `identifier` (made by the caller, whose
// reference is released), or raises the invalid-internal-data error when it could not be made.
void AppendNew(KyrListPtrOf<KyrOneDRepModification>& list, KyrManifold* manifold, KyrBody* body,
               KyrManifoldParamId* identifier, KyrSoftwareConfiguration* configuration) {
  if (!identifier || !configuration) {
    // Invalid does not return, so an identifier already created has to be released before it.
    if (identifier) identifier->Release();
    Invalid(__LINE__);
  }
  list.Append(new KyrOneDRepModification(body, manifold, identifier, configuration));
  identifier->Release();
}
}  // namespace

long KyrGlobalDRepModification::AppendDouble(KyrManifold* manifold, KyrBody* body, int key,
                                             double value) {
  if (!manifold || !body) return KYR_E_FAIL;
  KyrOneDRepModification* existing = FindOneDRepModification(manifold, body, key);
  if (!existing) {
    AppendNew(modifications_, manifold, body, KyrCreateDoubleManifoldParam(key, 1, value),
              configuration_);
    return KYR_S_OK;
  }
  KyrManifoldParamId* identifier = existing->GetManifoldParamId();
  KyrDoubleManifoldParam* typed = identifier ? identifier->GetAsDoubleManifoldParam() : nullptr;
  // A key already filed with a parameter of another type fails here, and the stored parameter
  // keeps its type and value.
  return typed ? typed->SetValue(value) : KYR_E_FAIL;
}

// Follows the path of AppendDouble, but an existing entry must hold a vector parameter for its
// value to be replaced.
long KyrGlobalDRepModification::AppendVector(KyrManifold* manifold, KyrBody* body, int key,
                                             const KyrMathVector& value) {
  if (!manifold || !body) return KYR_E_FAIL;
  KyrOneDRepModification* existing = FindOneDRepModification(manifold, body, key);
  if (!existing) {
    AppendNew(modifications_, manifold, body, KyrCreateVectorManifoldParam(key, 1, value),
              configuration_);
    return KYR_S_OK;
  }
  KyrManifoldParamId* identifier = existing->GetManifoldParamId();
  KyrVectorManifoldParam* typed = identifier ? identifier->GetAsVectorManifoldParam() : nullptr;
  return typed ? typed->SetValue(value) : KYR_E_FAIL;
}

// As for the other two types, the value is replaced in place, so anyone sharing the existing
// modification sees the new transformation.
long KyrGlobalDRepModification::AppendTransfo(KyrManifold* manifold, KyrBody* body, int key,
                                              const KyrMathTransformation& value) {
  if (!manifold || !body) return KYR_E_FAIL;
  KyrOneDRepModification* existing = FindOneDRepModification(manifold, body, key);
  if (!existing) {
    AppendNew(modifications_, manifold, body, KyrCreateTransfoManifoldParam(key, 1, value),
              configuration_);
    return KYR_S_OK;
  }
  KyrManifoldParamId* identifier = existing->GetManifoldParamId();
  KyrTransfoManifoldParam* typed = identifier ? identifier->GetAsTransfoManifoldParam() : nullptr;
  return typed ? typed->SetValue(value) : KYR_E_FAIL;
}

// Gives -1 for null, 0 when the manifold, body and key are already present, and 1 when added. On 0
// the value already stored wins, in contrast to the typed append methods, which overwrite it. A
// modification without manifold or body raises in the search.
int KyrGlobalDRepModification::AppendModification(KyrOneDRepModification* modification) {
  if (!modification) return -1;
  if (FindOneDRepModification(modification->GetManifold(), modification->GetBody(),
                              modification->GetKey()))
    return 0;
  // The destructor releases each entry, so the list needs a reference of its own besides the
  // caller's.
  modification->AddRef();
  modifications_.Append(modification);
  return 1;
}

int KyrGlobalDRepModification::AppendGlobalModification(const KyrGlobalDRepModification& other) {
  int appended = 0;
  // Entries are shared with the other object, not copied, so a later change of value through one
  // shows in both. Null entries and duplicates do not count.
  for (int i = 1; i <= other.Size(); ++i)
    if (AppendModification(other.modifications_[i]) == 1) ++appended;
  return appended;
}

KyrOneDRepModification* KyrGlobalDRepModification::FindOneDRepModification(KyrManifold* manifold,
                                                                            KyrBody* body,
                                                                            int key) const {
  // A missing manifold or body is an error here, not a search without result; the typed append
  // methods test both beforehand.
  if (!manifold || !body) Invalid(__LINE__);
  for (int i = 1; i <= Size(); ++i) {
    KyrOneDRepModification* m = Checked(i);
    if (m->SameKeyAndSameManifold(manifold, body, key)) return m;
  }
  return nullptr;
}

KyrOneDRepModification* KyrGlobalDRepModification::Get(int index) const {
  return index >= 1 && index <= Size() ? modifications_[index] : nullptr;
}

void KyrGlobalDRepModification::GetManifoldToModify(KyrListPtrKyrManifold& manifolds) const {
  // Duplicates are kept: a manifold modified under two keys appears twice.
  for (KyrOneDRepModification* m : modifications_)
    if (m && m->GetManifold()) manifolds.Append(m->GetManifold());
}

int KyrGlobalDRepModification::RetrieveModifications(KyrListPtrOf<KyrOneDRepModification>& out,
                                                     KyrBody* body,
                                                     const KyrListPtrKyrFace* faces) const {
  const bool inclusion = GetWeekVersioning("Cst_Draft_MultiDoms", 37, true);
  for (KyrOneDRepModification* m : modifications_) {
    if (!m) continue;
    // A null body selects everything, and the faces are then not looked at.
    if (!body || m->GetBody() == body) {
      out.Append(m);
      continue;
    }
    if (!faces || faces->Size() == 0 || !m->GetManifold()) continue;
    KyrListPtrKyrFace own;
    FacesOf(m->GetManifold(), own);
    // This lets a modification made on another body be found through its faces. With own faces
    // {F1, F2} and given faces {F1, F2, F3}, inclusion accepts it and equality does not.
    if (inclusion ? IsIncluded(own, *faces) : AreSame(own, *faces)) out.Append(m);
  }
  // Counts what the caller had already put in the list too, unlike the overloads below, which
  // count their own finds.
  return out.Size();
}

int KyrGlobalDRepModification::RetrieveModifications(
    const KyrListPtrKyrFace& faces, KyrListPtrOf<KyrOneDRepModification>* out) const {
  int count = 0;
  for (KyrOneDRepModification* m : modifications_) {
    if (!m || !m->GetManifold()) continue;
    KyrListPtrKyrFace own;
    FacesOf(m->GetManifold(), own);
    if (!AreSame(own, faces)) continue;
    ++count;
    // Without an output list this is a test of existence, so the first match ends the search with
    // 1.
    if (!out) return 1;
    out->Append(m);
  }
  return count;
}

int KyrGlobalDRepModification::RetrieveModifications(
    KyrManifold* manifold, KyrListPtrOf<KyrOneDRepModification>& out) const {
  int count = 0;
  for (KyrOneDRepModification* m : modifications_) {
    if (m && m->GetManifold() == manifold) {
      out.Append(m);
      ++count;
    }
  }
  return count;
}

bool KyrGlobalDRepModification::Compare(const KyrGlobalDRepModification& other) const {
  // Equal sizes come first because the loop looks up our entries in the other object and would not
  // notice extra ones there. The order of entries does not matter.
  if (Size() != other.Size()) return false;
  for (int i = 1; i <= Size(); ++i) {
    KyrOneDRepModification* m = Checked(i);
    KyrManifoldParamId* identifier = m->GetManifoldParamId();
    if (!identifier || !m->GetBody()) Invalid(__LINE__);
    KyrGeoFactory* factory = m->GetBody()->GetFactory();
    // Values are compared within the tolerance of the factory that holds the body, or the default
    // one when the body has no factory.
    const KyrTolerance& tolerance = factory ? factory->GetTolerance() : KyrGetDefaultTolerance();
    KyrOneDRepModification* theirs =
        other.FindOneDRepModification(m->GetManifold(), m->GetBody(), m->GetKey());
    if (!theirs || !identifier->IsEqual(theirs->GetManifoldParamId(), tolerance)) return false;
  }
  return true;
}

void KyrGlobalDRepModification::GenerateParameters(KyrPersistentCellInfra* infra, int index) {
  for (int i = 1; i <= Size(); ++i) Checked(i)->GenerateParameter(infra, index);
}

void KyrGlobalDRepModification::Dump(KyrOrxOutput& out) const {
  out << "# --------------------------------------------\n";
  out << "#           GlobalDRepModification            \n";
  out << "# --------------------------------------------\n";
  for (int i = 1; i <= Size(); ++i) Checked(i)->Dump(out);
}

void KyrGlobalDRepModification::Stream(KyrMathStream& stream) const {
  // UnStream reads in this same order: version, count, then the entries. A change of layout has to
  // be made in both.
  stream.WriteShort(1, "iVersion");
  stream.WriteLong(Size(), "");
  for (int i = 1; i <= Size(); ++i) Checked(i)->Stream(stream);
}

void KyrGlobalDRepModification::UnStream(KyrMathStream& stream, KyrGeoFactory* factory) {
  short version = 0;
  stream.ReadShort(version, "iVersion");
  // A later version is refused before the count is read, so the list is still unchanged when the
  // error is raised.
  if (version > 1) Invalid(__LINE__);
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t n = 0; n < count; ++n) {
    KyrOneDRepModification* m = KyrOneDRepModification::Load(stream, factory, configuration_);
    // Entries are added to those already held, without a search for duplicates. There is no
    // AddRef, unlike in AppendModification: the reference that comes with the loaded object
    // becomes the list's. A null result is skipped but still uses up one of the count.
    if (m) modifications_.Append(m);
  }
}
