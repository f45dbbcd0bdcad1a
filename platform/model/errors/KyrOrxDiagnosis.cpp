/*
 * Stores what an operator diagnosis says and where, counting a reference for each non-null body it
 * keeps. Locations and inputs are parallel lists, so the methods that fill them write both
 * together. The getter hands out bare pointers, which stay backed by the diagnosis's own
 * references until its lists are replaced or it is destroyed.
 */
#include "KyrOrxDiagnosis.h"

#include <cctype>
#include <utility>

#include "KyrBody.h"
#include "KyrOrxnull.h"

namespace {

// The number that ends the message identifier after its last '_', 0 when there is none.
int TrailingNumberOf(const std::string& messageId) {
  const std::size_t underscore = messageId.rfind('_');
  const std::size_t start = underscore == std::string::npos ? 0 : underscore + 1;
  // An identifier ending in '_' has no digits left to read and gives 0.
  if (start >= messageId.size()) return 0;
  int value = 0;
  for (std::size_t i = start; i < messageId.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(messageId[i]);
    if (!std::isdigit(c)) return 0;
    // Tested before multiplying, so the largest result is 100000000 * 10 + 9, which fits a 32-bit
    // int; "X_1234567890" gives 0.
    if (value > 100000000) return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

void AddRefAll(const KyrListPtrKyrBody& bodies) {
  for (int i = 1; i <= bodies.Size(); ++i)
    if (bodies[i]) bodies[i]->AddRef();
}

void ReleaseAll(KyrListPtrKyrBody& bodies) {
  for (int i = 1; i <= bodies.Size(); ++i)
    if (bodies[i]) bodies[i]->Release();
  bodies.RemoveAll();
}

}  // namespace

// errorId_ is computed from messageId_, so messageId_ must stay declared before it in the class.
KyrOrxDiagnosis::KyrOrxDiagnosis(const char* messageId, const char* catalog)
    : messageId_(messageId ? messageId : ""),
      catalog_(catalog ? catalog : ""),
      errorId_(TrailingNumberOf(messageId_)) {}

KyrOrxDiagnosis::~KyrOrxDiagnosis() {
  ReleaseAll(locations_);
  ReleaseAll(inputs_);
  ReleaseAll(contexts_);
}

void KyrOrxDiagnosis::SetParameter(int rank, std::string value) {
  if (rank < 1) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // Grows only: rank 3 on an empty list gives two empty texts and then the value, while a lower
  // rank keeps the later ones.
  if (static_cast<int>(parameters_.size()) < rank) parameters_.resize(rank);
  parameters_[rank - 1] = std::move(value);
}

const std::string& KyrOrxDiagnosis::GetParameter(int rank) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::string kEmpty;
  if (rank < 1 || rank > GetParameterCount()) return kEmpty;
  return parameters_[rank - 1];
}

void KyrOrxDiagnosis::AddLocation(KyrBody* location, KyrBody* input) {
  if (!location) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  location->AddRef();
  if (input) input->AddRef();
  locations_.Append(location);
  // Appended even when null, so that position i of inputs_ always belongs to position i of
  // locations_.
  inputs_.Append(input);
}

void KyrOrxDiagnosis::AddContext(KyrBody* context) {
  if (!context) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  context->AddRef();
  contexts_.Append(context);
}

void KyrOrxDiagnosis::GetLocationWithInputBodies(KyrListPtrKyrBody& locations,
                                                 KyrListPtrKyrBody& inputs,
                                                 KyrListPtrKyrBody& contexts, int) const {
  locations.Append(locations_);
  inputs.Append(inputs_);
  contexts.Append(contexts_);
}

void KyrOrxDiagnosis::SetLocationWithInputBodies(const KyrListPtrKyrBody& locations,
                                                 const KyrListPtrKyrBody& inputs) {
  KyrListPtrKyrBody newInputs;
  // Fits the inputs to the locations: three locations with one input give that input and two
  // nulls, and surplus inputs are ignored.
  for (int i = 1; i <= locations.Size(); ++i)
    newInputs.Append(i <= inputs.Size() ? inputs[i] : nullptr);
  // Taken before the releases, otherwise a body present in both old and new lists could be
  // destroyed when this diagnosis held its last reference.
  AddRefAll(locations);
  AddRefAll(newInputs);
  ReleaseAll(locations_);
  ReleaseAll(inputs_);
  locations_ = locations;
  inputs_ = std::move(newInputs);
}

bool KyrOrxDiagnosis::IsEmpty() const { return locations_.Size() == 0 && contexts_.Size() == 0; }
