// The selection of anomalies of an explicit check: adding, sharing, querying, dumping and the
// stream record of the selected anomalies.

#include "KyrExplicitCheck_SetOfAnomalies.h"

#include "KyrExplicitCheck_AnomalyBase.h"
#include "KyrMathStream.h"
#include "KyrOrxOutput.h"
#include "KyrRawColl.h"
#include "KyrVqExplicitCheckServices.h"

// Keeps the anomalies chosen for an explicit check as reference-counted objects in one vector,
// unique by number and in the order they were added. AddAnomaly, InsertAnomaly and Read all enter
// through the table's Insert, which settles uniqueness and takes the table's own reference. The
// query, parameter, dump and stream methods then walk or search that same table. The last Release
// of a set deletes it, its destructor deletes the table, and the table releases the anomalies. The
// length scale factor stands apart as one static value shared by all sets.
KYR_DEFINE_POOL(KyrExplicitCheck_HashTableOfAnomalyBase, kyrorxPoolTEMP, 32)
KYR_DEFINE_POOL(KyrExplicitCheck_SetOfAnomalies, kyrorxPoolTEMP, 32)

double KyrExplicitCheck_SetOfAnomalies::_LengthScaleFactor = 1.0;

KyrExplicitCheck_HashTableOfAnomalyBase::KyrExplicitCheck_HashTableOfAnomalyBase(int size) {
  // A negative size must become 0 before the cast: converted to an unsigned type it would turn
  // into a huge count, and reserve would throw.
  items_.reserve(size > 0 ? static_cast<std::size_t>(size) : 0u);
}

KyrExplicitCheck_HashTableOfAnomalyBase::~KyrExplicitCheck_HashTableOfAnomalyBase() {
  for (KyrExplicitCheck_AnomalyBase* anomaly : items_) anomaly->Release();
}

uint32_t KyrExplicitCheck_HashTableOfAnomalyBase::HashAnomaly(
    const KyrExplicitCheck_AnomalyBase* anomaly) {
  return anomaly ? static_cast<uint32_t>(anomaly->GetType()) : 0u;
}

int KyrExplicitCheck_HashTableOfAnomalyBase::CompareAnomalies(
    const KyrExplicitCheck_AnomalyBase* a, const KyrExplicitCheck_AnomalyBase* b) {
  // Two nulls also give -1, so a caller testing for 0 never takes a null as a match.
  if (!a || !b) return -1;
  return a->GetType() == b->GetType() ? 0 : 1;
}

bool KyrExplicitCheck_HashTableOfAnomalyBase::Insert(KyrExplicitCheck_AnomalyBase* anomaly) {
  if (!anomaly) return false;
  for (KyrExplicitCheck_AnomalyBase* held : items_)
    if (CompareAnomalies(held, anomaly) == 0) return false;
  anomaly->AddRef();
  items_.push_back(anomaly);
  return true;
}

KyrExplicitCheck_AnomalyBase* KyrExplicitCheck_HashTableOfAnomalyBase::Locate(
    KyrOrxExplicitCheckAnomaly number) const {
  for (KyrExplicitCheck_AnomalyBase* held : items_)
    if (held->GetType() == number) return held;
  return nullptr;
}

KyrExplicitCheck_SetOfAnomalies::KyrExplicitCheck_SetOfAnomalies()
    : table_(new KyrExplicitCheck_HashTableOfAnomalyBase(7)) {}

KyrExplicitCheck_SetOfAnomalies::~KyrExplicitCheck_SetOfAnomalies() { delete table_; }

// The old count is kept in a local because the members are gone after the delete. The result is
// the count before the call, so 1 means that this call destroyed the set.
int KyrExplicitCheck_SetOfAnomalies::Release() {
  const int before = _RefCount--;
  if (_RefCount == 0) delete this;
  return before;
}

void KyrExplicitCheck_SetOfAnomalies::CreateAndInsert(KyrOrxExplicitCheckAnomaly number) {
  KyrExplicitCheck_AnomalyBase* anomaly = KyrExplicitCheck_CreateAnomaly(number);
  if (!anomaly) return;
  table_->Insert(anomaly);
  // Drops the creator's reference whether or not Insert accepted the anomaly. Accepted, the count
  // goes 1, 2, 1 and the table is the sole holder; refused, it goes from 1 to 0.
  anomaly->Release();
}

void KyrExplicitCheck_SetOfAnomalies::AddAnomaly(KyrOrxExplicitCheckAnomaly number) {
  if (!table_ || table_->Locate(number)) return;
  if (number != 1) return CreateAndInsert(number);
  KyrRawCollint specific;
  KyrVqExplicitCheckServices::GetListOfSpecificAnomalies(specific);
  // Looked up once, before the loop. With 0 already selected, the specific anomalies that are also
  // internal are left out; adding 0 after 1 does not remove those selected earlier.
  const bool internalSelected = table_->Locate(0) != nullptr;
  for (int k = 1; k <= specific.Size(); ++k) {
    int n = specific[k];
    if (table_->Locate(n)) continue;
    if (internalSelected && KyrVqExplicitCheckServices::IsSpecificAndInternalAnomaly(n)) continue;
    CreateAndInsert(n);
  }
}

