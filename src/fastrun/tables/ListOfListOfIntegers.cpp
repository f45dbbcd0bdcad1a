/*
 * Keeps lists of integers behind a reference-counted interface and carries them to and from a
 * stream. The implementing class is local to this unit, so objects are obtained through Create.
 * CreateTriangular and Unstream fill them by calling AddList and then AddInteger, which works on
 * the last list only.
 */
#include "ListOfListOfIntegers.h"

#include <cstdint>

#include "KyrListTypes.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRawColl.h"

namespace {

class ListOfListOfIntegersImpl final : public ListOfListOfIntegers {
 public:
  ~ListOfListOfIntegersImpl() override {
    // The elements are held as untyped pointers, so each must be cast back to its real type before
    // it is deleted.
    for (int i = 1; i <= lists_.Size(); ++i) delete static_cast<KyrRawCollint*>(lists_[i]);
  }
  void AddList() override { lists_.Append(new KyrRawCollint); }
  void AddInteger(int value) override {
    if (lists_.Size() < 1) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    List(lists_.Size()).Append(value);
  }
  int GetNumberOfIntegers(int i) const override { return List(i).Size(); }
  int GetInteger(int i, int j) const override { return List(i)[j]; }
  int GetNumberOfLists() const override { return lists_.Size(); }
  void AddRef() override { ++references_; }
  void Release() override {
    // The count starts at 1, so one Release without an AddRef deletes the object; the caller must
    // not use it afterwards.
    if (--references_ < 1) delete this;
  }

 private:
  KyrRawCollint& List(int i) const { return *static_cast<KyrRawCollint*>(lists_[i]); }

  KyrListPtrOrxVoid lists_;  // KyrRawCollint*, owned
  int references_ = 1;
};

}  // namespace

ListOfListOfIntegers* ListOfListOfIntegers::Create() { return new ListOfListOfIntegersImpl; }

ListOfListOfIntegers* ListOfListOfIntegers::CreateTriangular(int n) {
  ListOfListOfIntegers* list = Create();
  for (int k = 1; k <= n; ++k) {
    list->AddList();
    for (int value = 1; value <= k; ++value) list->AddInteger(value);
  }
  return list;
}

void ListOfListOfIntegers::Stream(const ListOfListOfIntegers* list, KyrOrxStream& stream) {
  const int lists = list ? list->GetNumberOfLists() : 0;
  // CreateTriangular(2) is written as 2, 1, 1, 2, 1, 2: two lists, then each count followed by its
  // integers.
  stream.WriteLong(lists, "");
  for (int i = 1; i <= lists; ++i) {
    const int count = list->GetNumberOfIntegers(i);
    stream.WriteLong(count, "");
    for (int j = 1; j <= count; ++j) stream.WriteLong(list->GetInteger(i, j), "");
  }
}

ListOfListOfIntegers* ListOfListOfIntegers::Unstream(KyrOrxStream& stream) {
  int32_t lists = -1;
  stream.ReadLong(lists, "");
  if (lists < 1) return nullptr;
  ListOfListOfIntegers* list = Create();
  try {
    for (int32_t i = 1; i <= lists; ++i) {
      int32_t count = 0;
      stream.ReadLong(count, "");
      // The list is added before its count is examined, so a count of 0 still yields an empty list
      // and keeps the later indexes in place.
      list->AddList();
      for (int32_t j = 1; j <= count; ++j) {
        int32_t value = 0;
        stream.ReadLong(value, "");
        list->AddInteger(value);
      }
    }
  } catch (...) {
    // A stream that ends early (or is not this record) raises its own error: the partial list
    // is given back before it goes on.
    list->Release();
    throw;
  }
  return list;
}
