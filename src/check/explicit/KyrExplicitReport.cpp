// The explicit-check report: creation, reference counting, scaling, hash key and equality of
// two reports, their sort order and the dump.

#include "KyrExplicitReport.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHTabKyrIOrxObjectByTag.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxnull.h"
#include "KyrTolerance.h"
#include "KyrVqExplicitCheckServices.h"
#include "KyrVqName.h"

// Holds one found anomaly and lets it be compared, sorted, scaled and printed. The factory method
// builds the report with its objects and a tag set over them; the creator then sets the kind
// before the values, because the value types are worked out from the kind. Those types steer the
// later steps: ApplyScale, IsEqual and Dump use the type at each value's position to choose a
// factor, a tolerance or a name. HashKey and IsEqual identify objects by tag, not by address, so
// two reports can match although their object pointers differ.
KYR_DEFINE_POOL(KyrExplicitReport, kyrorxPoolTEMP, 32)

namespace {

KyrOrxObject* ModelObjectOf(const KyrIOrxObject* object) {
  return object ? object->GetImplementationForType(1) : nullptr;
}

uint32_t PersistentTagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* model = ModelObjectOf(object);
  if (!model) return 0u;
  // An object read from a record keeps the recorded tag as its tag when it could take it back,
  // as its persistent tag otherwise: the persistent tag first, else the tag.
  const int persistent = model->GetPersistentTag();
  return static_cast<uint32_t>(persistent != 0 ? persistent : model->GetTag());
}

uint32_t HashByTag(const KyrIOrxObject* object) { return PersistentTagOf(object); }

// Follows the table convention of 0 for equal. An object without a model object equals nothing,
// not even itself, although its hash is 0.
int CompareByTag(const KyrIOrxObject* a, const KyrIOrxObject* b) {
  const KyrOrxObject* ma = ModelObjectOf(a);
  const KyrOrxObject* mb = ModelObjectOf(b);
  return ma && mb && PersistentTagOf(a) == PersistentTagOf(b) ? 0 : 1;
}

// Value types scaled as lengths: parameters, coordinates, gaps and lengths.
bool IsLengthType(int type) {
  // Type 16 is left out on purpose: its scaling depends on the report's kind, so ApplyScale and
  // IsEqual treat it separately.
  switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 8: case 12: case 27: case 28:
      return true;
    default:
      return false;
  }
}

// Positions start at 1. A value beyond the end of the type list gets type 0, which is neither a
// length nor 16, so ApplyScale leaves it unchanged.
int TypeAt(const KyrListValShort& types, int position) {
  return position <= types.Size() ? types[position] : 0;
}

}  // namespace

KyrExplicitReport* KyrExplicitReport::KyrCreateKyrExplicitReport(
    const KyrListPtrKyrIOrxObject& objects, const KyrUnicodeString& anomaly,
    KyrExplicitCheckSeverity severity, const KyrUnicodeString& message) {
  return new KyrExplicitReport(objects, anomaly, severity, message);
}

KyrExplicitReport::KyrExplicitReport(const KyrListPtrKyrIOrxObject& objects,
                                     const KyrUnicodeString& anomaly,
                                     KyrExplicitCheckSeverity severity,
                                     const KyrUnicodeString& message)
    : anomaly_(anomaly), message_(message), severity_(severity) {
  objects_.Append(objects);
  // A report without objects keeps a null tag set, which IsEqual counts as size 0.
  if (objects_.Size() == 0) return;
  tags_ = new KyrHTabKyrIOrxObjectByTag(3, HashByTag, CompareByTag);
  if (!tags_) KYR_THROW(KyrOrxNoMoreMemory());
  for (int k = 1; k <= objects_.Size(); ++k)
    if (objects_[k]) tags_->Insert(objects_[k]);
}

// Only the tag set is owned. The objects are held as plain pointers without a reference, so they
// must stay alive while the report is hashed, compared or dumped.
KyrExplicitReport::~KyrExplicitReport() { delete tags_; }

unsigned KyrExplicitReport::Release() {
  const unsigned count = --refCount_;
  if (count == 0) delete this;
  // Returns the count after the decrement, taken from the local because the report may already be
  // deleted; 0 means it is gone.
  return count;
}

void KyrExplicitReport::GetListOfObjectInAnomalies(KyrListPtrKyrIOrxObject& objects) const {
  objects.Append(objects_);
}

void KyrExplicitReport::GetAnomalyMessage(KyrUnicodeString& text) const { text = anomaly_; }

// Appends to the caller's collection without clearing it, as GetListOfObjectInAnomalies does,
// whereas GetAnomalyMessage overwrites its argument.
void KyrExplicitReport::GetListOfValues(KyrRawColldouble& values) const {
  for (int k = 1; k <= values_.Size(); ++k) values.Append(values_[k]);
}

void KyrExplicitReport::SetListOfValues(const KyrRawColldouble& values) {
  for (int k = 1; k <= values.Size(); ++k) values_.Append(values[k]);
  ComputeValueTypes();
}

void KyrExplicitReport::SetListOfValueTypes(const KyrListValShort& types) {
  for (int k = 1; k <= types.Size(); ++k) types_.Append(types[k]);
}

void KyrExplicitReport::SetListOfObjectsOfAnomaly(const KyrListPtrKyrIOrxObject& objects) {
  objects_ = KyrListPtrKyrIOrxObject();
  objects_.Append(objects);
}

// Works in place and keeps no record of the factor, so repeated calls multiply. With factor 1000,
// a type 16 value of 0.01 becomes 10, or 10000 when the kind is 10.
void KyrExplicitReport::ApplyScale(double factor) {
  for (int i = 1; i <= values_.Size(); ++i) {
    const int t = TypeAt(types_, i);
    if (IsLengthType(t))
      values_[i] *= factor;
    else if (t == 16)
      values_[i] *= kind_ == 10 ? factor * factor : factor;
  }
}