bool KyrExplicitCheck_SetOfAnomalies::InsertAnomaly(KyrExplicitCheck_AnomalyBase* anomaly) {
  return table_ && table_->Insert(anomaly);
}

KyrExplicitCheck_AnomalyBase* KyrExplicitCheck_SetOfAnomalies::LocateAnomaly(
    KyrOrxExplicitCheckAnomaly number) const {
  return table_ ? table_->Locate(number) : nullptr;
}

KyrExplicitCheck_AnomalyBase* KyrExplicitCheck_SetOfAnomalies::NextAnomaly(
    const KyrExplicitCheck_AnomalyBase* anomaly) const {
  // Get does no range check, so an empty table has to be answered here, before position 0 is read.
  if (!table_ || table_->Size() == 0) return nullptr;
  if (!anomaly) return table_->Get(0);
  // Matches by address, not by number. For a table holding A, B, C, passing B gives C; passing C,
  // or an anomaly that is not in the table, falls through to null.
  for (int k = 0; k + 1 < table_->Size(); ++k)
    if (table_->Get(k) == anomaly) return table_->Get(k + 1);
  return nullptr;
}

int KyrExplicitCheck_SetOfAnomalies::GetNbSelectedAnomalies() const {
  return table_ ? table_->Size() : 0;
}

bool KyrExplicitCheck_SetOfAnomalies::HasCheckUpAnomalies() const {
  if (!table_) return false;
  for (int k = 0; k < table_->Size(); ++k)
    if (table_->Get(k)->GetCheckFamily() == 3) return true;
  return false;
}

bool KyrExplicitCheck_SetOfAnomalies::HasSpecificAnomalies() const {
  if (!table_) return false;
  for (int k = 0; k < table_->Size(); ++k)
    if (table_->Get(k)->GetCheckFamily() == 2) return true;
  return false;
}

// The type of the value picks the overload. A bool or int argument goes to the int32_t one, so a
// flag must be passed as unsigned char to reach this one.
void KyrExplicitCheck_SetOfAnomalies::SetParameter(KyrOrxExplicitCheckAnomaly number,
                                                   KyrExplicitLabelParameter label,
                                                   unsigned char value) {
  if (KyrExplicitCheck_AnomalyBase* anomaly = LocateAnomaly(number))
    anomaly->SetParameter(label, value);
}

void KyrExplicitCheck_SetOfAnomalies::SetParameter(KyrOrxExplicitCheckAnomaly number,
                                                   KyrExplicitLabelParameter label,
                                                   int32_t value) {
  if (KyrExplicitCheck_AnomalyBase* anomaly = LocateAnomaly(number))
    anomaly->SetParameter(label, value);
}

void KyrExplicitCheck_SetOfAnomalies::SetParameter(KyrOrxExplicitCheckAnomaly number,
                                                   KyrExplicitLabelParameter label,
                                                   double value) {
  if (KyrExplicitCheck_AnomalyBase* anomaly = LocateAnomaly(number))
    anomaly->SetParameter(label, value);
}

void KyrExplicitCheck_SetOfAnomalies::Dump(KyrOrxOutput& out) const {
  out << "- List Of Selected Anomalies = " << "\n";
  if (!table_) return;
  for (int k = 0; k < table_->Size(); ++k) {
    out << "~~~~~~~~~~" << "\n";
    table_->Get(k)->Dump(out);
  }
}

void KyrExplicitCheck_SetOfAnomalies::Write(KyrMathStream& stream, short version) const {
  if (!table_) return;
  stream.WriteLong(table_->Size(), "NbSpecificAnomalies");
  for (int k = 0; k < table_->Size(); ++k) {
    const KyrExplicitCheck_AnomalyBase* anomaly = table_->Get(k);
    // The number goes before the parameters because Read needs it to create the right object,
    // which then reads its own record.
    stream.WriteLong(anomaly->GetType(), "KyrOrxExplicitCheckAnomaly");
    anomaly->Write(stream, version);
  }
}

void KyrExplicitCheck_SetOfAnomalies::Read(KyrMathStream& stream, short version) {
  if (!table_) return;
  int32_t count = 0;
  stream.ReadLong(count, "NbSpecificAnomalies");
  for (int32_t k = 0; k < count; ++k) {
    int32_t number = 0;
    stream.ReadLong(number, "KyrOrxExplicitCheckAnomaly");
    KyrExplicitCheck_AnomalyBase* anomaly = KyrExplicitCheck_CreateAnomaly(number);
    if (!anomaly) continue;
    // The parameters are read before Insert so that the stream moves past this record even when
    // the number is already selected. In that case the held anomaly keeps its own parameters and
    // the one just read is dropped.
    anomaly->Read(stream, version);
    table_->Insert(anomaly);
    anomaly->Release();
  }
}

void KyrExplicitCheck_SetOfAnomalies::SetLengthScaleFactor(double factor) {
  _LengthScaleFactor = factor;
}

double KyrExplicitCheck_SetOfAnomalies::GetLengthScaleFactor() { return _LengthScaleFactor; }