uint32_t KyrExplicitReport::HashKey() const {
  uint32_t key = static_cast<uint32_t>(kind_);
  for (int k = 1; k <= objects_.Size(); ++k) {
    if (!objects_[k]) {
      KyrOrxnull(__FILE__, __LINE__);
      return 0;
    }
    // A sum does not depend on the order of the objects: kind 3 with tags 10 and 20 gives 33
    // either way round.
    key += PersistentTagOf(objects_[k]);
  }
  return key;
}

int KyrExplicitReport::IsEqual(const KyrPGMExplicitReport* other) const {
  const KyrOrxObject* master = objects_.Size() > 0 ? ModelObjectOf(objects_[1]) : nullptr;
  KyrGeoFactory* factory = master ? master->GetFactory() : nullptr;
  // The cast gives null both for a null argument and for another implementation of the interface,
  // whose private fields could not be read here.
  const auto* reference = dynamic_cast<const KyrExplicitReport*>(other);
  if (!factory || !reference) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const double scale = factory->GetTolerance().GetScaleFactor();
  const double length = factory->GetTolerance().GetEpsgForLengthTest();
  const double relative = KyrGetDefaultTolerance().GetEpsgForRelativeTest();

  if (kind_ != reference->kind_ || severity_ != reference->severity_ ||
      objects_.Size() != reference->objects_.Size())
    return 1;
  const int mine = tags_ ? tags_->Size() : 0;
  const int theirs = reference->tags_ ? reference->tags_->Size() : 0;
  if (mine != theirs) return 1;
  // With equal sizes, finding each of this report's objects in the other set proves the sets are
  // the same. The size test also guards the pointer: the loop body runs only when the other set is
  // not empty, hence not null.
  for (int k = 0; k < mine; ++k)
    if (!reference->tags_->Locate(tags_->Get(k))) return 1;
  if (values_.Size() != reference->values_.Size()) return 1;
  for (int i = 1; i <= values_.Size(); ++i) {
    // The type comes from this report only. With a length tolerance of 0.001 and a scale of 1000,
    // a length gets 0.001, a type 16 value of kind 10 gets 1, and an untyped value gets 0.000001.
    const int t = TypeAt(types_, i);
    const double tolerance =
        IsLengthType(t) ? length : t == 16 ? (kind_ == 10 ? scale * length : length) : length / scale;
    const double v = values_[i];
    const double r = reference->values_[i];
    // The allowance grows with the larger magnitude. For values near 1000, a relative tolerance of
    // 0.000001 and an absolute one of 0.001 allow a difference of about 0.002.
    if (std::fabs(v - r) > std::max(std::fabs(v), std::fabs(r)) * relative + tolerance) {
      KyrOrxOutput::GetOut() << "Numerical Comparison Failed" << " between Ref = " << r
                             << " and Val = " << v << " at Tol = " << tolerance << "    type is "
                             << t << "\n";
      return 1;
    }
  }
  return std::strcmp(anomaly_.CastToCharPtr(), reference->anomaly_.CastToCharPtr()) == 0 ? 0 : 1;
}

int TrivialIndexSortKyrExplicitReport(const KyrPGMExplicitReport* a, const KyrPGMExplicitReport* b) {
  if (!a || !b) {
    KyrOrxnull(__FILE__, __LINE__);
    return -1;
  }
  KyrUnicodeString ia;
  KyrUnicodeString ib;
  a->GetAnomalyMessage(ia);
  b->GetAnomalyMessage(ib);
  const int la = ia.GetLengthInChar();
  const int lb = ib.GetLengthInChar();
  const int n = std::min(la, lb);
  if (n > 0) {
    // Only the common length is compared. "AB" against "ABC" is equal over 2 bytes, so the length
    // test puts "AB" first.
    const int difference = std::memcmp(ia.CastToCharPtr(), ib.CastToCharPtr(), static_cast<std::size_t>(n));
    if (difference != 0) return difference;
    if (la != lb) return la > lb ? 1 : -1;
  }
  if (a->GetSeverity() == b->GetSeverity()) return 0;
  return a->GetSeverity() == 2 ? 1 : -1;
}

void KyrExplicitReport::Dump(KyrOrxOutput& out) const {
  out << "- Anomaly Severity\t : ";
  if (severity_ == 1) out << "Warning";
  if (severity_ == 2) out << "Error";
  out << "\n";
  out << "- Anomaly ID\t : " << anomaly_.CastToCharPtr() << "\n";
  out << "- Anomaly Label\t : "
      << KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromLabelToString(kind_) << "\n";
  out << "- Involved Objects\t : " << "\n";
  for (int k = 1; k <= objects_.Size(); ++k) {
    const KyrOrxObject* model = ModelObjectOf(objects_[k]);
    if (!model) continue;
    if (k == 1) {
      out << "\t . Master Object\t : ";
      KyrVqName(out, model, KyrVqNameShort);
      out << "\n";
      continue;
    }
    if (k == 2) out << "\t . Other Objects\t :";
    out << " ";
    KyrVqName(out, model, KyrVqNameShort);
    out << " ";
  }
  if (objects_.Size() >= 2) out << "\n";
  out << "- Values            :   " << "\n";
  // A value is printed only if it has a type: three values with two types give two lines.
  const int shown = std::min(values_.Size(), types_.Size());
  for (int i = 1; i <= shown; ++i) {
    const char* name = KyrVqExplicitCheckServices::GetTypeOfValueInStr(types_[i]);
    out << "\t " << (name ? name : "Unknown") << " \t = \t " << values_[i] << "\n";
  }
  out << "\n";
}
